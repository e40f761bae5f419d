// Renders small known scenes off screen and checks pixels. Needs a display: without one every
// test here is skipped with the reason (CTest runs them under Xvfb when it is installed).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/math/quaternion_math.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/gl_program.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/offscreen_gl_context.h"
#include "engine/render/particle_system.h"
#include "engine/render/procedural_texture.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/sky_pass.h"
#include "engine/render/texture.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/world_text.h"
#include "support/test_world.h"

namespace sky {
namespace {

constexpr glm::ivec2 kSize{96, 128};

// A square of side 1 facing -z (toward a camera looking along +z).
std::shared_ptr<Mesh> FacingQuad() {
  auto mesh = std::make_shared<Mesh>();
  MeshBuilder b(*mesh);
  b.Quad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, kWhite);
  b.Finish();
  return mesh;
}

// A square of side 1 on y = 0 facing up. Single-sided: it vanishes if winding or culling is wrong.
std::shared_ptr<Mesh> GroundQuad() {
  auto mesh = std::make_shared<Mesh>();
  MeshBuilder b(*mesh);
  b.Quad({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, kWhite);
  b.Finish();
  return mesh;
}

std::shared_ptr<Material> Unlit(const Color& c) {
  auto m = Material::Create("Unlit");
  m->SetColor(c);
  return m;
}

class RenderPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    test::RegisterAllTypesOnce();
    std::string error;
    gl_ = OffscreenGlContext::Create(kSize, error);
    if (!gl_) GTEST_SKIP() << "no display: " << error;
    renderer_ = std::make_unique<Renderer>();
    ASSERT_TRUE(renderer_->Init(error)) << error;
    renderer_->SetViewport(kSize);
    world_ = std::make_unique<World>();
    world_->AddSystem(renderer_.get());
    GameObject* camGo = world_->CreateGameObject("Camera");
    camera_ = camGo->AddComponent<Camera>();
    camera_->clearFlags = CameraClearFlags::SolidColor;
    camera_->backgroundColor = kBlack;
    camera_->farClipPlane = 400;
  }
  void TearDown() override {
    world_.reset();
    renderer_.reset();
    gl_.reset();
  }

  MeshRenderer* Add(const std::shared_ptr<Mesh>& mesh, std::shared_ptr<Material> material, glm::vec3 position,
                    glm::vec3 scale = glm::vec3(1)) {
    GameObject* go = world_->CreateGameObject("Thing");
    go->transform().SetPosition(position);
    go->transform().SetLocalScale(scale);
    go->AddComponent<MeshFilter>()->SetMesh(mesh);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::move(material));
    return r;
  }

  // One particle standing still at `position` for the whole test, on `material` (the default
  // particle material when empty).
  ParticleSystem* StillParticle(const char* name, glm::vec3 position, float size,
                                std::shared_ptr<Material> material = nullptr) {
    GameObject* fx = world_->CreateGameObject(name);
    fx->transform().SetPosition(position);
    auto* ps = fx->AddComponent<ParticleSystem>();
    if (material) ps->SetSharedMaterial(std::move(material));
    ps->playOnAwake = false;
    ps->startSpeed = {0, 0};
    ps->startSize = {size, size};
    ps->startLifetime = {5, 5};
    ps->rateOverTime = 0;
    ps->shapeRadius = 0;
    ps->Emit(1);
    return ps;
  }

  void Frame() {
    world_->Step(1.0f / 60.0f);
    pixels_ = renderer_->ReadPixels();
  }
  // The pixel under a viewport point (0..1 from the bottom-left).
  Color At(glm::vec2 viewport) const {
    int x = std::clamp(int(viewport.x * float(kSize.x)), 0, kSize.x - 1);
    int y = std::clamp(int((1.0f - viewport.y) * float(kSize.y)), 0, kSize.y - 1);
    const uint8_t* p = &pixels_[(size_t(y) * size_t(kSize.x) + size_t(x)) * 4];
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
  }
  Color AtWorld(glm::vec3 world) const { return At(glm::vec2(camera_->WorldToViewportPoint(world))); }

  std::unique_ptr<OffscreenGlContext> gl_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<World> world_;
  Camera* camera_ = nullptr;
  std::vector<uint8_t> pixels_;
};

void ExpectColor(const Color& actual, const Color& expected, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 2.5f / 255.0f) << what << " channel " << i;
}

TEST_F(RenderPixels, LinearFogReachesItsColourAtTheFarEnd) {
  auto* fog = world_->CreateGameObject("Settings")->AddComponent<RenderSettings>();
  fog->fog = true;
  fog->fogColor = ColorRGBA(0.2f, 0.6f, 0.8f);
  fog->fogStartDistance = 10;
  fog->fogEndDistance = 50;
  const Color red = ColorRGBA(1, 0, 0);
  struct Case {
    float distance;
    Color expected;
  } cases[] = {{5, red}, {30, LerpColor(red, fog->fogColor, 0.5f)}, {300, fog->fogColor}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    // A lit quad at the far end too: past the fog end nothing of its own shading is left.
    auto* r = Add(FacingQuad(), Unlit(red), {0, 0, c.distance}, glm::vec3(c.distance * 2));
    GameObject* sun = world_->CreateGameObject("Sun");
    sun->AddComponent<Light>();
    Frame();
    ExpectColor(At({0.5f, 0.5f}), c.expected, "unlit");
    r->SetSharedMaterial(Material::Create("Lit"));
    Frame();
    if (c.distance > fog->fogEndDistance) ExpectColor(At({0.5f, 0.5f}), fog->fogColor, "lit");
    world_->DestroyImmediate(&r->gameObject());
    world_->DestroyImmediate(sun);
  }
}

// Half-Lambert: albedo x (ambient + light x ((n . -l) / 2 + 1/2)^2), the same with or without a
// texture (the untextured form skips the fetch, a white texture changes nothing).
TEST_F(RenderPixels, LitFaceShadesByHalfLambertWhetherTexturedOrNot) {
  auto* settings = world_->CreateGameObject("Settings")->AddComponent<RenderSettings>();
  settings->fog = false;
  settings->ambientLight = ColorRGBA(0.2f, 0.3f, 0.4f);
  GameObject* sun = world_->CreateGameObject("Sun");
  Light* light = sun->AddComponent<Light>();
  light->color = ColorRGBA(0.5f, 0.5f, 0.5f);
  light->intensity = 1;
  const Color albedo = ColorRGBA(0.8f, 0.6f, 0.4f);
  auto plain = Material::Create("Lit");
  plain->SetColor(albedo);
  auto textured = Material::Create("Lit");
  textured->SetColor(albedo);
  textured->SetTexture("_MainTex", std::make_shared<Texture>(2, 2, kWhite));
  auto halfRed = Material::Create("Lit");
  halfRed->SetColor(albedo);
  halfRed->SetTexture("_MainTex", std::make_shared<Texture>(2, 2, ColorRGBA(0.5f, 1, 1)));
  MeshRenderer* quad = Add(FacingQuad(), plain, {0, 0, 10}, glm::vec3(8));
  struct Case {
    const char* name;
    float yaw;   // of the light; 0 shines straight onto the quad's face
    float wrap;  // (n . -l) / 2 + 1/2
  } cases[] = {{"facing the light", 0, 1.0f}, {"side-on", 90, 0.5f}, {"facing away", 180, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sun->transform().SetRotation(Euler(0, c.yaw, 0));
    const glm::vec3 lit = glm::vec3(settings->ambientLight) + glm::vec3(light->color) * (c.wrap * c.wrap);
    const Color expected(glm::vec3(albedo) * lit, 1);
    for (const auto& m : {plain, textured}) {
      quad->SetSharedMaterial(m);
      Frame();
      ExpectColor(At({0.5f, 0.5f}), expected, m->mainTexture() ? "textured" : "untextured");
    }
    quad->SetSharedMaterial(halfRed);
    Frame();
    ExpectColor(At({0.5f, 0.5f}), Color(expected.r * 0.5f, expected.g, expected.b, 1), "texture fetched");
  }
}

// Untextured lit and unlit meshes share one program: in one frame each keeps its own shading,
// whichever is drawn first.
TEST_F(RenderPixels, LitAndUnlitMeshesInOneFrameEachKeepTheirShading) {
  auto* settings = world_->CreateGameObject("Settings")->AddComponent<RenderSettings>();
  settings->fog = false;
  settings->ambientLight = ColorRGBA(0.2f, 0.2f, 0.2f);
  Light* light = world_->CreateGameObject("Sun")->AddComponent<Light>();
  light->color = ColorRGBA(0.3f, 0.3f, 0.3f);
  light->intensity = 1;
  const Color albedo = ColorRGBA(0.8f, 0.6f, 0.4f), glow = ColorRGBA(0.1f, 0.2f, 0.0f);
  auto lit = Material::Create("Lit");
  lit->SetColor(albedo);
  lit->SetColor("_EmissionColor", glow);
  lit->EnableKeyword("_EMISSION");
  const Color flat = ColorRGBA(0.3f, 0.9f, 0.5f);
  Add(FacingQuad(), lit, {-2, 0, 10}, glm::vec3(3));
  Add(FacingQuad(), Unlit(flat), {2, 0, 10}, glm::vec3(3));
  Frame();
  const glm::vec3 shaded = glm::vec3(albedo) * (glm::vec3(settings->ambientLight) + glm::vec3(light->color)) + glm::vec3(glow);
  ExpectColor(AtWorld({-2, 0, 10}), Color(shaded, 1), "lit, with emission");
  ExpectColor(AtWorld({2, 0, 10}), flat, "unlit: neither light nor emission");
}

TEST_F(RenderPixels, UnlitQuadLandsWhereTheCameraProjectsIt) {
  camera_->transform().SetPosition({2, 12, -9});
  camera_->transform().SetRotation(Euler(50, 10, 0));
  const glm::vec3 spot(4, 0, 3);
  Add(GroundQuad(), Unlit(kRed), spot, glm::vec3(3, 1, 3));
  Frame();
  const glm::vec3 v = camera_->WorldToViewportPoint(spot);
  ASSERT_GT(v.z, 0);
  ASSERT_GT(v.x, 0.1f);
  ASSERT_LT(v.x, 0.9f);
  ExpectColor(At(glm::vec2(v)), kRed, "quad centre");
  // Just outside each edge of the quad: the background. A mirrored axis would miss these.
  for (glm::vec3 off : {glm::vec3(2.2f, 0, 0), glm::vec3(-2.2f, 0, 0), glm::vec3(0, 0, 2.2f), glm::vec3(0, 0, -2.2f)})
    ExpectColor(AtWorld(spot + off), kBlack, "outside");
  // The quad faces up: seen from below it is culled.
  camera_->transform().SetPosition({4, -6, 3});
  camera_->transform().SetRotation(Euler(-90, 0, 0));
  Frame();
  ExpectColor(At({0.5f, 0.5f}), kBlack, "back face");
}

TEST_F(RenderPixels, RecolouringASharedMaterialChangesEveryRendererUsingIt) {
  auto shared = Unlit(kGreen);
  auto quad = FacingQuad();
  MeshRenderer* left = Add(quad, shared, {-1.5f, 0, 8});
  MeshRenderer* right = Add(quad, shared, {1.5f, 0, 8});
  MeshRenderer* own = Add(quad, shared, {0, 1.5f, 8});
  own->material();  // its own copy from now on
  Frame();
  for (MeshRenderer* r : {left, right, own}) ExpectColor(AtWorld(r->transform().position()), kGreen, "before");
  shared->SetColor(kBlue);
  Frame();
  ExpectColor(AtWorld(left->transform().position()), kBlue, "left");
  ExpectColor(AtWorld(right->transform().position()), kBlue, "right");
  ExpectColor(AtWorld(own->transform().position()), kGreen, "instance copy");
  // The two shared ones went out in one instanced draw.
  EXPECT_EQ(renderer_->lastFrameStats().instances, 3);
  EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 2);
}

// A mesh that can make its arrays again keeps only the renderer's copy once drawn; when that
// copy is dropped (unused for a while), the next draw makes the arrays and uploads them again.
TEST_F(RenderPixels, AMeshHoldingOnlyItsRecipeDrawsAgainAfterItsBuffersAreDropped) {
  auto quad = FacingQuad();
  quad->SetRecipe([](Mesh& m) { m = *FacingQuad(); });
  MeshRenderer* r = Add(quad, Unlit(kGreen), {0, 0, 8});
  Frame();
  ExpectColor(At({0.5f, 0.5f}), kGreen, "first draw");
  EXPECT_TRUE(quad->arraysReleased()) << "drawn: the uploaded buffers are its only copy";
  r->gameObject().SetActive(false);
  for (int i = 0; i < 700; ++i) world_->Step(1.0f / 60.0f);  // past two sweeps of unused buffers
  r->gameObject().SetActive(true);
  Frame();
  ExpectColor(At({0.5f, 0.5f}), kGreen, "drawn again after its buffers were dropped");
  EXPECT_TRUE(quad->arraysReleased());
}

TEST_F(RenderPixels, SkyGradientRunsFromHorizonToZenith) {
  auto* settings = world_->CreateGameObject("Settings")->AddComponent<RenderSettings>();
  settings->fog = false;
  settings->skybox = Material::Create("Sky");
  settings->skybox->SetColor("_SkyColor1", ColorRGBA(0, 0, 1));
  settings->skybox->SetColor("_SkyColor2", ColorRGBA(1, 1, 1));
  settings->skybox->SetColor("_SkyColor3", ColorRGBA(0, 1, 0));
  camera_->clearFlags = CameraClearFlags::Skybox;
  camera_->transform().SetPosition({0, 50, 0});  // the sky ignores where the camera is
  camera_->transform().SetRotation(Euler(-90, 0, 0));
  Frame();
  ExpectColor(At({0.5f, 0.5f}), ColorRGBA(0, 0, 1), "zenith");
  camera_->transform().SetRotation(Euler(90, 0, 0));
  Frame();
  ExpectColor(At({0.5f, 0.5f}), ColorRGBA(0, 1, 0), "nadir");
  camera_->transform().SetRotation(Euler(0, 30, 0));
  Frame();
  ExpectColor(At({0.5f, 0.5f}), kWhite, "horizon");
  EXPECT_GT(At({0.5f, 0.95f}).b - At({0.5f, 0.95f}).g, 0.05f) << "above the horizon turns blue";
}

// A sky with a picture wraps it round the view: its first row at the zenith, its last at the
// nadir; the gradient colours play no part.
TEST_F(RenderPixels, SkyPanoramaWrapsItsPictureFromZenithToNadir) {
  auto* settings = world_->CreateGameObject("Settings")->AddComponent<RenderSettings>();
  settings->fog = false;
  auto picture = std::make_shared<Texture>(4, 4, kRed);
  for (int x = 0; x < 4; ++x)
    for (int y = 2; y < 4; ++y) picture->SetPixel(x, y, kBlue);
  picture->filter = TextureFilter::Nearest;
  settings->skybox = Material::Create("Sky");
  settings->skybox->SetTexture("_MainTex", picture);
  settings->skybox->SetColor("_SkyColor1", kGreen);
  settings->skybox->SetColor("_SkyColor3", kGreen);
  camera_->clearFlags = CameraClearFlags::Skybox;
  camera_->transform().SetRotation(Euler(-90, 0, 0));
  Frame();
  ExpectColor(At({0.5f, 0.5f}), kRed, "zenith");
  camera_->transform().SetRotation(Euler(90, 0, 0));
  Frame();
  ExpectColor(At({0.5f, 0.5f}), kBlue, "nadir");
}

// Horizon and bottom colours equal: below the horizon the sky is one colour, which the clear
// paints, and only the part above the horizon is drawn. The picture must not change for it.
TEST_F(RenderPixels, SkyOfOneColourBelowTheHorizonIsDrawnOnlyAboveIt) {
  auto* settings = world_->CreateGameObject("Settings")->AddComponent<RenderSettings>();
  settings->fog = false;
  settings->skybox = Material::Create("Sky");
  const Color horizon = ColorRGBA(0.8f, 0.9f, 1.0f);
  settings->skybox->SetColor("_SkyColor1", ColorRGBA(0.1f, 0.3f, 0.9f));
  settings->skybox->SetColor("_SkyColor2", horizon);
  camera_->clearFlags = CameraClearFlags::Skybox;
  camera_->backgroundColor = kBlack;
  Add(GroundQuad(), Unlit(kRed), {0, 0, 30}, glm::vec3(20, 1, 20));
  camera_->transform().SetPosition({0, 5, 0});
  struct Case {
    const char* name;
    glm::vec3 euler;
    int skyDraws;
  } cases[] = {{"looking down", {60, 0, 0}, 0}, {"at the horizon", {5, 0, 0}, 1}, {"rolled", {10, 20, 35}, 1},
               {"straight up", {-90, 0, 0}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera_->transform().SetRotation(Euler(c.euler.x, c.euler.y, c.euler.z));
    // A bottom colour just off the horizon's: the whole sky is drawn the ordinary way.
    settings->skybox->SetColor("_SkyColor3", Color(horizon.r, horizon.g, horizon.b - 2.0f / 255.0f, 1));
    Frame();
    const std::vector<uint8_t> whole = pixels_;
    const int wholeDraws = renderer_->lastFrameStats().drawCalls;
    settings->skybox->SetColor("_SkyColor3", horizon);
    Frame();
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, wholeDraws - 1 + c.skyDraws);
    int differing = 0;
    for (size_t i = 0; i < whole.size(); ++i) differing += std::abs(int(whole[i]) - int(pixels_[i])) > 2;
    EXPECT_EQ(differing, 0);
  }
}

// Ground vouched for under the whole view: the sky is left out and the picture does not change;
// a view that sees past the ground draws the sky as before.
TEST_F(RenderPixels, SkyIsLeftOutOnlyWhereTheGroundVouchedForHidesIt) {
  auto* settings = world_->CreateGameObject("Settings")->AddComponent<RenderSettings>();
  settings->fog = false;
  settings->skybox = Material::Create("Sky");
  settings->skybox->SetColor("_SkyColor3", ColorRGBA(0.2f, 0.3f, 0.1f));
  camera_->clearFlags = CameraClearFlags::Skybox;
  Add(GroundQuad(), Unlit(kRed), {0, 0, 0}, glm::vec3(200, 1, 200));
  camera_->transform().SetPosition({0, 20, 0});
  const GroundCover cover{{0, 0}, 100, 0, 0};
  struct Case {
    const char* name;
    float pitch;
    bool hidden;
  } cases[] = {{"looking down", 90, true}, {"at the horizon", 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera_->transform().SetRotation(Euler(c.pitch, 0, 0));
    settings->groundCover = GroundCover{};
    Frame();
    const std::vector<uint8_t> drawn = pixels_;
    const int draws = renderer_->lastFrameStats().drawCalls;
    settings->groundCover = cover;
    Frame();
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, draws - (c.hidden ? 1 : 0));
    int differing = 0;
    for (size_t i = 0; i < drawn.size(); ++i) differing += std::abs(int(drawn[i]) - int(pixels_[i])) > 2;
    EXPECT_EQ(differing, 0);
  }
}

TEST_F(RenderPixels, BlobShadowDarkensTheGroundUnderACaster) {
  auto* settings = world_->CreateGameObject("Settings")->AddComponent<RenderSettings>();
  settings->fog = false;
  settings->shadowColor = Color(0, 0, 0, 0.5f);
  GameObject* sun = world_->CreateGameObject("Sun");
  sun->AddComponent<Light>();
  sun->transform().SetRotation(Euler(90, 0, 0));  // straight down
  camera_->transform().SetPosition({0, 20, 0});
  camera_->transform().SetRotation(Euler(90, 0, 0));
  Add(GroundQuad(), Unlit(kWhite), {0, 0, 0}, glm::vec3(30, 1, 30));
  MeshRenderer* caster = Add(FacingQuad(), Unlit(kRed), {4, 6, 0}, glm::vec3(0.01f));
  caster->castShadow = true;
  caster->shadowSize = 300;  // times the caster's scale: 3 units
  // A dark particle in the same frame, drawn after the shadows by the same program: it still
  // faces the camera where it is, and lies nowhere on the ground.
  auto ink = Material::Create("ParticlesAlpha");
  ink->SetColor("_TintColor", kBlack);
  const ParticleSystem* fx = StillParticle("Smoke", {-2, 10, 2}, 1.5f, ink);
  Frame();
  const float under = AtWorld({4, 0, 0}).r;
  EXPECT_LT(under, 0.75f) << "shadow under the caster";
  EXPECT_GT(AtWorld({-4, 0, 0}).r, 0.98f) << "open ground";
  EXPECT_LT(AtWorld(fx->transform().position()).r, 0.5f) << "the particle where it is";
  EXPECT_GT(AtWorld({-2, 0, 10}).r, 0.98f) << "no particle laid on the ground";
}

// The default soft dot is worked out in the shader, on a quad trimmed to where it has ink; it
// must match the same dot fetched from its texture on the whole quad, from the centre out past
// the rim, along an axis and along the diagonal into the trimmed corner.
TEST_F(RenderPixels, WorkedOutSoftDotMatchesTheFetchedOne) {
  auto fetched = Material::Create("ParticlesAdditive");
  fetched->SetMainTexture(MakeSoftDotTexture(64));
  ParticleSystem* systems[2] = {};
  for (int i = 0; i < 2; ++i)
    systems[i] = StillParticle("Dot", {i == 0 ? -1.5f : 1.5f, 0, 8}, 2.5f, i == 1 ? fetched : nullptr);
  Frame();
  // Sampled outwards from each centre, mirrored, so that the view's perspective is the same.
  for (glm::vec2 dir : {glm::vec2(1, 0), glm::vec2(0, 1), glm::normalize(glm::vec2(1, 1))})
    for (float r : {0.0f, 0.3f, 0.6f, 0.9f, 0.98f, 1.06f, 1.1f, 1.24f, 1.5f, 1.7f}) {
      const glm::vec2 d = dir * r;
      const Color a = AtWorld(systems[0]->transform().position() + glm::vec3(-d.x, d.y, 0));
      const Color b = AtWorld(systems[1]->transform().position() + glm::vec3(d.x, d.y, 0));
      EXPECT_NEAR(a.r, b.r, 3.0f / 255.0f) << "at " << r << " along " << dir.x << "," << dir.y;
      EXPECT_NEAR(a.g, b.g, 3.0f / 255.0f) << "at " << r << " along " << dir.x << "," << dir.y;
    }
}

// The shipped trail material works its ribbon's profile out in the shader; it must match the
// shipped ribbon texture fetched by a plain particle material, from the middle of the ribbon out
// to its edge.
TEST_F(RenderPixels, WorkedOutSoftRibbonMatchesTheFetchedOne) {
  const Texture* shipped = test::ShippedAssets().Resource<Texture>("textures/trail_soft");
  const Material* trail = test::ShippedAssets().Resource<Material>("materials/trail");
  ASSERT_NE(shipped, nullptr);
  ASSERT_NE(trail, nullptr);
  ASSERT_EQ(trail->shader().fragmentStage, "trail_soft") << "the shipped trails no longer take the worked-out path";
  auto fetched = Material::Create("ParticlesAlpha");
  fetched->SetMainTexture(std::make_shared<Texture>(*shipped));
  TrailRenderer* trails[2] = {};
  for (int i = 0; i < 2; ++i) {
    GameObject* go = world_->CreateGameObject("Ribbon");
    const float y = i == 0 ? 1.1f : -1.1f;
    go->transform().SetPosition({0, y, 4.5f});
    auto* tr = trails[i] = go->AddComponent<TrailRenderer>();
    if (i == 0) tr->SetSharedMaterial(std::make_shared<Material>(*trail));
    else tr->SetSharedMaterial(fetched);
    tr->time = 100;
    tr->widthMultiplier = 2;
    tr->emitting = false;
    for (float x : {-2.0f, 0.0f, 2.0f}) tr->AddPosition({x, y, 4.5f});
  }
  Frame();
  EXPECT_GT(AtWorld({0, 1.1f, 4.5f}).r, 0.95f) << "the ribbon is drawn";
  // Sampled outwards from each middle line, mirrored, so that the view's perspective is the same.
  for (float d = 0; d < 1.1f; d += 0.02f) {
    const Color a = AtWorld({0.3f, 1.1f + d, 4.5f});
    const Color b = AtWorld({0.3f, -1.1f - d, 4.5f});
    EXPECT_NEAR(a.r, b.r, 3.0f / 255.0f) << "at " << d;
  }
}

TEST_F(RenderPixels, ParticlesAndWorldTextShowUp) {
  ParticleSystem* ps = StillParticle("Burst", {-1.5f, 0, 8}, 1.5f);
  GameObject* label = world_->CreateGameObject("Label");
  label->transform().SetPosition({1.5f, 0, 8});
  auto* text = label->AddComponent<WorldText>();
  text->text = "88";
  text->size = 2;
  text->color = kYellow;
  Frame();
  EXPECT_GT(AtWorld(ps->transform().position()).r, 0.5f) << "particle";
  EXPECT_EQ(renderer_->lastFrameStats().particles, 1);
  // Somewhere on the label there is yellow ink.
  bool ink = false;
  for (float dx = -0.8f; dx <= 0.8f && !ink; dx += 0.05f)
    for (float dy = -0.6f; dy <= 0.6f && !ink; dy += 0.05f) {
      Color c = AtWorld(label->transform().position() + glm::vec3(dx, dy, 0));
      ink = c.r > 0.8f && c.g > 0.8f && c.b < 0.3f;
    }
  EXPECT_TRUE(ink) << "text";
}

TEST_F(RenderPixels, EveryCameraRaisesThePreAndPostRenderHooksAroundItsDrawing) {
  // The first camera looks away; the second, drawn after it, looks straight at a red quad.
  camera_->transform().SetRotation(Euler(0, 180, 0));
  GameObject* secondGo = world_->CreateGameObject("Second");
  auto* second = secondGo->AddComponent<Camera>();
  second->depth = 1;
  second->clearFlags = CameraClearFlags::DepthOnly;
  Add(FacingQuad(), Unlit(kRed), {0, 0, 10}, glm::vec3(2));
  Frame();
  ExpectColor(At({0.5f, 0.5f}), kRed, "no hooks");

  std::vector<std::string> calls;
  // Like a camera shake: moved aside for its drawing only, put back afterwards.
  EventToken pre = Camera::onPreRender.Add([&](Camera& c) {
    calls.push_back("pre " + c.gameObject().name());
    if (&c == second) c.transform().SetPosition({8, 0, 0});
  });
  EventToken post = Camera::onPostRender.Add([&](Camera& c) {
    calls.push_back("post " + c.gameObject().name());
    if (&c == second) c.transform().SetPosition({0, 0, 0});
  });
  Frame();
  Camera::onPreRender.Remove(pre);
  Camera::onPostRender.Remove(post);
  EXPECT_EQ(calls, (std::vector<std::string>{"pre Camera", "post Camera", "pre Second", "post Second"}));
  ExpectColor(At({0.5f, 0.5f}), kBlack, "drawn from where the hook moved it");
  EXPECT_EQ(secondGo->transform().position(), glm::vec3(0));
}

TEST_F(RenderPixels, ShaderCompileErrorNamesTheStageAndTheReason) {
  std::string error;
  ShaderStage broken{"broken.frag", "#version 330 core\nout vec4 c;\nvoid main() { c = undefined_thing; }\n"};
  EXPECT_EQ(GlProgram::Build(VertexStage("strip"), broken, error), nullptr);
  EXPECT_NE(error.find("broken.frag: failed to compile: "), std::string::npos) << error;
  EXPECT_NE(error.find("undefined_thing"), std::string::npos) << error;
}

}  // namespace
}  // namespace sky
