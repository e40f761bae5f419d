#pragma once
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/reflect/reflect.h"
#include "engine/render/world_text.h"
#include "engine/ui/text.h"

namespace sky {

// One label over however many text widgets its object and children carry (interface texts and
// texts in the world): at creation it gathers them once (when autoFind), and its text is
// written to all of them.
class TextWrapper : public Component {
 public:
  bool autoFind = true;                 // authored
  std::vector<Ref<Text>> texts;         // authored or gathered
  std::vector<Ref<WorldText>> worldTexts;  // authored or gathered

  const std::string& text() const { return text_; }
  void SetText(const std::string& value);
  // Gathers the widgets of the subtree now (switched-off ones included).
  void FindTexts();

  void Awake() override;

  static void Reflect(TypeBuilder<TextWrapper>& t) {
    t.Field("autoFind", &TextWrapper::autoFind).Field("texts", &TextWrapper::texts);
    t.Field("worldTexts", &TextWrapper::worldTexts);
    t.Method("SetText", &TextWrapper::SetText);
  }

 private:
  std::string text_;
  bool found_ = false;
};

}  // namespace sky
