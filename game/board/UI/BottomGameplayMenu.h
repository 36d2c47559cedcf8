#pragma once
// The bottom bar of the gameplay scene as far as the dice loop uses it: the
// dice counter with its bar, the multiplier, the free-dice countdown and the
// roll button. It only shows values other components own, in the texts of
// the HUD (hudtext).

#include <string>

#include "engine/scene/Component.h"
#include "game/core/GamePlay/Management/HubServices.h"

namespace game {

class RollButton;

class BottomGameplayMenu : public engine::Component, public IBottomGameplayMenu {
 public:
  std::string txtDiceMultiplier;  // "ضریب 3"
  std::string txtDiceTotal;       // "تاس 50 / 12"
  std::string FreeDiceTimer;      // written by the dice
  bool FreeDiceTimerVisible = false;
  std::string AddedDiceAnimationNumberText;
  bool addedDiceAnimationVisible = false;
  bool normalMultiButtonVisible = true;
  bool maxMultiButtonVisible = false;
  float DiceTotalProgressFill = 0;
  RollButton* rollDiceButton = nullptr;

  void ShowDice();
  void UpdateDiceMultiplierView(bool isMax, bool openBox) override;
  void UpdateDiceTotalText() override;
  void UpdateDiceTotalProgressBar();
  void playAddDiceAnimation(int diceAdded) override;
  void PlayCloseAnimation() override { addedDiceAnimationVisible = false; }
  void enableRollDice();
  void disableRollDice();

 private:
  engine::Routine HideAddedDice();
  engine::RoutineHandle addedDiceHide_;
};

}  // namespace game
