#pragma once
// Downloads and loads the content bundles of the cities: each city's model
// and board environment and the map's icon set. What it loads goes into the
// per-city slots of the art configuration (kept for the whole process), so
// the splash scene's instance and the gameplay scene's share it. It feeds the
// splash's three content steps, looks ahead for the next cities during play
// (one load at a time, 1 s apart, up to five cities ahead) and serves the
// download panel when the player wants a city that is not on the device.
//
// Bundles are data only, checked against their catalog's size and SHA-256 by
// the content system before use. A city model is decoded into its slot by
// `cityModelDecoder` (the city subsystem's parser, wired by the boot); a
// board's slot holds its bundle key, which the board then loads from the
// device. The city level is bound-checked before it indexes a table.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/backend/Startup/SplashLoadingStep.h"
#include "game/core/Features/BackendFeatures.h"
#include "platform/content/ContentSystem.h"

namespace platform {
class DeviceInfo;
}

namespace game {

namespace config {
struct ArtDataSO;
}
class DataManager;
class SplashScript;

class AddressableManager : public engine::Component, public IAddressableManager {
 public:
  static constexpr int MaxCityDownloadCount = 5;
  static constexpr int MaxBoardDownloadCount = 5;
  static constexpr double DownloadCityTime = 120;
  static constexpr const char* kNoConnectionNotice = "اتصال خود به اینترنت را بررسی نمایید.";
  static constexpr const char* kNoticeButton = "باشه";

  // The decoded city model for a slot, or an empty value (and `error`) when
  // the bundle is not a city model.
  using CityModelDecoder =
      std::function<std::any(const platform::content::ContentAsset&, std::string* error)>;

  platform::content::ContentSystem* content = nullptr;
  DataManager* data = nullptr;
  platform::DeviceInfo* device = nullptr;
  CityModelDecoder cityModelDecoder;
  // The splash to report its content steps to (the splash scene's instance only).
  SplashScript* splashScript = nullptr;
  // Opens the build view after a panel download (the gameplay scene's hub).
  std::function<void()> loadSceneBuildButton;
  // Opens the build view of a visited city without further hooks.
  std::function<void()> loadSceneBuild;

  // ---- the splash's content steps ----
  void StartLoadingAddressableBoardInSplash();
  void LoadAddressableCities();
  void LoadMapIconsInSplash();

  // ---- IAddressableManager ----
  void CheckForNewBoard(float delay) override;
  void CheckForNewCities(float delay) override;
  void LoadMapIcons() override;
  void DownloadContentButtonOnPanel() override;
  void DownloadVisitContentButtonOnPanel(int visitCityIndex) override;

  void StopCheckNewCityOperation() override;
  void StopCheckNewBoardCity();

  // ---- state a test reads ----
  int maxCityIndex = 0, cityIndex = 0, boardCityIndex = 0, maxBoardIndex = 0;
  int splashCityIndex = 0, splashBoardIndex = 0;
  bool mapIconsSet = false;
  bool DownloadTimerRunning() const { return downloadCityCor.IsRunning(); }
  bool CityLookAheadPending() const { return loadCityCor.IsRunning() || cityHandleOperation; }
  // The map icons' names once loaded (also handed to the map panel).
  const std::optional<std::set<std::string>>& MapIcons() const { return mapIcons_; }
  // City load handles kept while their slot holds the model.
  std::size_t KeptCityHandles() const { return keptCityHandles_.size(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  const config::ArtDataSO* Art() const;
  // The city level when it indexes the art table, else nothing (logged).
  std::optional<int> CityLevelIndex(const char* operation) const;
  std::string CityName(int city) const;
  double NowMs() const;
  // True (logged) when the catalog is in and lists no such key: the device
  // is offline and never downloaded it, so there is nothing to fetch.
  bool Offline(const std::string& key) const;
  void Report(SplashLoadingStep step, float progress);
  // Decodes a loaded city model into the city's slot; false when unusable.
  bool StoreCityModel(int city, const platform::content::ContentHandle& handle);
  void KeepCityHandle(int city, platform::content::ContentHandle handle);
  // Runs `done` once the operation has finished, unless this component is gone.
  void WhenDone(platform::content::ContentHandle& handle,
                std::function<void(const platform::content::ContentHandle&)> done);
  static std::string Describe(const platform::content::ContentHandle& handle);

  void StartSplashCityModel();
  void AddressableBoardLoadingCompleted(const platform::content::ContentHandle& handle);
  void CityLoaded(const platform::content::ContentHandle& handle);
  void BoardCityLoaded(const platform::content::ContentHandle& handle);
  void ForceCityLoaded(const platform::content::ContentHandle& handle, int city);
  void ShowNoConnectionAndClose();

  engine::Routine Poller(SplashLoadingStep step, platform::content::ContentHandle handle,
                         float multiplier, float offset);
  engine::Routine DelayedCityLoad(double delay);
  engine::Routine DelayedBoardLoad(double delay);
  engine::Routine DownloadTimer();
  engine::Routine ProgressLog(platform::content::ContentHandle handle);

  double startTime = 0, startBoardDownloadTime = 0, dateBeforeLoadingCitySplash = 0,
         dateBeforeLoadingBoardSplash = 0, dateBeforeLoadingMapIconsSplash = 0;
  engine::RoutineHandle downloadCityCor, loadCityCor, loadBoardCityCor;
  engine::RoutineHandle downloadProgressCoroutineSplash, downloadBoardProgressCoroutineSplash,
      downloadMapIconProgressCoroutineSplash, forceProgressLog_;
  std::optional<platform::content::ContentHandle> cityHandleOperation, boardHandleOperation;
  platform::content::ContentHandle spriteIconHandle, mapIconsHandleSplash, splashCitiesHandle_,
      splashLoadHandle_, splashBoardHandle_, forceHandle_, visitHandle_;
  std::map<int, platform::content::ContentHandle> keptCityHandles_;
  std::optional<std::set<std::string>> mapIcons_;
  // Ends with the component: callbacks from the content system check it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
