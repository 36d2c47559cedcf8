#pragma once
// The whole game (GameWorld) with helpers for the level-up: the XP keeper,
// the level-up scene's controller and view, and a player who claims each
// level-up and collects its reward panel.

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/GamePlay/Management/SceneController.h"
#include "game/rewards/LevelUp/LevelUpController.h"
#include "game/rewards/LevelUp/LevelUpTransitionPanel.h"
#include "game/rewards/LevelUp/LevelUpViewPanel.h"
#include "game/rewards/LevelUp/XpManager.h"
#include "tests/support/GameWorld.h"
#include "tests/support/RewardPanelDriver.h"

namespace leveluptest {

class LevelUpWorld : public gametest::GameWorld {
 protected:
  game::XpManager& xp() { return *dynamic_cast<game::XpManager*>(hub()->xpManager); }
  game::LevelUpController* controller() {
    return dynamic_cast<game::LevelUpController*>(hub()->levelUpController().Get());
  }
  game::LevelUpViewPanel* view() { return controller() ? controller()->_view : nullptr; }
  game::RewardManager& rewardPanel() { return *testsupport::FindRewardPanel(); }
  bool Loaded(const std::string& scene) {
    return engine().scenes().GetSceneByName(scene) != nullptr;
  }
  bool ClaimShown() {
    game::LevelUpViewPanel* v = view();
    return v && v->ClaimButtonShowItem && v->ClaimButtonShowItem->activeInHierarchy() &&
           v->ClaimButtonShowItemButton->interactable();
  }
  // Everything settled: no level-up pending, on a scene of the player's,
  // nothing switching.
  bool Settled() {
    return !xp().isActiveLevelup && !Loaded("LevelUp") && scenes().canTransit() &&
           !testsupport::RewardsShowing(rewardPanel()) && !xp().levelUpTransitionPanel->IsShown();
  }

  // Claims the level-up showing (or about to), collects its reward panel and
  // waits until the player is back; false when it never came.
  bool PlayOneLevelUp(double maxSeconds = 60) {
    if (!RunUntil([&] { return ClaimShown(); }, maxSeconds)) return false;
    view()->ClaimLevelUpButton();
    return CollectAndReturn(maxSeconds);
  }
  // Collects the claimed level's reward panel and waits until the player is
  // back and the door has opened.
  bool CollectAndReturn(double maxSeconds = 60) {
    return RunUntil(
        [&] {
          game::RewardManager& panel = rewardPanel();
          if (testsupport::PanelShown(panel) && !testsupport::ShowPlaying(panel) &&
              !testsupport::ClaimPlaying(panel) && testsupport::CollectInteractable(panel))
            testsupport::TapCollect(panel);
          return view() == nullptr && !Loaded("LevelUp") && scenes().canTransit() &&
                 !testsupport::RewardsShowing(panel) &&
                 // Its door opened, or the next level-up's closes already.
                 (!xp().levelUpTransitionPanel->IsShown() || xp().isActiveLevelup);
        },
        maxSeconds);
  }
  // Plays level-ups until none is pending; the number played.
  int PlayAllLevelUps(int most = 5) {
    int played = 0;
    while (xp().isActiveLevelup && played < most) {
      if (!PlayOneLevelUp()) break;
      ++played;
      RunFor(0.1);
    }
    return played;
  }

  int Key(const char* key, int fallback = 0) { return data().Prefs().GetInt(key, fallback); }

  // A saved game at `xp` (also the highest reached), its levels paid.
  static std::function<void(platform::PlayerPrefs&)> SavedAt(int xp, int paidLevel) {
    return [xp, paidLevel](platform::PlayerPrefs& p) {
      p.SetInt("XP", xp);
      p.SetInt("MaxReachedXp", xp);
      p.SetInt(game::XpManager::kPaidLevelKey, paidLevel);
    };
  }
};

}  // namespace leveluptest
