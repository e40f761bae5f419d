/*
 * Exercises the effect layer: playing pooled effects through FX::TryPlayInstance, firing animator
 * triggers by id, shaking cameras and releasing objects after a delay. The fixture adds audio, a
 * headless device and an animator controller to the pool world. Tests build a template from JSON,
 * play it at a spawner and inspect the instance, then step frames until DelayedDestroy sends it
 * back to its pool. Shakes are driven differently: the clock is set directly and the camera's
 * render events are raised by hand.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/math/quaternion_math.h"
#include "engine/platform/headless_platform.h"
#include "engine/render/camera.h"
#include "toolkit/fx/delayed_destroy.h"
#include "toolkit/fx/fx.h"
#include "toolkit/fx/fx_cam_shake.h"
#include "engine/anim/animator_loader.h"
#include "support/audio_clips.h"
#include "support/scratch_assets.h"
#include "toolkit/pools_test_support.h"

namespace sky {
namespace {

// Compares by distance, because positions that pass through rotations and parent transforms pick
// up small float errors.
bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-4f; }

// A pool service, audio and a headless device; effect templates are loaded as fixtures.
class ToolkitFx : public test::PoolsWorld {
 protected:
  // The controller has to be loaded before a template that names "animators/fx_probe", so it is
  // built here and not in the tests.
  ToolkitFx() {
    audio = std::make_unique<AudioSystem>(*world);
    // An animator controller with the triggers the effects below fire.
    std::vector<AssetError> errors;
    LoadContext ctx("assets/animators/fx_probe.json", &errors);
    ctx.resolver = assets.get();
    AnimatorLoader().Load(*assets, "animators/fx_probe", nlohmann::json::parse(R"({
        "parameters": [{"name": "Play", "type": "trigger"}, {"name": "Hit", "type": "trigger"},
                       {"name": "Shake", "type": "trigger"}, {"name": "Flash", "type": "trigger"}],
        "states": [{"name": "Idle"}]})"), ctx);
    EXPECT_TRUE(errors.empty());
    probeController = assets->Resource<AnimatorController>("animators/fx_probe");
    MakeService();
    // These are static members that outlive a test, so they are set again here; otherwise what one
    // test leaves behind could decide whether the next one vibrates.
    VibrationManager::lastVibrationFrameTime = -1.0f;
    VibrationManager::Enabled = true;
  }
  ~ToolkitFx() override {
    // The mixer leaves the world it joined, so it goes first (as in the program's runner).
    audio.reset();
    world.reset();
  }

  // A poolable effect template that releases itself after `delay` seconds.
  FX* EffectTemplate(const std::string& name, float delay = 1.0f, const std::string& extraFx = "") {
    // The text in extraFx is pasted inside the FX component's braces, so when given it must start
    // with a comma and hold complete JSON members. The result is null when the template does not
    // load, which callers check with ASSERT_NE.
    GameObject* t = LoadTemplate("templates/" + name, R"({"name": ")" + name + R"(", "components": [
        {"$type": "PooledObject"}, {"$type": "FX")" + extraFx + R"(},
        {"$type": "DelayedDestroy", "delay": )" + std::to_string(delay) + "}]}");
    return t ? t->GetComponent<FX>() : nullptr;
  }
  // The object starts inactive and is switched on last, so the shaker already has its id and its
  // camera when it becomes active.
  FXCamShake* Shaker(const std::string& id, glm::vec3 position, const glm::quat& rotation = glm::quat(1, 0, 0, 0)) {
    GameObject* go = Make("Camera " + id, nullptr, false);
    go->transform().SetPositionAndRotation(position, rotation);
    go->AddComponent<Camera>();
    auto* shake = go->AddComponent<FXCamShake>();
    shake->id = id;
    go->SetActive(true);
    return shake;
  }
  // What each shaker's camera shows during one render of `cam`.
  std::vector<glm::vec3> RenderedPositions(Camera& cam, const std::vector<FXCamShake*>& shakers) {
    // Positions are read between the two events because the shake offset exists only there; after
    // onPostRender the transform is back where logic expects it. The shakers are read during the
    // render of the one camera given, whichever camera they belong to.
    Camera::onPreRender.Raise(cam);
    std::vector<glm::vec3> seen;
    for (FXCamShake* s : shakers) seen.push_back(s->transform().position());
    Camera::onPostRender.Raise(cam);
    return seen;
  }

  // The controller declares the parameters Play, Hit, Shake and Flash, which are the triggers the
  // tests later look up with IsTriggerSet.
  Animator* AddAnimator(GameObject* go) {
    auto* a = go->AddComponent<Animator>();
    a->controller = probeController;
    return a;
  }

  std::unique_ptr<AudioSystem> audio;
  // No test hands this object to the code under test, yet a play's vibrations are recorded in it,
  // so it has to live as long as the fixture.
  HeadlessPlatform device;
  const AnimatorController* probeController = nullptr;
};

TEST_F(ToolkitFx, AnEmptyTemplatePlaysNothingAndSaysNothing) {
  EXPECT_EQ(FX::TryPlayInstance(nullptr, &Make("Spawner")->transform()), nullptr);
  EXPECT_TRUE(log.lines().empty());
}

// An explicit parent wins over the spawner as the parent, and the template's default container
// serves when neither is given. Position follows the spawner first, then whatever object became
// the parent, and is the origin when there is none.
TEST_F(ToolkitFx, AnInstanceLandsOnItsSpawnerUnderItsParent) {
  FX* fx = EffectTemplate("Spark");
  ASSERT_NE(fx, nullptr);
  GameObject* spawner = Make("Spawner");
  // The quarter turn makes the later forward comparison meaningful: an instance that ignored its
  // spawner's rotation would fail it.
  spawner->transform().SetPositionAndRotation(glm::vec3(4, 2, 1), Euler(0, 90, 0));
  GameObject* parent = Make("Parent");
  parent->transform().SetPosition(glm::vec3(-3, 0, 0));
  GameObject* fallback = Make("Default");
  fallback->transform().SetPosition(glm::vec3(0, 0, 7));

  struct Case {
    const char* name;
    Transform* spawner;
    Transform* parent;
    Transform* defaultCont;
    Transform* expectedParent;
    glm::vec3 expectedPosition;
  };
  // In the second row the instance hangs under a parent at (-3, 0, 0) but still has to appear at
  // the spawner's world position (4, 2, 1), so its local position must be worked out from the
  // parent's.
  const Case cases[] = {
      {"spawner only", &spawner->transform(), nullptr, nullptr, &spawner->transform(), glm::vec3(4, 2, 1)},
      {"spawner and parent", &spawner->transform(), &parent->transform(), nullptr, &parent->transform(),
       glm::vec3(4, 2, 1)},
      {"default container", nullptr, nullptr, &fallback->transform(), &fallback->transform(), glm::vec3(0, 0, 7)},
      {"nothing at all", nullptr, nullptr, nullptr, nullptr, glm::vec3(0)},
      {"a parent but no spawner", nullptr, &parent->transform(), nullptr, &parent->transform(), glm::vec3(-3, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The default container is stored on the template and not passed to the call, so each row
    // overwrites what the row before left there, with null where it has none.
    const_cast<FX*>(fx)->defaultSpawningCont = Ref<Transform>(c.defaultCont);
    FX* instance = FX::TryPlayInstance(fx, c.spawner, c.parent);
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, fx);
    EXPECT_TRUE(instance->gameObject().ActiveInHierarchy());
    EXPECT_EQ(instance->transform().parent(), c.expectedParent);
    EXPECT_TRUE(Near(instance->transform().position(), c.expectedPosition)) << instance->transform().position().x;
    if (c.spawner) EXPECT_TRUE(Near(instance->transform().forward(), c.spawner->forward()));
    // An id of -1 marks an object that no pool owns.
    EXPECT_NE(instance->GetComponent<PooledObject>()->PoolId(), -1) << "from the pool";
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ToolkitFx, PlayingDoesEverythingTheTemplateAsksFor) {
  GameObject* t = LoadTemplate("templates/Boom", R"({"name": "Boom", "components": [
      {"$type": "PooledObject"}, {"$type": "Animator", "controller": "animators/fx_probe"},
      {"$type": "FX", "animator": {"ref": ".:Animator"}, "particlesArray": [{"ref": "Sparks:ParticleSystem"}],
       "vibrate": true, "vibrationType": "BIG", "camShakeTargetId": "main",
       "animatorTriggers": [{"targetId": "hud", "trigger": "Flash"}]},
      {"$type": "DelayedDestroy", "delay": 1}],
    "children": [{"name": "Sparks", "components": [{"$type": "ParticleSystem", "playOnAwake": false}]}]})");
  ASSERT_NE(t, nullptr);
  FX& tmpl = *t->GetComponent<FX>();
  const std::shared_ptr<AudioClip> clip = test::LevelClip("boom", 0.05f);
  // The template keeps a plain pointer, so the shared pointer above must hold the clip for the
  // length of the test.
  tmpl.soundFx.clip = clip.get();
  FXCamShakeDef shakeDef;
  shakeDef.shakeDuration = 0.4f;
  shakeDef.globalShakeCurve = AnimationCurve::Constant(0, 1, 1);
  // With equal minimum and maximum the random draw has one possible result, so the shake does not
  // vary between runs.
  shakeDef.shakeDeltaMin = shakeDef.shakeDeltaMax = glm::vec3(0, 0.5f, 0);
  // The template points at a local object, which therefore has to outlive the play below.
  tmpl.camShakeDef = &shakeDef;

  GameObject* hud = Make("Hud");
  auto* hudAnimator = AddAnimator(hud);
  auto* remote = hud->AddComponent<FXAnimatorTrigger>();
  remote->id = "hud";
  remote->animator = Ref<Animator>(hudAnimator);
  FXCamShake* shaker = Shaker("main", glm::vec3(0, 10, 0));

  // A single call has to start the animator, the particles, the sound, the remote trigger, the
  // camera shake and the vibration; the checks that follow take them one by one.
  FX* instance = FX::TryPlayInstance(&tmpl, &Make("Spawner")->transform());
  ASSERT_NE(instance, nullptr);
  EXPECT_TRUE(instance->animator->IsTriggerSet("Play"));
  ASSERT_EQ(instance->particlesArray.size(), 1u);
  EXPECT_TRUE(instance->particlesArray[0]->isEmitting());
  // The template's reference names its own child. In the copy it must lead to the copy's child, or
  // playing an instance would start the template's particles.
  EXPECT_EQ(&instance->particlesArray[0]->transform(), instance->transform().GetChild(0)) << "the instance's own";
  ASSERT_NE(instance->SfxInstance(), nullptr);
  EXPECT_EQ(instance->SfxInstance()->transform().parent(), &instance->transform());
  EXPECT_EQ(instance->SfxInstance()->gameObject().name(), "SFX_boom");
  EXPECT_TRUE(hudAnimator->IsTriggerSet("Flash"));
  EXPECT_TRUE(shaker->shaking);
  // The whole list is compared, so a second vibration from the same play would fail too.
  EXPECT_EQ(device.vibrations(), (std::vector<HeadlessPlatform::Vibration>{{300, -1}}));
}

TEST_F(ToolkitFx, RemoteTriggersReachEnabledAnimatorsWithExactlyTheirId) {
  auto makeTarget = [&](const std::string& id, bool enabled) {
    GameObject* go = Make("Target " + id);
    Animator* a = AddAnimator(go);
    auto* t = go->AddComponent<FXAnimatorTrigger>();
    t->id = id;
    t->animator = Ref<Animator>(a);
    t->SetEnabled(enabled);
    return a;
  };
  Animator* first = makeTarget("boss", true);
  Animator* second = makeTarget("boss", true);
  Animator* otherCase = makeTarget("Boss", true);
  Animator* disabled = makeTarget("boss", false);
  // One call carries several entries. "boss" appears twice with different triggers and both must
  // arrive at both enabled targets, while an id that nobody has is passed over without stopping
  // the entries after it.
  FXAnimatorTrigger::TriggerAll({{"boss", "Hit"}, {"nobody", "Hit"}, {"boss", "Shake"}});
  for (Animator* a : {first, second}) {
    EXPECT_TRUE(a->IsTriggerSet("Hit"));
    EXPECT_TRUE(a->IsTriggerSet("Shake"));
  }
  EXPECT_FALSE(otherCase->IsTriggerSet("Hit"));
  EXPECT_FALSE(disabled->IsTriggerSet("Hit"));
}

TEST_F(ToolkitFx, AShakeDrawsItsSideOnceAndMovesTheCameraOnlyWhileItRenders) {
  FXCamShakeDef def;
  def.shakeDuration = 0.4f;
  def.globalShakeCurve = AnimationCurve::Constant(0, 1, 1);
  def.shakeDeltaMin = glm::vec3(0.2f, 0, 0);
  def.shakeDeltaMax = glm::vec3(0.2f, 0, 0);
  // Mirroring flips the sign of the x offset, so a shake goes to +0.2 or -0.2 although minimum and
  // maximum are the same.
  def.randomMirrorX = true;

  const glm::vec3 home(1, 20, -5);
  const glm::quat turned = Euler(30, 90, 0);
  FXCamShake* a = Shaker("main", home, turned);
  FXCamShake* b = Shaker("main", home + glm::vec3(10, 0, 0));
  FXCamShake* other = Shaker("menu", home);
  Camera& cam = *a->gameObject().GetComponent<Camera>();

  bool sawLeft = false, sawRight = false;
  for (int seed = 0; seed < 16; ++seed) {
    // Fixed seeds make the draws repeatable, and sixteen of them give both signs a chance to
    // appear.
    FXCamShake::SeedRandom(seed);
    // The round before left the clock at 100.41; setting it back gives each shake the same start.
    world->clock().time = 100.0;
    FXCamShake::Shake("main", &def);
    ASSERT_TRUE(a->shaking && b->shaking);
    EXPECT_FALSE(other->shaking);
    // The dot product with the x axis picks out the signed x offset, which is the side that was
    // drawn for this shake.
    const float side = glm::dot(a->shakeDelta, glm::vec3(1, 0, 0));
    ASSERT_NEAR(std::abs(side), 0.2f, 1e-6f);
    (side > 0 ? sawRight : sawLeft) = true;

    for (double t = 100.0; t <= 100.4; t += 0.05) {
      world->clock().time = t;
      const std::vector<glm::vec3> seen = RenderedPositions(cam, {a, b, other});
      // The curve is constantly 1 and the side is drawn once, so the offset stays the same for the
      // whole shake. The camera is turned, which tells its own right apart from the world's x
      // axis.
      EXPECT_TRUE(Near(seen[0], home + a->transform().right() * side)) << "along its own right, at t " << t;
      EXPECT_TRUE(Near(seen[2], home)) << "another id stays still";
      EXPECT_TRUE(Near(a->transform().position(), home)) << "logic sees the undisturbed camera";
    }
    // This is 0.41 s after the start, just past the duration of 0.4 s. No frame is stepped, so it
    // is the render itself that has to notice the end and clear the flag.
    world->clock().time = 100.41;
    RenderedPositions(cam, {a, b, other});
    EXPECT_FALSE(a->shaking);
    EXPECT_FALSE(b->shaking);
    EXPECT_TRUE(Near(RenderedPositions(cam, {a})[0], home));
  }
  EXPECT_TRUE(sawLeft && sawRight) << "both sides come up";
  // An exact comparison, unlike the Near checks above: a tiny error left by each restore would add
  // up over the shakes and show here.
  EXPECT_EQ(a->transform().localPosition(), home) << "many shakes never drift the camera";
}

TEST_F(ToolkitFx, AShakeAddressedToADisabledOrUnknownCameraDoesNothing) {
  FXCamShakeDef def;
  def.globalShakeCurve = AnimationCurve::Constant(0, 1, 1);
  // It has the right id and is then disabled, so the first call below fails to reach it because of
  // the switch and the second because of the id.
  FXCamShake* off = Shaker("main", glm::vec3(0));
  off->SetEnabled(false);
  FXCamShake::Shake("main", &def);
  FXCamShake::Shake("nobody", &def);
  EXPECT_FALSE(off->shaking);
}

TEST_F(ToolkitFx, ACountdownInGameTimeHoldsWhileTheGameIsPausedAndRealTimeDoesNot) {
  for (bool unscaled : {false, true}) {
    SCOPED_TRACE(unscaled ? "real time" : "game time");
    GameObject* go = Make("Popping text");
    auto* d = go->AddComponent<DelayedDestroy>();
    d->delay = 1.0f;
    d->unscaledTime = unscaled;
    // The reference turns false once the object is destroyed, so it can be asked after the object
    // is gone.
    Ref<GameObject> alive(go);
    // Half a second runs first, then 20 x 0.05 = 1 s with the game paused. In real time that makes
    // 1.5 s and the object is gone; in game time it still stands at 0.5 s and needs the last
    // eleven frames, 0.55 s, to pass its delay.
    StepFrames(10, 0.05f);
    world->clock().timeScale = 0;
    StepFrames(20, 0.05f);
    EXPECT_EQ(bool(alive), !unscaled);
    world->clock().timeScale = 1;
    StepFrames(11, 0.05f);
    EXPECT_FALSE(alive);
    world->clock().timeScale = 1;
  }
}

TEST_F(ToolkitFx, AnEffectGoesBackToItsPoolAndAReusedOneCountsItsWholeDelayAgain) {
  FX* fx = EffectTemplate("Flash", 0.5f);
  GameObject* spawner = Make("Spawner");
  FX* first = FX::TryPlayInstance(fx, &spawner->transform());
  // Twenty frames make 0.4 s, short of the 0.5 s delay; six more make 0.52 s and pass it.
  StepFrames(20, 0.02f);
  ASSERT_TRUE(first->gameObject().ActiveInHierarchy());
  StepFrames(6, 0.02f);
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_EQ(first->transform().parent(), container) << "back in the pool";

  FX* again = FX::TryPlayInstance(fx, &spawner->transform());
  EXPECT_EQ(again, first) << "reused";
  // The countdown had run out when the instance was released. Unless it is refilled on reuse, the
  // effect would go back to the pool as soon as it played again.
  EXPECT_EQ(again->GetComponent<DelayedDestroy>()->remainingDelay, 0.5f);
  StepFrames(20, 0.02f);
  EXPECT_TRUE(again->gameObject().ActiveInHierarchy()) << "not released on its first frames";
  StepFrames(6, 0.02f);
  EXPECT_EQ(again->transform().parent(), container);
}

TEST_F(ToolkitFx, ABurstPastTheCapReplaysTheOldestPlayingInstanceInsteadOfMakingMore) {
  // The burst puts out five sparks at time 0 and they live for 2 s, longer than the test steps any
  // instance. A count of 5 therefore means a play under way, and 0 means one that was just
  // restarted.
  GameObject* sparks = LoadTemplate("templates/Sparked", R"({"name": "Sparked", "components": [
      {"$type": "PooledObject"}, {"$type": "FX", "maxInstances": 3, "particlesArray": [{"ref": "Sparks:ParticleSystem"}]},
      {"$type": "DelayedDestroy", "delay": 1}],
    "children": [{"name": "Sparks", "components": [{"$type": "ParticleSystem", "playOnAwake": false, "looping": false,
      "rateOverTime": 0, "bursts": [{"time": 0, "count": 5}], "startLifetime": [2, 2], "maxParticles": 5}]}]})");
  ASSERT_NE(sparks, nullptr);
  const FX* fx = sparks->GetComponent<FX>();
  std::vector<Transform*> spots;
  for (int i = 0; i < 6; ++i) {
    spots.push_back(&Make("Spot")->transform());
    spots.back()->SetPosition(glm::vec3(float(i), 0, 0));
  }
  const PoolsManager::Pool& pool = service->GetPoolFromPrefab(*sparks->GetComponent<PooledObject>());

  std::vector<FX*> played;
  for (int i = 0; i < 3; ++i) {
    // The pause of 0.1 s between plays gives the three instances different ages, so there is a
    // clear oldest one.
    played.push_back(FX::TryPlayInstance(fx, spots[size_t(i)]));
    StepFrames(5, 0.02f);  // under way: its sparks are out
  }
  EXPECT_EQ(played[0]->particlesArray[0]->particleCount(), 5);

  // The fourth takes the first, the fifth the second: the longest playing goes, not the first made.
  FX* fourth = FX::TryPlayInstance(fx, spots[3]);
  EXPECT_EQ(fourth, played[0]);
  EXPECT_EQ(pool.totalObjectsCount, 3) << "no instance made past the cap";
  EXPECT_TRUE(Near(fourth->transform().position(), spots[3]->position()));
  EXPECT_TRUE(fourth->gameObject().ActiveInHierarchy());
  EXPECT_EQ(fourth->GetComponent<DelayedDestroy>()->remainingDelay, 1.0f) << "its countdown starts again";
  EXPECT_TRUE(fourth->particlesArray[0]->isEmitting()) << "replayed";
  EXPECT_EQ(fourth->particlesArray[0]->particleCount(), 0) << "the old play's sparks are gone";
  // The restarted burst fires when the particles are next stepped, which is why the count is 0
  // before this frame and 5 after it.
  StepFrames(1, 0.02f);
  EXPECT_EQ(fourth->particlesArray[0]->particleCount(), 5);
  EXPECT_EQ(FX::TryPlayInstance(fx, spots[4]), played[1]);
  EXPECT_EQ(played[2]->particlesArray[0]->particleCount(), 5) << "the others play on";

  // Once one has gone back to the pool, the next play takes that one and recycles nothing.
  StepFrames(48, 0.02f);
  // The 48 frames add 0.96 s. The third instance had already played 6 frames, so it reaches 54 x
  // 0.02 = 1.08 s and has been released, while the fourth play stands at 49 x 0.02 = 0.98 s and is
  // still out.
  ASSERT_FALSE(played[2]->gameObject().activeSelf());
  ASSERT_TRUE(fourth->gameObject().activeSelf());
  EXPECT_EQ(FX::TryPlayInstance(fx, spots[5]), played[2]);
  EXPECT_TRUE(fourth->gameObject().activeSelf());
  EXPECT_TRUE(Near(fourth->transform().position(), spots[3]->position()));
  EXPECT_EQ(pool.totalObjectsCount, 3);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ToolkitFx, ACapBelowOneIsRefusedAtLoad) {
  test::ScratchAssets scratch("fxcap");
  scratch.Write("templates/capped.json", R"({"name": "Capped", "components": [
      {"$type": "PooledObject"}, {"$type": "FX", "maxInstances": 0}]})");
  EXPECT_EQ(scratch.PointerFaults().size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // fault begins with that pointer.
  for (const std::string& f : scratch.PointerFaults()) EXPECT_EQ(f.rfind("/components/1/maxInstances", 0), 0u) << f;
}

TEST_F(ToolkitFx, ShakeDefinitionsWithoutADurationOrAnEnvelopeAreRefused) {
  struct Case {
    const char* json;
    const char* pointer;
  };
  // The first two rows have a valid curve, so the duration is their one fault; the third has a
  // valid duration and lacks the curve.
  const Case cases[] = {
      {R"({"$type": "FXCamShakeDef", "shakeDuration": 0, "globalShakeCurve": [[0, 1, 0, 0]]})", "/shakeDuration"},
      {R"({"$type": "FXCamShakeDef", "shakeDuration": -1, "globalShakeCurve": [[0, 1, 0, 0]]})", "/shakeDuration"},
      {R"({"$type": "FXCamShakeDef", "shakeDuration": 0.2})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    test::ScratchAssets scratch("shake");
    scratch.Write("defs/shake.json", c.json);
    const std::vector<AssetError> faults = scratch.Load();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].pointer, c.pointer) << faults[0].ToString();
  }
}

}  // namespace
}  // namespace sky
