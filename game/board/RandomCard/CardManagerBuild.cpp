/*
 * Builds the overlay that chance cards appear on and gives the card manager four functions, one
 * for each kind of card. No card exists yet when BuildCardManager returns: calling one of those
 * functions with a container builds the card there, wires its parts into a RandomCardScript and
 * returns that script. The container also holds the dim layer, whose button becomes the manager's
 * click target.
 */
#include "game/board/RandomCard/CardManagerBuild.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/board/RandomCard/CardManager.h"
#include "game/board/RandomCard/RandomCardScript.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;

namespace {

// Above the board and the HUD, below the panels.
constexpr int kCardSortOrder = 90;
constexpr engine::Vector2 kCardSize{600, 820};
constexpr Color kBack{94, 53, 177, 255};
constexpr Color kInk{33, 33, 33, 255};

// A card template: the back (shown until the flip) and the face with the
// kind's title, the amount and the multiplier.
CardManager::CardTemplate Template(std::string title, Color face) {
  // The closure owns its title and colour, so it can build any number of cards long after Template
  // has returned.
  return [title = std::move(title), face](engine::GameObject* container) {
    ui::Image* card = ui::CreatePanel(container, "RandomCard", kCardSize, face, 40);
    // The card and its back take no raycasts, so a tap on them can reach the full-screen button
    // behind.
    card->raycastTarget = false;
    auto* script = card->gameObject().AddComponent<RandomCardScript>();

    ui::Image* back = ui::CreatePanel(&card->gameObject(), "Back", kCardSize, kBack, 40);
    back->raycastTarget = false;
    CenteredLabel(&back->gameObject(), "BackTitle", "کارت شانس", 64, {520, 110});
    ui::OffsetFromParent(CenteredLabel(&back->gameObject(), "Hint", "بزن تا برگرده", 36, {520, 70}),
                         {0, 300});
    script->backFace = &back->gameObject();

    engine::GameObject* front = ui::CreateUiObject(&card->gameObject(), "Front", kCardSize);
    ui::OffsetFromParent(CenteredLabel(front, "Title", title, 60, {520, 100}, kInk), {0, -280});
    // Left empty here; RandomCardScript::Initialize writes the amount, and a reward of 0 leaves it
    // blank.
    script->rewardText = CenteredLabel(front, "RewardText", "", 96, {520, 140}, kInk);
    ui::OffsetFromParent(script->rewardText, {0, -40});
    script->multiPlierImage = RoundImage(front, "MultiplierBadge", Color{255, 179, 0, 255}, 150);
    ui::OffsetFromParent(script->multiPlierImage, {0, 170});
    script->multiplierText =
        CenteredLabel(&script->multiPlierImage->gameObject(), "MultiplierText", "", 48, {140, 70});
    ui::OffsetFromParent(CenteredLabel(front, "Hint", "بزن تا بگیری", 36, {520, 70}, kInk),
                         {0, 330});
    // Matches the script's initial flipped = false; FlipCard swaps the two faces.
    front->SetActive(false);
    script->frontFace = front;
    return script;
  };
}

}  // namespace

CardManager* BuildCardManager(engine::Scene& scene, engine::Transform* parent) {
  auto* manager = scene.CreateGameObject("CardManager", parent)->AddComponent<CardManager>();
  ui::Canvas* canvas = ui::CreateCanvas(scene.engine(), "ChanceCards", kCardSortOrder);
  engine::GameObject* container = &canvas->gameObject();
  ui::Image* dim = ui::CreateImage(container, "ChanceCardBtn", kPanelDim, {0, 0});
  dim->GetComponent<ui::RectTransform>()->Stretch();
  auto* button = dim->gameObject().AddComponent<ui::Button>();
  // The button's graphic is the whole dim layer, so a press effect would tint the full screen.
  button->transition = ui::Selectable::Transition::None;
  button->SetTargetGraphic(dim);
  manager->clickBtn = button;
  manager->parentCardsTransform = container;
  manager->incomeRandomCard = Template("پول", Color{255, 241, 118, 255});
  manager->diceRandomCard = Template("تاس", Color{200, 230, 201, 255});
  manager->railroadRandomCard = Template("برو به ایستگاه", Color{179, 229, 252, 255});
  manager->cashGrabRandomCard = Template("قاپیدن پول", Color{255, 204, 128, 255});
  // Starts hidden so that the dim layer does not cover the board; RandomCardScript::CloseRoutine
  // hides it again after the last card.
  container->SetActive(false);
  return manager;
}

}  // namespace game
