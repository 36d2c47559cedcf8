#pragma once
// The particle stand-in: bursts of round sprites flying out from the pivot,
// falling with gravity and fading, drawn by the canvas like any graphic.
// Simulated in fixed steps with its own seeded random source (never the
// game's), so a burst looks the same at any frame rate and replays exactly.
//
//   auto* fx = ui::CreateUiObject(parent, "Coins")->AddComponent<anim::ParticleEffect>();
//   fx->burstCount = 30; fx->duration = 0.5; fx->color = Color::FromRgba(0xFFD54FFF);
//   fx->Play();
//   fx->stopped.AddListener([] { ... });   // the last particle is gone
//
// isPlaying() stays true while emitting or while particles are alive.

#include <optional>
#include <vector>

#include "engine/anim/FixedStepper.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::anim {

class ParticleEffect : public ui::Graphic {
 public:
  ParticleEffect() { raycastTarget = false; }

  double duration = 1.0;  // emission time of one cycle
  bool loop = false;
  bool playOnAwake = false;
  bool unscaledTime = false;
  int burstCount = 20;         // at the start of each cycle
  float emissionRate = 0;      // more per second during the cycle
  float startLifetime = 0.8f;  // seconds
  float startSpeed = 500;      // canvas pixels per second
  float speedSpread = 0.4f;    // +- fraction of the speed
  float startSize = 28;
  float endSize = 8;
  float directionDegrees = 90;  // 0 right, 90 up
  float spreadDegrees = 360;
  Vector2 gravity{0, 900};  // canvas pixels per second squared (y down)
  int maxParticles = 300;
  uint64_t seed = 1;
  Drawn<std::optional<Sprite>, Component> sprite{this};  // none: a generated circle

  Event<> stopped;

  void Play();
  // Stops emitting; with `clear` the particles alive vanish at once.
  void Stop(bool clear = false);
  void Clear();
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  void Awake() override;
  void Update() override;
  void Draw(const ui::DrawContext& context) override;
  bool DrawsInsideRect() const override { return false; }  // bursts fly out of it

 private:
  struct Particle {
    Vector2 position, velocity;
    float age = 0, life = 1;
  };
  void Step(double dt);
  void Emit(int count);
  void NotifyIfStopped();

  std::vector<Particle> particles_;
  FixedStepper stepper_{1.0 / 60};
  Random random_{1};
  bool emitting_ = false;
  bool wasPlaying_ = false;
  double cycleTime_ = 0;
  double emitCarry_ = 0;
  long long playFrame_ = -1;
};

}  // namespace engine::anim
