#pragma once
// The daily reward: one claim per calendar day in a seven-day streak, and a
// monthly point per claim that fills a bar of cash-and-dice milestones. The
// panel holds the whole feature; the device's local date decides the days.
//
// A claim marks the day, adds the monthly point and hands the day's rewards
// (and a milestone's, when the point reaches one) to the reward panel in one
// commit, so a kill at any moment pays each of them once. The token flight
// and the bar only show what is already saved.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/render/Types.h"
#include "engine/routine/Routine.h"
#include "game/core/config/ConfigEnums.h"
#include "game/core/config/DailyRewardDataSO.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui
#include "engine/scene/Component.h"
#include "game/core/Features/Reward/IDailyRewardScript.h"

namespace game {

class DayModel;
class MonthlyRewardModel;

enum class DayState { Collected = 0, Collectable = 1, NotCollectable = 2 };

class DailyRewardScript : public BasePanel, public IDailyRewardScript {
 public:
  // What a day of the table pays.
  struct DayContents {
    uint64_t cash = 0;
    int dice = 0;
    std::optional<config::AlbumType> album;
    config::PawnType pawn = config::PawnType::None;
  };

  static constexpr int kMaxMonthlyPoints = 30;
  static constexpr double kClaimGuard = 1.0;
  static constexpr double kSelectWait = 0.75;
  static constexpr double kTokenDelay = 0.2;
  static constexpr double kTokenFlight = 1.0;
  static constexpr double kCloseDelay = 0.6;

  // ---- views (built by BuildDailyRewardPanel) ----
  std::vector<DayModel*> dayModels;
  std::vector<MonthlyRewardModel*> monthlyRewardModels;
  engine::Color collectedBg{76, 175, 80, 255};
  engine::Color collectableBg{255, 179, 0, 255};
  engine::Color notCollectedBg{84, 110, 122, 255};
  engine::ui::Button* claimButton = nullptr;
  engine::ui::Button* closeButton = nullptr;
  engine::GameObject* claimButtonBg = nullptr;
  engine::GameObject* monthlyToken = nullptr;
  engine::GameObject* hatIcon = nullptr;
  engine::anim::Animator* botPartDailyReward = nullptr;
  engine::ui::Image* monthlyProgressBarFill = nullptr;

  // ---- state ----
  const config::DailyRewardDataSO::CityDailyRewardData* dailyRewardData = nullptr;
  engine::DateTime lastCollectedDateTime;
  engine::DateTime today;
  int LastCollectedDay = -1;
  int CityLevel = 0;
  float fillBarDuration = 0.5f;
  bool isClaiming = false;

  // ---- IDailyRewardScript ----
  bool IsDailyRewardUnlocked() override;
  void PrepareDailyReward(bool isUnlocked) override;
  BasePanel* DailyRewardPanel() override { return this; }

  // ---- BasePanel ----
  using BasePanel::OpenPanel;
  void OpenPanel() override;
  void ClosePanel() override;

  bool TodayRewardIsReady() const { return ready_; }
  // Queues the panel for the board when today's reward is ready.
  void PopupDailyRewardToday();

  // The claim of the collectable day (the slot's button and the claim button).
  void Claim(int day);

  // ---- monthly points ----
  int GetCurrentMonthlyPoint();
  int GetMaxMonthlyPoint() const;
  static int GetMonthlyPointsForEachDay() { return 1; }
  // The milestone whose required points equal the current points + 1.
  const config::DailyRewardDataSO::SideProgressData* GetMonthlyRewardIfReached(int points) const;
  void UpdateProgressBar(int currentToken, int tokenReceive, int maxToken);
  // The bar's fill for a point count: 70 % of the bar spans the points, 1 from there on.
  static float BarFill(int points, int maxPoints);

  // ---- the rules, on local dates ----
  // A claim is due: today is a later calendar day than the last claim (a
  // clock turned back does not make it due again).
  static bool IsReady(const engine::DateTime& lastCollected, const engine::DateTime& now);
  // The streak goes on: the last claim was on the calendar day before.
  static bool ContinuesStreak(const engine::DateTime& lastCollected, const engine::DateTime& now);
  // What day `day` of the row pays, with the level-up's extra cash.
  static DayContents ContentsOf(const config::DailyRewardDataSO::DaysData& day, uint64_t extraCash);

 protected:
  void Start() override;

 private:
  void RefreshDays();
  void RefreshMilestones(int points);
  DayContents ContentsOfDay(int day) const;
  engine::Routine ClaimIE(int day);
  engine::Routine ReleaseClaimIE();
  engine::Routine TokenFlightIE(int points,
                                const config::DailyRewardDataSO::SideProgressData* milestone);
  engine::Routine FillBarIE(float from, float to);
  engine::Routine CloseLaterIE();
  void SendDayAnalytics(int day, const DayContents& contents);
  void SendMilestoneAnalytics(const config::DailyRewardDataSO::SideProgressData& milestone);

  bool ready_ = false;
  bool prepared_ = false;
  engine::RoutineHandle claimRoutine_, releaseRoutine_, tokenRoutine_, barRoutine_, closeRoutine_;
};

}  // namespace game
