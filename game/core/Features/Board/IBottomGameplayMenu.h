#pragma once
// The bottom bar of the gameplay HUD. Every operation does nothing by default.

#include <functional>

namespace engine {
class GameObject;
}

namespace game {

// The bottom bar of the gameplay HUD.
class IBottomGameplayMenu {
 public:
  virtual ~IBottomGameplayMenu() = default;
  // Refreshes the multiplier and the dice counter.
  virtual void ShowDice() {}
  virtual void UpdateDiceMultiplierView(bool /*isMax*/, bool /*openBox*/) {}
  virtual void UpdateDiceTotalText() {}
  // The added-dice badge ("+" and the count).
  virtual void playAddDiceAnimation(int /*diceAdded*/) {}
  virtual void PlayCloseAnimation() {}
  // The tester buttons: the test-dice button runs `action`.
  virtual void CreateTestDiceBtn(std::function<void()> /*action*/) {}
  virtual void CreateTestHeistBtn() {}
  virtual void CreateTestShutdownBtn() {}
  // Whether the roll button answers presses; tutorials and the return to the
  // board switch it off and on.
  virtual bool RollDiceAnswers() const { return true; }
  virtual void enableRollDice() {}
  virtual void disableRollDice() {}
  // The album button's look: lit while the album is on, dimmed while it is off.
  virtual void ShowAlbumActive(bool /*active*/) {}
  // The Build button, for the features that decorate it; none when the bar
  // has no Build button.
  virtual engine::GameObject* BuildButton() { return nullptr; }
  // The quick-win button, which the quick-win icon decorates; none when the
  // bar has none.
  virtual engine::GameObject* QuickWinButton() { return nullptr; }
  // The friends button, which the friends dot decorates; none when the bar has none.
  virtual engine::GameObject* FriendsButton() { return nullptr; }
};

}  // namespace game
