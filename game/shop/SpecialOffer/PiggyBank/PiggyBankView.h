#pragma once
// The piggy bank's panel: the bank (opening, then idling, full or not), the
// dice inside over its capacity, the purchases left, the countdown, and the
// buy control with its price and crown badge, or its disabled look while the
// bank holds too few dice. The break animation plays after a purchase.

#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "game/shop/Shop/ShopCrownBadge.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine {
class GameObject;
}
namespace engine::anim {
class SkeletonAnimation;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class PiggyBankView : public BasePanel {
 public:
  static constexpr const char* kAvailable = " در دسترس است";
  static constexpr const char* kToman = " تومان";
  // The break animation runs this long before the bought dice are shown.
  static constexpr double kBreakSeconds = 1.3;

  engine::GameObject* descriptionNotFull = nullptr;
  engine::GameObject* descriptionFull = nullptr;
  engine::ui::Button* disableButton = nullptr;
  engine::ui::Text* panelTimerText = nullptr;
  engine::ui::Text* diceCountText = nullptr;
  engine::ui::Text* TotallDiceCountText = nullptr;
  engine::ui::Text* availableBuyCountText = nullptr;
  engine::ui::Text* buyButtonText = nullptr;
  engine::anim::SkeletonAnimation* piggySkeleton = nullptr;
  TournamentPremiumCrownReward* tournamentPremiumReward = nullptr;
  engine::ui::Button* activeBuyButton = nullptr;
  engine::ui::Button* closeButton = nullptr;
  engine::ui::Button* infoButton = nullptr;
  engine::GameObject* totallDiceRectTransform = nullptr;
  engine::RoutineHandle startAnimation;
  bool isFull = false;
  engine::RoutineHandle breakRoutine;

  void SetPanelPiggyBank(int currentDices, int totallDice, int buyCount, int availableBuyCount,
                         bool isPurchasable, int price, std::function<void()> buyButtonAction);
  void UpdateAvailablePurchaseCount(int buyCount, int availableBuyCount);
  void BreakPiggyAnimation(bool full, std::function<void()> doAfter);
  void SetTimer(const std::string& text);
  // The buy, close and info controls take taps (or not).
  void SetControlsInteractable(bool interactable);
  static std::string AvailableText(int buyCount, int availableBuyCount);

 protected:
  void Start() override;

 private:
  engine::Routine StartAnimation();
  engine::Routine BreakIE(std::function<void()> doAfter);
};

}  // namespace game
