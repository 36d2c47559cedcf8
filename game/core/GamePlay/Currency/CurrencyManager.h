#pragma once
// The wallet: the one component through which every feature gives or takes
// the player's money, dice, house tokens, shields and XP, and through which
// tournament and quick-win tokens fly to their bars. The amounts live in the
// player state store and change at the moment of the call; the wallet adds
// what goes with a change: the features told of the new money total, the
// analytics events, the refresh of the HUD and the animations.
//
// Also the number helpers every feature uses to show amounts.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/GamePlay/Currency/ICurrencyView.h"
#include "game/core/GamePlay/Management/SoundType.h"

namespace game {

class IBoardTile;
class DataManager;
class GameManager;

class CurrencyManager : public engine::Component {
 public:
  using Callback = std::function<void()>;
  using ItemTemplate = ICurrencyView::ItemTemplate;

  // ---- number helpers ----
  // Digits grouped in threes, lowest group first (a right-to-left text shows
  // the usual order): 1234567 gives "567,234,1".
  static std::string GetDigitWithSpecialChar(uint64_t number, const std::string& specialChar);
  static std::string GetDigitWithSpecialChar(int32_t number, const std::string& specialChar);
  // The three leading digits, cut, with a Persian unit word: 1234 gives
  // "23.1 هزار" (read 1.23 thousand).
  static std::string GetShortedVersionNumber(uint64_t reward);
  // Rounds down to a multiple of 1000 (five digits and more), of 100 (four
  // digits) or of 10.
  static uint64_t RoundAmount(uint64_t loseAmount);

  // ---- money ----
  bool CanBuy(uint64_t money);
  void AddMoney(uint64_t Count, engine::Transform* comeFromPos, bool isTileMoney,
                bool applyMultiplier, bool isDoubleRoll, int rotation);
  void LoseMoney(uint64_t Count, const std::string& itemType, const std::string& itemId,
                 engine::Transform* comeFromPos, bool isTileMoney, int rotation);
  // The stored part of a loss alone; returns the new total.
  uint64_t LoseMoneyLogic(uint64_t Count, const std::string& itemType, const std::string& itemId);
  // The shown part of a loss alone.
  void LoseMoneyView(uint64_t money);
  void ShowMoney();

  // ---- dice ----
  void AddDice(int count, engine::Transform* comeFromPos, bool applyMultiplier);
  // Takes dice without any check; the roll gate checks before it spends.
  void LoseDice(int count, bool applyMultiplier);
  void ShowDice();

  // ---- house tokens ----
  void AddHouse(int Count, engine::Vector3 fromPos);
  void LoseHouse(int Count);
  void ShowHouse();

  // ---- shields ----
  // The pick-up on a shield tile, whose caller holds the roll gate; the
  // pick-up's animation releases it.
  void AddShield(int count, IBoardTile& tileName);
  void LoseShield(int count);
  void IncreaseMaxShield(int count);
  void ShowShield();
  void ActivateShield();
  void ResetActiveShield();

  // ---- XP ----
  void AddXp(int count, engine::Vector3 fromPos, bool newLevel, bool showAnim);
  void LoseXp(int count);
  void ShowXP(bool slide, bool newLevel);
  void ShowFakeXPAnimation(int count, engine::Vector3 fromPos);

  // ---- tokens (no stored value changes) ----
  void AddTournamentToken(int count, engine::Vector3 fromPos, engine::Transform* endPos,
                          const ItemTemplate& tokenObj, Callback doAfter);
  void AddTournamentPremiumToken(int count, engine::Vector3 fromPos, engine::Transform* endPos,
                                 const ItemTemplate& tokenObj, Callback doAfter);
  void AddTornamentCurrency(engine::Transform* from, int count, int rotation, Callback doAfter);
  void AddQuickWinToken(int count, engine::Vector3 fromPos, engine::Transform* endPos,
                        Callback doAfter);
  static SoundType GetTournamentSoundType(int multi);

  // Money, house tokens, shields and XP (not the dice) as stored.
  void ShowCurrencies();

  // ---- display state ----
  // The amount the money text shows now; a count-up trails the stored total.
  uint64_t moneyTextValue = 0;
  engine::RoutineHandle moneyIncreaseCor;
  engine::RoutineHandle addXpCor;
  float numberTransitionDuration = 2.0f;
  static constexpr double addDiceDelay = 0.1;
  // Flight targets, taken from the HUD when the component starts.
  engine::Transform* earnDiceEnd = nullptr;
  engine::Transform* earnShieldEnd = nullptr;
  engine::Transform* earnXpEnd = nullptr;
  engine::Transform* earnHouseTokenEnd = nullptr;
  // The currency animations and the top bar; none shows nothing.
  ICurrencyView* view = nullptr;

  // Most shield icons one pick-up flies.
  static constexpr int kMaxShieldIcons = 20;

  // The stored multiplier that rewards are multiplied by; a value below 1
  // (which the ladder never stores) counts as 1, with a warning.
  int MultiplierForRewards();

 protected:
  void Start() override;

 private:
  ICurrencyView& View();
  DataManager& Data();
  GameManager* Hub() const;
  void Play(SoundType sound);
  // A flight of icons whose completion always runs, also when there is no
  // icon to fly (an amount of 0 or less).
  void Fly(ICurrencyView::ItemKind kind, int amount, engine::Vector3 from, engine::Transform* to,
           float spread, const ItemTemplate* tokenObj, Callback doAfter);
  void StartMoneyCountUp(uint64_t endValue);
  void ShowMoneyValue(uint64_t value);
  void StoreDice(int count);
  void AnimateDice(int count, engine::Transform* comeFromPos);
  engine::Routine AddDiceIE(int count, engine::Transform* comeFromPos);
  int ShownShieldCount(int count);

  struct ShieldPickup {
    int count = 0;
    int overflow = 0;
    engine::Transform* tileCenter = nullptr;
  };
  engine::Routine addShieldIE(ShieldPickup pickup);
};

}  // namespace game
