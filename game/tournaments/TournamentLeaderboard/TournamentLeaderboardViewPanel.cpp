/*
 * Shows the tournament panel in one of three states: locked with the rules, running with the
 * standings and milestones, or finished with a prize to claim. SetPanelLock, SetPanelLeaderBoard
 * and SetFinishPanel each set the state, the texts and the claim action, and the last two pass
 * their rows through FillRows. Inside the card the rank view and the rules view take turns, either
 * at once or through an animated switch, with isInfoActive recording which one is up. The claim,
 * close and background buttons all end in ClickOnClaim, which closes the panel and runs a pending
 * claim once. BuildTournamentLeaderboardViewPanel makes the objects and connects the buttons, so
 * it has to run before any of this.
 */
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardViewPanel.h"

#include <algorithm>

#include "engine/anim/Tweens.h"
#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/Features/Tournament/ITournamentPremiumController.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/tournaments/Records/RowPool.h"
#include "game/ui/Badges/TournamentPremiumCrownReward.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {
namespace {

namespace ui = engine::ui;

constexpr engine::Color kClaim{46, 125, 50, 255};
constexpr engine::Color kInvite{21, 101, 192, 255};
// These two colour the row's text and not a background; kRow is also the avatar's starting colour.
constexpr engine::Color kPlayerRow{255, 213, 79, 255};
constexpr engine::Color kRow{255, 255, 255, 255};
constexpr engine::Color kPrizeCard{38, 50, 56, 245};
constexpr engine::Color kInfo{96, 125, 139, 255};
constexpr engine::Vector2 kRowSize{860, 64};

// The text starts empty. Callers either set a fixed caption on it at once or keep the pointer and
// fill it later.
ui::Text* Line(engine::GameObject* parent, const char* name, int size, engine::Vector2 box,
               engine::Vector2 at) {
  ui::Text* text = ui::CreateText(parent, name, "", size, ui::WidgetColors::kText, box);
  text->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  text->style.edit().verticalAlign = engine::text::VerticalAlign::Middle;
  ui::FitOnOneLine(text, kMinTextSize);
  ui::OffsetFromParent(text, at);
  return text;
}

// "3. نام — 120" with the prize texts after it.
std::string RowText(const TournamentLeaderBoardUserView& row, int rank) {
  // Empty prize strings add nothing, so a rank without prizes reads as number, name and score
  // alone.
  std::string text = std::to_string(rank) + ". " + row.Name + " — " + std::to_string(row.Score);
  if (!row.RankDiceReward.empty()) text += " | تاس " + row.RankDiceReward;
  if (!row.RankCashReward.empty()) text += " | پول " + row.RankCashReward;
  return text;
}

// Skips the call when the object is already in the wanted state, so repeated refreshes do not
// activate it again.
void Show(engine::GameObject* object, bool state) {
  if (object != nullptr && object->activeSelf() != state) object->SetActive(state);
}

// A caption and its value on one line of the rules view.
ui::Text* PointLine(engine::GameObject* parent, const char* name, const std::string& caption,
                    float y) {
  // The returned value text is a direct child of this row. The builder relies on that when it goes
  // from the value to its parent to find the row to hide.
  engine::GameObject* row = ui::CreateUiObject(parent, std::string(name) + "Row", {820, 46});
  ui::OffsetFromParent(row, {0, y});
  Line(row, "Caption", 30, {600, 46}, {100, 0})->SetText(caption);
  return Line(row, name, 30, {200, 46}, {-320, 0});
}

// A small view over the rank view with its text and a close button.
engine::GameObject* PrizeView(engine::GameObject* parent, const char* name, const char* caption,
                              ui::Text** amount, ui::Button** close, const std::string& closeName) {
  ui::Image* card = ui::CreatePanel(parent, name, {700, 360}, kPrizeCard, 24);
  ui::OffsetFromParent(card, {0, -120});
  Line(&card->gameObject(), "Caption", 34, {640, 60}, {0, -110})->SetText(caption);
  *amount = Line(&card->gameObject(), "Amount", 44, {640, 80}, {0, 0});
  *close = ui::CreateButton(&card->gameObject(), closeName, "باشه", {260, 90}, kClaim);
  ui::OffsetFromParent(*close, {0, 120});
  // The card and its close button have separate active flags, so opening has to show both; showing
  // the card alone would leave no way to close it.
  card->gameObject().SetActive(false);
  (*close)->gameObject().SetActive(false);
  return &card->gameObject();
}

// The index goes only into the invite button's name. The click listener is added in FitRows, so
// the pinned own row, built directly with index 0, has none.
TournamentLeaderboardRankEleman BuildRow(engine::GameObject* parent, const std::string& name,
                                         std::size_t index) {
  TournamentLeaderboardRankEleman row;
  row.root = ui::CreateUiObject(parent, name, kRowSize);
  // The row reads from right to left: the avatar near the right edge (395 + 28 = 423 of 430), then
  // the text, the crown reward and the invite button at the left.
  row.avatarImage = RoundImage(row.root, "avatarImage", kRow, 56);
  ui::OffsetFromParent(row.avatarImage, {395, 0});
  row.text = Line(row.root, "RankText", 32, {640, 60}, {30, 0});
  row.inviteButton =
      ui::CreateButton(row.root, "InviteBtn" + std::to_string(index), "دعوت", {130, 56}, kInvite);
  ui::OffsetFromParent(row.inviteButton, {-360, 0});
  row.crownReward = BuildTournamentPremiumCrownReward(row.root, {-200, 0});
  return row;
}

}  // namespace

// Rows are reused for new data, so each call sets the text, colour, invite state and crown again
// instead of relying on what the row showed before.
void TournamentLeaderboardRankEleman::SetRankEleman(const TournamentLeaderBoardUserView& row,
                                                    int rank) {
  if (avatarImage && row.LoadIconAction) row.LoadIconAction(avatarImage);
  if (text) {
    text->SetText(RowText(row, rank));
    text->color = row.IsPlayer ? kPlayerRow : kRow;
  }
  // The player's own row gets no invitation even if the data carries one. The button is then
  // visible exactly when there is an action to run.
  invite = row.IsPlayer ? nullptr : row.InviteAction;
  if (inviteButton) inviteButton->gameObject().SetActive(static_cast<bool>(invite));
  if (crownReward) {
    GameManager* hub = GameManager::instance();
    const bool premium =
        hub && hub->tournamentPremiumController && hub->tournamentPremiumController->IsActive();
    // The crown needs both an active premium and a reward text for this rank. Without a
    // GameManager or its premium controller, premium counts as inactive.
    crownReward->SetActive(premium && !row.RankTournamentPremiumReward.empty(),
                           row.RankTournamentPremiumReward);
  }
}

// The lambda builds one row and connects its button; the contents come afterwards from
// SetRankEleman.
void TournamentLeaderboardViewPanel::FitRows(std::size_t count) {
  FitRowPool(engine(), ranksElemans, count, [this](std::size_t index) {
    TournamentLeaderboardRankEleman row =
        BuildRow(&rowsList->content->gameObject(), "RankRow" + std::to_string(index), index);
    // The pool's vector may move; the button finds its row by index.
    row.inviteButton->onClick.AddListener([this, index] {
      // The row is looked up at click time, because its invite can have been cleared or replaced
      // since the button was made.
      if (index >= ranksElemans.size() || !ranksElemans[index].invite) return;
      // Stored before the action runs, so that InviteSent can tell which row the invitation
      // belongs to.
      invitingRow_ = int(index);
      ranksElemans[index].invite(nullptr);
    });
    return row;
  });
}

// Removes the invitation from the row whose button was pressed last. The marker then returns to
// -1, which means no row, so a second call does nothing.
void TournamentLeaderboardViewPanel::InviteSent() {
  if (invitingRow_ < 0 || invitingRow_ >= int(ranksElemans.size())) return;
  TournamentLeaderboardRankEleman& row = ranksElemans[std::size_t(invitingRow_)];
  row.invite = nullptr;
  if (row.inviteButton) row.inviteButton->gameObject().SetActive(false);
  invitingRow_ = -1;
}

void TournamentLeaderboardViewPanel::FillRows(std::vector<TournamentLeaderBoardUserView> rows,
                                              int playerRank, int playerIndex) {
  shownRows = std::move(rows);
  shownPlayerRank = playerRank;
  // The marker is an index into the old rows and could point at another person once the list
  // changes.
  invitingRow_ = -1;
  if (rowsList) {
    FitRows(shownRows.size());
    // Other rows are numbered by position, so the third entry (i = 2) shows 3. The player's row
    // shows playerRank, which may differ from its place in the list.
    for (std::size_t i = 0; i < shownRows.size(); ++i)
      ranksElemans[i].SetRankEleman(shownRows[i], shownRows[i].IsPlayer ? playerRank : int(i) + 1);
  }
  // The own row is pinned under the list.
  myRankPinned = playerIndex >= 0 && playerIndex < int(shownRows.size()) &&
                 shownRows[std::size_t(playerIndex)].IsPlayer;
  // Pinning needs an index inside the list and a row marked as the player's. Passing -1, or an
  // index that lands on someone else, hides the pinned row.
  if (myrank.root) {
    myrank.root->SetActive(myRankPinned);
    if (myRankPinned) {
      // A copy, so that clearing the invitation leaves the entry in shownRows as it was passed in.
      TournamentLeaderBoardUserView own = shownRows[std::size_t(playerIndex)];
      own.InviteAction = nullptr;
      myrank.SetRankEleman(own, playerRank);
    }
  }
}

void TournamentLeaderboardViewPanel::SetPanelInfo(const PointTexts& points) {
  auto set = [](ui::Text* text, const std::string& value) {
    if (text) text->SetText(value);
  };
  set(smallHeistGivenTokenCount, points.coin);
  set(bigHeistGivenTokenCount, points.money);
  set(diamondHeistGivenTokenCount, points.diamond);
  set(atackOnSheildGivenTokenCount, points.shieldShot);
  set(atackSuccessfullGivenTokenCount, points.landmarkShot);
  // An empty gold text means this line does not apply, so the whole row goes, caption included.
  Show(megaHeistRow, !points.gold.empty());
  set(megaHeistGivenTokenCount, points.gold);
}

// Switches at once without a tween, for callers that set up the whole panel. The player's button
// presses go through OpenPanelInfoWithButton instead.
void TournamentLeaderboardViewPanel::OpenInfoPanel() {
  Show(InfoPanel, true);
  Show(rankPanel, false);
  isInfoActive = true;
}

// The immediate way back to the rank view, which also hides any open prize card. The prize close
// buttons are children of those cards and disappear with them.
void TournamentLeaderboardViewPanel::ClosePanelInfo() {
  Show(InfoPanel, false);
  Show(rankPanel, true);
  if (buttonDeActiveInfo) Show(&buttonDeActiveInfo->gameObject(), false);
  Show(extraRewardPanel, false);
  Show(bigRewardPanel, false);
  isInfoActive = false;
}

void TournamentLeaderboardViewPanel::infoButtonOnclick() {
  OpenPanelInfoWithButton(!isInfoActive);
}

void TournamentLeaderboardViewPanel::OpenPanelInfoWithButton(bool isOpenInfo) {
  // Presses during a running switch are dropped, so two routines cannot scale the same views at
  // once. A request for the view already showing is dropped too.
  if (switchRoutine_.IsRunning() || isOpenInfo == isInfoActive) return;
  StartCoroutine(switchRoutine_, SwitchBetweenInfoAndRank(isOpenInfo));
}

// Shrinks the old view to 0.9, swaps the two, then grows the new one from 0.9 to 1. isInfoActive
// changes only at the end, so until then it names the view being left.
engine::Routine TournamentLeaderboardViewPanel::SwitchBetweenInfoAndRank(bool toInfo) {
  engine::GameObject* from = toInfo ? rankPanel : InfoPanel;
  engine::GameObject* to = toInfo ? InfoPanel : rankPanel;
  if (from) engine::anim::ScaleTo(&from->transform(), 0.9f, kSwitchClose);
  co_await engine::Wait(kSwitchClose);
  // Back to full size before hiding, because ClosePanelInfo and OpenInfoPanel show a view without
  // touching its scale.
  if (from) from->transform().localScale = {1, 1, 1};
  Show(from, false);
  Show(to, true);
  // The back button goes before the rank view grows, and in the other direction it appears only
  // once the rules are fully open.
  if (!toInfo && buttonDeActiveInfo) Show(&buttonDeActiveInfo->gameObject(), false);
  if (to) {
    to->transform().localScale = {0.9f, 0.9f, 1};
    engine::anim::ScaleTo(&to->transform(), 1.0f, kSwitchOpen);
  }
  co_await engine::Wait(kSwitchOpen);
  if (toInfo && buttonDeActiveInfo) Show(&buttonDeActiveInfo->gameObject(), true);
  isInfoActive = toInfo;
}

void TournamentLeaderboardViewPanel::OpenExtraRewardPanel() {
  // The button is not interactable while the panel is locked or when all milestones are collected,
  // and the check here applies the same rule to direct calls. The big reward has no such
  // condition.
  if (extraRewardPanelButton && !extraRewardPanelButton->interactable()) return;
  Show(extraRewardPanel, true);
  if (closeExtraRewardButton) Show(&closeExtraRewardButton->gameObject(), true);
}

void TournamentLeaderboardViewPanel::CloseExtraRewardPanel() {
  ClosePrizeView(extraRewardPanel, closeExtraRewardButton);
}

void TournamentLeaderboardViewPanel::OpenBigRewardPanel() {
  Show(bigRewardPanel, true);
  if (closeBigRewardButton) Show(&closeBigRewardButton->gameObject(), true);
}

void TournamentLeaderboardViewPanel::CloseBigRewardPanel() {
  ClosePrizeView(bigRewardPanel, closeBigRewardButton);
}

void TournamentLeaderboardViewPanel::ClosePrizeView(engine::GameObject* prizeView,
                                                    ui::Button* closeButton) {
  // Does nothing for a hidden card, which lets SetPanelLeaderBoard call it without knowing whether
  // the card is open.
  if (prizeView == nullptr || !prizeView->activeSelf()) return;
  // The view shrinks away, then it and its close button hide.
  engine::anim::ScaleTo(&prizeView->transform(), 0.0f, kPrizeViewClose)
      ->OnComplete([prizeView, closeButton] {
        // The tween leaves the card at scale 0, so without this reset the next opening would show
        // nothing.
        prizeView->transform().localScale = {1, 1, 1};
        prizeView->SetActive(false);
        if (closeButton) closeButton->gameObject().SetActive(false);
      });
}

// Leaves the title and the tokens needed for entry visible above the rules, since both texts sit
// on the card and not in the rank view. Rows, claim button and milestone bar are cleared or hidden
// because they have no meaning before entry.
void TournamentLeaderboardViewPanel::SetPanelLock(const std::string& tournamentName,
                                                  int tokensNeeded, const PointTexts& points) {
  view = View::Locked;
  // Drops a claim left from an earlier finished tournament, so closing the panel in this state
  // only closes it.
  clickOnClaimAction = nullptr;
  if (titleText) titleText->SetText("تورنومنت " + tournamentName);
  if (rankSummaryText)
    rankSummaryText->SetText("با دریافت " + std::to_string(tokensNeeded) +
                             " توکن وارد تورنومنت شو");
  if (infoText) infoText->SetText("");
  if (rowsList) rowsList->gameObject().SetActive(false);
  if (myrank.root) myrank.root->SetActive(false);
  if (claimButton) claimButton->gameObject().SetActive(false);
  // The rules are the only view here, so the button that would switch to the ranks is taken away.
  if (infoButton) Show(&infoButton->gameObject(), false);
  if (tournamenFillBarImage) tournamenFillBarImage->fillAmount = 0;
  SetPanelInfo(points);
  OpenInfoPanel();
  Show(extraRewardPanel, false);
  if (closeExtraRewardButton) Show(&closeExtraRewardButton->gameObject(), false);
  if (extraRewardPanelButton) extraRewardPanelButton->SetInteractable(false);
}

// Refreshes everything the running tournament shows and ends with ClosePanelInfo, so a call made
// while the rules are open brings the player back to the ranks.
void TournamentLeaderboardViewPanel::SetPanelLeaderBoard(
    const std::string& tournamentName, std::vector<TournamentLeaderBoardUserView> rows,
    int playerRank, int playerIndex, const PointTexts& points, const MilestoneArea& milestones) {
  view = View::Rank;
  clickOnClaimAction = nullptr;
  if (titleText) titleText->SetText("تورنومنت " + tournamentName);
  if (rankSummaryText) rankSummaryText->SetText("رتبه شما: " + std::to_string(playerRank));
  SetPanelInfo(points);
  if (infoButton) Show(&infoButton->gameObject(), true);
  std::string lines;
  // A full bar is the value for finished milestones; the other branch replaces it.
  float fill = 1;
  if (milestones.finished) {
    ClosePrizeView(extraRewardPanel, closeExtraRewardButton);
    lines = std::to_string(milestones.total) + " از " + std::to_string(milestones.total) +
            " جایزه دریافت شده است";
  } else {
    // With milestone 2 of 5, 30 tokens and 50 required, the text says 2 of 5 received and 20
    // remaining, and the bar stands at 30 / 50 = 0.6.
    lines = std::to_string(milestones.currentMilestone) + " از " +
            std::to_string(milestones.total) + " جایزه دریافت شده است\n" +
            std::to_string(milestones.required - milestones.currentToken) + " باقی مانده";
    fill = milestones.required > 0
               ? std::clamp(float(milestones.currentToken) / float(milestones.required), 0.0f, 1.0f)
               : 0.0f;
  }
  // With no next milestone there is no next reward to look at, so the button is switched off. It
  // is switched on again here after SetPanelLock has disabled it.
  if (extraRewardPanelButton) extraRewardPanelButton->SetInteractable(!milestones.finished);
  if (infoText) infoText->SetText(lines);
  if (tournamenFillBarImage) tournamenFillBarImage->fillAmount = fill;
  if (rewardAmountExtraPanel) rewardAmountExtraPanel->SetText(milestones.reward);
  if (tournamenDiceBigRewardAmountText)
    tournamenDiceBigRewardAmountText->SetText(milestones.bigReward);
  if (rowsList) rowsList->gameObject().SetActive(true);
  if (claimButton) claimButton->gameObject().SetActive(false);
  FillRows(std::move(rows), playerRank, playerIndex);
  ClosePanelInfo();
}

// Keeps the caller's claim action until ClickOnClaim uses it. The theme is not read.
void TournamentLeaderboardViewPanel::SetFinishPanel(
    const config::TournamentLeaderboardDataSO::Theme& /*theme*/, const std::string& tournamentName,
    std::vector<TournamentLeaderBoardUserView> rows, int playerRank, int playerIndex,
    std::function<void()> claimRewardAction) {
  view = View::Finish;
  clickOnClaimAction = std::move(claimRewardAction);
  if (titleText) titleText->SetText("پایان تورنومنت " + tournamentName);
  if (rankSummaryText) rankSummaryText->SetText("رتبه شما: " + std::to_string(playerRank));
  if (infoText) infoText->SetText("");
  // A finished tournament has no time left to show, so the last countdown text is wiped.
  if (remainTimeText) remainTimeText->SetText("");
  if (rowsList) rowsList->gameObject().SetActive(true);
  if (claimButton) claimButton->gameObject().SetActive(true);
  // A finished standing offers no invitations.
  for (auto& row : rows) row.InviteAction = nullptr;
  FillRows(std::move(rows), playerRank, playerIndex);
  ClosePanelInfo();
  // ClosePanelInfo leaves this button alone, so it is hidden separately to keep the player on the
  // final standing.
  if (infoButton) Show(&infoButton->gameObject(), false);
}

// A pending claim runs whichever of the connected buttons was pressed, so leaving a finished
// tournament by the close button also claims. In the locked and running states the action is null
// and the panel just closes.
void TournamentLeaderboardViewPanel::ClickOnClaim() {
  if (IsShown()) ClosePanel();
  if (clickOnClaimAction) {
    // The action is moved out and the field cleared before the call. A second press then finds
    // nothing to run, and a new action set from inside the claim is not erased afterwards.
    auto claim = std::move(clickOnClaimAction);
    clickOnClaimAction = nullptr;
    claim();
  }
}

// Creates the parts in their starting state, with the rank view up and the rules, prize cards and
// back button hidden. Without a `panels` object the panel gets no parent.
TournamentLeaderboardViewPanel* BuildTournamentLeaderboardViewPanel(engine::Scene& scene,
                                                                    engine::GameObject* panels) {
  auto* panel = scene
                    .CreateGameObject("TournamentLeaderboardViewPanel",
                                      panels ? &panels->transform() : nullptr)
                    ->AddComponent<TournamentLeaderboardViewPanel>();
  panel->PanelId = "TournamentLeaderboard";
  PanelFrame frame = BuildPanelFrame(*panel, {940, 1400});
  panel->titleText = Line(frame.card, "TitleText", 48, {860, 80}, {0, -620});
  panel->remainTimeText = Line(frame.card, "tournamenRemainTimeText", 30, {860, 50}, {0, -560});
  panel->rankSummaryText = Line(frame.card, "RankSummaryText", 40, {860, 70}, {0, -500});
  panel->infoText =
      ui::CreateText(frame.card, "InfoText", "", 30, ui::WidgetColors::kText, {860, 240});
  panel->infoText->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  ui::OffsetFromParent(panel->infoText, {0, -290});
  // The rank view's parts: the milestone bar and its buttons, the rows.
  panel->rankPanel = ui::CreateUiObject(frame.card, "rankPanel", {900, 1100});
  ui::OffsetFromParent(panel->rankPanel, {0, 60});
  engine::GameObject* rank = panel->rankPanel;
  // Moved under the rank view so the milestone text hides together with it. Its offset is set
  // again below because it is now measured from the new parent.
  panel->infoText->gameObject().transform().SetParent(&rank->transform());
  ui::OffsetFromParent(panel->infoText, {0, -420});
  ui::Image* barBack = ui::CreatePanel(rank, "tournamenFillBarBg", {600, 30}, kInfo, 15);
  barBack->raycastTarget = false;
  ui::OffsetFromParent(barBack, {0, -300});
  panel->tournamenFillBarImage =
      ui::CreatePanel(&barBack->gameObject(), "tournamenFillBarImage", {600, 30}, kClaim, 15);
  panel->tournamenFillBarImage->raycastTarget = false;
  // Only the filled type draws a part of the image according to fillAmount, which the three panel
  // states set.
  panel->tournamenFillBarImage->type = engine::SpriteMode::Filled;
  panel->tournamenFillBarImage->fillAmount = 0;
  panel->extraRewardPanelButton =
      ui::CreateButton(rank, "BtnTournamentExtraReward", "جایزه بعدی", {220, 70}, kInvite);
  ui::OffsetFromParent(panel->extraRewardPanelButton, {-340, -300});
  panel->bigRewardButton =
      ui::CreateButton(rank, "BtnTournamentBigReward", "جایزه بزرگ", {220, 70}, kInvite);
  ui::OffsetFromParent(panel->bigRewardButton, {340, -300});
  panel->rowsList = ui::CreateScrollView(rank, "RankRows", {880, 620}, true, 8);
  ui::OffsetFromParent(panel->rowsList, {0, 50});
  panel->myrank = BuildRow(rank, "MyRankRow", 0);
  panel->myrank.inviteButton->gameObject().SetActive(false);
  // The list is 620 high and centred at 50, so it ends at 360. The own row is 64 high and centred
  // at 400, so it starts at 368, just below it.
  ui::OffsetFromParent(panel->myrank.root, {0, 400});
  // PrizeView writes the amount text and the close button into these fields, so it has to run
  // before the listeners below are added.
  panel->extraRewardPanel =
      PrizeView(rank, "extraRewardPanel", "جایزه مرحله بعد", &panel->rewardAmountExtraPanel,
                &panel->closeExtraRewardButton, "BtnCloseExtraReward");
  panel->bigRewardPanel = PrizeView(rank, "bigRewardPanel", "جایزه بزرگ تورنومنت",
                                    &panel->tournamenDiceBigRewardAmountText,
                                    &panel->closeBigRewardButton, "BtnCloseBigReward");
  panel->extraRewardPanelButton->onClick.AddListener([panel] { panel->OpenExtraRewardPanel(); });
  panel->bigRewardButton->onClick.AddListener([panel] { panel->OpenBigRewardPanel(); });
  panel->closeExtraRewardButton->onClick.AddListener([panel] { panel->CloseExtraRewardPanel(); });
  panel->closeBigRewardButton->onClick.AddListener([panel] { panel->CloseBigRewardPanel(); });

  // The rules view: what each raid earns.
  panel->InfoPanel = ui::CreateUiObject(frame.card, "InfoPanel", {900, 600});
  ui::OffsetFromParent(panel->InfoPanel, {0, -60});
  engine::GameObject* info = panel->InfoPanel;
  Line(info, "InfoTitle", 36, {820, 60}, {0, -220})->SetText("امتیاز هر حمله و دستبرد");
  // The lines are 55 apart and 46 high, which leaves 9 between them. The gold line comes last, so
  // hiding it leaves no gap in the middle.
  panel->smallHeistGivenTokenCount =
      PointLine(info, "smallHeistGivenTokenCount", "دستبرد سکه", -150);
  panel->bigHeistGivenTokenCount = PointLine(info, "bigHeistGivenTokenCount", "دستبرد پول", -95);
  panel->diamondHeistGivenTokenCount =
      PointLine(info, "diamondHeistGivenTokenCount", "دستبرد الماس", -40);
  panel->atackOnSheildGivenTokenCount =
      PointLine(info, "atackOnSheildGivenTokenCount", "حمله به سپر", 15);
  panel->atackSuccessfullGivenTokenCount =
      PointLine(info, "atackSuccessfullGivenTokenCount", "حمله موفق", 70);
  panel->megaHeistGivenTokenCount =
      PointLine(info, "megaHeistGivenTokenCount", "دستبرد طلا (دستبرد بزرگ)", 125);
  panel->megaHeistRow =
      &panel->megaHeistGivenTokenCount->gameObject().transform().parent()->gameObject();
  // Stays hidden until SetPanelInfo receives a gold value.
  panel->megaHeistRow->SetActive(false);
  panel->buttonDeActiveInfo =
      ui::CreateButton(info, "BtnCloseTournamentInfo", "بازگشت", {260, 80}, kInvite);
  ui::OffsetFromParent(panel->buttonDeActiveInfo, {0, 230});
  panel->buttonDeActiveInfo->gameObject().SetActive(false);
  panel->buttonDeActiveInfo->onClick.AddListener(
      [panel] { panel->OpenPanelInfoWithButton(false); });
  info->SetActive(false);
  panel->infoButton = ui::CreateButton(frame.card, "BtnTournamentInfo", "؟", {90, 90}, kInvite);
  ui::OffsetFromParent(panel->infoButton, {-400, -640});
  panel->infoButton->onClick.AddListener([panel] { panel->infoButtonOnclick(); });
  panel->claimButton =
      ui::CreateButton(frame.card, "ButtonClaim", "دریافت جایزه", {420, 110}, kClaim);
  ui::OffsetFromParent(panel->claimButton, {0, 590});
  panel->exitButton = ui::CreateButton(frame.card, "ButtonClose", "×", {90, 90});
  ui::OffsetFromParent(panel->exitButton, {400, -640});
  // The background button comes from the panel's frame and may be absent, hence the null check in
  // the loop.
  for (ui::Button* button : {panel->claimButton, panel->exitButton, panel->BlackBgButton})
    if (button) button->onClick.AddListener([panel] { panel->ClickOnClaim(); });
  return panel;
}

}  // namespace game
