#pragma once
// The houses and the hotel on a colour tile: levels 1 to 4 show that many
// houses, level 5 the hotel alone.

#include <array>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/board/Board/AnimState.h"

namespace game {

class ColorHouseLevelScript : public engine::Component {
 public:
  static constexpr int kHouseCount = 5;

  std::array<bool, kHouseCount> HouseObjects{};  // shown or hidden, houses 1 to 5
  std::array<AnimState, kHouseCount> houseAnimator;
  bool HotelObject = false;
  AnimState hotelAnimator;
  bool HotelCompletedParticles = false;

  void AdjustHousesOnTile(int level);
  // Starts the drop animation of `level` (the hotel above 4).
  void shotHouseToken(int level);
  void StopUpgradeHouseTokenAnimation() { houseAnimation_.Stop(); }
  void SetTileHouseFullParticle(bool isFull) { HotelCompletedParticles = isFull; }
  bool IsAnimating() const { return houseAnimation_.IsRunning(); }

 private:
  engine::Routine DropHouse(int level);
  engine::RoutineHandle houseAnimation_;
};

}  // namespace game
