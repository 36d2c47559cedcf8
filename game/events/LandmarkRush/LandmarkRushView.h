#pragma once
// Landmark rush's panel and HUD icon: the panel shows what one finished
// landmark pays (dice and cash), each row only when it has a text.

#include <string>

#include "game/events/LiveOps/PowerUpPanel.h"

namespace game {

class LandmarkRushView : public PowerUpPanel {
 public:
  engine::GameObject* diceRow = nullptr;
  engine::GameObject* moneyRow = nullptr;
  engine::ui::Text* diceRewardCountText = nullptr;
  engine::ui::Text* moneyRewardCountText = nullptr;

  void SetLandmarkRushPanel(const std::string& diceRewardCount,
                            const std::string& moneyRewardCount);
};

}  // namespace game
