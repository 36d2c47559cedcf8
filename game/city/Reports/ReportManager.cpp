/*
 * Turns the stored attack reports into cards, either the unseen ones or the whole history.
 * LoadData takes the list from the player state, CreateReport builds a card from each entry with
 * data from the rivals table and the hub, and the seen flags are set on the shared list.
 * reportCards keeps raw pointers to the cards, so that opening the panel can refresh their times;
 * it has to be emptied whenever the cards are destroyed.
 */
#include "game/city/Reports/ReportManager.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/city/Bot/BotManager.h"
#include "game/city/Reports/ReportCard.h"
#include "game/core/Features/Board/IPawnController.h"
#include "game/core/Features/Social/IFriendsController.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/PawnDataSO.h"
#include "game/core/config/RivalsDataSO.h"

namespace game {
namespace {

// Replaces the first "{0}", three characters long, with the plain number, so 500 is written as
// "500" without grouping. A text without the placeholder comes back unchanged.
std::string WithAmount(const char* text, uint64_t amount) {
  std::string result = text;
  if (auto at = result.find("{0}"); at != std::string::npos)
    result.replace(at, 3, std::to_string(amount));
  return result;
}

// Uses find, as the report is const and a missing key must read as 0.
uint64_t OutcomeOf(const AttackReport& report, const char* key) {
  const auto found = report.outcome.find(key);
  return found == report.outcome.end() ? 0 : found->second;
}

}  // namespace

void ReportManager::Start() {
  if (closeButton) closeButton->onClick.AddListener([this] { ClosePanel(); });
  if (BlackBgButton) BlackBgButton->onClick.AddListener([this] { ClosePanel(); });
}

// The opening hook refreshes the times because cards can stay built between openings while their
// texts age.
void ReportManager::StartReportManager() {
  if (DataManager* data = DataManager::Instance()) rivalsData = data->rivalsDataSO;
  OnOpen = [this] { UpdateReportCardTimes(); };
}

// Shares ownership of the list instead of copying it, so a change made here is seen through the
// player state too. Without a player state the pointer is null, which the callers check.
void ReportManager::LoadData() {
  DataManager* data = DataManager::Instance();
  attackReports = data ? data->AttackReports : nullptr;
}

void ReportManager::SaveData() {
  if (DataManager* data = DataManager::Instance(); data && attackReports)
    data->AttackReports = attackReports;
}

void ReportManager::ActivateNewReports() {
  LoadData();
  Behavior = PanelBehavior::StayOpen;
  ShowNewAttackReports();
}

// Adds a card for each unseen report to those already there. When nothing was unseen it returns
// early, so the list is not stored and the bot manager does not reload without need.
void ReportManager::ShowNewAttackReports() {
  if (!attackReports) return;
  bool made = false;
  for (AttackReport& report : *attackReports) {
    if (report.seen) continue;
    CreateReport(report);
    report.seen = true;
    made = true;
  }
  if (!made) return;
  SaveData();
  if (botManager) botManager->LoadData();
}

// The cards are built before the panel opens, so the refresh on opening covers them as well.
void ReportManager::OpenOldReports() {
  CreateOldReports();
  Behavior = PanelBehavior::StayOpen;
  OpenPanel();
}

void ReportManager::CreateOldReports() {
  if (createdAllReports) return;
  createdAllReports = true;
  LoadData();
  if (!attackReports) return;
  // ShowNewAttackReports may already have made cards for some of these raids; without this step
  // they would be listed twice.
  DeleteOldReports();
  for (const AttackReport& report : *attackReports) CreateReport(report);
}

void ReportManager::DeleteOldReports() {
  if (reportCardParent) {
    // The children are collected first, so that destroying them cannot disturb the list being
    // walked.
    std::vector<engine::GameObject*> children;
    for (engine::Transform* child : reportCardParent->transform().children())
      children.push_back(&child->gameObject());
    for (engine::GameObject* child : children) engine().Destroy(child);
  }
  reportCards.clear();
}

void ReportManager::CreateReport(const AttackReport& report) {
  if (!reportCardPrefab || reportCardParent == nullptr) return;
  ReportCard* card = reportCardPrefab(reportCardParent);
  if (card == nullptr) return;
  reportCards.push_back(card);

  config::RivalsDataSO::RivalInfo rival;
  if (rivalsData && !rivalsData->rivalInfos.empty()) {
    // With a table of 10 rivals, index 9 is used as it is, while 12 or -1 becomes 0. The table is
    // known to be non-empty here, so entry 0 exists.
    int index = report.rivalIndex;
    // A stale or real-friend index shows the fallback rival.
    if (index < 0 || index >= int(rivalsData->rivalInfos.size())) {
      engine::Log::Warning("Reports: rival ", index,
                           " is not in the rivals table; entry 0 is shown");
      index = 0;
    }
    rival = rivalsData->rivalInfos[std::size_t(index)];
  }
  GameManager* hub = GameManager::instance();
  const int netWorth = hub && hub->friendsController
                           ? hub->friendsController->CalculateBotNetWorth(report.rivalIndex)
                           : 0;
  std::string icon, action;
  switch (report.attackType) {
    case AttackType::Rent:
      icon = rentSprite;
      action = WithAmount(kRentText, OutcomeOf(report, "LostAmount"));
      break;
    case AttackType::Heist:
      icon = heistSprite;
      action = WithAmount(kHeistText, OutcomeOf(report, "LostAmount"));
      break;
    case AttackType::Shutdown:
      // A blocked shutdown differs only in its icon; the action text is the same and carries no
      // amount.
      icon = OutcomeOf(report, "Blocked") == 1 ? shieldSprite : shutdownSprite;
      action = kShutdownText;
      break;
  }
  // Stays empty when the hub, its pawn controller or the theme is missing; the card then stores an
  // empty sprite key.
  std::string pawn;
  if (hub && hub->pawnController)
    if (const auto* theme = hub->pawnController->GetPawnTheme(config::PawnType(rival.pawnIndex)))
      pawn = theme->pawnSprite;
  card->Initialize(icon, rival.persianName, action, report.date, rival.profileSprite, pawn,
                   netWorth);
  // Must come after Initialize, which sets the date this reads.
  card->SetupTimePassed();
}

void ReportManager::UpdateReportCardTimes() {
  for (ReportCard* card : reportCards)
    if (card) card->SetupTimePassed();
}

}  // namespace game
