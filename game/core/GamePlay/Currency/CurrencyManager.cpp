/*
 * Changes the player's stored money, dice, house tokens, shields and XP, then brings the display
 * into line. Amounts are written to DataManager first and the labels and bars are redrawn from it
 * afterwards, often in a callback when an icon flight ends, so the stored value can run ahead of
 * the shown one. The view, the hub and the hub's controllers are optional, while DataManager must
 * exist. Routines start only while the object is active; otherwise the final state is shown at
 * once. Tournament and quick-win tokens are only animated here, not stored.
 */
#include "game/core/GamePlay/Currency/CurrencyManager.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/core/Features/Analytics/IOutsideAnalytics.h"
#include "game/core/Features/Analytics/IVevivedivScript.h"
#include "game/core/Features/Board/IBoardTile.h"
#include "game/core/Features/Board/IBottomGameplayMenu.h"
#include "game/core/Features/Board/IDiceManager.h"
#include "game/core/Features/City/IBotManager.h"
#include "game/core/Features/City/IBuildingIconManager.h"
#include "game/core/Features/City/INextHeistController.h"
#include "game/core/Features/Reward/IQuickWinController.h"
#include "game/core/Features/ShopFeatures.h"
#include "game/core/Features/Social/IFriendsController.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/Features/Ui/IUiBoardView.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/GamePlay/Currency/ICurrencyView.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/DataManagerKeysStore.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {
namespace {

using Flow = IOutsideAnalytics::ResourceFlow;
using Kind = ICurrencyView::ItemKind;

// The spreads go to the view with each flight and differ by item; only the shield's is zero, so
// its icons are given no scatter.
constexpr float kDiceSpread = 130;
constexpr float kXpSpread = 35;
constexpr float kHouseSpread = 35;
constexpr float kTokenSpread = 35;
constexpr float kQuickWinSpread = 150;
constexpr float kShieldSpread = 0;
constexpr double kLargeShieldPause = 0.5;

// Callers compute in 64 bits and narrow here, so a large result sticks at the int limit instead of
// wrapping: 3,000,000,000 becomes 2,147,483,647.
int ClampToInt(int64_t value) {
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// One shared view stands in when none is attached, so callers of View() can use the reference
// without a null check.
ICurrencyView& NoView() {
  static ICurrencyView none;
  return none;
}

}  // namespace

ICurrencyView& CurrencyManager::View() {
  return view ? *view : NoView();
}

// The instance is dereferenced without a check, so DataManager has to be created before any wallet
// operation that reads or writes an amount.
DataManager& CurrencyManager::Data() {
  return *DataManager::Instance();
}

// May return null, and the controllers it holds may be null too; callers test both before use.
GameManager* CurrencyManager::Hub() const {
  return GameManager::instance();
}

void CurrencyManager::Play(SoundType sound) {
  ISoundManager::Current().PlayAudioClip(sound);
}

// A stored 0 would wipe out a reward, and a negative value would turn into a huge factor when
// AddMoney casts it to unsigned, so anything below 1 counts as 1.
int CurrencyManager::MultiplierForRewards() {
  const int multiplier = Data().GetGameMultiplier();
  if (multiplier >= 1) return multiplier;
  engine::Log::Warning("Stored multiplier ", multiplier, " is below 1; 1 is applied");
  return 1;
}

// A target the view supplies replaces the one already set; a null answer leaves the existing
// target in place. Flights read these fields when they launch, so this has to run before the first
// one.
void CurrencyManager::Start() {
  ICurrencyView& v = View();
  if (auto* target = v.FlightTarget(Kind::Dice)) earnDiceEnd = target;
  if (auto* target = v.FlightTarget(Kind::Shield)) earnShieldEnd = target;
  if (auto* target = v.FlightTarget(Kind::Xp)) earnXpEnd = target;
  if (auto* target = v.FlightTarget(Kind::HouseToken)) earnHouseTokenEnd = target;
}

// A zero or negative amount skips the view and runs doAfter before returning. Callers put their
// label refresh in doAfter, so without this the display would stay stale after an empty reward.
void CurrencyManager::Fly(Kind kind, int amount, engine::Vector3 from, engine::Transform* to,
                          float spread, const ItemTemplate* tokenObj, Callback doAfter) {
  if (amount <= 0) {
    // Nothing to fly; what waits for the flight still runs.
    if (doAfter) doAfter();
    return;
  }
  View().ItemAnimation(kind, amount, from, to, spread, tokenObj, std::move(doAfter));
}

// ---- money ------------------------------------------------------------------------

bool CurrencyManager::CanBuy(uint64_t money) {
  const uint64_t total = Data().GetTotalMoney();
  if (total >= money) return true;
  if (auto* offers = IUiPanels::Current().finishedCurrencySpecialOfferManager()) {
    // The offer receives the shortfall, not the price: with 300 held and a price of 1000 it gets
    // 700. The early return above guarantees the subtraction cannot wrap.
    offers->ActivateTimelessFinishedMoneyPackage(money - total);
  }
  if (GameManager* hub = Hub(); hub && hub->vevivedivScript) {
    hub->vevivedivScript->SendPlayerSnapshot("CashFinished");
  }
  return false;
}

// Stores the new total first, then tells the hub's controllers, and only then starts the effects
// and the count-up, so the controllers are given the final total while the label still shows the
// old one.
void CurrencyManager::AddMoney(uint64_t Count, engine::Transform* comeFromPos, bool isTileMoney,
                               bool applyMultiplier, bool isDoubleRoll, int rotation) {
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  if (applyMultiplier)
    Count = engine::SaturatingMul(Count, static_cast<uint64_t>(MultiplierForRewards()));
  DataManager& data = Data();
  const uint64_t old = data.GetTotalMoney();
  uint64_t total = old + Count;
  // Unsigned addition wraps, so a sum below the old total means overflow. With the old total 10
  // below the maximum and a Count of 25, the sum wraps to 14 and the total is held at the maximum.
  if (total < old) {
    engine::Log::Warning("Money total would pass the largest amount; kept at ", kMax);
    total = kMax;
  }
  // What was really added after the cap, 10 in such a case rather than 25. Quick-win progress and
  // the tile effects use this figure.
  const uint64_t gained = total - old;
  data.SetTotalMoney(total);

  if (GameManager* hub = Hub()) {
    if (hub->buildingIconManager) hub->buildingIconManager->CheckForAvailableBuild(total);
    if (hub->botManager) hub->botManager->MoneyChanged(total);
    if (hub->friendsController) hub->friendsController->CheckBotFriendTriggerCash(total);
    if (hub->quickWinController) hub->quickWinController->ProgressTask(gained);
  }

  ICurrencyView& v = View();
  if (isTileMoney) {
    if (isDoubleRoll) {
      v.EarnMoneyDoubleRollOnTitle(comeFromPos, gained, rotation, nullptr);
    } else {
      v.EarnMoneyOnTitle(comeFromPos, gained, rotation, nullptr);
    }
    Play(SoundType::MoneyParticle_SpreadingMoneyBoard);
  } else {
    v.EarnExplodeMoney(comeFromPos, nullptr);
    Play(SoundType::MoneyParticle_SpreadingMoneySceneSmall);
  }
  StartMoneyCountUp(total);
}

// An inactive object cannot run the count-up, so the label jumps to the stored total. Otherwise
// the count starts from moneyTextValue, the amount last shown, and its handle is kept in
// moneyIncreaseCor so that a later loss can stop it.
void CurrencyManager::StartMoneyCountUp(uint64_t endValue) {
  if (!isActiveAndEnabled()) {
    ShowMoney();
    return;
  }
  StartCoroutine(moneyIncreaseCor,
                 View().UpdateMoneyValue(moneyTextValue, endValue,
                                         [this](uint64_t value) { ShowMoneyValue(value); }));
}

// Records the shown amount along with the text; the next count-up starts from it, so the money
// label should be changed through here.
void CurrencyManager::ShowMoneyValue(uint64_t value) {
  moneyTextValue = value;
  View().SetMoneyText(GetDigitWithSpecialChar(value, ","));
}

// Takes at most what is held: losing 800 from 500 stores 0 and reports 500 spent. If the total
// does not change, no event is sent. It leaves the label and the hub's controllers to the caller,
// which gets the new total back.
uint64_t CurrencyManager::LoseMoneyLogic(uint64_t Count, const std::string& itemType,
                                         const std::string& itemId) {
  DataManager& data = Data();
  const uint64_t old = data.GetTotalMoney();
  const uint64_t total = old < Count ? 0 : old - Count;
  data.SetTotalMoney(total);
  if (total != old) {
    IOutsideAnalytics::Current().NewResourceEvent(
        Flow::Sink, "Money", static_cast<double>(old - total), itemType, itemId);
  }
  return total;
}

void CurrencyManager::LoseMoney(uint64_t Count, const std::string& itemType,
                                const std::string& itemId, engine::Transform* comeFromPos,
                                bool isTileMoney, int rotation) {
  const uint64_t total = LoseMoneyLogic(Count, itemType, itemId);
  GameManager* hub = Hub();
  if (hub && hub->botManager) hub->botManager->MoneyChanged(total);
  // The plain path leaves the building check to LoseMoneyView; the tile path below does its own,
  // so each loss runs it once.
  if (!isTileMoney) {
    LoseMoneyView(total);
    return;
  }
  if (hub && hub->buildingIconManager) hub->buildingIconManager->CheckForAvailableBuild(total);
  // A count-up still running from an earlier gain would keep writing its higher values over the
  // reduced amount, so it is stopped before the loss is shown. The label then waits for the view's
  // callback.
  moneyIncreaseCor.Stop();
  View().LoseMoneyOnTitle(comeFromPos, Count, rotation, [this] { ShowMoney(); });
}

// Only the building check uses the argument; the label is read from the stored total, so the loss
// must be stored before this call.
void CurrencyManager::LoseMoneyView(uint64_t money) {
  if (GameManager* hub = Hub(); hub && hub->buildingIconManager) {
    hub->buildingIconManager->CheckForAvailableBuild(money);
  }
  moneyIncreaseCor.Stop();
  ShowMoney();
}

void CurrencyManager::ShowMoney() {
  ShowMoneyValue(Data().GetTotalMoney());
}

// ---- dice ---------------------------------------------------------------------------

void CurrencyManager::StoreDice(int count) {
  DataManager& data = Data();
  data.SetTotalDice(prefkeys::SaturatingAdd(data.GetTotalDice(), count));
}

void CurrencyManager::AddDice(int count, engine::Transform* comeFromPos, bool applyMultiplier) {
  // The product is formed in 64 bits: 1,000,000,000 dice at multiplier 5 would not fit an int and
  // is clamped to 2,147,483,647.
  if (applyMultiplier) count = ClampToInt(int64_t(count) * MultiplierForRewards());
  StoreDice(count);
  AnimateDice(count, comeFromPos);
}

// Animates dice that are already in the total and never adds any. Calling AddDice for stored dice
// would count them twice.
void CurrencyManager::AnimateDice(int count, engine::Transform* comeFromPos) {
  if (!isActiveAndEnabled()) {
    ShowDice();
    return;
  }
  StartCoroutine(AddDiceIE(count, comeFromPos));
}

// The source's position is read after the delay, so a non-null comeFromPos must still exist by
// then. The total is refreshed only in the flight's callback, and the menu's own animation is
// skipped for a count that is not positive.
engine::Routine CurrencyManager::AddDiceIE(int count, engine::Transform* comeFromPos) {
  View().AddDiceParticlesTimerIE(comeFromPos, nullptr);
  co_await engine::Wait(addDiceDelay);
  Play(SoundType::Dice_Reward);
  // The dice start where their source shows on the screen.
  Fly(Kind::Dice, count, View().ScreenPointOf(comeFromPos), earnDiceEnd, kDiceSpread, nullptr,
      [this, count] {
        ShowDice();
        if (count > 0) {
          if (auto* menu = IUiBoardView::Current().bottomGameplayMenu()) {
            menu->playAddDiceAnimation(count);
          }
        }
      });
}

void CurrencyManager::LoseDice(int count, bool applyMultiplier) {
  if (applyMultiplier) count = ClampToInt(int64_t(count) * MultiplierForRewards());
  DataManager& data = Data();
  // Widening before the negation matters because the lowest int has no positive counterpart in 32
  // bits.
  data.SetTotalDice(prefkeys::SaturatingAdd(data.GetTotalDice(), -int64_t(count)));
  ShowDice();
}

// Refreshes every place that depends on the dice total, not just a label: the bottom menu, the
// multiplier view, the heist controller, the free-dice timer and the top bar. Without a hub the
// multiplier is shown as not at its maximum.
void CurrencyManager::ShowDice() {
  GameManager* hub = Hub();
  if (auto* menu = IUiBoardView::Current().bottomGameplayMenu()) {
    menu->UpdateDiceTotalText();
    menu->UpdateDiceMultiplierView(hub && hub->MultiplierIsMax(), false);
  }
  if (hub && hub->nextHeistController) hub->nextHeistController->UpdateMultiplier(-1);
  if (hub && hub->diceManager) hub->diceManager->SetFreeDiceTimerState();
  IUiBoardView::Current().UpdateDiceText();
}

// ---- house tokens -------------------------------------------------------------------

void CurrencyManager::AddHouse(int Count, engine::Vector3 fromPos) {
  // The tokens are stored before the flight, so an interrupted animation costs only the label's
  // refresh, not the tokens.
  DataManager& data = Data();
  data.SetHouseToken(prefkeys::SaturatingAdd(data.GetHouseToken(), Count));
  Fly(Kind::HouseToken, Count, fromPos, earnHouseTokenEnd, kHouseSpread, nullptr,
      [this] { ShowHouse(); });
}

void CurrencyManager::LoseHouse(int Count) {
  DataManager& data = Data();
  data.SetHouseToken(prefkeys::SaturatingAdd(data.GetHouseToken(), -int64_t(Count)));
  ShowHouse();
}

void CurrencyManager::ShowHouse() {
  View().SetHouseText(std::to_string(Data().GetHouseToken()));
}

// ---- shields --------------------------------------------------------------------------

void CurrencyManager::AddShield(int count, IBoardTile& tileName) {
  ShieldPickup pickup;
  pickup.count = count;
  pickup.tileCenter = tileName.GetTileCenter();

  // The shields are stored at once, before the animation: a pick-up is never
  // lost to a scene change or a stopped process while its icons fly.
  if (count > 0) {
    DataManager& data = Data();
    const int current = data.GetCurrentShield();
    const int max = data.GetMaxShield();
    // Used only for the analytics; the shield count itself is not multiplied.
    const int multiplier = data.GetGameMultiplier();
    const int64_t sum = int64_t(current) + count;
    const std::string itemId = tileName.GetTileName() + "_" + std::to_string(multiplier);
    IOutsideAnalytics& analytics = IOutsideAnalytics::Current();
    auto pickupEvent = [&](int newCount, int diceReward) {
      Vevivediv::SendGameplayEvent("Gameplay/Pickup/Shield", {{"Token", "Shield"},
                                                              {"PickupCount", count},
                                                              {"Base", 1},
                                                              {"Multiplier", multiplier},
                                                              {"PreviousCount", current},
                                                              {"NewCount", newCount},
                                                              {"DiceReward", diceReward}});
    };
    // Shields beyond the maximum become dice one for one. With 2 held, a maximum of 3 and 3 picked
    // up, the sum is 5: the shields stop at 3 and 2 dice are stored.
    if (sum > max) {
      const int overflow = ClampToInt(sum - max);
      data.SetCurrentShield(max);
      StoreDice(overflow);
      GameManager* hub = Hub();
      if (hub && hub->shieldToDiceController) hub->shieldToDiceController->GainToken(overflow);
      // Shields really gained, 1 in that example. With a full row it is 0 and no shield event is
      // sent, only the dice one.
      const int64_t gained = std::max<int64_t>(0, int64_t(max) - current);
      if (gained != 0) {
        analytics.NewResourceEvent(Flow::Source, "Shield", double(gained), "Shield", itemId);
      }
      pickupEvent(max, overflow);
      analytics.NewResourceEvent(Flow::Source, "Dice", overflow, "Shield", itemId);
      // Tells the routine how many dice to fly after the shields; it stays unset when everything
      // fitted.
      pickup.overflow = overflow;
    } else {
      data.SetCurrentShield(static_cast<int>(sum));
      pickupEvent(static_cast<int>(sum), 0);
      analytics.NewResourceEvent(Flow::Source, "Shield", count, "Shield", itemId);
    }
    if (GameManager* hub = Hub(); hub && hub->botManager) hub->botManager->SetShieldNotifications();
  }

  if (!isActiveAndEnabled()) {
    // No animation can run: show the result and release the board now.
    engine::Log::Warning("Shield pick-up without an active wallet; the board is released at once");
    ShowShield();
    if (GameManager* hub = Hub()) hub->ContinueRollDice(true);
    return;
  }
  StartCoroutine(addShieldIE(pickup));
}

// Purely the show: the amounts are already stored. It waits for the large shield to land, releases
// the board, sends small icons to the bar and redraws the row once they have all arrived.
engine::Routine CurrencyManager::addShieldIE(ShieldPickup pickup) {
  ICurrencyView& v = View();
  // The callback holds its own share of the flag, so it can still write to it if the routine ends
  // before the view reports the landing.
  auto largeShieldArrived = std::make_shared<bool>(false);
  v.ShieldAnimation(v.ScreenPointOf(pickup.tileCenter),
                    [largeShieldArrived] { *largeShieldArrived = true; });
  // The conditions capture plain pointers: the shared flags, held by the
  // routine's frame, outlive every check.
  const bool* shieldHere = largeShieldArrived.get();
  co_await engine::WaitUntil([shieldHere] { return *shieldHere; });

  v.UpdateShieldText(pickup.count);
  co_await engine::Wait(kLargeShieldPause);
  // The player may roll again while the rest plays.
  if (GameManager* hub = Hub()) hub->ContinueRollDice(true);

  // Large pick-ups are capped at kMaxShieldIcons flights; the cap affects only the icons, not the
  // stored count.
  const int icons = std::min(kMaxShieldIcons, pickup.count);
  if (icons <= 0) {
    Play(SoundType::Board_Shield);
    co_return;
  }
  auto iconsArrived = std::make_shared<int>(0);
  // Read once before the loop, while the large shield is still open, so all icons leave from the
  // same point even though their starts are staggered.
  const engine::Vector3 from = v.LargeShieldPosition();
  for (int i = 0; i < icons; ++i) {
    v.StartAnimateItem(Kind::Shield, from, earnShieldEnd, kShieldSpread,
                       [iconsArrived] { ++*iconsArrived; });
    // The small random wait falls between launches only; after the last icon the routine goes
    // straight on.
    if (i + 1 < icons) co_await engine::Wait(engine().random().Range(0.001f, 0.005f));
  }
  v.CloseLargeShield();
  const int* arrived = iconsArrived.get();
  // Counts landings rather than waiting for the last launched icon, since icons may land in any
  // order. A callback that never came would hold the routine here, with the row not yet redrawn.
  co_await engine::WaitUntil([arrived, icons] { return *arrived >= icons; });

  ShowShield();
  if (pickup.overflow > 0) {
    engine::Transform* bar = earnShieldEnd ? earnShieldEnd->parent() : nullptr;
    // The overflow dice were stored by AddShield, so they are only animated, starting at the
    // shield bar, or with a null source if there is no shield target.
    AnimateDice(pickup.overflow, bar);
  }
  Play(SoundType::Board_Shield);
}

void CurrencyManager::LoseShield(int count) {
  DataManager& data = Data();
  // Stops at zero: losing 5 from 2 leaves 0.
  data.SetCurrentShield(ClampToInt(std::max<int64_t>(0, int64_t(data.GetCurrentShield()) - count)));
  ShowShield();
}

// The current count stays as it is; both the available icons and the active ones are redrawn for
// the new maximum.
void CurrencyManager::IncreaseMaxShield(int count) {
  DataManager& data = Data();
  data.SetMaxShield(prefkeys::SaturatingAdd(data.GetMaxShield(), count));
  ActivateShield();
  ShowShield();
}

// Fits a count to the row the view can draw: with 5 entries, 7 becomes 5 and -1 becomes 0. A
// negative row length means no upper limit is applied. The stored count is not touched.
int CurrencyManager::ShownShieldCount(int count) {
  const int row = View().ShieldRowLength();
  if (count < 0) return 0;
  if (row >= 0 && count > row) {
    engine::Log::Warning("Shield count ", count, " exceeds the ", row,
                         " entries of the shield row; ", row, " are shown");
    return row;
  }
  return count;
}

void CurrencyManager::ActivateShield() {
  View().ShowShieldIcons(ShownShieldCount(Data().GetMaxShield()));
}

void CurrencyManager::ResetActiveShield() {
  View().ResetActiveShield();
}

void CurrencyManager::ShowShield() {
  // Clears the row first so that icons from an earlier, higher count do not remain.
  ResetActiveShield();
  View().ShowActiveShields(ShownShieldCount(Data().GetCurrentShield()));
}

// ---- XP -----------------------------------------------------------------------------------

void CurrencyManager::AddXp(int count, engine::Vector3 fromPos, bool newLevel, bool showAnim) {
  DataManager& data = Data();
  const int xp =
      ClampToInt(std::min<int64_t>(int64_t(data.GetXP()) + count, data.GetNextLevelXp()));
  data.SetXP(xp);
  // The highest XP reached moves only upwards; LoseXp leaves it alone.
  if (xp > data.GetMaxReachedXP()) data.SetMaxReachedXP(xp);
  if (!showAnim) {
    ShowXP(true, newLevel);
    return;
  }
  Fly(Kind::Xp, count, fromPos, earnXpEnd, kXpSpread, nullptr,
      [this, newLevel] { ShowXP(true, newLevel); });
}

void CurrencyManager::LoseXp(int count) {
  DataManager& data = Data();
  data.SetXP(ClampToInt(std::max<int64_t>(0, int64_t(data.GetXP()) - count)));
  ShowXP(false, false);
}

void CurrencyManager::ShowXP(bool slide, bool newLevel) {
  DataManager& data = Data();
  const int xp = data.GetXP();
  ICurrencyView& v = View();
  v.SetXpText(std::to_string(xp));
  // The bar shows progress within the level, not total XP: at 150 XP between bounds 100 and 300 it
  // is 50 / 200, or 0.25. Converting to double first keeps the subtraction from overflowing int.
  const double span = double(data.GetNextLevelXp()) - data.GetLastLevelXp();
  // A level without a span (bounds not set yet, or equal) shows an empty bar.
  const float progress =
      span > 0
          ? static_cast<float>(std::clamp((xp - double(data.GetLastLevelXp())) / span, 0.0, 1.0))
          : 0.0f;
  if (!slide) {
    v.SetXpFill(progress);
    return;
  }
  // After a level-up the bar starts from empty; otherwise it would slide from the previous level's
  // fill.
  if (newLevel) v.SetXpFill(0);
  if (!isActiveAndEnabled()) {
    v.SetXpFill(progress);
    return;
  }
  StartCoroutine(addXpCor, v.ProgressXpIE(progress));
}

// Flies the icons without changing stored XP or the bar; a count of zero or less does nothing.
void CurrencyManager::ShowFakeXPAnimation(int count, engine::Vector3 fromPos) {
  Fly(Kind::Xp, count, fromPos, earnXpEnd, kXpSpread, nullptr, nullptr);
}

// ---- tokens --------------------------------------------------------------------------------

void CurrencyManager::AddTournamentToken(int count, engine::Vector3 fromPos,
                                         engine::Transform* endPos, const ItemTemplate& tokenObj,
                                         Callback doAfter) {
  // The sound follows the multiplier in force on arrival, not at launch, and plays before doAfter.
  // With a count of zero or less both happen at once, without a flight.
  Fly(Kind::TournamentToken, count, fromPos, endPos, kTokenSpread, &tokenObj,
      [this, doAfter = std::move(doAfter)] {
        Play(GetTournamentSoundType(Data().GetGameMultiplier()));
        if (doAfter) doAfter();
      });
}

void CurrencyManager::AddTournamentPremiumToken(int count, engine::Vector3 fromPos,
                                                engine::Transform* endPos,
                                                const ItemTemplate& tokenObj, Callback doAfter) {
  AddTournamentToken(count, fromPos, endPos, tokenObj, std::move(doAfter));
}

void CurrencyManager::AddTornamentCurrency(engine::Transform* from, int count, int rotation,
                                           Callback doAfter) {
  // Bypasses Fly, so the zero-count shortcut does not apply and running doAfter is left to the
  // view.
  View().AddTornamentCurrencyIE(from, count, rotation, std::move(doAfter));
}

void CurrencyManager::AddQuickWinToken(int count, engine::Vector3 fromPos,
                                       engine::Transform* endPos, Callback doAfter) {
  Fly(Kind::QuickWinToken, count, fromPos, endPos, kQuickWinSpread, nullptr, std::move(doAfter));
}

SoundType CurrencyManager::GetTournamentSoundType(int multi) {
  switch (multi) {
    case 1:
      return SoundType::Tournament_Rewardbar_1x;
    case 2:
    case 3:
      return SoundType::Tournament_Rewardbar_2x3x;
    case 5:
      return SoundType::Tournament_Rewardbar_5x;
    // Takes every multiplier not listed, including 4 and values below 1, not just 10 and 20.
    default:
      return SoundType::Tournament_Rewardbar_10x20x;
  }
}

// Redraws from stored values without flights or slides, and stores nothing. Dice are not part of
// it; ShowDice handles them.
void CurrencyManager::ShowCurrencies() {
  ShowMoney();
  ShowHouse();
  ActivateShield();
  ShowShield();
  ShowXP(false, false);
}

}  // namespace game
