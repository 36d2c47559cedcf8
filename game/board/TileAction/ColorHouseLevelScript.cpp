/*
 * Tracks which houses and hotel a colour tile shows, set at once by AdjustHousesOnTile or through
 * the timed drop that shotHouseToken starts.
 */
#include "game/board/TileAction/ColorHouseLevelScript.h"

namespace game {

void ColorHouseLevelScript::AdjustHousesOnTile(int level) {
  HouseObjects.fill(false);
  HotelObject = false;
  if (level > 4) {
    HotelObject = true;
    return;
  }
  for (int i = 0; i < level && i < kHouseCount; ++i) HouseObjects[i] = true;
}

void ColorHouseLevelScript::shotHouseToken(int level) {
  StartCoroutine(houseAnimation_, DropHouse(level));
}

engine::Routine ColorHouseLevelScript::DropHouse(int level) {
  co_await engine::Wait(0.3);
  if (level >= 1 && level <= kHouseCount) {
    HouseObjects[level - 1] = true;
    houseAnimator[level - 1].Play("drop");
  }
  // Level 5 also passes the branch above: the fifth house drops, the hotel opens 1.4 s later, and
  // the houses vanish after another 0.5 s.
  if (level > 4) {
    co_await engine::Wait(1.4);
    for (auto& house : houseAnimator) house.Play("mix");
    HotelObject = true;
    hotelAnimator.Play("open");
    co_await engine::Wait(0.5);
    HouseObjects.fill(false);
  }
}

}  // namespace game
