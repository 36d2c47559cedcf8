#pragma once
// The bottom bar of the gameplay scene: the dice counter with its bar, the
// free-dice countdown, the multiplier button with its normal look and its
// look at the highest allowed multiplier, the "+N" of added dice, the roll
// button and the buttons of the daily reward, quick win, album, friends and
// the build view. It only shows values other components own and forwards the
// presses; tester flags add their buttons when the UI hub starts.

#include <functional>
#include <string>

#include "engine/render/Types.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Template.h"
#include "game/core/Features/Board/IBottomGameplayMenu.h"

namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class MultiPlierUI;
class RollButton;

class BottomGameplayMenu : public engine::Component, public IBottomGameplayMenu {
 public:
  static constexpr double kAddedDiceShownSeconds = 1.2;

  engine::ui::Text* txtDiceMultiplier = nullptr;  // the multiplier, a plain number
  engine::ui::Text* txtDiceTotal = nullptr;       // capacity " / " dice, in logical order
  std::string FreeDiceTimer;                      // written by the dice
  bool FreeDiceTimerVisible = false;
  engine::ui::Text* AddedDiceAnimationNumberText = nullptr;
  // The tester buttons' templates.
  engine::ui::Template testDiceBtn, testHeistBtn, testShutdownBtn;
  engine::GameObject* MultiDice = nullptr;
  engine::GameObject* addedDiceAnimationObject = nullptr;
  engine::GameObject* normalMultiButton = nullptr;
  engine::GameObject* maxMultiButton = nullptr;
  engine::ui::Image* DiceTotalProgressFill = nullptr;
  engine::anim::Animator* buttomGamePlayMenuAnim = nullptr;
  engine::anim::Animator* QuickWinAnimator = nullptr;
  engine::anim::Animator* albumAnimator = nullptr;
  engine::anim::Animator* friendsAnimator = nullptr;
  // The daily button's own feedback.
  engine::anim::Animator* dailyRewardAnimator = nullptr;
  engine::ui::Button* BtnBuild = nullptr;
  engine::ui::Button* BtnDailyReward = nullptr;
  engine::ui::Button* BtnQuickWin = nullptr;
  engine::ui::Button* BtnAlbum = nullptr;
  // The album button's colours while the album is on and while it is off.
  engine::Color albumOnColor{21, 101, 192, 255};
  engine::Color albumOffColor{84, 110, 122, 255};
  engine::ui::Button* BtnFriends = nullptr;
  engine::ui::Button* BtnMultiDice = nullptr;
  RollButton* BtnRollDice = nullptr;
  RollButton* rollDiceButton = nullptr;
  MultiPlierUI* multiPlierUI = nullptr;
  engine::Transform* posTutorialHand = nullptr;
  // The bar's widget root, where the test-dice button goes.
  engine::GameObject* barRoot = nullptr;

  void ShowDice() override;
  void UpdateDiceMultiplierView(bool isMax, bool openBox) override;
  void UpdateDiceTotalText() override;
  void UpdateDiceTotalProgressBar();
  void playAddDiceAnimation(int diceAdded) override;
  void PlayCloseAnimation() override;
  bool RollDiceAnswers() const override;
  void enableRollDice() override;
  void disableRollDice() override;

  // The feature buttons (bound in the scene).
  void OpenDailyPanel();
  void OpenQuickWInPanel();
  void OpenAlbum();
  void OpenFriends();

  void CreateTestDiceBtn(std::function<void()> action) override;
  void CreateTestHeistBtn() override;
  void CreateTestShutdownBtn() override;
  void ShowAlbumActive(bool active) override;
  engine::GameObject* BuildButton() override;
  engine::GameObject* QuickWinButton() override;
  engine::GameObject* FriendsButton() override;

  // The fill of the dice bar: the dice over the capacity (above 1 shows
  // full); a capacity of 0 or less shows full while any die is held.
  static float DiceFill(int totalDice, int capacity);

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  engine::Routine waitForAddDiceAnimationToDeActive();
  void SendDesignEvent(const std::string& buttonName);
  engine::RoutineHandle addedDiceHide_;
};

}  // namespace game
