/*
 * Builds the board's widgets once, then redraws them each frame from the state the game's managers
 * hold. BuildBoardView makes two canvases, the board's, whose world node the camera scales, and
 * the HUD's, and gives the managers hooks that build rent markers, pick-ups and scenery figures on
 * demand. LateUpdate then polls the managers, and the view's "shown" and "seen" fields remember
 * what was last drawn, so that unchanged texts and pictures are left alone. A press on the roll
 * button reaches the view before it reaches RollButton. The board manager's tiles must exist
 * before the build, because their widgets are bound to them there.
 */
#include "game/board/UI/BoardView.h"

#include <array>
#include <string>

#include "engine/app/Engine.h"
#include "engine/render/CameraRig.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/board/Board/BoardManager.h"
#include "game/board/Board/DiceManager.h"
#include "game/board/BoardCharacters/BoardCharacterLook.h"
#include "game/board/Camera/Cinetouch.h"
#include "game/board/CharacterPawn/CharacterManager.h"
#include "game/board/CharacterPawn/PawnController.h"
#include "game/board/TileAction/ColorHouseLevelScript.h"
#include "game/board/TileAction/ColorTileScript.h"
#include "game/board/TileAction/RentManager.h"
#include "game/board/UI/BottomGameplayMenu.h"
#include "game/board/UI/RollButton.h"
#include "game/board/UI/RollManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/rewards/RewardPanel/SpriteKey.h"
#include "game/ui/Pictures/OtherPlayerPicture.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

namespace {

constexpr float kTileSize = 88;
// Band, name and price share the tile's 88 units of height. A colour tile splits them into 14 + 48
// + 26, a tile without a band into 0 + 54 + 34; the name gets what the other two leave, so raising
// either height shrinks the name's box.
constexpr float kBandHeight = 14;
constexpr float kPriceHeight = 26;
// A tile without a colour band gives its price room for two lines.
constexpr float kBandlessPriceHeight = 34;
// Names and prices keep inside their tile with a margin, so that the texts of
// two neighbouring tiles never meet.
constexpr float kTileTextWidth = kTileSize - 6;
// Lines of the font's full height would not fit a tile twice.
constexpr float kInkLineSpacing = 0.55f;
constexpr Color kTileCard{250, 246, 236, 255};
constexpr Color kInk{33, 33, 33, 255};
constexpr Color kHighlight{255, 214, 0, 255};
constexpr Color kPawn{183, 28, 28, 255};
constexpr Color kHouse{46, 125, 50, 255};
constexpr Color kHotel{198, 40, 40, 255};
constexpr Color kBoardFelt{200, 230, 201, 255};
constexpr float kMarkerSize = 44;
// The resting text of the hint line: ShowRollButton puts it back once the out-of-dice answer,
// which borrows the same widget, has run out.
constexpr const char* kAutoRollHint = "برای تاس خودکار نگه دار";

Color ToColor(Rgb rgb) {
  return {rgb.r, rgb.g, rgb.b, 255};
}

// Puts a widget's centre on a canvas point (anchored at the parent's top-left).

void Move(engine::Component* widget, Vector2 canvasPoint) {
  // Writes the position alone, so the widget needs the anchors that PlaceOnCanvas gave it when it
  // was built. The pawn and the dice are both placed that way first.
  widget->GetComponent<ui::RectTransform>()->anchoredPosition = canvasPoint;
}

// Called every frame for several texts, so an equal value must not reach SetText. A null text is
// ignored.
void SetTextIfChanged(ui::Text* text, const std::string& value) {
  if (text && text->text() != value) text->SetText(value);
}

// Compares the object's own flag, not whether its parents are active, so a widget under a hidden
// parent still gets the right state for when the parent returns. A null widget is ignored.
void SetVisible(engine::Component* widget, bool visible) {
  if (widget && widget->gameObject().activeSelf() != visible)
    widget->gameObject().SetActive(visible);
}

// A one-line label centred on a canvas point. Its lines are as tall as the
// ink of a Persian line, not the font's full line height (which leaves room
// for marks the game's texts do not use), so a box holds what it shows.
ui::Text* Label(engine::GameObject* parent, const char* name, const std::string& value, int size,
                Vector2 centre, Vector2 box, Color color = ui::WidgetColors::kText) {
  ui::Text* text = ui::CreateText(parent, name, value, size, color, box);
  text->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  text->style.edit().lineSpacing = kInkLineSpacing;
  ui::PlaceOnCanvas(&text->gameObject(), centre);
  return text;
}

// A tile's name or price: at the readable size, smaller only where it would
// not fit its box.
ui::Text* TileText(engine::GameObject* body, const char* name, const std::string& value,
                   Vector2 box) {
  // The size range set here belongs to the best-fit mode, which this helper leaves to its caller;
  // BuildTile turns it on for both the name and the price.
  ui::Text* text = ui::CreateText(body, name, value, BoardView::kMinTextSize, kInk, box);
  text->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  text->style.edit().lineSpacing = kInkLineSpacing;
  text->style.edit().minSize = BoardView::kSmallestTileTextSize;
  text->style.edit().maxSize = BoardView::kMinTextSize;
  return text;
}

// Builds one tile's widgets and ties them to its model. What can change later (highlight, price,
// houses) is left for ShowTiles to fill in; the name, the colours and the layout are fixed here.
BoardView::TileWidgets BuildTile(engine::GameObject* canvas, const BoardDescription& board,
                                 const TileDescription& d, const BoardTile& tile) {
  BoardView::TileWidgets w;
  const Vector2 at = BoardView::ToCanvas(tile.transform().position());
  // Created before the body so that it lies beneath it. At 96 units against the body's 88 it shows
  // as a rim 4 units wide on each side.
  w.highlight = ui::CreateImage(canvas, "Highlight", kHighlight, {kTileSize + 8, kTileSize + 8});
  w.highlight->sprite = ui::RoundedSprite(10);
  w.highlight->type = engine::SpriteMode::Sliced;
  ui::PlaceOnCanvas(&w.highlight->gameObject(), at);
  SetVisible(w.highlight, false);

  const Color kindColor = ToColor(board.ColorOf(d));
  const bool colour = d.kind == TileKind::Color;
  // A colour tile keeps a neutral card and carries its group's colour in the band; the other kinds
  // are filled with their colour entirely.
  w.body = ui::CreateImage(canvas, "Tile" + std::to_string(d.index), colour ? kTileCard : kindColor,
                           {kTileSize, kTileSize});
  w.body->sprite = ui::RoundedSprite(8);
  w.body->type = engine::SpriteMode::Sliced;
  // The tile lets touches through to the touch surface under the board, which would otherwise lose
  // every drag that starts on a tile.
  w.body->raycastTarget = false;
  ui::PlaceOnCanvas(&w.body->gameObject(), at);
  engine::GameObject* body = &w.body->gameObject();
  // From the top: the colour band with the houses, two lines of name, the
  // price.
  const float band = colour ? kBandHeight : 0;
  if (colour) {
    ui::Image* bandImage = ui::CreateImage(body, "Band", kindColor, {kTileSize, band});
    bandImage->raycastTarget = false;
    ui::PlaceOnCanvas(&bandImage->gameObject(), {kTileSize / 2, band / 2});
    for (int i = 0; i < 4; ++i) {
      w.houses[i] = ui::CreateImage(body, "House", kHouse, {12, 10});
      w.houses[i]->raycastTarget = false;
      // The centres fall at x = 14, 34, 54 and 74. With houses 12 wide, the row runs from 8 to 80
      // and leaves 8 units free at both ends of the 88-unit band.
      ui::PlaceOnCanvas(&w.houses[i]->gameObject(), {14.0f + 20.0f * float(i), band / 2});
    }
    // Shares the band with the houses and covers x = 19 to 69. Nothing here makes the two exclude
    // each other: ShowTiles shows whatever the level script's flags say.
    w.hotel = ui::CreateImage(body, "Hotel", kHotel, {50, 10});
    w.hotel->raycastTarget = false;
    ui::PlaceOnCanvas(&w.hotel->gameObject(), {kTileSize / 2, band / 2});
  }
  const float priceHeight = colour ? kPriceHeight : kBandlessPriceHeight;
  // For a colour tile this is 88 - 26 = 62, so the name's box is 62 - 14 = 48 high and centred at
  // y = 38. Without a band it is 54, and the box is 54 high and centred at 27.
  const float priceTop = kTileSize - priceHeight;
  // A long name wraps, a long word shrinks; prices grow with the cities, and
  // the largest put the currency under the amount or shrink.
  w.name = TileText(body, "Name", d.name, {kTileTextWidth, priceTop - band});
  w.name->style.edit().bestFit = true;
  // Lets a short name grow two sizes past the limit TileText set, while the price keeps that
  // limit.
  w.name->style.edit().maxSize = BoardView::kMinTextSize + 2;
  ui::PlaceOnCanvas(&w.name->gameObject(), {kTileSize / 2, (band + priceTop) / 2});
  w.price = TileText(body, "Price", "", {kTileTextWidth, priceHeight});
  w.price->style.edit().bestFit = true;
  ui::PlaceOnCanvas(&w.price->gameObject(), {kTileSize / 2, priceTop + priceHeight / 2});

  // A borrowed pointer that ShowTiles follows every frame, so the tile must outlive the view.
  w.tile = &tile;
  // The level script is read once, so it has to be set on the tile before the view is built. For
  // other kinds of tile the cast gives null and ShowTiles passes over the houses.
  if (const auto* colourTile = dynamic_cast<const ColorTileScript*>(&tile))
    w.houseLevels = colourTile->HouseLevelScript;
  w.standingName = tile.GetTileName();
  return w;
}

// The first letter of a name (one UTF-8 sequence), which a figure without
// its picture shows.
std::string Initial(const std::string& name) {
  // The lead byte tells the length of the sequence: "A" (0x41) takes one byte, the Persian letter
  // "ب" (0xD8 0xA8) two. The cut is limited to the string's size, so a name that ends in the
  // middle of a sequence is not read past its end.
  if (name.empty()) return "";
  const auto lead = static_cast<unsigned char>(name[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return name.substr(0, std::min(length, name.size()));
}

// A rent marker: the rival's picture as a disc with the rival's initial,
// at the corner of its tile so that the pawn standing there leaves it seen.
void BuildMarkerLook(engine::GameObject* canvas, RentItemScript& marker, const BoardTile& tile) {
  const Vector2 at = BoardView::ToCanvas(tile.transform().position());
  // The ring is 50 units wide and the face on it 44, which leaves a dark edge of 3 units around
  // the picture. Canvas y grows downwards, so the offset (-22, +16) is the tile's lower left.
  ui::Image* ring = ui::CreateImage(canvas, "RentMarker" + std::to_string(tile.TileIndex),
                                    Color{33, 33, 33, 255}, {kMarkerSize + 6, kMarkerSize + 6});
  ring->sprite = ui::CircleSprite(64);
  ring->raycastTarget = false;
  ui::PlaceOnCanvas(&ring->gameObject(), {at.x - 22, at.y + 16});
  ui::Image* face = ui::CreateImage(&ring->gameObject(), "rivalFrontImage", Color::White(),
                                    {kMarkerSize, kMarkerSize});
  face->sprite = ui::CircleSprite(64);
  face->raycastTarget = false;
  ShowFriendPicture(face, {marker.rivalFrontSprite, marker.GetRivalInfo().second.pictureName});
  ui::PlaceOnCanvas(&face->gameObject(), {(kMarkerSize + 6) / 2, (kMarkerSize + 6) / 2});
  ui::Text* initial =
      ui::CreateText(&face->gameObject(), "RivalInitial", Initial(marker.GetRivalInfo().first), 26,
                     kInk, {kMarkerSize, kMarkerSize});
  initial->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  initial->style.edit().verticalAlign = engine::text::VerticalAlign::Middle;
  initial->raycastTarget = false;
  ui::PlaceOnCanvas(&initial->gameObject(), {kMarkerSize / 2, kMarkerSize / 2});
  // The marker is handed the ring because the face and the initial are its children: this one
  // object stands for the whole look.
  marker.look = &ring->gameObject();
}

// A pick-up's picture at a corner of its tile; the sign names it where no
// picture can be drawn.
engine::GameObject* BuildPickupLook(engine::GameObject* canvas, const BoardTile& tile,
                                    const std::string& name, const char* key, Color disc,
                                    const char* signName, const char* sign, Color ink,
                                    Vector2 corner) {
  // Shared by the shield and the token, which differ in key, colours, sign and corner. The offset
  // is taken from the tile's centre, and a negative y lies above it.
  const Vector2 at = BoardView::ToCanvas(tile.transform().position());
  const float side = kMarkerSize + 4;
  ui::Image* image = ui::CreateImage(canvas, name, disc, {side, side});
  // The disc is set first as the fallback. If SetSpriteKey finds the picture, the function returns
  // before any sign is made; otherwise the word is written on the disc.
  image->sprite = ui::CircleSprite(64);
  image->raycastTarget = false;
  ui::PlaceOnCanvas(&image->gameObject(), {at.x + corner.x, at.y + corner.y});
  if (SetSpriteKey(image, key)) return &image->gameObject();
  ui::Text* text = ui::CreateText(&image->gameObject(), signName, sign, BoardView::kMinTextSize,
                                  ink, {side, side});
  text->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  text->style.edit().verticalAlign = engine::text::VerticalAlign::Middle;
  text->raycastTarget = false;
  ui::PlaceOnCanvas(&text->gameObject(), {side / 2, side / 2});
  return &image->gameObject();
}

// A shield pick-up, at the opposite corner of its tile from a rent marker.
engine::GameObject* BuildShieldPickupLook(engine::GameObject* canvas, const BoardTile& tile,
                                          const std::string& name) {
  return BuildPickupLook(canvas, tile, name, "hud/shield", Color{21, 101, 192, 255}, "ShieldSign",
                         "سپر", Color::White(), {22, -16});
}

// A tournament token, in the tile's other corner.
engine::GameObject* BuildTokenLook(engine::GameObject* canvas, const BoardTile& tile,
                                   const std::string& name) {
  return BuildPickupLook(canvas, tile, name, "hud/token", Color{255, 193, 7, 255}, "TokenSign",
                         "توکن", Color{62, 39, 35, 255}, {-22, -16});
}

}  // namespace

// Builds the whole view in drawing order, since later siblings lie over earlier ones: touch
// surface, felt, tiles, standing text, figures, dice, pawn. Description and managers may be null,
// and the parts that depend on them are then left out. The hooks given to the managers keep plain
// pointers to the board's objects, so they must not be called once the canvas is gone.
BoardView* BuildBoardView(engine::Scene& scene, BoardSceneParts& parts, float tileSpacing) {
  engine::Engine& engine = scene.engine();
  ui::Canvas* boardCanvas = ui::CreateCanvas(engine, "BoardCanvas", 0);
  engine::GameObject* canvas = &boardCanvas->gameObject();
  auto* view = canvas->AddComponent<BoardView>();
  // The touch surface covers the whole screen under the board, whatever
  // the camera shows; what lies over it (the HUD, panels) takes its touches.
  ui::Image* surface = ui::CreateImage(canvas, "BoardTouch", Color::Transparent());
  surface->GetComponent<ui::RectTransform>()->Stretch();
  view->touch = surface->gameObject().AddComponent<Cinetouch>();
  engine::GameObject* board = ui::CreateUiObject(canvas, "BoardWorld");
  view->world = board->GetComponent<ui::RectTransform>();
  view->world->Stretch();
  // ShowCamera scales this node, and scaling keeps the pivot still. Putting the pivot on the
  // board's centre, as a fraction of the canvas, makes the zoom grow out of the board instead of
  // the middle of the screen.
  view->world->pivot = {BoardView::kBoardCentre.x / float(engine::kCanvasWidth),
                        BoardView::kBoardCentre.y / float(engine::kCanvasHeight)};
  view->boardManager = parts.boardManager;
  view->diceManager = parts.diceManager;
  view->rollManager = parts.rollManager;
  view->bottomGameplayMenu = parts.bottomGameplayMenu;

  // The felt reaches 12 units past the tiles on every side: a grid of 11 at a spacing of 90 gives
  // 990 + 24 = 1014. Without a description a fixed size stands in.
  const float ring =
      parts.description ? float(parts.description->gridSize) * tileSpacing + 24 : 1040;
  ui::Image* felt = ui::CreateImage(board, "Felt", kBoardFelt, {ring, ring});
  felt->sprite = ui::RoundedSprite(24);
  felt->type = engine::SpriteMode::Sliced;
  felt->raycastTarget = false;
  ui::PlaceOnCanvas(&felt->gameObject(), BoardView::kBoardCentre);

  if (parts.description && parts.boardManager) {
    // The widgets are stored in the description's order, while the model tile is looked up by
    // d.index. ShowTiles later uses the pawn's tile number as a position in this list, so the
    // description has to list its tiles in index order.
    for (const TileDescription& d : parts.description->tiles)
      view->tiles.push_back(
          BuildTile(board, *parts.description, d, *parts.boardManager->tiles[d.index]));
  }
  view->standingText = Label(board, "Standing", "", 34, {540, 700}, {640, 60}, kInk);
  // The scenery's figures walk over the middle of the board, under the dice
  // and the pawn.
  engine::GameObject* figures = ui::CreateUiObject(board, "BoardCharacters");
  figures->GetComponent<ui::RectTransform>()->Stretch();
  // A hook, because the figures belong to an environment that is only known when the board manager
  // passes it in. The reaction manager that comes back is stored on that same environment.
  if (parts.boardManager)
    parts.boardManager->environmentLook = [figures](EnvironmentPrefabScript& environment) {
      environment.characterReactionManager =
          BuildBoardCharacters(environment.gameObject(), figures, BoardView::kBoardCentre);
    };

  // Both dice start on the board's centre; ShowDice moves them apart and gives them their faces.
  // The number is a child of its die, so it moves and hides with it.
  for (int i = 0; i < 2; ++i) {
    view->dice[i] = ui::CreateImage(board, "Die", Color::White(), {72, 72});
    view->dice[i]->sprite = ui::RoundedSprite(14);
    view->dice[i]->type = engine::SpriteMode::Sliced;
    view->dice[i]->raycastTarget = false;
    ui::PlaceOnCanvas(&view->dice[i]->gameObject(), BoardView::kBoardCentre);
    view->diceFaces[i] =
        Label(&view->dice[i]->gameObject(), "Face", "", 44, {36, 36}, {72, 72}, kInk);
  }
  view->pawn = ui::CreateImage(board, "Pawn", Color::White(), {50, 50});
  view->pawn->sprite = ui::CircleSprite(64);
  view->pawn->raycastTarget = false;
  ui::PlaceOnCanvas(&view->pawn->gameObject(), BoardView::kBoardCentre);
  // The pawn's picture stands over its base disc.
  ui::Image* pawnCore = ui::CreateImage(&view->pawn->gameObject(), "Core", kPawn, {64, 64});
  pawnCore->sprite = ui::CircleSprite(64);
  pawnCore->raycastTarget = false;
  // The base is 50 wide and its centre is (25, 25), so the 64-unit picture sits 11 units higher.
  // It covers y from -18 to 46, and the lowest 4 units of the base stay visible as the foot.
  ui::PlaceOnCanvas(&pawnCore->gameObject(), {25, 14});
  view->pawnCore = pawnCore;
  view->pawnInitial = ui::CreateText(&pawnCore->gameObject(), "PawnInitial", "",
                                     BoardView::kMinTextSize, ui::WidgetColors::kText, {38, 38});
  view->pawnInitial->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  view->pawnInitial->style.edit().verticalAlign = engine::text::VerticalAlign::Middle;
  view->pawnInitial->style.edit().lineSpacing = kInkLineSpacing;
  view->pawnInitial->raycastTarget = false;
  ui::PlaceOnCanvas(&view->pawnInitial->gameObject(), {32, 32});
  view->pawnController = parts.pawnController;
  if (parts.boardManager)
    parts.boardManager->pickupLook = [board](const BoardTile& tile, const std::string& name) {
      return BuildShieldPickupLook(board, tile, name);
    };
  if (parts.boardManager)
    parts.boardManager->tokenLook = [board](const BoardTile& tile, const std::string& name) {
      return BuildTokenLook(board, tile, name);
    };
  if (parts.rentManager)
    parts.rentManager->markerLook = [board](RentItemScript& marker, const BoardTile& tile) {
      BuildMarkerLook(board, marker, tile);
    };

  // The HUD over the board.
  ui::Canvas* hudCanvas = ui::CreateCanvas(engine, "HudCanvas", 10);
  // A separate canvas with a higher order than the board's 0: it draws above the board, and the
  // camera's zoom and shift, which act on the board's world node, leave it in place.
  engine::GameObject* hud = &hudCanvas->gameObject();
  view->countdownText = Label(hud, "FreeDiceTimer", "", 36, {540, 1430}, {700, 60});
  view->hintText = Label(hud, "AutoRollHint", kAutoRollHint, 30, {540, 1500}, {700, 50},
                         Color{255, 236, 179, 255});
  view->rollButton = ui::CreateButton(hud, "BtnRollDice", "بریز", {440, 190}, BoardView::kRollLive);
  ui::PlaceOnCanvas(&view->rollButton->gameObject(), BoardView::kRollButtonCentre);
  // Depends on CreateButton naming its text child "Label". The result is used at once without a
  // check, so that name must not change on one side alone.
  view->rollLabel = view->rollButton->gameObject()
                        .transform()
                        .Find("Label")
                        ->gameObject()
                        .GetComponent<ui::Text>();
  // Two dice beside the label: the button reads as the roll without its word.
  for (const auto& [key, x] :
       {std::pair{"dice/face_5", -150.0f}, std::pair{"dice/face_3", 150.0f}}) {
    // On a button 440 wide, a die of 104 centred 150 from the middle ends at 202, which is 18
    // short of the edge. Its inner side is at 98, so the label has 196 units between the dice.
    ui::Image* die =
        ui::CreateImage(&view->rollButton->gameObject(), "RollDie", Color::White(), {104, 104});
    die->raycastTarget = false;
    SetSpriteKey(die, key);
    ui::OffsetFromParent(die, {x, 0});
  }
  auto* rollButton = view->rollButton->gameObject().AddComponent<RollButton>();
  rollButton->rollManager = parts.rollManager;
  // The view looks at the press first: whether the dice covered it is known
  // only before the hub's answer lowers the multiplier.
  view->rollButton->onDown.AddListener([view] { view->OnRollPressed(); });
  view->rollButton->onDown.AddListener([rollButton] { rollButton->OnPointerDown(); });
  view->rollButton->onUp.AddListener([rollButton] { rollButton->OnPointerUp(); });
  // The parts also carry results out: the caller finds the new roll button here, and the bottom
  // menu, if there is one, receives it in both of its fields.
  parts.rollButton = rollButton;
  view->rollButtonComponent = rollButton;
  if (parts.bottomGameplayMenu) {
    parts.bottomGameplayMenu->BtnRollDice = rollButton;
    parts.bottomGameplayMenu->rollDiceButton = rollButton;
  }
  return view;
}

// Drawing comes after the frame's updates, so the view shows where the pawn, the dice and the
// counters ended up in this frame and not in the one before.
void BoardView::LateUpdate() {
  ShowCamera();
  ShowTiles();
  ShowDice();
  ShowRollButton();
}

// Turns the camera's output into a scale and a shift of the world node. BuildBoardView assigns no
// camera, and without one the board keeps its plain layout. Comparing floats exactly is enough
// here: an unmoved camera yields the same numbers again.
void BoardView::ShowCamera() {
  if (camera == nullptr || world == nullptr) return;
  const BoardProjection projection{referenceSize, camera->output()};
  const float scale = projection.Scale();
  const Vector2 shift = projection.Shift();
  if (scale == shownScale_ && shift == shownShift_) return;
  shownScale_ = scale;
  shownShift_ = shift;
  world->transform().localScale = {scale, scale, 1};
  world->anchoredPosition = shift;
}

// Without a hub the answer is yes, so the button is not greyed merely because the game manager is
// absent.
bool BoardView::DiceCoverTheMultiplier() const {
  GameManager* hub = GameManager::instance();
  return !hub || hub->HaveEnoughDice();
}

// The order of the checks decides. A button that is switched off is grey whatever else holds.
// Auto-roll comes before the busy check, so the button stays live through a series of rolls
// instead of changing with each one. The dice count comes last, so a roll under way shows as
// pressed even if it used up the dice.
BoardView::RollLook BoardView::CurrentRollLook() const {
  const RollButton* button = rollButtonComponent;
  if (button && !button->canRollAgain) return RollLook::Greyed;
  if (rollManager && rollManager->autoRollGO) return RollLook::Live;
  GameManager* hub = GameManager::instance();
  const bool busy = hub && !hub->canRollAgain;
  if (busy || (rollManager && rollManager->RollButton.state == "Pressed")) return RollLook::Pressed;
  return DiceCoverTheMultiplier() ? RollLook::Live : RollLook::Greyed;
}

// Starts the out-of-dice answer and does not roll. A press while a roll is running, or on a button
// that is switched off, gets no answer, because missing dice are not what stops it. Another valid
// press restarts the full time. Unscaled time keeps the answer equally long when the game's time
// is slowed or stopped.
void BoardView::OnRollPressed() {
  const RollButton* button = rollButtonComponent;
  GameManager* hub = GameManager::instance();
  if (!hub || (button && !button->canRollAgain) || !hub->canRollAgain) return;
  if (!DiceCoverTheMultiplier())
    outOfDiceUntil_ = engine().clock().unscaledTime() + kOutOfDiceAnswerSeconds;
}

void BoardView::ShowRollButton() {
  const RollLook look = CurrentRollLook();
  // The separate flag forces the first paint: the stored look has some value from the start, and
  // if it equalled the current one the button would keep the colour it was built with.
  if (!rollLookShown_ || look != shownRollLook_) {
    rollLookShown_ = true;
    shownRollLook_ = look;
    if (engine::ui::Graphic* face = rollButton->targetGraphic())
      face->color = look == RollLook::Live      ? kRollLive
                    : look == RollLook::Pressed ? kRollPressed
                                                : kRollGreyed;
  }
  const bool answering = engine().clock().unscaledTime() < outOfDiceUntil_;
  if (BottomGameplayMenu* menu = bottomGameplayMenu) {
    // The menu alone decides whether the countdown shows. The out-of-dice answer only changes its
    // colour, so a hidden countdown stays hidden.
    SetVisible(countdownText, menu->FreeDiceTimerVisible);
    SetTextIfChanged(countdownText, menu->FreeDiceTimer);
    countdownText->color = answering ? kCountdownHighlight : kCountdownColor;
  }
  if (RollManager* manager = rollManager) {
    if (int(manager->autoRollGO) != shownAutoRoll_) {
      shownAutoRoll_ = int(manager->autoRollGO);
      rollLabel->SetText(manager->autoRollGO ? "خودکار" : "بریز");
    }
  }
  // The hint is pointless once auto-roll runs, so it goes away then. The out-of-dice answer takes
  // precedence: it replaces the text and shows the line even when no hint is due.
  const bool autoHint = rollManager && rollManager->autoRollTextGo && !rollManager->autoRollGO;
  SetTextIfChanged(hintText, answering ? std::string(kOutOfDiceText) : std::string(kAutoRollHint));
  SetVisible(hintText, answering || autoHint);
}

// Tile changes are found through counters. The play count also catches the same animation played
// twice, and the price version saves building the price text every frame. In return, a state or
// price changed without raising its counter stays unseen here.
void BoardView::ShowTiles() {
  BoardManager* board = boardManager;
  if (!board) return;
  for (TileWidgets& w : tiles) {
    const BoardTile& tile = *w.tile;
    if (tile.tileAnimator.plays != w.shownAnimationPlays) {
      w.shownAnimationPlays = tile.tileAnimator.plays;
      const std::string& state = tile.tileAnimator.state;
      SetVisible(w.highlight, state == "Down" || state == "Jump" || state == "Shine");
    }
    if (tile.PriceVersion() != w.shownPriceVersion) {
      w.shownPriceVersion = tile.PriceVersion();
      SetTextIfChanged(w.price, tile.PriceText());
    }
    // The house flags have no counter, so they are compared every frame; SetVisible touches an
    // object only when its flag differs.
    if (const ColorHouseLevelScript* levels = w.houseLevels) {
      for (int h = 0; h < 4; ++h) SetVisible(w.houses[h], levels->HouseObjects[h]);
      SetVisible(w.hotel, levels->HotelObject);
    }
  }
  if (board->characterManager) {
    // Moved before it is shown, so a pawn that was hidden does not appear at its old place first.
    // Following the transform every frame is what makes the walk visible.
    Move(pawn, ToCanvas(board->characterManager->transform().position()));
    SetVisible(pawn, true);
    ShowPawnLook();
  } else {
    SetVisible(pawn, false);
  }
  const int stand = board->CharacterTileStand;
  // A tile number outside the list, such as -1, leaves the last name standing and is not
  // remembered, so the next valid number is still compared with the name on screen.
  if (stand != shownStanding_ && stand >= 0 && stand < int(tiles.size())) {
    shownStanding_ = stand;
    SetTextIfChanged(standingText, tiles[stand].standingName);
  }
}

void BoardView::ShowPawnLook() {
  if (!pawnController) return;
  const config::PawnType type = pawnController->shownPawnType;
  if (type == shownPawn_) return;
  // Remembered before the theme is looked up: a type without a theme is tried once, not every
  // frame, and the pawn keeps its previous look.
  shownPawn_ = type;
  const config::PawnDataSO::PawnTheme* theme = pawnController->GetPawnTheme(type);
  if (!theme) return;
  // The initial names a pawn without a picture.
  const bool picture = SetSpriteKey(pawnCore, theme->pawnSprite);
  SetTextIfChanged(pawnInitial, picture ? std::string() : Initial(theme->persianName));
}

// Draws both dice from the rolled numbers and the two animators. The result is known while the
// dice still tumble, so the tumbling faces only cover it until the time runs out. This clock is
// the game's scaled time, so the tumble slows and stops with the game.
void BoardView::ShowDice() {
  DiceManager* dm = diceManager;
  if (!dm) return;
  const bool shown = dm->diceBoardVisible;
  const Vector2 centre =
      ToCanvas(dm->DiceBoardParent ? dm->DiceBoardParent->position() : engine::Vector3{});
  const std::array<int, 2> faces{dm->GetRollNumber1(), dm->GetRollNumber2()};
  const std::array<const AnimState*, 2> animators{&dm->DiceAnimation1, &dm->DiceAnimation2};
  const double now = engine().clock().time();
  for (int i = 0; i < 2; ++i) {
    const AnimState& animator = *animators[std::size_t(i)];
    if (animator.plays != seenThrows_[i]) {
      // A throw seen at the first look has already landed.
      // A throw, or the roll-match show of the rolled faces, tumbles.
      if (seenThrows_[i] >= 0 &&
          (animator.state.starts_with("roll") || animator.state.starts_with("rm")))
        throwEnds_[i] = now + kDiceThrowSeconds;
      seenThrows_[i] = animator.plays;
    }
    const double left = throwEnds_[i] - now;
    const bool tumbling = left > 0;
    // Tumbling: a new face every 50 ms and a small hop; drawn from the time
    // left, never from the game's random source, so a seeded run replays.
    const int step = tumbling ? int(left * 20) : 0;
    // With 0.33 s left, step is 6; if both dice rolled 4, the first shows 1 + 10 % 6 = 5 and the
    // second 1 + 13 % 6 = 2. The term 3 * i keeps equal dice from tumbling in unison, and the
    // remainder keeps every tumbling face within 1 to 6.
    const int face = tumbling ? 1 + (step + faces[i] + 3 * i) % 6 : faces[i];
    const float hop = tumbling ? float(12 * (step % 2)) : 0.0f;
    SetVisible(dice[i], shown);
    // The centres are 88 apart and the dice 72 wide, which leaves a gap of 16; the first die is on
    // the right. The hop is subtracted because canvas y grows downwards.
    Move(dice[i], {centre.x + (i == 0 ? 44.0f : -44.0f), centre.y - hop});
    if (face != shownFaces_[i]) {
      shownFaces_[i] = face;
      diceFaces[i]->SetText(std::to_string(face));
      // The die's picture shows its pips; the number stays for a die without one.
      const bool picture = SetSpriteKey(dice[i], "dice/face_" + std::to_string(face));
      // The number is made transparent, not removed, and this is decided anew at each change of
      // face, since one face may have a picture and the next none.
      diceFaces[i]->color.edit().a = picture ? 0 : 255;
    }
  }
}

}  // namespace game
