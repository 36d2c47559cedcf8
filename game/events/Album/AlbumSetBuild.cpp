// The set page: its cover, its rewards or completed mark, a grid of card
// cells (right to left, three to a row) and the large card over it.

#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/events/Album/AlbumCardPrefab.h"
#include "game/events/Album/AlbumSetPanelResponsive.h"
#include "game/events/Album/AlbumViewBuild.h"
#include "game/events/Album/AlbumViewSet.h"
#include "game/events/Album/AlbumViewShowCard.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

namespace {

// Three cells and the two gaps of 20 make a row of 3 * 290 + 2 * 20 = 910, which fits the 940 wide
// page with 30 to spare. A wider cell or gap must keep that sum within 940.
constexpr Vector2 kCell{290, 400};
constexpr Color kCellBg{55, 71, 79, 255};
constexpr Color kStarOff{96, 125, 139, 255};
constexpr Color kStarOn{255, 202, 40, 255};
constexpr Color kBadge{229, 57, 53, 255};
constexpr Color kRed{198, 40, 40, 255};

ui::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& value,
                int size, Vector2 box, Vector2 at, Color color = ui::WidgetColors::kText) {
  ui::Text* text = CenteredLabel(parent, name, value, size, box, color);
  PlaceAbove(text, at);
  return text;
}

// The picture takes no pointer hits, so one laid on a card cell does not stand between a tap and
// the cell's button.
ui::Image* Picture(engine::GameObject* parent, const std::string& name, Vector2 size, Vector2 at) {
  ui::Image* image = ui::CreatePanel(parent, name, size, Color{92, 107, 192, 255}, 20);
  image->raycastTarget = false;
  PlaceAbove(image, at);
  return image;
}

// Four star marks in a row, the first on the right.
template <class Marks>
void StarRow(engine::GameObject* parent, const std::string& name, Color color, float y,
             float diameter, Marks& marks) {
  // The count comes from the caller's container, but the 1.5 centres a row of exactly four. With a
  // diameter of 34 the step is 42, so the marks sit at x = 63, 21, -21 and -63; another count
  // would sit off centre.
  for (int i = 0; i < static_cast<int>(marks.size()); ++i) {
    ui::Image* star = RoundImage(parent, name + std::to_string(i), color, diameter);
    PlaceAbove(star, {(1.5f - float(i)) * (diameter + 8), y});
    // Index 0 is the rightmost mark, so lighting the first n entries fills the row from the right.
    // The marks start hidden, and whoever fills the card switches on the ones it needs.
    marks[std::size_t(i)] = &star->gameObject();
    star->gameObject().SetActive(false);
  }
}

// Makes one empty cell under `container`, wires its parts into the AlbumCardPrefab and returns the
// cell's root. The root is the button itself, so the whole cell can be tapped. Texts start empty,
// and the stars and the count badge start hidden until the cell is filled.
engine::GameObject* BuildCardCell(engine::GameObject* container) {
  ui::Button* button = ui::CreateButton(container, "AlbumCard", "", kCell, kCellBg);
  engine::GameObject* root = &button->gameObject();
  auto* cell = root->AddComponent<AlbumCardPrefab>();
  cell->cardBtn = button;
  cell->cardImage = Picture(root, "cardImage", {250, 250}, {0, 45});
  // Both name labels take the same box, so only one of them can be shown at a time without the
  // texts overlapping.
  cell->activeCardNameTxt = Label(root, "activeCardNameTxt", "", 30, {270, 50}, {0, -115});
  cell->deactiveCardNameTxt =
      Label(root, "deactiveCardNameTxt", "", 30, {270, 50}, {0, -115}, Color{144, 164, 174, 255});
  // The unlit marks lie under the lit ones.
  StarRow(root, "StarOff", kStarOff, -165, 34, cell->starsOff);
  StarRow(root, "StarOn", kStarOn, -165, 34, cell->starsOn);
  // The count text is a child of the badge, so switching the badge hides both. With a radius of 35
  // at (-105, 160) it reaches 140 and 195 from the centre, just inside the cell's half size of 145
  // by 200.
  cell->cardCountObject = &RoundImage(root, "cardCountObject", kBadge, 70)->gameObject();
  PlaceAbove(cell->cardCountObject, {-105, 160});
  cell->cardCountTxt = Label(cell->cardCountObject, "cardCountTxt", "", 28, {70, 50}, {0, 0});
  cell->cardCountObject->SetActive(false);
  return root;
}

// Builds the single large card, reused for whichever card is opened, so its name is empty and its
// stars are off here. With null `panels` the object is created without a parent.
AlbumViewShowCard* BuildAlbumViewShowCard(engine::Scene& scene, engine::GameObject* panels) {
  auto* view = scene.CreateGameObject("AlbumViewShowCard", panels ? &panels->transform() : nullptr)
                   ->AddComponent<AlbumViewShowCard>();
  view->PanelId = "AlbumShowCard";
  PanelFrame frame = BuildPanelFrame(*view, {700, 1000});
  view->cardImage = Picture(frame.card, "cardImage", {600, 600}, {0, 120});
  view->activeCardNameTxt = Label(frame.card, "activeCardNameTxt", "", 52, {640, 80}, {0, -250});
  StarRow(frame.card, "Star", kStarOn, -340, 60, view->stars);
  view->closeButton = ui::CreateButton(frame.card, "AlbumCardCloseButton", "×", {100, 100}, kRed);
  PlaceAbove(view->closeButton, {290, 440});
  return view;
}

}  // namespace

// Builds the set page and, at the end, the large card that belongs to it, so a caller needs only
// this one call. The page comes out without card cells or reward amounts; the view supplies those
// later.
AlbumViewSet* BuildAlbumViewSet(engine::Scene& scene, engine::GameObject* panels) {
  auto* view = scene.CreateGameObject("AlbumViewSet", panels ? &panels->transform() : nullptr)
                   ->AddComponent<AlbumViewSet>();
  view->PanelId = "AlbumSet";
  view->Behavior = PanelBehavior::StayOpen;
  PanelFrame frame = BuildPanelFrame(*view, {1000, 1600});
  engine::GameObject* card = frame.card;
  view->coverSetBg = Picture(card, "coverSetBg", {960, 300}, {0, 630});
  view->coverSetImage = Picture(card, "coverSetImage", {300, 220}, {280, 630});
  view->coverSetName = Picture(card, "coverSetName", {420, 90}, {-150, 630});
  view->closeButton = ui::CreateButton(card, "AlbumSetCloseButton", "×", {110, 110}, kRed);
  PlaceAbove(view->closeButton, {420, 730});

  // The reward group and the completed mark share the strip at y 430, so they must not be visible
  // together. The title and both amounts hang under one object so that a single switch hides them;
  // the page starts with the rewards shown and the mark hidden.
  view->rewardSet = ui::CreateUiObject(card, "rewardSet", {900, 90});
  PlaceAbove(view->rewardSet, {0, 430});
  Label(view->rewardSet, "RewardTitle", "جایزه‌ی دسته", 32, {300, 60}, {300, 0});
  view->cashRewardTxt = Label(view->rewardSet, "cashRewardTxt", "", 32, {280, 60}, {20, 0});
  view->diceRewardTxt = Label(view->rewardSet, "diceRewardTxt", "", 32, {240, 60}, {-300, 0});
  view->setCompletedTik =
      &Label(card, "setCompletedTik", "این دسته کامل شده", 38, {900, 70}, {0, 430})->gameObject();
  view->setCompletedTik->SetActive(false);

  // The grid sits inside a page object of its own size, so that the responsive component can scale
  // the page and shrink cells, gaps and texts together without touching the grid's settings.
  engine::GameObject* page = ui::CreateUiObject(card, "setPanelRect", {940, 1100});
  PlaceAbove(page, {0, -190});
  view->cardsContainer = ui::CreateUiObject(page, "cardsContainer", {940, 1100});
  auto* grid = view->cardsContainer->AddComponent<ui::GridLayoutGroup>();
  grid->cellSize = kCell;
  grid->spacing = {20, 20};
  grid->startCorner = ui::GridLayoutGroup::Corner::UpperRight;
  grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  grid->childAlignment = ui::TextAnchor::UpperCenter;
  // The function is stored, not called: no cell exists after the build, and the view makes each
  // one through it.
  view->cardTemplate = BuildCardCell;
  view->deactiveCardSprite = "album/card_locked";

  // The ratio is measured on the whole panel object, not on the card: the card is asked for at
  // 1000 by 1600, a ratio of 1.6, which would never pass the 1.8 limit. Only the grid page is
  // scaled; cover and rewards keep their size.
  auto* responsive = card->AddComponent<AlbumSetPanelResponsive>();
  responsive->fullPageRect = frame.panelObject->GetComponent<ui::RectTransform>();
  responsive->setPanelRect = page->GetComponent<ui::RectTransform>();

  // Created after the set page and under the same parent, so it comes later among the siblings and
  // lies over the page.
  view->_viewShowCard = BuildAlbumViewShowCard(scene, panels);
  return view;
}

}  // namespace game
