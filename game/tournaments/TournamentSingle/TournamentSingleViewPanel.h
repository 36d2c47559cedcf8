#pragma once
// The single tournament's panel: the tournament's artwork, the bar toward the
// current milestone, the milestone's reward, the points a token is worth, the
// current dice multiplier (on the high roller's background while that runs),
// the big reward's cash and dice, and the pawn the tournament offers with its
// description. It only shows what the controller hands it.

#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/core/config/ConfigEnums.h"
#include "game/core/config/TournamentSingleDataSO.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class TournamentSingleViewPanel : public BasePanel {
 public:
  engine::ui::Image* tournamentPanelBgImage = nullptr;
  engine::ui::Image* tournamentPanelTopImage = nullptr;
  engine::ui::Image* tournamentPanelTitleImage = nullptr;
  engine::ui::Image* tournamenFillBarImage = nullptr;
  engine::ui::Image* tournamentIconImage = nullptr;
  engine::ui::Image* tournamentIconBGImage = nullptr;
  engine::ui::Image* tournamentBigRewardBGImage = nullptr;
  engine::ui::Image* tournamentTileImage = nullptr;
  engine::ui::Image* multiPlierImage = nullptr;
  engine::ui::Image* tournamentIconInsideInfoPanel = nullptr;
  engine::ui::Image* albumPackImage = nullptr;
  engine::ui::Image* pawnMilestoneImage = nullptr;
  engine::ui::Image* pawnTournamentImage = nullptr;
  engine::ui::Text* tournamenRemainTimeText = nullptr;
  engine::ui::Text* tournamenFillAmountText = nullptr;
  engine::ui::Text* tournamentHowManayItemOnTileText = nullptr;
  engine::ui::Text* multiPlierText = nullptr;
  engine::ui::Text* tournamenRewardAmountText = nullptr;
  engine::ui::Text* tournamenCashBigRewardAmountText = nullptr;
  engine::ui::Text* tournamenDiceBigRewardAmountText = nullptr;
  engine::ui::Text* descriptionText = nullptr;
  std::string multiPlierNormalSprite = "tournament_single/multiplier_normal";
  std::string multiPlierMaxSprite = "tournament_single/multiplier_max";
  std::string highRollerNormalMultiPlierBgSprite = "tournament_single/high_roller_normal";
  std::string highRollerMaxMultiPlierBgSprite = "tournament_single/high_roller_max";
  engine::GameObject* cashRewardGameobject = nullptr;
  engine::GameObject* diceRewardGameobject = nullptr;
  engine::GameObject* megaHeistRewardGameobject = nullptr;
  engine::GameObject* albumRewardGameobject = nullptr;
  engine::GameObject* bgTextRewardObject = nullptr;
  engine::GameObject* pawnTournamentGameobject = nullptr;
  engine::GameObject* bigRewardObject = nullptr;
  std::vector<std::string> albumSprites;
  engine::ui::Button* columnOpenPopButton = nullptr;
  engine::GameObject* columnObject = nullptr;

  // Opens the panel and shows the multiplier on its background.
  void OpenPanel() override;
  using BasePanel::OpenPanel;
  void SetPanel(const config::TournamentSingleDataSO::Theme& theme, config::RewardItems rewardType,
                const std::string& prizeAmount, int currentToken, int rewardTokenNeeded,
                const std::string& tournamentCashBigRewardAmount,
                const std::string& tournamentDiceBigRewardAmount, int howManyItemForEachTile,
                config::PawnType pawnType);
  void SetMilestoneReward(config::RewardItems rewardType, const std::string& text);
  void OpenBigRewardPanel();
  void CloseBigRewardPanel();
  // Shows the pawn's column for 2.5 seconds.
  void OpenPawnInfoPop();
  // The column hidden and its button back (when the panel closes).
  void HidePawnInfo();

 private:
  engine::Routine PawnInfoIE();
  engine::RoutineHandle column_;
};

TournamentSingleViewPanel* BuildTournamentSingleViewPanel(engine::Scene& scene,
                                                          engine::GameObject* panels);

}  // namespace game
