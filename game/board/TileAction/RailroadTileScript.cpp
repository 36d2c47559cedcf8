#include "game/board/TileAction/RailroadTileScript.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/analytics/Integration/VevivedivScript.h"
#include "game/board/TileAction/TileCash.h"
#include "game/core/Features/Ui/ISceneController.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

void RailroadTileScript::RailRoadAction() {
  DataManager* data = DataManager::Instance();
  if (!data || data->TesterSwitch(kRailroadTileActiveKey, 1) == 0) {
    DeactivateTileAnimation();
    if (GameManager* hub = GameManager::instance()) hub->setCanRollAgain(true, 0, true);
    return;
  }
  LoadRaid(ChooseRaid());
}

RailroadTileScript::Raid RailroadTileScript::ChooseRaid() {
  DataManager* data = DataManager::Instance();
  if (data->GetCityLevel() > 0) {
    const float u = engine().random().Value();
    const auto* entry =
        railroadTileDataSO
            ? tilecash::CityEntry(railroadTileDataSO->cityRailroadTileDatas, "railroadTileDataSO")
            : nullptr;
    const float shutDownChance = entry ? entry->shutDownChance : 0.5f;
    return shutDownChance >= u ? Raid::Shutdown : Raid::Heist;
  }
  // The first city alternates; the raid scenes store the other kind when they end.
  return data->GetShutdownAndHeistForced() == 2 ? Raid::Heist : Raid::Shutdown;
}

void RailroadTileScript::LoadRaid(Raid raid) {
  GameManager* hub = GameManager::instance();
  if (!hub) return;
  const bool shutdown = raid == Raid::Shutdown;
  const char* sceneName = shutdown ? kShutdownSceneName : kHeistSceneName;
  if (!hub->sceneController || !engine().scenes().HasScene(sceneName)) {
    // The raid scenes re-open the roll gate when their reward has been paid;
    // while they are not part of the game the landing ends here.
    engine::Log::Info("Railroad tile ", TileIndex, ": the ", shutdown ? "shutdown" : "heist",
                      " raid is not built yet; the roll gate re-opens");
    DeactivateTileAnimation();
    hub->setCanRollAgain(true, 0, true);
    return;
  }
  // The raid is owed from here until it records its reward, with its rival
  // drawn now: both go in the walk's last commit, so a kill before the raid
  // has paid plays the same raid at the next start.
  if (DataManager* data = DataManager::Instance()) {
    data->SetRaidOwed(shutdown ? 1 : 2);
    if (shutdown)
      data->GetShutdownRivalInfo();
    else
      data->GetHeistRivalInfo();
  }
  auto afterLoad = [this, shutdown] {
    DeactivateTileAnimation();
    GameManager* h = GameManager::instance();
    if (h && h->vevivedivScript)
      h->vevivedivScript->SendPlayerSnapshot(shutdown ? "EnterToShutdown" : "EnterToHeist");
  };
  // A raid that does not happen gives the turn back, as a raid's reward would.
  auto refused = [this] {
    DeactivateTileAnimation();
    if (DataManager* data = DataManager::Instance()) {
      data->DeleteRaidOwed();
      data->CommitPlayerState();
    }
    if (GameManager* h = GameManager::instance()) h->setCanRollAgain(true, 0, true);
  };
  if (shutdown) {
    hub->sceneController->LoadSceneShutdown({}, afterLoad, refused);
  } else {
    hub->sceneController->LoadSceneHeist({}, afterLoad, refused);
  }
}

}  // namespace game
