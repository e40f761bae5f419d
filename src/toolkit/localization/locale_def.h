#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/platform/system_language.h"
#include "engine/reflect/reflect.h"

namespace sky {

// The texts of one language, by key.
struct LocaleDef {
  // Key -> text, in authored order. Authored as a JSON object of strings; every text must be a
  // valid composite format (see composite_format.h) and a key may appear once.
  class KeysDic {
   public:
    // Null when the key is absent.
    const std::string* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // Replaces the text of a key already there.
    void Set(std::string key, std::string text);
    void Clear();
    size_t size() const { return entries_.size(); }
    const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

   private:
    std::vector<std::pair<std::string, std::string>> entries_;
    std::unordered_map<std::string, size_t> index_;
  };

  SystemLanguage language = SystemLanguage::Unknown;  // the device language it serves
  std::string languageCode;                           // short code for the developer picker
  KeysDic keys;

  // Editing aid: makes this locale current on the manager and tells the listeners.
  void Test() const;

  static void Reflect(TypeBuilder<LocaleDef>& t);
};

template <>
struct FieldTraits<LocaleDef::KeysDic> {
  static std::string Describe() { return "an object of texts by key"; }
  static void Load(LocaleDef::KeysDic& f, const nlohmann::json& v, LoadContext& ctx);
  static void Save(const LocaleDef::KeysDic& f, nlohmann::json& out, const SaveContext&);
  static constexpr bool kHasRefs = false;
};

// Every language of the game; the first is the default.
struct LocalesList {
  std::vector<const LocaleDef*> locales;

  static void Reflect(TypeBuilder<LocalesList>& t);
};

}  // namespace sky
