#pragma once
// The small reward widget of the offers: an amount (with an optional second
// text) and a picture, or an album pack with its picture by kind, its
// guaranteed stars and its card count. Album packs of kind 2 and above shine
// once their panel has opened; above 2 their particles play too.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/config/AlbumPackDataSO.h"

namespace engine {
class GameObject;
}
namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class MixedOfferItems : public engine::Component {
 public:
  engine::ui::Text* amountText = nullptr;
  engine::ui::Text* amountText2 = nullptr;  // optional
  std::vector<engine::GameObject*> stars;
  engine::ui::Image* itemImage = nullptr;
  engine::GameObject* particles = nullptr;
  engine::anim::Animator* animator = nullptr;
  engine::ui::Button* albumButton = nullptr;
  config::AlbumPackDataSO::AlbumPackInfo albumInfo;
  std::vector<std::string> albumLevelsSprite;  // sprite keys by album kind

  // Text form: the amount, and the picture when one is given.
  void SetAmount(const std::string& amount, const std::string& itemSP = {});
  // Album form: the kind's picture, the guaranteed stars and the card count.
  void SetAmount(int albumSpriteIndex, const config::AlbumPackDataSO::AlbumPackInfo& info);
  // Shine ("hasShine") from pack index 2, particles above 2.
  void SetAnimations();
  bool HasShine() const { return shine_; }

 private:
  bool shine_ = false;
};

// A widget's parts under `parent`, laid out for the offer panels and pages.
MixedOfferItems* BuildMixedOfferItem(engine::GameObject* parent, const std::string& name,
                                     bool album);

}  // namespace game
