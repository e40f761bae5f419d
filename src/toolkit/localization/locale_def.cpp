/*
 * Loads, stores and saves the texts of a locale, and compares the locales of a list with each
 * other. Loading fills a KeysDic from a JSON object: a vector holds the pairs in the order they
 * were set, and a hash map gives the position of each key in it. CheckSameKeys then reads the
 * vectors of the loaded locales, so it depends on loading to have kept the key of a refused text.
 */
#include "toolkit/localization/locale_def.h"

#include <nlohmann/json.hpp>
#include <set>

#include "toolkit/localization/composite_format.h"
#include "toolkit/localization/localization_manager.h"

namespace sky {

const std::string* LocaleDef::KeysDic::Find(std::string_view key) const {
  auto it = index_.find(std::string(key));
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

// The map stores positions rather than pointers, so it stays right when the vector reallocates.
// Replacing a text leaves its key at its old position.
void LocaleDef::KeysDic::Set(std::string key, std::string text) {
  auto it = index_.find(key);
  if (it != index_.end()) {
    entries_[it->second].second = std::move(text);
    return;
  }
  // The size before the append is the new position: 0 for the first key. This must come first,
  // since the next line moves the key away.
  index_.emplace(key, entries_.size());
  entries_.emplace_back(std::move(key), std::move(text));
}

void LocaleDef::KeysDic::Clear() {
  entries_.clear();
  index_.clear();
}

void LocaleDef::Test() const {
  if (LocalizationManager* manager = LocalizationManager::Instance()) manager->TestLocale(this);
}

void FieldTraits<LocaleDef::KeysDic>::Load(LocaleDef::KeysDic& f, const nlohmann::json& v, LoadContext& ctx) {
  if (!v.is_object()) {
    ctx.Error("expected " + Describe() + ", got " + DescribeJson(v));
    return;
  }
  // Emptied only after the type check, so a value that is not an object leaves the earlier texts
  // in place.
  f.Clear();
  for (auto it = v.begin(); it != v.end(); ++it) {
    LoadContext::Scope s(ctx, it.key());
    // A refused text keeps its key, so that it is not reported again as missing.
    if (!it.value().is_string()) {
      ctx.Error("expected a text (a string), got " + DescribeJson(it.value()));
      f.Set(it.key(), "");
      continue;
    }
    const std::string text = it.value().get<std::string>();
    std::string why;
    // A text with a bad format is reported but still stored as written.
    if (!CheckCompositeFormat(text, why)) ctx.Error("the text is not a valid format: " + why);
    f.Set(it.key(), text);
  }
}

void FieldTraits<LocaleDef::KeysDic>::Save(const LocaleDef::KeysDic& f, nlohmann::json& out, const SaveContext&) {
  out = nlohmann::json::object();
  for (const auto& [key, text] : f.entries()) out[key] = text;
}

void LocaleDef::Reflect(TypeBuilder<LocaleDef>& t) {
  t.Field("language", &LocaleDef::language).Field("languageCode", &LocaleDef::languageCode);
  t.Field("keys", &LocaleDef::keys, kFieldRequired);
}

namespace {

// Every key has to be in every locale: a key one of them lacks would show as "#key#".
void CheckSameKeys(const LocalesList& list, LoadContext& ctx) {
  for (size_t i = 0; i < list.locales.size(); ++i) {
    const LocaleDef* locale = list.locales[i];
    if (!locale) continue;
    LoadContext::Scope s(ctx, "locales");
    LoadContext::Scope s2(ctx, i);
    const std::string id = ctx.resolver ? ctx.resolver->IdOf(locale) : locale->languageCode;
    std::set<std::string> reported;
    // Comparing with every other locale, not just the first, also catches a key that only a later
    // one has.
    for (size_t j = 0; j < list.locales.size(); ++j) {
      const LocaleDef* other = list.locales[j];
      if (!other || other == locale) continue;
      const std::string otherId = ctx.resolver ? ctx.resolver->IdOf(other) : other->languageCode;
      // With three locales, a key that the first lacks and both others have gives one error,
      // naming the second.
      for (const auto& [key, text] : other->keys.entries())
        if (!locale->keys.Contains(key) && reported.insert(key).second)
          ctx.Error(id + " has no text for the key \"" + key + "\" of " + otherId);
    }
  }
}

}  // namespace

void LocalesList::Reflect(TypeBuilder<LocalesList>& t) {
  t.Field("locales", &LocalesList::locales);
  t.ValidateLinked(&CheckSameKeys);
}

}  // namespace sky
