#pragma once
// Net worth: the XP counter and its level thresholds. XP comes mostly one
// point at a time (landmark builds and repairs, colour sets and house tokens
// on the board) and goes when bots damage a landmark. The level table's
// thresholds split it into levels; a gain that reaches the next threshold
// stops there and queues the level-up with the popup queue, which plays the
// level-up scene (LevelUpController) and then lets this keeper finish it:
// thresholds moved on, the surplus of the gain added to the new level, the
// caller's callback run. A gain made while a level-up is pending joins that
// level-up's surplus and its callback runs when it finishes.
//
//   hub->xpManager->GainXp(1, tilePosition, "Build", [](bool levelUp) { ... }, true);
//
// The wallet stores XP and draws its bar (CurrencyManager::AddXp caps XP at
// "NextLevelXp"); this keeper owns the arithmetic and the keys "NextLevelXp"
// and "LastLevelXp".
//
// Paid once across a kill: a reached level counts as played only once
// "LevelUpPaidIndex" says so (the level-up's claim commits it together with
// the rewards), and the surplus waiting for the level-up's end is kept in
// "LevelUpPendingXp"; the first SetLevelXp of a start queues a level-up that
// was reached but not paid, or adds a surplus whose level-up was paid but not
// finished.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Features/Reward/IXpManager.h"
#include "game/core/GamePlay/Management/SceneType.h"

namespace game {

namespace config {
struct LevelUpDataSO;
}

class LevelUpTransitionPanel;

class XpManager : public engine::Component, public IXpManager {
 public:
  using AfterGain = std::function<void(bool)>;

  // Index of the last level whose level-up was played and paid (-1: none).
  static constexpr const char* kPaidLevelKey = "LevelUpPaidIndex";
  // XP gained past a threshold, added once that level-up has finished.
  static constexpr const char* kPendingSurplusKey = "LevelUpPendingXp";
  // Seconds before a level-up the scene switcher refused is queued again.
  static constexpr double kRetryRefusedLevelUpDelay = 5.0;
  static constexpr int kTestGain = 3;
  static constexpr int kTestLoss = 4;

  // ---- fields ----
  const config::LevelUpDataSO* levelUpDataSO = nullptr;  // from the registry at start
  LevelUpTransitionPanel* levelUpTransitionPanel = nullptr;
  int currentXp = 0;
  int nextLevelXp = 0;
  // The next level to reach in the table; -1 when every level is reached.
  int levelRewardsIndex = -1;
  // A level-up is queued or showing and has not finished.
  bool isActiveLevelup = false;

  // ---- IXpManager ----
  void SetLevelXp() override;
  void GainXp(int count, engine::Vector3 fromPos, const std::string& reason,
              AfterGain afterGainXpAction, bool showAnim) override;
  void LoseXp(int count) override;
  bool ReachedMaxLevel() override { return levelRewardsIndex == -1; }
  void ShowGainFakeXp(int count, engine::Vector3 fromPos) override;

  // Queues the level-up; `extraXp` is the gain's surplus, `doAfterLevelUp`
  // runs when it has finished.
  void LevelupAction(int extraXp, engine::Vector3 fromPos, std::function<void()> doAfterLevelUp);

  // Developer controls (bound to the tester buttons while "TestMode" is 1).
  void GainXpTest() override;
  void LoseXpTest() override;

  // The callbacks of gains made while a level-up was pending, run when it
  // finishes.
  std::size_t DeferredCallbackCount() const { return deferredCallbacks_.size(); }

 protected:
  void Start() override;

 private:
  // The finishing step, run once the level-up scene is gone.
  void FinishLevelUp(int extraXp, std::function<void()> doAfterLevelUp);
  // Adds a finished level-up's surplus to the new level; a surplus that
  // reaches the next threshold as well queues that level-up.
  void AddSurplus(int extraXp, engine::Vector3 fromPos);
  // The level-up's activation by the popup queue.
  void PlayQueuedLevelUp(int extraXp, std::function<void()> doAfterLevelUp);
  engine::Routine RetryRefusedLevelUp(int extraXp, std::function<void()> doAfterLevelUp);
  // A level reached and not paid, or a surplus not added, by an earlier run.
  void ResumeUnfinishedLevelUp();
  void ShowTopThreshold(int previous, int last);
  const config::LevelUpDataSO* Table();
  void Refresh();

  std::vector<AfterGain> deferredCallbacks_;
  engine::RoutineHandle retryCor_;
  bool resumeChecked_ = false;
  bool missingTableLogged_ = false;
};

}  // namespace game
