/*
 * Runs the endless offer from its time window to the payout of each card. Start resumes an open
 * window or begins a new one, and SetUpPanel then queues the panel, creates the first cards and
 * starts the countdown. A tap goes through PurchaseAvailabeCard: free cards go straight to
 * GiveRewards, paid ones through the shop and RestorePurchase, which ends in GiveRewards too.
 * AfterReward then drops the taken card and orders a new one. The saved step decides which card is
 * next; cardReached mirrors it, and activeCard is the card object that can be taken.
 */
#include "game/shop/SpecialOffer/EndlessOffer/EndLessOfferController.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/Features/Analytics/IVevivedivScript.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/City/INextHeistController.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/shop/Shop/PremiumAwareGrant.h"
#include "game/shop/Shop/ShopManager.h"
#include "game/shop/Shop/ShopPurchaseRecord.h"
#include "game/shop/SpecialOffer/EndlessOffer/EndLessOfferCard.h"
#include "game/shop/SpecialOffer/EndlessOffer/EndLessOfferView.h"
#include "game/shop/SpecialOffer/EndlessOffer/EndlessOfferModel.h"
#include "game/shop/SpecialOffer/MixedOffer/OfferBtnIcon.h"
#include "game/ui/Panels/ReservePanelInfo.h"
#include "sdk/Vevivediv/Vevivediv.h"
#include "sdk/Vevivediv/VevivedivMap.h"

namespace game {

namespace {
constexpr const char* kElement = "SpecialOffer/EndlessOffer";
constexpr int kCardsOnScreen = 3;
}  // namespace

EndLessOfferController::EndLessOfferController() = default;
EndLessOfferController::~EndLessOfferController() = default;

engine::DateTime EndLessOfferController::Now() {
  return engine().clock().Now();
}

// Order matters here: the model is loaded before the restore callback is registered, because
// RestorePurchase needs the chain's cards. The callback is registered before the early returns
// below, so it exists even when no window is open.
void EndLessOfferController::Start() {
  SpecialOffer::Start();
  DataManager& data = *DataManager::Instance();
  _model = std::make_unique<EndlessOfferModel>(data);
  _model->LoadEndlessDataSO();
  if (_view == nullptr) _view = gameObject().GetComponent<EndLessOfferView>();
  triggerOpen = "Auto";
  // A paid card charged before a restart is granted whatever the window.
  if (shopManager != nullptr)
    shopManager->SetOfferRestore(
        kRestoreKind, [this](const ShopPurchaseRecord& record) { RestorePurchase(record.index); });
  // At city level 0 the offer stays off: the icon gets no handler and no window is opened or
  // resumed.
  if (data.GetCityLevel() == 0) return;
  if (_view != nullptr) {
    if (_view->EndlessOfferIcon != nullptr && _view->EndlessOfferIcon->BtnOpenPanel != nullptr)
      _view->EndlessOfferIcon->BtnOpenPanel->onClick.ReplaceListeners([this] {
        // The icon opens the panel only while the hub allows another roll. The trigger is set
        // before OnOpenEvent because that report includes it.
        GameManager* hub = GameManager::instance();
        if (hub == nullptr || !hub->canRollAgain || _view == nullptr) return;
        triggerOpen = "Player Choice";
        OnOpenEvent();
        _view->OpenPanel();
      });
    _view->OnClose = [this] { OnCloseEvent(); };
  }
  const engine::DateTime now = Now();
  // A window that is still open wins over the day check, so a restart within it continues at the
  // saved step instead of going back to card 0.
  if (data.GetEndlessOfferExpireTime() > now) {
    SetUpPanel();
    return;
  }
  if (!_model->ShouldOfferActivateToday()) return;
  // A new window lasts one day and starts the chain over. Expiry and step are committed together
  // before the panel is set up, since SetUpPanel reads both back from DataManager.
  data.SetEndlessOfferExpireTime(now.AddDays(1));
  data.SetEndlessReachStep(0);
  data.CommitPlayerState();
  SetUpPanel();
}

void EndLessOfferController::SetUpPanel() {
  GameManager* hub = GameManager::instance();
  if (_view == nullptr) return;
  // The panel is queued with the hub instead of being opened here. The callback sets the trigger
  // back to Auto, as an earlier tap on the icon may have changed it.
  if (hub != nullptr && hub->panelManager != nullptr)
    hub->panelManager->AddPanelToReserve(ReservePanelInfo(
        _view,
        [this] {
          triggerOpen = "Auto";
          OnOpenEvent();
        },
        SceneType::Board, false, true));
  SetIconActive(true);
  // Both indices start at the saved step: with step 4 stored, cards 4, 5 and 6 are created and
  // card 4 is the current one.
  cardCreatedIndex = cardReached = DataManager::Instance()->GetEndlessReachStep();
  for (int i = 0; i < kCardsOnScreen; ++i) StartCoroutine(CreateCardIE());
  UpdateTimer();
}

// Every started routine waits on its own and picks its index only afterwards, from
// cardCreatedIndex. The three started by SetUpPanel can thus run side by side and still create
// consecutive cards.
engine::Routine EndLessOfferController::CreateCardIE() {
  co_await engine::Wait(0.65);
  CreateCard();
}

// Creates the next card of the chain, or nothing once cardCreatedIndex has reached the number of
// cards. That is how the list on screen shrinks towards the end of the chain.
void EndLessOfferController::CreateCard() {
  if (_model == nullptr || _view == nullptr || !_view->cardTemplate) return;
  if (cardCreatedIndex >= _model->CardsCount()) return;
  const int i = cardCreatedIndex;
  EndLessOfferCard* card = _view->cardTemplate(_view->CardsParent, i);
  if (card == nullptr) return;
  card->indexCard = i;
  endlessOfferCards.push_back(card);
  _view->SetCardAppereance(card, _model->CardCashReward(i), _model->CardDiceReward(i),
                           _model->CardPowerUpDuration(i), _model->CardPrice(i), -1);
  card->EntranceAnimation();
  // Only the card at the reached step becomes current. If the panel is closed, PLayUnlock has no
  // effect yet, and the view repeats it through firstCard when it opens.
  if (i == cardReached) {
    activeCard = card;
    card->PLayUnlock();
    _view->firstCard = card;
    SetFreeRewardNotif();
  }
  if (card->PurchaseButton != nullptr)
    card->PurchaseButton->onClick.ReplaceListeners([this, card] { PurchaseAvailabeCard(card); });
  ++cardCreatedIndex;
}

// The lock is tested first, so a locked card answers with its animation, while a tap on an open
// card that cannot be taken now is ignored silently.
void EndLessOfferController::PurchaseAvailabeCard(EndLessOfferCard* card) {
  if (card == nullptr || _model == nullptr) return;
  if (card->isLocked) {
    card->PlayLockedAniamtion();
    return;
  }
  // One take at a time, and only of the current card: a second tap while
  // its panel shows would pay it twice.
  if (busy_ || card != activeCard || card->indexCard != cardReached) return;
  if (_model->CardPrice(card->indexCard) <= 0) {
    GiveRewards(card->indexCard);
    return;
  }
  ClickOnPurchase();
}

// Describes the current card in activeSpecial before passing this offer to the shop. The name,
// such as Card3 for index 3, has the same form as the item id used in the purchase and reward
// reports.
void EndLessOfferController::ClickOnPurchase() {
  if (activeCard == nullptr || _model == nullptr) return;
  OnClickEvent();
  activeSpecial = {};
  activeSpecial.name = "Card" + std::to_string(activeCard->indexCard);
  activeSpecial.itemType = "EndlessOffer";
  activeSpecial.price = _model->CardPrice(activeCard->indexCard);
  if (shopManager == nullptr) {
    engine::Log::Error("No shop to buy the endless card ", activeCard->indexCard);
    return;
  }
  shopManager->ClickOnSpecialOffer(this);
}

// Without an active card object, for example when none has been created yet, the reached step
// stands in for the card's index.
void EndLessOfferController::OnPurchaseComplete() {
  if (activeCard == nullptr) {
    RestorePurchase(cardReached);
    return;
  }
  RestorePurchase(activeCard->indexCard);
}

// Grants a paid card, both for a purchase just completed and for one restored after a restart. The
// saved step guards against paying twice: with step 4 stored, card 3 is refused, and so is an
// index past the end of the chain.
void EndLessOfferController::RestorePurchase(int cardIndex) {
  if (_model == nullptr) return;
  DataManager& data = *DataManager::Instance();
  // The step moves on in the purchase's own save: a card behind it was paid.
  if (cardIndex < data.GetEndlessReachStep() || cardIndex >= _model->CardsCount()) {
    engine::Log::Warning("The endless card ", cardIndex, " was granted already");
    return;
  }
  // GiveRewards names its step report after cardReached, so it has to match the card being granted
  // first.
  cardReached = cardIndex;
  const int32_t price = _model->CardPrice(cardIndex);
  const int32_t minutes = _model->CardPowerUpDuration(cardIndex);
  std::optional<std::vector<VevivedivMap>> liveOps;
  // The mega heist record is built before GiveRewards, so WasActive describes the state before
  // this card's minutes are handed out. Duration is in seconds: 15 minutes become 900.
  if (minutes != 0) {
    GameManager* hub = GameManager::instance();
    VevivedivMap record = VevivedivMap::object();
    record["Name"] = "MegaHeist";
    record["Duration"] = static_cast<float>(minutes * 60);
    record["WasActive"] = hub != nullptr && hub->nextHeistController != nullptr &&
                          hub->nextHeistController->IsMegaHeistActive();
    liveOps = std::vector<VevivedivMap>{record};
  }
  GiveRewards(cardIndex);
  const std::string itemId = "Card" + std::to_string(cardIndex);
  RevenueReports("EndlessOffer", itemId, price, "Player Choice");
  GameManager* hub = GameManager::instance();
  if (hub != nullptr && hub->vevivedivScript != nullptr)
    hub->vevivedivScript->SendBusinessEvent(itemId, price, _model->CardCashReward(cardIndex),
                                            _model->CardDiceReward(cardIndex), true, std::nullopt,
                                            liveOps);
}

// Hands over the contents of a free or already paid card. The step report is sent before
// cardReached moves on, so taking card 2 is reported as Step2. busy_ stays set until AfterReward
// clears it, which blocks further taps in between.
void EndLessOfferController::GiveRewards(int cardIndex) {
  if (_model == nullptr) return;
  DataManager& data = *DataManager::Instance();
  outsideevents::Design("Endless Offer:Step" + std::to_string(cardReached) + ":" +
                        CurrentCityName());
  const uint64_t cash = _model->CardCashReward(cardIndex);
  const int32_t dice = _model->CardDiceReward(cardIndex);
  const int32_t minutes = _model->CardPowerUpDuration(cardIndex);
  busy_ = true;
  // The step goes in the save that hands the contents over (the reward
  // panel's, or the shop's for a purchase): a kill keeps both or neither.
  cardReached = cardIndex + 1;
  data.SetEndlessReachStep(cardReached);

  // Only rewards that are not zero become items, so a card with dice alone produces a grant with
  // one entry.
  PurchaseGrant grant;
  if (cash != 0) grant.items.push_back({config::RewardItems::Money, cash});
  if (dice != 0) grant.items.push_back({config::RewardItems::Dice, uint64_t(dice)});
  if (minutes != 0)
    grant.items.push_back(
        {config::RewardItems::PowerUp, uint64_t(minutes), config::PowerUpType::MegaHeist});
  grant.price = _model->CardPrice(cardIndex);
  grant.reason = "SpecialOffer/Endless";
  grant.header = std::make_shared<CustomRewardHeaderConfig>(_model->RewardPanelHeaderSprite);
  grant.comeFrom = &gameObject().transform();
  grant.severalItems = true;
  // The callback carries its own copies of the index and amounts, because cardReached already
  // points to the next card when it runs.
  grant.after = [this, cardIndex, dice, cash] { AfterReward(cardIndex, dice, cash); };
  // If GrantPurchase returns false, the advanced step is committed here so that it does not stay
  // unsaved.
  if (!GrantPurchase(grant)) data.CommitPlayerState();
}

// Runs once the grant is done and moves the chain on by one card on screen. The claim is reported
// even if there is no view or no card to remove.
void EndLessOfferController::AfterReward(int cardIndex, int32_t dice, uint64_t cash) {
  busy_ = false;
  GAClaimReward(cardIndex, dice, cash);
  if (_view == nullptr || endlessOfferCards.empty()) return;
  // The taken card is the first on screen (the panel may show cards of an
  // earlier step after a restore).
  if (endlessOfferCards.front()->indexCard > cardIndex) return;
  // The view gets its own copy of the list while the taken card is still first, and it destroys
  // that card itself. Erasing the pointer here right afterwards keeps this class from using the
  // destroyed object.
  _view->CardPurchasedDisplay(endlessOfferCards);
  endlessOfferCards.erase(endlessOfferCards.begin());
  // The last card of the chain is gone: clearing both pointers keeps them from referring to it,
  // and the icon's dot goes out.
  if (endlessOfferCards.empty()) {
    activeCard = nullptr;
    _view->firstCard = nullptr;
    SetFreeRewardNotif();
    return;
  }
  // activeCard must be updated before SetFreeRewardNotif, which reads the price of that card.
  activeCard = endlessOfferCards.front();
  _view->firstCard = activeCard;
  SetFreeRewardNotif();
  StartCoroutine(CreateCardIE());
}

void EndLessOfferController::GAClaimReward(int cardIndex, int32_t diceReward,
                                           uint64_t moneyReward) {
  const std::string itemId = "Card" + std::to_string(cardIndex);
  if (moneyReward != 0) outsideevents::Earned("Money", double(moneyReward), "Store", itemId);
  if (diceReward != 0) outsideevents::Earned("Dice", diceReward, "Store", itemId);
}

// ---- countdown -----------------------------------------------------------------------------

void EndLessOfferController::UpdateTimer() {
  remainTime = DataManager::Instance()->GetEndlessOfferExpireTime() - Now();
  UpdateTimerView();
  StartCoroutine(countdown_, Countdown());
}

// Takes a second off remainTime after each wait and hides the icon when nothing is left. If the
// time is already up at the start, the loop is skipped and the icon is hidden at once.
engine::Routine EndLessOfferController::Countdown() {
  while (remainTime.ticks > 0) {
    co_await engine::Wait(1.0);
    remainTime.ticks -= engine::TimeSpan::TicksPerSecond;
    UpdateTimerView();
  }
  SetIconActive(false);
}

void EndLessOfferController::UpdateTimerView() {
  if (_view == nullptr) return;
  // A negative remainder is shown as zero. Total hours are used so that a full day reads as 24
  // hours and not as 0.
  const engine::TimeSpan left = remainTime.ticks > 0 ? remainTime : engine::TimeSpan{};
  _view->UpdateIconTimer(int(std::floor(left.TotalHours())), left.Minutes(), left.Seconds());
}

void EndLessOfferController::SetIconActive(bool isActive) {
  if (_view != nullptr) _view->SetIconActive(isActive);
}

// Lights the icon's dot while the current card is free; without a current card it is switched off.
void EndLessOfferController::SetFreeRewardNotif() {
  if (_view == nullptr) return;
  _view->SetIconNotif(activeCard != nullptr && _model != nullptr &&
                      _model->CardPrice(activeCard->indexCard) == 0);
}

// ---- reports -------------------------------------------------------------------------------

void EndLessOfferController::OnOpenEvent() {
  Vevivediv::SendNavigationEvent("View", kElement);
  outsideevents::Design("Special Offer Open:EndlessOffer:EndlessOffer:" + CurrentCityName() + ":" +
                        triggerOpen);
}

void EndLessOfferController::OnClickEvent() {
  Vevivediv::SendNavigationEvent("PurchaseButton", kElement);
  outsideevents::Design("Special Offer Click:EndlessOffer:EndlessOffer:" + CurrentCityName() + ":" +
                        triggerOpen);
}

void EndLessOfferController::OnCloseEvent() {
  Vevivediv::SendNavigationEvent("Close", kElement);
}

}  // namespace game
