#pragma once
// The badge over a damaged landmark: who damaged it (picture, pawn, name and
// net worth). Tapping it opens that player's profile popup.

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/core/GamePlay/Pictures/PlayerPicture.h"
#include "game/core/config/PawnDataSO.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class DamagedBuildingByPlayer : public engine::Component {
 public:
  engine::ui::Image* playerPicture = nullptr;
  engine::GameObject* pawnParent = nullptr;
  engine::GameObject* rivalAtacked = nullptr;  // the badge object
  std::string pawnMat;                         // the look the pawn figure is drawn with
  engine::GameObject* pawn = nullptr;          // the pawn figure shown
  std::string playerPawnSprite;
  std::string playerName;
  std::string playerNetWorth;
  engine::Vector3 rivalAvatarDefaultScale{0.4f, 0.4f, 0.4f};
  // The pawn figure's model key, as the theme names it.
  std::string pawnModelKey;

  // Shows (isAtacked) or hides the badge; always keeps the popup's texts.
  // `playerSp` is a rival's avatar key or the player's own picture.
  void SetItems(bool isAtacked, const PlayerPicture& playerSp,
                const config::PawnDataSO::PawnTheme* theme, const std::string& pawnSprite,
                const std::string& name, int64_t netWorth);
  void OpenPopUp();
};

}  // namespace game
