/*
 * Creates the event controllers for the gameplay scene, builds their views and joins everything by
 * plain pointers. An event with a view follows one path: add the controller, build the view under
 * the shared panel parent, store the view on the controller, then publish the controller on the
 * hub. The power-ups other than board rush get their card and icon through PowerUpPanelOf, and
 * some then add their own rows or labels to it. Side menus can be absent, so what hangs on them is
 * passed as null or skipped. The calendar's list is filled last, because it points at controllers
 * built along the way.
 */
#include "game/events/EventBuild.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/GameplaySceneBuild.h"
#include "game/events/Album/AlbumController.h"
#include "game/events/Album/AlbumViewBuild.h"
#include "game/events/BoardRush/BoardRushController.h"
#include "game/events/BoardRush/BoardRushViewBuild.h"
#include "game/events/BuilderBash/BuilderBashController.h"
#include "game/events/BuilderBash/BuilderBashView.h"
#include "game/events/CalendarEvent/EventCalendarController.h"
#include "game/events/CashGrab/CashGrabController.h"
#include "game/events/CashGrab/CashGrabGamePlayBuild.h"
#include "game/events/HighRoller/HighRollerController.h"
#include "game/events/HighRoller/HighRollerView.h"
#include "game/events/LandmarkRush/LandmarkRushController.h"
#include "game/events/LandmarkRush/LandmarkRushView.h"
#include "game/events/LiveOps/PowerUpPanel.h"
#include "game/events/LiveOps/PowerUpPanelBuild.h"
#include "game/events/RentFrenzy/RentFrenzyController.h"
#include "game/events/RollMatch/RollMatchController.h"
#include "game/events/RollMatch/RollMatchView.h"
#include "game/ui/Hub/LeftMenu.h"
#include "game/ui/Hub/RightMenu.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Panels/PanelLoadManager.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {

namespace {

// A power-up's panel of type `T` under `panels`, its icon on `row`.
template <class T>
T* PowerUpPanelOf(engine::Scene& scene, engine::GameObject* panels, engine::GameObject* row,
                  const PowerUpPanelLook& look, engine::GameObject** card = nullptr) {
  // Without a panel parent the view's object is created with a null parent instead of being
  // skipped, so the controller still gets a view to work with.
  auto* view =
      scene.CreateGameObject(look.panelId + "View", panels ? &panels->transform() : nullptr)
          ->AddComponent<T>();
  // The builder hands back the card's object. Only callers that add rows of their own ask for it
  // through `card`; the others leave that argument null and the result is dropped.
  engine::GameObject* built = BuildPowerUpPanel(*view, row, look);
  if (card) *card = built;
  return view;
}

// A reward row on a power-up's card: a picture and the amount beside it.
engine::GameObject* RewardRow(engine::GameObject* card, const char* name, float y,
                              engine::ui::Text** amount) {
  // The row is 130 tall, and the cards below place their two rows at y -40 and 110. The centres
  // are thus 150 apart, which leaves a gap of 20 between the rows; a taller row needs new offsets
  // in the callers.
  engine::ui::Image* row =
      engine::ui::CreatePanel(card, name, {700, 130}, engine::Color{55, 71, 79, 255}, 28);
  // The row is there for display only and must not catch taps.
  row->raycastTarget = false;
  engine::ui::OffsetFromParent(row, {0, y});
  *amount = CenteredLabel(&row->gameObject(), "Amount", "", 52, {480, 100});
  // This is the default place, a little left of the centre. Roll match moves the label again after
  // the call, because its rows hold two values; landmark rush keeps it here.
  engine::ui::OffsetFromParent(*amount, {-40, 0});
  return &row->gameObject();
}

// A die face's picture, `size` pixels square, off its parent's centre.
engine::ui::Image* FacePicture(engine::GameObject* parent, const char* name, float size,
                               engine::Vector2 offset) {
  // The panel starts with zero alpha, so no white square shows before the view gives it a picture.
  engine::ui::Image* image =
      engine::ui::CreatePanel(parent, name, {size, size}, engine::Color{255, 255, 255, 0}, 0);
  image->raycastTarget = false;
  engine::ui::OffsetFromParent(image, offset);
  return image;
}

}  // namespace

// The order inside matters in two places: a view has to be stored before its controller is
// initialized, and the calendar's list can be filled only when the seven power-up controllers
// exist.
void BuildEventFeatures(GameplaySceneBuild& build) {
  GameManager& hub = build.hub;
  // The events' panels go with the UI shell's other panels when the scene has them.
  engine::GameObject* panels =
      hub.panelLoadManager ? hub.panelLoadManager->panelParentTransform : nullptr;
  // This may be null, as may either menu, so each use below tests the whole chain before following
  // it.
  UiManager* ui = UiManager::instance();
  // The power-ups' icons: two rows along the top of the board's inner field,
  // clear of the tiles and the side menus, revealed and hidden with the side
  // menus.
  engine::GameObject* leftRow = ui && ui->leftMenu ? &ui->leftMenu->gameObject() : nullptr;
  // A null row is passed on to the panel builder as it is. The code after it must then allow for a
  // view that has no icon.
  engine::GameObject* rightRow = ui && ui->rightMenu ? &ui->rightMenu->gameObject() : nullptr;

  auto* album = build.Add<AlbumController>("AlbumController");
  BuildAlbumViews(build.scene, panels, *album);
  // The album, board rush and landmark rush pay through this reward manager. Landmark rush looks
  // one up through the UI when this is null.
  album->rewardManager = build.ui.reward;
  hub.albumController = album;
  // The calendar is published here, but its `powerUpEvents` is still unset until the end of the
  // function. Nothing in between may ask it to start a power-up.
  auto* calendar = build.Add<EventCalendarController>("EventCalendarController");
  hub.eventCalendarController = calendar;

  auto* boardRush = build.Add<BoardRushController>("BoardRushController");
  // Board rush takes an existing button of the right menu instead of an icon placed on a row, so
  // it passes no icon position. The button is null when the menu is missing.
  boardRush->_view = BuildBoardRushView(
      build.scene, panels, ui && ui->rightMenu ? ui->rightMenu->boardRushBtn : nullptr);
  boardRush->rewardManager = build.ui.reward;
  hub.boardRushController = boardRush;

  auto* rollMatch = build.Add<RollMatchController>("RollMatchController");
  engine::GameObject* matchCard = nullptr;
  // The view's object and its card are separate: the view holds the pointers, while the rows made
  // further down need the card as their parent, hence the extra out argument.
  auto* matchView = PowerUpPanelOf<RollMatchView>(
      build.scene, panels, leftRow,
      {"RollMatch",
       "جفت جور",
       "اگر تاس‌ها همین دو عدد بیایند، تاس جایزه می‌گیری",
       "RollMatchIcon",
       "جفت",
       {240, 705}},
      &matchCard);
  // The small labels hang on the icon, so without one the view's icon fields are left as they
  // were.
  if (matchView->icon != nullptr) {
    matchView->iconDiceText =
        CenteredLabel(&matchView->icon->gameObject(), "IconDice", "", 28, {90, 36});
    engine::ui::OffsetFromParent(matchView->iconDiceText, {0, -70});
    // Two pictures 40 wide, centred 24 to each side, cover x 4 to 44 and -44 to -4. That leaves 8
    // between them. They share their height with the dice text, which is the other way to show the
    // same pair.
    matchView->iconDice1 = FacePicture(&matchView->icon->gameObject(), "IconDice1", 40, {24, -70});
    matchView->iconDice2 = FacePicture(&matchView->icon->gameObject(), "IconDice2", 40, {-24, -70});
    matchView->iconRewardText =
        CenteredLabel(&matchView->icon->gameObject(), "IconReward", "", 30, {120, 40});
    engine::ui::OffsetFromParent(matchView->iconRewardText, {0, 90});
  }
  // Each row: a value at the right and its partner at the left.
  engine::GameObject* diceRow = RewardRow(matchCard, "DiceRow", -40, &matchView->dice1Text);
  // Overrides the -40 that RewardRow gave the label, to make room for the second value on the
  // left.
  engine::ui::OffsetFromParent(matchView->dice1Text, {120, 0});
  matchView->dice2Text = CenteredLabel(diceRow, "Dice2", "", 52, {200, 100});
  engine::ui::OffsetFromParent(matchView->dice2Text, {-160, 0});
  // The pictures sit on the same centres as the two dice texts, 120 and -160. At 96 high they
  // leave 17 above and below inside the 130 row. Moving a text means moving its picture too.
  matchView->panelDice1 = FacePicture(diceRow, "Dice1Picture", 96, {120, 0});
  matchView->panelDice2 = FacePicture(diceRow, "Dice2Picture", 96, {-160, 0});
  // The second row repeats the split of the first, so the reward lines up under the first die and
  // the multiplier under the second.
  engine::GameObject* rewardRow = RewardRow(matchCard, "RewardRow", 110, &matchView->rewardText);
  engine::ui::OffsetFromParent(matchView->rewardText, {120, 0});
  matchView->multiPlierText = CenteredLabel(rewardRow, "Multiplier", "", 52, {200, 100});
  engine::ui::OffsetFromParent(matchView->multiPlierText, {-160, 0});
  rollMatch->_view = matchView;
  hub.rollMatchController = rollMatch;
  auto* cashGrab = build.Add<CashGrabController>("CashGrabController");
  // Cash grab has two views: this ordinary power-up panel for the event and a separate one for the
  // note-catching play.
  cashGrab->_viewPanel = PowerUpPanelOf<PowerUpPanel>(
      build.scene, panels, leftRow,
      {"CashGrab",
       "باران پول",
       "تا پایان رویداد کارت شانس «باران پول» را می‌آورد: "
       "اسکناس‌ها را بگیر",
       "CashGrabIcon",
       "پول",
       {640, 545}});
  cashGrab->_viewGamePlay = BuildCashGrabGamePlay(build.scene, panels);
  hub.cashGrabController = cashGrab;
  auto* rentFrenzy = build.Add<RentFrenzyController>("RentFrenzyController");
  // The icon positions form a grid with columns 200 apart (x 240, 440, 640, 840) and rows 160
  // apart (y 545 and 705). A new icon should take a cell that no other look here uses.
  rentFrenzy->_viewPanel = PowerUpPanelOf<PowerUpPanel>(
      build.scene, panels, leftRow,
      {"RentFrenzy",
       "جنون اجاره",
       "تا پایان رویداد دو هدف اجاره‌ی بیشتر روی صفحه است",
       "RentFrenzyIcon",
       "اجاره",
       {440, 545}});
  hub.rentFrenzyController = rentFrenzy;

  auto* highRoller = build.Add<HighRollerController>("HighRollerController");
  // The controller tries to set itself up only once and stays off if it finds no view, so this
  // assignment must come before its Initialize.
  highRoller->_viewPanel = PowerUpPanelOf<HighRollerView>(
      build.scene, panels, leftRow,
      {"HighRoller",
       "تاس‌باز قهار",
       "تا پایان رویداد ضریب‌های بزرگ‌تری برای تاس داری",
       "HighRollerIcon",
       "ضریب",
       {240, 545}});
  // The badge is a child of the left row and follows that row's visibility. Without the row both
  // badge pointers stay null, which HighRollerView checks for before using them.
  if (leftRow != nullptr) {
    // The badge above the roll button, clear of the dice count.
    engine::ui::Image* badge = engine::ui::CreatePanel(
        leftRow, "HighRollerInBottomPanel", {300, 56}, engine::Color{123, 31, 162, 230}, 28);
    badge->raycastTarget = false;
    engine::ui::PlaceOnCanvas(&badge->gameObject(), {540, 1498});
    highRoller->_viewPanel->badgeText =
        CenteredLabel(&badge->gameObject(), "BadgeText", "", 28, {290, 50});
    highRoller->_viewPanel->HighRollerInBottomPanel = &badge->gameObject();
    // Hidden until SetHighRollerStatus turns it on. Restoring an event that is not running never
    // touches the badge, so it has to start out hidden.
    badge->gameObject().SetActive(false);
  }
  hub.highRollerController = highRoller;
  auto* landmarkRush = build.Add<LandmarkRushController>("LandmarkRushController");
  engine::GameObject* rushCard = nullptr;
  auto* rushView = PowerUpPanelOf<LandmarkRushView>(build.scene, panels, rightRow,
                                                    {"LandmarkRush",
                                                     "رقابت بناها",
                                                     "هر بنایی که تا پایان رویداد کامل کنی این "
                                                     "جایزه را می‌دهد",
                                                     "LandmarkRushIcon",
                                                     "بناها",
                                                     {840, 545}},
                                                    &rushCard);
  // Both the row and its label are kept: the view hides a whole row when it has no value and
  // otherwise writes the label.
  rushView->diceRow = RewardRow(rushCard, "DiceRow", -40, &rushView->diceRewardCountText);
  rushView->moneyRow = RewardRow(rushCard, "MoneyRow", 110, &rushView->moneyRewardCountText);
  landmarkRush->_view = rushView;
  landmarkRush->rewardManager = build.ui.reward;
  hub.LandmarkRushController = landmarkRush;
  auto* builderBash = build.Add<BuilderBashController>("BuilderBashController");
  builderBash->_view = PowerUpPanelOf<BuilderBashView>(
      build.scene, panels, rightRow,
      {"BuilderBash",
       "جشن ساخت‌وساز",
       "ارتقای بناها تا پایان رویداد ارزان‌تر "
       "است: ۵۰٪ بنای اول تا ۱۰٪ بنای پنجم",
       "BuilderBashIcon",
       "تخفیف",
       {840, 705}});
  // The order follows the card's text, from 50% for the first building down to 10% for the fifth,
  // so the entries must not be rearranged.
  builderBash->_view->discountSprites = {"events/bash_50", "events/bash_40", "events/bash_30",
                                         "events/bash_20", "events/bash_10"};
  hub.builderBashController = builderBash;

  // The calendar starts its siblings' power-ups.
  calendar->powerUpEvents = {cashGrab,   rollMatch,    rentFrenzy, boardRush,
                             highRoller, landmarkRush, builderBash};
}

}  // namespace game
