/*
 * Connects the interface code to two engine services: the type registry, which gets each type
 * under a text name, and the asset database, which gets the sprite sheet loader.
 */
#include "engine/ui/ui_types.h"

#include <memory>

#include "engine/assets/asset_database.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_desc.h"
#include "engine/ui/sprite_loader.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_input_blocker.h"

namespace sky {

// Each name matches its C++ class name. The string is separate from the class, so renaming a class
// does not change the registered name.
void RegisterUiTypes(TypeRegistry& registry) {
  registry.Register<Canvas>("Canvas");
  registry.Register<RectTransform>("RectTransform");
  registry.Register<CanvasGroup>("CanvasGroup");
  registry.Register<Graphic>("Graphic");
  registry.Register<Image>("Image");
  registry.Register<Text>("Text");
  registry.Register<Selectable>("Selectable");
  registry.Register<Button>("Button");
  registry.Register<Toggle>("Toggle");
  registry.Register<InputField>("InputField");
  registry.Register<UIInputBlocker>("UIInputBlocker");
  registry.Register<EventSystem>("EventSystem");
  registry.Register<SpriteDesc>("SpriteDesc");
}

// Ownership of the loader moves into the database. Each call makes another loader, so one call per
// database is enough.
void AddUiLoaders(AssetDatabase& db) { db.AddLoader(std::make_unique<SpriteSheetLoader>()); }

}  // namespace sky
