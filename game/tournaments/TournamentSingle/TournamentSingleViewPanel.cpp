/*
 * Builds the single tournament's panel in code and fills it with values handed in by its caller.
 * The build function creates the widgets and stores them in the view's fields, SetPanel writes
 * theme, progress and rewards into them, and OpenPanel refreshes only the dice multiplier. The
 * pawn description is a timed pop-up run by one coroutine, whose handle lets a new tap or the
 * panel's closing cut it short. The build must come first, since the other methods only update
 * widgets that already exist.
 */
#include "game/tournaments/TournamentSingle/TournamentSingleViewPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/Features/Board/IPawnController.h"
#include "game/core/Features/Event/IHighRollerController.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/rewards/RewardPanel/SpriteKey.h"
#include "game/tournaments/TournamentSingle/TournamentSingleViewTop.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {
namespace {

namespace ui = engine::ui;
using engine::Color;

// Flat colours given to the widgets at construction; SetPanel and OpenPanel set the sprite keys of
// the themed ones later.
constexpr Color kGold{255, 193, 7, 255};
constexpr Color kTrack{55, 71, 79, 255};
constexpr Color kButton{67, 160, 71, 255};

// Accepts null, so a view with some of its objects unset can still be updated.
void Show(engine::GameObject* object, bool state) {
  if (object) object->SetActive(state);
}

ui::Text* Line(engine::GameObject* parent, const char* name, const std::string& value, int size,
               engine::Vector2 box, engine::Vector2 at) {
  ui::Text* text = CenteredLabel(parent, name, value, size, box);
  PlaceAbove(text, at);
  return text;
}

}  // namespace

// The multiplier is read at each opening because SetPanel does not receive it. Without a data
// manager the old number stays and the picture falls back to the normal, non-maximum one.
void TournamentSingleViewPanel::OpenPanel() {
  BasePanel::OpenPanel();
  DataManager* data = DataManager::Instance();
  GameManager* hub = GameManager::instance();
  const bool highRoller = hub && hub->highRollerController && hub->highRollerController->isRunning;
  const bool isMax = data && data->GetIsMaxMultiplier();
  // Two independent flags choose one of four backgrounds: maximum multiplier or not, and high
  // roller running or not.
  SetSpriteKey(multiPlierImage,
               isMax ? (highRoller ? highRollerMaxMultiPlierBgSprite : multiPlierMaxSprite)
                     : (highRoller ? highRollerNormalMultiPlierBgSprite : multiPlierNormalSprite));
  if (multiPlierText && data) multiPlierText->SetText(std::to_string(data->GetGameMultiplier()));
}

void TournamentSingleViewPanel::SetPanel(const config::TournamentSingleDataSO::Theme& theme,
                                         config::RewardItems rewardType,
                                         const std::string& prizeAmount, int currentToken,
                                         int rewardTokenNeeded,
                                         const std::string& tournamentCashBigRewardAmount,
                                         const std::string& tournamentDiceBigRewardAmount,
                                         int howManyItemForEachTile, config::PawnType pawnType) {
  SetSpriteKey(tournamentPanelBgImage, theme.TournamentPanelBgSprite);
  SetSpriteKey(tournamentPanelTopImage, theme.TournamentPanelTopSprite);
  SetSpriteKey(tournamentPanelTitleImage, theme.TournamentPanelTitleSprite);
  SetSpriteKey(tournamentIconBGImage, theme.TournamentIconBGSprite);
  SetSpriteKey(tournamentIconImage, theme.TournamentIconSprite);
  SetSpriteKey(tournamentIconInsideInfoPanel, theme.TournamentIconSprite);
  SetSpriteKey(tournamentBigRewardBGImage, theme.TournamentBigRewardBGSprite);
  SetSpriteKey(tournamentTileImage, theme.TournamentTileSprite);
  // The requirement is written first: 20 points toward 50 give "50/20".
  if (tournamenFillAmountText)
    tournamenFillAmountText->SetText(std::to_string(rewardTokenNeeded) + "/" +
                                     std::to_string(currentToken));
  // 20 points of 50 fill 0.4 of the bar, and 70 of 50 are capped at 1. A requirement of 0, which
  // the model returns for a milestone outside its list, gives an empty bar instead of a division
  // by zero.
  if (tournamenFillBarImage)
    tournamenFillBarImage->fillAmount =
        rewardTokenNeeded > 0 ? std::min(1.0f, float(currentToken) / float(rewardTokenNeeded))
                              : 0.0f;
  SetMilestoneReward(rewardType, prizeAmount);
  if (tournamenCashBigRewardAmountText)
    tournamenCashBigRewardAmountText->SetText(tournamentCashBigRewardAmount);
  if (tournamenDiceBigRewardAmountText)
    tournamenDiceBigRewardAmountText->SetText(tournamentDiceBigRewardAmount);
  if (tournamentHowManayItemOnTileText)
    tournamentHowManayItemOnTileText->SetText(std::to_string(howManyItemForEachTile));
  // A tournament without a pawn hides the whole block and stops here, so the pawn lookup below
  // runs only for a real type. Anything added after this return is skipped for such tournaments.
  if (pawnType == config::PawnType::None) {
    Show(pawnTournamentGameobject, false);
    return;
  }
  Show(pawnTournamentGameobject, true);
  GameManager* hub = GameManager::instance();
  // The hub, its pawn controller and the theme may each be missing; the block then stays visible
  // without the pawn's own picture and description.
  const auto* pawn =
      hub && hub->pawnController ? hub->pawnController->GetPawnTheme(pawnType) : nullptr;
  SetSpriteKey(pawnTournamentImage, pawn ? pawn->lockPawnSprite : std::string());
  if (descriptionText) descriptionText->SetText(pawn ? pawn->description : std::string());
}

// Sets the state of each kind's object on every call, so the previous milestone's kind is switched
// off when the next one differs. The meaning of the text depends on the kind: an amount to
// display, or the type number of an album or pawn.
void TournamentSingleViewPanel::SetMilestoneReward(config::RewardItems rewardType,
                                                   const std::string& text) {
  const MilestoneRewardLook look = LookOfMilestoneReward(rewardType);
  Show(cashRewardGameobject, look.cash);
  Show(diceRewardGameobject, look.dice);
  Show(megaHeistRewardGameobject, look.megaHeist);
  Show(albumRewardGameobject, look.album);
  if (pawnMilestoneImage) pawnMilestoneImage->gameObject().SetActive(look.pawn);
  Show(bgTextRewardObject, look.amountBackground);
  // The text reaches the label only when the look includes the amount background; otherwise the
  // label is cleared so that no earlier amount remains.
  if (tournamenRewardAmountText)
    tournamenRewardAmountText->SetText(look.amountBackground ? text : std::string());
  // Pictures are looked up only for the kind being shown, because the text is a type number only
  // for albums and pawns.
  if (look.album) SetSpriteKey(albumPackImage, AlbumSpriteOf(albumSprites, text));
  if (look.pawn) SetSpriteKey(pawnMilestoneImage, LockedPawnSpriteOf(text));
}

void TournamentSingleViewPanel::OpenBigRewardPanel() {
  Show(bigRewardObject, true);
}

void TournamentSingleViewPanel::CloseBigRewardPanel() {
  Show(bigRewardObject, false);
}

void TournamentSingleViewPanel::OpenPawnInfoPop() {
  // An earlier run left going would reach its end during the new one and hide the column too soon.
  if (column_.IsRunning()) column_.Stop();
  column_ = StartCoroutine(PawnInfoIE());
}

// A stopped coroutine never reaches its closing steps, so they are repeated here: the column goes
// and the info button returns. It also works when no pop-up is running.
void TournamentSingleViewPanel::HidePawnInfo() {
  if (column_.IsRunning()) column_.Stop();
  Show(columnObject, false);
  if (columnOpenPopButton) columnOpenPopButton->gameObject().SetActive(true);
}

// The info button is hidden while the column is up and comes back when it goes. Any new exit from
// this routine must restore both, or the button stays hidden until HidePawnInfo runs.
engine::Routine TournamentSingleViewPanel::PawnInfoIE() {
  if (columnOpenPopButton) columnOpenPopButton->gameObject().SetActive(false);
  Show(columnObject, true);
  // The column stays for 2.9 seconds in all.
  co_await engine::Wait(2.5 + 0.4);
  Show(columnObject, false);
  if (columnOpenPopButton) columnOpenPopButton->gameObject().SetActive(true);
}

// Creates the view under the given panels object, or without a parent when it is null, and wires
// its buttons. Theme pictures and amounts are still unset on return; SetPanel supplies them.
TournamentSingleViewPanel* BuildTournamentSingleViewPanel(engine::Scene& scene,
                                                          engine::GameObject* panels) {
  auto* view =
      scene.CreateGameObject("TournamentSingleViewPanel", panels ? &panels->transform() : nullptr)
          ->AddComponent<TournamentSingleViewPanel>();
  view->PanelId = "TournamentSingle";
  PanelFrame frame = BuildPanelFrame(*view, {960, 1400});
  engine::GameObject* card = frame.card;
  // The card's own image serves as the panel background, so the theme sprite set by SetPanel
  // dresses the frame itself.
  view->tournamentPanelBgImage = card->GetComponent<ui::Image>();
  view->tournamentPanelTopImage =
      ui::CreateImage(card, "tournamentPanelTopImage", kTrack, {940, 160});
  // The close button lies within this picture's area, so the picture is kept out of tap detection.
  view->tournamentPanelTopImage->raycastTarget = false;
  PlaceAbove(view->tournamentPanelTopImage, {0, 610});
  view->tournamentPanelTitleImage =
      ui::CreateImage(card, "tournamentPanelTitleImage", kTrack, {600, 90});
  view->tournamentPanelTitleImage->raycastTarget = false;
  PlaceAbove(view->tournamentPanelTitleImage, {0, 610});
  Line(card, "Title", "تورنومنت تک‌نفره", 44, {560, 80}, {0, 610});
  ui::Button* close = ui::CreateButton(card, "ButtonClose", "×", {90, 90});
  PlaceAbove(close, {410, 640});
  // Taps that arrive while the panel is not shown are ignored.
  close->onClick.AddListener([view] {
    if (view->IsShown()) view->ClosePanel();
  });

  view->tournamentIconBGImage = RoundImage(card, "tournamentIconBGImage", kGold, 150);
  PlaceAbove(view->tournamentIconBGImage, {0, 440});
  view->tournamentIconImage =
      RoundImage(&view->tournamentIconBGImage->gameObject(), "tournamentIconImage", kTrack, 110);
  // Starts empty, and neither SetPanel nor OpenPanel writes it; the remaining time has to be set
  // separately.
  view->tournamenRemainTimeText =
      Line(card, "tournamenRemainTimeText", "", 32, {700, 50}, {0, 330});

  // Fills from the right, matching the reading direction of the panel's Persian labels.
  view->tournamenFillBarImage =
      RightToLeftFillBar(card, "tournamenFillBarImage", {700, 40}, {0, 250}, kTrack, kGold);
  view->tournamenFillAmountText =
      Line(card, "tournamenFillAmountText", "", 30, {700, 40}, {0, 250});

  // The current milestone's reward.
  Line(card, "MilestoneRewardTitle", "جایزه مرحله", 30, {400, 44}, {0, 170});
  // The cash, dice and heist labels share one position, so they must not be shown together;
  // SetMilestoneReward switches them. The field keeps the label's game object because the whole
  // label is toggled.
  view->cashRewardGameobject =
      &Line(card, "cashReward", "پول", 30, {300, 44}, {0, 120})->gameObject();
  view->diceRewardGameobject =
      &Line(card, "diceReward", "تاس", 30, {300, 44}, {0, 120})->gameObject();
  view->megaHeistRewardGameobject =
      &Line(card, "megaHeistReward", "دزدی بزرگ", 30, {300, 44}, {0, 120})->gameObject();
  // A holder for picture and caption, so one switch shows or hides both.
  view->albumRewardGameobject = ui::CreateUiObject(card, "albumReward", {100, 100});
  PlaceAbove(view->albumRewardGameobject, {0, 100});
  view->albumPackImage = RoundImage(view->albumRewardGameobject, "albumPackImage", kGold, 90);
  CenteredLabel(view->albumRewardGameobject, "albumText", "آلبوم", 24, {100, 40});
  // Has no holder of its own, which is why SetMilestoneReward toggles the image's game object
  // directly.
  view->pawnMilestoneImage = RoundImage(card, "pawnMilestoneImage", kGold, 90);
  PlaceAbove(view->pawnMilestoneImage, {0, 100});
  view->bgTextRewardObject = ui::CreateUiObject(card, "bgTextRewardObject", {300, 44});
  PlaceAbove(view->bgTextRewardObject, {0, 70});
  // A child of the background object, so hiding the background hides the amount with it.
  view->tournamenRewardAmountText =
      CenteredLabel(view->bgTextRewardObject, "tournamenRewardAmountText", "", 30, {300, 44});

  // Points per token and the multiplier.
  view->tournamentTileImage = ui::CreateImage(card, "tournamentTileImage", kTrack, {120, 120});
  view->tournamentTileImage->raycastTarget = false;
  PlaceAbove(view->tournamentTileImage, {220, -40});
  Line(card, "PointsTitle", "امتیاز هر توکن", 28, {300, 40}, {220, -130});
  // Placed at the tile picture's position, so the points appear on the tile.
  view->tournamentHowManayItemOnTileText =
      Line(card, "tournamentHowManayItemOnTileText", "", 36, {120, 50}, {220, -40});
  view->multiPlierImage = ui::CreateImage(card, "multiPlierImage", kTrack, {120, 120});
  view->multiPlierImage->raycastTarget = false;
  PlaceAbove(view->multiPlierImage, {-220, -40});
  Line(card, "MultiplierTitle", "ضریب تاس", 28, {300, 40}, {-220, -130});
  // Shares the multiplier picture's position in the same way.
  view->multiPlierText = Line(card, "multiPlierText", "", 36, {120, 50}, {-220, -40});

  // The big reward and the tournament's pawn.
  view->tournamentBigRewardBGImage =
      ui::CreateImage(card, "tournamentBigRewardBGImage", kTrack, {880, 300});
  // The pawn's info button lies over this picture: its offset {80, 60} inside the block at {-280,
  // -340} puts it at {-200, -280}, within the 880 by 300 area.
  view->tournamentBigRewardBGImage->raycastTarget = false;
  PlaceAbove(view->tournamentBigRewardBGImage, {0, -340});
  Line(card, "BigRewardTitle", "جایزه بزرگ", 32, {500, 44}, {0, -220});
  Line(card, "BigCashTitle", "پول", 26, {200, 40}, {280, -290});
  view->tournamenCashBigRewardAmountText =
      Line(card, "tournamenCashBigRewardAmountText", "", 30, {260, 44}, {280, -340});
  Line(card, "BigDiceTitle", "تاس", 26, {200, 40}, {0, -290});
  view->tournamenDiceBigRewardAmountText =
      Line(card, "tournamenDiceBigRewardAmountText", "", 30, {260, 44}, {0, -340});
  // Groups the pawn's picture with its info button, so a tournament without a pawn loses both at
  // once.
  view->pawnTournamentGameobject = ui::CreateUiObject(card, "pawnTournamentGameobject", {260, 200});
  PlaceAbove(view->pawnTournamentGameobject, {-280, -340});
  view->pawnTournamentImage =
      RoundImage(view->pawnTournamentGameobject, "pawnTournamentImage", kGold, 100);
  view->columnOpenPopButton =
      ui::CreateButton(view->pawnTournamentGameobject, "PawnInfoBtn", "؟", {60, 60}, kButton);
  PlaceAbove(view->columnOpenPopButton, {80, 60});
  // Attached to the card rather than to the pawn block, so hiding that block does not hide an open
  // description; HidePawnInfo does.
  view->columnObject = ui::CreateUiObject(card, "PawnInfoColumn", {700, 120});
  PlaceAbove(view->columnObject, {0, -560});
  view->descriptionText = CenteredLabel(view->columnObject, "descriptionText", "", 26, {680, 110});
  view->columnObject->SetActive(false);
  view->columnOpenPopButton->onClick.AddListener([view] { view->OpenPawnInfoPop(); });

  // Has the size and position of the big reward's background, so it takes up that same area when
  // switched on. It starts hidden.
  view->bigRewardObject = ui::CreateUiObject(card, "BigRewardPicture", {880, 300});
  PlaceAbove(view->bigRewardObject, {0, -340});
  view->bigRewardObject->SetActive(false);
  ui::Button* bigReward = ui::CreateButton(card, "BigRewardBtn", "جایزه بزرگ", {260, 70}, kButton);
  PlaceAbove(bigReward, {0, -500});
  // The object's own active state decides the direction, so the button stays in step when
  // OpenBigRewardPanel or CloseBigRewardPanel is called from elsewhere.
  bigReward->onClick.AddListener([view] {
    if (view->bigRewardObject && view->bigRewardObject->activeSelf())
      view->CloseBigRewardPanel();
    else
      view->OpenBigRewardPanel();
  });

  // AlbumSpriteOf receives only this list and the album's text to choose a picture, so changing
  // the order or length can change which pack is shown.
  view->albumSprites = {"album_pack/Basic", "album_pack/Standard", "album_pack/Pro",
                        "album_pack/Golden"};
  // Closing the panel during the 2.9 seconds would otherwise leave the pop-up half finished; this
  // stops it and restores the info button for the next opening.
  view->OnClose = [view] { view->HidePawnInfo(); };
  return view;
}

}  // namespace game
