/*
 * Gathers the toolkit's registrations behind one call: the pool types directly, then audio, fx and
 * services through their own functions.
 */
#include "toolkit/toolkit_types.h"

#include "engine/reflect/type_registry.h"
#include "toolkit/audio/audio_toolkit_types.h"
#include "toolkit/fx/fx_toolkit_types.h"
#include "toolkit/pools/pooled_object.h"
#include "toolkit/pools/pools_manager.h"
#include "toolkit/pools/prefab_spawner.h"
#include "toolkit/services_toolkit_types.h"

namespace sky {

void RegisterToolkitTypes(TypeRegistry& registry) {
  registry.Register<PooledObject>("PooledObject");
  // A nested type: its registered name joins the outer and inner names with a dot instead of ::.
  registry.Register<PoolsManager::PreloadPrefab>("PoolsManager.PreloadPrefab");
  registry.Register<PoolsManager>("PoolsManager");
  registry.Register<PrefabSpawner>("PrefabSpawner");
  RegisterAudioToolkitTypes(registry);
  RegisterFxToolkitTypes(registry);
  RegisterServicesToolkitTypes(registry);
}

}  // namespace sky
