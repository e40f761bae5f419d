// Frames per second of a busy scene: 2,000 low-poly units in instanced draws and 2,000 particles
// over a few ground tiles, fog and sky, at 540x960, drawn into the game's own window (its
// default framebuffer, multisampled as asked) and presented, as players see it. Run it under
// Xvfb with Mesa's software rasteriser (LIBGL_ALWAYS_SOFTWARE=1) for the reference figure.
// Argument: the multisampling asked for (-1: the driver's choice, as the game makes it).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/math/quaternion_math.h"
#include "engine/object/world.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/circle_motion.h"
#include "engine/render/light.h"
#include "engine/render/mesh_description.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

namespace sky {
namespace {

std::shared_ptr<Mesh> LoadShippedMesh(const std::string& id) {
  std::ifstream in(std::string(SKYSWARM_SOURCE_ASSETS) + "/" + id + ".json");
  std::vector<AssetError> errors;
  LoadContext ctx(id, &errors);
  auto doc = nlohmann::json::parse(in, nullptr, false, true);
  return doc.is_discarded() ? nullptr : LoadMeshDescription(doc, ctx);
}

void BM_RenderUnitsAndParticles(benchmark::State& state) {
  RegisterEngineTypes(TypeRegistry::Global());
  const glm::ivec2 size{540, 960};
  std::string error;
  SdlPlatformSettings settings;
  settings.windowSize = size;
  settings.vsync = false;
  settings.msaaSamples = int(state.range(0));
  settings.dataDir = "/tmp";
  auto window = SdlPlatform::Create(settings, error);
  if (!window) {
    state.SkipWithError(("no display: " + error).c_str());
    return;
  }
  auto unitMesh = LoadShippedMesh("meshes/units/plane_enemy");
  auto tileMesh = LoadShippedMesh("meshes/tiles/grass");
  if (!unitMesh || !tileMesh) {
    state.SkipWithError("the shipped unit and tile meshes did not load");
    return;
  }
  {
    Renderer renderer;
    if (!renderer.Init(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    renderer.SetViewport(window->drawableSize());
    World world;
    world.AddSystem(&renderer);

    GameObject* cam = world.CreateGameObject("Camera");
    cam->transform().SetPosition({0, 75, -40});
    cam->transform().SetRotation(Euler(58, 0, 0));
    cam->AddComponent<Camera>()->farClipPlane = 300;
    world.CreateGameObject("Sun")->AddComponent<Light>()->transform().SetRotation(Euler(50, 30, 0));
    auto* settings = world.CreateGameObject("Settings")->AddComponent<RenderSettings>();
    settings->fogStartDistance = 80;
    settings->fogEndDistance = 160;
    settings->skybox = Material::Create("Sky");

    auto lit = Material::Create("Lit");
    for (int x = -2; x <= 2; ++x)
      for (int z = -1; z <= 5; ++z) {
        GameObject* tile = world.CreateGameObject("Tile");
        tile->transform().SetPosition({x * 20.0f, 0, z * 20.0f});
        tile->AddComponent<MeshFilter>()->SetMesh(tileMesh);
        tile->AddComponent<MeshRenderer>()->SetSharedMaterial(lit);
      }
    // 2,000 units on small circles filling the view, every one casting a blob shadow.
    for (int i = 0; i < 2000; ++i) {
      GameObject* unit = world.CreateGameObject("Unit");
      auto* motion = unit->AddComponent<CircleMotion>();
      motion->center = {float(i % 40) * 1.1f - 22.0f, 6.0f, float(i / 40) * 1.6f - 15.0f};
      motion->radius = 0.5f;
      motion->angle = float(i * 37 % 360);
      unit->AddComponent<MeshFilter>()->SetMesh(unitMesh);
      auto* r = unit->AddComponent<MeshRenderer>();
      r->SetSharedMaterial(lit);
      r->castShadow = true;
    }
    // Ten fountains of 200 live particles each.
    for (int i = 0; i < 10; ++i) {
      GameObject* fx = world.CreateGameObject("Fx");
      fx->transform().SetPosition({float(i % 5) * 10.0f - 20.0f, 8.0f, float(i / 5) * 30.0f + 5.0f});
      fx->transform().SetRotation(Euler(-90, 0, 0));
      auto* ps = fx->AddComponent<ParticleSystem>();
      ps->rateOverTime = 200;
      ps->startLifetime = {1, 1};
      ps->startSpeed = {3, 6};
      ps->startSize = {0.5f, 1.0f};
      ps->gravityModifier = 0.3f;
      ps->maxParticles = 200;
    }
    auto frame = [&] {
      window->PumpEvents();
      window->BeginDraw();
      world.Step(1.0f / 60.0f);
      window->Present();
    };
    for (int i = 0; i < 90; ++i) frame();  // the fountains fill up

    for (auto _ : state) frame();
    const Renderer::Stats& s = renderer.lastFrameStats();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["instances"] = s.instances;
    state.counters["particles"] = s.particles;
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["msaa"] = window->msaaSamples();
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  }
}
BENCHMARK(BM_RenderUnitsAndParticles)->Arg(-1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
}  // namespace sky
