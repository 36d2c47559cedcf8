#pragma once
// Deals the chance cards: shows a card face down in its container, lets the
// player (or auto-roll) turn it over and claim it, and applies its effect:
// cash, dice, the cash-grab mini-game or a walk to the nearest raid tile.
// Every effect ends by re-opening the roll gate, directly or through the
// flow it starts.
//
// A dealt card is kept in the preferences store ("ChanceCardPending": its
// kind and amount) until its claim, which clears it in the same commit as
// the grant; a process stopped while a card is up deals the same card again
// at the next start.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}

namespace game {

class BoardManager;
class ITutorialManager;
class RandomCardScript;

class CardManager : public engine::Component {
 public:
  static constexpr const char* kPendingCardKey = "ChanceCardPending";
  // Auto-roll turns the card over this long after it is shown, and claims
  // it this long after that.
  static constexpr double kAutoFlipDelay = 0.6;
  static constexpr double kAutoClaimDelay = 0.9;
  static constexpr float kDiceAutoRollDelay = 1.5f;

  enum class CardKind : int { Cash = 0, Dice = 1, CashGrab = 2, Railroad = 3, TutorialDice = 4 };

  // A card template: builds the card under the container.
  using CardTemplate = std::function<RandomCardScript*(engine::GameObject* container)>;
  CardTemplate incomeRandomCard;
  CardTemplate diceRandomCard;
  CardTemplate railroadRandomCard;
  CardTemplate cashGrabRandomCard;
  // Takes the player's taps on the shown card.
  engine::ui::Button* clickBtn = nullptr;
  // Where cards appear; shown while a card is up.
  engine::GameObject* parentCardsTransform = nullptr;
  // Siblings built with the board: the railroad card's board and the
  // tutorial the first dice card starts.
  BoardManager* boardManager = nullptr;
  ITutorialManager* tutorialManager = nullptr;

  void GetMoney(const std::string& cityName, uint64_t amount);
  void GetDice(const std::string& cityName, int32_t amount, std::function<void()> doAfter = {});
  void CashGrab(const std::string& cityName);
  void GoToShoutDownOrHeist(const std::string& cityName);
  RandomCardScript* CreateChanceCard(const CardTemplate& cardTemplate, std::function<void()> effect,
                                     uint64_t reward);
  // The card up now, if any.
  RandomCardScript* CurrentCard() const;

  struct PendingCard {
    CardKind kind = CardKind::Cash;
    uint64_t amount = 0;  // before the multiplier
  };
  std::optional<PendingCard> ReadPendingCard();

 protected:
  void Start() override;

 private:
  void BindClickButton();
  engine::Routine AutoClaim(engine::WeakRef<RandomCardScript> card);
  engine::Routine DealInterruptedCard();
  // Keeps the dealt card until its claim.
  void NotePending(CardKind kind, uint64_t amount);
  // Forgets the dealt card; the caller's grant commits it.
  void ClearPending();
  void Commit();

  engine::WeakRef<RandomCardScript> currentCard_;
  bool clickBound_ = false;
};

}  // namespace game
