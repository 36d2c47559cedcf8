#pragma once
// The shutdown scene's controller. Initialize draws a rival city within one
// of the player's city (walked down to a city whose model is loaded), gives
// its five landmarks random levels, shows the built ones with some of them
// damaged by other rivals, and after the camera's move puts a rotating
// target over every built landmark. The first tap attacks: the rival's
// shield blocks with the player's city's chance, the reward (the level-up
// bonus plus the city's full or blocked reward) is saved to be paid once,
// the machine attacks and the reward panel opens. Registers itself with the
// hub when its scene wakes.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Features/City/IShutdownManager.h"
#include "game/core/Features/City/IShutdownRewardManager.h"

namespace engine {
class Random;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {
namespace config {
struct ArtDataSO;
struct CitiesMapSO;
struct RivalsDataSO;
struct ShutdownDataSO;
}  // namespace config

struct AttackReport;
class BuildingModel;
class CityPrefabScript;
class RevengePanelScript;
class ShutdownRewardManager;
class ShutdownTargetScript;

class ShutdownManager : public engine::Component, public IShutdownManager {
 public:
  enum class ShutdownType { Normal = 0, BotRevenge = 1, FriendRevenge = 2, RandomRevenge = 3 };
  static constexpr int kLandmarkCount = 5;
  static constexpr float kTargetDelayAfterBlend = 0.2f;
  static constexpr int revengeShutdownHourLimit = 72;
  // The least time the cloud covers a revenge's city change.
  static constexpr double kRevengeCloudSeconds = 3.4;

  static constexpr const char* kBlockedText = "حمله شما به سپر اصابت کرد و میزان کمتری جایزه بردی";
  static constexpr const char* kHitText = "به بازیکن حمله کردی و جایزه بردی";

  struct DamagedLandmark {
    int buildingIndex = 0;
    std::string rivalSprite;
    int pawn = 0;
    std::string rivalName;
    int rivalIndex = 0;
  };

  // A rival who raided the player lately, with the city the scene shows for them.
  struct RevengeUser {
    std::string name;
    int cityLevel = 0;
    int indexInData = 0;
    std::vector<int> buildingsLevel;
    std::vector<DamagedLandmark> damagedBuildings;
    std::string profileSprite;
    engine::DateTime attackTime;
    ShutdownType shutdownType = ShutdownType::BotRevenge;
    void SetCityLevel(int level) { cityLevel = level; }
  };
  // The rivals whose shutdowns or heists are at most 72 hours old, each with
  // its latest attack, the oldest first.
  struct RevengeRival {
    int rivalIndex = 0;
    engine::DateTime latest;
  };
  static std::vector<RevengeRival> RevengeRivals(const std::vector<AttackReport>& reports,
                                                 const engine::DateTime& now);
  // How long the cloud stays after a city change that took `changeSeconds`.
  static double CloudHoldAfterChange(double changeSeconds);

  // ---- scene references ----
  engine::GameObject* cityParent = nullptr;    // the city view the rig moves
  engine::ui::Image* background = nullptr;     // behind the city, in its sky's colour
  engine::GameObject* targetParent = nullptr;  // where the targets stand
  engine::ui::Image* rivalSpriteImage = nullptr;
  engine::ui::Text* rivalName = nullptr;
  engine::ui::Text* multiplierText = nullptr;
  // Multiplier backgrounds: normal, max, high roller, high roller at max.
  std::vector<engine::GameObject*> multiplierBackgrounds;
  engine::ui::Button* revengeButton = nullptr;
  engine::GameObject* revengeNotif = nullptr;
  RevengePanelScript* revengePanel = nullptr;
  engine::Transform* bottomImageTransform = nullptr;
  ShutdownRewardManager* shutdownRewardManager = nullptr;
  // Makes target `index` (named "ShutdownTarget" + landmark index).
  std::function<ShutdownTargetScript*(int landmarkIndex)> targetTemplate;
  int systemMemoryMb = 4096;

  // ---- state ----
  ShutdownType shutdownType = ShutdownType::Normal;
  int cityLevel = 0;
  int rivalCitylevel = 0;
  std::string rivalSprite;
  std::string rivalDisplayName;
  CityPrefabScript* createdCity = nullptr;
  std::vector<std::pair<int, engine::Transform*>> enemyBuildings;
  std::map<int, int> enemyBuildingsLevel;
  std::vector<ShutdownTargetScript*> createdTargets;
  std::vector<DamagedLandmark> damagedLandmarks;
  std::vector<RevengeUser> revengeUsers;

  void Initialize() override;
  void ClickedOnTarget(int buildingIndex, int buildingLevel, BuildingModel* building);

  void SetTargetState(bool state) override;
  void SetTargetsOnlyAnimationOnClick() override;
  ShutdownData GetShutdownData() override;
  engine::Transform* BottomImageTransform() override { return bottomImageTransform; }
  IShutdownRewardManager* RewardManager() override;

  // ---- the draws, on their own for tests ----
  // Five landmarks' levels: `buildingsNumber` × `buildingsMaxLevel` tokens,
  // a uniform count in [minOfTotalUpgrades, total) of them drawn without
  // replacement; a landmark's level is the count of its tokens drawn.
  static std::vector<int> GenerateBuildingLevels(engine::Random& random, int buildingsNumber,
                                                 int buildingsMaxLevel, int minOfTotalUpgrades);
  // The city at or below `cityIndex` (clamped to [c − 1, last]) whose model is
  // loaded; 0 when none is.
  static int GetAvailableCityIndex(const config::ArtDataSO& art, int cityIndex, int playerCity);
  // How many of `builtCount` landmarks the scenarios damage for the draw `v`;
  // never more than are built.
  static int DamagedLandmarkCount(const config::ShutdownDataSO& data, int builtCount, float v);

  // The landmarks' levels (0 for unbuilt ones), by landmark index.
  std::vector<int> BuildingLevels() const { return levels_; }
  bool IsDamaged(int buildingIndex) const;
  // The "OppCitySnapshot" list of the enter event.
  std::string CitySnapshotJson() const;
  bool TargetsShown() const { return targetsShown_; }

  // ---- revenge ----
  void CreateRevengeUsers();
  const std::vector<RevengeUser>& GetRevengeUsers() const { return revengeUsers; }
  void SetShutdownType(ShutdownType type) { shutdownType = type; }
  // Starts the city switch under the cloud (a card's button).
  void StartCityChange(const RevengeUser& user);
  engine::Routine ChangeCityIE(RevengeUser user);
  // Replaces the rival city with the user's; false (nothing changed) when
  // neither the user's city nor the one before the player's is loaded.
  bool ReCreateShutdown(const RevengeUser& user);
  bool CityChangeRunning() const { return changeCityCor_.IsRunning(); }

 protected:
  void Awake() override;

 private:
  void SetMultiplierLabel();
  void ChooseRival();
  void PlaceRivalCity();
  void ShowLandmarks();
  void DamageLandmarks();
  std::vector<DamagedLandmark> ChooseDamagedLandmarks(const std::vector<int>& built);
  void ShowDamagedLandmarks();
  engine::Routine CreateTargetsRoutine();
  void HideTargets();
  bool FirstCityOrderTest() const;
  int ModelIndex(int level) const;
  int AttackLevel(int level) const;
  std::string RivalCityName() const;
  void SendEnterEvent();

  const config::ShutdownDataSO* shutdownData_ = nullptr;
  const config::RivalsDataSO* rivals_ = nullptr;
  const config::CitiesMapSO* citiesMap_ = nullptr;
  const config::ArtDataSO* art_ = nullptr;
  std::vector<int> levels_;
  bool attacked_ = false;
  bool targetsShown_ = false;
  engine::RoutineHandle targetsCor_;
  engine::RoutineHandle changeCityCor_;
  engine::RoutineHandle cloudCor_;
};

}  // namespace game
