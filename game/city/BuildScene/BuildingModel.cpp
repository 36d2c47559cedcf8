/*
 * Shows one landmark's figure and plays its build, repair, damage and attack sequences.
 * WireFromHierarchy has to run first, since it fills the stage and effect lists that the rest
 * reads; missing parts are skipped at use. The build, repair and attack sequences are timed
 * routines that swap the visible stage partway through, while Update turns the animator's current
 * state into a vertical scale. A build can also carry one follow-up action, which is run either by
 * the routine or by InstantUpgradeAnimations, whichever takes it first.
 */
#include "game/city/BuildScene/BuildingModel.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/city/BuildScene/BuildersScript.h"
#include "game/city/BuildScene/DamagedBuildingByPlayer.h"
#include "game/core/Features/Board/IPawnController.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/ui/Pictures/SpriteKey.h"

namespace game {
namespace {

// Looks at direct children only and returns the first whose name contains the part, so the order
// of siblings decides between several matches.
engine::GameObject* ChildNamed(engine::Transform& parent, const std::string& part) {
  for (int i = 0; i < parent.childCount(); ++i) {
    engine::Transform* child = parent.GetChild(i);
    if (child->gameObject().name().find(part) != std::string::npos) return &child->gameObject();
  }
  return nullptr;
}

void Play(engine::anim::Animator* animator, const char* state) {
  if (animator) animator->Play(state, 0.0f);
}

}  // namespace

bool BuildingModel::WireFromHierarchy() {
  engine::Transform& own = transform();
  // The lists are emptied first, so wiring again does not append the same parts twice.
  children.clear();
  childrenTargets.clear();
  damagedParticles.clear();
  for (int i = 0; i < own.childCount() && i < kStageCount; ++i) {
    engine::GameObject& stage = own.GetChild(i)->gameObject();
    children.push_back(&stage);
    engine::GameObject* target = ChildNamed(stage.transform(), "Target");
    // A stage without a target stands in for itself, which keeps childrenTargets the same length
    // and order as children.
    childrenTargets.push_back(target ? &target->transform() : &stage.transform());
  }
  engine::Transform* parent = own.parent();
  engine::Transform* effects = nullptr;
  if (parent) {
    // The loop stops one short of the end so that i + 1 is a valid child; a model that is the last
    // child gets no effects.
    for (int i = 0; i + 1 < parent->childCount(); ++i)
      if (parent->GetChild(i) == &own) effects = parent->GetChild(i + 1);
  }
  if (effects) {
    for (int i = 0; i < effects->childCount() && i < kStageCount; ++i)
      damagedParticles.push_back(&effects->GetChild(i)->gameObject());
    if (engine::GameObject* badge = ChildNamed(*effects, "Player Damaged"))
      damagedBuildingRivalInvo = badge->GetComponent<DamagedBuildingByPlayer>();
    BuildersCrew = ChildNamed(*effects, "Builders");
    AtackParticles = ChildNamed(*effects, "BuildingAttack");
    buildParticles = ChildNamed(*effects, "BuildingUpgrade");
    destroyedParticles = ChildNamed(*effects, "DestoroyedBuildingParticles");
  }
  if (modelAnimator == nullptr) modelAnimator = GetComponent<engine::anim::Animator>();
  for (engine::GameObject* stage : children) stage->SetActive(false);
  // A missing animator or target does not make the model incomplete; only the stages, damage
  // effects, badge, crew and named effects count.
  const bool complete = int(children.size()) == kStageCount &&
                        int(damagedParticles.size()) == kStageCount && damagedBuildingRivalInvo &&
                        BuildersCrew && AtackParticles && buildParticles && destroyedParticles;
  if (!complete)
    engine::Log::Error("Landmark model ", gameObject().name(),
                       ": its hierarchy lacks stages or effects; what is missing is not shown");
  return complete;
}

void BuildingModel::ShowOnlyStage(int stage) {
  for (std::size_t i = 0; i < children.size(); ++i) children[i]->SetActive(int(i) == stage);
}

// Goes by each stage's own active flag, so a hidden parent does not change the answer.
int BuildingModel::ShownStage() const {
  for (std::size_t i = 0; i < children.size(); ++i)
    if (children[i]->activeSelf()) return int(i);
  return -1;
}

// With no stages wired this falls back to the model's own position. Otherwise the index is
// clamped: with six stages, -1 gives the first and 9 the last.
engine::Vector3 BuildingModel::TargetPosition(int index) const {
  if (childrenTargets.empty()) return transform().position();
  const int i = std::clamp(index, 0, int(childrenTargets.size()) - 1);
  // A target laid out as UI has a 2D position, so z is filled with 0.
  if (auto* rect =
          childrenTargets[std::size_t(i)]->gameObject().GetComponent<engine::ui::RectTransform>()) {
    const engine::Vector2 p = rect->position();
    return {p.x, p.y, 0};
  }
  return childrenTargets[std::size_t(i)]->position();
}

void BuildingModel::SetEffect(engine::GameObject* effect, bool shown) {
  if (effect == nullptr) return;
  effect->SetActive(shown);
  if (!shown) return;
  std::vector<engine::anim::ParticleEffect*> particles;
  effect->GetComponentsInChildren(particles);
  // Showing an effect also plays each particle effect found under it; hiding only deactivates the
  // object.
  for (auto* effectParticles : particles) effectParticles->Play();
}

void BuildingModel::SetBuilders(bool shown) {
  if (BuildersCrew == nullptr) return;
  BuildersCrew->SetActive(shown);
  if (!shown) return;
  if (auto* crew = BuildersCrew->GetComponent<BuildersScript>()) crew->CrewWork();
}

const config::PawnDataSO::PawnTheme* BuildingModel::Theme(config::PawnType pawnType) const {
  GameManager* hub = GameManager::instance();
  return hub && hub->pawnController ? hub->pawnController->GetPawnTheme(pawnType) : nullptr;
}

// ---- upgrade --------------------------------------------------------------------------

void BuildingModel::SetDoAfterBuild(std::function<void()> action) {
  doAfterBuild = std::move(action);
  // An action set while a build routine is already running is not run by that routine.
  // UpgradeAnimations raises the flag again, so the action has to be set before that call to
  // belong to the new build.
  runActionInIE = false;
}

void BuildingModel::InstantUpgradeAnimations() {
  // The action is taken out and the field cleared before the call, so it runs once and may itself
  // set a new one. A running build routine is not stopped; it later finds the field empty and just
  // finishes its animation.
  auto action = std::move(doAfterBuild);
  doAfterBuild = nullptr;
  if (action) action();
}

void BuildingModel::UpgradeAnimations(int stage) {
  if (buildCoroutine.IsRunning()) {
    // A stopped routine never reaches its own last step, so the crew is hidden here. An action
    // still waiting in doAfterBuild is kept and passes to the new run.
    SetBuilders(false);
    buildCoroutine.Stop();
  }
  runActionInIE = true;
  StartCoroutine(buildCoroutine, UpgradeRoutine(stage));
}

// Timeline after the first frame: crew and effect at 0 s, take-down at 1.0, new stage at 1.5,
// follow-up action at 2.0, crew gone at 3.0.
engine::Routine BuildingModel::UpgradeRoutine(int stage) {
  // Switching the effect off for one frame restarts it even when an earlier build left it on.
  SetEffect(buildParticles, false);
  co_await engine::NextFrame();
  SetEffect(buildParticles, true);
  SetBuilders(true);
  co_await engine::Wait(1.0);
  Play(modelAnimator, "downgrade");
  co_await engine::Wait(0.5);
  // The stage is 1-based here: 3 shows children[2]. The swap comes half a second into the
  // take-down, just before the figure rises again.
  ShowOnlyStage(stage - 1);
  Play(modelAnimator, "upgrade");
  co_await engine::Wait(0.5);
  if (runActionInIE) {
    auto action = std::move(doAfterBuild);
    doAfterBuild = nullptr;
    if (action) action();
  }
  co_await engine::Wait(1.0);
  SetBuilders(false);
}

// ---- repair and damage ----------------------------------------------------------------

void BuildingModel::Repair(int stage) {
  // The stage is 0-based here, unlike in UpgradeAnimations: 2 shows children[2] and clears
  // damagedParticles[2].
  StartCoroutine(repairCoroutine_, RepairRoutine(stage));
}

// Timeline after the first frame: take-down at 0 s, rival badge cleared at 0.1, damage look
// removed and figure raised at 0.5, crew gone at 3.1.
engine::Routine BuildingModel::RepairRoutine(int stage) {
  SetEffect(buildParticles, false);
  co_await engine::NextFrame();
  SetEffect(buildParticles, true);
  SetBuilders(true);
  Play(modelAnimator, "downgrade");
  co_await engine::Wait(0.1);
  if (damagedBuildingRivalInvo) damagedBuildingRivalInvo->SetItems(false, {}, nullptr, {}, {}, 0);
  co_await engine::Wait(0.4);
  if (stage >= 0 && stage < int(damagedParticles.size()))
    SetEffect(damagedParticles[std::size_t(stage)], false);
  // The rubble is cleared whatever the stage, because a landmark brought down completely shows it
  // together with the first damage effect.
  SetEffect(destroyedParticles, false);
  ShowOnlyStage(stage);
  Play(modelAnimator, "upgrade");
  co_await engine::Wait(2.6);
  SetBuilders(false);
}

void BuildingModel::DamageBuilding(int stage, const std::string& rivalSprite,
                                   config::PawnType pawnType, const std::string& userName,
                                   int64_t netWorth) {
  // The visible stage is left as it is, so the caller has to show the right one itself. The theme
  // may be null, in which case the pawn sprite is empty.
  Play(modelAnimator, "damaged");
  if (stage >= 0 && stage < int(damagedParticles.size()))
    SetEffect(damagedParticles[std::size_t(stage)], true);
  const auto* theme = Theme(pawnType);
  if (damagedBuildingRivalInvo)
    damagedBuildingRivalInvo->SetItems(true, PlayerPicture::FromKey(rivalSprite), theme,
                                       theme ? theme->pawnSprite : "", userName, netWorth);
}

void BuildingModel::DestroyedBuilding(const std::string& rivalSprite, config::PawnType pawnType,
                                      const config::RivalsDataSO::RivalInfo& rivalInfo,
                                      int64_t netWorth) {
  // Only the first stage is hidden, so this expects no higher stage to be showing.
  if (!children.empty()) children[0]->SetActive(false);
  const auto* theme = Theme(pawnType);
  if (damagedBuildingRivalInvo)
    damagedBuildingRivalInvo->SetItems(true, PlayerPicture::FromKey(rivalSprite), theme,
                                       theme ? theme->pawnSprite : "", rivalInfo.persianName,
                                       netWorth);
  SetEffect(destroyedParticles, true);
  if (!damagedParticles.empty()) SetEffect(damagedParticles[0], true);
}

void BuildingModel::AttackBulding(int level) {
  StartCoroutine(attackCoroutine_, AttackRoutine(level));
}

// The level is 1-based and is the one held before the hit. Level 3 hides children[2] and shows
// children[1]; level 1 hides children[0] and leaves rubble, as there is no lower figure.
engine::Routine BuildingModel::AttackRoutine(int level) {
  co_await engine::Wait(0.1);
  Play(modelAnimator, "attack");
  SetEffect(AtackParticles, true);
  co_await engine::Wait(0.15);
  if (level - 1 >= 0 && level - 1 < int(children.size()))
    children[std::size_t(level - 1)]->SetActive(false);
  if (level < 2) {
    if (!damagedParticles.empty()) SetEffect(damagedParticles[0], true);
    SetEffect(destroyedParticles, true);
  } else {
    if (level - 2 < int(children.size())) children[std::size_t(level - 2)]->SetActive(true);
    if (level - 1 < int(damagedParticles.size()))
      SetEffect(damagedParticles[std::size_t(level - 1)], true);
  }
  co_await engine::Wait(0.2);
  // Looked up after the last wait, so neither pointer is held while the routine is suspended.
  // Without a pawn controller the pawn type falls back to Hat.
  GameManager* hub = GameManager::instance();
  DataManager* data = DataManager::Instance();
  const config::PawnType own =
      hub && hub->pawnController ? hub->pawnController->GetActivePawnType() : config::PawnType::Hat;
  // The player's own picture: the uploaded photo or the chosen avatar.
  if (damagedBuildingRivalInvo && data)
    damagedBuildingRivalInvo->SetItems(true, OwnDisplayPicture(), Theme(own), "", "", 0);
}

// ---- the look of the animator's states ---------------------------------------------------

void BuildingModel::Update() {
  // The figure dips while it is taken down and rises while it is put up.
  if (modelAnimator == nullptr) return;
  const auto state = modelAnimator->GetCurrentStateInfo();
  float scale = 1;
  // Clamped so that a state that has run past its end holds its final scale.
  const float t = std::clamp(float(state.normalizedTime), 0.0f, 1.0f);
  // The take-down ends at 0.8, where the rise begins, so the figure does not jump when the stages
  // are swapped; halfway down the scale is 0.9. An attack drops it to 0.9 at once and eases back
  // to 1.
  if (state.IsName("downgrade")) scale = 1 - 0.2f * t;
  if (state.IsName("upgrade")) scale = 0.8f + 0.2f * t;
  if (state.IsName("attack")) scale = 1 - 0.1f * (1 - t);
  // Written on each update, so a scale set on this transform elsewhere does not last while the
  // model has an animator.
  transform().localScale = {1, scale, 1};
}

}  // namespace game
