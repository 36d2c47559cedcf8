#pragma once
// The views of the reward panel's items, made from the row's templates: the
// plain view (cash, dice, power-up, quick-win tokens, crowns), the album card,
// the album pack and the pawn. Each plays its states on its own animator.

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class RewardItemsLayoutGroupItems : public engine::Component {
 public:
  engine::ui::Text* rewardText = nullptr;
  engine::anim::Animator* rewardAnimator = nullptr;
  engine::ui::RectTransform* rewardTransform = nullptr;
  engine::ui::Image* rewardImage = nullptr;
};

class RewardItemsLayoutGroupItemsAlbumCard : public engine::Component {
 public:
  engine::ui::Text* rewardText = nullptr;  // the card's name
  engine::anim::Animator* rewardAnimator = nullptr;
  engine::ui::RectTransform* rewardTransform = nullptr;
  engine::ui::Image* cardImage = nullptr;
  std::vector<engine::GameObject*> starsGameobject;
  engine::GameObject* newTag = nullptr;

  // The picture, the first `stars` star marks, and the new tag exactly when `isNew`.
  void SetupCard(const std::string& cardSprite, int stars, bool isNew);
};

class RewardItemsLayoutGroupItemsAlbumPack : public engine::Component {
 public:
  engine::anim::Animator* rewardAnimator = nullptr;
  engine::ui::RectTransform* rewardTransform = nullptr;
  engine::ui::Image* rewardPackImage = nullptr;
  // The pack pictures by album type.
  std::vector<std::string> albumPacks;

  void SetAlbumStar(int albumIndex);
};

class RewardItemsLayoutGroupItemsPawn : public engine::Component {
 public:
  engine::anim::Animator* rewardAnimator = nullptr;
  engine::ui::RectTransform* rewardTransform = nullptr;
  engine::ui::Image* pawnImage = nullptr;
};

}  // namespace game
