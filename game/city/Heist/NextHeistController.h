#pragma once
// The next-heist icon on the board and the mega-heist event. The icon shows
// the next heist's rival, the bank's base reward and the dice multiplier;
// while the mega heist runs (from the second city on, until its stored end
// time) it turns into the mega icon with a countdown, and each heist has an
// even chance of being a mega heist. Every reading of the clock goes through
// the last time seen, so a clock set back never lengthens the event.

#include <cstdint>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/city/Heist/NextHeistModel.h"
#include "game/core/Features/City/INextHeistController.h"

namespace game {

class NextHeistView;

class NextHeistController : public engine::Component, public INextHeistController {
 public:
  static constexpr float kBadgeCloseTime = 0.3f;

  NextHeistView* nextHeistView = nullptr;
  NextHeistModel nextHeistModel;
  bool megaHeistActive = false;
  bool userEntersMegaHeist = false;
  bool generatedEnterMegaHeist = false;
  bool modelsActionsAreSet = false;
  engine::RoutineHandle megaHeistTimerCor;

  bool IsMegaHeistActive() override;
  bool ShouldUserEnterMegaHeist() override;
  void IncreaseMegaHeistTime(int durationMinutes) override;
  void Activate() override;
  void DeactivateAll();
  void CheckForMegaHeist() override;
  void UpdateRivalIndex() override;
  void UpdateReward() override;
  void UpdateMultiplier(int32_t multi) override;
  void ActivateMultiplier() override;
  void NextHeistIconActivation(bool state) override;
  void ClickOnNextHeistIcon();
  void ClickOnMegaHeistIcon();
  void ResetGeneratedEnterMegaHeist() override;

  // The clock through the last time seen (stored when now is later).
  engine::DateTime EffectiveNow();
  engine::TimeSpan MegaHeistTimeRemaining(const engine::DateTime& megaHeistTime);
  // "{0} دقیقه {1} ثانیه", or one unit alone when the other is zero; the
  // minutes count whole days and hours too.
  static std::string CountdownText(engine::TimeSpan remaining);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void BindActions(bool mega);
  void StartCountdown();
  engine::Routine CountdownRoutine();
  engine::Routine BadgeChange(bool mega);
  void EndOfCountdown();
  void OpenPanelFromIcon(const char* eventName);
  int CityLevel() const;

  engine::RoutineHandle normalBadgeCor_;
  engine::RoutineHandle megaBadgeCor_;
  bool countdownEnded_ = false;
};

}  // namespace game
