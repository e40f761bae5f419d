#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_loader.h"
#include "engine/object/world.h"
#include "engine/reflect/load_context.h"
#include "engine/reflect/type_registry.h"

namespace sky {

// Loads the authored data under one assets folder:
//   defs/**.json       definition records: {"$type": "CoreDef", ...fields} (id = path without
//                      .json), or {"$type": "ItemDef", "$records": {"gun": {...}}} (id = path/gun)
//   templates/**.json  object trees cloned at run time (id = "templates/name")
//   scenes/**.json     object trees of the same format, instantiated as the scene
//   other folders      handed to the loaders added for them
// Templates live in an asset world of their own: they never wake up. Every fault found is
// recorded with its file and JSON pointer; a database with faults must not be used to play.
class AssetDatabase final : public AssetResolver {
 public:
  // Larger asset files are refused: the biggest authored one is a few tens of kilobytes.
  static constexpr size_t kMaxAssetFileBytes = size_t(8) << 20;
  // Objects nested deeper than this, counting the trees of the templates they instantiate, are
  // refused: building them recurses once per level.
  static constexpr int kMaxObjectDepth = 128;

  explicit AssetDatabase(std::string root);
  ~AssetDatabase() override;

  void AddLoader(std::unique_ptr<AssetLoader> loader);
  // What the program cannot run without, checked at the end of LoadAll: a fault when missing.
  void RequireTree(std::string id);  // a scene or a template, "scenes/game"
  void RequireDefinition(std::string id, std::string typeName);
  // Loads everything; false when any fault was found (see errors()).
  bool LoadAll();
  // Loads one extra object tree from a JSON text (tests and tools); null on faults.
  GameObject* LoadTreeFromText(const std::string& id, const std::string& text);

  const std::string& root() const { return root_; }
  const std::vector<AssetError>& errors() const { return errors_; }
  std::string ErrorReport() const;
  size_t assetCount() const { return files_.size(); }

  GameObject* Template(std::string_view id);
  template <class T>
  T* Template(std::string_view id) {
    GameObject* go = Template(id);
    return go ? go->GetComponent<T>() : nullptr;
  }
  std::vector<std::string> TemplateIds() const;

  template <class T>
  const T* Definition(std::string_view id) const {
    auto it = defs_.find(std::string(id));
    if (it == defs_.end() || it->second.type->cppType != std::type_index(typeid(T))) return nullptr;
    return static_cast<const T*>(it->second.record.get());
  }
  template <class T>
  std::vector<const T*> DefinitionsOfType() const {
    std::vector<const T*> out;
    for (auto& [id, d] : defs_)
      if (d.type->cppType == std::type_index(typeid(T))) out.push_back(static_cast<const T*>(d.record.get()));
    return out;
  }

  // Resources made by loaders.
  void AddResource(const std::string& id, std::type_index type, std::shared_ptr<const void> resource);
  template <class T>
  const T* Resource(std::string_view id) const {
    auto it = resources_.find(std::string(id));
    if (it == resources_.end() || it->second.type != std::type_index(typeid(T))) return nullptr;
    return static_cast<const T*>(it->second.data.get());
  }
  // Every resource of type T.
  template <class T>
  std::vector<std::shared_ptr<const T>> ResourcesOfType() const {
    std::vector<std::shared_ptr<const T>> out;
    for (auto& [id, r] : resources_)
      if (r.type == std::type_index(typeid(T))) out.push_back(std::static_pointer_cast<const T>(r.data));
    return out;
  }
  // Raw JSON of a file by id: kept until a LoadAll without faults has built everything from
  // it (then null), and kept for good when the load found faults.
  const nlohmann::json* Document(std::string_view id) const;

  World& assetWorld() { return assetWorld_; }

  // AssetResolver
  GameObject* ResolveTemplate(std::string_view id, std::string& whyNot) override;
  const void* ResolveDefinition(std::string_view id, const TypeInfo& type, std::string& whyNot) override;
  const void* ResolveResource(std::string_view id, std::type_index type, std::string& whyNot) override;
  std::string IdOf(const void* assetOrRoot) const override;

 private:
  struct File {
    std::string id;
    std::string path;  // as shown in messages
    nlohmann::json doc;
    bool parsed = false;
    bool released = false;  // doc let go once everything was built from it
  };
  struct Def {
    const TypeInfo* type;
    std::shared_ptr<void> record;
    const File* file;
    std::string pointer;
    const nlohmann::json* json;  // into its file's doc; null once that is released
  };
  struct TreeEntry {
    const File* file = nullptr;
    GameObject* root = nullptr;
    bool building = false;
  };
  struct ResourceEntry {
    std::type_index type;
    std::shared_ptr<const void> data;
  };
  struct Required {
    std::string id;
    std::string definitionType;  // empty for an object tree
  };
  struct PendingFields {
    Component* component;
    const nlohmann::json* json;
    std::vector<std::string> path;
  };

  void ScanFiles();
  void CheckRequired(const Required& r);
  void ReleaseDocuments();
  void Parse(File& f, const std::string& text);
  std::string Shown(const std::filesystem::path& p) const;
  void CreateDefinitions(const File& f);
  GameObject* Materialize(TreeEntry& entry);
  GameObject* BuildObject(const nlohmann::json& j, Transform* parent, LoadContext& ctx,
                          std::vector<PendingFields>& pending);
  void ApplyObjectKeys(GameObject& go, const nlohmann::json& j, LoadContext& ctx, bool isInstance);
  void AddComponents(GameObject& go, const nlohmann::json& list, LoadContext& ctx,
                     std::vector<PendingFields>& pending, bool allowOverride);

  std::string root_;
  std::string shownRoot_;
  std::vector<std::unique_ptr<AssetLoader>> loaders_;
  std::vector<std::unique_ptr<File>> files_;
  std::map<std::string, Def> defs_;
  std::map<std::string, TreeEntry> trees_;
  std::unordered_map<std::string, ResourceEntry> resources_;
  std::unordered_map<const void*, std::string> idOf_;
  std::vector<AssetError> errors_;
  std::vector<Required> required_;
  int objectDepth_ = 0;
  World assetWorld_{true};
};

}  // namespace sky
