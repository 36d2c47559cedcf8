#pragma once
// The endless offer chain: on the player's entry days 2, 3, 5, 7, 9 and 11
// (from the second city) a 24-hour window opens in which cards are taken in
// a fixed order, free ones by a tap, paid ones through the shop. Each grants
// a share of a shop cash pack, dice and mega-heist minutes through the
// reward panel, and unlocks the next. The step moves on in the same save
// that hands the card's contents to the reward panel (for a paid card, the
// shop's save of the purchase), so a kill at any moment pays each card once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/routine/Routine.h"
#include "game/shop/SpecialOffer/SpecialOffer.h"

namespace game {

class EndLessOfferCard;
class EndLessOfferView;
class EndlessOfferModel;

class EndLessOfferController : public SpecialOffer {
 public:
  static constexpr const char* kRestoreKind = "EndlessOffer";

  EndLessOfferController();
  ~EndLessOfferController() override;

  std::unique_ptr<EndlessOfferModel> _model;
  EndLessOfferView* _view = nullptr;
  std::vector<EndLessOfferCard*> endlessOfferCards;
  EndLessOfferCard* activeCard = nullptr;
  int cardCreatedIndex = 0;
  int cardReached = 0;
  engine::TimeSpan remainTime;

  void SetUpPanel();
  engine::Routine CreateCardIE();
  void CreateCard();
  void PurchaseAvailabeCard(EndLessOfferCard* card);
  // Takes card `cardIndex` (the current one): the step moves on and its
  // contents go to the reward panel.
  void GiveRewards(int cardIndex);
  void GAClaimReward(int cardIndex, int32_t diceReward, uint64_t moneyReward);
  void UpdateTimer();
  void UpdateTimerView();
  void SetIconActive(bool isActive);
  void SetFreeRewardNotif();
  void OnCloseEvent();
  // Whether a card is being taken (from the tap until its panel is done).
  bool Busy() const { return busy_; }

  // ---- SpecialOffer ----
  void OnOpenEvent() override;
  void OnClickEvent() override;
  void ClickOnPurchase() override;
  void OnPurchaseComplete() override;
  std::string RestoreKind() const override { return kRestoreKind; }
  int32_t RestoreIndex() const override { return cardReached; }

 protected:
  void Start() override;

 private:
  engine::Routine Countdown();
  engine::DateTime Now();
  void AfterReward(int cardIndex, int32_t dice, uint64_t cash);
  // The grant of a paid card bought before a restart.
  void RestorePurchase(int cardIndex);

  engine::RoutineHandle countdown_;
  bool busy_ = false;
};

}  // namespace game
