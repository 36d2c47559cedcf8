#pragma once
// The intro's pawn choice: three buttons (the hat, the car, the penguin).
// The first tap gains and activates that pawn, swaps the figure on the
// board and advances the intro once; the panel closes at once, and taps
// while it closes do nothing.

#include <string>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/core/config/ConfigEnums.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class IPawnController;
class ITutorialManager;

class PawnSelectionTutorial : public BasePanel {
 public:
  static constexpr double kChoiceDelaySeconds = 0.25;

  engine::ui::Button* firstOptionPawn = nullptr;
  engine::ui::Button* secondOptionPawn = nullptr;
  engine::ui::Button* thirdOptionPawn = nullptr;
  engine::Transform* tutorialPos = nullptr;
  engine::ui::Image* firstOptionMaskImage = nullptr;
  engine::ui::Image* secondOptionMaskImage = nullptr;
  engine::ui::Image* thirdOptionMaskImage = nullptr;
  std::string hatIcon = "pawns/Hat", hatMask = "pawns/Hat_locked", carIcon = "pawns/Car",
              carMask = "pawns/Car_locked", penguinIcon = "pawns/Penguin",
              penguinMask = "pawns/Penguin_locked";
  // Siblings built with the board: the pawns it hands out and the intro it advances.
  IPawnController* pawnController = nullptr;
  ITutorialManager* tutorialManager = nullptr;

  void PawnButtonAction(engine::ui::Button* pawnBtn, engine::ui::Image* maskImage,
                        const std::string& icon, const std::string& maskIcon,
                        config::PawnType type);
  engine::Vector3 GetPawnPostition() const;
  // A choice has been taken (the panel's taps are spent).
  bool HasChosen() const { return chosen_; }
  void OpenPanel() override;
  using BasePanel::OpenPanel;

 protected:
  void Start() override;

 private:
  engine::Routine ChangePawnIE(config::PawnType type);

  bool chosen_ = false;
  engine::RoutineHandle choice_;
};

}  // namespace game
