/*
 * Counts frames into one-second entries and sends the gathered entries when the interval fills or
 * the window changes. Each Tick picks the window, closes a full second, counts its own frame, and
 * then updates the limits that end the start and board windows.
 */
#include "game/analytics/Integration/FrameRateDataGatherer.h"

#include "engine/app/Engine.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

const char* FrameRateDataGatherer::ToString(FrameRateState state) {
  switch (state) {
    case FrameRateState::Build:
      return "Build";
    case FrameRateState::Board:
      return "Board";
    case FrameRateState::FirstSeconds:
      break;
  }
  return "FirstSeconds";
}

void FrameRateDataGatherer::Update() {
  Tick(static_cast<float>(engine().clock().unscaledDeltaTime()));
}

void FrameRateDataGatherer::Reset() {
  m_FramesCount = 0;
  m_Timer = 0;
  m_SubmissionIntervalTimer = 0;
  m_FrameRatesBuffer.clear();
}

void FrameRateDataGatherer::Tick(float frameSeconds) {
  if (!IsInFirst60Seconds && !InBuild() && !InBoard()) {
    // No window open: what was gathered is dropped unsent.
    Reset();
    return;
  }
  // Windows can overlap: the board wins over the build view, and both win over the start window.
  const FrameRateState window = InBoard()   ? FrameRateState::Board
                                : InBuild() ? FrameRateState::Build
                                            : FrameRateState::FirstSeconds;
  if (window != currentState_) {
    // The old window's seconds go out under its own name.
    SendReport();
    currentState_ = window;
  }
  // A full second is stored by the frame after it. At 0.25 s a frame, the fifth frame stores 4 and
  // becomes the first of the next second, so the first 60 s report holds 59 entries and the
  // sixtieth opens the next one.
  if (m_Timer >= 1) {
    m_FrameRatesBuffer.push_back(static_cast<float>(m_FramesCount));
    m_FramesCount = 0;
    m_Timer = 0;
  }
  ++m_FramesCount;
  m_Timer += frameSeconds;
  m_SubmissionIntervalTimer += frameSeconds;
  if (m_SubmissionIntervalTimer >= m_FrameRateSubmittionIntervalInSeconds) SendReport();

  // Worked out after the send, so the report that reaches a limit closes its window in the same
  // frame. Neither counter is ever reset, so the limits hold for this component's lifetime.
  IsInFirst60Seconds = m_First60SecondsSubmissionsCounter < m_First60SecondsSubmissionLimit;
  if (InBoard())
    windows->IsInBoardOfCity2 =
        m_SecondCityBoardSubmissionsCounter < m_SecondCityBoardSubmissionLimit;
}

void FrameRateDataGatherer::SendReport() {
  if (m_FrameRatesBuffer.empty()) {
    m_SubmissionIntervalTimer = 0;
    return;
  }
  DataManager* data = DataManager::Instance();
  const int city = data ? data->GetCityLevel() : 0;
  VevivedivMap body = {
      {"Frames", m_FrameRatesBuffer}, {"When", ToString(currentState_)}, {"City", city}};
  Vevivediv::SendTechnicalEvent("FrameRate", std::move(body));
  m_SubmissionIntervalTimer = 0;
  m_FrameRatesBuffer.clear();
  // A report sent on the board while the start window is open counts toward both limits.
  if (IsInFirst60Seconds) ++m_First60SecondsSubmissionsCounter;
  if (InBoard()) ++m_SecondCityBoardSubmissionsCounter;
}

}  // namespace game
