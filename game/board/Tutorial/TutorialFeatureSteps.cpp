// The tutorials met once each with a feature (the level-up panel, the dice
// multiplier, running out of dice, the album) and what every tutorial's
// completion does.

#include "engine/scene/GameObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/Tutorial/TutorialManager.h"
#include "game/board/UI/BottomGameplayMenu.h"
#include "game/core/Features/City/IBuildManager.h"
#include "game/core/Features/City/INextHeistController.h"
#include "game/core/Features/Event/IAlbumController.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/Features/Social/IFriendsController.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/SceneType.h"
#include "game/core/config/BotFriendDataSO.h"

namespace game {

namespace {

constexpr double kLevelUpStartDelay = 0.5;
constexpr double kShieldAfterShutdownDelay = 1.5;
constexpr double kRollGateAfterShutdownDelay = 0.5;
constexpr double kAlbumInfoDelay = 1.0;
constexpr int kCardsInAlbumStep = 5;

// Without a hub or scene controller the board is assumed, which makes AlbumSteps pass over its
// step 0.
SceneType ActiveScene() {
  GameManager* hub = GameManager::instance();
  return hub && hub->sceneController ? hub->ActiveScene() : SceneType::Board;
}

}  // namespace

// The tutorial is marked as seen before the wait, not at its end. The callback is kept in the
// member until CompletionEffects runs it for LevelUp; a second call before then replaces it.
void TutorialManager::StartLevelUpTutorial(Action afterTutorial) {
  Data().SetSeeLevelupTutorial();
  levelUpTutorialComplete = std::move(afterTutorial);
  engine::WeakRef<TutorialManager> self = this;
  // The manager may be destroyed during the wait; the weak reference then makes this do nothing.
  After(kLevelUpStartDelay, [self] {
    if (TutorialManager* manager = self.Get()) manager->StartTutorial(TutorialType::LevelUp, -1);
  });
}

void TutorialManager::StartMultiplierTutorial() {
  DataManager& data = Data();
  data.SetActiveGameMultiplierKey();
  data.SetSeeGameMultiplierTutorial();
  // The button is switched on before the tutorial starts, since its step 0 puts the hand and the
  // cover's hole on it.
  if (bottomGameplayMenu && bottomGameplayMenu->MultiDice)
    bottomGameplayMenu->MultiDice->SetActive(true);
  StartTutorial(TutorialType::GameMultiplier, -1);
}

// The step number plays no part: each step shows an untouched view with no button to point at.
void TutorialManager::LevelupSteps(int /*step*/) {
  ShowStep(0, BeginView());
}

void TutorialManager::GameMultiplierSteps(int step) {
  auto view = BeginView();
  // Later steps, or a missing menu, still reach ShowStep below, only without a hand or a pointed
  // button.
  if (step == 0 && bottomGameplayMenu) {
    if (bottomGameplayMenu->MultiDice)
      view->hand = AnchorOf(&bottomGameplayMenu->MultiDice->transform());
    if (engine::ui::Button* button = bottomGameplayMenu->BtnMultiDice) {
      button->SetInteractable(true);
      view->pointed = &button->gameObject();
      // The button's own handler runs first and moves the multiplier on; the
      // step ends once the player has brought it back to 1.
      engine::WeakRef<TutorialManager> self = this;
      AddStepListener(button, [self] {
        TutorialManager* manager = self.Get();
        if (manager && manager->Data().GetGameMultiplier() == 1) manager->NextStep();
      });
    }
  }
  ShowStep(0, view);
}

// Step 0 leads the player to the build button and moves on at its tap. The listener stays until
// CompletionEffects removes it for this tutorial.
void TutorialManager::FinishedTotalDiceSteps(int step) {
  auto view = BeginView();
  if (step == 0 && bottomGameplayMenu) {
    if (engine::ui::Button* button = bottomGameplayMenu->BtnBuild) {
      view->hand = AnchorOf(&button->transform());
      view->pointed = &button->gameObject();
      button->SetInteractable(true);
      engine::WeakRef<TutorialManager> self = this;
      AddStepListener(button, [self] {
        if (TutorialManager* manager = self.Get()) manager->NextStep();
      });
    }
  }
  ShowStep(0, view);
}

// Step 0 leads from another scene back to the board, step 1 points at the album button on the
// bottom bar, and later steps show a plain view.
void TutorialManager::AlbumSteps(int step) {
  auto view = BeginView();
  const SceneType scene = ActiveScene();
  engine::WeakRef<TutorialManager> self = this;
  if (step == 0) {
    Data().SetSeeAlbumTutorial();
    // Already on the board there is no way back to teach, so the step is skipped. The return
    // matters: going on would show step 0 after NextStep has moved on.
    if (scene == SceneType::Board) {
      NextStep();
      return;
    }
    GameManager* hub = GameManager::instance();
    if (IBuildManager* build = hub ? hub->buildManager().Get() : nullptr) {
      view->hand =
          AnchorOf(build->TutorialAnchorTransform(IBuildManager::TutorialAnchor::HandClose));
      if (engine::ui::Button* back = build->BackToBoardButton()) {
        back->SetInteractable(true);
        view->pointed = &back->gameObject();
        // The build scene's button goes with its scene.
        back->onClick.AddListener([self] {
          if (TutorialManager* manager = self.Get()) manager->NextStep();
        });
      }
      // Cards 0 to 4 stop taking upgrades, which leaves the back button as the way on; a card
      // without a button is skipped.
      for (int card = 0; card < kCardsInAlbumStep; ++card)
        if (engine::ui::Button* upgrade = build->CardUpgradeButton(card))
          upgrade->SetInteractable(false);
    }
    ShowStep(0, view);
    return;
  }
  if (step == 1) {
    // The scene is the one active when the step begins: from the build scene the wait is 4.2
    // seconds, otherwise 0.1.
    const float delay = scene == SceneType::Build ? 4.2f : 0.1f;
    // The bar, the hand's anchor and the button are looked up when the wait ends, not when it
    // begins, so the view gets their state at that moment. ShowStep must therefore stay inside the
    // callback.
    DelayForAction(delay, [self, view] {
      TutorialManager* manager = self.Get();
      if (!manager) return;
      if (BottomGameplayMenu* bar = manager->bottomGameplayMenu) {
        view->hand = manager->AnchorOf(bar->posTutorialHand);
        if (engine::ui::Button* album = bar->BtnAlbum) {
          album->SetInteractable(true);
          view->pointed = &album->gameObject();
          manager->AddStepListener(album, [self] {
            if (TutorialManager* m = self.Get()) m->NextStep();
          });
        }
      }
      manager->ShowStep(0, view);
    });
    return;
  }
  ShowStep(0, view);
}

// Saves what a finished tutorial leaves behind and starts what follows it. Shutdown leads to
// Shield after a wait, and Shield leads to Heist at once; the other cases start no tutorial here.
// The hub and its controllers are checked before use, so an absent one skips only its own effect.
void TutorialManager::CompletionEffects(TutorialType type) {
  DataManager& data = Data();
  GameManager* hub = GameManager::instance();
  engine::WeakRef<TutorialManager> self = this;
  switch (type) {
    case TutorialType::Intro:
      data.SetSeeIntroTutorial();
      data.SetControlRollTutorial(0);
      // A restart before the shutdown tutorial has ended resumes it.
      UpdateTutorialInfo(TutorialType::Shutdown, 0, true, false);
      break;
    case TutorialType::Shutdown:
      data.SetSeeShutdownTutorial();
      // The shield's turn is saved now, so a restart in the wait still shows it.
      if (const TutorialInfo* shield = Progress(TutorialType::Shield);
          !shield || !shield->isCompleted)
        UpdateTutorialInfo(TutorialType::Shield, 0, true, false);
      After(kShieldAfterShutdownDelay, [self] {
        if (TutorialManager* manager = self.Get()) manager->StartTutorial(TutorialType::Shield, -1);
      });
      // Both waits start together, so despite the order here the gate is changed at 0.5 seconds, a
      // full second before the shield tutorial starts at 1.5.
      After(kRollGateAfterShutdownDelay, [self] {
        if (TutorialManager* manager = self.Get()) manager->SetRollButtonGate(false);
      });
      break;
    case TutorialType::Shield:
      data.SetSeeShieldTutorial();
      data.SetControlRollTutorial(0);
      // Heist starts only after the shield has been saved as seen.
      StartTutorial(TutorialType::Heist, -1);
      break;
    case TutorialType::Heist:
      data.SetSeeHeistTutorial();
      if (hub && hub->nextHeistController) hub->nextHeistController->Activate();
      data.SetControlRollTutorial(0);
      if (hub && hub->friendsController)
        hub->friendsController->CheckBotFriendTrigger(config::BotFriendCondition::CompleteTutorial,
                                                      1);
      break;
    case TutorialType::LevelUp:
      // The member is emptied before the call, so the callback runs once. If it starts another
      // level-up tutorial, the callback stored by that one is not wiped afterwards.
      if (Action after = std::exchange(levelUpTutorialComplete, {})) after();
      break;
    case TutorialType::GameMultiplier:
      // Without this, later taps on the multiplier button would go on calling NextStep whenever
      // they bring it back to 1.
      RemoveStepListeners();
      if (hub && hub->nextHeistController) hub->nextHeistController->ActivateMultiplier();
      break;
    case TutorialType::FinishedTotalDice:
      RemoveStepListeners();
      break;
    case TutorialType::Album:
      RemoveStepListeners();
      // Nothing is captured: the hub and the album controller are looked up after the wait, when
      // either may have gone.
      After(kAlbumInfoDelay, [] {
        GameManager* h = GameManager::instance();
        if (h && h->albumController) h->albumController->OpenInfoPanel();
      });
      break;
    default:
      break;
  }
}

}  // namespace game
