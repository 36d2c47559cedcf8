/*
 * Runs the cloud curtain with two coroutines, one for the clouds and one for the raid picture,
 * each behind a handle so that a later call can stop it. An open resets the raid parts, starts the
 * clouds and, for a raid, selects the image, animation and picture by type. A close plays the
 * clouds' "close" and hides the root only if the open counter has not moved during the wait.
 * Net-worth calls are passed on to the level-up panel.
 */
#include "game/ui/Transitions/TransitionPanelManager.h"

#include <functional>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/core/Features/Ui/ITransitionPanelManager.h"
#include "game/ui/Transitions/AvatarLook.h"

namespace game {

namespace {

bool IsRaid(TransitionType type) {
  return type == TransitionType::Shutdown || type == TransitionType::Heist ||
         type == TransitionType::MegaHeist;
}

void SetActive(engine::GameObject* object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

}  // namespace

void TransitionPanelManager::OpenCloudTransition(TransitionType type,
                                                 const std::string& avatarSprite) {
  ++opens_;
  // Stopped for every type: clouds without a raid start no new picture routine, so one still
  // waiting from an earlier raid would otherwise show its picture over them.
  raidPictureCor_.Stop();
  ResetPanel();
  StartCoroutine(cloudAnimationCor_, HandleCloudAnimation());
  if (IsRaid(type)) {
    HandleTransitionAnimation(type, avatarSprite);
    StartCoroutine(raidPictureCor_, ShowHeistOrShutdownImage(type));
  }
  // Activated last, so the curtain appears with the earlier raid's pictures already hidden.
  SetActive(panelObject, true);
}

void TransitionPanelManager::ResetPanel() {
  if (trainTileAnimatorSkeleton) trainTileAnimatorSkeleton->SetAnimation(0, idle, false);
  if (starsParticles) starsParticles->Play("noParticle", 0.0f);
  if (trainTileAnimatorSkeleton) SetActive(&trainTileAnimatorSkeleton->gameObject(), false);
  SetActive(shutdownPicture, false);
  SetActive(heistPicture, false);
  SetActive(megaHeistPicture, false);
}

// The switch to the looping "idle" comes 0.8 s after the start; ClosePanelIE stops this routine
// through cloudAnimationCor_.
engine::Routine TransitionPanelManager::HandleCloudAnimation() {
  if (cloudSkeleton) cloudSkeleton->SetAnimation(0, "open", false);
  co_await engine::Wait(kCloudIdleDelay);
  if (cloudSkeleton) cloudSkeleton->SetAnimation(0, "idle", true);
}

void TransitionPanelManager::HandleTransitionAnimation(TransitionType type,
                                                       const std::string& avatarSprite) {
  if (trainTileAnimatorSkeleton) SetActive(&trainTileAnimatorSkeleton->gameObject(), true);
  // A type other than Shutdown and Heist falls through to the mega heist here and below, so
  // callers check IsRaid first.
  engine::ui::Image* image = type == TransitionType::Shutdown ? shutdownImage
                             : type == TransitionType::Heist  ? heistImage
                                                              : megaHeistImage;
  const std::string& animation = type == TransitionType::Shutdown ? shutdownAnimationReferenceAsset
                                 : type == TransitionType::Heist  ? heistAnimationReferenceAsset
                                                                 : megaHeistAnimationReferenceAsset;
  // Only the kind's own image shows the picture.
  for (engine::ui::Image* each : {shutdownImage, heistImage, megaHeistImage})
    if (each) SetActive(&each->gameObject(), each == image);
  shownAvatarSprite = avatarSprite;
  // The sprite key is turned into a colour; no sprite is loaded here.
  if (image) image->color = AvatarColor(avatarSprite);
  if (trainTileAnimatorSkeleton) trainTileAnimatorSkeleton->SetAnimation(0, animation, false);
}

engine::Routine TransitionPanelManager::ShowHeistOrShutdownImage(TransitionType type) {
  // By the end of the frame OpenCloudTransition has finished, with its reset to "noParticle" and
  // the activation of the panel, so neither comes after the stars' start.
  co_await engine::EndOfFrame();
  if (type == TransitionType::MegaHeist && starsParticles) starsParticles->Play("particle", 0.0f);
  co_await engine::Wait(kRaidPictureDelay);
  SetActive(type == TransitionType::Shutdown ? shutdownPicture
            : type == TransitionType::Heist  ? heistPicture
                                             : megaHeistPicture,
            true);
}

engine::Routine TransitionPanelManager::ClosePanelIE() {
  // Example: a close begun at count 3 finds 4 after its wait if an open came in between, and
  // leaves the panel active.
  const uint64_t opensAtClose = opens_;
  // The clouds' pending "idle" would replace the "close".
  cloudAnimationCor_.Stop();
  if (cloudSkeleton) cloudSkeleton->SetAnimation(0, "close", false);
  co_await engine::Wait(kCloseDuration);
  // Opened again meanwhile: that transition keeps the screen covered.
  if (opens_ != opensAtClose) co_return;
  SetActive(panelObject, false);
}

bool TransitionPanelManager::IsCovering() const {
  return panelObject != nullptr && panelObject->activeSelf();
}

void TransitionPanelManager::OpenNetworthTransition(bool isLevelUpHappend,
                                                    Action levelUpSceneAction,
                                                    bool isOpenAsReserve) {
  // Without the panel the call ends here and levelUpSceneAction is not run.
  if (levelUpTransitionPanel == nullptr) {
    engine::Log::Info(
        "The level-up door is not part of the game yet; the net-worth view stays shut");
    return;
  }
  levelUpTransitionPanel->OpenTransition(isLevelUpHappend, std::move(levelUpSceneAction),
                                         isOpenAsReserve);
}

void TransitionPanelManager::CloseNetworthTransition() {
  if (levelUpTransitionPanel) levelUpTransitionPanel->ClosePanel();
}

}  // namespace game
