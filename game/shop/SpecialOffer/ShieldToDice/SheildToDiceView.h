#pragma once
// The shield-to-dice panel: a scrolling ladder of step cards (the last step
// on a big card of its own), the extra dice and buy control before the
// purchase, the claim control (or the no-reward text) after it, the total of
// the ladder's dice and the countdown. It animates the arrival at the steps
// reached since it last showed, one after another, and hands the buy and
// claim taps back to the controller.

#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/core/config/ConfigEnums.h"
#include "game/shop/Shop/ShopCrownBadge.h"
#include "game/shop/SpecialOffer/ShieldToDice/ShieldToDiceRowData.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine {
class GameObject;
}
namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Button;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace game {

class MixedOfferItems;
class SheildToDIceRewardCard;

class SheildToDiceView : public BasePanel {
 public:
  static constexpr double kExtraDiceSeconds = 0.8;
  static constexpr double kScrollSeconds = 0.3;

  engine::GameObject* itemsParents = nullptr;
  // The reward widgets by kind, and the step cards (the big one for the last step).
  std::function<MixedOfferItems*(engine::GameObject*, config::RewardItems)> itemTemplate;
  std::function<SheildToDIceRewardCard*(engine::GameObject*, const std::string& name)> cardTemplate;
  std::function<SheildToDIceRewardCard*(engine::GameObject*)> bigRewardItem;
  engine::ui::ScrollRect* scrollBar = nullptr;
  engine::ui::Button* buyButton = nullptr;
  engine::ui::Button* claimButton = nullptr;
  engine::ui::Text* claimText = nullptr;
  engine::ui::Text* BuyPrice = nullptr;
  engine::ui::Text* extraDiceCount = nullptr;
  engine::ui::Text* timerText = nullptr;
  engine::ui::Text* totallRewardDice = nullptr;
  engine::GameObject* dontHaveRewardText = nullptr;
  TournamentPremiumCrownReward* tournamentPremiumReward = nullptr;
  engine::anim::Animator* extraDiceAnimator = nullptr;
  engine::ui::Button* closeButton = nullptr;
  engine::ui::Button* infoButton = nullptr;
  engine::RoutineHandle arrivalRoutine;
  engine::RoutineHandle scrollRoutine;
  engine::RoutineHandle extraDiceRoutine;
  std::vector<SheildToDIceRewardCard*> sheildToDiceRewardsItems;
  int lastClaimed = 0;

  void SetPanel(const std::vector<ShieldToDiceRowData>& itemsData, bool hasBuy,
                bool hasRewardToClaim, int price, const std::string& claimTextString,
                const std::string& extraDiceString, const std::string& totallDice,
                std::function<void()> buyAction, std::function<void()> ClaimAction);
  void ShowWherePlayerArrived(int lastArrivedIndex, int newArriveIndex, float fillAmountNextArrive);
  void StopArrival();
  void ClaimReward(int lastClaimedIndex, int newClaimedIndex);
  void GetExtraDice(std::function<void()> doAfter);
  void ScrollToIndex(int index);
  void SetTimer(const std::string& text);
  // The normalised scroll position that shows card `index` of `cards`; a
  // ladder of fewer than three cards scrolls between its two ends.
  static float ScrollPosition(int index, int cards);
  // The close controls take taps (or not).
  void SetCloseInteractable(bool interactable);

 protected:
  void Start() override;

 private:
  engine::Routine ArrivalIE(int lastArrivedIndex, int newArriveIndex, float fill);
  engine::Routine SmoothScrollTo(int index, double duration);
  engine::Routine ExtraDiceIE(std::function<void()> doAfter);
};

}  // namespace game
