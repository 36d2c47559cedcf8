#pragma once
// XP as net worth and the level thresholds.
// Stand-in until the XP and level-up feature is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

class XpManager : public engine::Component {
 public:
  // Works out the current level from "MaxReachedXp" and the level table and
  // stores "LastLevelXp" and "NextLevelXp"; run once at gameplay start.
  virtual void SetLevelXp() {}
  // Grants XP with its animation from `fromPos`; `afterGainXpAction` gets
  // whether a level-up was reached (here: never, at once).
  virtual void GainXp(int /*count*/, engine::Vector3 /*fromPos*/, const std::string& /*reason*/,
                      std::function<void(bool)> afterGainXpAction, bool /*showAnim*/) {
    if (afterGainXpAction) afterGainXpAction(false);
  }
  // Plays the XP gain animation without adding XP.
  virtual void ShowGainFakeXp(int /*count*/, engine::Vector3 /*fromPos*/) {}
};

}  // namespace game
