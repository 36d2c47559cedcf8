#pragma once
// The city map: one entry per city in a vertical list (the placeholders of
// cities to come first, then the last city down to city 0), finished cities
// active with a visit button, the current one with the player's pawn, later
// ones locked. After a city is completed it plays the unlock sequence: a
// fade, the pawn's walk to the next city and its lock opening, the new
// city's rewards through the reward panel, and the return to the board in
// the new city (the hub's new-city cascade).
//
// The new city's unlock is owed from the moment the city level was raised
// (the build view marks it in the same save); the hand-over of its rewards
// clears the mark in the reward panel's save, and a start that finds the
// mark still set pays the rewards and runs the cascade then.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/ui/Template.h"
#include "game/core/Features/City/IMapPanelScript.h"
#include "game/core/config/AlbumDataSO.h"
#include "game/core/config/ConfigEnums.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::anim {
class ParticleEffect;
}
namespace engine::ui {
class ScrollRect;
class RectTransform;
}  // namespace engine::ui

namespace game {
namespace config {
struct ArtDataSO;
struct CitiesMapSO;
}  // namespace config

class CityOnMapPanelScript;

class MapPanelScript : public BasePanel, public IMapPanelScript {
 public:
  static constexpr const char* kMapElement = "Main/BurgerMenu/MapBtn";
  static constexpr int kEntriesPerFrame = 5;
  // The cities whose icons ship with the game.
  static constexpr int kDefaultIconCities = 4;

  // What reaching a city pays, from its unlock rewards and the level-up bonus.
  struct UnlockRewards {
    uint64_t money = 0;
    int32_t dice = 0;
    std::optional<config::AlbumType> albumPack;
    std::vector<std::string> albumDesignEvents;
  };

  // ---- views (built with the panel) ----
  engine::ui::Template CityPrefab;
  float moveAnimationTime = 2.0f;
  engine::ui::ScrollRect* scrollRect = nullptr;
  engine::ui::RectTransform* content = nullptr;
  engine::anim::ParticleEffect* particlesUnlockNewCity = nullptr;
  std::set<std::string> defaultCityIcons;
  std::string emptyIcon = "map/empty";
  engine::GameObject* CloseBtnPanel = nullptr;
  std::vector<CityOnMapPanelScript*> cityOnMapList;
  const config::CitiesMapSO* citiesMapData = nullptr;
  const config::ArtDataSO* artDatas = nullptr;
  std::optional<std::set<std::string>> mapOnlineIcons;
  int futureCityCount = 0;

  // ---- IMapPanelScript ----
  void SetCityMapInteractions() override;
  void OpenMap() override { OpenPanel(); }

  void SetMapIcons(std::set<std::string> icons) override;
  void UnlockNewCity() override;
  void ClickOnCloseBtn();
  void Visit(int city);
  engine::Routine ScrollToTargetPosition();
  engine::Routine OpenNextCity();
  engine::Routine ClosePanelFadeAfterUnlockCity();
  void TestNormilizePos();

  // The scroll list's vertical position (0 the bottom) that shows city
  // `cityLevel`, for `placeholders` entries above `cities` cities: kept in
  // 0..1, and 0 when the list is too short to scroll.
  static float ScrollPositionFor(int cityLevel, int placeholders, int cities);
  // What reaching `city` pays: the cash and dice of its unlock rewards (all
  // of each merged into one), plus `extraDice`; its last album pack.
  static UnlockRewards RewardsOfCity(const config::CitiesMapSO& map, int city, int32_t extraDice);

  // Hands the rewards of `city` to the reward panel and clears the owed
  // unlock in the panel's save of the set.
  void HandOverRewards(int city);

  bool UnlockRunning() const { return unlockCor_.IsRunning(); }
  bool EntriesReady() const { return entriesReady_; }

 protected:
  void Start() override;

 private:
  engine::Routine CreateEntries();
  engine::Routine UnlockSequence();
  void SetIcons(int city);
  // An unlock the last process did not finish.
  void ResumeOwedUnlock();

  bool entriesReady_ = false;
  engine::RoutineHandle createCor_;
  engine::RoutineHandle unlockCor_;
  engine::RoutineHandle fadeCor_;
};

}  // namespace game
