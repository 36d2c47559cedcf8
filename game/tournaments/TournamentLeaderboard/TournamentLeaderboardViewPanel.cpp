#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardViewPanel.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/tournaments/Records/RowPool.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {
namespace {

namespace ui = engine::ui;

constexpr engine::Color kClaim{46, 125, 50, 255};
constexpr engine::Color kInvite{21, 101, 192, 255};
constexpr engine::Color kPlayerRow{255, 213, 79, 255};
constexpr engine::Color kRow{255, 255, 255, 255};
constexpr engine::Vector2 kRowSize{860, 64};

ui::Text* Line(engine::GameObject* parent, const char* name, int size, engine::Vector2 box,
               engine::Vector2 at) {
  ui::Text* text = ui::CreateText(parent, name, "", size, ui::WidgetColors::kText, box);
  text->style.horizontalAlign = engine::text::HorizontalAlign::Center;
  text->style.verticalAlign = engine::text::VerticalAlign::Middle;
  ui::FitOnOneLine(text, kMinTextSize);
  ui::OffsetFromParent(text, at);
  return text;
}

// "3. نام — 120" with the prize texts after it.
std::string RowText(const TournamentLeaderBoardUserView& row, int rank) {
  std::string text = std::to_string(rank) + ". " + row.Name + " — " + std::to_string(row.Score);
  if (!row.RankDiceReward.empty()) text += " | تاس " + row.RankDiceReward;
  if (!row.RankCashReward.empty()) text += " | پول " + row.RankCashReward;
  return text;
}

TournamentLeaderboardRankEleman BuildRow(engine::GameObject* parent, const std::string& name,
                                         std::size_t index) {
  TournamentLeaderboardRankEleman row;
  row.root = ui::CreateUiObject(parent, name, kRowSize);
  row.avatarImage = RoundImage(row.root, "avatarImage", kRow, 56);
  ui::OffsetFromParent(row.avatarImage, {395, 0});
  row.text = Line(row.root, "RankText", 32, {640, 60}, {30, 0});
  row.inviteButton =
      ui::CreateButton(row.root, "InviteBtn" + std::to_string(index), "دعوت", {130, 56}, kInvite);
  ui::OffsetFromParent(row.inviteButton, {-360, 0});
  return row;
}

}  // namespace

void TournamentLeaderboardRankEleman::SetRankEleman(const TournamentLeaderBoardUserView& row,
                                                    int rank) {
  if (avatarImage && row.LoadIconAction) row.LoadIconAction(avatarImage);
  if (text) {
    text->SetText(RowText(row, rank));
    text->color = row.IsPlayer ? kPlayerRow : kRow;
  }
  invite = row.IsPlayer ? nullptr : row.InviteAction;
  if (inviteButton) inviteButton->gameObject().SetActive(static_cast<bool>(invite));
}

void TournamentLeaderboardViewPanel::FitRows(std::size_t count) {
  FitRowPool(engine(), ranksElemans, count, [this](std::size_t index) {
    TournamentLeaderboardRankEleman row =
        BuildRow(&rowsList->content->gameObject(), "RankRow" + std::to_string(index), index);
    // The pool's vector may move; the button finds its row by index.
    row.inviteButton->onClick.AddListener([this, index] {
      if (index >= ranksElemans.size() || !ranksElemans[index].invite) return;
      invitingRow_ = int(index);
      ranksElemans[index].invite(nullptr);
    });
    return row;
  });
}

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
  invitingRow_ = -1;
  if (rowsList) {
    FitRows(shownRows.size());
    for (std::size_t i = 0; i < shownRows.size(); ++i)
      ranksElemans[i].SetRankEleman(shownRows[i], shownRows[i].IsPlayer ? playerRank : int(i) + 1);
  }
  // The own row is pinned under the list.
  myRankPinned = playerIndex >= 0 && playerIndex < int(shownRows.size()) &&
                 shownRows[std::size_t(playerIndex)].IsPlayer;
  if (myrank.root) {
    myrank.root->SetActive(myRankPinned);
    if (myRankPinned) {
      TournamentLeaderBoardUserView own = shownRows[std::size_t(playerIndex)];
      own.InviteAction = nullptr;
      myrank.SetRankEleman(own, playerRank);
    }
  }
}

void TournamentLeaderboardViewPanel::SetPanelLock(const std::string& tournamentName,
                                                  int tokensNeeded, const std::string& points) {
  view = View::Locked;
  clickOnClaimAction = nullptr;
  if (titleText) titleText->SetText("تورنومنت " + tournamentName);
  if (rankSummaryText)
    rankSummaryText->SetText("با دریافت " + std::to_string(tokensNeeded) +
                             " توکن وارد تورنومنت شو");
  if (infoText) infoText->SetText(points);
  if (rowsList) rowsList->gameObject().SetActive(false);
  if (myrank.root) myrank.root->SetActive(false);
  if (claimButton) claimButton->gameObject().SetActive(false);
}

void TournamentLeaderboardViewPanel::SetPanelLeaderBoard(
    const std::string& tournamentName, std::vector<TournamentLeaderBoardUserView> rows,
    int playerRank, int playerIndex, const std::string& milestones) {
  view = View::Rank;
  clickOnClaimAction = nullptr;
  if (titleText) titleText->SetText("تورنومنت " + tournamentName);
  if (rankSummaryText) rankSummaryText->SetText("رتبه شما: " + std::to_string(playerRank));
  if (infoText) infoText->SetText(milestones);
  if (rowsList) rowsList->gameObject().SetActive(true);
  if (claimButton) claimButton->gameObject().SetActive(false);
  FillRows(std::move(rows), playerRank, playerIndex);
}

void TournamentLeaderboardViewPanel::SetFinishPanel(
    const config::TournamentLeaderboardDataSO::Theme& /*theme*/, const std::string& tournamentName,
    std::vector<TournamentLeaderBoardUserView> rows, int playerRank, int playerIndex,
    std::function<void()> claimRewardAction) {
  view = View::Finish;
  clickOnClaimAction = std::move(claimRewardAction);
  if (titleText) titleText->SetText("پایان تورنومنت " + tournamentName);
  if (rankSummaryText) rankSummaryText->SetText("رتبه شما: " + std::to_string(playerRank));
  if (infoText) infoText->SetText("");
  if (remainTimeText) remainTimeText->SetText("");
  if (rowsList) rowsList->gameObject().SetActive(true);
  if (claimButton) claimButton->gameObject().SetActive(true);
  // A finished standing offers no invitations.
  for (auto& row : rows) row.InviteAction = nullptr;
  FillRows(std::move(rows), playerRank, playerIndex);
}

void TournamentLeaderboardViewPanel::ClickOnClaim() {
  if (IsShown()) ClosePanel();
  if (clickOnClaimAction) {
    auto claim = std::move(clickOnClaimAction);
    clickOnClaimAction = nullptr;
    claim();
  }
}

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
  panel->infoText->style.horizontalAlign = engine::text::HorizontalAlign::Center;
  ui::OffsetFromParent(panel->infoText, {0, -290});
  panel->rowsList = ui::CreateScrollView(frame.card, "RankRows", {880, 620}, true, 8);
  ui::OffsetFromParent(panel->rowsList, {0, 110});
  panel->myrank = BuildRow(frame.card, "MyRankRow", 0);
  panel->myrank.inviteButton->gameObject().SetActive(false);
  ui::OffsetFromParent(panel->myrank.root, {0, 460});
  panel->claimButton =
      ui::CreateButton(frame.card, "ButtonClaim", "دریافت جایزه", {420, 110}, kClaim);
  ui::OffsetFromParent(panel->claimButton, {0, 590});
  panel->exitButton = ui::CreateButton(frame.card, "ButtonClose", "×", {90, 90});
  ui::OffsetFromParent(panel->exitButton, {400, -640});
  for (ui::Button* button : {panel->claimButton, panel->exitButton, panel->BlackBgButton})
    if (button) button->onClick.AddListener([panel] { panel->ClickOnClaim(); });
  return panel;
}

}  // namespace game
