/*
 * Simulates particle effects on the CPU. Each Update ages and moves the living particles, then
 * advances the emission cycle, which spawns particles from timed bursts and from a steady rate.
 * Particles are stored in the simulation space: EmitOne converts them into it at birth and
 * WorldPosition converts them back for drawing. Play and Stop only switch the emission state,
 * except that Stop can also clear what is alive.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/time/time.h"

namespace sky {

void ParticleBurst::Reflect(TypeBuilder<ParticleBurst>& t) {
  t.Field("time", &ParticleBurst::time)
      .Field("count", &ParticleBurst::count, Range(0, kMaxParticles))
      .Field("cycles", &ParticleBurst::cycles, Range(0, 10000))
      .Field("interval", &ParticleBurst::interval, Range(0, 3600));
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
  t.template Base<RenderComponent>();
  t.Field("duration", &ParticleSystem::duration, Range(0, 3600))
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startRotation", &ParticleSystem::startRotation)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("startColorRandom", &ParticleSystem::startColorRandom)
      .Field("startColor2", &ParticleSystem::startColor2)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Field("customSimulationSpace", &ParticleSystem::customSimulationSpace)
      .Field("maxParticles", &ParticleSystem::maxParticles, Range(0, kMaxParticles))
      .Field("rateOverTime", &ParticleSystem::rateOverTime, Range(0, kMaxParticles))
      .Field("bursts", &ParticleSystem::bursts)
      .Field("shape", &ParticleSystem::shape)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("shapeAngle", &ParticleSystem::shapeAngle)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
  t.Method("Play", &ParticleSystem::Play);
}

void ParticleSystem::OnEnable() {
  LiveList<ParticleSystem>::Get().Add(this, liveSlot_);
  // Room for the most particles it may hold, so that a pooled effect never grows mid-play.
  if (maxParticles > 0) particles_.reserve(size_t(maxParticles));
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  LiveList<ParticleSystem>::Get().Remove(liveSlot_);
  Stop(true);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

// Restarts the cycle but leaves living particles alone. The cycle-start flag lets a burst at time
// 0 fire in the next step.
void ParticleSystem::Play() {
  emitting_ = true;
  time_ = 0;
  rateAccumulator_ = 0;
  atCycleStart_ = true;
}

// Without `clear`, Simulate goes on moving the remaining particles until they expire.
void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) Clear();
}

// Null stands for world space, and a custom space whose reference gives null is treated the same
// way.
const Transform* ParticleSystem::SpaceTransform() const {
  switch (simulationSpace) {
    case ParticleSimulationSpace::Local: return &transform();
    case ParticleSimulationSpace::Custom: return customSimulationSpace.get();
    case ParticleSimulationSpace::World: break;
  }
  return nullptr;
}

// Worked out once per Emit and shared by its particles. In local space `moved` stays unset, as
// emitter space is already the simulation space. The matrix pointers refer to the transforms' own
// data, so a Placement is not meant to be kept.
ParticleSystem::Placement ParticleSystem::PlacementNow() const {
  Placement place;
  if (simulationSpace == ParticleSimulationSpace::Local) return place;
  const Transform& emitter = transform();
  place.moved = true;
  place.emitterWorld = &emitter.localToWorldMatrix();
  place.emitterRotation = emitter.rotation();
  if (const Transform* space = SpaceTransform()) {
    place.spaceInverse = &space->worldToLocalMatrix();
    place.spaceInverseRotation = glm::inverse(space->rotation());
  }
  return place;
}

void ParticleSystem::Emit(int count) {
  // A full system emits nothing (and draws no random numbers).
  const int room = maxParticles - int(particles_.size());
  // With a maximum of 100 and 95 alive, a request for 10 emits 5. Room is negative if the maximum
  // was lowered below the living count, and then nothing is emitted.
  const int n = std::min(count, room);
  if (n <= 0) return;
  const Placement place = PlacementNow();
  for (int i = 0; i < n; ++i) EmitOne(place);
}

void ParticleSystem::EmitOne(const Placement& place) {
  glm::vec3 pos(0), dir(0, 0, 1);
  switch (shape) {
    case ParticleShape::Point: break;
    case ParticleShape::Cone: {
      glm::vec2 disk = Random::InsideUnitCircle();
      pos = glm::vec3(disk * shapeRadius, 0);
      // The cone opens along +z. At 45 degrees the tangent is 1, so the widest spread (1, 0) gives
      // the direction (1, 0, 1), 45 degrees off the axis. The clamp stays short of 90, where the
      // tangent has no limit.
      glm::vec2 spread = Random::InsideUnitCircle() * std::tan(Clamp(shapeAngle, 0.0f, 89.0f) * kDeg2Rad);
      dir = glm::normalize(glm::vec3(spread, 1));
      break;
    }
    case ParticleShape::Sphere:
      pos = Random::InsideUnitSphere() * shapeRadius;
      // Drawn independently of the position, so a particle may also fly inward through the sphere.
      dir = Random::OnUnitSphere();
      break;
  }
  glm::vec3 vel = dir * Random::Range(startSpeed.x, startSpeed.y);

  // Emitter space -> simulation space (the same sums as the transforms' own helpers).
  if (place.moved) {
    pos = glm::vec3(*place.emitterWorld * glm::vec4(pos, 1));
    // Velocity is only rotated, so the emitter's scale affects where particles start but not their
    // speed.
    vel = place.emitterRotation * vel;
    if (place.spaceInverse) {
      pos = glm::vec3(*place.spaceInverse * glm::vec4(pos, 1));
      vel = place.spaceInverseRotation * vel;
    }
  }

  Particle p;
  p.position = pos;
  p.velocity = vel;
  p.startColor = startColorRandom ? LerpColor(startColor, startColor2, Random::Value()) : startColor;
  p.startSize = Random::Range(startSize.x, startSize.y);
  p.rotation = Random::Range(startRotation.x, startRotation.y);
  // The floor keeps age / lifetime from dividing by zero.
  p.lifetime = std::max(1e-4f, Random::Range(startLifetime.x, startLifetime.y));
  particles_.push_back(p);
}

void ParticleSystem::EmitBurstsBetween(float from, float to, bool includeFrom) {
  for (const ParticleBurst& b : bursts)
    for (int c = 0; c < std::max(1, b.cycles); ++c) {
      // Repeats stop at the end of the cycle: with time 0, interval 0.5 and duration 1, the
      // candidates are 0 and 0.5, however many cycles are asked for. Cycles of 0 count as one.
      float at = b.time + float(c) * b.interval;
      if (c > 0 && at >= duration) break;
      bool after = includeFrom ? at >= from : at > from;
      if (after && at < to) Emit(b.count);
    }
}

void ParticleSystem::Simulate(float dt) {
  if (particles_.empty() && !emitting_) return;  // finished: nothing moves, nothing starts
  if (dt < 0) dt = 0;
  glm::vec3 gravity(0, -9.81f * gravityModifier, 0);
  // Gravity points down in the world, so it is turned into the space the velocities are stored in.
  if (const Transform* space = gravityModifier != 0 ? SpaceTransform() : nullptr)
    gravity = space->InverseTransformDirection(gravity);
  // Most effects float: without gravity the velocities stay as they are.
  const bool falls = gravityModifier != 0;
  const glm::vec3 fall = gravity * dt;
  Particle* all = particles_.data();
  const size_t count = particles_.size();
  // Survivors are moved down over expired particles in the same pass, keeping their order: if B of
  // A, B, C expires, C moves to slot 1 and the size becomes 2.
  size_t out = 0;
  for (size_t i = 0; i < count; ++i) {
    Particle& p = all[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    if (falls) p.velocity += fall;
    p.position += p.velocity * dt;
    if (out != i) all[out] = p;
    ++out;
  }
  particles_.resize(out);

  // Emission follows the movement, so new particles start at age 0 and first move in the next
  // step. A step of zero length leaves the cycle untouched.
  if (!emitting_ || dt <= 0) return;
  // The floor keeps the fmod below from dividing by zero when the duration is 0.
  const float cycle = std::max(duration, 1e-3f);
  const float t0 = time_, t1 = time_ + dt;
  EmitBurstsBetween(t0, std::min(t1, cycle), atCycleStart_);
  // The whole step counts, except the part past the end of a cycle that does not loop.
  rateAccumulator_ += rateOverTime * (t1 >= cycle && !looping ? cycle - t0 : dt);
  atCycleStart_ = false;
  if (t1 >= cycle) {
    if (looping) {
      // With a cycle of 1, a step ending at 1.2 continues at 0.2. Ending exactly on the boundary
      // gives 0, and the flag then leaves the burst at time 0 to the next step.
      time_ = std::fmod(t1 - cycle, cycle);
      // The next cycle starts inside this step: its bursts up to time_ fire now.
      if (time_ > 0) EmitBurstsBetween(0, time_, true);
      else atCycleStart_ = true;
    } else {
      time_ = cycle;
      emitting_ = false;
    }
  } else {
    time_ = t1;
  }
  // The fraction is carried over: at rate 10 and steps of 0.016 each adds 0.16, so the seventh
  // reaches 1.12, emits one and keeps 0.12. Particles that find no room are dropped, not owed.
  int n = int(rateAccumulator_);
  rateAccumulator_ -= float(n);
  Emit(n);
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  const Transform* space = SpaceTransform();
  return space ? space->TransformPoint(p.position) : p.position;
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  if (colorOverLifetime.keys.empty()) return p.startColor;
  // The curve is read at the share of life used: age 0.5 of 2 gives 0.25. It stays below 1 because
  // Simulate removes a particle once its age reaches its lifetime.
  return p.startColor * colorOverLifetime.Evaluate(p.age / p.lifetime);
}

float ParticleSystem::CurrentSize(const Particle& p) const {
  if (sizeOverLifetime.keys.empty()) return p.startSize;
  return p.startSize * sizeOverLifetime.Evaluate(p.age / p.lifetime);
}

}  // namespace sky
