#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <string_view>
#include <vector>

namespace sky {

class Object;
class GameObject;
class TypeInfo;

// One fault found in authored data: the file, the JSON pointer and what was expected.
struct AssetError {
  std::string file;
  std::string pointer;
  std::string message;
  std::string ToString() const;
};

// Resolves the references an authored field may hold. The asset database implements it.
class AssetResolver {
 public:
  virtual ~AssetResolver() = default;
  // Root object of the template with this id ("templates/enemy_tank"), or null with a reason.
  virtual GameObject* ResolveTemplate(std::string_view id, std::string& whyNot) = 0;
  // A definition record of the given type, or null with a reason.
  virtual const void* ResolveDefinition(std::string_view id, const TypeInfo& type, std::string& whyNot) = 0;
  // A resource made by a loader of its own (meshes, sounds ...), by id and C++ type.
  virtual const void* ResolveResource(std::string_view id, std::type_index type, std::string& whyNot) = 0;
  // The id a template root or a definition record was loaded under (for writing JSON back).
  virtual std::string IdOf(const void* assetOrRoot) const = 0;
};

// State carried through the loading of one file: where we are, what went wrong so far.
class LoadContext {
 public:
  LoadContext(std::string file, std::vector<AssetError>* errors) : file_(std::move(file)), errors_(errors) {}

  const std::string& file() const { return file_; }
  std::string Pointer() const;
  void Error(std::string message);
  void Error(std::string_view pointerSuffix, std::string message);
  bool failed() const { return errorCount_ > 0; }
  const std::vector<std::string>& PathTokens() const { return path_; }
  void SetPathTokens(std::vector<std::string> tokens) { path_ = std::move(tokens); }
  int errorCount() const { return errorCount_; }

  // Pushes one JSON pointer token for the lifetime of the scope.
  class Scope {
   public:
    Scope(LoadContext& ctx, std::string_view token) : ctx_(ctx) { ctx_.path_.emplace_back(token); }
    Scope(LoadContext& ctx, size_t index) : ctx_(ctx) { ctx_.path_.push_back(std::to_string(index)); }
    ~Scope() { ctx_.path_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    LoadContext& ctx_;
  };

  AssetResolver* resolver = nullptr;
  // Root of the object tree being loaded; inner references are paths from here.
  GameObject* root = nullptr;
  // When set, reference fields are left empty (first pass over a tree still being built).
  bool skipReferences = false;

 private:
  std::string file_;
  std::vector<AssetError>* errors_;
  std::vector<std::string> path_;
  int errorCount_ = 0;
};

// Writes JSON back: references become paths inside `root` or asset ids.
struct SaveContext {
  const GameObject* root = nullptr;
  const AssetResolver* resolver = nullptr;
};

// A short description of a JSON value for messages: "two" (quoted), 3, true, an object...
std::string DescribeJson(const nlohmann::json& value);

}  // namespace sky
