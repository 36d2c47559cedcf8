#pragma once
// The attack-report panel. At a start after raids took effect it lists one
// card per raid not yet seen (and marks them seen); the full history can be
// built once per gameplay scene. The panel refreshes its cards' times each
// time it opens.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/Data/AttackReport.h"
#include "game/core/Data/IDataSaveable.h"
#include "game/core/Features/City/IReportManager.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Button;
}

namespace game {
namespace config {
struct RivalsDataSO;
}

class BotManager;
class ReportCard;

class ReportManager : public BasePanel, public IReportManager, public IDataSaveable {
 public:
  static constexpr const char* kRentText = "از شما {0}<sprite=0> گرفت.";
  static constexpr const char* kHeistText = "از شما {0}<sprite=0> در سرقت بانک دزدید.";
  static constexpr const char* kShutdownText = "اقدام به خراب کردن ملک تو کرد";

  // ---- scene references ----
  engine::GameObject* reportCardParent = nullptr;
  std::function<ReportCard*(engine::GameObject* parent)> reportCardPrefab;
  engine::ui::Button* closeButton = nullptr;
  const config::RivalsDataSO* rivalsData = nullptr;
  std::string shieldSprite = "report/shield";
  std::string shutdownSprite = "report/shutdown";
  std::string heistSprite = "report/heist";
  std::string rentSprite = "report/rent";
  // Takes the lists again after the seen flags changed.
  BotManager* botManager = nullptr;

  // ---- state ----
  std::vector<ReportCard*> reportCards;
  bool createdAllReports = false;
  std::shared_ptr<std::vector<AttackReport>> attackReports;

  void StartReportManager() override;
  // The queued panel's activation: takes the history, stays open under
  // other panels and shows the new reports.
  void ActivateNewReports();
  void ShowNewAttackReports();
  void CreateOldReports();
  void OpenOldReports() override;
  void CreateReport(const AttackReport& report);
  void DeleteOldReports();
  void UpdateReportCardTimes();

  void LoadData() override;
  void SaveData() override;
  void CreateData() override {}

 protected:
  void Start() override;
};

}  // namespace game
