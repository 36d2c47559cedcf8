/*
 * Creates the tutorial's canvas and everything on it, then hands the pieces to the manager, which
 * reaches them through its own fields. Cover, dialogue box and hand each get a script component
 * whose references are filled before the script is put into its resting state. The manager must
 * already have its defaultAnchor, because the box and the hand take their default position from it
 * during this call.
 */
#include "game/board/UI/TutorialViewBuild.h"

#include "engine/scene/GameObject.h"
#include "engine/text/TextTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/board/Tutorial/DialogueBoxScript.h"
#include "game/board/Tutorial/TutorialCover.h"
#include "game/board/Tutorial/TutorialHandScript.h"
#include "game/board/Tutorial/TutorialManager.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;

namespace {
// Over the panels and the raids' clouds, under the level-up doors.
constexpr int kTutorialSortOrder = 220;
// An alpha of 150 out of 255 dims the screen to roughly 59 percent black and leaves what lies
// behind visible.
constexpr Color kCover{0, 0, 0, 150};
constexpr Color kBox{255, 248, 225, 255};
constexpr Color kBoxText{33, 33, 33, 255};
constexpr Color kHand{255, 193, 7, 255};
constexpr Color kContinue{46, 125, 50, 255};
}  // namespace

void BuildTutorialView(engine::Engine& engine, TutorialManager& manager) {
  ui::Canvas* canvas = ui::CreateCanvas(engine, "TutorialCanvas", kTutorialSortOrder);
  engine::GameObject* root = &canvas->gameObject();

  engine::GameObject* coverRoot = ui::CreateUiObject(root, "TutorialCover");
  // The cover's root fills its parent, giving the bands the whole canvas as their space.
  coverRoot->GetComponent<ui::RectTransform>()->Stretch();
  auto* cover = coverRoot->AddComponent<TutorialCover>();
  // The names follow the index order of the bands array: 0 top, 1 bottom, 2 left, 3 right. The
  // loop runs to the size of that array, so it may hold no more entries than there are names here.
  const char* bandNames[] = {"CoverTop", "CoverBottom", "CoverLeft", "CoverRight"};
  for (std::size_t i = 0; i < cover->bands.size(); ++i)
    cover->bands[i] = ui::CreateImage(coverRoot, bandNames[i], kCover);
  // Hide comes after the loop, once the bands it may have to deal with exist.
  cover->Hide();
  manager.cover = cover;

  auto* box = ui::CreatePanel(root, "DialogueBox", {900, 300}, kBox, 36);
  auto* dialogue = box->gameObject().AddComponent<DialogueBoxScript>();
  dialogue->BoxTransform = box->gameObject().GetComponent<ui::RectTransform>();
  dialogue->txtDialogueBox =
      ui::CreateText(&box->gameObject(), "txtDialogueBox", "", 40, kBoxText, {820, 220});
  dialogue->txtDialogueBox->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  dialogue->skipIcon = &RoundImage(&box->gameObject(), "skipIcon", kContinue, 36)->gameObject();
  ui::OffsetFromParent(dialogue->skipIcon, {-400, 110});
  dialogue->defaultPos = manager.defaultAnchor;
  // The reset comes last, when the transform, text, icon and default position are all set; the
  // hand below keeps the same order.
  dialogue->ResetPanel();
  manager._dialogueBoxScript = dialogue;

  auto* hand = RoundImage(root, "TutorialHand", kHand, 80);
  auto* handScript = hand->gameObject().AddComponent<TutorialHandScript>();
  handScript->handTransform = hand->gameObject().GetComponent<ui::RectTransform>();
  handScript->defaultPos = manager.defaultAnchor;
  handScript->ResetHand();
  manager._tutorialHandScript = handScript;

  manager.SkipBtn =
      ui::CreateButton(root, TutorialManager::kSkipButtonName, "ادامه", {320, 120}, kContinue);
  ui::PlaceOnCanvas(&manager.SkipBtn->gameObject(), {540, 1560});
  // The button has no script to reset it, so it is switched off directly.
  manager.SkipBtn->gameObject().SetActive(false);
}

}  // namespace game
