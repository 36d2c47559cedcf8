/*
 * Adds up touched frames and unscaled time, and sends both as one report when the interval is
 * full. Update merges two sources, the press listener's flag and the pointers held now, and passes
 * the result to Tick, which does the counting. Listen may run every frame, because a non-zero
 * pressListener_ stops a second registration.
 */
#include "game/analytics/Integration/ClickRateDataGatherer.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

void ClickRateDataGatherer::OnEnable() {
  m_ClicksCount = 0;
  m_SubmissionIntervalTimer = 0;
  pressedSinceLastFrame_ = false;
  Listen();
}

void ClickRateDataGatherer::Listen() {
  if (engine::EventSystem* events = engine().events(); events != nullptr && pressListener_ == 0)
    pressListener_ = events->pointerDown.AddListener(
        [this](const engine::PointerEventData&) { pressedSinceLastFrame_ = true; });
}

// The listener captures this component, so it is removed here; the zeroed id lets Listen register
// again after the next enable.
void ClickRateDataGatherer::OnDisable() {
  if (engine::EventSystem* events = engine().events(); events != nullptr && pressListener_ != 0)
    events->pointerDown.RemoveListener(pressListener_);
  pressListener_ = 0;
}

void ClickRateDataGatherer::Update() {
  Listen();  // the event system may come after this component
  engine::EventSystem* events = engine().events();
  const bool touched = pressedSinceLastFrame_ || (events && !events->PointersDown().empty());
  pressedSinceLastFrame_ = false;
  Tick(static_cast<float>(engine().clock().unscaledDeltaTime()), touched);
}

void ClickRateDataGatherer::Tick(float frameSeconds, bool touched) {
  m_SubmissionIntervalTimer += frameSeconds;
  if (touched) ++m_ClicksCount;
  // The frame that fills the interval is already counted, so the duration sent is the time really
  // gathered, for example 60.01 and not 60.
  if (m_SubmissionIntervalTimer < m_FrameRateSubmittionIntervalInSeconds) return;
  engine::Log::Info("[Vevivediv]: Submitting gathered click rate data: ", m_ClicksCount);
  Vevivediv::SendTechnicalEvent(
      "TouchCount", {{"TouchesCount", m_ClicksCount}, {"Duration", m_SubmissionIntervalTimer}});
  m_ClicksCount = 0;
  m_SubmissionIntervalTimer = 0;
}

}  // namespace game
