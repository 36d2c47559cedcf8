#pragma once

#include <set>
#include <string>

namespace game {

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

}  // namespace game
