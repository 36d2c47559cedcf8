/*
 * Builds the community chest's interface in code and stores pointers to its parts where they are
 * used. BuildCommunityChest creates the chest on the board and the four panels and hands them to
 * the controller. BuildCommunityChestSceneBody creates the full-screen chest scene with its cells,
 * start control and reward screen, and hands them to the scene's view. Texts that change are
 * created empty, and parts that appear later start inactive. Within one parent, later objects lie
 * over earlier ones, so the order of creation matters.
 */
#include "game/social/CommunityChest/CommunityChestBuild.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/social/CommunityChest/CommunityChestController.h"
#include "game/social/CommunityChest/CommunityChestInBoard.h"
#include "game/social/CommunityChest/CommunityChestPanels.h"
#include "game/social/CommunityChest/CommunityChestSceneView.h"
#include "game/social/CommunityChest/CommunityTransitionPanel.h"
#include "game/ui/Badges/TournamentPremiumCrownReward.h"
#include "game/ui/Panels/PanelLook.h"
#include "game/ui/Pictures/SpriteKey.h"

namespace game {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

// Over the board, under its HUD (10).
constexpr int kBoardChestSortOrder = 5;
// Over the board and its bars, under the panels.
constexpr int kSceneSortOrder = 11;
constexpr Color kChest{121, 85, 72, 255};
constexpr Color kGold{255, 202, 40, 255};
constexpr Color kGreen{67, 160, 71, 255};
constexpr Color kGrey{84, 110, 122, 255};
constexpr Color kCell{55, 71, 79, 255};
constexpr Color kCurtain{123, 31, 162, 255};
// The size of the row pool in the main panel. Nine rows fill the content area, so a larger number
// also needs a taller area or a smaller step.
constexpr int kMainRows = 9;
constexpr const char* kBoardChestPicture = "hud/chest";

// Adds a default colour to PlacedButton, so a control is green unless the caller passes another.
// The position is an offset from the parent's middle, with y upward.
ui::Button* Button(engine::GameObject* parent, const std::string& name, const std::string& label,
                   Vector2 size, Vector2 at, Color color = kGreen) {
  return PlacedButton(parent, name, label, size, at, color);
}

ui::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                int size, Vector2 box, Vector2 at, Color color = ui::WidgetColors::kText) {
  return PlacedLabel(parent, name, text, size, box, at, color);
}

// Creates a root that fills the screen, with its own canvas. The sort order places everything
// under this root above or below the other canvases as a whole.
engine::GameObject* Canvas(engine::Scene& scene, const char* name, int sortOrder) {
  engine::GameObject* root = scene.CreateGameObject(name);
  root->AddComponent<ui::RectTransform>()->Stretch();
  root->AddComponent<ui::Canvas>()->sortOrder = sortOrder;
  return root;
}

// The chest's button is also its plate, and the picture, name, open control and reward bubble are
// its children, so they move and hide with it. No tap listener is attached here; the component
// receives the two buttons and the controller.
CommunityChestInBoard* BuildBoardChest(engine::Scene& scene, CommunityChestController& controller) {
  engine::GameObject* root = Canvas(scene, "CommunityChestBoardCanvas", kBoardChestSortOrder);
  auto* chest = root->AddComponent<CommunityChestInBoard>();
  chest->controller = &controller;
  // In the middle of the board, where no tile lies.
  // The chest's picture on a round plate, its name under it.
  chest->chestButton = ui::CreateButton(root, "CommunityChestInBoard", "", {190, 150}, kChest);
  chest->chestButton->GetComponent<ui::Image>()->sprite = ui::RoundedSprite(60);
  // PlaceOnCanvas takes a position on the 1080 by 1920 canvas, where x 540 is the middle, unlike
  // PlaceAbove, which takes an offset from the parent.
  ui::PlaceOnCanvas(&chest->chestButton->gameObject(), {540, 1020});
  engine::GameObject* body = &chest->chestButton->gameObject();
  ui::Image* picture = ui::CreateImage(body, "ChestPicture", Color::White(), {116, 116});
  // Lets a tap on the picture reach the chest button under it.
  picture->raycastTarget = false;
  SetSpriteKey(picture, kBoardChestPicture);
  // Raised by 14 to leave room for the name: the picture spans y -44 to 72 on a plate that spans
  // -75 to 75.
  PlaceAbove(picture, {0, 14});
  Label(body, "ChestName", "صندوق", 30, {180, 40}, {0, -54});
  // Spans y -142 to -78, so it hangs just under the plate's lower edge at -75.
  chest->chestOpenButton = Button(body, "CommunityChestOpenBtn", "باز کن", {170, 64}, {0, -110});
  chest->chestOpenButton->gameObject().SetActive(false);
  ui::Image* bubble = ui::CreatePanel(body, "rewardSpot", {300, 64}, Color{0, 0, 0, 170}, 30);
  bubble->raycastTarget = false;
  // Spans y 83 to 147, just over the plate's upper edge at 75.
  PlaceAbove(bubble, {0, 115});
  chest->rewardSpot = &bubble->gameObject();
  chest->rewardSpotAmountText =
      CenteredLabel(&bubble->gameObject(), "rewardSpotAmountText", "", 34, {290, 60}, kGold);
  // Lets the amount text carry markup; the other labels of the board chest keep the default style.
  chest->rewardSpotAmountText->style.edit().markup = engine::text::Markup::Rich;
  chest->rewardSpot->SetActive(false);
  return chest;
}

// The parent object may be null, in which case the panel is created without a parent. The friend
// rows are made once, hidden, and kept in tempList, so showing friends needs no new objects as
// long as nine rows are enough.
CommunityChestMainPanel* BuildMainPanel(engine::Scene& scene, engine::GameObject* panels,
                                        CommunityChestController& controller) {
  auto* panel =
      scene.CreateGameObject("CommunityChestMainPanel", panels ? &panels->transform() : nullptr)
          ->AddComponent<CommunityChestMainPanel>();
  panel->PanelId = "CommunityChestMainPanel";
  PanelFrame frame = BuildPanelFrame(*panel, {900, 1300});
  Label(frame.card, "Title", "صندوق دوستان", 56, {800, 90}, {0, 560});
  panel->reward = Label(frame.card, "reward", "", 60, {800, 90}, {0, 450}, kGold);
  panel->reaminTime = Label(frame.card, "reaminTime", "", 34, {840, 70}, {0, 360});
  panel->contentTransformParent = ui::CreateUiObject(frame.card, "content", {820, 600});
  PlaceAbove(panel->contentTransformParent, {0, 20});
  for (int i = 0; i < kMainRows; ++i) {
    engine::GameObject* row = ui::CreateUiObject(panel->contentTransformParent,
                                                 "friendRow" + std::to_string(i), {800, 60});
    // Row 0 lies at y 260 and row 8 at 260 - 65 * 8 = -260. Rows are 60 high, so 5 remain between
    // them, and the block spans -290 to 290 within the 600 high content.
    PlaceAbove(row, {0, 260.0f - 65.0f * float(i)});
    auto* script = row->AddComponent<CommunityChestPanelFriendPrefabScript>();
    script->avatarImage = ui::CreateImage(row, "avatarImage", kGrey, {54, 54});
    script->avatarImage->sprite = ui::CircleSprite(96);
    script->avatarImage->raycastTarget = false;
    // The avatar spans x 323 to 377 and the name box -340 to 300, so the row reads from right to
    // left without the two overlapping.
    PlaceAbove(script->avatarImage, {350, 0});
    script->avatarNameText = Label(row, "avatarNameText", "", 34, {640, 56}, {-20, 0});
    row->SetActive(false);
    panel->tempList.push_back(script);
  }
  panel->inviteButton =
      Button(frame.card, "CommunityChestMainInviteBtn", "دعوت دوستان", {380, 110}, {-210, -540});
  // The listener holds a reference to the controller, which must outlive this button. The text
  // tells the controller which panel asked for the invitation; the panel for too few friends
  // passes a different one.
  panel->inviteButton->onClick.AddListener(
      [&controller] { controller.OpenInviteFriendPanel("WaitingPanel"); });
  panel->closeButton =
      Button(frame.card, "CommunityChestMainCloseBtn", "باشه", {300, 110}, {210, -540}, kGrey);
  panel->closeButton->onClick.AddListener([panel] { panel->ClosePanel(); });
  return panel;
}

// Shaped like the main panel, but with a progress bar and a remaining count in place of the friend
// rows. The bar and the count get their values later, through the stored pointers.
CommunityChestNoEnoughFriendPanel* BuildNotEnoughPanel(engine::Scene& scene,
                                                       engine::GameObject* panels,
                                                       CommunityChestController& controller) {
  auto* panel = scene
                    .CreateGameObject("CommunityChestNoEnoughFriendPanel",
                                      panels ? &panels->transform() : nullptr)
                    ->AddComponent<CommunityChestNoEnoughFriendPanel>();
  panel->PanelId = "CommunityChestNoEnoughFriendPanel";
  PanelFrame frame = BuildPanelFrame(*panel, {900, 900});
  Label(frame.card, "Title", "دوستان کافی ندارید", 52, {800, 90}, {0, 340});
  panel->reward = Label(frame.card, "reward", "", 60, {800, 90}, {0, 220}, kGold);
  panel->friendFillImage =
      RightToLeftFillBar(frame.card, "friendFillImage", {700, 50}, {0, 60}, kGrey, kGold);
  panel->remainFriend = Label(frame.card, "remainFriend", "", 40, {700, 70}, {0, -30});
  panel->inviteButton = Button(frame.card, "CommunityChestNotEnoughInviteBtn", "دعوت دوستان",
                               {380, 110}, {-210, -330});
  panel->inviteButton->onClick.AddListener(
      [&controller] { controller.OpenInviteFriendPanel("NotEnoughFriendsPanel"); });
  panel->closeButton =
      Button(frame.card, "CommunityChestNotEnoughCloseBtn", "باشه", {300, 110}, {210, -330}, kGrey);
  panel->closeButton->onClick.AddListener([panel] { panel->ClosePanel(); });
  return panel;
}

// The info panel's rules, split at phrases.
constexpr const char* kInfoText =
    "با هر بار توقف روی خانه صندوق، "
    "جایزه صندوق بیشتر می‌شود. "
    "روزی یک بار صندوق را "
    "با کمک دوستانت باز کن.";

// Takes no controller, because its only control closes the panel and its text is fixed.
CommunityChestInfoPanel* BuildInfoPanel(engine::Scene& scene, engine::GameObject* panels) {
  auto* panel =
      scene.CreateGameObject("CommunityChestInfoPanel", panels ? &panels->transform() : nullptr)
          ->AddComponent<CommunityChestInfoPanel>();
  panel->PanelId = "CommunityChestInfoPanel";
  PanelFrame frame = BuildPanelFrame(*panel, {900, 900});
  Label(frame.card, "Title", "صندوق دوستان", 56, {800, 90}, {0, 330});
  ui::Text* text = Label(frame.card, "Description", kInfoText, 36, {800, 360}, {0, 60});
  // The phrases of kInfoText join into a single string without line breaks, so wrapping is needed
  // to fit it into the 800 wide box.
  text->style.edit().wrap = true;
  panel->closeButton =
      Button(frame.card, "CommunityChestInfoCloseBtn", "باشه", {320, 110}, {0, -330});
  panel->closeButton->onClick.AddListener([panel] { panel->ClosePanel(); });
  return panel;
}

// The curtain, chest and logotype are stored as separate objects so the panel can handle each on
// its own. The curtain is created first, which keeps the other two in front of it.
CommunityTransitionPanel* BuildCurtain(engine::Scene& scene, engine::GameObject* panels) {
  auto* panel =
      scene.CreateGameObject("CommunityTransitionPanel", panels ? &panels->transform() : nullptr)
          ->AddComponent<CommunityTransitionPanel>();
  panel->PanelId = "CommunityTransitionPanel";
  panel->ExcludeFromPanelManagerActiveList = true;
  // The card is as large as the whole 1080 by 1920 canvas, so the curtain can cover the screen.
  PanelFrame frame = BuildPanelFrame(*panel, {1080, 1920}, false);
  ui::Image* curtain = ui::CreateImage(frame.card, "curtain", kCurtain, {1080, 1920});
  curtain->raycastTarget = false;
  panel->curtain = &curtain->gameObject();
  ui::Image* chest = ui::CreatePanel(frame.card, "chest", {320, 240}, kChest, 30);
  chest->raycastTarget = false;
  panel->chest = &chest->gameObject();
  panel->logotype =
      &Label(frame.card, "logotype", "صندوق دوستان", 72, {900, 120}, {0, 300}, kGold)->gameObject();
  return panel;
}

// Places one friend's cell in a grid of three columns, counted from the upper right corner. Index
// 0 lands at {270, 270}; index 5 is row 1, column 2 and lands at {-270, 0}. Cells are 250 wide
// with a step of 270, so 20 remain between neighbours.
CommunityChestSceneBoardItemPrefab* BuildCell(engine::GameObject* grid, int index) {
  engine::GameObject* cell =
      &ui::CreatePanel(grid, "CommunityChestCell" + std::to_string(index), {250, 250}, kCell, 30)
           ->gameObject();
  const int row = index / 3;
  const int column = index % 3;
  // Right to left, as the screen reads.
  PlaceAbove(cell, {270.0f - 270.0f * float(column), 270.0f - 270.0f * float(row)});
  auto* item = cell->AddComponent<CommunityChestSceneBoardItemPrefab>();
  item->avatarImage = ui::CreateImage(cell, "avatarImage", kGrey, {150, 150});
  item->avatarImage->sprite = ui::CircleSprite(96);
  item->avatarImage->raycastTarget = false;
  PlaceAbove(item->avatarImage, {0, 25});
  item->nameText = Label(cell, "friendName", "", 28, {240, 50}, {0, -90});
  // Created after the avatar and name so that it lies over them, and hidden until it is activated.
  item->key = &Label(cell, "key", "کلید", 48, {200, 80}, {0, 0}, kGold)->gameObject();
  item->key->SetActive(false);
  return item;
}

}  // namespace

// Fills the controller's pointers to the board chest and the four panels. The listeners made here
// keep a reference to the controller, so it must live as long as these objects. A null parent for
// the panels is accepted; the board chest does not use it, having a canvas of its own.
void BuildCommunityChest(engine::Scene& scene, engine::GameObject* panels,
                         CommunityChestController& controller) {
  controller.boardChest = BuildBoardChest(scene, controller);
  controller._viewMainPanel = BuildMainPanel(scene, panels, controller);
  controller._viewNotEnoughFriendPanel = BuildNotEnoughPanel(scene, panels, controller);
  controller._viewInfoPanel = BuildInfoPanel(scene, panels);
  controller.transitionPanel = BuildCurtain(scene, panels);
}

// Everything hangs under one canvas root. The view gets its parts through its fields, so a part
// added here also has to be assigned to the view or the reward manager before the view is
// activated at the end.
void BuildCommunityChestSceneBody(engine::Scene& scene) {
  engine::GameObject* root = Canvas(scene, "CommunityChestScene", kSceneSortOrder);
  // Created first so that the rest of the scene lies over it.
  ui::Image* back = ui::CreateImage(root, "background", Color{26, 35, 126, 255}, {1080, 1920});
  ui::PlaceOnCanvas(&back->gameObject(), {540, 960});
  // The view wakes last, once everything it points at is built.
  engine::GameObject* viewObject =
      ui::CreateUiObject(root, "CommunityChestSceneView", {1080, 1920});
  viewObject->SetActive(false);
  auto* view = viewObject->AddComponent<CommunityChestSceneView>();
  ui::Image* chest = ui::CreatePanel(root, "chest", {360, 220}, kChest, 30);
  chest->raycastTarget = false;
  ui::PlaceOnCanvas(&chest->gameObject(), {540, 260});
  view->reward = CenteredLabel(root, "reward", "", 56, {800, 90}, kGold);
  view->reward->style.edit().markup = engine::text::Markup::Rich;
  ui::PlaceOnCanvas(&view->reward->gameObject(), {540, 430});
  ui::Image* bar = ui::CreatePanel(root, "multiPlierBar", {300, 80}, kGrey, 30);
  bar->raycastTarget = false;
  ui::PlaceOnCanvas(&bar->gameObject(), {540, 530});
  view->multiPlierBar = &bar->gameObject();
  view->multiplierText = CenteredLabel(&bar->gameObject(), "multiplier", "", 44, {280, 70});
  for (int k = 0; k < CommunityChestSceneView::kCrownBadges; ++k) {
    // Built at a neutral position, then moved by PlaceOnCanvas below, as the badge builder takes
    // an offset and not a canvas position.
    TournamentPremiumCrownReward* badge = BuildTournamentPremiumCrownReward(root, {0, 0});
    badge->gameObject().SetName("crownReward" + std::to_string(k));
    // Badges run from right to left in steps of 320: the first is at x 860, the second at 540.
    ui::PlaceOnCanvas(&badge->gameObject(), {860.0f - 320.0f * float(k), 610});
    view->crownReward[std::size_t(k)] = badge;
  }
  // Three steps of 270 give the side of 810, so the grid has room for nine cells; a tenth would
  // fall below it.
  engine::GameObject* grid = ui::CreateUiObject(root, "cells", {810, 810});
  ui::PlaceOnCanvas(grid, {540, 1060});
  for (int i = 0; i < CommunityChestController::kCells; ++i)
    view->friendsItem[std::size_t(i)] = BuildCell(grid, i);
  ui::Button* start = ui::CreateButton(root, "CommunityChestStartBtn", "شروع", {380, 140}, kGreen);
  ui::PlaceOnCanvas(&start->gameObject(), {540, 1620});
  // The start component sits on the button's own object and also keeps a direct pointer to the
  // button.
  view->startButton = start->gameObject().AddComponent<CommunityChestSceneStartButton>();
  view->startButton->button = start;
  // Created after the cells, so the opened chest covers the upper part of the grid when it is
  // activated.
  ui::Image* opened = ui::CreatePanel(root, "ChestPanel", {600, 400}, kGold, 40);
  opened->raycastTarget = false;
  ui::PlaceOnCanvas(&opened->gameObject(), {540, 700});
  view->ChestPanel = &opened->gameObject();
  view->ChestPanel->SetActive(false);

  // The reward screen, over the scene.
  engine::GameObject* screen =
      ui::CreateUiObject(root, "CommunityChestSceneRewardManager", {1080, 1920});
  ui::PlaceOnCanvas(screen, {540, 960});
  // Unlike the other pictures here, this one keeps its raycastTarget setting, so while the reward
  // is shown it takes the taps that would otherwise reach the start control behind it.
  ui::Image* dim = ui::CreateImage(screen, "dim", Color{0, 0, 0, 190}, {1080, 1920});
  (void)dim;
  auto* rewards = screen->AddComponent<CommunityChestSceneRewardManager>();
  rewards->root = screen;
  Label(screen, "Title", "جایزه صندوق", 60, {800, 100}, {0, 520});
  rewards->rewardText = Label(screen, "rewardText", "", 72, {800, 110}, {0, 380}, kGold);
  for (int i = 0; i < CommunityChestSceneRewardManager::kAvatarSlots; ++i) {
    ui::Image* avatar =
        ui::CreateImage(screen, "rivalsAvatar" + std::to_string(i), kGrey, {90, 90});
    avatar->sprite = ui::CircleSprite(96);
    avatar->raycastTarget = false;
    // Slots run from right to left in steps of 100: slot 0 is at x 400 and slot 8 would be at
    // -400. Avatars are 90 wide, which leaves 10 between them.
    PlaceAbove(avatar, {400.0f - 100.0f * float(i), 220});
    avatar->gameObject().SetActive(false);
    rewards->rivalsAvatar[std::size_t(i)] = avatar;
  }
  rewards->cardText = Label(screen, "cardText", "", 36, {800, 120}, {0, 60});
  // The lines cardText can show; the label itself starts empty.
  rewards->descriptionCardText = {"دوستانت کمکت کردند صندوق را باز کنی!",
                                  "فردا دوباره به صندوق سر بزن."};
  rewards->moneyObject =
      &Label(screen, "money", "+", 90, {200, 120}, {0, -100}, kGold)->gameObject();
  rewards->collectBtn = Button(screen, "CommunityChestCollectBtn", "دریافت", {420, 130}, {0, -400});
  // Hidden only after all its parts exist; the manager keeps the same object as its root.
  screen->SetActive(false);
  view->rewardManager = rewards;
  // Activated after the last assignment, so the view finds its cells, badges and reward manager in
  // place when it starts.
  viewObject->SetActive(true);
}

}  // namespace game
