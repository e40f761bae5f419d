/*
 * Opens the rating address configured for the running platform. One check of the address's form
 * serves both the validation of a configuration record and the moment of opening. A missing
 * manager, a missing record and a refused address are each logged and reported as false.
 */
#include "toolkit/rating/rating_manager.h"

#include <cctype>

#include "engine/log/log.h"
#include "engine/platform/platform.h"

namespace sky {

bool RatingManager::IsSafeRatingUrl(const std::string& url) {
  static const std::string kScheme = "https://";
  // The bare scheme ends here, and the indexing below stays in bounds.
  if (url.size() <= kScheme.size()) return false;
  for (size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
  const char first = url[kScheme.size()];
  if (first == '/' || first == ':' || first == '@' || first == '?' || first == '#') return false;  // no host
  // Read as unsigned, bytes from 0x80 up are not mistaken for control characters and pass.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '`') return false;
  return true;
}

void RatingPlatformConf::Reflect(TypeBuilder<RatingPlatformConf>& t) {
  t.Field("platform", &RatingPlatformConf::platform).Field("ratingUrl", &RatingPlatformConf::ratingUrl);
  t.Validate(+[](const RatingPlatformConf& c, LoadContext& ctx) {
    // The address goes to the system's link opener, which would also run other schemes.
    if (!RatingManager::IsSafeRatingUrl(c.ratingUrl)) {
      LoadContext::Scope s(ctx, "ratingUrl");
      ctx.Error("expected an https:// address with a host and no spaces or quotes, got \"" + c.ratingUrl + "\"");
    }
  });
}

bool RatingManager::OpenRating() {
  // The first record for the platform decides: when its address is refused, later ones are not
  // tried.
  if (conf)
    for (const RatingPlatformConf& c : conf->platformsConf)
      if (c.platform == CurrentRuntimePlatform()) {
        // Checked at load; checked again for a configuration made in code.
        if (!IsSafeRatingUrl(c.ratingUrl)) {
          Log::Error("OpenRating refused a rating address that is not https: " + c.ratingUrl);
          return false;
        }
        return Platform::Current().OpenUrl(c.ratingUrl);
      }
  Log::Error("OpenRating called but no conf defined for current platform.");
  return false;
}

bool RatingManager::TryOpenRating() {
  RatingManager* manager = Instance();
  if (!manager) {
    Log::Error("TryOpenRating but there is not RatingManager instance in the scene.");
    return false;
  }
  return manager->OpenRating();
}

}  // namespace sky
