#pragma once
// Counts the frames in which the screen is touched (a long press counts once
// per frame it lasts; a tap whose press and release arrive in one frame
// counts that frame) and sends the count every interval as a TECHNICAL
// "TouchCount" report {"TouchesCount", "Duration"}. Runs every frame on the
// session manager's object, for the whole process.

#include "engine/scene/Component.h"

namespace game {

class ClickRateDataGatherer : public engine::Component {
 public:
  float m_FrameRateSubmittionIntervalInSeconds = 60;

  // One frame of `frameSeconds`, touched or not (Update calls it).
  void Tick(float frameSeconds, bool touched);

  int clicksCount() const { return m_ClicksCount; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Listen();

  float m_SubmissionIntervalTimer = 0;
  int m_ClicksCount = 0;
  // A press routed since the last frame (taps go down and up in one frame).
  bool pressedSinceLastFrame_ = false;
  int pressListener_ = 0;
};

}  // namespace game
