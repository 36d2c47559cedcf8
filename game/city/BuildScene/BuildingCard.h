#pragma once
// The card of one landmark in the build view. A tap pays cash to raise the
// landmark by one level (Upgrade) or, while it is damaged, to repair it
// (Repair). Every paid tap is worth 1 XP and, for a build, one house token,
// both credited with the build itself, in the same save as the cash and the
// level: the camera zoom and the model's animation only show a build that is
// already kept. A tap the cash does not cover says so in a notice. The XP gate refuses a tap,
// without a word, that would carry the XP past the next level's threshold while earlier builds' XP
// is still on its way (unless every level is reached).
//
// The card is busy for 2.2 s after each paid tap: a build tap then is ignored.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Types.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine::anim {
class Animator;
class ParticleEffect;
}  // namespace engine::anim
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class BuildingLevel;
class BuildingModel;
class BuildManager;

class BuildingCard : public engine::Component {
 public:
  using Action = std::function<void()>;
  // Runs the camera's zoom on this landmark with three actions: after the
  // zoom-in, the instant finish, and setting the model's after-build action.
  using ZoomAction =
      std::function<void(Action afterZoomIn, Action instantFinish, Action setDoAfter)>;

  static constexpr double kUpgradeProgressSeconds = 2.2;
  static constexpr const char* kCostIcon = "<sprite=2>";
  // Said when a tap's price is more than the cash (no shortage offer is shown).
  static constexpr const char* kNoCashToBuildText = "پول کافی برای ساخت این بنا نداری.";
  static constexpr const char* kNoCashToRepairText = "پول کافی برای تعمیر این بنا نداری.";

  // ---- views ----
  engine::GameObject* buildingLevelParent = nullptr;
  engine::GameObject* upgradeCostGO = nullptr;
  engine::GameObject* upgradeDoneGO = nullptr;
  engine::GameObject* damagedIcon = nullptr;
  engine::ui::Button* upgradeButton = nullptr;
  engine::ui::Text* upgradeCostNumber = nullptr;
  engine::ui::Image* buildingImage = nullptr;
  engine::ui::Image* background = nullptr;
  engine::Color normalBG{38, 50, 56, 255};
  engine::Color damagedBG{120, 40, 40, 255};
  std::vector<BuildingLevel*> cardLevels;
  engine::anim::ParticleEffect* upgradeParticles = nullptr;
  engine::anim::Animator* buttonAnimator = nullptr;
  engine::GameObject* discountBadgeGO = nullptr;
  engine::ui::Image* discountBadgeImage = nullptr;

  // ---- landmark ----
  BuildingModel* buildingModel = nullptr;
  std::vector<int32_t> upgradeCost;
  std::vector<int32_t> repairCost;
  int currentLevel = 0;
  int maxLevel = 0;
  int buildingIndex = 0;
  int cityIndex = 0;
  std::string cityName;
  std::string buildingName;
  std::vector<std::string> buildingSprites;

  // ---- given by the build view ----
  Action afterUpgrade;
  std::function<void(bool checkUpgradeProcess)> afterReachedMaxLevel;
  ZoomAction zoomInCameraAction;
  // The build view this card belongs to (its pending-XP count, bottom panel
  // and completion check); wired by the scene.
  BuildManager* buildManager = nullptr;

  bool isDamaged = false;
  bool isInUpgradeProgress = false;
  engine::RoutineHandle particlesCoroutine;

  void Initialize(const std::string& cityName, int cityIndex, const std::string& buildingName,
                  int buildingIndex, const std::vector<int32_t>& upgradeCost,
                  const std::vector<int32_t>& repairCost, BuildingModel* buildingModel,
                  const std::vector<std::string>& buildingSprites, Action afterUpgrade,
                  std::function<void(bool)> afterReachedMaxLevel, ZoomAction zoomInCameraAction);

  void Click();
  void Upgrade();
  void Repair();
  bool ReachedMaxLevel() const { return currentLevel == maxLevel && !isDamaged; }
  bool GetUpgradeProcess() const { return isInUpgradeProgress; }
  int GetCurrentLevel() const { return currentLevel; }

  void SetDiscountBadge(const std::string& sprite);
  void RefreshDiscountBadge();
  int32_t CalculateFinalCost();
  bool HasEnoughCash();
  // What a repair at the current level costs: repairCost[max(level - 1, 0)].
  int32_t RepairCost() const;
  void SendVevivedivBuildAttemptEvent(const std::string& attemptName, bool isSuccessful,
                                      int levelPreAttempt, int levelAfterAttempt,
                                      int32_t cashNeeded);

  // The model stage of `level` (level >= 1): level - 1, or 2 * level - 2 in
  // city 0 under the test city order; clamped to the model's stages.
  static int StageOfLevel(int level, int cityIndex, bool testCityOrder);
  int Stage(int level) const;

 protected:
  // The cost shows red while the cash does not cover it.
  void Update() override;

 private:
  struct Gate {
    bool allowed = false;
    bool reachingNewLevel = false;
  };
  // The XP gate for one more build or repair.
  Gate CheckXpGate() const;
  void SetUpCost();
  void SetUpLevel();
  void SetUpSprite();
  void ShowDamaged();
  void ShowRepaired();
  void StartUpgrade();
  void ProcessUpgradeProgress();
  void HandleUpgradeOrder(bool reachingNewLevel);
  void CompleteLandmark(bool checkUpgradeProcess);
  engine::Vector3 FlyFrom(int stageIndex) const;
  engine::Routine UpgradeProgress();
  engine::Routine ParticlesRoutine();
  void StartParticles();
  void Snapshot(const std::string& where);
  // The notice that says why a tap bought nothing.
  static void SayNotEnoughCash(const char* text);
  int32_t CostAt(const std::vector<int32_t>& costs, int index) const;

  engine::RoutineHandle progressCoroutine_;
};

}  // namespace game
