#pragma once
// A railroad: the raid tile. Landing on it starts a shutdown or a heist of a
// rival city; with raids switched off it only re-opens the roll gate.

#include "game/board/Board/BoardTile.h"
#include "game/core/config/RailroadTileDataSO.h"

namespace game {

class RailroadTileScript : public BoardTile {
 public:
  static constexpr const char* kRailroadTileActiveKey = "RailroadTileActive";
  // The raid scenes, by their scene type's name.
  static constexpr const char* kShutdownSceneName = "ShutDown";
  static constexpr const char* kHeistSceneName = "Heist";

  enum class Raid { Shutdown, Heist };

  const config::RailroadTileDataSO* railroadTileDataSO = nullptr;
  bool railroadTileParticle = false;  // the raid tile's glow

  // Landing handler.
  void RailRoadAction();
  void ActivateTileAnimation() { railroadTileParticle = true; }
  void DeactivateTileAnimation() { railroadTileParticle = false; }

  // The raid a landing starts now (draws in later cities).
  Raid ChooseRaid();

 private:
  void LoadRaid(Raid raid);
};

}  // namespace game
