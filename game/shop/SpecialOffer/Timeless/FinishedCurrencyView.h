#pragma once
// The panel of a timeless offer: the uncle and the reward picture of its kind
// (cash or dice), the amount, the price on the buy control with the crowns
// it earns. It has no countdown and no discount badge.

#include <cstdint>
#include <string>

#include "game/core/config/ConfigEnums.h"
#include "game/shop/Shop/ShopCrownBadge.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class FinishedCurrencyView : public BasePanel {
 public:
  static constexpr const char* kMoneyUncleSprite = "timeless/uncleMoney";
  static constexpr const char* kDiceUncleSprite = "timeless/uncleDice";
  static constexpr const char* kMoneyRewardSprite = "timeless/rewardMoney";
  static constexpr const char* kDiceRewardSprite = "timeless/rewardDice";

  engine::GameObject* discountGO = nullptr;
  engine::ui::Image* uncleLogo = nullptr;
  engine::ui::Image* rewardLogo = nullptr;
  std::string moneyUncleSprite = kMoneyUncleSprite;
  std::string diceUncleSprite = kDiceUncleSprite;
  std::string moneyRewradSprite = kMoneyRewardSprite;
  std::string diceRewardSprite = kDiceRewardSprite;
  engine::ui::Text* rewardTxt = nullptr;
  engine::ui::Text* priceText = nullptr;
  engine::ui::Text* panelRemainingTimeText = nullptr;
  TournamentPremiumCrownReward* tournamentPremiumReward = nullptr;
  // "TimelessOfferBuyBtn" and "TimelessOfferCloseBtn".
  engine::ui::Button* buyButton = nullptr;
  engine::ui::Button* closeButton = nullptr;

  // Hides the countdown and the discount badge for good.
  void SetupSpecialOffer();
  void SetUpPanel(config::RewardItems type, uint64_t rewardAmount, int32_t price);

 protected:
  void Start() override;
};

// The panel, hidden, on an object of its own in `scene`.
FinishedCurrencyView* BuildFinishedCurrencyView(engine::Scene& scene);

}  // namespace game
