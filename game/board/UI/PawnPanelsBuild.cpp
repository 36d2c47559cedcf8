/*
 * Builds two pawn panels as object trees and hands back the component that drives each one. Both
 * builders work alike: create the component on a new object, give it its PanelId, let
 * BuildPanelFrame supply the card, then place widgets on that card and store pointers to them in
 * the component's fields. Names, pictures and counts start blank here, since only the layout is
 * made. Offsets are measured from the parent, with x growing to the right and y growing downwards.
 */
#include "game/board/UI/PawnPanelsBuild.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/board/CharacterPawn/PawnSelectionTutorial.h"
#include "game/board/CharacterPawn/PawnShelfItem.h"
#include "game/board/CharacterPawn/PawnShelfView.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;

namespace {
// Fifteen slots in three columns make five rows; another count changes the number of rows, and the
// card's height of 1500 has to hold them.
constexpr int kShelfSlots = 15;
constexpr int kColumns = 3;
constexpr Color kPlate{69, 90, 100, 255};
constexpr Color kTick{102, 187, 106, 255};
constexpr Color kClose{198, 40, 40, 255};
}  // namespace

// The pointers stored in the shelf and its slots refer to scene objects and own nothing. The click
// handlers capture raw pointers too, so the buttons must not fire after the shelf or its slots are
// gone.
PawnShelfView* BuildPawnShelfView(engine::Scene& scene, engine::Transform* parent) {
  auto* shelf = scene.CreateGameObject("PawnShelfView", parent)->AddComponent<PawnShelfView>();
  shelf->PanelId = "PawnShelf";
  PanelFrame frame = BuildPanelFrame(*shelf, {960, 1500});
  engine::GameObject* card = frame.card;
  ui::OffsetFromParent(CenteredLabel(card, "Title", "مهره‌ها", 56, {600, 90}), {0, -660});
  shelf->pawnCountText = CenteredLabel(card, "pawnCountText", "", 40, {200, 70});
  ui::OffsetFromParent(shelf->pawnCountText, {-340, -660});
  for (int i = 0; i < kShelfSlots; ++i) {
    // Right to left, row by row.
    const float x = 290.0f - 290.0f * float(i % kColumns);
    // The integer division picks the row and the remainder above picks the column: slot 4 has
    // remainder 1 and row 1, so it sits at x 0, y -250, while slot 14 ends the grid at x -290, y
    // 500.
    const float y = -500.0f + 250.0f * float(i / kColumns);
    ui::Button* button =
        ui::CreateButton(card, "PawnShelfItem" + std::to_string(i), "", {240, 230}, kPlate);
    ui::OffsetFromParent(button, {x, y});
    engine::GameObject* root = &button->gameObject();
    auto* slot = root->AddComponent<PawnShelfItem>();
    // The button's own background doubles as the plate under the pawn. The cast gives null if the
    // target graphic is not an Image.
    slot->underPawnImage = dynamic_cast<ui::Image*>(button->targetGraphic());
    slot->pawnImage = RoundImage(root, "pawnImage", Color::White(), 130);
    ui::OffsetFromParent(slot->pawnImage, {0, -25});
    // Picture and tick start switched off, so a slot that has not been filled shows just its
    // plate.
    slot->pawnImage->gameObject().SetActive(false);
    slot->pawnName = CenteredLabel(root, "pawnName", "", 30, {220, 50});
    ui::OffsetFromParent(slot->pawnName, {0, 80});
    slot->selectedGreenTick = &RoundImage(root, "selectedGreenTick", kTick, 50)->gameObject();
    ui::OffsetFromParent(slot->selectedGreenTick, {90, -85});
    slot->selectedGreenTick->SetActive(false);
    button->onClick.AddListener([slot] { slot->ClickOnItem(); });
    // Slots are appended in creation order, so the position in shelfItems matches the number in
    // the object's name and the right-to-left place in the grid.
    shelf->shelfItems.push_back(slot);
  }
  ui::Button* close = ui::CreateButton(card, "ButtonClose", "×", {110, 110}, kClose);
  ui::OffsetFromParent(close, {400, -660});
  close->onClick.AddListener([shelf] { shelf->ClosePanel(); });
  // A press on the backdrop closes the shelf just as the close button does. BlackBgButton is not
  // created here, so BuildPanelFrame has to run before this line.
  shelf->BlackBgButton->onClick.AddListener([shelf] { shelf->ClosePanel(); });
  return shelf;
}

PawnSelectionTutorial* BuildPawnSelectionTutorial(engine::Scene& scene, engine::Transform* parent) {
  auto* choice = scene.CreateGameObject("PawnSelectionTutorial", parent)
                     ->AddComponent<PawnSelectionTutorial>();
  choice->PanelId = "PawnSelectionTutorial";
  PanelFrame frame = BuildPanelFrame(*choice, {960, 760});
  engine::GameObject* card = frame.card;
  ui::OffsetFromParent(
      CenteredLabel(card, "Title", "مهره‌ات را انتخاب کن", 50, {800, 90}),
      {0, -280});
  // Each row pairs an option's texts with the addresses of the two component fields it fills, so
  // one loop can build all three options and write straight into the component.
  struct Option {
    const char* name;
    const char* label;
    ui::Button** button;
    ui::Image** mask;
  };
  const Option options[] = {
      {"firstOptionPawn", "کلاه", &choice->firstOptionPawn, &choice->firstOptionMaskImage},
      {"secondOptionPawn", "ماشین", &choice->secondOptionPawn, &choice->secondOptionMaskImage},
      {"thirdOptionPawn", "پنگوئن", &choice->thirdOptionPawn, &choice->thirdOptionMaskImage},
  };
  for (int i = 0; i < 3; ++i) {
    ui::Button* button = ui::CreateButton(card, options[i].name, "", {260, 320}, kPlate);
    // The first option lands on the right at x 290, the second in the middle at 0 and the third on
    // the left at -290, which follows the right-to-left reading order.
    ui::OffsetFromParent(button, {290.0f - 290.0f * float(i), 20});
    *options[i].mask = RoundImage(&button->gameObject(), "Mask", Color::White(), 150);
    ui::OffsetFromParent(*options[i].mask, {0, -40});
    ui::OffsetFromParent(
        CenteredLabel(&button->gameObject(), "Name", options[i].label, 36, {240, 60}), {0, 110});
    *options[i].button = button;
  }
  // An empty 10 by 10 object that serves purely as a position, 300 below the card's centre; the
  // component keeps its transform.
  choice->tutorialPos = &ui::CreateUiObject(card, "tutorialPos", {10, 10})->transform();
  ui::OffsetFromParent(&choice->tutorialPos->gameObject(), {0, 300});
  return choice;
}

}  // namespace game
