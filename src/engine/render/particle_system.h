#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"
#include "engine/render/gradient.h"
#include "engine/render/live_list.h"
#include "engine/render/render_component.h"

namespace sky {

// Where particles live once emitted: Local moves them with the emitter, World leaves them
// where they were born, Custom moves them with `customSimulationSpace` (World without one).
SKY_ENUM(ParticleSimulationSpace, Local, World, Custom)
// Point and Cone emit along the emitter's forward (+z), Sphere in every direction.
SKY_ENUM(ParticleShape, Point, Cone, Sphere)

// Most particles one system may hold or one burst may emit.
constexpr int kMaxParticles = 100000;

// `count` particles at `time` seconds into each cycle, repeated `cycles` times `interval` apart.
struct ParticleBurst {
  float time = 0;
  int count = 10;
  int cycles = 1;
  float interval = 0.1f;
  static void Reflect(TypeBuilder<ParticleBurst>& t);
};

struct Particle {
  glm::vec3 position{0};  // in the simulation space
  glm::vec3 velocity{0};  // in the simulation space, units per second
  Color startColor{1};
  float startSize = 1;
  float rotation = 0;  // degrees, about the view axis
  float lifetime = 1;
  float age = 0;
};

// CPU particles: emission by rate and bursts over a cycle of `duration` seconds, simulated in
// Update on the game clock (no GL needed; the renderer draws them as camera-facing quads with
// the first material). Ranges ([min, max]) draw a uniform value per particle.
class ParticleSystem final : public RenderComponent {
  // What a step reads comes first, side by side: a finished system's check reads the first
  // line only, a playing one's the first two.
  bool emitting_ = false;
  bool atCycleStart_ = false;
  float time_ = 0;
  std::vector<Particle> particles_;
  float rateAccumulator_ = 0;

 public:
  float duration = 1.0f;
  bool looping = true;
  float gravityModifier = 0;  // times 9.81 units/s^2 downwards (world)
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  float rateOverTime = 10;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;
  bool playOnAwake = true;
  glm::vec2 startLifetime{1, 1};
  glm::vec2 startSpeed{5, 5};
  glm::vec2 startSize{1, 1};
  glm::vec2 startRotation{0, 0};  // degrees
  Color startColor{1};
  bool startColorRandom = false;  // each particle takes a random blend of startColor and startColor2
  Color startColor2{1};
  Ref<Transform> customSimulationSpace;
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 0.1f;  // emission disk (Cone) or ball (Sphere)
  float shapeAngle = 25;     // Cone: half-angle of the spread, degrees
  Gradient colorOverLifetime;       // multiplies the start colour (empty: none)
  AnimationCurve sizeOverLifetime;  // multiplies the start size (empty: none)

  // Starts a cycle from the beginning (particles already out live on).
  void Play();
  // Stops emitting; particles out finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // Emits `count` particles at once, playing or not.
  void Emit(int count);
  // Emitting, or particles still alive.
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return int(particles_.size()); }
  float time() const { return time_; }  // seconds into the current cycle
  const std::vector<Particle>& particles() const { return particles_; }

  // Ages, moves and emits for dt seconds (Update calls it with the frame's game time).
  void Simulate(float dt);

  glm::vec3 WorldPosition(const Particle& p) const;
  Color CurrentColor(const Particle& p) const;
  float CurrentSize(const Particle& p) const;

  static void Reflect(TypeBuilder<ParticleSystem>& t);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Where the particles of one emission go: the emitter's and the simulation space's frames,
  // looked up once for the whole batch.
  struct Placement {
    bool moved = false;  // not in the emitter's own space
    const glm::mat4* emitterWorld = nullptr;
    glm::quat emitterRotation{1, 0, 0, 0};
    const glm::mat4* spaceInverse = nullptr;  // null in world space
    glm::quat spaceInverseRotation{1, 0, 0, 0};
  };
  const Transform* SpaceTransform() const;  // null for world space
  Placement PlacementNow() const;
  void EmitOne(const Placement& place);
  void EmitBurstsBetween(float from, float to, bool includeFrom);
  int liveSlot_ = -1;
};

}  // namespace sky
