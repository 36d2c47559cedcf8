/*
 * Runs the shutdown scene: it draws a rival and a city, shows its landmarks, lets the player hit
 * one and books the reward. Initialize builds everything in a fixed order, since landmarks need
 * the created city and its levels, and targets and damage need the list of built landmarks. A
 * click on a target leads to ClickedOnTarget, which saves the reward first and then hands the
 * outcome to the camera rig. A choice in the revenge panel goes through StartCityChange to
 * ReCreateShutdown, which swaps the city using levels and damage drawn beforehand. The attacked_
 * flag is shared by both paths and admits one attack per set-up.
 */
#include "game/city/Shutdown/ShutdownManager.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/city/BuildScene/BuildAndShutdownCamera.h"
#include "game/city/BuildScene/BuildingModel.h"
#include "game/city/BuildScene/CityModelData.h"
#include "game/city/BuildScene/CityPrefabScript.h"
#include "game/city/Raids/RaidRewardRecord.h"
#include "game/city/Shutdown/RevengePanelScript.h"
#include "game/city/Shutdown/ShutdownRewardManager.h"
#include "game/city/Shutdown/ShutdownTargetScript.h"
#include "game/core/Data/AttackReport.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/Board/IBoardManager.h"
#include "game/core/Features/Board/ICharacterReactionManager.h"
#include "game/core/Features/City/HeistItemType.h"
#include "game/core/Features/City/IBuildAndShutdownCamera.h"
#include "game/core/Features/City/IShutdownManager.h"
#include "game/core/Features/City/IShutdownRewardManager.h"
#include "game/core/Features/Event/IHighRollerController.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/Features/Social/IFriendsController.h"
#include "game/core/Features/Tournament/ITournamentLeaderboardController.h"
#include "game/core/Features/Ui/ITransitionPanelManager.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/ArtDataSO.h"
#include "game/core/config/CitiesMapSO.h"
#include "game/core/config/RivalsDataSO.h"
#include "game/core/config/ShutdownDataSO.h"
#include "game/rewards/RewardPanel/SpriteKey.h"
#include "game/ui/Pictures/OtherPlayerPicture.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {
namespace {

// An index into rivalInfos, so the table needs at least 111 entries for it to be found.
constexpr int kTutorialRival = 110;

IBuildAndShutdownCamera* Camera() {
  GameManager* hub = GameManager::instance();
  return hub ? hub->buildAndShutdownCamera : nullptr;
}

// At least 1, also without player state, so the reward is never multiplied away to nothing.
int Multiplier() {
  DataManager* data = DataManager::Instance();
  return data ? std::max(data->GetGameMultiplier(), 1) : 1;
}

// Null only when there is no data or the table is empty. An index outside the table, negative ones
// included, yields the last city's entry, so callers need just the null check.
const config::ShutdownDataSO::CityShutdownData* CityEntry(const config::ShutdownDataSO* data,
                                                          int city) {
  if (data == nullptr || data->cityShutdownDatas.empty()) return nullptr;
  if (city < 0 || city >= int(data->cityShutdownDatas.size())) {
    engine::Log::Error("Shutdown: no rewards for city ", city, "; the last city's are used");
    return &data->cityShutdownDatas.back();
  }
  return &data->cityShutdownDatas[std::size_t(city)];
}

bool ModelLoaded(const config::ArtDataSO& art, int city) {
  return city >= 0 && city < int(art.cityArtDatas.size()) &&
         CityModelOf(art.cityArtDatas[std::size_t(city)].cityPrefab) != nullptr;
}

// The outcome's steps once the player is back on the board (the scene is
// gone by then, so nothing of it is held).
// The first city's alternation is committed with the collect
// (RaidRewardRecord::Settle).
void AfterShutdown(bool blocked) {
  GameManager* hub = GameManager::instance();
  // The tournament is told of blocked attacks too; only the figures' reaction below depends on the
  // hit having landed.
  if (hub && hub->tournamentLeaderboardController)
    hub->tournamentLeaderboardController->GetToken(true, blocked, HeistItemType::Silver, false);
  // The board's figures cheer a hit that landed, when its scenery has them.
  if (!blocked && hub && hub->boardManager)
    if (ICharacterReactionManager* figures = hub->boardManager->CharacterReactions())
      figures->DoReaction();
}

}  // namespace

void ShutdownManager::Awake() {
  if (GameManager* hub = GameManager::instance()) hub->shutDownManager() = this;
}

IShutdownRewardManager* ShutdownManager::RewardManager() {
  return shutdownRewardManager;
}

// ---- the draws -------------------------------------------------------------------------

std::vector<int> ShutdownManager::GenerateBuildingLevels(engine::Random& random,
                                                         int buildingsNumber, int buildingsMaxLevel,
                                                         int minOfTotalUpgrades) {
  // Deals upgrades at random from a pool holding one token per building and level. With 3
  // buildings of 2 levels the pool is 0,0,1,1,2,2, and the number of tokens drawn is the sum of
  // the returned levels.
  std::vector<int> levels(std::size_t(std::max(buildingsNumber, 0)), 0);
  std::vector<int> pool;
  for (int building = 0; building < buildingsNumber; ++building)
    for (int token = 0; token < buildingsMaxLevel; ++token) pool.push_back(building);
  if (pool.empty()) return levels;
  // Never all at the top: the whole pool is never drawn.
  const int upgrades =
      std::min(random.Range(minOfTotalUpgrades, int(pool.size())), int(pool.size()));
  for (int i = 0; i < upgrades; ++i) {
    const int at = random.Range(0, int(pool.size()));
    ++levels[std::size_t(pool[std::size_t(at)])];
    // A drawn token leaves the pool, so no building can be drawn more than buildingsMaxLevel times
    // and its level stays within that limit.
    pool.erase(pool.begin() + at);
  }
  return levels;
}

// Turns a wished city into one whose model is loaded. The search only goes down, so the result is
// never above the index it starts from. 0 is also the answer when no model is loaded, so a caller
// can't take it as proof that city 0 has one.
int ShutdownManager::GetAvailableCityIndex(const config::ArtDataSO& art, int cityIndex,
                                           int playerCity) {
  const int last = int(art.cityArtDatas.size()) - 1;
  if (last < 0) return 0;
  if (cityIndex < 0 || cityIndex > last) {
    // An index outside the art table is pulled to the nearest end of the range from one below the
    // player's city to the last city. With 10 cities and the player in city 4, index 12 becomes 9
    // and index -1 becomes 3.
    cityIndex = std::clamp(cityIndex, std::max(playerCity - 1, 0), last);
    cityIndex = std::clamp(cityIndex, 0, last);
  }
  for (int city = cityIndex; city >= 0; --city)
    if (ModelLoaded(art, city)) return city;
  return 0;
}

// Picks a count by running sum: with chances 0.5, 0.3 and 0.2, v = 0.6 passes the first (0.5) and
// stops at the second (0.8). The scenarios used are those listed for exactly builtCount landmarks;
// without such a list, or with v above the total of the chances, nothing is damaged.
int ShutdownManager::DamagedLandmarkCount(const config::ShutdownDataSO& data, int builtCount,
                                          float v) {
  const auto scenario =
      std::find_if(data.LandmarkScenarios.begin(), data.LandmarkScenarios.end(),
                   [builtCount](const auto& s) { return s.TotalLandmarkCount == builtCount; });
  if (scenario == data.LandmarkScenarios.end()) return 0;
  float sum = 0;
  for (const auto& each : scenario->scenarios) {
    sum += each.chance;
    if (v <= sum) {
      if (each.damagedLandmarkCount > builtCount) {
        engine::Log::Warning("Shutdown: a scenario damages ", each.damagedLandmarkCount,
                             " landmarks of ", builtCount, " built; ", builtCount, " are damaged");
      }
      return std::clamp(int(each.damagedLandmarkCount), 0, builtCount);
    }
  }
  return 0;
}

// ---- set-up ----------------------------------------------------------------------------

void ShutdownManager::Initialize() {
  // The check here also covers ChooseRival, which dereferences the instance without a test of its
  // own.
  DataManager* data = DataManager::Instance();
  if (data == nullptr) {
    engine::Log::Error("Shutdown: no player state; nothing is set up");
    return;
  }
  shutdownType = ShutdownType::Normal;
  attacked_ = false;
  shutdownData_ = data->shutdownDataSO;
  rivals_ = data->rivalsDataSO;
  citiesMap_ = data->citiesMapSO;
  art_ = data->GetArtDataSO();
  cityLevel = data->GetCityLevel();

  SetMultiplierLabel();
  ChooseRival();

  if (art_ == nullptr || art_->cityArtDatas.empty()) {
    engine::Log::Error("Shutdown: no city art; the rival city is a plain one");
    rivalCitylevel = 0;
  } else {
    const int last = int(art_->cityArtDatas.size()) - 1;
    // The draw spans one city below to one above the player's, cut to the art table: with 10
    // cities, city 4 draws from 3 to 5, city 0 from 0 to 1. GetAvailableCityIndex may then lower
    // the result to a city with a loaded model.
    const int low = std::min(std::max(cityLevel - 1, 0), last);
    const int high = std::min(cityLevel + 1, last);
    const int drawn = engine().random().Range(low, std::max(high, low) + 1);
    rivalCitylevel = GetAvailableCityIndex(*art_, drawn, cityLevel);
  }
  PlaceRivalCity();

  int maxLevel = 0;
  if (art_ && rivalCitylevel < int(art_->cityArtDatas.size())) {
    const auto& buildings = art_->cityArtDatas[std::size_t(rivalCitylevel)].buildingDatas;
    // The first landmark's icon count stands for the level count of all landmarks in the city.
    if (!buildings.empty()) maxLevel = int(buildings.front().buildingIcon.size());
  }
  if (maxLevel <= 0) {
    engine::Log::Error("Shutdown: the rival city's landmarks have no levels; five are assumed");
    maxLevel = 5;
  }
  // The model holds six stages; the levels stay within them.
  maxLevel = std::min(maxLevel, BuildingModel::kStageCount);
  // From here the order matters: ShowLandmarks reads levels_ and fills enemyBuildings,
  // DamageLandmarks chooses among those, and the enter event at the end reports both in its
  // snapshot.
  levels_ = GenerateBuildingLevels(engine().random(), kLandmarkCount, maxLevel, 1);
  ShowLandmarks();
  DamageLandmarks();
  StartCoroutine(targetsCor_, CreateTargetsRoutine());
  CreateRevengeUsers();
  SendEnterEvent();
}

void ShutdownManager::SetMultiplierLabel() {
  GameManager* hub = GameManager::instance();
  DataManager* data = DataManager::Instance();
  const int multiplier = Multiplier();
  const bool isMax = data && data->GetIsMaxMultiplier();
  const bool highRoller = hub && hub->highRollerController && hub->highRollerController->isRunning;
  if (multiplierText) multiplierText->SetText(std::to_string(multiplier));
  // Backgrounds are picked by two flags: 0 for neither, 1 for the maximum multiplier, 2 for a
  // running high roller, 3 for both. If the list is shorter than the index, every background in it
  // is switched off.
  const std::size_t shown = std::size_t(highRoller ? 2 : 0) + std::size_t(isMax ? 1 : 0);
  for (std::size_t i = 0; i < multiplierBackgrounds.size(); ++i)
    if (multiplierBackgrounds[i]) multiplierBackgrounds[i]->SetActive(i == shown);
}

// Takes the rival from the player state, or the fixed table entry while GetSeeShutdownTutorial()
// is 0. Only the player state can supply a pictureName; when it is empty, the sprite key is shown
// instead. Needs an existing DataManager.
void ShutdownManager::ChooseRival() {
  DataManager& data = *DataManager::Instance();
  std::string pictureName;
  if (data.GetSeeShutdownTutorial() != 0) {
    const DataManager::RaidRivalInfo rival = data.GetShutdownRivalInfo();
    rivalDisplayName = rival.name;
    rivalSprite = rival.picture;
    pictureName = rival.pictureName;
  } else if (rivals_ && kTutorialRival < int(rivals_->rivalInfos.size())) {
    const auto& rival = rivals_->rivalInfos[std::size_t(kTutorialRival)];
    rivalDisplayName = rival.persianName;
    rivalSprite = rival.profileSprite;
  } else {
    engine::Log::Warning("Shutdown: the rivals table has no entry ", kTutorialRival,
                         "; the rival has no name");
  }
  if (rivalName) rivalName->SetText(rivalDisplayName);
  // A real friend's photo comes from the picture store.
  if (!pictureName.empty())
    ShowOtherPlayerPicture(rivalSpriteImage, pictureName, -1, DataManager::TempProfile::None);
  else if (rivalSpriteImage)
    SetSpriteKey(rivalSpriteImage, rivalSprite);
}

// Creates the city for rivalCitylevel. A missing model is replaced by a plain one with
// kLandmarkCount landmarks, so the scene remains playable. Without a cityParent only the
// background colour is set and createdCity is left as it was, which is why its users test it for
// null.
void ShutdownManager::PlaceRivalCity() {
  std::shared_ptr<const CityModelData> model;
  std::string name = "City";
  if (art_ && rivalCitylevel < int(art_->cityArtDatas.size())) {
    const auto& art = art_->cityArtDatas[std::size_t(rivalCitylevel)];
    model = CityModelOf(art.cityPrefab);
    name = art.cityName;
  }
  if (model == nullptr) {
    engine::Log::Error("Shutdown: the model of city ", rivalCitylevel,
                       " is not loaded; a plain city is shown");
    model = std::make_shared<CityModelData>(CityModelData::Fallback(name, kLandmarkCount));
  }
  if (background) background->color = model->sky;
  if (cityParent == nullptr) return;
  createdCity = InstantiateCityModel(cityParent, *model, kLandmarkCount);
  if (createdCity) createdCity->Adjustlight(systemMemoryMb);
}

bool ShutdownManager::FirstCityOrderTest() const {
  DataManager* data = DataManager::Instance();
  return data && data->GetTestCityOrder() != 0 && rivalCitylevel == 0;
}

int ShutdownManager::ModelIndex(int level) const {
  // Maps a level, counted from 1, to a stage of the model, counted from 0. Levels 1, 2, 3 normally
  // give stages 0, 1, 2; in the order test they give 0, 2, 4.
  return FirstCityOrderTest() ? 2 * level - 2 : level - 1;
}

int ShutdownManager::AttackLevel(int level) const {
  // The level as handed to the camera rig, still counted from 1: levels 1, 2, 3 stay as they are,
  // or become 2, 4, 6 in the order test. Don't swap it with ModelIndex, which gives a stage index.
  return FirstCityOrderTest() ? 2 * level : level;
}

// Rebuilds enemyBuildings and enemyBuildingsLevel from levels_, which must hold kLandmarkCount
// entries. Both are keyed by the landmark's index in the city, because unbuilt landmarks are left
// out and a position in the list would not identify one.
void ShutdownManager::ShowLandmarks() {
  enemyBuildings.clear();
  enemyBuildingsLevel.clear();
  if (createdCity == nullptr) return;
  // All landmarks are set to stage -1 first; those with level 0 stay there and get neither an
  // entry nor a target.
  for (BuildingModel* building : createdCity->parents)
    if (building) building->ShowOnlyStage(-1);
  for (int i = 0; i < kLandmarkCount && i < int(createdCity->parents.size()); ++i) {
    const int level = levels_[std::size_t(i)];
    BuildingModel* building = createdCity->parents[std::size_t(i)];
    if (level <= 0 || building == nullptr) continue;
    building->ShowOnlyStage(ModelIndex(level));
    enemyBuildingsLevel[i] = level;
    // The hit point belongs to the level, not to the model stage. A landmark with too few points
    // falls back to its own transform.
    engine::Transform* target = level - 1 < int(building->childrenTargets.size())
                                    ? building->childrenTargets[std::size_t(level - 1)]
                                    : &building->transform();
    enemyBuildings.emplace_back(i, target);
  }
  // The camera rig closes in on each landmark's middle.
  if (IBuildAndShutdownCamera* camera = Camera()) {
    // One entry per landmark of the city, a missing one included, so positions in this list match
    // the landmark indices. Points are given relative to (540, 960): a landmark at (640, 900)
    // yields (100, -60), and a missing one (0, 0).
    std::vector<engine::Vector2> focus;
    for (BuildingModel* building : createdCity->parents) {
      const engine::Vector3 at =
          building ? building->TargetPosition(2) : engine::Vector3{540, 960, 0};
      focus.push_back({at.x - 540, at.y - 960});
    }
    auto* view = cityParent ? cityParent->GetComponent<engine::ui::RectTransform>() : nullptr;
    camera->SetCityView(view, focus);
    camera->ResetCamera();
  }
}

void ShutdownManager::DamageLandmarks() {
  damagedLandmarks.clear();
  if (shutdownData_ == nullptr) return;
  std::vector<int> built;
  for (const auto& [index, target] : enemyBuildings) built.push_back(index);
  damagedLandmarks = ChooseDamagedLandmarks(built);
  ShowDamagedLandmarks();
}

// Draws the damaged landmarks from the given built ones and a random rival for each. It changes no
// member, so it serves the current city as well as the cities prepared for the revenge list.
std::vector<ShutdownManager::DamagedLandmark> ShutdownManager::ChooseDamagedLandmarks(
    const std::vector<int>& built) {
  std::vector<DamagedLandmark> chosen;
  if (shutdownData_ == nullptr) return chosen;
  const int count =
      DamagedLandmarkCount(*shutdownData_, int(built.size()), engine().random().Value());
  std::vector<int> open = built;
  const int rivalCount = rivals_ ? int(rivals_->rivalInfos.size()) : 0;
  for (int n = 0; n < count && !open.empty(); ++n) {
    const int at = engine().random().Range(0, int(open.size()));
    DamagedLandmark damaged;
    damaged.buildingIndex = open[std::size_t(at)];
    // Removing the landmark keeps it from being chosen twice. Rivals are drawn from the full table
    // each time, so one rival may have damaged several landmarks.
    open.erase(open.begin() + at);
    if (rivalCount > 0) {
      damaged.rivalIndex = engine().random().Range(0, rivalCount);
      const auto& rival = rivals_->rivalInfos[std::size_t(damaged.rivalIndex)];
      damaged.rivalSprite = rival.profileSprite;
      damaged.pawn = rival.pawnIndex;
      damaged.rivalName = rival.persianName;
    }
    chosen.push_back(damaged);
  }
  return chosen;
}

// Needs ShowLandmarks to have run for the same city: the stage to damage is worked out from
// enemyBuildingsLevel, and a landmark without an entry there would count as level 0.
void ShutdownManager::ShowDamagedLandmarks() {
  GameManager* hub = GameManager::instance();
  for (const DamagedLandmark& damaged : damagedLandmarks) {
    BuildingModel* building =
        createdCity && damaged.buildingIndex < int(createdCity->parents.size())
            ? createdCity->parents[std::size_t(damaged.buildingIndex)]
            : nullptr;
    if (building == nullptr) continue;
    const int64_t netWorth = hub && hub->friendsController
                                 ? hub->friendsController->CalculateBotNetWorth(damaged.rivalIndex)
                                 : 0;
    building->DamageBuilding(ModelIndex(enemyBuildingsLevel[damaged.buildingIndex]),
                             damaged.rivalSprite, config::PawnType(damaged.pawn), damaged.rivalName,
                             netWorth);
  }
}

bool ShutdownManager::IsDamaged(int buildingIndex) const {
  return std::any_of(damagedLandmarks.begin(), damagedLandmarks.end(),
                     [buildingIndex](const auto& d) { return d.buildingIndex == buildingIndex; });
}

// Lists all kLandmarkCount landmarks, also unbuilt ones with level 0, so an entry's place equals
// its BuildingIndex.
std::string ShutdownManager::CitySnapshotJson() const {
  VevivedivMap list = VevivedivMap::array();
  for (int i = 0; i < kLandmarkCount; ++i)
    list.push_back({{"BuildingIndex", i},
                    {"Level", i < int(levels_.size()) ? levels_[std::size_t(i)] : 0},
                    {"IsAttacked", IsDamaged(i)}});
  return list.dump();
}

std::string ShutdownManager::RivalCityName() const {
  if (citiesMap_ == nullptr || rivalCitylevel < 0 ||
      rivalCitylevel >= int(citiesMap_->cityMapDatas.size()))
    return {};
  return citiesMap_->cityMapDatas[std::size_t(rivalCitylevel)].cityName;
}

void ShutdownManager::SendEnterEvent() {
  // The snapshot is parsed back from its text so that it enters the event as a nested list and not
  // as a string.
  VevivedivMap body = {{"OpponentId", rivalDisplayName},
                       {"City", RivalCityName()},
                       {"Multiplier", Multiplier()},
                       {"OppCitySnapshot", VevivedivMap::parse(CitySnapshotJson())}};
  Vevivediv::SendGameplayEvent("Gameplay/Shutdown/Enter", std::move(body));
}

// ---- targets ---------------------------------------------------------------------------

engine::Routine ShutdownManager::CreateTargetsRoutine() {
  IBuildAndShutdownCamera* camera = Camera();
  const float blend = camera ? camera->DefaultBlendTime() : 0.0f;
  // Targets are placed only after the camera's blend and a further short delay. The attack flag is
  // looked at after this wait, so an attack begun in the meantime keeps the new targets hidden.
  co_await engine::Wait(double(blend + kTargetDelayAfterBlend));
  for (ShutdownTargetScript* target : createdTargets)
    if (target) target->gameObject().SetActive(false);
  createdTargets.clear();
  if (!targetTemplate) co_return;
  for (const auto& [index, point] : enemyBuildings) {
    ShutdownTargetScript* target = targetTemplate(index);
    if (target == nullptr) continue;
    engine::Vector2 at{540, 960};
    if (auto* rect =
            point ? point->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr)
      at = rect->position();
    if (auto* rect = target->GetComponent<engine::ui::RectTransform>()) rect->SetPosition(at);
    BuildingModel* building = createdCity && index < int(createdCity->parents.size())
                                  ? createdCity->parents[std::size_t(index)]
                                  : nullptr;
    const int level = enemyBuildingsLevel[index];
    // Index, level and building are copied into the handler because the click comes long after
    // this loop has ended.
    target->Initialize(index, level, building, [this, index = index, level, building] {
      ClickedOnTarget(index, level, building);
    });
    target->gameObject().SetActive(!attacked_);
    createdTargets.push_back(target);
  }
  targetsShown_ = !attacked_;
}

// The targets are only switched off and stay in createdTargets; CreateTargetsRoutine or
// ReCreateShutdown drops them later.
void ShutdownManager::HideTargets() {
  targetsShown_ = false;
  for (ShutdownTargetScript* target : createdTargets)
    if (target) target->gameObject().SetActive(false);
}

void ShutdownManager::SetTargetState(bool state) {
  for (ShutdownTargetScript* target : createdTargets)
    if (target) target->SetState(state);
}

// Replaces the click with one that plays the attack but pays nothing: no reward is drawn or saved
// and the outcome passed to the camera is empty. The stored rival is still deleted. It affects
// only targets that already exist, so a call before CreateTargetsRoutine has made them changes
// nothing.
void ShutdownManager::SetTargetsOnlyAnimationOnClick() {
  for (ShutdownTargetScript* target : createdTargets) {
    if (target == nullptr) continue;
    const auto [index, level, building] = target->GetInitialParameters();
    target->SetOnClick([this, index = index, level = level, building = building] {
      if (attacked_) return;
      attacked_ = true;
      HideTargets();
      if (DataManager* data = DataManager::Instance()) data->DeleteShutdownRivalIndex();
      if (IBuildAndShutdownCamera* camera = Camera())
        camera->AtackBuilding(
            index, AttackLevel(level), false, [] {}, building);
    });
  }
}

IShutdownManager::ShutdownData ShutdownManager::GetShutdownData() {
  ShutdownData result;
  if (const auto* entry = CityEntry(shutdownData_, cityLevel))
    result.shutdownReward = uint64_t(std::max(entry->shutdownReward, 0));
  result.rivalSprite = rivalSprite;
  return result;
}

// ---- the attack ------------------------------------------------------------------------

void ShutdownManager::ClickedOnTarget(int buildingIndex, int buildingLevel,
                                      BuildingModel* building) {
  // The flag is set before anything else happens, so a second click, or a city change through
  // StartCityChange, can't start once an attack is under way.
  if (attacked_) return;
  attacked_ = true;
  DataManager& data = *DataManager::Instance();
  HideTargets();
  if (revengeButton) revengeButton->SetInteractable(false);

  const int multiplier = Multiplier();
  // Shield chance and rewards follow the player's own city, not the rival's.
  const auto* entry = CityEntry(shutdownData_, cityLevel);
  int64_t reward = data.GetExtraShutdownReward();
  const bool blocked = entry && engine().random().Value() <= entry->shieldChance;
  // The extra reward is added whether or not the attack is blocked: with 200 extra and 1000 in the
  // table a landed hit gives 1200. Without a table entry the attack is never blocked and the extra
  // reward is all there is.
  if (entry) reward += blocked ? entry->blockedShutdownReward : entry->shutdownReward;
  const uint64_t amount = uint64_t(std::max<int64_t>(reward, 0));

  // The next shutdown draws a new rival; the reward is saved in the same
  // commit, so a process killed before the collect pays it at its next start.
  data.DeleteShutdownRivalIndex();
  // Amount and multiplier are stored apart; 1200 at multiplier 3 is saved as that pair and not as
  // 3600.
  RaidReward record{RaidKind::Shutdown, amount, multiplier};
  record.shielded = blocked;
  RaidRewardRecord(data).Save(record);
  outsideevents::Design("Shutdown:" + RivalCityName() + ":" + std::to_string(multiplier));
  // Counts as revenge only if a card set the type; the card's index leads to the rival's index in
  // the rivals table.
  if (shutdownType == ShutdownType::BotRevenge && revengePanel) {
    const int active = revengePanel->GetActiveUserIndex();
    if (active >= 0 && active < int(revengeUsers.size()))
      outsideevents::Design("Revenge:Bot:" +
                            std::to_string(revengeUsers[std::size_t(active)].indexInData));
  }

  const int playerCity = cityLevel;
  std::string playerCityName;
  if (citiesMap_ && playerCity >= 0 && playerCity < int(citiesMap_->cityMapDatas.size()))
    playerCityName = citiesMap_->cityMapDatas[std::size_t(playerCity)].cityName;
  // The outcome may run after the camera's animation, so it holds the reward panel weakly and
  // everything else by value, and doesn't touch this manager. If the panel is gone, the two events
  // are still sent.
  engine::WeakRef<ShutdownRewardManager> rewardPanel = shutdownRewardManager;
  auto outcome = [rewardPanel, blocked, amount, multiplier, playerCityName] {
    // The events report the multiplied sum, while the panel above gets the plain amount: 1200 at
    // multiplier 3 is reported as 3600.
    const uint64_t paid = amount * uint64_t(multiplier);
    if (ShutdownRewardManager* panel = rewardPanel.Get()) {
      panel->SetShutDownReward(
          amount,
          blocked ? ShutdownRewardManager::ShutdownRewardParticleType::SmallExplode
                  : ShutdownRewardManager::ShutdownRewardParticleType::BigExplode,
          blocked ? kBlockedText : kHitText, {}, [blocked] { AfterShutdown(blocked); });
    }
    outsideevents::Earned("Money", double(paid), "Shutdown",
                          playerCityName + (blocked ? "_Shield" : "_Shield Free"));
    Vevivediv::SendGameplayEvent(
        "Gameplay/Shutdown/Hit",
        {{"Shield", blocked}, {"Reward", int32_t(paid)}, {"Multiplier", multiplier}});
  };
  if (IBuildAndShutdownCamera* camera = Camera()) {
    camera->AtackBuilding(buildingIndex, AttackLevel(buildingLevel), blocked, std::move(outcome),
                          building);
  } else {
    engine::Log::Error("Shutdown: no camera rig; the attack's outcome follows at once");
    // Without a rig nobody would call the outcome, and the reward panel would not appear.
    outcome();
  }
}

// ---- revenge ---------------------------------------------------------------------------

std::vector<ShutdownManager::RevengeRival> ShutdownManager::RevengeRivals(
    const std::vector<AttackReport>& reports, const engine::DateTime& now) {
  // Keeps one date per rival, the newest. Reports of 10:00 and 15:00 by rival 7 and of 12:00 by
  // rival 3 leave 3 at 12:00 and 7 at 15:00.
  std::map<int, engine::DateTime> latest;
  for (const AttackReport& report : reports) {
    if (report.attackType == AttackType::Rent) continue;
    // A report exactly at the limit is still kept, as is one dated ahead of now, whose age is
    // negative.
    if ((now - report.date).TotalHours() > revengeShutdownHourLimit) continue;
    auto [at, added] = latest.emplace(report.rivalIndex, report.date);
    if (!added && report.date > at->second) at->second = report.date;
  }
  std::vector<RevengeRival> rivals;
  for (const auto& [rival, date] : latest) rivals.push_back({rival, date});
  // Oldest attack first. The map hands the rivals over by index and the sort is stable, so equal
  // dates stay in index order.
  std::stable_sort(rivals.begin(), rivals.end(),
                   [](const auto& a, const auto& b) { return a.latest < b.latest; });
  return rivals;
}

double ShutdownManager::CloudHoldAfterChange(double changeSeconds) {
  // The time the change itself took is deducted from the hold, so the clouds stay about equally
  // long on slow and fast devices; a change longer than the whole hold adds no wait.
  return std::max(kRevengeCloudSeconds - changeSeconds, 0.0);
}

// Prepares every revenge city up front, levels and damage included, so a rival chosen twice shows
// the same city both times. The order of revengeUsers is the order of the panel's cards. In the
// first city the button is hidden and the list stays empty.
void ShutdownManager::CreateRevengeUsers() {
  revengeUsers.clear();
  if (revengeNotif) revengeNotif->SetActive(false);
  if (revengeButton) {
    revengeButton->gameObject().SetActive(cityLevel > 0);
    revengeButton->SetInteractable(true);
  }
  if (cityLevel <= 0) return;
  DataManager* data = DataManager::Instance();
  if (data == nullptr || !data->AttackReports || rivals_ == nullptr) return;
  const auto rivals = RevengeRivals(*data->AttackReports, data->Clock().Now());
  for (const RevengeRival& entry : rivals) {
    if (entry.rivalIndex < 0 || entry.rivalIndex >= int(rivals_->rivalInfos.size())) {
      engine::Log::Warning("Revenge: rival ", entry.rivalIndex,
                           " is not in the rivals table; no card for it");
      // Skipping leaves no gap, so a position in revengeUsers is not the rival's table index; that
      // one is kept in indexInData.
      continue;
    }
    const auto& rival = rivals_->rivalInfos[std::size_t(entry.rivalIndex)];
    RevengeUser user;
    user.name = rival.persianName;
    user.profileSprite = rival.profileSprite;
    user.indexInData = entry.rivalIndex;
    user.attackTime = entry.latest;
    user.cityLevel = art_ ? GetAvailableCityIndex(*art_, rival.cityLevel, cityLevel) : 0;
    int maxLevel = 5;
    if (art_ && user.cityLevel < int(art_->cityArtDatas.size())) {
      const auto& buildings = art_->cityArtDatas[std::size_t(user.cityLevel)].buildingDatas;
      if (!buildings.empty() && !buildings.front().buildingIcon.empty())
        maxLevel = int(buildings.front().buildingIcon.size());
    }
    maxLevel = std::min(maxLevel, BuildingModel::kStageCount);
    user.buildingsLevel = GenerateBuildingLevels(engine().random(), kLandmarkCount, maxLevel, 1);
    std::vector<int> built;
    for (int i = 0; i < int(user.buildingsLevel.size()); ++i)
      if (user.buildingsLevel[std::size_t(i)] > 0) built.push_back(i);
    user.damagedBuildings = ChooseDamagedLandmarks(built);
    revengeUsers.push_back(std::move(user));
  }
  if (revengeNotif) revengeNotif->SetActive(!revengeUsers.empty());
}

void ShutdownManager::StartCityChange(const RevengeUser& user) {
  // Ignored once an attack has begun or while another change is running, so two changes can't
  // replace the city at the same time.
  if (attacked_ || changeCityCor_.IsRunning()) return;
  StartCoroutine(changeCityCor_, ChangeCityIE(user));
}

// Takes the user by value: the caller passes an element of revengeUsers, and the coroutine goes on
// using it across its waits.
engine::Routine ShutdownManager::ChangeCityIE(RevengeUser user) {
  if (revengePanel) revengePanel->ClosePanel();
  ITransitionPanelManager* transitions = IUiPanels::Current().transitionPanelManager();
  if (transitions) transitions->OpenCloudTransition(TransitionType::Shutdown, user.profileSprite);
  co_await engine::Wait(1.0);
  const double noted = engine().clock().unscaledTime();
  // A failure leaves the old city standing, and the clouds still have to open again, so the
  // routine carries on to its end.
  if (!ReCreateShutdown(user))
    engine::Log::Error("Revenge: no city of ", user.name,
                       " can be shown; the shutdown goes on with the city it has");
  co_await engine::Wait(CloudHoldAfterChange(engine().clock().unscaledTime() - noted));
  if (transitions) StartCoroutine(cloudCor_, transitions->ClosePanelIE());
}

// Swaps the scene to the given rival's city. It returns false only before anything has been torn
// down, so the old city is then still complete and playable.
bool ShutdownManager::ReCreateShutdown(const RevengeUser& given) {
  RevengeUser user = given;
  if (art_ == nullptr || !ModelLoaded(*art_, user.cityLevel)) {
    const std::string name =
        art_ && user.cityLevel >= 0 && user.cityLevel < int(art_->cityArtDatas.size())
            ? art_->cityArtDatas[std::size_t(user.cityLevel)].cityName
            : std::to_string(user.cityLevel);
    engine::Log::Error("Failed to load CityPrefabScript for ", name, " in Shutdown");
    // If the rival's own city has no loaded model, the one below the player's is tried. The new
    // level is also written to the kept list entry, so a later choice of this rival goes straight
    // to it.
    const int fallback = std::max(cityLevel - 1, 0);
    if (art_ == nullptr || !ModelLoaded(*art_, fallback)) return false;
    user.SetCityLevel(fallback);
    for (RevengeUser& kept : revengeUsers)
      if (kept.indexInData == user.indexInData) kept.SetCityLevel(fallback);
  }
  // Stopped first, because a routine still waiting for the camera would otherwise go on alongside
  // the one started below.
  targetsCor_.Stop();
  for (ShutdownTargetScript* target : createdTargets)
    if (target) engine().Destroy(&target->gameObject());
  createdTargets.clear();
  targetsShown_ = false;
  if (createdCity) engine().Destroy(&createdCity->gameObject());
  // Cleared because PlaceRivalCity doesn't always assign a new city, and the pointer would then
  // refer to the destroyed one.
  createdCity = nullptr;

  rivalDisplayName = user.name;
  rivalSprite = user.profileSprite;
  if (rivalName) rivalName->SetText(rivalDisplayName);
  if (rivalSpriteImage) SetSpriteKey(rivalSpriteImage, rivalSprite);
  rivalCitylevel = user.cityLevel;
  PlaceRivalCity();
  levels_ = user.buildingsLevel;
  // ShowLandmarks indexes levels_ up to kLandmarkCount, so a shorter list is filled up with
  // unbuilt landmarks.
  levels_.resize(kLandmarkCount, 0);
  ShowLandmarks();
  // The damage was chosen from these same levels, so it is copied and not drawn again;
  // ShowLandmarks has to come before it is shown.
  damagedLandmarks = user.damagedBuildings;
  ShowDamagedLandmarks();
  StartCoroutine(targetsCor_, CreateTargetsRoutine());

  DataManager* data = DataManager::Instance();
  // Not below 0, since the value is sent as an unsigned number.
  const double ago =
      data ? std::max((data->Clock().Now() - user.attackTime).TotalSeconds(), 0.0) : 0.0;
  Vevivediv::SendGameplayEvent("Gameplay/Shutdown/Change",
                               {{"OpponentId", user.name},
                                {"City", RivalCityName()},
                                {"TimeAgo", uint64_t(ago)},
                                {"Multiplier", Multiplier()},
                                {"OppCitySnapshot", VevivedivMap::parse(CitySnapshotJson())}});
  return true;
}

}  // namespace game
