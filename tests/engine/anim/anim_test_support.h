#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_loader.h"
#include "engine/assets/asset_database.h"
#include "support/test_world.h"

namespace sky::test {

// A component the animator can reach by name: one float and one colour field, and methods
// that count their calls.
class AnimProbe : public Component {
 public:
  float level = 0.0f;
  glm::vec4 tint{1.0f};
  int done = 0;
  std::vector<int> counts;
  void Done() { ++done; }
  void Count(int n) { counts.push_back(n); }
  void SwitchOff() { gameObject().SetActive(false); }
  static void Reflect(TypeBuilder<AnimProbe>& t) {
    t.Field("level", &AnimProbe::level).Field("tint", &AnimProbe::tint);
    t.Method("Done", &AnimProbe::Done).Method("Count", &AnimProbe::Count).Method("SwitchOff", &AnimProbe::SwitchOff);
  }
};

// Runs the animator loader on a JSON text as if it were assets/animators/<name>.json.
inline std::vector<AssetError> LoadAnimator(AssetDatabase& db, const std::string& id, const std::string& text) {
  std::vector<AssetError> errors;
  LoadContext ctx("assets/" + id + ".json", &errors);
  ctx.resolver = &db;
  AnimatorLoader().Load(db, id, nlohmann::json::parse(text), ctx);
  return errors;
}

inline std::string Report(const std::vector<AssetError>& errors) {
  std::string out;
  for (auto& e : errors) out += e.ToString() + "\n";
  return out;
}

}  // namespace sky::test
