/*
 * Builds the jail's views on a canvas of their own and hands their pointers to a new JailManager,
 * which drives them from then on. The manager's object sits under the given parent, while the
 * views hang from the canvas. The roll button is the one control wired here, and it calls
 * RollForJail. Everything starts hidden, and diceManager is not set here.
 */
#include "game/board/TileAction/JailManagerBuild.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/board/TileAction/JailManager.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

namespace {

// Above the board and the HUD, below the panels.
constexpr int kJailSortOrder = 90;
constexpr Color kJailCard{38, 50, 56, 240};
constexpr Color kBars{120, 144, 156, 255};
constexpr Color kWin{46, 125, 50, 255};
constexpr Color kLose{198, 40, 40, 255};
constexpr Color kInk{33, 33, 33, 255};

// Makes a coloured card at a canvas position and returns its object, so callers can attach labels
// or switch it on and off. It is not a raycast target, so it takes no taps itself.
engine::GameObject* Panel(engine::GameObject* parent, const char* name, Vector2 size, Color color,
                          Vector2 at) {
  ui::Image* image = ui::CreatePanel(parent, name, size, color, 36);
  image->raycastTarget = false;
  ui::PlaceOnCanvas(&image->gameObject(), at);
  return &image->gameObject();
}

// Returns the label on the die, not the die itself, because the face is what changes with a roll;
// it starts blank. Sliced mode keeps the rounded corners in shape at 150 x 150. With x at 110 and
// -110, the two dice leave a gap of 70.
ui::Text* Die(engine::GameObject* parent, const char* name, float x) {
  ui::Image* die = ui::CreateImage(parent, name, Color::White(), {150, 150});
  die->sprite = ui::RoundedSprite(24);
  die->type = engine::SpriteMode::Sliced;
  die->raycastTarget = false;
  ui::OffsetFromParent(die, {x, 40});
  return CenteredLabel(&die->gameObject(), "Face", "", 90, {140, 140}, kInk);
}

}  // namespace

JailManager* BuildJailManager(engine::Scene& scene, engine::Transform* parent) {
  auto* jail = scene.CreateGameObject("JailManager", parent)->AddComponent<JailManager>();
  ui::Canvas* canvas = ui::CreateCanvas(scene.engine(), "Jail", kJailSortOrder);
  engine::GameObject* root = &canvas->gameObject();

  jail->whistleObject = Panel(root, "Whistle", {420, 160}, Color{255, 213, 79, 255}, {540, 500});
  CenteredLabel(jail->whistleObject, "Text", "زندان!", 72, {400, 140}, kInk);

  jail->jailBarObject = Panel(root, "JailBar", {900, 80}, kBars, {540, 420});
  CenteredLabel(jail->jailBarObject, "Text", "زندان", 48, {880, 70});

  jail->panel = Panel(root, "JailPanel", {900, 760}, kJailCard, {540, 860});
  ui::OffsetFromParent(
      CenteredLabel(jail->panel, "Title", "یک جفت بیار تا آزاد بشی", 50, {840, 90}), {0, -300});
  jail->chancesRemainingText =
      CenteredLabel(jail->panel, "ChancesRemainingText", "", 44, {600, 70});
  ui::OffsetFromParent(jail->chancesRemainingText, {0, -200});
  jail->firstDiceText = Die(jail->panel, "FirstDice", 110);
  jail->secondDiceText = Die(jail->panel, "SecondDice", -110);
  jail->multiPlierImage = RoundImage(jail->panel, "MultiplierBadge", Color{255, 179, 0, 255}, 120);
  ui::OffsetFromParent(jail->multiPlierImage, {330, -200});
  jail->multiplierText =
      CenteredLabel(&jail->multiPlierImage->gameObject(), "MultiplierText", "", 42, {110, 60});

  // The win and lose panels share one place on the card, so just one of them should be active at a
  // time.
  ui::Image* win = ui::CreatePanel(jail->panel, "WinPanel", {780, 150}, kWin, 30);
  win->raycastTarget = false;
  ui::OffsetFromParent(win, {0, 270});
  ui::OffsetFromParent(
      CenteredLabel(&win->gameObject(), "Caption", "آزاد شدی! جایزه تاس", 40, {480, 70}), {120, 0});
  jail->rewardText = CenteredLabel(&win->gameObject(), "RewardText", "", 56, {240, 80});
  ui::OffsetFromParent(jail->rewardText, {-250, 0});
  jail->winPanel = &win->gameObject();

  ui::Image* lose = ui::CreatePanel(jail->panel, "LosePanel", {780, 150}, kLose, 30);
  lose->raycastTarget = false;
  ui::OffsetFromParent(lose, {0, 270});
  ui::OffsetFromParent(CenteredLabel(&lose->gameObject(), "Caption", "جریمه زندان", 40, {480, 70}),
                       {120, 0});
  jail->penaltyText = CenteredLabel(&lose->gameObject(), "PenaltyText", "", 56, {240, 80});
  ui::OffsetFromParent(jail->penaltyText, {-250, 0});
  jail->losePanel = &lose->gameObject();

  jail->bottomPanel = Panel(root, "JailBottomPanel", {900, 260}, kJailCard, {540, 1560});
  // The button sits in a panel of its own inside the bottom card, so it can be switched without
  // hiding the card.
  jail->rollPanel = ui::CreateUiObject(jail->bottomPanel, "RollPanel", {900, 260});
  jail->rollButton = ui::CreateButton(jail->rollPanel, "JailRollBtn", "بریز", {420, 150});
  // The listener holds a plain pointer, so the manager has to live as long as the button can be
  // pressed.
  jail->rollButton->onClick.AddListener([jail] { jail->RollForJail(); });

  // The win and lose panels need their own hiding, since as children of the jail panel they would
  // appear as soon as it is shown. The roll panel needs none: it stays out of sight with its
  // parent, the bottom panel.
  for (engine::GameObject* hidden : {jail->whistleObject, jail->jailBarObject, jail->panel,
                                     jail->bottomPanel, jail->winPanel, jail->losePanel})
    hidden->SetActive(false);
  return jail;
}

}  // namespace game
