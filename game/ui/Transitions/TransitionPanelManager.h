#pragma once
// The full-screen curtain of clouds that covers a switch between the board
// and a raid scene; for a raid it also plays the raid kind's animation with
// the rival's picture, which shows 1.5 s in. It is not a panel: it never
// enters the list of open panels and never holds the popup queue. It is also
// the front door to the level-up door and the community chest's curtain,
// which belong to their features.
//
// Opening again while a close runs cancels the close's pending hide, and a
// close stops the clouds' pending switch to "idle", so a later open or close
// always wins.

#include <cstdint>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Features/UiFeatures.h"

namespace engine::anim {
class Animator;
class SkeletonAnimation;
}  // namespace engine::anim
namespace engine::ui {
class Image;
}

namespace game {

class TransitionPanelManager : public engine::Component, public ITransitionPanelManager {
 public:
  static constexpr double kCloudIdleDelay = 0.8;
  static constexpr double kRaidPictureDelay = 1.5;
  static constexpr double kCloseDuration = 1.0;

  ILevelUpTransitionPanel* levelUpTransitionPanel = nullptr;
  ICommunityTransitionPanel* communityTransitionPanel = nullptr;
  engine::GameObject* panelObject = nullptr;
  engine::ui::Image* shutdownImage = nullptr;
  engine::ui::Image* heistImage = nullptr;
  engine::ui::Image* megaHeistImage = nullptr;
  engine::anim::SkeletonAnimation* trainTileAnimatorSkeleton = nullptr;
  // Animations "open", "idle" and "close".
  engine::anim::SkeletonAnimation* cloudSkeleton = nullptr;
  std::string shutdownAnimationReferenceAsset = "shutdown";
  std::string heistAnimationReferenceAsset = "heist";
  std::string megaHeistAnimationReferenceAsset = "megaHeist";
  std::string idle = "idle";
  engine::GameObject* shutdownPicture = nullptr;
  engine::GameObject* heistPicture = nullptr;
  engine::GameObject* megaHeistPicture = nullptr;
  // States "particle" (the mega heist's stars) and "noParticle".
  engine::anim::Animator* starsParticles = nullptr;
  // The rival's picture (its sprite key) put into the raid image last.
  std::string shownAvatarSprite;

  void OpenCloudTransition(TransitionType type, const std::string& avatarSprite) override;
  engine::Routine ClosePanelIE() override;
  void OpenNetworthTransition(bool isLevelUpHappend, Action levelUpSceneAction,
                              bool isOpenAsReserve) override;
  void CloseNetworthTransition() override;
  ICommunityTransitionPanel* CommunityTransitionPanel() override {
    return communityTransitionPanel;
  }

  // The steps of OpenCloudTransition.
  void ResetPanel();
  engine::Routine HandleCloudAnimation();
  void HandleTransitionAnimation(TransitionType type, const std::string& avatarSprite);
  engine::Routine ShowHeistOrShutdownImage(TransitionType type);

  bool IsCovering() const;

 private:
  engine::RoutineHandle cloudAnimationCor_;
  engine::RoutineHandle raidPictureCor_;
  // Counts the opens, so a close can tell that one came after it.
  uint64_t opens_ = 0;
};

}  // namespace game
