#pragma once
// The whole game with the heist scene opened over the board, fakes in place
// of the next-heist icon (whose mega answer a test sets), quick win and the
// daily tournament, and the analytics recorded; a bank of a chosen base can
// replace the configured ones.

#include <tuple>
#include <utility>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/city/Heist/HeistItem.h"
#include "game/city/Heist/HeistManager.h"
#include "game/city/Heist/HeistRewardManager.h"
#include "game/core/Features/City/HeistItemType.h"
#include "game/core/Features/City/IHeistManager.h"
#include "game/core/Features/City/INextHeistController.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/Features/Reward/IQuickWinController.h"
#include "game/core/Features/Tournament/ITournamentLeaderboardController.h"
#include "game/core/config/HeistDataSO.h"
#include "tests/game/city/CityWorld.h"

namespace citytest {

class FakeNextHeist : public game::INextHeistController {
 public:
  bool mega = false;
  int resets = 0;
  bool ShouldUserEnterMegaHeist() override { return mega; }
  void ResetGeneratedEnterMegaHeist() override { ++resets; }
};

class FakeQuickWin : public game::IQuickWinController {
 public:
  std::vector<std::pair<game::config::TaskType, int>> tasks;
  void ProgressTask(game::config::TaskType type, int amount, bool) override {
    tasks.emplace_back(type, amount);
  }
  void ProgressTask(uint64_t) override {}
};

class FakeLeaderboard : public game::ITournamentLeaderboardController {
 public:
  std::vector<std::tuple<bool, bool, game::HeistItemType, bool>> tokens;
  void GetToken(bool shutdown, bool shielded, game::HeistItemType kind, bool mega) override {
    tokens.emplace_back(shutdown, shielded, kind, mega);
  }
};

class HeistWorld : public CityWorld {
 protected:
  using Kind = game::HeistItemType;

  // Starts the game in city 0 with the heist tutorial done and the fakes in place.
  void StartHeistGame(uint64_t money, int multiplier = 1,
                      std::function<void(platform::PlayerPrefs&)> more = {}) {
    StartCity(money, [more](platform::PlayerPrefs& p) {
      p.SetInt("SeeHeistTutorial", 1);
      if (more) more(p);
    });
    // The start fits the multiplier to the ladder; a test sets its own after.
    data().SetGameMultiplier(multiplier);
    hub()->nextHeistController = &next;
    hub()->quickWinController = &quickWin;
    hub()->tournamentLeaderboardController = &leaderboard;
  }

  // One bank of `base` in every city, with the configured kind multipliers.
  void UseBank(int32_t base) {
    bank_ = *data().heistDataSO;
    for (auto& city : bank_.cityHeistData) city.BankHeist = {{base, 1.0f}};
    data().heistDataSO = &bank_;
  }

  // Loads the heist as a railroad would; true once its entrance has ended.
  bool EnterHeist() {
    if (!RunUntil([&] { return hub()->SceneNotChanging(); }, 10)) return false;
    hub()->sceneController->LoadSceneHeist({}, {});
    return RunUntil([&] { return heist() && heist()->EntranceDone(); }, 30);
  }

  game::HeistManager* heist() {
    return dynamic_cast<game::HeistManager*>(hub()->heistManager().Get());
  }
  game::HeistRewardManager& panel() { return *heist()->rewardManager; }

  // Opens boxes in the given order until a kind has won; the boxes opened.
  int OpenUntilWon(const std::vector<int>& boxes) {
    int opened = 0;
    for (int box : boxes) {
      if (heist()->won) break;
      heist()->ClickOnBtn(box);
      ++opened;
    }
    return opened;
  }

  // Waits for the reward panel, taps its collect as a player does (or, under
  // a tutorial's cover, presses it) and waits until the board is back with
  // the turn.
  bool CollectAndReturn(bool byTap = true) {
    if (!RunUntil(
            [&] { return heist() && panel().IsShown() && panel().collectBtn->interactable(); }))
      return false;
    if (byTap) {
      Script("0 tap HeistCollectBtn\n");
    } else {
      panel().collectBtn->onClick.Invoke();
    }
    return RunUntil([&] { return heist() == nullptr && hub()->canRollAgain; }, 30);
  }

  FakeNextHeist next;
  FakeQuickWin quickWin;
  FakeLeaderboard leaderboard;
  game::config::HeistDataSO bank_;
};

}  // namespace citytest
