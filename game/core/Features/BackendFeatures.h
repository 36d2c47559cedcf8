#pragma once
// What the hub uses of start-up and the content-bundle downloads. Every
// operation does nothing by default.

namespace game {

class IAddressableManager {
 public:
  virtual ~IAddressableManager() = default;
  // Look-ahead downloads of the coming boards and cities, after `delay` seconds.
  virtual void CheckForNewBoard(float /*delay*/) {}
  virtual void CheckForNewCities(float /*delay*/) {}
  virtual void LoadMapIcons() {}
  // Stops the pending download of the next cities' content.
  virtual void StopCheckNewCityOperation() {}
  // The content-download panel's button: downloads the current city.
  virtual void DownloadContentButtonOnPanel() {}
  // The same for a finished city visited from the map: downloads it, then
  // opens its build view.
  virtual void DownloadVisitContentButtonOnPanel(int /*visitCityIndex*/) {}
};

}  // namespace game
