/*
 * Finds a graphic's layout component and rectangle through its game object on every call, keeping
 * neither.
 */
#include "engine/ui/graphic.h"

#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"

namespace sky {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

UiRect Graphic::rect() const { return LayoutRectOf(gameObject()); }

}  // namespace sky
