#pragma once
// The testers' frame-rate read-out, one per process (kept across scene
// loads): three lines in the top-left corner, the rate smoothed over the last
// 5 frames ("1s"), and the frames counted in the last 5 s and 30 s, each
// white, or red/green when it is more than 5 below/above the next longer
// window. Shown while "FpsCounterActive" is non-zero in a tester build.

#include <array>
#include <deque>

#include "engine/scene/Component.h"

namespace engine {
class Engine;
}
namespace engine::ui {
class Text;
}

namespace game {

class FPSDisplay : public engine::Component {
 public:
  static constexpr const char* kFpsCounterActiveKey = "FpsCounterActive";
  static constexpr const char* kObjectName = "FPS Counter";
  static constexpr int smoothingFrameCount = 5;
  static constexpr double shortWindow = 5;
  static constexpr double longWindow = 30;

  // Applies the switch: builds the read-out when on (once per process),
  // removes it when off.
  static void Apply(engine::Engine& engine, bool on);
  static FPSDisplay* Instance();

  // One frame at `now` seconds of real time (Update calls it).
  void Tick(double now);

  float currentFPS() const { return currentFPS_; }
  float avgFPS5s() const { return avgFPS5s_; }
  float avgFPS30s() const { return avgFPS30s_; }
  // The three lines as drawn.
  std::array<engine::ui::Text*, 3> labels{};
  // The black copies under each line.
  std::array<std::array<engine::ui::Text*, 2>, 3> shadows{};

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Draw();

  double lastTime_ = -1;
  std::array<float, smoothingFrameCount> fpsRing_{};
  int ringHead_ = 0;
  int ringCount_ = 0;
  float ringSum_ = 0;
  std::deque<double> shortTimes_, longTimes_;
  float currentFPS_ = 0, avgFPS5s_ = 0, avgFPS30s_ = 0;
};

}  // namespace game
