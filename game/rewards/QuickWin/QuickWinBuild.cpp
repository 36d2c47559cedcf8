/*
 * Builds the object trees of the quick-win panel and of the icon on its button, and stores each
 * widget that must change later in a field of the panel, row or icon component. No game state is
 * read here: texts, fills and visible states come from the controller through those components.
 * The catcher button is made before the rows, because each row keeps a pointer to its object, and
 * is moved to the front once the card is full. Parts that depend on state start hidden.
 */
#include "game/rewards/QuickWin/QuickWinBuild.h"

#include <string>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/rewards/QuickWin/QuickWinTaskItemPrefab.h"
#include "game/rewards/QuickWin/QuickWinViewIcon.h"
#include "game/rewards/QuickWin/QuickWinViewPanel.h"
#include "game/rewards/QuickWin/QuickWinWeeklyRewardPrefab.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {

namespace {

namespace ui = engine::ui;

// The controller addresses task rows by index up to QuickWinModel::TaskCount, so this count has to
// keep pace with it.
constexpr int kTaskRows = 3;
constexpr int kMilestoneRows = 6;
constexpr engine::Color kRow{55, 71, 79, 255};
constexpr engine::Color kHighlight{255, 179, 0, 60};
constexpr engine::Color kTrack{84, 110, 122, 255};
constexpr engine::Color kFill{255, 179, 0, 255};
constexpr engine::Color kClaim{67, 160, 71, 255};
constexpr engine::Color kBadge{229, 57, 53, 255};

// Often used as a bare group: the widgets of one state or reward kind hang under one node, so a
// single SetActive shows or hides them together.
engine::GameObject* Node(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                         engine::Vector2 at = {0, 0}) {
  engine::GameObject* node = ui::CreateUiObject(parent, name, size);
  PlaceAbove(node, at);
  return node;
}

ui::Text* Label(engine::GameObject* parent, const std::string& name, int size, engine::Vector2 box,
                engine::Vector2 at) {
  ui::Text* text = CenteredLabel(parent, name, "", size, box);
  PlaceAbove(text, at);
  return text;
}

// The bar fills from the right, in line with the right-to-left texts of the panel.
ui::Image* Fill(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                engine::Vector2 at) {
  return RightToLeftFillBar(parent, name, size, at, kTrack, kFill);
}

// The row stacks four groups of its own size, one for each task state, and they are meant to be
// shown one at a time. Rows step down by 220 with a height of 200, which leaves a gap of 20: y is
// 400, 180 and -40 for i = 0, 1 and 2.
QuickWinTaskItemPrefab* BuildTaskRow(engine::GameObject* card, int i, engine::GameObject* catcher) {
  const std::string n = std::to_string(i);
  ui::Image* bg = ui::CreatePanel(card, "QuickWinTask" + n, {900, 200}, kRow, 24);
  PlaceAbove(bg, {0, 400.0f - 220.0f * float(i)});
  engine::GameObject* row = &bg->gameObject();
  auto* item = row->AddComponent<QuickWinTaskItemPrefab>();
  item->closeRewardBox = catcher;
  item->highlightBg = &ui::CreateImage(row, "Highlight", kHighlight, {900, 200})->gameObject();
  // The tint is decoration, so it stays out of hit testing and catches no taps.
  item->highlightBg->GetComponent<ui::Image>()->raycastTarget = false;

  item->lockedTaskObj = Node(row, "Locked", {900, 200});
  Label(item->lockedTaskObj, "Text", 36, {800, 60}, {0, 0})->SetText("قفل");

  item->inProgressTaskObj = Node(row, "InProgress", {900, 200});
  item->inProgressDescriptionTxt =
      Label(item->inProgressTaskObj, "Description", 34, {600, 60}, {100, 50});
  item->inProgressFillBarImage = Fill(item->inProgressTaskObj, "Progress", {560, 30}, {100, -10});
  item->inProgressFillBarTxt =
      Label(item->inProgressTaskObj, "ProgressText", 26, {560, 40}, {100, -55});
  item->inProgressBoxTokenTxt = Label(item->inProgressTaskObj, "Tokens", 30, {140, 50}, {-330, 50});
  item->inProgressBoxBtn =
      ui::CreateButton(item->inProgressTaskObj, "QuickWinTaskReward" + n, "", {200, 90}, kTrack);
  PlaceAbove(item->inProgressBoxBtn, {-330, -35});
  engine::GameObject* box = &item->inProgressBoxBtn->gameObject();
  // Cash, dice and album fill the same 200 by 90 area of the button. They are alternatives for the
  // reward's kind; two shown together would print their texts over each other.
  item->inProgressBoxRewardCash = Node(box, "Cash", {200, 90});
  item->inProgressBoxCashTxt = Label(item->inProgressBoxRewardCash, "Text", 28, {190, 80}, {0, 0});
  item->inProgressBoxRewardDice = Node(box, "Dice", {200, 90});
  item->inProgressBoxDiceTxt = Label(item->inProgressBoxRewardDice, "Text", 28, {190, 80}, {0, 0});
  item->inProgressBoxRewardAlbum = Node(box, "Album", {200, 90});
  item->inProgressBoxAlbumTxt =
      Label(item->inProgressBoxRewardAlbum, "Text", 24, {190, 80}, {0, 0});
  item->inProgressRewardBox = Node(item->inProgressTaskObj, "RewardBox", {220, 60}, {-330, 110});
  Label(item->inProgressRewardBox, "Text", 24, {220, 60}, {0, 0})->SetText("جایزه این چالش");
  item->inProgressRewardBox->SetActive(false);

  item->completedTaskObj = Node(row, "Completed", {900, 200});
  // No click handler is attached here. The controller hands the claim action to the panel along
  // with the state of a completed row.
  item->completedTaskBtn = ui::CreateButton(item->completedTaskObj, "QuickWinTaskClaim" + n,
                                            "دریافت", {360, 110}, kClaim);

  item->claimedTaskObj = Node(row, "Claimed", {900, 200});
  item->claimedDescriptionTxt = Label(item->claimedTaskObj, "Description", 34, {700, 60}, {60, 0});
  Label(item->claimedTaskObj, "Tick", 30, {160, 60}, {-360, 0})->SetText("دریافت شد");
  // The groups overlap, so all four start off and the row shows no state until one is set.
  for (engine::GameObject* state :
       {item->lockedTaskObj, item->inProgressTaskObj, item->completedTaskObj, item->claimedTaskObj})
    state->SetActive(false);
  return item;
}

// The whole tile is the button. Tiles run from right to left like the bar above them: x is 375 for
// k = 0, 225 for k = 1 and -375 for k = 5, and a width of 140 against a step of 150 leaves 10
// between neighbours.
QuickWinWeeklyRewardPrefab* BuildMilestoneRow(engine::GameObject* card, int k,
                                              engine::GameObject* catcher) {
  const std::string n = std::to_string(k);
  ui::Button* button = ui::CreateButton(card, "QuickWinMilestone" + n, "", {140, 170}, kRow);
  PlaceAbove(button, {375.0f - 150.0f * float(k), -370});
  engine::GameObject* root = &button->gameObject();
  auto* row = root->AddComponent<QuickWinWeeklyRewardPrefab>();
  row->rewardBtn = button;
  row->closeRewardBox = catcher;
  row->rewardTxt = Label(root, "Reward", 22, {130, 60}, {0, 20});
  row->tokenAmount = Label(root, "Tokens", 24, {130, 40}, {0, -55});
  row->infoBox = Node(root, "InfoBox", {260, 70}, {0, 130});
  ui::Image* back = ui::CreateImage(row->infoBox, "Back", kTrack, {260, 70});
  back->raycastTarget = false;
  row->infoTxt = Label(row->infoBox, "Text", 24, {250, 60}, {0, 0});
  row->infoBox->SetActive(false);
  return row;
}

}  // namespace

// A null `panels` is allowed and gives a root object without a parent.
QuickWinViewPanel* BuildQuickWinViewPanel(engine::Scene& scene, engine::GameObject* panels) {
  // Components are added and their fields wired between this call and EndLifecycleBatch. An early
  // return put in between would leave the batch open.
  scene.engine().BeginLifecycleBatch();
  engine::GameObject* root =
      scene.CreateGameObject("QuickWinViewPanel", panels ? &panels->transform() : nullptr);
  auto* panel = root->AddComponent<QuickWinViewPanel>();
  panel->PanelId = "QuickWinPanel";
  PanelFrame frame = BuildPanelFrame(*panel, {980, 1400});
  engine::GameObject* card = frame.card;
  Label(card, "Title", 52, {900, 80}, {0, 630})->SetText("چالش روزانه");
  panel->dayTxt = Label(card, "DayText", 34, {600, 50}, {0, 575});
  panel->timeTxt = Label(card, "TimeText", 32, {600, 50}, {0, 528});

  // Taps outside an open info box close it.
  ui::Image* catcherImage =
      ui::CreateImage(frame.panelObject, "CloseRewardBox", {0, 0, 0, 1}, {0, 0});
  // The image is created with zero size and takes its real size from this stretch; an alpha of 1
  // in 255 keeps it all but invisible.
  catcherImage->GetComponent<ui::RectTransform>()->Stretch();
  auto* catcher = catcherImage->gameObject().AddComponent<ui::Button>();
  // Without this, the button's state colours could tint an image that should stay unseen.
  catcher->transition = ui::Selectable::Transition::None;
  catcher->SetTargetGraphic(catcherImage);
  panel->closeRewardBox = catcher;

  for (int i = 0; i < kTaskRows; ++i)
    panel->tasksPrefab.push_back(BuildTaskRow(card, i, &catcher->gameObject()));
  Label(card, "WeekTitle", 38, {900, 60}, {0, -180})->SetText("جایزه های هفتگی");
  panel->weeklyProgressBarFill = Fill(card, "WeeklyProgressBar", {860, 30}, {0, -240});
  // The token stands at x 450, by the right-hand end of the 860 wide bar, where the fill begins.
  panel->quickWinBarToken = Node(card, "QuickWinBarToken", {60, 60}, {450, -240});
  for (int k = 0; k < kMilestoneRows; ++k)
    panel->weeklyRewardsPrefab.push_back(BuildMilestoneRow(card, k, &catcher->gameObject()));
  panel->closePanel = ui::CreateButton(card, "QuickWinCloseBtn", "بستن", {420, 110});
  PlaceAbove(panel->closePanel, {0, -600});
  // The catcher lies over the card while a box is open (drawn last).
  catcher->gameObject().transform().SetAsLastSibling();
  // Hidden until an info box needs it: lying in front, it would otherwise take the taps meant for
  // the claim and close buttons.
  catcher->gameObject().SetActive(false);
  scene.engine().EndLifecycleBatch();
  return panel;
}

// A null button gives a null icon, which the controller accepts: it tests its icon pointer before
// each use.
QuickWinViewIcon* BuildQuickWinViewIcon(engine::GameObject* button) {
  if (button == nullptr) return nullptr;
  engine::GameObject* root = ui::CreateUiObject(button, "QuickWinViewIcon", {120, 120});
  auto* icon = root->AddComponent<QuickWinViewIcon>();
  icon->activeTaskBG = Node(root, "ActiveTask", {120, 120});
  // Over and under the button, clear of its picture and label.
  icon->fillBarImage = Fill(icon->activeTaskBG, "TaskFill", {110, 10}, {0, -54});
  // The task's picture is a text label here. It has the same place as the "Tick" label below, so
  // the ActiveTask and AllDone groups must not be shown together.
  icon->taskImage = Label(icon->activeTaskBG, "TaskImage", 20, {120, 30}, {0, 64});
  icon->claimedTaskGameObjects = Node(root, "AllDone", {120, 120});
  Label(icon->claimedTaskGameObjects, "Tick", 20, {120, 30}, {0, 64})->SetText("دریافت شد");
  icon->claimedTaskGameObjects->SetActive(false);
  ui::Image* badge = RoundImage(root, "Badge", kBadge, 44);
  PlaceAbove(badge, {50, 50});
  icon->notificationIcon = &badge->gameObject();
  // The count is a child of the badge, so hiding the badge hides the number too.
  icon->notificationNumberText = CenteredLabel(icon->notificationIcon, "Count", "", 26, {44, 44});
  icon->notificationIcon->SetActive(false);
  return icon;
}

}  // namespace game
