/*
 * Small components that act on their own object: two follow other transforms in LateUpdate, one
 * sets renderer sorting on waking, and one deactivates its object at Start.
 */
#include "toolkit/utils/scene_helpers.h"

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_component.h"

namespace sky {

void FacingCamera::LateUpdate() {
  // Without a main camera the object keeps its last rotation.
  if (Camera* cam = Camera::main()) transform().SetRotation(cam->transform().rotation());
}

void SortingLayer::Apply() {
  if (RenderComponent* r = GetComponent<RenderComponent>()) {
    r->sortingLayerName = SortingLayerName;
    r->sortingOrder = SortingOrder;
  }
}

void PlaceBetween::Place() {
  Transform* a = obj1.get();
  Transform* b = obj2.get();
  if (a && b) transform().SetPosition((a->position() + b->position()) * 0.5f);
}

void DisableOnStart::Start() { gameObject().SetActive(false); }

}  // namespace sky
