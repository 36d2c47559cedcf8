#pragma once
// The rent targets on colour tiles, and the rent panel. The saved list
// ("BoardRentInfo") holds "BoardRentCount" + "RentFrenzyTokenCount" targets,
// each on a free colour tile (no rent, shield or token on it, and not the
// pawn's tile) with a rival drawn for it. Landing on a target holds the roll
// and shows the panel; collecting pays the multiplier times the rent of the
// tile's house level (plus the dark-blue bonus), moves the target to another
// free colour tile, and releases the roll once the pawn has shot the marker.
//
// The rent paid and the target moved are committed together, so a process
// stopped at any moment pays a landing's rent once: a target still under the
// pawn at the next start (targets are never placed there) is a rent not yet
// collected, and the panel shows again.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "game/board/Board/AnimState.h"
#include "game/board/TileAction/RentItemScript.h"
#include "game/core/Data/IDataSaveable.h"
#include "game/core/Data/RentInfo.h"
#include "game/core/Features/BoardFeatures.h"
#include "game/core/config/RentDataSO.h"
#include "game/core/config/RivalsDataSO.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class BoardManager;
class BoardTile;
class ColorTileScript;
class DataManager;

class RentManager : public BasePanel, public IRentManager, public IDataSaveable {
 public:
  using RentInfo = game::RentInfo;
  // The waits of the automatic collection on auto-roll.
  static constexpr double kAutoCollectSeconds = 3.3;
  static constexpr double kAutoCollectSecondsMultiplied = 4.8;

  // Builds a marker's look on the board (set by the board's view).
  std::function<void(RentItemScript&, const BoardTile&)> markerLook;

  engine::GameObject* rentFrenzyIcon = nullptr;
  std::vector<engine::ui::Text*> rentValueText;
  engine::ui::Text* rentRewardText = nullptr;
  engine::ui::Text* rewardMulti = nullptr;
  engine::ui::Text* rivalName = nullptr;
  engine::ui::Image* rentPanelTopImage = nullptr;
  engine::ui::Image* rivalImage = nullptr;
  // Header pictures by tile colour (Brown 0 to DarkBlue 7).
  std::vector<std::string> rentPanelTopSprites;
  engine::ui::Image* multiPlierImage = nullptr;
  std::string normalMultiPlierSP = "rent/multiplier", maxMultiPlierSP = "rent/multiplier_max",
              hRNormalMultiPlierSP = "rent/multiplier_hr",
              hRMaxMultiPlierSP = "rent/multiplier_hr_max";
  // Raised with the tile index after a rent has been collected and the
  // marker is gone.
  engine::Event<int> OnRentRewardReceived;

  const config::RivalsDataSO* rivalsDataSO = nullptr;
  BoardManager* boardManager = nullptr;
  DataManager* dataManager = nullptr;
  // The markers on the board, by tile.
  std::map<int, RentItemScript*> rentItems;
  int tileIndex = 0;
  int cityLevel = 0;
  int extraReward = 0;
  ColorTileScript* boardTile = nullptr;
  AnimState playerinfo, RentPanel, moneyParent, multiPlierAnimator;
  engine::RoutineHandle autoRollCor;

  // Gameplay-scene start: loads the list, brings it to the target count and
  // places the markers.
  void CreateRentTiles() override;
  // The target count grew (a rent frenzy, a level-up reward).
  void AddRent() override;
  // The target count shrank (a rent frenzy ended).
  void RemoveRent() override;
  bool IsRentActiveForTile(int indexTile) const;
  const std::vector<RentInfo>& GetBoardRentInfo() { return List(); }
  // The landing listener of a marked tile.
  void RentAction();
  // The panel's collect button.
  void ClickOnRentPanel();
  // The panel is up, waiting for its collection.
  bool IsCollecting() const { return panelUp_; }

  void LoadData() override;
  void SaveData() override;
  void CreateData() override;

  // Target count: "BoardRentCount" + "RentFrenzyTokenCount".
  int TargetCount() const;
  // The free colour tiles, in board order.
  std::vector<int> FreeColorTiles() const;
  // `count` distinct free colour tiles drawn at random; -1: all of them.
  // Never more than there are.
  std::vector<int> GenerateNewRentTiles(int count);
  std::pair<int, std::string> GenerateRival();
  RivalInfo LoadRivalInfo(const std::pair<int, std::string>& rival);
  // The rent of a house level in the current city with the bonus; 0 when
  // the table has no such entry.
  int64_t BaseRent(int level) const;

  // Developer helpers.
  void PrintRentableTiles();
  void IncreaseRentCount();

 protected:
  void Start() override;

 private:
  std::vector<RentInfo>& List();
  void UpdateBoardRentInfo();
  void SetUpRent(int index, RivalInfo rivalInfo);
  void TakeDownMarker(int index, bool destroy);
  void SetRentData();
  void GetRentReward();
  void ChangeRentTile(int oldIndex);
  void OfferOwedRent();
  engine::Routine AutoRentPanel();
  engine::Routine playStandonRentTileAnimationIE(int level);
  engine::Routine UpdateWinMoneyValue(engine::ui::Text* textToChange, uint64_t startValue,
                                      uint64_t endValue, float transitionTime, float delay);
  engine::Routine OfferOwedRentIE();
  int Multiplier() const;
  void ShowPanel(bool shown);

  // The list when there is no store (nothing is saved then).
  std::vector<RentInfo> noList_;
  bool panelUp_ = false;
  engine::RoutineHandle panelAnimation_, countUp_, owedRent_;
};

}  // namespace game
