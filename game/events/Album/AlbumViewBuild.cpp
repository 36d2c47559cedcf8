/*
 * Builds the album's panels in code and hands them to the controller. Each builder creates an
 * object under the shared panels parent, sets its id, lets the panel frame supply the card, then
 * fills that card with fixed-size parts and stores pointers to them in the view. Texts that depend
 * on the player or the album start empty, and state marks start hidden, so the views must fill
 * them before they mean anything. The set page comes from its own builder, and links between views
 * are made once both ends exist.
 */
#include "game/events/Album/AlbumViewBuild.h"

#include <string>

#include "engine/app/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/events/Album/AlbumController.h"
#include "game/events/Album/AlbumSetTitlePrefab.h"
#include "game/events/Album/AlbumViewChestPanel.h"
#include "game/events/Album/AlbumViewInfo.h"
#include "game/events/Album/AlbumViewPanel.h"
#include "game/events/Album/AlbumViewSet.h"
#include "game/events/Album/AlbumViewWelcome.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

namespace {

// The panel makes this many rows up front. Three titles of 290 with two gaps of 20 take 910 of a
// row's 940, so a row holds at most three and the panel fifteen.
constexpr int kRows = 5;
constexpr Vector2 kTitleSize{290, 290};
constexpr Color kTitleBg{55, 71, 79, 255};
constexpr Color kTrack{84, 110, 122, 255};
constexpr Color kFill{255, 179, 0, 255};
constexpr Color kGreen{46, 125, 50, 255};
constexpr Color kRed{198, 40, 40, 255};
constexpr Color kBlue{92, 107, 192, 255};

// Pointer hits are off by default here; a picture that should react to taps has to switch them
// back on, as the pawn picture does.
ui::Image* Picture(engine::GameObject* parent, const std::string& name, Vector2 size, Vector2 at,
                   Color color = kBlue) {
  ui::Image* image = ui::CreatePanel(parent, name, size, color, 20);
  image->raycastTarget = false;
  PlaceAbove(image, at);
  return image;
}

ui::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& value,
                int size, Vector2 box, Vector2 at) {
  return PlacedLabel(parent, name, value, size, box, at);
}

ui::Image* FillBar(engine::GameObject* parent, const std::string& name, Vector2 size, Vector2 at) {
  return RightToLeftFillBar(parent, name, size, at, kTrack, kFill);
}

ui::Button* Button(engine::GameObject* parent, const std::string& name, const std::string& label,
                   Vector2 size, Color color, Vector2 at) {
  return PlacedButton(parent, name, label, size, at, color);
}

// Makes one set title under `row` and returns its root, which is also its button, so a tap
// anywhere on the title can open the set. Pictures, counts and the tap action are filled in later
// through AlbumSetTitlePrefab.
engine::GameObject* BuildSetTitle(engine::GameObject* row) {
  ui::Button* button = ui::CreateButton(row, "AlbumSetTitle", "", kTitleSize, kTitleBg);
  engine::GameObject* root = &button->gameObject();
  auto* title = root->AddComponent<AlbumSetTitlePrefab>();
  title->setTitleBtn = button;
  title->SetTitleImage = Picture(root, "SetTitleImage", {260, 150}, {0, 55});
  title->SetNameImage = Picture(root, "SetNameImage", {250, 46}, {0, -45}, kTrack);
  // The bar and its text hang under one object, so switching that object hides both. The completed
  // mark takes the same place at y -105 and starts hidden, because only one of the two may show.
  title->ProgressBar = ui::CreateUiObject(root, "ProgressBar", {260, 70});
  PlaceAbove(title->ProgressBar, {0, -105});
  title->CardCollectedFillBar =
      FillBar(title->ProgressBar, "CardCollectedFillBar", {240, 22}, {0, 18});
  title->cardSetFillBarTxt =
      Label(title->ProgressBar, "cardSetFillBarTxt", "", 28, {240, 40}, {0, -16});
  title->Tik = &Label(root, "Tik", "کامل شد", 34, {260, 60}, {0, -105})->gameObject();
  title->Tik->SetActive(false);
  return root;
}

// Builds the main album panel from top to bottom: cover, timers, total progress, rewards, then the
// scrolling sets. It creates the rows but no set titles. Offsets are fixed numbers on a card of
// 1000 by 1800, so moving one part means checking its neighbours.
AlbumViewPanel* BuildAlbumViewPanel(engine::Scene& scene, engine::GameObject* panels) {
  auto* view = scene.CreateGameObject("AlbumViewPanel", panels ? &panels->transform() : nullptr)
                   ->AddComponent<AlbumViewPanel>();
  view->PanelId = "AlbumPanel";
  view->Behavior = PanelBehavior::StayOpen;
  PanelFrame frame = BuildPanelFrame(*view, {1000, 1800});
  engine::GameObject* card = frame.card;
  view->albumTopCoverBGImage = Picture(card, "albumTopCoverBGImage", {960, 300}, {0, 730});
  view->albumTopCoverImage =
      Picture(card, "albumTopCoverImage", {700, 240}, {0, 730}, Color{121, 134, 203, 255});
  view->albumLogoTypeImage =
      Picture(card, "albumLogoTypeImage", {420, 100}, {0, 730}, Color{255, 202, 40, 255});
  view->closeButton = Button(card, "AlbumCloseButton", "×", {110, 110}, kRed, {420, 800});
  view->infoButton = Button(card, "AlbumInfoButton", "؟", {110, 110}, kTrack, {-420, 800});
  view->timerTxt = Label(card, "timerTxt", "", 36, {900, 56}, {0, 545});
  // This second timer line spans y 467 to 517, right under the first one's 517 to 573, so both can
  // show at once. It starts hidden.
  view->changeCardPanelTimer = Label(card, "changeCardPanelTimer", "", 32, {900, 50}, {0, 492});
  view->changeCardPanelTimer->gameObject().SetActive(false);
  view->cardCollectionFillBar = FillBar(card, "cardCollectionFillBar", {760, 36}, {0, 435});
  view->cardCollectionFillBarTxt =
      Label(card, "cardCollectionFillBarTxt", "", 34, {400, 50}, {0, 385});

  // The next completion's rewards.
  Label(card, "RewardTitle", "جایزه‌ی تکمیل آلبوم", 32, {500, 50}, {170, 320});
  view->cashAmountTxt = Label(card, "cashAmountTxt", "", 32, {260, 50}, {300, 265});
  view->diceAmountTxt = Label(card, "diceAmountTxt", "", 32, {200, 50}, {60, 265});
  // The completion's pawn: a tap tells what the pawn is.
  view->pawnImage = Picture(card, "AlbumPawnInfoBtn", {110, 110}, {-130, 290}, kTrack);
  // Picture switched pointer hits off; without this line the button added below would get no taps.
  view->pawnImage->raycastTarget = true;
  auto* pawnInfo = view->pawnImage->gameObject().AddComponent<ui::Button>();
  pawnInfo->SetTargetGraphic(view->pawnImage);
  // The listener keeps a bare pointer to the view, which is valid because the picture is part of
  // that view's own panel and should not outlive it.
  pawnInfo->onClick.AddListener([view] { view->OpenPanelPawnInfo(); });
  view->pawnImage->gameObject().SetActive(false);
  view->chestButton =
      Button(card, "AlbumChestButton", "صندوق ستاره", {280, 110}, kGreen, {-330, 290});
  // The mark is a child of the chest button, so it moves and hides with it. At (125, 45) with a
  // radius of 20 it reaches 145 and 65, slightly past the button's corner at 140 and 55.
  view->chestNotificationIcon =
      &RoundImage(&view->chestButton->gameObject(), "chestNotificationIcon", kRed, 40)
           ->gameObject();
  PlaceAbove(view->chestNotificationIcon, {125, 45});
  view->chestNotificationIcon->SetActive(false);

  // Made before the scroll view so that it lies behind it. It is 20 larger each way on the same
  // centre, which leaves a border of 10 around the scrolling area.
  view->albumSetBgImage =
      Picture(card, "albumSetBgImage", {980, 1060}, {0, -330}, Color{45, 59, 66, 255});
  view->setsScroll = ui::CreateScrollView(card, "setsScroll", {960, 1040}, true, 20);
  PlaceAbove(view->setsScroll, {0, -330});
  // Rows go under the scroll view's content, not the scroll view itself; otherwise they would not
  // move with the scrolling. Four rows of 300 already need 1200 against a visible height of 1040.
  engine::GameObject* content = &view->setsScroll->content->gameObject();
  for (int i = 0; i < kRows; ++i) {
    engine::GameObject* row = ui::CreateUiObject(content, "SetRow" + std::to_string(i), {940, 300});
    auto* layout = row->AddComponent<ui::HorizontalLayoutGroup>();
    layout->spacing = 20;
    layout->childAlignment = ui::TextAnchor::MiddleCenter;
    // Reversing the layout puts a row's first title on the right, so sets read from right to left
    // in the order they are added.
    layout->reverseArrangement = true;
    // Rows start hidden so that unused ones take no room in the list; the view has to switch on
    // each row it fills. Their position in rowParents is their order from the top.
    row->SetActive(false);
    view->rowParents.push_back(row);
  }
  // Stored as a function and called by the view for each title it needs, so the number of sets is
  // not fixed here.
  view->setTitleTemplate = BuildSetTitle;
  return view;
}

// Builds the star chest panel with two columns: owned stars around x 190 and the price around x
// -190. Each box is 360 wide, so they end at 10 and -10 and cannot overlap. Both numbers and the
// hint stay empty until the view sets them.
AlbumViewChestPanel* BuildAlbumViewChestPanel(engine::Scene& scene, engine::GameObject* panels) {
  auto* view =
      scene.CreateGameObject("AlbumViewChestPanel", panels ? &panels->transform() : nullptr)
          ->AddComponent<AlbumViewChestPanel>();
  view->PanelId = "AlbumChest";
  PanelFrame frame = BuildPanelFrame(*view, {860, 900});
  engine::GameObject* card = frame.card;
  Label(card, "Title", "صندوق ستاره", 56, {760, 90}, {0, 360});
  Picture(card, "ChestImage", {320, 240}, {0, 160}, Color{141, 110, 99, 255});
  Label(card, "OwnedTitle", "ستاره‌های شما", 34, {360, 50}, {190, -20});
  view->ownedStarsCountText = Label(card, "ownedStarsCountText", "", 44, {360, 60}, {190, -80});
  Label(card, "NeededTitle", "بهای صندوق", 34, {360, 50}, {-190, -20});
  view->chestStarsNeededText = Label(card, "chestStarsNeededText", "", 44, {360, 60}, {-190, -80});
  view->hintText = Label(card, "hintText", "", 30, {760, 50}, {0, -160});
  view->buyChestButton =
      Button(card, "AlbumChestBuyButton", "باز کردن", {360, 120}, kGreen, {0, -260});
  view->closeButton = Button(card, "AlbumChestCloseButton", "×", {100, 100}, kRed, {360, 380});
  return view;
}

// Builds the help panel, whose texts are fixed; the only part the view keeps is its close button.
AlbumViewInfo* BuildAlbumViewInfo(engine::Scene& scene, engine::GameObject* panels) {
  auto* view = scene.CreateGameObject("AlbumViewInfo", panels ? &panels->transform() : nullptr)
                   ->AddComponent<AlbumViewInfo>();
  view->PanelId = "AlbumInfo";
  PanelFrame frame = BuildPanelFrame(*view, {900, 1000});
  engine::GameObject* card = frame.card;
  Label(card, "Title", "راهنمای آلبوم", 56, {760, 90}, {0, 410});
  const char* lines[] = {
      "بسته‌های کارت را از جایزه‌ها به دست آورید",
      "هر دسته که کامل شود جایزه می‌دهد",
      "همه‌ی دسته‌ها که کامل شوند آلبوم جایزه می‌دهد",
      "کارت‌های تکراری ستاره می‌شوند",
      "با ستاره‌ها صندوق ستاره را باز کنید",
  };
  // Five lines at steps of 110 land at 250, 140, 30, -80 and -190. The button's top edge is at
  // -345, so a sixth line at -300 would still fit, but a seventh would run into it.
  float y = 250;
  for (const char* line : lines) {
    Label(card, "Line", line, 34, {820, 60}, {0, y});
    y -= 110;
  }
  view->closeButton = Button(card, "AlbumInfoCloseButton", "باشه", {320, 110}, kGreen, {0, -400});
  return view;
}

}  // namespace

// Builds every album view and stores it in the controller, replacing whatever pointers were there,
// so it is meant to run once per scene. `panels` may be null. The order of the calls is also the
// order of the views under the parent, with the welcome panel last.
void BuildAlbumViews(engine::Scene& scene, engine::GameObject* panels, AlbumController& album) {
  // The batch covers both the building and the links between views, so each link is in place
  // before it ends. Keep new links inside it, and add no early return, which would leave the batch
  // open.
  scene.engine().BeginLifecycleBatch();
  album._viewPanel = BuildAlbumViewPanel(scene, panels);
  album._viewSet = BuildAlbumViewSet(scene, panels);
  album._viewChest = BuildAlbumViewChestPanel(scene, panels);
  // The chest view needs the main panel, so that panel must be built first.
  album._viewChest->albumViewPanel = album._viewPanel;
  album._viewInfo = BuildAlbumViewInfo(scene, panels);
  album._viewWelcome = BuildAlbumViewWelcome(scene, panels);
  // Set here and not in the welcome builder, which does not know the controller.
  album._viewWelcome->album = &album;
  scene.engine().EndLifecycleBatch();
}

// Unlike the other builders here it can be called from outside, to make the welcome panel alone.
// Such a caller must set the view's `album` itself, since only BuildAlbumViews does that.
AlbumViewWelcome* BuildAlbumViewWelcome(engine::Scene& scene, engine::GameObject* panels) {
  auto* view = scene.CreateGameObject("AlbumViewWelcome", panels ? &panels->transform() : nullptr)
                   ->AddComponent<AlbumViewWelcome>();
  view->PanelId = "AlbumWelcome";
  PanelFrame frame = BuildPanelFrame(*view, {860, 1000});
  // Vertical offsets in this builder run the other way from the rest: the title is at -410 and the
  // button at 390, where the help panel has 410 and -400. Don't copy positions between them
  // without flipping the sign.
  ui::OffsetFromParent(CenteredLabel(frame.card, "Title", "آلبوم جدید", 60, {760, 90}), {0, -410});
  view->albumWelcomeSprite =
      ui::CreatePanel(frame.card, "albumWelcomeSprite", {760, 480}, Color{92, 107, 192, 255}, 28);
  view->albumWelcomeSprite->raycastTarget = false;
  ui::OffsetFromParent(view->albumWelcomeSprite, {0, -90});
  view->albumLogoType =
      ui::CreatePanel(frame.card, "albumLogoType", {420, 110}, Color{255, 202, 40, 255}, 28);
  view->albumLogoType->raycastTarget = false;
  ui::OffsetFromParent(view->albumLogoType, {0, -250});
  // The name is a child of the logo plate, so it stays centred on it without an offset. Its 400 by
  // 100 box fits inside the plate's 420 by 110.
  view->albumNameText =
      CenteredLabel(&view->albumLogoType->gameObject(), "albumNameText", "", 48, {400, 100});
  view->durationText = CenteredLabel(frame.card, "durationText", "", 42, {760, 70});
  ui::OffsetFromParent(view->durationText, {0, 220});
  view->BtnOk = ui::CreateButton(frame.card, "BtnOk", "باشه", {360, 120}, Color{46, 125, 50, 255});
  ui::OffsetFromParent(view->BtnOk, {0, 390});
  return view;
}

}  // namespace game
