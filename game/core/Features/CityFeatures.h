#pragma once
// What the hub, the wallet and the other features use of city building and
// raids. Every operation does nothing by default.

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "game/core/Features/City/IBuildAndShutdownCamera.h"
#include "game/core/Features/City/IBuildManager.h"
#include "game/core/Features/City/IShutdownRewardManager.h"
#include "game/core/Features/UnbuiltPowerUp.h"

namespace engine {
class Transform;
}

namespace game {

// The kinds of loot in a heist's boxes (the daily tournament scores a raid by it).
enum class HeistItemType : int32_t { Silver = 0, Money = 1, Diamond = 2, Gold = 3 };

class IBotManager {
 public:
  virtual ~IBotManager() = default;
  // Schedules the bots' attacks (gameplay-scene start).
  virtual void StartBot() {}
  // Re-plans the bots after a new city.
  virtual void UpdateBot() {}
  virtual void MoneyChanged(uint64_t /*newMoney*/) {}
  virtual void SetShieldNotifications() {}
};

// The Build button's badge: how many builds the cash affords.
class IBuildingIconManager {
 public:
  virtual ~IBuildingIconManager() = default;
  virtual void SetData() {}
  virtual int32_t GetBuildNotifCount(uint64_t /*totalMoney*/) { return 0; }
  virtual void CheckForAvailableBuild(uint64_t /*totalMoney*/) {}
  // Shows the badge with `number`, or hides it.
  virtual void SetBuildIconState(bool /*state*/, int32_t /*number*/) {}
  // Replays the build button's animation for the badge shown.
  virtual void PlayCorrectBuildAnimation() {}
};

// The next heist's reward shown on the board.
class INextHeistController {
 public:
  virtual ~INextHeistController() = default;
  // Whether the mega heist runs (never in the first city).
  virtual bool IsMegaHeistActive() { return false; }
  // Rebuilds the icon (the heist tutorial has been seen).
  virtual void Activate() {}
  // Shows the multiplier badge of the icon in use.
  virtual void ActivateMultiplier() {}
  // Enables or disables both icons' buttons.
  virtual void NextHeistIconActivation(bool /*state*/) {}
  virtual void UpdateMultiplier(int32_t /*multi*/) {}
  virtual void CheckForMegaHeist() {}
  virtual void UpdateReward() {}
  // Starts the mega heist, or extends it, by `durationMinutes`.
  virtual void IncreaseMegaHeistTime(int durationMinutes) {
    LogUnbuiltPowerUp("MegaHeist", durationMinutes);
  }
  // Whether the next heist is a mega heist (decided once until reset).
  virtual bool ShouldUserEnterMegaHeist() { return false; }
  // Refreshes the next-heist rival's name and picture.
  virtual void UpdateRivalIndex() {}
  // Forgets the cached mega decision (a heist was won), so the next one decides anew.
  virtual void ResetGeneratedEnterMegaHeist() {}
};

class IShieldManager {
 public:
  virtual ~IShieldManager() = default;
  // Places the shield pick-ups on their tiles.
  virtual void CreateShieldTiles() {}
};

class IReportManager {
 public:
  virtual ~IReportManager() = default;
  virtual void StartReportManager() {}
  // The full history of attacks, opened from the settings menu.
  virtual void OpenOldReports() {}
};

// The city map panel: one entry per city, the visits of finished cities and
// the walk to a new city.
class IMapPanelScript {
 public:
  virtual ~IMapPanelScript() = default;
  // Refreshes every entry's look and visit button.
  virtual void SetCityMapInteractions() {}
  // Opens the map (the settings' map button).
  virtual void OpenMap() {}
  // The names of the later cities' map icons, once their bundle has loaded.
  virtual void SetMapIcons(std::set<std::string> /*icons*/) {}
  // The walk to the next city once the current one is finished.
  virtual void UnlockNewCity() {}
};

class IHeistManager {
 public:
  virtual ~IHeistManager() = default;
  // Sets up the heist scene and sends "Gameplay/Heist/Enter".
  virtual void Initialize() {}
};

class IShutdownManager {
 public:
  struct ShutdownData {
    uint64_t shutdownReward = 0;  // the player's city's full reward
    std::string rivalSprite;
  };
  virtual ~IShutdownManager() = default;
  // Sets the shutdown up and sends "Gameplay/Shutdown/Enter".
  virtual void Initialize() {}
  // The shutdown tutorial's hooks: targets clickable or not, targets that
  // only attack, the reward and rival it pays with, where it points.
  virtual void SetTargetState(bool /*state*/) {}
  virtual void SetTargetsOnlyAnimationOnClick() {}
  virtual ShutdownData GetShutdownData() { return {}; }
  virtual engine::Transform* BottomImageTransform() { return nullptr; }
  virtual IShutdownRewardManager* RewardManager() { return nullptr; }
};

}  // namespace game
