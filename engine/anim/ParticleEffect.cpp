/*
 * Simulates and draws a burst of particles in fixed time steps. Play reseeds, clears and emits the
 * first burst; Update turns frame time into whole steps, each moving, ageing and emitting
 * particles; Draw derives size and fade from a particle's age. An end by Stop, Clear or the last
 * particle's death goes through NotifyIfStopped, which raises `stopped` at most once for each
 * Play.
 */
#include "engine/anim/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/app/Engine.h"
#include "engine/ui/GeneratedSprites.h"

namespace engine::anim {

void ParticleEffect::Awake() {
  ui::Graphic::Awake();
  if (playOnAwake) Play();
}

void ParticleEffect::Play() {
  random_.SetSeed(seed);
  particles_.clear();
  MarkDrawChanged();
  stepper_.Reset();
  emitting_ = true;
  wasPlaying_ = true;
  cycleTime_ = 0;
  emitCarry_ = 0;
  if (gameObject().scene()) playFrame_ = engine().clock().frameCount();
  Emit(burstCount);
}

void ParticleEffect::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
  NotifyIfStopped();
}

void ParticleEffect::Clear() {
  particles_.clear();
  MarkDrawChanged();
  NotifyIfStopped();
}

void ParticleEffect::NotifyIfStopped() {
  if (wasPlaying_ && !isPlaying()) {
    // Cleared before the event, so a listener that calls Play keeps the flag Play sets and gets
    // its own stop event.
    wasPlaying_ = false;
    stopped.Invoke();
  }
}

void ParticleEffect::Emit(int count) {
  const float rad = std::numbers::pi_v<float> / 180.0f;
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    const float angle =
        (directionDegrees + random_.Range(-spreadDegrees / 2, spreadDegrees / 2)) * rad;
    const float speed = startSpeed * (1 + random_.Range(-speedSpread, speedSpread));
    Particle p;
    // Canvas y points down: "up" is negative y.
    p.velocity = {std::cos(angle) * speed, -std::sin(angle) * speed};
    p.life = std::max(0.05f, startLifetime * (0.8f + 0.4f * random_.Value()));
    particles_.push_back(p);
  }
}

void ParticleEffect::Step(double dt) {
  const float step = static_cast<float>(dt);
  for (Particle& p : particles_) {
    // Velocity first, then position from the new velocity; swapping the two would change the
    // paths.
    p.velocity = p.velocity + gravity * step;
    p.position = p.position + p.velocity * step;
    p.age += step;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!emitting_) return;
  cycleTime_ += dt;
  if (emissionRate > 0) {
    emitCarry_ += emissionRate * dt;
    // The fraction carries over: 45 a second gives 0.75 a step, so the first step emits none and
    // the second emits one, leaving 0.5.
    const int whole = static_cast<int>(emitCarry_);
    emitCarry_ -= whole;
    Emit(whole);
  }
  // Repeated additions of the step can land just under `duration`; the tolerance keeps the cycle
  // from lasting a step longer.
  if (cycleTime_ >= duration - 1e-9) {
    if (loop) {
      cycleTime_ = 0;
      Emit(burstCount);
    } else {
      emitting_ = false;
    }
  }
}

void ParticleEffect::Update() {
  if (!isPlaying()) return;
  const Clock& clock = engine().clock();
  if (clock.frameCount() == playFrame_) return;  // counts from the next frame
  const int steps = stepper_.Advance(unscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime());
  for (int i = 0; i < steps; ++i) Step(stepper_.step());
  if (steps > 0) MarkDrawChanged();
  NotifyIfStopped();
}

void ParticleEffect::Draw(const ui::DrawContext& context) {
  if (particles_.empty()) return;
  const Color base = DrawColor(context);
  const Sprite& shape = sprite ? *sprite : ui::CircleSprite(32);
  const float scale = context.matrix.scaleX();
  for (const Particle& p : particles_) {
    const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    // Halfway through its life a particle going from 28 to 8 is 18 wide, before the canvas scale,
    // at half alpha.
    const float size = (startSize + (endSize - startSize) * t) * scale;
    const Vector2 at = context.matrix.Apply(p.position);
    SpriteStyle style;
    style.tint = ui::ScaleAlpha(base, 1 - t);
    if (style.tint.a == 0) continue;
    context.renderer.DrawSprite(shape, {at.x - size / 2, at.y - size / 2, size, size}, style);
  }
}

}  // namespace engine::anim
