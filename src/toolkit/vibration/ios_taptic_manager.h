#pragma once

namespace sky {

// The haptics vocabulary of the other phone family. Nothing answers it on this build.
class IosTapticManager {
 public:
  enum class NotificationFeedback { Success = 0, Warning = 1, Error = 2 };
  enum class ImpactFeedback { Light = 0, Medium = 1, Heavy = 2 };

  static void Notification(NotificationFeedback) {}
  static void Impact(ImpactFeedback) {}
  static void Selection() {}
  static bool IsSupport() { return false; }
};

}  // namespace sky
