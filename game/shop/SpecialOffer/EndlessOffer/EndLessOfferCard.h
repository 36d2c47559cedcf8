#pragma once
// One card of the endless chain: its cash, dice and mega-heist minutes, its
// price (or the free text), the crown badge, and its lock. A card is created
// locked; the chain's current card unlocks.

#include <cstdint>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/shop/Shop/ShopCrownBadge.h"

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

class EndLessOfferCard : public engine::Component {
 public:
  static constexpr const char* kFreeText = "رایگان";

  int indexCard = 0;
  uint64_t MoneyReward = 0;
  int32_t DiceReward = 0;
  int32_t PowerUpTime = 0;
  int32_t Price = 0;
  engine::ui::Button* PurchaseButton = nullptr;
  bool isLocked = true;
  engine::ui::Text* moneyText = nullptr;
  engine::ui::Text* diceText = nullptr;
  engine::ui::Text* heistDuration = nullptr;
  engine::ui::Text* PriceText = nullptr;
  engine::GameObject* moneyObject = nullptr;
  engine::GameObject* diceObject = nullptr;
  engine::GameObject* powerUpObject = nullptr;
  engine::GameObject* albumObject = nullptr;
  engine::GameObject* lockObject = nullptr;
  engine::GameObject* freeText = nullptr;
  TournamentPremiumCrownReward* tournamnetPremiumReward = nullptr;
  engine::anim::Animator* cardsAnimator = nullptr;
  engine::anim::Animator* lockAnimator = nullptr;
  engine::ui::Image* sideImageOffer = nullptr;
  engine::ui::Image* MoneyImage = nullptr;
  engine::ui::Image* DiceImage = nullptr;
  engine::ui::Image* AlbumImage = nullptr;
  engine::ui::Image* EventImage = nullptr;

  void SetCardAppereance(uint64_t money, int32_t dice, int32_t powerUpTime, int32_t price,
                         const std::string& sideSprite, const std::string& albumSprite);
  void EntranceAnimation();
  void CloseCard();
  void GoUp();
  void PLayUnlock();
  engine::Routine PlayUnlcokIE();
  void PlayLockedAniamtion();

 private:
  engine::RoutineHandle unlock_;
};

// A card under `parent`, its button named "EndlessOfferCard" + `index`.
EndLessOfferCard* BuildEndLessOfferCard(engine::GameObject* parent, int index);

}  // namespace game
