/*
 * Deals chance cards and applies their effects on the claim. The four card methods record the card
 * with NotePending, then give CreateChanceCard a closure holding the effect, which is handed on to
 * the card. The cash and dice closures clear the record, grant, commit and open the roll gate, in
 * that order; the other two leave part of this to the mini-game or the walk. At start a leftover
 * record leads back through the same four methods, so a card dealt again takes the same path as a
 * new one.
 */
#include "game/board/RandomCard/CardManager.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/board/Board/BoardManager.h"
#include "game/board/RandomCard/RandomCardScript.h"
#include "game/board/TileAction/TileCash.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/Board/ITutorialManager.h"
#include "game/core/Features/Event/ICashGrabController.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/DataManagerKeysStore.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

namespace {

// Without a DataManager the amounts stay unmultiplied.
int Multiplier() {
  DataManager* data = DataManager::Instance();
  return data ? data->GetGameMultiplier() : 1;
}

int CityLevel() {
  DataManager* data = DataManager::Instance();
  return data ? data->GetCityLevel() : 0;
}

void SendSourceEvent(const char* currency, uint64_t amount, const std::string& cityName) {
  outsideevents::Earned(currency, double(amount), "Chance Card", cityName);
}

// A default card: the bare component, for a manager built without its looks.
RandomCardScript* BareCard(engine::GameObject* container) {
  engine::Scene* scene = container->scene();
  return scene->CreateGameObject("RandomCard", &container->transform())
      ->AddComponent<RandomCardScript>();
}

}  // namespace

// Called from Start and again for each card, which also covers a button set after Start;
// clickBound_ keeps it to one listener.
void CardManager::BindClickButton() {
  // The button forwards to whichever card is up, so its one listener never
  // outlives a card.
  if (!clickBtn || clickBound_) return;
  clickBound_ = true;
  clickBtn->onClick.AddListener([this] {
    if (RandomCardScript* card = currentCard_.Get()) card->Clicked();
  });
}

void CardManager::Start() {
  BindClickButton();
  if (ReadPendingCard()) {
    // The board stays closed until the card is dealt again.
    if (GameManager* hub = GameManager::instance()) hub->canRollAgain = false;
    StartCoroutine(DealInterruptedCard());
  }
}

// ---- the card kinds ---------------------------------------------------------------------

void CardManager::GetMoney(const std::string& cityName, uint64_t amount) {
  const int m = Multiplier();
  // Fixed when the card is dealt, so a multiplier changed while the card is up does not alter the
  // payout. The product saturates instead of wrapping round.
  const uint64_t total = engine::SaturatingMul(amount, uint64_t(std::max(1, m)));
  SendSourceEvent("Money", total, cityName);
  // The bare amount is kept because dealing the card again goes through GetMoney, which
  // multiplies: 500 at a multiplier of 3 pays 1500 but is stored as 500.
  NotePending(CardKind::Cash, amount);
  CreateChanceCard(
      incomeRandomCard,
      [this, total, m] {
        Vevivediv::SendGameplayEvent(
            "Gameplay/DrawCard",
            {{"Card", "Cash"}, {"Cash", total}, {"Multiplier", m}, {"City", CityLevel()}});
        // Cleared before the commit so that the removal and the grant go in together; cleared
        // after it, a stop in between could deal a paid card again. The gate opens last, once the
        // commit is done.
        ClearPending();
        GameManager* hub = GameManager::instance();
        if (hub && hub->currencyManager)
          hub->currencyManager->AddMoney(total, &transform(), false, false, false, 0);
        Commit();
        if (hub) hub->setCanRollAgain(true, 0, true);
      },
      total);
}

void CardManager::GetDice(const std::string& cityName, int32_t amount,
                          std::function<void()> doAfter) {
  const int m = Multiplier();
  // Multiplied in 64 bits and then clamped: 30,000,000 x 100 = 3,000,000,000 would not fit an
  // int32_t and becomes 2,147,483,647. A negative amount gives 0.
  const int64_t wide = int64_t(amount) * int64_t(std::max(1, m));
  const int32_t total = int32_t(std::clamp<int64_t>(wide, 0, INT32_MAX));
  SendSourceEvent("Dice", uint64_t(total), cityName);
  // A function cannot be stored, so the kind stands in for it: a card with any doAfter is recorded
  // as TutorialDice, and DealInterruptedCard then supplies the tutorial's start as its action. A
  // doAfter with another purpose would need a kind of its own.
  NotePending(doAfter ? CardKind::TutorialDice : CardKind::Dice, uint64_t(std::max(0, amount)));
  CreateChanceCard(
      diceRandomCard,
      [this, total, m, doAfter = std::move(doAfter)] {
        Vevivediv::SendGameplayEvent(
            "Gameplay/DrawCard",
            {{"Card", "Dice"}, {"Dice", total}, {"Multiplier", m}, {"City", CityLevel()}});
        ClearPending();
        GameManager* hub = GameManager::instance();
        if (hub && hub->currencyManager) hub->currencyManager->AddDice(total, &transform(), false);
        Commit();
        if (hub) hub->setCanRollAgain(true, kDiceAutoRollDelay, true);
        if (doAfter) doAfter();
      },
      uint64_t(total));
}

void CardManager::CashGrab(const std::string& /*cityName*/) {
  NotePending(CardKind::CashGrab, 0);
  CreateChanceCard(
      cashGrabRandomCard,
      [this] {
        // Read at the claim, and used for the event alone; this card has no amount to multiply.
        const int m = Multiplier();
        Vevivediv::SendGameplayEvent(
            "Gameplay/DrawCard", {{"Card", "CashGrab"}, {"Multiplier", m}, {"City", CityLevel()}});
        // The card stays owed until the game's claim saves its payout, so a
        // kill during the game deals the card again.
        auto settle = [this] { ClearPending(); };
        auto reopen = [this] {
          Commit();
          if (GameManager* hub = GameManager::instance()) hub->setCanRollAgain(true, 0, true);
        };
        GameManager* hub = GameManager::instance();
        if (hub && hub->cashGrabController) {
          hub->cashGrabController->CashGrabAction(reopen, settle);
        } else {
          // With no controller there is no payout to wait for. The record is cleared first so that
          // the commit in reopen covers the removal.
          settle();
          reopen();
        }
      },
      0);
}

void CardManager::GoToShoutDownOrHeist(const std::string& /*cityName*/) {
  NotePending(CardKind::Railroad, 0);
  CreateChanceCard(
      railroadRandomCard,
      [this] {
        GameManager* hub = GameManager::instance();
        BoardManager* board = boardManager;
        DataManager* data = DataManager::Instance();
        const int m = Multiplier();
        const int n = board ? board->NearestHeistOrShoutDownTile() : 0;
        const int tiles = board ? int(board->tiles.size()) : 0;
        // Wraps past the last tile: 7 steps from tile 38 on a board of 40 give 45 % 40 = 5. This
        // goes into the event only; the walk itself takes n.
        const int destination = tiles > 0 ? (board->CharacterTileStand + n) % tiles : 0;
        Vevivediv::SendGameplayEvent("Gameplay/DrawCard", {{"Card", "GoToTrain"},
                                                           {"DestinationTileIndex", destination},
                                                           {"Multiplier", m},
                                                           {"City", CityLevel()}});
        // The random number is drawn only when the test value is 1, and then about one walk in
        // four is a special jump.
        const bool specialJump =
            data && data->GetTestSpecialJump() == 1 && engine().random().Value() <= 0.25f;
        // Has to come before MoveCharacter, whose commit is the one that saves the removal; the
        // early return below commits for itself.
        ClearPending();
        if (!board || n == 0) {
          // No raid tile ahead: a walk of no steps would land nowhere.
          engine::Log::Warning("Railroad card: no raid tile ahead; the roll gate re-opens");
          Commit();
          if (hub) hub->setCanRollAgain(true, 0, true);
          return;
        }
        // The walk commits the card's end with its own record.
        board->MoveCharacter(n, specialJump);
      },
      0);
}

// ---- showing a card ---------------------------------------------------------------------

RandomCardScript* CardManager::CreateChanceCard(const CardTemplate& cardTemplate,
                                                std::function<void()> effect, uint64_t reward) {
  // Without a container of its own the card goes under this manager's object. A template must
  // return a card, as the result is used without a null test.
  engine::GameObject* container = parentCardsTransform ? parentCardsTransform : &gameObject();
  RandomCardScript* card = cardTemplate ? cardTemplate(container) : BareCard(container);
  BindClickButton();
  card->Initialize(std::move(effect), container, reward);
  currentCard_ = card;
  GameManager* hub = GameManager::instance();
  // Auto-roll is read once, as the card is dealt; switching it on later does not start a claim for
  // a card already up.
  if (hub && hub->autoRoll) StartCoroutine(AutoClaim(card));
  container->SetActive(true);
  return card;
}

RandomCardScript* CardManager::CurrentCard() const {
  return currentCard_.Get();
}

// Presses the card twice, 0.6 s and then 1.5 s after it is dealt. The reference is weak and looked
// up again after each wait, because the card may be gone by then, for instance claimed by hand.
engine::Routine CardManager::AutoClaim(engine::WeakRef<RandomCardScript> card) {
  co_await engine::Wait(kAutoFlipDelay);
  if (RandomCardScript* c = card.Get()) c->Clicked();
  co_await engine::Wait(kAutoClaimDelay);
  if (RandomCardScript* c = card.Get()) c->Clicked();
}

// ---- the dealt card across a stop ---------------------------------------------------------

std::optional<CardManager::PendingCard> CardManager::ReadPendingCard() {
  DataManager* data = DataManager::Instance();
  if (!data || !data->Prefs().HasKey(kPendingCardKey)) return std::nullopt;
  const std::string text = data->Prefs().GetString(kPendingCardKey, "");
  // "<kind>_<amount before the multiplier>".
  const auto parts = prefkeys::SplitTiles(text);
  // "1_25" is a dice card of 25. The upper bound 4 is the last CardKind and has to grow with the
  // enum, or a new kind would be dropped here.
  if (!parts || parts->size() != 2 || (*parts)[0] < 0 || (*parts)[0] > 4 || (*parts)[1] < 0) {
    engine::Log::Warning("Chance card: ", kPendingCardKey, " holds no card (\"", text,
                         "\"); it is dropped");
    // Deleted so that the same bad text is not met again at the next start. A valid record stays
    // in place until the claim.
    data->Prefs().DeleteKey(kPendingCardKey);
    return std::nullopt;
  }
  return PendingCard{CardKind((*parts)[0]), uint64_t((*parts)[1])};
}

void CardManager::NotePending(CardKind kind, uint64_t amount) {
  DataManager* data = DataManager::Instance();
  if (!data) return;
  // Capped to fit the stored int: a cash card of 5,000,000,000 would be dealt again as
  // 2,147,483,647. The same cap lets DealInterruptedCard cast the amount to int32_t.
  const int stored = int(std::min<uint64_t>(amount, uint64_t(INT32_MAX)));
  data->Prefs().SetString(kPendingCardKey, prefkeys::JoinTiles({int(kind), stored}));
}

void CardManager::ClearPending() {
  if (DataManager* data = DataManager::Instance()) data->Prefs().DeleteKey(kPendingCardKey);
}

void CardManager::Commit() {
  if (DataManager* data = DataManager::Instance()) data->CommitPlayerState();
}

engine::Routine CardManager::DealInterruptedCard() {
  // After the hub's start sequence, before the first input.
  co_await engine::EndOfFrame();
  // Read again, not passed on from Start, since a card may have been dealt or claimed during the
  // wait; a card already up is left alone.
  auto pending = ReadPendingCard();
  if (!pending || CurrentCard()) co_return;
  engine::Log::Info("Chance card: dealing again the card of an earlier run (kind ",
                    int(pending->kind), ")");
  // Closed a second time, in case the start sequence opened the gate after Start had shut it.
  if (GameManager* hub = GameManager::instance()) hub->canRollAgain = false;
  // The record holds no city, so the card is dealt under the current one.
  const std::string city = tilecash::CurrentCityName();
  switch (pending->kind) {
    case CardKind::Cash:
      GetMoney(city, pending->amount);
      break;
    case CardKind::Dice:
      GetDice(city, int32_t(pending->amount));
      break;
    case CardKind::TutorialDice:
      // Captures the pointer, not this manager; it may be null, and then the dice are granted
      // without a tutorial.
      GetDice(city, int32_t(pending->amount), [tutorial = tutorialManager] {
        if (tutorial) tutorial->StartMultiplierTutorial();
      });
      break;
    case CardKind::CashGrab:
      CashGrab(city);
      break;
    case CardKind::Railroad:
      GoToShoutDownOrHeist(city);
      break;
  }
}

}  // namespace game
