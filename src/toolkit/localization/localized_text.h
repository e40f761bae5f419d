#pragma once
#include <string>

#include "engine/events/event.h"
#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "toolkit/ui/text_wrapper.h"

namespace sky {

// Shows the current language's text of `key` in the label of its object, and follows
// language changes.
class LocalizedText : public Component {
 public:
  std::string key;         // authored
  Ref<TextWrapper> text;   // the label of this object (found at creation when not set)

  void ApplyLocalization();
  void ChangeKey(const std::string& newKey);
  // Writes `content` as it is (no look-up).
  void SetText(const std::string& content);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void Reflect(TypeBuilder<LocalizedText>& t) {
    t.Field("key", &LocalizedText::key).Field("text", &LocalizedText::text);
    t.Method("ChangeKey", &LocalizedText::ChangeKey).Method("ApplyLocalization", &LocalizedText::ApplyLocalization);
  }

 private:
  EventToken langToken_ = 0;
};

}  // namespace sky
