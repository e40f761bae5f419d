#include "engine/assets/asset_database.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/object/layers.h"

namespace sky {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {
const std::vector<std::string_view> kComponentKeys = {"$type", "enabled"};
const std::vector<std::string_view> kObjectKeys = {"name",  "active",     "layer",    "tag",     "position",
                                                   "rotation", "scale", "components", "children", "template"};

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
}  // namespace

AssetDatabase::AssetDatabase(std::string root) : root_(std::move(root)) {
  shownRoot_ = root_;
  while (shownRoot_.size() > 1 && shownRoot_.back() == '/') shownRoot_.pop_back();
}

AssetDatabase::~AssetDatabase() = default;

void AssetDatabase::AddLoader(std::unique_ptr<AssetLoader> loader) { loaders_.push_back(std::move(loader)); }

void AssetDatabase::ScanFiles() {
  std::error_code ec;
  if (!fs::is_directory(root_, ec)) {
    errors_.push_back({shownRoot_, "", "the assets folder does not exist"});
    return;
  }
  std::vector<fs::path> paths;
  for (auto it = fs::recursive_directory_iterator(root_, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (it->is_regular_file() && it->path().extension() == ".json") paths.push_back(it->path());
  }
  std::sort(paths.begin(), paths.end());
  for (auto& p : paths) {
    auto f = std::make_unique<File>();
    std::string rel = fs::relative(p, root_).generic_string();
    f->id = rel.substr(0, rel.size() - 5);
    f->path = shownRoot_ + "/" + rel;
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
      f->doc = json::parse(text.str(), nullptr, true, /*ignore_comments=*/true);
      f->parsed = true;
    } catch (const json::parse_error& e) {
      errors_.push_back({f->path, "", std::string("invalid JSON: ") + e.what()});
    }
    files_.push_back(std::move(f));
  }
}

bool AssetDatabase::LoadAll() {
  ScanFiles();
  std::vector<bool> claimed(files_.size(), false);

  for (auto& loader : loaders_) {
    const std::string folder = loader->folder();
    for (size_t i = 0; i < files_.size(); ++i) {
      File& f = *files_[i];
      bool mine = folder.ends_with(".json") ? f.id + ".json" == folder : StartsWith(f.id, folder + "/");
      if (!mine || claimed[i]) continue;
      claimed[i] = true;
      if (!f.parsed) continue;
      LoadContext ctx(f.path, &errors_);
      ctx.resolver = this;
      loader->Load(*this, f.id, f.doc, ctx);
    }
  }

  for (size_t i = 0; i < files_.size(); ++i)
    if (!claimed[i] && files_[i]->parsed && StartsWith(files_[i]->id, "defs/")) {
      claimed[i] = true;
      CreateDefinitions(*files_[i]);
    }
  for (size_t i = 0; i < files_.size(); ++i)
    if (!claimed[i] && (StartsWith(files_[i]->id, "templates/") || StartsWith(files_[i]->id, "scenes/"))) {
      claimed[i] = true;
      if (files_[i]->parsed) trees_[files_[i]->id].file = files_[i].get();
    }

  // Fields of definitions may name templates, which then load on demand.
  for (auto& [id, d] : defs_) {
    LoadContext ctx(d.file->path, &errors_);
    ctx.resolver = this;
    std::vector<std::string> tokens;
    if (!d.pointer.empty()) tokens = {"$records", d.pointer};
    ctx.SetPathTokens(tokens);
    d.type->LoadFields(d.record.get(), *d.json, ctx, false, {"$type", "$records"});
  }
  for (auto& [id, d] : defs_) {
    if (!d.type->validateLinked) continue;
    LoadContext ctx(d.file->path, &errors_);
    ctx.resolver = this;
    if (!d.pointer.empty()) ctx.SetPathTokens({"$records", d.pointer});
    d.type->validateLinked(d.record.get(), ctx);
  }
  for (auto& [id, entry] : trees_) Materialize(entry);
  return errors_.empty();
}

void AssetDatabase::CreateDefinitions(const File& f) {
  LoadContext ctx(f.path, &errors_);
  const json& doc = f.doc;
  if (!doc.is_object() || !doc.contains("$type") || !doc["$type"].is_string()) {
    ctx.Error("expected a definition: an object with \"$type\" naming its record type");
    return;
  }
  const std::string typeName = doc["$type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::Global().Find(typeName);
  if (!type || type->isComponent || !type->createRecord) {
    LoadContext::Scope s(ctx, "$type");
    ctx.Error("unknown definition type \"" + typeName + "\"");
    return;
  }
  auto add = [&](const std::string& id, const std::string& pointer, const json& body) {
    Def d{type, type->createRecord(), &f, pointer, &body};
    idOf_[d.record.get()] = id;
    defs_.emplace(id, std::move(d));
  };
  if (doc.contains("$records")) {
    LoadContext::Scope s(ctx, "$records");
    const json& records = doc["$records"];
    if (!records.is_object()) {
      ctx.Error("expected an object of records by id, got " + DescribeJson(records));
      return;
    }
    for (auto it = records.begin(); it != records.end(); ++it) {
      if (!it.value().is_object()) {
        LoadContext::Scope s2(ctx, it.key());
        ctx.Error("expected an object (" + typeName + "), got " + DescribeJson(it.value()));
        continue;
      }
      add(f.id + "/" + it.key(), it.key(), it.value());
    }
  } else {
    add(f.id, "", doc);
  }
}

GameObject* AssetDatabase::Materialize(TreeEntry& entry) {
  if (entry.root || !entry.file) return entry.root;
  if (entry.building) return nullptr;
  entry.building = true;
  const File& f = *entry.file;
  LoadContext ctx(f.path, &errors_);
  ctx.resolver = this;
  std::vector<PendingFields> pending;
  GameObject* root = BuildObject(f.doc, nullptr, ctx, pending);
  if (root && !f.doc.contains("name")) root->SetName(fs::path(f.id).filename().string());
  entry.root = root;
  if (root) idOf_[root] = f.id;
  ctx.root = root;
  for (auto& p : pending) {
    ctx.SetPathTokens(p.path);
    const TypeInfo* type = p.component->type();
    type->LoadFields(type->fromComponent(p.component), *p.json, ctx, false, kComponentKeys);
  }
  entry.building = false;
  return root;
}

GameObject* AssetDatabase::BuildObject(const json& j, Transform* parent, LoadContext& ctx,
                                       std::vector<PendingFields>& pending) {
  if (!j.is_object()) {
    ctx.Error("expected an object node, got " + DescribeJson(j));
    return nullptr;
  }
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key()) == kObjectKeys.end()) {
      LoadContext::Scope s(ctx, it.key());
      ctx.Error("unknown key \"" + it.key() + "\" for an object node");
    }

  GameObject* go = nullptr;
  bool isInstance = j.contains("template");
  if (isInstance) {
    LoadContext::Scope s(ctx, "template");
    const json& t = j["template"];
    if (!t.is_string()) {
      ctx.Error("expected the id of a template, got " + DescribeJson(t));
      return nullptr;
    }
    std::string whyNot;
    GameObject* src = ResolveTemplate(t.get<std::string>(), whyNot);
    if (!src) {
      ctx.Error(whyNot);
      return nullptr;
    }
    go = assetWorld_.Instantiate(*src, parent);
  } else {
    go = assetWorld_.CreateGameObject("GameObject", parent, true);
  }
  ApplyObjectKeys(*go, j, ctx, isInstance);
  if (j.contains("components")) {
    LoadContext::Scope s(ctx, "components");
    AddComponents(*go, j["components"], ctx, pending, isInstance);
  }
  if (j.contains("children")) {
    LoadContext::Scope s(ctx, "children");
    const json& children = j["children"];
    if (!children.is_array()) {
      ctx.Error("expected a list of object nodes, got " + DescribeJson(children));
    } else {
      for (size_t i = 0; i < children.size(); ++i) {
        LoadContext::Scope s2(ctx, i);
        BuildObject(children[i], &go->transform(), ctx, pending);
      }
    }
  }
  return go;
}

void AssetDatabase::ApplyObjectKeys(GameObject& go, const json& j, LoadContext& ctx, bool /*isInstance*/) {
  auto field = [&](const char* key, auto& value) {
    if (!j.contains(key)) return false;
    LoadContext::Scope s(ctx, key);
    int before = ctx.errorCount();
    using V = std::decay_t<decltype(value)>;
    FieldTraits<V>::Load(value, j[key], ctx);
    return ctx.errorCount() == before;
  };
  std::string name;
  if (field("name", name)) go.SetName(name);
  bool active = true;
  if (field("active", active)) go.SetActive(active);
  std::string tag;
  if (field("tag", tag)) go.tag = tag;
  if (j.contains("layer")) {
    LoadContext::Scope s(ctx, "layer");
    const json& l = j["layer"];
    int layer = l.is_string() ? Layers::NameToLayer(l.get<std::string>()) : -1;
    if (layer < 0)
      ctx.Error("unknown layer " + DescribeJson(l) + " (expected one of " + Layers::NameList() + ")");
    else
      go.SetLayer(layer);
  }
  glm::vec3 v(0);
  if (field("position", v)) go.transform().SetLocalPosition(v);
  glm::quat q(1, 0, 0, 0);
  if (field("rotation", q)) go.transform().SetLocalRotation(q);
  if (j.contains("scale")) {
    if (j["scale"].is_number()) {
      go.transform().SetLocalScale(glm::vec3(j["scale"].get<float>()));
    } else {
      glm::vec3 s(1);
      if (field("scale", s)) go.transform().SetLocalScale(s);
    }
  }
}

void AssetDatabase::AddComponents(GameObject& go, const json& list, LoadContext& ctx,
                                  std::vector<PendingFields>& pending, bool allowOverride) {
  if (!list.is_array()) {
    ctx.Error("expected a list of components, got " + DescribeJson(list));
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    LoadContext::Scope s(ctx, i);
    const json& item = list[i];
    if (!item.is_object() || !item.contains("$type") || !item["$type"].is_string()) {
      ctx.Error("expected a component: an object with \"$type\" naming its type");
      continue;
    }
    const std::string typeName = item["$type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Global().Find(typeName);
    if (!type || !type->isComponent) {
      LoadContext::Scope s2(ctx, "$type");
      ctx.Error("unknown component type \"" + typeName + "\"");
      continue;
    }
    Component* c = nullptr;
    if (allowOverride)
      for (auto& existing : go.components())
        if (existing->type() == type) {
          c = existing.get();
          break;
        }
    if (!c && type->cppType == std::type_index(typeid(Transform))) {
      ctx.Error("the transform is part of every object: use \"position\", \"rotation\" and \"scale\"");
      continue;
    }
    if (!c) {
      if (!type->createComponent) {
        ctx.Error("component type \"" + typeName + "\" cannot be created");
        continue;
      }
      c = go.AddComponent(*type);
    }
    if (item.contains("enabled")) {
      LoadContext::Scope s2(ctx, "enabled");
      bool enabled = true;
      int before = ctx.errorCount();
      FieldTraits<bool>::Load(enabled, item["enabled"], ctx);
      if (ctx.errorCount() == before) c->SetEnabled(enabled);
    }
    pending.push_back({c, &item, ctx.PathTokens()});
  }
}

GameObject* AssetDatabase::LoadTreeFromText(const std::string& id, const std::string& text) {
  auto f = std::make_unique<File>();
  f->id = id;
  f->path = id + ".json";
  size_t before = errors_.size();
  try {
    f->doc = json::parse(text, nullptr, true, true);
    f->parsed = true;
  } catch (const json::parse_error& e) {
    errors_.push_back({f->path, "", std::string("invalid JSON: ") + e.what()});
    files_.push_back(std::move(f));
    return nullptr;
  }
  TreeEntry& entry = trees_[id];
  entry = TreeEntry{};
  entry.file = f.get();
  files_.push_back(std::move(f));
  GameObject* root = Materialize(entry);
  return errors_.size() == before ? root : nullptr;
}

std::string AssetDatabase::ErrorReport() const {
  std::string out;
  for (auto& e : errors_) out += e.ToString() + "\n";
  return out;
}

GameObject* AssetDatabase::Template(std::string_view id) {
  auto it = trees_.find(std::string(id));
  return it == trees_.end() ? nullptr : Materialize(it->second);
}

std::vector<std::string> AssetDatabase::TemplateIds() const {
  std::vector<std::string> out;
  for (auto& [id, e] : trees_) out.push_back(id);
  return out;
}

void AssetDatabase::AddResource(const std::string& id, std::type_index type, std::shared_ptr<const void> resource) {
  idOf_[resource.get()] = id;
  resources_.insert_or_assign(id, ResourceEntry{type, std::move(resource)});
}

const json* AssetDatabase::Document(std::string_view id) const {
  for (auto& f : files_)
    if (f->id == id && f->parsed) return &f->doc;
  return nullptr;
}

GameObject* AssetDatabase::ResolveTemplate(std::string_view id, std::string& whyNot) {
  auto it = trees_.find(std::string(id));
  if (it == trees_.end()) {
    whyNot = "no template \"" + std::string(id) + "\" (looked for " + shownRoot_ + "/" + std::string(id) + ".json)";
    return nullptr;
  }
  GameObject* root = Materialize(it->second);
  if (!root) whyNot = "template \"" + std::string(id) + "\" " +
                      (it->second.building ? "contains itself" : "could not be loaded");
  return root;
}

const void* AssetDatabase::ResolveDefinition(std::string_view id, const TypeInfo& type, std::string& whyNot) {
  auto it = defs_.find(std::string(id));
  if (it == defs_.end()) {
    whyNot = "no definition \"" + std::string(id) + "\"";
    return nullptr;
  }
  if (it->second.type != &type) {
    whyNot = "definition \"" + std::string(id) + "\" is a " + it->second.type->name + ", expected a " + type.name;
    return nullptr;
  }
  return it->second.record.get();
}

const void* AssetDatabase::ResolveResource(std::string_view id, std::type_index type, std::string& whyNot) {
  auto it = resources_.find(std::string(id));
  if (it == resources_.end()) {
    whyNot = "no resource \"" + std::string(id) + "\"";
    return nullptr;
  }
  if (it->second.type != type) {
    whyNot = "resource \"" + std::string(id) + "\" is of another kind";
    return nullptr;
  }
  return it->second.data.get();
}

std::string AssetDatabase::IdOf(const void* assetOrRoot) const {
  auto it = idOf_.find(assetOrRoot);
  return it == idOf_.end() ? std::string() : it->second;
}

}  // namespace sky
