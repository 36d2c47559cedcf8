/*
 * Offers three pawns as buttons and turns the first tap into a gained, active pawn. Start wires
 * the buttons; a tap starts a short routine and closes the panel, and the routine then calls the
 * pawn controller and moves the intro on. The chosen_ flag keeps a second tap from starting that
 * routine again.
 */
#include "game/board/CharacterPawn/PawnSelectionTutorial.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/core/Features/Board/IPawnController.h"
#include "game/core/Features/Board/ITutorialManager.h"
#include "game/rewards/RewardPanel/SpriteKey.h"

namespace game {

void PawnSelectionTutorial::Start() {
  PawnButtonAction(firstOptionPawn, firstOptionMaskImage, hatIcon, hatMask, config::PawnType::Hat);
  PawnButtonAction(secondOptionPawn, secondOptionMaskImage, carIcon, carMask,
                   config::PawnType::Car);
  PawnButtonAction(thirdOptionPawn, thirdOptionMaskImage, penguinIcon, penguinMask,
                   config::PawnType::Penguin);
}

void PawnSelectionTutorial::OpenPanel() {
  // Opening the panel again allows a new choice.
  chosen_ = false;
  BasePanel::OpenPanel();
}

void PawnSelectionTutorial::PawnButtonAction(engine::ui::Button* pawnBtn,
                                             engine::ui::Image* maskImage, const std::string& icon,
                                             const std::string& maskIcon, config::PawnType type) {
  if (!pawnBtn) return;
  SetSpriteKey(dynamic_cast<engine::ui::Image*>(pawnBtn->targetGraphic()), icon);
  SetSpriteKey(maskImage, maskIcon);
  // Cleared first, so wiring a button twice still leaves one listener on it.
  pawnBtn->onClick.RemoveAllListeners();
  pawnBtn->onClick.AddListener([this, type] {
    // The listener runs again for a second tap before the closing panel
    // hides: only the first one chooses, so the intro advances once.
    if (chosen_) return;
    chosen_ = true;
    StartCoroutine(choice_, ChangePawnIE(type));
    ClosePanel();
  });
}

engine::Routine PawnSelectionTutorial::ChangePawnIE(config::PawnType type) {
  co_await engine::Wait(kChoiceDelaySeconds);
  if (pawnController) {
    pawnController->GetNewPawn(type);
    pawnController->ChangeActivePawn(type);
    pawnController->ChangePawnIE(false);
  }
  // The controller's ChangePawnIE only starts the swap, so the intro moves on while the figure is
  // still changing. It moves on without a controller too.
  if (tutorialManager) tutorialManager->NextStep();
}

engine::Vector3 PawnSelectionTutorial::GetPawnPostition() const {
  return tutorialPos ? tutorialPos->position() : transform().position();
}

}  // namespace game
