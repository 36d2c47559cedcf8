#pragma once
// The testers' dice panel on the board: the two faces of the next rolls, and
// a switch back to random dice. It exists only when the test dice are on
// ("CustomDiceTest" 1) as the board's UI starts; the UI hub wires its fields
// to the dice.

#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class InputField;
}

namespace game {

class TestDicePanelScript : public BasePanel {
 public:
  static constexpr const char* kCustomDiceKey = "CustomDiceTest";

  engine::GameObject* randomDiceCheckGO = nullptr;
  engine::ui::InputField* firstNumber = nullptr;
  engine::ui::InputField* secondNumber = nullptr;
  bool randomDice = false;

  // Random dice on or off; the next roll follows.
  void ToggleRandomDice();
};

}  // namespace game
