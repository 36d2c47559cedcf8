#pragma once
// Records the frame rate second by second in three measurement windows (the
// first minutes after start, the first city's build view, the second city's
// board) and sends each interval's seconds as a TECHNICAL "FrameRate" report
// {"Frames", "When", "City"}. The build and board windows follow the flags
// the hub, the build view and the map write on the session manager; the start
// window closes itself after its reports. Runs every frame on the session
// manager's object, for the whole process.

#include <vector>

#include "engine/scene/Component.h"
#include "game/core/Features/Analytics/IVevivedivManager.h"

namespace game {

class FrameRateDataGatherer : public engine::Component {
 public:
  enum class FrameRateState { FirstSeconds = 0, Build = 1, Board = 2 };
  static const char* ToString(FrameRateState state);

  // The flags the hub, the build view and the map write (the session
  // manager's); none: only the start window is measured.
  IVevivedivManager::FrameRateDataGatherer* windows = nullptr;

  float m_FrameRateSubmittionIntervalInSeconds = 60;
  int m_First60SecondsSubmissionLimit = 12;
  int m_SecondCityBoardSubmissionLimit = 12;
  bool IsInFirst60Seconds = true;

  // One frame of `frameSeconds` (the frame loop calls it from Update).
  void Tick(float frameSeconds);

  // ---- state a test reads ----
  FrameRateState currentState() const { return currentState_; }
  const std::vector<float>& buffer() const { return m_FrameRatesBuffer; }
  int firstSecondsSubmissions() const { return m_First60SecondsSubmissionsCounter; }
  int secondCityBoardSubmissions() const { return m_SecondCityBoardSubmissionsCounter; }

 protected:
  void Update() override;

 private:
  void SendReport();
  void Reset();
  bool InBuild() const { return windows != nullptr && windows->IsInBuildOfCity1; }
  bool InBoard() const { return windows != nullptr && windows->IsInBoardOfCity2; }

  std::vector<float> m_FrameRatesBuffer;
  float m_Timer = 0;
  float m_SubmissionIntervalTimer = 0;
  int m_FramesCount = 0;
  int m_First60SecondsSubmissionsCounter = 0;
  int m_SecondCityBoardSubmissionsCounter = 0;
  FrameRateState currentState_ = FrameRateState::FirstSeconds;
};

}  // namespace game
