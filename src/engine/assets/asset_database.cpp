/*
 * Reads a folder of JSON files and builds definitions, resources and object trees from them,
 * collecting faults in one shared list instead of stopping at the first. LoadAll runs the passes
 * in a fixed order: scan, loaders, empty definition records, their fields, linked validation,
 * trees, required assets. Because records and tree entries are registered before fields are read,
 * assets can name one another in any order, and trees are built on demand through Materialize.
 * Parsed documents must outlive these passes, since definitions and pending component fields point
 * into them.
 */
#include "engine/assets/asset_database.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/json_reader.h"
#include "engine/object/layers.h"
#include "engine/platform/file_io.h"

namespace sky {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Passed to LoadFields along with a component's JSON, because AddComponents has dealt with these
// two keys itself.
const std::vector<std::string_view> kComponentKeys = {"$type", "enabled"};
const std::vector<std::string_view> kObjectKeys = {"name",  "active",     "layer",    "tag",     "position",
                                                   "rotation", "scale", "components", "children", "template"};

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
}  // namespace

AssetDatabase::AssetDatabase(std::string root) : root_(std::move(root)) {
  // Only the copy used in messages loses its trailing slashes, so that joining with "/" does not
  // double them; a root of "/" is kept as it is.
  shownRoot_ = root_;
  while (shownRoot_.size() > 1 && shownRoot_.back() == '/') shownRoot_.pop_back();
}

AssetDatabase::~AssetDatabase() = default;

void AssetDatabase::AddLoader(std::unique_ptr<AssetLoader> loader) { loaders_.push_back(std::move(loader)); }

// For the root itself the relative path is ".", which would otherwise show up as "assets/." in a
// message.
std::string AssetDatabase::Shown(const fs::path& p) const {
  const fs::path rel = p.lexically_relative(root_);
  return rel.empty() || rel == "." ? shownRoot_ : shownRoot_ + "/" + rel.generic_string();
}

void AssetDatabase::ScanFiles() {
  std::error_code ec;
  const fs::file_status rootStatus = fs::status(root_, ec);
  if (!fs::exists(rootStatus)) {
    // A missing folder may set the error code too, so that one code is told apart from faults such
    // as denied access.
    errors_.push_back({shownRoot_, "", ec && ec != std::errc::no_such_file_or_directory
                                           ? "cannot read the assets folder: " + ec.message()
                                           : "the assets folder does not exist"});
    return;
  }
  if (!fs::is_directory(rootStatus)) {
    errors_.push_back({shownRoot_, "", "the assets folder is not a folder"});
    return;
  }
  // Folder by folder, so that one unreadable folder is a fault of its own and the scan goes on.
  // Symbolic links to folders are not followed (as a recursive walk would not).
  std::vector<fs::path> paths;
  std::vector<fs::path> folders{fs::path(root_)};
  while (!folders.empty()) {
    const fs::path folder = std::move(folders.back());
    folders.pop_back();
    fs::directory_iterator it(folder, ec);
    // Stepping with an error code ends the loop on failure instead of throwing; the code is then
    // reported once below the loop.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
      const fs::path& p = it->path();
      std::error_code typeError;
      if (p.extension() == ".json") {
        paths.push_back(p);  // its kind is checked when it is read: a folder so named is a fault
      } else if (it->is_directory(typeError) && !it->is_symlink(typeError)) {
        folders.push_back(p);
      }
    }
    if (ec) errors_.push_back({Shown(folder), "", "cannot read the folder: " + ec.message()});
  }
  // Directory order is unspecified. Sorting gives the same load order and the same order of faults
  // on each run.
  std::sort(paths.begin(), paths.end());
  // When a folder could not be read, that fault already explains the empty list, so no second one
  // is added.
  if (paths.empty() && errors_.empty()) {
    errors_.push_back({shownRoot_, "", "no asset files (*.json) in the assets folder"});
    return;
  }
  for (auto& p : paths) {
    auto f = std::make_unique<File>();
    // Lexical: resolving the path would follow a link that may loop.
    std::string rel = p.lexically_relative(root_).generic_string();
    // The extension test above ensures the last five characters are ".json": "templates/door.json"
    // gets the id "templates/door".
    f->id = rel.substr(0, rel.size() - 5);
    f->path = shownRoot_ + "/" + rel;
    std::string text, reason;
    if (!ReadRegularFile(p.string(), kMaxAssetFileBytes, text, reason)) {
      errors_.push_back({f->path, "", reason.starts_with("not a regular file") || reason.starts_with("larger than")
                                          ? reason
                                          : "cannot read: " + reason});
    } else {
      Parse(*f, text);
    }
    // Files that could not be read or parsed are kept as well; later passes skip them by their
    // parsed flag.
    files_.push_back(std::move(f));
  }
}

void AssetDatabase::Parse(File& f, const std::string& text) {
  std::vector<JsonFault> faults;
  f.parsed = ParseJson(text, f.doc, faults);
  for (JsonFault& fault : faults) errors_.push_back({f.path, std::move(fault.pointer), std::move(fault.message)});
}

// Runs once per pass over all files, so that each pass can rely on the one before it. It returns
// true only when no fault was recorded anywhere, and only then are the documents let go.
bool AssetDatabase::LoadAll() {
  ScanFiles();
  // A file goes to the first taker. Loaders come before definitions and trees, and among loaders
  // the order of AddLoader decides.
  std::vector<bool> claimed(files_.size(), false);

  for (auto& loader : loaders_) {
    const std::string folder = loader->folder();
    for (size_t i = 0; i < files_.size(); ++i) {
      File& f = *files_[i];
      // A loader may name one file instead of a folder: "layers.json" matches just the id
      // "layers", while "animators" matches ids that begin with "animators/".
      bool mine = folder.ends_with(".json") ? f.id + ".json" == folder : StartsWith(f.id, folder + "/");
      if (!mine || claimed[i]) continue;
      claimed[i] = true;
      if (!f.parsed) continue;
      LoadContext ctx(f.path, &errors_);
      ctx.resolver = this;
      loader->Load(*this, f.id, f.doc, ctx);
    }
  }

  // This pass only creates the records. Their fields wait until every definition has an address
  // and every tree an entry, so that references between them can be resolved.
  for (size_t i = 0; i < files_.size(); ++i)
    if (!claimed[i] && files_[i]->parsed && StartsWith(files_[i]->id, "defs/")) {
      claimed[i] = true;
      CreateDefinitions(*files_[i]);
    }
  for (size_t i = 0; i < files_.size(); ++i)
    if (!claimed[i] && (StartsWith(files_[i]->id, "templates/") || StartsWith(files_[i]->id, "scenes/"))) {
      claimed[i] = true;
      // Only the entry is made here. The tree is built when something first asks for it, or at the
      // latest in the loop over trees_ below.
      if (files_[i]->parsed) trees_[files_[i]->id].file = files_[i].get();
    }

  // Fields of definitions may name templates, which then load on demand.
  for (auto& [id, d] : defs_) {
    LoadContext ctx(d.file->path, &errors_);
    ctx.resolver = this;
    std::vector<std::string> tokens;
    // Puts faults at the record's place in its file: the record "sword" of a list is reported
    // under "$records" and then "sword", a record with a file of its own at the top.
    if (!d.pointer.empty()) tokens = {"$records", d.pointer};
    ctx.SetPathTokens(tokens);
    d.type->LoadFields(d.record.get(), *d.json, ctx, false, {"$type", "$records"});
  }
  // Needs a loop of its own: validateLinked may look at other definitions, and those have all
  // their fields only after the loop above has finished.
  for (auto& [id, d] : defs_) {
    if (!d.type->validateLinked) continue;
    LoadContext ctx(d.file->path, &errors_);
    ctx.resolver = this;
    if (!d.pointer.empty()) ctx.SetPathTokens({"$records", d.pointer});
    d.type->validateLinked(d.record.get(), ctx);
  }
  for (auto& [id, entry] : trees_) Materialize(entry);
  for (const Required& r : required_) CheckRequired(r);
  if (!errors_.empty()) return false;
  ReleaseDocuments();
  return true;
}

void AssetDatabase::ReleaseDocuments() {
  // Everything has been built from the documents by now: definitions, resources and the trees
  // of templates and scenes. Their parsed JSON is a megabyte or two that nothing reads again;
  // a tree not built yet keeps its document.
  std::vector<const File*> keep;
  for (const auto& [id, entry] : trees_)
    if (!entry.root && entry.file) keep.push_back(entry.file);
  // These pointers lead into the documents freed below, so they are cleared first.
  for (auto& [id, d] : defs_) d.json = nullptr;
  for (auto& f : files_) {
    if (!f->parsed || std::find(keep.begin(), keep.end(), f.get()) != keep.end()) continue;
    f->doc = json();
    // Lets Document answer null for this file instead of handing out the emptied value.
    f->released = true;
  }
}

void AssetDatabase::RequireTree(std::string id) { required_.push_back({std::move(id), ""}); }

void AssetDatabase::RequireDefinition(std::string id, std::string typeName) {
  required_.push_back({std::move(id), std::move(typeName)});
}

// Reports a required asset that is absent or of the wrong type, unless an earlier fault explains
// it. A fault on the assets folder itself counts too, since it would make required assets look
// missing one after another.
void AssetDatabase::CheckRequired(const Required& r) {
  const std::string path = shownRoot_ + "/" + r.id + ".json";
  // A file that is there but faulty has its faults already.
  for (const AssetError& e : errors_)
    if (e.file == path || e.file == shownRoot_) return;
  if (r.definitionType.empty()) {
    if (!trees_.count(r.id)) errors_.push_back({path, "", "missing: the program cannot start without this object tree"});
    return;
  }
  auto it = defs_.find(r.id);
  if (it == defs_.end())
    errors_.push_back({path, "", "missing: the program cannot start without this " + r.definitionType + " definition"});
  else if (it->second.type->name != r.definitionType)
    errors_.push_back({path, "", "expected a " + r.definitionType + " definition, got a " + it->second.type->name});
}

// Creates the records of one file without filling them in. The file holds either a single
// definition, whose id is the file's, or a "$records" object whose entries all share the file's
// "$type".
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
    // A record of a list and a file of its own can claim the same id; neither may win silently.
    if (auto taken = defs_.find(id); taken != defs_.end()) {
      const Def& other = taken->second;
      // This context has no error list; it serves only to format the other record's JSON pointer
      // for the message.
      LoadContext where(other.file->path, nullptr);
      if (!other.pointer.empty()) where.SetPathTokens({"$records", other.pointer});
      ctx.Error("the definition id \"" + id + "\" is already taken by " + other.file->path + " " +
                (other.pointer.empty() ? "/" : where.Pointer()));
      return;
    }
    // Keeps pointers to the file and to the JSON body, both owned by files_, so the document has
    // to stay unchanged until the fields are loaded.
    Def d{type, type->createRecord(), &f, pointer, &body};
    // Uses the record's address before d is moved into the map.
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
      LoadContext::Scope s2(ctx, it.key());
      // The key extends the file's id: "sword" in "defs/items.json" becomes "defs/items/sword".
      add(f.id + "/" + it.key(), it.key(), it.value());
    }
  } else {
    add(f.id, "", doc);
  }
}

// Builds a tree the first time it is asked for and returns the stored root afterwards. It works in
// two steps: BuildObject makes all objects and components, then the component fields are loaded,
// so that a field can refer to any object of the finished tree.
GameObject* AssetDatabase::Materialize(TreeEntry& entry) {
  if (entry.root || !entry.file) return entry.root;
  // Reached when a tree needs itself while its objects are still being made. The flag stays set,
  // which is how ResolveTemplate recognises this case.
  if (entry.building) return nullptr;
  const File& f = *entry.file;
  LoadContext ctx(f.path, &errors_);
  ctx.resolver = this;
  // Templates load the templates they name on demand, from their fields as well as their
  // children; that chain is bounded with the nesting of objects.
  if (objectDepth_ >= kMaxObjectDepth) {
    ctx.Error("templates that load one another nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    return nullptr;
  }
  // Building a tree costs one level beyond its objects. From zero, this makes 1, the root object 2
  // and its child 3; if that child instantiates an unbuilt template, the template's build takes
  // level 4 and its root 5.
  ++objectDepth_;
  entry.building = true;
  std::vector<PendingFields> pending;
  GameObject* root = BuildObject(f.doc, nullptr, ctx, pending);
  // An unnamed root is called after the last part of its id: "templates/props/door" gives "door".
  if (root && !f.doc.contains("name")) root->SetName(fs::path(f.id).filename().string());
  // Stored before the fields are loaded, so a field that names this same template gets the root
  // and is not taken for a cycle.
  entry.root = root;
  if (root) idOf_[root] = f.id;
  ctx.root = root;
  for (auto& p : pending) {
    // Restores the path noted when the component was added, so that faults in its fields are
    // reported at their own place in the document.
    ctx.SetPathTokens(p.path);
    const TypeInfo* type = p.component->type();
    type->LoadFields(type->fromComponent(p.component), *p.json, ctx, false, kComponentKeys);
  }
  entry.building = false;
  --objectDepth_;
  return root;
}

// Builds one node and, recursively, its children, leaving component fields in `pending`. Null
// means the node itself could not be made. A child that fails is left out and its fault recorded,
// while its parent and siblings are still built.
GameObject* AssetDatabase::BuildObject(const json& j, Transform* parent, LoadContext& ctx,
                                       std::vector<PendingFields>& pending) {
  // The count goes down again on every return path, including the early ones for faults.
  struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(++d) {}
    ~DepthGuard() { --depth; }
  } guard(objectDepth_);
  if (objectDepth_ > kMaxObjectDepth) {
    ctx.Error("objects nested deeper than " + std::to_string(kMaxObjectDepth) +
              " levels (counting the templates they instantiate)");
    return nullptr;
  }
  if (!j.is_object()) {
    ctx.Error("expected an object node, got " + DescribeJson(j));
    return nullptr;
  }
  // Unknown keys are reported but do not stop the build, so further faults in the same node come
  // out in the same run.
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
    // The node's own keys, components and children are applied on top of this instance, so what
    // the node does not mention stays as the template has it.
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
  // True only when the key is present and its value loaded without a fault. Absent or faulty keys
  // therefore leave the object's current value alone, which on an instance is the template's.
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
    // A layer that is not a string takes the same path as an unknown name, so both get the message
    // with the list of valid names.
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
    // A single number scales all axes alike: 2 means (2, 2, 2). Anything else is read as a vector.
    if (j["scale"].is_number()) {
      float uniform = 1;
      if (field("scale", uniform)) go.transform().SetLocalScale(glm::vec3(uniform));
    } else {
      glm::vec3 s(1);
      if (field("scale", s)) go.transform().SetLocalScale(s);
    }
  }
}

// Adds the listed components to an object, or on a template instance changes those it already has.
// Only "enabled" is applied at once; the other fields are queued for Materialize. A faulty item is
// skipped and the rest of the list still goes through.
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
    // On an instance the first component of exactly the same type is reused, so two items of one
    // type both change that component. Without override, each item adds a new one.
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
    // The queue holds a pointer into the document and a copy of the current path, as the scopes
    // will have been left by the time the fields are loaded.
    pending.push_back({c, &item, ctx.PathTokens()});
  }
}

// Builds a tree from text under the given id, replacing the entry of an earlier tree with that id.
// Null is returned if any fault was added on the way, including those from templates loaded on
// demand.
GameObject* AssetDatabase::LoadTreeFromText(const std::string& id, const std::string& text) {
  auto f = std::make_unique<File>();
  f->id = id;
  f->path = id + ".json";
  size_t before = errors_.size();
  Parse(*f, text);
  if (!f->parsed) {
    // The file object is kept in files_ even on failure.
    files_.push_back(std::move(f));
    return nullptr;
  }
  TreeEntry& entry = trees_[id];
  // Resetting the entry clears its old root; otherwise Materialize would return that one and
  // ignore the new text.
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

// May build the tree during the call. Scenes are kept in the same map, so their ids work here too.
GameObject* AssetDatabase::Template(std::string_view id) {
  auto it = trees_.find(std::string(id));
  return it == trees_.end() ? nullptr : Materialize(it->second);
}

// Lists each registered tree, built or not, and scenes along with templates.
std::vector<std::string> AssetDatabase::TemplateIds() const {
  std::vector<std::string> out;
  for (auto& [id, e] : trees_) out.push_back(id);
  return out;
}

// A second resource with the same id replaces the first. The address is noted for IdOf before the
// pointer is moved away.
void AssetDatabase::AddResource(const std::string& id, std::type_index type, std::shared_ptr<const void> resource) {
  idOf_[resource.get()] = id;
  resources_.insert_or_assign(id, ResourceEntry{type, std::move(resource)});
}

// Gives null for unknown ids, for files that did not parse and for documents already released, so
// callers cannot count on a document after a successful LoadAll.
const json* AssetDatabase::Document(std::string_view id) const {
  for (auto& f : files_)
    if (f->id == id && f->parsed && !f->released) return &f->doc;
  return nullptr;
}

// Builds the template if need be and, when there is none, says why. If the entry is still marked
// as building, the request came from inside its own build: a child of "templates/a" that
// instantiates "templates/a" gets "contains itself".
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

// The type must match exactly. During LoadAll the returned record may not have its fields yet; its
// address is already final, so it can be stored but should not be read before all fields are
// loaded.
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
  // The data is held as an untyped pointer, so this comparison is what keeps a caller from casting
  // it to the wrong type.
  if (it->second.type != type) {
    whyNot = "resource \"" + std::string(id) + "\" is of another kind";
    return nullptr;
  }
  return it->second.data.get();
}

// Maps the address of a definition record, resource or tree root back to its id; an address that
// was not registered gives an empty string.
std::string AssetDatabase::IdOf(const void* assetOrRoot) const {
  auto it = idOf_.find(assetOrRoot);
  return it == idOf_.end() ? std::string() : it->second;
}

}  // namespace sky
