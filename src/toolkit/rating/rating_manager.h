#pragma once
#include <string>
#include <vector>

#include "engine/platform/runtime_platform.h"
#include "engine/reflect/reflect.h"
#include "toolkit/unique_instance.h"

namespace sky {

// Where each platform's store page for rating the game is. Only https addresses are accepted.
struct RatingPlatformConf {
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  std::string ratingUrl;
  static void Reflect(TypeBuilder<RatingPlatformConf>& t);
};

struct RatingConf {
  std::vector<RatingPlatformConf> platformsConf;
  static void Reflect(TypeBuilder<RatingConf>& t) { t.Field("platformsConf", &RatingConf::platformsConf); }
};

// Opens the store's rating page of the running platform.
class RatingManager : public UniqueInstance<RatingManager> {
 public:
  const RatingConf* conf = nullptr;  // authored

  // True when the page of this platform was handed to the link opener.
  bool OpenRating();
  static bool TryOpenRating();
  // An absolute https address with a host and no spaces or control characters.
  static bool IsSafeRatingUrl(const std::string& url);

  static void Reflect(TypeBuilder<RatingManager>& t) { t.Field("conf", &RatingManager::conf); }
};

}  // namespace sky
