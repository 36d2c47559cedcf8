#pragma once
// XP and the level bar. Every operation does nothing by default.

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace game {

class IXpManager {
 public:
  virtual ~IXpManager() = default;
  // Sets the XP bar to the current level's range.
  virtual void SetLevelXp() {}
  // Adds XP up to the next level's threshold; `afterGainXpAction` gets whether
  // a level-up followed.
  virtual void GainXp(int /*count*/, engine::Vector3 /*fromPos*/, const std::string& /*reason*/,
                      std::function<void(bool)> afterGainXpAction, bool /*showAnim*/) {
    if (afterGainXpAction) afterGainXpAction(false);
  }
  virtual void ShowGainFakeXp(int /*count*/, engine::Vector3 /*fromPos*/) {}
  // Removes XP after an attack (never below 0; a reached level stays).
  virtual void LoseXp(int /*count*/) {}
  // Every level of the table is reached: gains only refill XP lost since.
  virtual bool ReachedMaxLevel() { return false; }
  // The testers' controls: a small gain and a small loss.
  virtual void GainXpTest() {}
  virtual void LoseXpTest() {}
};

}  // namespace game
