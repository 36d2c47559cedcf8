// The chain after the intro: the first shutdown in its scene, the shield
// pick-up on tile 19 and the scripted rolls to the first heist on tile 5.

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Text.h"
#include "game/board/Tutorial/TutorialManager.h"
#include "game/board/UI/BottomGameplayMenu.h"
#include "game/board/UI/RollButton.h"
#include "game/core/Features/Board/IBoardManager.h"
#include "game/core/Features/Board/IBoardTile.h"
#include "game/core/Features/City/IShutdownManager.h"
#include "game/core/Features/City/IShutdownRewardManager.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/Features/Social/IFriendsController.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/Features/Ui/ITransitionPanelManager.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/BotFriendDataSO.h"
#include "game/ui/Hub/UiManager.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

namespace {

// The shield tutorial's preset roll leads here from the railroad on tile 15: 15 + 1 + 3 = 19.
constexpr int kShieldTile = 19;
// Longer than step 4's display delay of 2.0 s, so the sound is paused about 0.9 s after the box
// appears.
constexpr double kSuccessSoundPause = 2.9;
constexpr const char* kShutdownRewardText = "به بازیکن حمله کردی و جایزه بردی";

// Null without the hub or a shutdown manager; the steps then skip their scene actions and still
// show their text.
IShutdownManager* Shutdown() {
  GameManager* hub = GameManager::instance();
  return hub ? hub->shutDownManager().Get() : nullptr;
}

}  // namespace

void TutorialManager::CloseTransitionPanel() {
  if (ITransitionPanelManager* transitions = IUiPanels::Current().transitionPanelManager())
    StartCoroutine(transitions->ClosePanelIE());
}

// Changes saved data only: Step and isActive_ stay as they are and the tutorial runs on to its
// normal completion, which writes the same finished entry again. NextStep keeps the completed flag
// set here if it runs in between.
void TutorialManager::SaveCompletionAhead() {
  if (!isActive_ || !activeTutorialData) return;
  const config::TutorialType type = ActiveType();
  DataManager& data = Data();
  switch (type) {
    case config::TutorialType::Shutdown:
      data.SetSeeShutdownTutorial();
      UpdateTutorialInfo(type, StepCount(), true, true);
      // Shield is entered as started at step 0 and not completed, so the saved progress already
      // names the tutorial that follows.
      UpdateTutorialInfo(config::TutorialType::Shield, 0, true, false);
      return;
    case config::TutorialType::Heist:
      data.SetSeeHeistTutorial();
      // The scripted rolls end with the heist, so the preset dice are switched off in the same
      // save.
      data.SetControlRollTutorial(0);
      UpdateTutorialInfo(type, StepCount(), true, true);
      // The bot friends it brings are recorded as fired, so the completion's
      // own trigger adds none again.
      if (GameManager* hub = GameManager::instance(); hub && hub->friendsController)
        hub->friendsController->CheckBotFriendTrigger(config::BotFriendCondition::CompleteTutorial,
                                                      1);
      return;
    default:
      return;
  }
}

// Follows the tile's centre through the active camera, so the point holds only for the camera's
// position at the time of the call. The world z is dropped.
std::optional<engine::Vector2> TutorialManager::TileScreenPoint(int index) const {
  UiManager* ui = UiManager::instance();
  IBoardTile* tile = boardManager ? boardManager->TileAt(index) : nullptr;
  engine::Transform* centre = tile ? tile->GetTileCenter() : nullptr;
  if (ui == nullptr || centre == nullptr) return std::nullopt;
  const engine::Vector3 world = centre->position();
  return ui->activeCamera.WorldToScreen({world.x, world.y});
}

void TutorialManager::PointAtRollButton(StepView& view) {
  if (!bottomGameplayMenu) return;
  // The two parts are independent: a missing text leaves the hand at its present anchor, and a
  // missing button leaves the cover without a hole.
  if (bottomGameplayMenu->txtDiceMultiplier)
    view.hand = AnchorOf(&bottomGameplayMenu->txtDiceMultiplier->transform());
  if (bottomGameplayMenu->BtnRollDice)
    view.pointed = &bottomGameplayMenu->BtnRollDice->gameObject();
}

void TutorialManager::ShutdownSteps(int step) {
  auto view = BeginView();
  switch (step) {
    case 0:
      ShowStep(1.5f, view);
      return;
    case 1:
      // The targets are off while the scene is introduced and come back in step 3, once the
      // transition panel has been closed.
      if (IShutdownManager* shutdown = Shutdown()) shutdown->SetTargetState(false);
      ShowStep(0, view);
      return;
    case 2:
      CloseTransitionPanel();
      ShowStep(2.0f, view);
      return;
    case 3:
      if (IShutdownManager* shutdown = Shutdown()) {
        // Read before ShowStep, which has no delay here and uses the box position at once.
        view->box = AnchorOf(shutdown->BottomImageTransform());
        shutdown->SetTargetsOnlyAnimationOnClick();
        shutdown->SetTargetState(true);
      }
      ShowStep(0, view);
      return;
    case 4: {
      // The hit's success sound holds (with its channel) while the reward is
      // explained, unless the tutorial has moved on by then.
      engine::WeakRef<TutorialManager> self = this;
      // NextStep does not cancel an After action, so the callback checks type and step itself.
      // Without that check a player who moves on within 2.9 s would have the sound paused after
      // step 5 had resumed it.
      After(kSuccessSoundPause, [self] {
        TutorialManager* manager = self.Get();
        if (manager && manager->IsActive() &&
            manager->ActiveType() == config::TutorialType::Shutdown && manager->Step == 4)
          ISoundManager::Current().PauseAudioClip(SoundType::Shutdown_Successful);
      });
      ShowStep(2.0f, view);
      return;
    }
    case 5: {
      IShutdownManager* shutdown = Shutdown();
      // Comes before the check for the reward panel, so the sound held in step 4 is released on
      // the early return as well.
      ISoundManager::Current().UnPauseAudioClip(SoundType::Shutdown_Successful);
      if (!shutdown || !shutdown->RewardManager()) {
        engine::Log::Error("Tutorials: no shutdown reward panel; the shutdown tutorial ends here");
        ShowStep(0.4f, view);
        return;
      }
      const IShutdownManager::ShutdownData reward = shutdown->GetShutdownData();
      IShutdownRewardManager* panel = shutdown->RewardManager();
      engine::WeakRef<TutorialManager> self = this;
      // The callback handed over here is what leaves this step: it advances the tutorial first and
      // then sets the forced value, the same 2 that the hook below stores ahead of the payment.
      panel->SetShutDownReward(reward.shutdownReward,
                               IShutdownRewardManager::ShutdownRewardParticleType::BigExplode,
                               kShutdownRewardText,
                               [self] {
                                 if (TutorialManager* manager = self.Get()) manager->NextStep();
                                 if (DataManager* data = DataManager::Instance())
                                   data->SetShutdownAndHeistForced(2);
                               },
                               {});
      // The tutorial's end is saved in the reward's own commit, so a restart
      // after the payment neither pays it again nor loses the shield's turn.
      panel->SetBeforeCollect([self] {
        TutorialManager* manager = self.Get();
        DataManager* data = DataManager::Instance();
        if (!manager || !data) return;
        data->SetShutdownAndHeistForced(2);
        manager->SaveCompletionAhead();
      });
      DataManager& data = Data();
      // Reports the hit when the panel is set up, not when the reward is collected.
      Vevivediv::SendGameplayEvent("Gameplay/Shutdown/Hit",
                                   {{"Shield", false},
                                    {"Reward", int64_t(reward.shutdownReward)},
                                    {"Multiplier", data.GetGameMultiplier()}});
      ShowStep(0.4f, view);
      return;
    }
    default:
      ShowStep(0, view);
      return;
  }
}

void TutorialManager::ShieldSteps(int step) {
  auto view = BeginView();
  DataManager& data = Data();
  switch (step) {
    case 1: {
      PointAtRollButton(*view);
      // The preset dice and the roll gate are both set again here, because the lock at this
      // tutorial's start closed the gate.
      data.SetControlRollTutorial(1);
      SetRollButtonGate(true);
      const std::vector<int> shielded = data.GetShieldedTilesIndex();
      // The dice are fixed only while tile 19 still has its shield. Otherwise the box stays at the
      // default anchor and no new faces are preset.
      if (std::find(shielded.begin(), shielded.end(), kShieldTile) != shielded.end()) {
        // The box stands at the height of the shield it points out.
        if (const std::optional<engine::Vector2> tile = TileScreenPoint(kShieldTile))
          view->box.y = tile->y;
        PresetDice(1, 3);
      }
      ShowStep(0, view);
      return;
    }
    case 2: {
      // Rolling is held back for 3 s. The box appears after 2 s, which leaves about one second
      // with the text on the screen before the button works again.
      SetRollButtonGate(false);
      engine::WeakRef<TutorialManager> self = this;
      After(3.0, [self] {
        if (TutorialManager* manager = self.Get()) manager->SetRollButtonGate(true);
      });
      ShowStep(2.0f, view);
      return;
    }
    default:
      ShowStep(0, view);
      return;
  }
}

// Steps 0 to 3 each preset one roll, and together they lead from tile 19 to tile 5: 19 + 5 = 24, +
// 7 = 31, + 3 = 34, + 11 = 45, which is tile 5 after a lap of 40. The sums depend on each other,
// so one pair cannot change alone.
void TutorialManager::HeistSteps(int step) {
  auto view = BeginView();
  switch (step) {
    case 0:
      // Set once for all four rolls; steps 1 to 3 change only the faces and rely on the control
      // key and the gate from here.
      Data().SetControlRollTutorial(1);
      SetRollButtonGate(true);
      PresetDice(4, 1);
      ShowStep(0, view);
      return;
    case 1:
      PresetDice(5, 2);
      ShowStep(0, view);
      return;
    case 2:
      PresetDice(2, 1);
      ShowStep(0, view);
      return;
    case 3:
      PresetDice(5, 6);
      ShowStep(0, view);
      return;
    case 4:
      // No roll is preset from here on. The long wait keeps the text back while the last roll's
      // result plays out.
      ShowStep(4.0f, view);
      return;
    case 5:
      // The transition panel is still over the screen at this point, so the text waits 1.5 s for
      // it to close.
      CloseTransitionPanel();
      ShowStep(1.5f, view);
      return;
    case 7:
      ShowStep(0.4f, view);
      return;
    default:
      ShowStep(0, view);
      return;
  }
}

}  // namespace game
