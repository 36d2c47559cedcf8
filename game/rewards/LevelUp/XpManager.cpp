/*
 * Turns XP gains and losses into wallet changes, thresholds and level-ups. GainXp fills the bar to
 * the threshold, saves the remainder as pending surplus and calls LevelupAction, which queues the
 * scene; FinishLevelUp then recomputes the thresholds and adds the surplus, which can start the
 * next level-up. isActiveLevelup is set from the start of a level-up to its finish, and gains that
 * cross the threshold meanwhile join the saved surplus. Thresholds follow the highest XP reached,
 * so a loss does not undo a level.
 */
#include "game/rewards/LevelUp/XpManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/Features/Analytics/IOutsideAnalytics.h"
#include "game/core/Features/Analytics/IVevivedivScript.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/Features/Reward/ILevelUpController.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/Features/Ui/ISceneController.h"
#include "game/core/Features/Ui/ITransitionPanelManager.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/DataManagerKeysStore.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/LevelUpDataSO.h"
#include "game/rewards/LevelUp/LevelUpModel.h"
#include "game/rewards/LevelUp/LevelUpTransitionPanel.h"
#include "game/ui/Panels/ReservePanelInfo.h"
#include "platform/prefs/PlayerPrefs.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

namespace {

CurrencyManager* Wallet() {
  GameManager* hub = GameManager::instance();
  return hub ? hub->currencyManager : nullptr;
}

// Limits instead of wrapping: 3,000,000,000 becomes 2,147,483,647.
int ClampToInt(int64_t value) {
  return int(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

void SendNetworthUpdate(int count, const std::string& reason, int64_t current, int previous) {
  GameManager* hub = GameManager::instance();
  if (hub && hub->vevivedivScript) hub->vevivedivScript->SendPlayerSnapshot("NetworthUpdate");
  Vevivediv::SendGameplayEvent("Gameplay/Networth", {{"Count", count},
                                                     {"Reason", reason},
                                                     {"CurrentNetworth", current},
                                                     {"PreviousNetworth", previous}});
}

}  // namespace

void XpManager::Start() {
  // Called for its side effect: it looks up the table early and logs an error if there is none.
  Table();
}

// Keeps the first table found. While there is none, each call looks again, but the error is logged
// once.
const config::LevelUpDataSO* XpManager::Table() {
  if (levelUpDataSO == nullptr)
    if (DataManager* data = DataManager::Instance()) levelUpDataSO = data->levelUpDataSO;
  if (levelUpDataSO == nullptr && !missingTableLogged_) {
    missingTableLogged_ = true;
    engine::Log::Error("No level table is registered; XP gains reach no level");
  }
  return levelUpDataSO;
}

void XpManager::Refresh() {
  if (DataManager* data = DataManager::Instance()) currentXp = data->GetXP();
}

// Sets the bar's lower and upper bounds and keeps nextLevelXp equal to the saved upper one, since
// GainXp compares against the member.
void XpManager::ShowTopThreshold(int previous, int last) {
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return;
  data->SetLastLevelXp(previous);
  nextLevelXp = last;
  data->SetNextLevelXp(last);
}

// ---- thresholds ----------------------------------------------------------------------------

void XpManager::SetLevelXp() {
  // The next level is the first whose threshold lies strictly above the highest XP reached. With
  // thresholds 100, 250 and 500 and 250 reached, the bar runs from 250 to 500 and
  // levelRewardsIndex is 2.
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return;
  currentXp = data->GetXP();
  const int reachedXp = data->GetMaxReachedXP();
  const config::LevelUpDataSO* table = Table();
  if (table != nullptr && !table->levelUpDatas.empty()) {
    const auto& levels = table->levelUpDatas;
    int previous = 0;
    bool found = false;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      if (levels[i].xpNeeded > reachedXp) {
        data->SetLastLevelXp(previous);
        nextLevelXp = levels[i].xpNeeded;
        data->SetNextLevelXp(nextLevelXp);
        levelRewardsIndex = int(i);
        found = true;
        break;
      }
      previous = levels[i].xpNeeded;
    }
    const int last = levels.back().xpNeeded;
    // A one-level table has no level before its last: that bar starts at 0.
    const int secondToLast = levels.size() >= 2 ? levels[levels.size() - 2].xpNeeded : 0;
    // The whole table is reached. At thresholds 100, 250 and 500, a player still holding 500 gets
    // a bar from 499 to 500, full but not of zero length; one who has lost XP gets 250 to 500 and
    // can refill it.
    if (!found && reachedXp == last) {
      if (currentXp == reachedXp) {
        // The bar shows full.
        data->SetLastLevelXp(reachedXp - 1);
        data->SetNextLevelXp(currentXp);
      } else {
        ShowTopThreshold(secondToLast, last);
      }
      // -1 means no level is left; GainXp and AddSurplus test for it and start no further
      // level-up.
      levelRewardsIndex = -1;
    } else if (!found) {
      engine::Log::Warning("The highest XP reached (", reachedXp,
                           ") lies above the level table's last threshold (", last,
                           "); the thresholds stay as they are");
    }
  }
  if (!resumeChecked_) {
    // Set before the call, because resuming can come straight back here: LevelupAction finishes at
    // once when it cannot queue, and FinishLevelUp calls SetLevelXp.
    resumeChecked_ = true;
    ResumeUnfinishedLevelUp();
  }
}

// Compares the saved paid level with the level reached. A reached level that is not paid is played
// again; otherwise only a leftover surplus is added.
void XpManager::ResumeUnfinishedLevelUp() {
  DataManager* data = DataManager::Instance();
  const config::LevelUpDataSO* table = Table();
  if (data == nullptr || table == nullptr || table->levelUpDatas.empty()) return;
  platform::PlayerPrefs& prefs = data->Prefs();
  const int reached = ReachedLevelIndex(table, data->GetMaxReachedXP());
  if (!prefs.HasKey(kPaidLevelKey)) {
    // Saved before level-ups were played: what was reached counts as paid.
    prefs.SetInt(kPaidLevelKey, reached);
    return;
  }
  // Below -1 (none paid) would index before the table.
  const int stored = prefs.GetInt(kPaidLevelKey, -1);
  const int paid = int(prefkeys::InRange(stored, -1, INT_MAX, kPaidLevelKey));
  if (paid != stored) prefs.SetInt(kPaidLevelKey, paid);
  const int surplus = std::max(0, prefs.GetInt(kPendingSurplusKey, 0));
  // A paid level above the reached one would hide later level-ups from this check, so it is
  // lowered to the reached level.
  if (paid > reached) prefs.SetInt(kPaidLevelKey, reached);
  if (reached > paid) {
    // With level 1 paid and level 4 reached, levels 2 and 3 are only logged and 4 is played.
    if (reached > paid + 1)
      engine::Log::Warning("Levels ", paid + 1, " to ", reached - 1,
                           " were reached without their level-up; only level ", reached,
                           " is played");
    engine::Log::Info("The level-up of level ", reached + 2,
                      " was reached before the game closed and is shown again");
    // The state while that level-up waits: the bar full at its threshold.
    const auto& levels = table->levelUpDatas;
    // SetLevelXp has already moved on to the following level, so the index is put back. With
    // thresholds 100, 250 and 500 and 250 reached, it goes from 2 to 1 and the bar runs from 100
    // to 250.
    levelRewardsIndex = reached;
    ShowTopThreshold(reached > 0 ? levels[std::size_t(reached - 1)].xpNeeded : 0,
                     levels[std::size_t(reached)].xpNeeded);
    // Set before queuing, so that gains made while the level-up waits join its surplus and start
    // no second one.
    isActiveLevelup = true;
    LevelupAction(surplus, {}, nullptr);
  } else if (surplus > 0) {
    engine::Log::Info("The surplus XP of a finished level-up (", surplus, ") is added");
    AddSurplus(surplus, {});
  }
}

// ---- gains and losses ---------------------------------------------------------------------

void XpManager::GainXp(int count, engine::Vector3 fromPos, const std::string& reason,
                       AfterGain afterGainXpAction, bool showAnim) {
  // The callback gets false when the gain starts or joins no level-up, and true once the level-up
  // it started or joined has gone through FinishLevelUp.
  DataManager* data = DataManager::Instance();
  CurrencyManager* wallet = Wallet();
  if (data == nullptr || wallet == nullptr) {
    engine::Log::Error("XP gain of ", count, " (", reason, ") without a wallet; nothing is added");
    if (afterGainXpAction) afterGainXpAction(false);
    return;
  }
  Refresh();
  // Past the last level a gain only refills XP that was lost; at or above nextLevelXp nothing is
  // added.
  if (levelRewardsIndex == -1) {
    if (currentXp < nextLevelXp) {
      wallet->AddXp(count, fromPos, false, true);
      Refresh();
    }
    if (afterGainXpAction) afterGainXpAction(false);
    return;
  }
  // Summed in 64 bits, so a large gain cannot overflow before it is compared.
  const int64_t sum = int64_t(count) + currentXp;
  SendNetworthUpdate(count, reason, sum, currentXp);
  if (sum < nextLevelXp) {
    wallet->AddXp(count, fromPos, false, showAnim);
    Refresh();
    if (afterGainXpAction) afterGainXpAction(false);
    return;
  }
  // Only the part up to the threshold is added now. At 240 XP with the threshold at 250, a gain of
  // 30 adds 10 and leaves a surplus of 20. During a pending level-up the bar may already be full,
  // and then 0 is added.
  wallet->AddXp(std::max(0, nextLevelXp - currentXp), fromPos, false, showAnim);
  const int64_t surplus = sum - nextLevelXp;
  if (!isActiveLevelup) {
    isActiveLevelup = true;
    // Saved before the level-up is queued, so the surplus survives if the game closes before the
    // level-up ends.
    data->Prefs().SetInt(kPendingSurplusKey, ClampToInt(surplus));
    LevelupAction(ClampToInt(surplus), fromPos, [after = std::move(afterGainXpAction)] {
      if (after) after(true);
    });
  } else {
    // A level-up is pending: the gain joins its saved surplus (added to the
    // new level when it finishes) and its caller hears back then.
    const int64_t queued = std::max(0, data->Prefs().GetInt(kPendingSurplusKey, 0));
    data->Prefs().SetInt(kPendingSurplusKey, ClampToInt(queued + surplus));
    if (afterGainXpAction) deferredCallbacks_.push_back(std::move(afterGainXpAction));
  }
  Refresh();
}

void XpManager::LoseXp(int count) {
  DataManager* data = DataManager::Instance();
  CurrencyManager* wallet = Wallet();
  if (data == nullptr || wallet == nullptr) {
    engine::Log::Error("XP loss of ", count, " without a wallet; nothing is taken");
    return;
  }
  Refresh();
  // Sent before the wallet changes, so the new value is computed here and floored at 0: losing 50
  // from 30 reports 0.
  SendNetworthUpdate(-count, "Attacked", std::max<int64_t>(0, int64_t(data->GetXP()) - count),
                     currentXp);
  wallet->LoseXp(count);
  Refresh();
  const config::LevelUpDataSO* table = Table();
  if (table == nullptr || table->levelUpDatas.empty()) return;
  const auto& levels = table->levelUpDatas;
  const int last = levels.back().xpNeeded;
  // Falling from the top changes no level, but the bar needs its real lower bound back, since
  // SetLevelXp may have narrowed it to a single XP to show it full.
  if (data->GetMaxReachedXP() == last && currentXp < last) {
    ShowTopThreshold(levels.size() >= 2 ? levels[levels.size() - 2].xpNeeded : 0, last);
    wallet->ShowXP(false, false);
  }
}

void XpManager::ShowGainFakeXp(int count, engine::Vector3 fromPos) {
  if (CurrencyManager* wallet = Wallet()) wallet->ShowFakeXPAnimation(count, fromPos);
}

void XpManager::GainXpTest() {
  GainXp(kTestGain, transform().position(), "Test", nullptr, true);
}

void XpManager::LoseXpTest() {
  LoseXp(kTestLoss);
}

// ---- the level-up -------------------------------------------------------------------------

void XpManager::LevelupAction(int extraXp, engine::Vector3 /*fromPos*/,
                              std::function<void()> doAfterLevelUp) {
  GameManager* hub = GameManager::instance();
  IPanelManager* queue = hub ? hub->panelManager.get() : nullptr;
  if (queue == nullptr || levelUpTransitionPanel == nullptr) {
    // The board must not wait for a level-up that cannot show; the level
    // stays unpaid and is offered again at the next start.
    engine::Log::Error("The level-up cannot be queued (no popup queue or level-up door); ",
                       "it is offered again at the next start");
    // Finishing still adds the surplus and calls the waiting callbacks, so callers are not left
    // hanging.
    FinishLevelUp(extraXp, std::move(doAfterLevelUp));
    return;
  }
  const SceneType active = hub->sceneController ? hub->ActiveScene() : SceneType::Board;
  // Scenes other than Build are treated as Board.
  const SceneType scene = active == SceneType::Build ? SceneType::Build : SceneType::Board;
  queue->AddPanelToReserve(ReservePanelInfo(
      levelUpTransitionPanel,
      [this, extraXp, doAfterLevelUp = std::move(doAfterLevelUp)] {
        PlayQueuedLevelUp(extraXp, doAfterLevelUp);
      },
      scene, false, false));
}

// Opens the door, loads the level-up scene behind it and hands the controller a finish callback.
// The lambdas capture by value because they run after this call has returned.
void XpManager::PlayQueuedLevelUp(int extraXp, std::function<void()> doAfterLevelUp) {
  GameManager* hub = GameManager::instance();
  // Read when the level-up plays, not when it was queued, as the player may have changed scenes in
  // between.
  const bool isFromBuild = hub && hub->sceneController && hub->ActiveScene() == SceneType::Build;
  auto refused = [this, extraXp, doAfterLevelUp] {
    engine::Log::Warning("The level-up scene did not open; the level-up is queued again in ",
                         kRetryRefusedLevelUpDelay, " s");
    // Closes the door only if it is shown and not still opening. isActiveLevelup stays set until
    // the retry, so gains keep joining the surplus.
    if (levelUpTransitionPanel && levelUpTransitionPanel->IsShown() &&
        !levelUpTransitionPanel->IsDoorOpening())
      levelUpTransitionPanel->ClosePanel();
    StartCoroutine(retryCor_, RetryRefusedLevelUp(extraXp, doAfterLevelUp));
  };
  auto load = [this, extraXp, doAfterLevelUp, isFromBuild, refused] {
    GameManager* h = GameManager::instance();
    if (h == nullptr || h->sceneController == nullptr) {
      refused();
      return;
    }
    h->sceneController->LoadSceneLevelUp(
        isFromBuild ? SceneType::Build : SceneType::Board, nullptr,
        [this, extraXp, doAfterLevelUp, isFromBuild] {
          GameManager* g = GameManager::instance();
          auto finish = [this, extraXp, doAfterLevelUp] { FinishLevelUp(extraXp, doAfterLevelUp); };
          if (ILevelUpController* controller = g ? g->levelUpController().Get() : nullptr) {
            controller->SetUpLevelUpPanel(finish, isFromBuild);
            return;
          }
          engine::Log::Error("The level-up scene has no level-up controller; back to the board");
          if (g && g->sceneController)
            g->sceneController->UnLoadSceneLevelUp(SceneType::Board, nullptr, finish, finish);
        },
        refused);
  };
  if (ITransitionPanelManager* transitions = IUiPanels::Current().transitionPanelManager()) {
    transitions->OpenNetworthTransition(true, load, true);
  } else {
    levelUpTransitionPanel->OpenTransition(true, load, true);
  }
}

engine::Routine XpManager::RetryRefusedLevelUp(int extraXp, std::function<void()> doAfterLevelUp) {
  co_await engine::Wait(kRetryRefusedLevelUpDelay);
  // Goes through the queue again instead of reopening the door directly, so the retry takes its
  // turn among the other popups.
  LevelupAction(extraXp, {}, std::move(doAfterLevelUp));
}

void XpManager::FinishLevelUp(int extraXp, std::function<void()> doAfterLevelUp) {
  // Cleared first, because AddSurplus starts a following level-up only while none is active.
  isActiveLevelup = false;
  // Sent before SetLevelXp, which moves levelRewardsIndex to the next level. Index 0 is reported
  // as level 2.
  IOutsideAnalytics::Current().NewDesignEvent("Level Up:" + std::to_string(levelRewardsIndex + 2));
  // The thresholds must move on before the surplus is added, or AddSurplus would compare it with
  // the threshold just passed.
  SetLevelXp();
  // The saved surplus holds the level-up's own and every gain queued behind it.
  if (DataManager* data = DataManager::Instance())
    extraXp = std::max(extraXp, data->Prefs().GetInt(kPendingSurplusKey, 0));
  AddSurplus(extraXp, {});
  if (doAfterLevelUp) doAfterLevelUp();
  std::vector<AfterGain> deferred;
  // Callbacks may gain XP and defer new ones. Swapping the list out keeps this loop valid and
  // leaves those for the next level-up.
  deferred.swap(deferredCallbacks_);
  for (AfterGain& callback : deferred)
    if (callback) callback(true);
}

void XpManager::AddSurplus(int extraXp, engine::Vector3 fromPos) {
  DataManager* data = DataManager::Instance();
  CurrencyManager* wallet = Wallet();
  if (data == nullptr || wallet == nullptr) return;
  // The saved surplus is cleared here because it is about to be spent; the branch below saves
  // whatever remains for a following level-up.
  data->Prefs().SetInt(kPendingSurplusKey, 0);
  if (extraXp <= 0) {
    wallet->ShowXP(true, true);
    return;
  }
  Refresh();
  const int64_t sum = int64_t(currentXp) + extraXp;
  // With 250 XP, a surplus of 300 and the next threshold at 500, 250 is added, 50 is saved and the
  // next level-up starts. With no level left the whole surplus is added below.
  if (levelRewardsIndex != -1 && !isActiveLevelup && sum >= nextLevelXp) {
    // The surplus reaches the next threshold too: that level-up follows, or
    // XP would wait at the threshold with no level-up to move it on.
    wallet->AddXp(std::max(0, nextLevelXp - currentXp), fromPos, true, false);
    isActiveLevelup = true;
    const int rest = ClampToInt(sum - nextLevelXp);
    data->Prefs().SetInt(kPendingSurplusKey, rest);
    Refresh();
    LevelupAction(rest, fromPos, nullptr);
    return;
  }
  wallet->AddXp(extraXp, fromPos, true, false);
  Refresh();
}

}  // namespace game
