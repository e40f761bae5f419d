#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "support/test_world.h"

namespace sky {
namespace {

// Steps of 0.1 s; the fixture's fixed step does not matter to particles, which run in Update.
constexpr float kStep = 0.1f;

class Particles : public test::TestWorld {
 protected:
  ParticleSystem* MakeSystem(const std::string& name = "Fx") {
    GameObject* go = Make(name, nullptr, false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->startLifetime = {1, 1};
    ps->startSpeed = {0, 0};
    ps->rateOverTime = 0;
    ps->shapeRadius = 0;
    return ps;
  }
  void Start(ParticleSystem* ps) { ps->gameObject().SetActive(true); }
};

TEST_F(Particles, RateEmissionAndLifetimesWithAFixedStep) {
  ParticleSystem* ps = MakeSystem();
  ps->rateOverTime = 20;
  ps->startLifetime = {0.5f, 0.5f};
  ps->duration = 5;
  Start(ps);
  std::vector<int> counts;
  for (int i = 0; i < 8; ++i) {
    StepFrames(1, kStep);
    counts.push_back(ps->particleCount());
  }
  // Two a step; each lives five steps, so the count settles at ten.
  EXPECT_EQ(counts, (std::vector<int>{2, 4, 6, 8, 10, 10, 10, 10}));
  for (const Particle& p : ps->particles()) EXPECT_LT(p.age, 0.5f);
}

TEST_F(Particles, BurstsFireOncePerCycleAndStopWithoutLooping) {
  struct Case {
    bool looping;
    std::vector<int> expected;  // count after each step
  } cases[] = {
      // A burst of 5 at 0 and of 3 at 0.25 s in a 0.5 s cycle; particles live 0.7 s.
      {true, {5, 5, 8, 8, 8, 13, 13, 11, 11, 8}},
      {false, {5, 5, 8, 8, 8, 8, 8, 3, 3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.looping ? "looping" : "once");
    ParticleSystem* ps = MakeSystem();
    ps->duration = 0.5f;
    ps->looping = c.looping;
    ps->startLifetime = {0.7f, 0.7f};
    ps->bursts = {{0, 5, 1, 0}, {0.25f, 3, 1, 0}};
    Start(ps);
    std::vector<int> counts;
    for (int i = 0; i < 10; ++i) {
      StepFrames(1, kStep);
      counts.push_back(ps->particleCount());
    }
    EXPECT_EQ(counts, c.expected);
    EXPECT_EQ(ps->isEmitting(), c.looping);
  }
}

TEST_F(Particles, BurstCyclesRepeatAtTheirInterval) {
  ParticleSystem* ps = MakeSystem();
  ps->duration = 10;
  ps->startLifetime = {100, 100};
  ps->bursts = {{0.05f, 4, 3, 0.2f}};  // at 0.05, 0.25 and 0.45 s
  Start(ps);
  std::vector<int> counts;
  for (int i = 0; i < 6; ++i) {
    StepFrames(1, kStep);
    counts.push_back(ps->particleCount());
  }
  EXPECT_EQ(counts, (std::vector<int>{4, 4, 8, 8, 12, 12}));
}

TEST_F(Particles, SimulationSpaceDecidesWhoCarriesTheParticles) {
  GameObject* anchor = Make("Anchor");
  struct Case {
    ParticleSimulationSpace space;
    glm::vec3 expected;  // where a particle born at the origin is once things moved
  } cases[] = {
      {ParticleSimulationSpace::Local, {5, 0, 0}},   // follows the emitter
      {ParticleSimulationSpace::World, {0, 0, 0}},   // stays where it was born
      {ParticleSimulationSpace::Custom, {0, 7, 0}},  // follows the anchor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.space));
    anchor->transform().SetPosition({0, 0, 0});
    ParticleSystem* ps = MakeSystem();
    ps->simulationSpace = c.space;
    ps->customSimulationSpace = &anchor->transform();
    ps->startLifetime = {10, 10};
    Start(ps);
    ps->Emit(1);
    ps->transform().SetPosition({5, 0, 0});
    anchor->transform().SetPosition({0, 7, 0});
    StepFrames(1, kStep);
    ASSERT_EQ(ps->particleCount(), 1);
    glm::vec3 w = ps->WorldPosition(ps->particles()[0]);
    EXPECT_NEAR(glm::distance(w, c.expected), 0, 1e-4f);
  }
}

// A batch is placed with the frames of the moment it is emitted: every particle of it lands
// exactly where the transforms' own helpers put it, the emitter and the space both moved,
// turned and scaled.
TEST_F(Particles, ABatchIsPlacedLikeTheTransformHelpersWouldPlaceEachParticle) {
  GameObject* anchor = Make("Anchor");
  anchor->transform().SetPosition({3, -2, 1});
  anchor->transform().SetRotation(glm::angleAxis(glm::radians(40.0f), glm::normalize(glm::vec3(1, 2, 0))));
  anchor->transform().SetLocalScale({2, 2, 2});
  for (const ParticleSimulationSpace space : {ParticleSimulationSpace::World, ParticleSimulationSpace::Custom}) {
    SCOPED_TRACE(EnumName(space));
    ParticleSystem* ps = MakeSystem();
    ps->simulationSpace = space;
    ps->customSimulationSpace = &anchor->transform();
    ps->shape = ParticleShape::Point;
    ps->startSpeed = {4, 4};
    Transform& emitter = ps->transform();
    emitter.SetParent(&anchor->transform());
    emitter.SetPosition({-1, 5, 2.5f});
    emitter.SetRotation(glm::angleAxis(glm::radians(-70.0f), glm::normalize(glm::vec3(0.3f, 1, -0.5f))));
    Start(ps);
    ps->Emit(3);
    glm::vec3 pos = emitter.TransformPoint({0, 0, 0});
    glm::vec3 vel = emitter.TransformDirection({0, 0, 4});
    if (space == ParticleSimulationSpace::Custom) {
      pos = anchor->transform().InverseTransformPoint(pos);
      vel = anchor->transform().InverseTransformDirection(vel);
    }
    ASSERT_EQ(ps->particleCount(), 3);
    for (const Particle& p : ps->particles()) {
      EXPECT_EQ(p.position, pos);
      EXPECT_EQ(p.velocity, vel);
    }
  }
}

TEST_F(Particles, SpeedGravityColourAndSizeOverLifetime) {
  ParticleSystem* ps = MakeSystem();
  ps->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // forward = +x
  ps->simulationSpace = ParticleSimulationSpace::World;
  ps->shape = ParticleShape::Point;
  ps->startSpeed = {2, 2};
  ps->gravityModifier = 1;
  ps->startColor = Color(1, 0.5f, 1, 1);
  ps->colorOverLifetime = Gradient::Blend(kWhite, Color(1, 1, 1, 0));
  ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 3);
  ps->startSize = {2, 2};
  Start(ps);
  ps->Emit(1);
  StepFrames(5, kStep);
  const Particle& p = ps->particles()[0];
  EXPECT_NEAR(p.position.x, 2 * 0.5f, 1e-4f);
  EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-3f);
  EXPECT_LT(p.position.y, 0);
  EXPECT_NEAR(ps->CurrentColor(p).a, 0.5f, 1e-4f);
  EXPECT_NEAR(ps->CurrentColor(p).g, 0.5f, 1e-4f);
  EXPECT_NEAR(ps->CurrentSize(p), 2 * 2.0f, 1e-4f);
}

TEST_F(Particles, StopPlayAndTheParticleCap) {
  ParticleSystem* ps = MakeSystem();
  ps->maxParticles = 3;
  ps->startLifetime = {10, 10};
  Start(ps);
  ps->Emit(5);
  EXPECT_EQ(ps->particleCount(), 3);
  ps->rateOverTime = 50;
  ps->Stop();
  StepFrames(3, kStep);
  EXPECT_EQ(ps->particleCount(), 3) << "stopped: no more emission, the old ones live on";
  EXPECT_TRUE(ps->isPlaying());
  ps->Stop(true);
  EXPECT_FALSE(ps->isPlaying());
  ps->gameObject().SetActive(false);
  ps->gameObject().SetActive(true);  // playOnAwake: playing again when switched back on
  EXPECT_TRUE(ps->isEmitting());
}

}  // namespace
}  // namespace sky
