/*
 * Shows the dice, multiplier and feature state held by DataManager, GameManager and the feature
 * controllers on the bottom bar, and turns presses into feedback, an analytics event and a call to
 * the feature. ShowDice refreshes the multiplier first and then the dice total, which in turn sets
 * the progress bar. The widget pointers are filled in from outside and tested before use, so a
 * partly wired bar skips what it lacks. Quick win, album and friends first pass one shared roll
 * gate; the daily reward does not.
 */
#include "game/board/UI/BottomGameplayMenu.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/UI/MultiPlierUI.h"
#include "game/board/UI/RollButton.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/City/INextHeistController.h"
#include "game/core/Features/Event/IAlbumController.h"
#include "game/core/Features/Event/IHighRollerController.h"
#include "game/core/Features/Reward/IDailyRewardScript.h"
#include "game/core/Features/Reward/IQuickWinController.h"
#include "game/core/Features/Reward/IQuickWinViewPanel.h"
#include "game/core/Features/Social/IFriendsController.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {

namespace {

// A button without an animator skips its feedback and still does its work.
void Play(engine::anim::Animator* animator, const char* state) {
  if (animator) animator->Play(state, 0.0f);
}

// Compares with the object's own flag first, so a repeated refresh does not switch an object that
// is already in the wanted state.
void SetActive(engine::GameObject* object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

// A missing hub counts as a closed gate. Callers that got past it therefore use
// GameManager::instance() without another null test; keep the gate first in them.
bool RollGateOpen() {
  GameManager* hub = GameManager::instance();
  return hub != nullptr && hub->canRollAgain;
}

}  // namespace

// The multiplier button stays hidden while the active multiplier key is 0, and also when there is
// no data manager.
void BottomGameplayMenu::Start() {
  DataManager* data = DataManager::Instance();
  SetActive(MultiDice, data && data->GetActiveGameMultiplierKey() != 0);
}

void BottomGameplayMenu::OnEnable() {
  GameManager* hub = GameManager::instance();
  DataManager* data = DataManager::Instance();
  if (hub && hub->highRollerController && data) {
    // The controller gets its own isRunning back; the fresh part is whether the multiplier is at
    // its maximum, sent again each time the bar is enabled.
    hub->highRollerController->SetHighRollerStatus(hub->highRollerController->isRunning,
                                                   data->GetIsMaxMultiplier());
  }
}

void BottomGameplayMenu::ShowDice() {
  GameManager* hub = GameManager::instance();
  DataManager* data = DataManager::Instance();
  // The hub's answer wins; the data manager is asked only without a hub, and with neither the
  // normal look shows. The false keeps a plain refresh from opening the multiplier box.
  UpdateDiceMultiplierView(hub ? hub->MultiplierIsMax() : data && data->GetIsMaxMultiplier(),
                           false);
  if (hub && hub->nextHeistController) hub->nextHeistController->UpdateMultiplier(-1);
  UpdateDiceTotalText();
}

// Exactly one of the two looks is on afterwards, if both are wired. Without a data manager the
// number falls back to 1.
void BottomGameplayMenu::UpdateDiceMultiplierView(bool isMax, bool openBox) {
  DataManager* data = DataManager::Instance();
  const int multiplier = data ? data->GetGameMultiplier() : 1;
  if (txtDiceMultiplier) txtDiceMultiplier->SetText(std::to_string(multiplier));
  SetActive(maxMultiButton, isMax);
  SetActive(normalMultiButton, !isMax);
  if (multiPlierUI) {
    // Runs even when the box stays closed, and before OpenPanel, so the box already has the
    // current look and number when it opens.
    multiPlierUI->SetPanelBefroeOpen(isMax, multiplier);
    // Only the multiplier button asks for the box.
    if (openBox) multiPlierUI->OpenPanel();
  }
}

void BottomGameplayMenu::UpdateDiceTotalText() {
  DataManager* data = DataManager::Instance();
  if (!data) return;
  // Logical order; the right-to-left line shows the dice held first.
  if (txtDiceTotal) {
    // With a capacity of 50 and 30 dice held the string is "50 / 30".
    txtDiceTotal->SetText(std::to_string(data->GetDiceMaxCapacity()) + " / " +
                          std::to_string(data->GetTotalDice()));
  }
  // Outside the label's test, so the bar follows the dice even when no label is wired.
  UpdateDiceTotalProgressBar();
}

float BottomGameplayMenu::DiceFill(int totalDice, int capacity) {
  if (capacity <= 0) return totalDice > 0 ? 1.0f : 0.0f;
  // Both values become floats before dividing; as integers 30 / 50 would give 0 instead of 0.6.
  return float(totalDice) / float(capacity);
}

void BottomGameplayMenu::UpdateDiceTotalProgressBar() {
  DataManager* data = DataManager::Instance();
  if (!data || !DiceTotalProgressFill) return;
  // Dice may exceed the capacity: 80 over 50 gives 1.6, which is cut to a full bar here and not in
  // DiceFill.
  DiceTotalProgressFill->fillAmount =
      std::clamp(DiceFill(data->GetTotalDice(), data->GetDiceMaxCapacity()), 0.0f, 1.0f);
}

void BottomGameplayMenu::playAddDiceAnimation(int diceAdded) {
  // Hidden and shown again, so its animation starts over.
  SetActive(addedDiceAnimationObject, false);
  if (AddedDiceAnimationNumberText) {
    // Built without operator+ on a temporary, which GCC 12 misreports.
    std::string shown = std::to_string(diceAdded);
    shown.insert(shown.begin(), '+');
    AddedDiceAnimationNumberText->SetText(shown);
  }
  SetActive(addedDiceAnimationObject, true);
  // The hiding is left to a coroutine of this component. When the component is not active and
  // enabled, the object is hidden at once so that it cannot stay on screen.
  if (isActiveAndEnabled()) {
    StartCoroutine(addedDiceHide_, waitForAddDiceAnimationToDeActive());
  } else {
    SetActive(addedDiceAnimationObject, false);
  }
}

engine::Routine BottomGameplayMenu::waitForAddDiceAnimationToDeActive() {
  co_await engine::Wait(kAddedDiceShownSeconds);
  SetActive(addedDiceAnimationObject, false);
}

void BottomGameplayMenu::PlayCloseAnimation() {
  // The "+N" goes before the bar closes. A hide routine still waiting then finds the object
  // inactive and changes nothing.
  SetActive(addedDiceAnimationObject, false);
  Play(buttomGamePlayMenuAnim, "close");
}

// Reads the roll button's own canRollAgain, not the hub's flag of the same name that RollGateOpen
// tests. Without a roll button the answer is true.
bool BottomGameplayMenu::RollDiceAnswers() const {
  return rollDiceButton == nullptr || rollDiceButton->canRollAgain;
}

void BottomGameplayMenu::enableRollDice() {
  if (rollDiceButton) rollDiceButton->CanRoll(true);
}

void BottomGameplayMenu::disableRollDice() {
  if (rollDiceButton) rollDiceButton->CanRoll(false);
}

// ---- feature buttons ------------------------------------------------------------------

void BottomGameplayMenu::SendDesignEvent(const std::string& buttonName) {
  // The daily button, for example, is reported as "Home Btns:Daily".
  outsideevents::Design("Home Btns:" + buttonName);
}

void BottomGameplayMenu::OpenDailyPanel() {
  DataManager* data = DataManager::Instance();
  // Any value but 1 counts as inactive: the button only plays its refusal, with no event and no
  // panel.
  if (!data || data->GetDailyRewardActive() != 1) {
    Play(dailyRewardAnimator, "moveText");
    return;
  }
  Play(dailyRewardAnimator, "click");
  SendDesignEvent("Daily");
  if (IDailyRewardScript* daily = IUiPanels::Current().dailyRewardScript()) daily->OpenPanel();
}

void BottomGameplayMenu::OpenQuickWInPanel() {
  // With the gate closed the press is dropped without even an animation.
  if (!RollGateOpen()) return;
  GameManager* hub = GameManager::instance();
  if (!hub->quickWinController || !hub->quickWinController->quickWinIsRunning) {
    Play(QuickWinAnimator, "moveText");
    return;
  }
  Play(QuickWinAnimator, "click");
  // Sent after the running test, so refused presses are not reported.
  SendDesignEvent("Quick Win");
  if (IQuickWinViewPanel* panel = IUiPanels::Current().quickWinViewPanel()) panel->OpenPanel();
}

void BottomGameplayMenu::OpenAlbum() {
  if (!RollGateOpen()) return;
  GameManager* hub = GameManager::instance();
  if (!hub->albumController || !hub->albumController->IsAlbumActive()) {
    Play(albumAnimator, "move");
    return;
  }
  Play(albumAnimator, "click");
  SendDesignEvent("Album");
  hub->albumController->OpenAlbumBtn();
}

// Only the colour changes. The button still takes presses, and OpenAlbum asks the controller
// itself whether the album is active.
void BottomGameplayMenu::ShowAlbumActive(bool active) {
  if (BtnAlbum == nullptr) return;
  if (auto* image = BtnAlbum->GetComponent<engine::ui::Image>())
    image->color = active ? albumOnColor : albumOffColor;
}

engine::GameObject* BottomGameplayMenu::QuickWinButton() {
  return BtnQuickWin ? &BtnQuickWin->gameObject() : nullptr;
}

engine::GameObject* BottomGameplayMenu::FriendsButton() {
  return BtnFriends ? &BtnFriends->gameObject() : nullptr;
}

engine::GameObject* BottomGameplayMenu::BuildButton() {
  return BtnBuild != nullptr ? &BtnBuild->gameObject() : nullptr;
}

void BottomGameplayMenu::OpenFriends() {
  if (!RollGateOpen()) return;
  Play(friendsAnimator, "click");
  SendDesignEvent("Friends");
  // The hub needs no null test because the gate above proved it exists. The click animation and
  // the event happen even when there is no friends controller.
  if (GameManager* hub = GameManager::instance(); hub->friendsController)
    hub->friendsController->OpenFriendsPanel();
}

// ---- tester buttons ---------------------------------------------------------------------

void BottomGameplayMenu::CreateTestDiceBtn(std::function<void()> action) {
  if (!testDiceBtn || !barRoot) return;
  engine::GameObject* copy = engine::ui::Instantiate(engine(), testDiceBtn, barRoot);
  // The button is looked for on the copy's first child, so the template has to return a holder
  // with the button inside; the count is tested before front() is used.
  if (!copy || copy->transform().childCount() == 0) return;
  auto* button =
      copy->transform().children().front()->gameObject().GetComponent<engine::ui::Button>();
  if (!button) return;
  // The action is moved into the listener, which keeps it alive for as long as the button has it.
  // The inner test matters because calling an empty std::function throws.
  button->onClick.ReplaceListeners([action = std::move(action)] {
    if (action) action();
  });
  // Index 1 makes the copy the second child of the bar.
  copy->transform().SetSiblingIndex(1);
}

void BottomGameplayMenu::CreateTestHeistBtn() {
  if (!testHeistBtn || !BtnDailyReward) return;
  // The copy becomes a child of the daily button, so the template's offset is measured from that
  // button.
  engine::GameObject* copy =
      engine::ui::Instantiate(engine(), testHeistBtn, &BtnDailyReward->gameObject());
  if (auto* button = copy ? copy->GetComponent<engine::ui::Button>() : nullptr) {
    button->onClick.ReplaceListeners([] {
      if (GameManager* hub = GameManager::instance()) hub->TestLoadSceneHeist();
    });
  }
}

void BottomGameplayMenu::CreateTestShutdownBtn() {
  if (!testShutdownBtn || !BtnBuild) return;
  engine::GameObject* copy =
      engine::ui::Instantiate(engine(), testShutdownBtn, &BtnBuild->gameObject());
  if (auto* button = copy ? copy->GetComponent<engine::ui::Button>() : nullptr) {
    // The hub is looked up at the press, not captured, so the listener holds no pointer to it.
    button->onClick.ReplaceListeners([] {
      if (GameManager* hub = GameManager::instance()) hub->TestLoadSceneShutDown();
    });
  }
}

}  // namespace game
