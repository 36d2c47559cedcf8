#include "game/city/BuildScene/DamagedBuildingByPlayer.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/rewards/RewardPanel/SpriteKey.h"

namespace game {

void DamagedBuildingByPlayer::SetItems(bool isAtacked, const PlayerPicture& playerSp,
                                       const config::PawnDataSO::PawnTheme* theme,
                                       const std::string& pawnSprite, const std::string& name,
                                       int64_t netWorth) {
  if (isAtacked) {
    if (rivalAtacked) rivalAtacked->SetActive(true);
    if (playerPicture) {
      playerPicture->transform().localScale = rivalAvatarDefaultScale;
      ShowPlayerPicture(playerPicture, playerSp);
    }
    // The pawn figure of the theme, placed higher for a model without a hat.
    pawnModelKey = theme ? theme->pawn3DModel : std::string();
    if (pawn) {
      pawn->SetActive(theme != nullptr);
      const bool hat = pawnModelKey.find("Hat") != std::string::npos;
      if (auto* rect = pawn->GetComponent<engine::ui::RectTransform>())
        rect->anchoredPosition = {-44.2f, hat ? 7.2f : -4.8f};
      if (auto* image = pawn->GetComponent<engine::ui::Image>()) SetSpriteKey(image, pawnModelKey);
    }
  } else if (rivalAtacked) {
    rivalAtacked->SetActive(false);
  }
  playerPawnSprite = pawnSprite;
  playerName = name;
  playerNetWorth = std::to_string(netWorth);
}

void DamagedBuildingByPlayer::OpenPopUp() {
  // The profile popup belongs to the friends panel, which is not in this
  // build; the tap is logged so it is seen to arrive.
  engine::Log::Info("Damaged landmark: profile of \"", playerName, "\" (net worth ", playerNetWorth,
                    ") asked for; no profile popup is available");
}

}  // namespace game
