// The intro: build a landmark in the first city, choose a pawn, two scripted
// rolls that bring the pawn to tile 15, whose railroad then opens the first
// shutdown.

#include "engine/scene/GameObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "game/board/Board/DiceManager.h"
#include "game/board/CharacterPawn/CharacterManager.h"
#include "game/board/CharacterPawn/PawnController.h"
#include "game/board/CharacterPawn/PawnSelectionTutorial.h"
#include "game/board/Tutorial/DialogueBoxScript.h"
#include "game/board/Tutorial/TutorialManager.h"
#include "game/board/UI/BottomGameplayMenu.h"
#include "game/board/UI/RollButton.h"
#include "game/core/Features/Analytics/IVevivedivScript.h"
#include "game/core/Features/City/IBuildManager.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/Features/Ui/ISceneController.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/BuildingsDataSO.h"
#include "game/core/config/CitiesMapSO.h"
#include "game/ui/Hub/UiManager.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

namespace {

// The first city's landmark the intro builds, and the one its camera shows.
constexpr int kIntroCard = 3;
// ZoomToBuilding gets this number as it stands. It is separate from kIntroCard, so moving the
// intro to another landmark means checking both constants.
constexpr int kIntroZoomBuilding = 4;
// Bound of the loops that switch the cards, indexes 0 to 4. kIntroCard has to stay below it, or
// step 3 would enable no card.
constexpr int kCardsInIntro = 5;

// Looks the manager up on each call, so a callback that runs after a scene change gets the one
// present then. Callers must handle null.
IBuildManager* Build() {
  GameManager* hub = GameManager::instance();
  return hub ? hub->buildManager().Get() : nullptr;
}

// A null result is allowed here: AnchorOf turns it into the default anchor, so the step still
// shows its box.
engine::Transform* BuildAnchor(IBuildManager::TutorialAnchor anchor) {
  IBuildManager* build = Build();
  return build ? build->TutorialAnchorTransform(anchor) : nullptr;
}

void SetCardButton(int card, bool enabled) {
  if (IBuildManager* build = Build())
    if (engine::ui::Button* button = build->CardUpgradeButton(card))
      button->SetInteractable(enabled);
}

// With no button this is null, and ShowStep then picks the cover from the step's continue button
// instead of cutting a hole.
engine::GameObject* CardButtonObject(int card) {
  IBuildManager* build = Build();
  engine::ui::Button* button = build ? build->CardUpgradeButton(card) : nullptr;
  return button ? &button->gameObject() : nullptr;
}

// The current city's name in the city map table.
std::string CurrentCityName(DataManager& data) {
  // The level serves as a zero-based index, so level 0 is the table's first city. A level outside
  // the table gives an empty name instead of reading past the end.
  const int city = data.GetCityLevel();
  if (data.citiesMapSO && city >= 0 && city < int(data.citiesMapSO->cityMapDatas.size()))
    return data.citiesMapSO->cityMapDatas[std::size_t(city)].cityName;
  return {};
}

}  // namespace

// Each case prepares the scene, fills the view and then calls ShowStep. The view has to be filled
// first, because a delay of 0 shows the step inside that call; only a delayed display still picks
// up later changes.
void TutorialManager::IntroSteps(int step) {
  GameManager* hub = GameManager::instance();
  DataManager& data = Data();
  auto view = BeginView();
  using Anchor = IBuildManager::TutorialAnchor;
  switch (step) {
    case 0: {
      // The intro's landmark starts at level 1 in the build view.
      const std::string city = data.citiesMapSO && !data.citiesMapSO->cityMapDatas.empty()
                                   ? data.citiesMapSO->cityMapDatas.front().cityName
                                   : std::string();
      // Index 3 needs at least four buildings in the first city; with fewer, no level is set.
      if (data.buildingsDataSO && !data.buildingsDataSO->citiesBuildingData.empty() &&
          int(data.buildingsDataSO->citiesBuildingData.front().buildings.size()) > kIntroCard)
        data.SetBuildingLevel(
            city,
            data.buildingsDataSO->citiesBuildingData.front().buildings[kIntroCard].buildingName, 1);
      if (hub && hub->sceneController) {
        // The scene load may finish after this manager is gone, so the callback holds a weak
        // reference and gives up if it is empty.
        engine::WeakRef<TutorialManager> self = this;
        hub->sceneController->LoadSceneBuild({}, [self, view] {
          TutorialManager* manager = self.Get();
          IBuildManager* build = Build();
          if (!manager || !build) return;
          // The callback shares the view with the display waiting below. If the build scene is
          // ready within 1.3 s the box appears at its anchor, otherwise at the default one.
          view->box = manager->AnchorOf(build->TutorialAnchorTransform(Anchor::Box));
          build->SetCardsShown(false);
          // The way back to the board opens in stages: hidden and disabled here, visible in step
          // 2, pressable in step 7. The player therefore stays in the build view until the steps
          // there are done.
          if (engine::ui::Button* back = build->BackToBoardButton()) {
            back->SetInteractable(false);
            back->gameObject().SetActive(false);
          }
          if (GameManager* h = GameManager::instance(); h && h->vevivedivScript)
            h->vevivedivScript->SendPlayerSnapshot("EnterToBuild");
        });
      }
      Vevivediv::SendProgressionEvent("Start", "City/" + CurrentCityName(data),
                                      {{"City", data.GetCityLevel()}});
      if (pawnController && pawnController->activePawn)
        pawnController->activePawn->gameObject().SetActive(false);
      ShowStep(1.3f, view);
      return;
    }
    case 1:
      view->box = AnchorOf(BuildAnchor(Anchor::Box));
      // The cards are still hidden from step 0. Disabling them now means that step 2 can show them
      // without any of them taking a press.
      for (int card = 0; card < kCardsInIntro; ++card) SetCardButton(card, false);
      ShowStep(0, view);
      return;
    case 2:
      view->box = AnchorOf(BuildAnchor(Anchor::Box));
      if (IBuildManager* build = Build()) {
        build->ZoomToBuilding(kIntroZoomBuilding);
        build->SetCardsShown(true);
        if (engine::ui::Button* back = build->BackToBoardButton())
          back->gameObject().SetActive(true);
      }
      ShowStep(0, view);
      return;
    case 3:
      view->box = AnchorOf(BuildAnchor(Anchor::Box));
      view->hand = AnchorOf(BuildAnchor(Anchor::Hand));
      // Only the card at index 3 becomes pressable, and it is also the object under the cover's
      // hole, so the pointed card and the enabled card agree.
      for (int card = 0; card < kCardsInIntro; ++card) SetCardButton(card, card == kIntroCard);
      view->pointed = CardButtonObject(kIntroCard);
      ShowStep(0, view);
      return;
    case 4:
      view->box = AnchorOf(BuildAnchor(Anchor::Box));
      view->hand = AnchorOf(BuildAnchor(Anchor::Hand));
      view->pointed = CardButtonObject(kIntroCard);
      SetCardButton(kIntroCard, false);
      // The card is blocked for the same 2.5 s that the display waits, so it takes no press before
      // the hand points at it again. After is used since the display's own slot is taken by
      // ShowStep.
      After(2.5, [] { SetCardButton(kIntroCard, true); });
      ShowStep(2.5f, view);
      return;
    case 5:
      view->box = AnchorOf(BuildAnchor(Anchor::Box));
      // The landmark's card is closed again, so no card is left enabled while the next texts are
      // shown.
      SetCardButton(kIntroCard, false);
      ShowStep(2.5f, view);
      return;
    case 6:
      view->box = AnchorOf(BuildAnchor(Anchor::Box));
      ShowStep(0, view);
      return;
    case 7:
      view->box = AnchorOf(BuildAnchor(Anchor::Box));
      view->hand = AnchorOf(BuildAnchor(Anchor::HandClose));
      if (IBuildManager* build = Build()) {
        if (engine::ui::Button* back = build->BackToBoardButton()) {
          back->SetInteractable(true);
          view->pointed = &back->gameObject();
          engine::WeakRef<TutorialManager> self = this;
          // Leaving the build view clears the box, hand and cover at once, without waiting for the
          // next step to do it.
          back->onClick.AddListener([self] {
            if (TutorialManager* manager = self.Get()) manager->HideDialogueAndHand();
          });
        }
      }
      ShowStep(0, view);
      return;
    case 8:
      // Without the selection panel the box keeps the default anchor and the step is still shown.
      if (pawnSelectionTutorial) {
        pawnSelectionTutorial->OpenPanel();
        view->box = AnchorOf(pawnSelectionTutorial->tutorialPos);
      }
      if (UiManager* ui = UiManager::instance()) ui->ManageCameras(false, false, true);
      ShowStep(0, view);
      return;
    case 9:
      if (UiManager* ui = UiManager::instance()) ui->ManageCameras(true, false, false);
      if (_dialogueBoxScript) _dialogueBoxScript->ResetPanel();
      ShowStep(2.0f, view);
      return;
    case 10:
      ShowStep(0, view);
      return;
    case 11:
    case 12:
      // Both scripted rolls share this pointer. Step 11 also opens the gate that the HUD lock
      // closed and turns the preset dice on; step 12 relies on both still being in force.
      PointAtRollButton(*view);
      if (step == 11) {
        SetRollButtonGate(true);
        data.SetControlRollTutorial(1);
        // From tile 0, 5 + 1 moves the pawn to tile 6, and the 3 + 6 of step 12 moves it on to
        // tile 15. Changing one pair means changing the other, since the railroad must be hit
        // exactly.
        PresetDice(5, 1);
      } else {
        PresetDice(3, 6);
      }
      ShowStep(0, view);
      return;
    default:
      ShowStep(0, view);
      return;
  }
}

}  // namespace game
