#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardViewPanel.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {
namespace {

namespace ui = engine::ui;

constexpr engine::Color kClaim{46, 125, 50, 255};
constexpr engine::Color kPlayerRow{255, 213, 79, 255};
constexpr engine::Color kRow{255, 255, 255, 255};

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

}  // namespace

void TournamentLeaderboardViewPanel::SetFinishPanel(
    const config::TournamentLeaderboardDataSO::Theme& /*theme*/, const std::string& tournamentName,
    std::vector<TournamentLeaderBoardUserView> rows, int playerRank, int playerIndex,
    std::function<void()> claimRewardAction) {
  shownRows = std::move(rows);
  shownPlayerRank = playerRank;
  clickOnClaimAction = std::move(claimRewardAction);
  if (titleText) titleText->SetText("پایان تورنومنت " + tournamentName);
  if (rankSummaryText) rankSummaryText->SetText("رتبه شما: " + std::to_string(playerRank));
  bool playerListed = false;
  for (std::size_t i = 0; i < rowTexts.size(); ++i) {
    ui::Text* text = rowTexts[i];
    const bool has = i < shownRows.size();
    text->gameObject().SetActive(has);
    if (!has) continue;
    const auto& row = shownRows[i];
    const int rank = row.IsPlayer ? playerRank : int(i) + 1;
    playerListed = playerListed || row.IsPlayer;
    text->SetText(RowText(row, rank));
    text->color = row.IsPlayer ? kPlayerRow : kRow;
  }
  // The own row is pinned under the list when the list does not show it.
  const bool pin = !playerListed && playerIndex >= 0 && playerIndex < int(shownRows.size()) &&
                   shownRows[std::size_t(playerIndex)].IsPlayer;
  if (myRankText) {
    myRankText->gameObject().SetActive(pin);
    if (pin) myRankText->SetText(RowText(shownRows[std::size_t(playerIndex)], playerRank));
  }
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
  PanelFrame frame = BuildPanelFrame(*panel, {940, 1240});
  panel->titleText = Line(frame.card, "TitleText", 48, {860, 80}, {0, -540});
  panel->rankSummaryText = Line(frame.card, "RankSummaryText", 40, {860, 70}, {0, -450});
  for (int i = 0; i < TournamentLeaderboardViewPanel::kShownRows; ++i) {
    const std::string name = "RankRow" + std::to_string(i);
    panel->rowTexts.push_back(
        Line(frame.card, name.c_str(), 34, {860, 64}, {0, -360.0f + 80.0f * float(i)}));
  }
  panel->myRankText = Line(frame.card, "MyRankRow", 34, {860, 64}, {0, 320});
  panel->claimButton =
      ui::CreateButton(frame.card, "ButtonClaim", "دریافت جایزه", {420, 120}, kClaim);
  ui::OffsetFromParent(panel->claimButton, {0, 480});
  panel->exitButton = ui::CreateButton(frame.card, "ButtonClose", "×", {90, 90});
  ui::OffsetFromParent(panel->exitButton, {400, -560});
  for (ui::Button* button : {panel->claimButton, panel->exitButton, panel->BlackBgButton})
    if (button) button->onClick.AddListener([panel] { panel->ClickOnClaim(); });
  return panel;
}

}  // namespace game
