/*
 * Throws the two dice, times what follows, and keeps the free-dice hour. Roll fixes the faces and
 * the sum at once, then coroutines wait for the dice to settle, pay doubles, run the caller's
 * action and place the dice on the board. Free dice rest on one stored start time:
 * CalculateFreeDiceAmount credits the whole hours since then and moves the start on by as many,
 * while UpdateTimer shows what is left of the hour. SetFreeDiceTimerState compares the held dice
 * with the capacity, starts or stops that countdown and schedules the notice of full dice.
 */
#include "game/board/Board/DiceManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/board/Board/BoardManager.h"
#include "game/board/TileAction/EmptyTileScript.h"
#include "game/board/TileAction/RailroadTileScript.h"
#include "game/board/TileAction/TaxTileScript.h"
#include "game/board/TileAction/TileCash.h"
#include "game/board/Tutorial/TutorialManager.h"
#include "game/board/UI/BottomGameplayMenu.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/Event/IRollMatchController.h"
#include "game/core/Features/ShopFeatures.h"
#include "game/core/Features/Ui/INotificationManager.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/DoubleRollDiceDataSO.h"
#include "game/rewards/QuickWin/QuickWinController.h"
#include "platform/prefs/PlayerPrefs.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

namespace {

int TileCount(const BoardManager* board) {
  return board ? int(board->tiles.size()) : 0;
}

// Gives null for a missing board or an index off its list. Callers test the result or pass it to
// dynamic_cast, which turns null into null.
BoardTile* TileAt(const BoardManager* board, int index) {
  if (!board || index < 0 || index >= int(board->tiles.size())) return nullptr;
  return board->tiles[index];
}

// The start of the current free-dice hour. A start in the future (the clock
// was turned back) would show more than an hour to wait; the hour starts now.
engine::DateTime FreeDiceStart(DataManager& data, const engine::DateTime& now) {
  engine::DateTime start = data.GetFreeDiceTimer();
  if (start > now) {
    engine::Log::Warning("Free dice: the hour started in the future (", start.ToString(),
                         "); it starts now");
    data.SetFreeDiceTimer(now);
    // Read back, so the caller works with the time as the store keeps it.
    start = data.GetFreeDiceTimer();
  }
  return start;
}

// The stored dice counters as the dice arithmetic uses them: a tampered store
// can hold any 32-bit value, and neither count is below 0.
int HeldDice(DataManager& data) {
  return std::max(0, data.GetTotalDice());
}
int DiceCapacity(DataManager& data) {
  return std::max(0, data.GetDiceMaxCapacity());
}

// HowManyHorusUntilFullDice divides by this, so a rate below 1 is replaced before it gets there.
int DicePerHour(DataManager& data) {
  const int perHour = data.GetFreeDiceCountPerHour();
  if (perHour >= 1) return perHour;
  engine::Log::Warning("Free dice: ", perHour, " dice per hour is no rate; 1 is used");
  return 1;
}

}  // namespace

std::string DiceManager::FormatFreeDiceCountdown(int dicePerHour, double remainingSeconds) {
  // The seconds are printed before the minutes: 754.3 seconds left give 34 and 12, shown as
  // "34:12", and a full hour shows as "00:60".
  const int seconds = int(std::fmod(remainingSeconds, 60.0));
  const int minutes = int(remainingSeconds / 60.0);
  char time[32];
  std::snprintf(time, sizeof time, "%02d:%02d", seconds, minutes);
  return std::to_string(dicePerHour) + " تاس  " + time;
}

// Returns the sum at once, while `actionAfterRoll` runs later, after the wait in
// WaitForDiceToRoll, and learns whether the throw earned a special jump. Needs a live DataManager.
int DiceManager::Roll(ActionAfterRoll actionAfterRoll) {
  diceBoardVisible = true;
  diceJailVisible = false;
  DataManager* data = DataManager::Instance();
  // With either switch on, no faces are drawn and the throw uses what SetRollNumber1 and
  // SetRollNumber2 left in the members.
  const bool preset =
      data->TesterSwitch(kCustomDiceTestKey, 0) == 1 || data->GetControlRollTutorial() == 1;
  if (!preset) {
    if (data->GetCityLevel() != 0) {
      // The upper bound is exclusive, so the faces run from 1 to 6.
      rollNumber1 = engine().random().Range(1, 7);
      rollNumber2 = engine().random().Range(1, 7);
    } else {
      std::tie(rollNumber1, rollNumber2) = GenerateFirstCityRoll();
    }
  }
  moveCount = rollNumber1 + rollNumber2;
  BoardManager* board = boardManager;
  if (board) board->NoteThrow(rollNumber1, rollNumber2);
  const int startTile = board ? board->CharacterTileStand : 0;
  const int tiles = TileCount(boardManager);
  // Wraps round the board: from tile 38 of 40, a throw of 5 ends on 43 % 40 = 3. Without tiles the
  // modulo would divide by zero, so the bare sum is used.
  const int destination = tiles > 0 ? (startTile + moveCount) % tiles : moveCount;
  // The callback runs after a wait, when moveCount may have changed, so it carries its own copy of
  // this throw's sum.
  const int thrown = moveCount;
  auto finish = [this, actionAfterRoll, thrown, destination] {
    if (actionAfterRoll) actionAfterRoll(SpecialJumpChance(thrown, destination));
  };
  auto play = [this] {
    RollDiceAnimation(rollNumber1, DiceAnimation1);
    RollDiceAnimation(rollNumber2, DiceAnimation2);
  };
  auto resume = [this, finish] { ShowRollDice(finish); };
  GameManager* hub = GameManager::instance();
  // When the controller answers true, the throw is its to show: it has been given `play` and
  // `resume`, and neither is run here. The doubles reward and the caller's action then depend on
  // `resume` being called. On false, both steps start below at once.
  const bool rollMatched =
      hub && hub->rollMatchController &&
      hub->rollMatchController->DiceRolled(rollNumber1, rollNumber2, play, resume);
  if (!rollMatched) {
    play();
    ShowRollDice(finish);
  }
  StartCoroutine(SetDicePosParent(rollMatched));
  Vevivediv::SendGameplayEvent("Gameplay/Roll", {{"StartingTile", startTile},
                                                 {"DestinationTile", destination},
                                                 {"Multiplier", data->GetGameMultiplier()},
                                                 {"Faces", {rollNumber1, rollNumber2}},
                                                 {"RemainingDice", data->GetTotalDice()}});
  if (hub && hub->quickWinController)
    hub->quickWinController->ProgressTask(config::TaskType::Roll, 1, true);
  return moveCount;
}

// Draws a sum from those between 2 and 12 that lead to neither an empty nor a tax tile, then
// splits it into two faces. The kept sums are equally likely, unlike with two ordinary dice, where
// 7 comes up six times as often as 2.
std::pair<int, int> DiceManager::GenerateFirstCityRoll() {
  // The tile the board placed the pawn on (a saved tile off the board puts it
  // on 0), not the raw saved key.
  const int t = boardManager ? boardManager->CharacterTileStand : 0;
  const int n = TileCount(boardManager);
  std::vector<int> kept;
  for (int s = 2; s <= 12; ++s) {
    // Without tiles the modulo is skipped and `tile` is null, so both casts fail and each sum is
    // kept.
    BoardTile* tile = n > 0 ? TileAt(boardManager, (t + s) % n) : nullptr;
    if (dynamic_cast<EmptyTileScript*>(tile) || dynamic_cast<TaxTileScript*>(tile)) continue;
    kept.push_back(s);
  }
  // An empty list has no index to draw, so all eleven sums are put back.
  if (kept.empty()) {
    engine::Log::Warning("First-city roll: every sum lands on an empty or a tax tile");
    for (int s = 2; s <= 12; ++s) kept.push_back(s);
  }
  auto& rng = engine().random();
  const int a = kept[rng.Range(0, int(kept.size()))];
  // The range keeps the second face within 1 to 6 too: a sum of 9 draws the first face from 3 to
  // 6, a sum of 4 from 1 to 3. The + 1 makes up for the exclusive upper bound.
  const int first = rng.Range(std::max(1, a - 6), std::min(6, a - 1) + 1);
  return {first, a - first};
}

void DiceManager::RollDiceAnimation(int rollNumber, AnimState& diceAnimator) {
  diceAnimator.Play("roll" + std::to_string(rollNumber));
}

void DiceManager::ShowRollDice(std::function<void()> actoinAfterRoll) {
  StartCoroutine(rollDiceCoroutine, WaitForDiceToRoll(std::move(actoinAfterRoll)));
}

engine::Routine DiceManager::WaitForDiceToRoll(std::function<void()> actoinAfterRoll) {
  co_await engine::Wait(checkForDoubleRollDelay);
  if (BoardManager* board = boardManager) board->NoteDoublesPaid();
  // The reward comes before the caller's action because PayDoublesReward looks up the pawn's
  // stored tile, which that action may change.
  CheckRewardDoubleRoll(rollNumber1, rollNumber2);
  if (actoinAfterRoll) actoinAfterRoll();
}

engine::Routine DiceManager::SetDicePosParent(bool rollMatched) {
  co_await engine::Wait(rollDiceDelay);
  if (!DiceBoardParent) co_return;
  engine::Vector3 at = DiceBoardParent->position();
  // A matched roll keeps this target, the world's origin in x and y; the holder's own z is kept
  // either way.
  engine::Vector3 target{0, 0, at.z};
  if (!rollMatched) {
    BoardManager* board = boardManager;
    if (BoardTile* tile = board ? TileAt(boardManager, board->CharacterTileStand) : nullptr) {
      engine::Vector3 tilePos = tile->transform().position();
      // Halfway between the origin and the pawn's tile: a tile at (-460, 184) puts the dice at
      // (-230, 92).
      target = {tilePos.x * 0.5f, tilePos.y * 0.5f, at.z};
    }
  }
  DiceBoardParent->SetPosition(target);
}

void DiceManager::CheckRewardDoubleRoll(int roll1, int roll2) {
  if (roll1 == roll2) PayDoublesReward();
}

void DiceManager::PayDoublesReward() {
  DataManager* data = DataManager::Instance();
  const int m = data->GetGameMultiplier();
  GameManager* hub = GameManager::instance();
  if (hub && hub->quickWinController)
    hub->quickWinController->ProgressTask(config::TaskType::DoubleRoll, 1, true);
  if (hub && hub->piggyBankController) hub->piggyBankController->DoubleRolledDice(m);
  BoardTile* tile = TileAt(boardManager, data->GetCharacterTileIndex());
  int64_t reward = 0;
  if (data->doubleRollDiceDataSO) {
    if (const auto* entry =
            tilecash::CityEntry(data->doubleRollDiceDataSO->DoubleRollData, "doubleRollDiceDataSO"))
      reward = entry->CashReward;
  }
  reward += data->GetExtraDoubleRollMoneyReward();
  // The city's reward and the player's extra are added first, then multiplied: 200 + 50 at a
  // multiplier of 3 pays 750. The test for a positive sum precedes the cast, since a negative
  // number would become a huge unsigned one.
  const uint64_t cash = reward > 0 ? uint64_t(reward) * uint64_t(tilecash::Multiplier()) : 0;
  // When the stored index matches no tile, the money starts from this object's own transform with
  // rotation 0.
  tilecash::PayTileMoney(cash, tile ? tile->GetTileCenter() : &transform(),
                         tile ? static_cast<int>(tile->tileSideRotation) : 0, true);
}

// The random draw comes last, so it is made only for a throw that ends on a railroad with the
// switch on. An active tutorial makes the jump certain on such a tile.
bool DiceManager::SpecialJumpChance(int currentMoveCount, int destinationTileIndex) {
  DataManager* data = DataManager::Instance();
  if (data->GetTestSpecialJump() == 0) return false;
  if (!dynamic_cast<RailroadTileScript*>(TileAt(boardManager, destinationTileIndex))) return false;
  if (tutorialManager && tutorialManager->IsActive()) return true;
  // Short throws jump less often: a sum of 5 has the chance 0.45, a sum of 6 has 0.6.
  const float chance = currentMoveCount <= 5 ? 0.45f : 0.6f;
  return engine().random().Value() <= chance;
}

engine::Routine DiceManager::RollMatch(int firstDice, int SecendDice) {
  co_await engine::Wait(0.75);
  DiceAnimation1.Play("rm" + std::to_string(firstDice));
  DiceAnimation2.Play("rm" + std::to_string(SecendDice));
}

void DiceManager::SetRollNumber1(int number) {
  rollNumber1 = std::clamp(number, 0, BoardManager::kMaxFace);
}
void DiceManager::SetRollNumber2(int number) {
  rollNumber2 = std::clamp(number, 0, BoardManager::kMaxFace);
}

// ---- Free dice ----------------------------------------------------------------

void DiceManager::SetFreeDiceTimerState() {
  DataManager* data = DataManager::Instance();
  if (HeldDice(*data) < DiceCapacity(*data)) {
    // Remembers that the last call found the dice full. Only the change from full to not full
    // restarts the hour; otherwise each further die spent would push the next free dice back.
    if (wasFull_) {
      // The hour starts when the dice drop below the capacity.
      data->SetFreeDiceTimer(engine().clock().Now());
      wasFull_ = false;
    }
    ShowCountdown(true);
    // Hours that went by with no timer running are credited here, because UpdateTimer skips that
    // check on its first pass.
    CalculateFreeDiceAmount();
    StartCoroutine(FreeDiceTimer, UpdateTimer());
  } else {
    ShowCountdown(false);
    // Time spent at full capacity must not earn dice, so the start is brought up to the present.
    data->SetFreeDiceTimer(engine().clock().Now());
    // At capacity nothing is counted down.
    FreeDiceTimer.Stop();
    wasFull_ = true;
  }
  SetFullDiceNotification();
}

void DiceManager::CalculateFreeDiceAmount() {
  DataManager* data = DataManager::Instance();
  const engine::DateTime now = engine().clock().Now();
  const engine::DateTime start = FreeDiceStart(*data, now);
  const int64_t hours = (now - start).ticks / engine::TimeSpan::TicksPerHour;
  if (hours <= 0) return;
  // The start moves by whole hours, not to the present, so the begun hour is kept: after 2 h 20
  // min it moves by 2 h and 20 min still count. It is stored before the credit, so the same hours
  // are not counted twice.
  data->SetFreeDiceTimer(
      start.Add(engine::TimeSpan::FromTicks(hours * engine::TimeSpan::TicksPerHour)));
  const int perHour = DicePerHour(*data);
  const int total = HeldDice(*data);
  const int capacity = DiceCapacity(*data);
  const int64_t earned = hours * perHour;
  // Caps the credit at the room left: with 25 held, a capacity of 30 and 3 hours at 5 dice, 15 are
  // earned but 5 credited. Holding 35 of 30 gives -5, which the next line raises to 0 so that no
  // dice are taken away.
  int64_t credit = total + earned > capacity ? int64_t(capacity) - total : earned;
  credit = std::max<int64_t>(0, credit);
  engine::Log::Info("Free dice: ", hours, " hour(s), ", credit, " dice");
  GameManager* hub = GameManager::instance();
  if (!hub || !hub->currencyManager) {
    engine::Log::Error("Free dice: no wallet; ", credit, " dice are not added");
    return;
  }
  // The credit cannot exceed the capacity, itself an int, so the cast loses nothing.
  hub->currencyManager->AddDice(int(credit), &transform(), false);
  outsideevents::Earned("Dice", double(credit), "System Reward", "Free Dice");
}

engine::Routine DiceManager::UpdateTimer() {
  bool first = true;
  while (true) {
    DataManager* data = DataManager::Instance();
    engine::DateTime now = engine().clock().Now();
    // A whole hour has passed since the hour's start. Asked every tick rather
    // than only when the last tick showed at most a second left, so a late
    // tick (a stalled frame) does not skip the hour's dice.
    if (!first && (now - FreeDiceStart(*data, now)).TotalSeconds() >= 3600.0) {
      if (HeldDice(*data) >= DiceCapacity(*data)) {
        // Full (a purchase or a reward): nothing to count down or credit.
        SetFreeDiceTimerState();
        co_return;
      }
      CalculateFreeDiceAmount();
    }
    first = false;
    // The clock is read again so that a start written during the credit does not seem to lie in
    // the future.
    now = engine().clock().Now();
    const double elapsed = (now - FreeDiceStart(*data, now)).TotalSeconds();
    // What is left of the current hour: 2846 seconds elapsed leave 754, and at the very start the
    // full 3600 are shown.
    const double remaining = 3600.0 - std::fmod(elapsed, 3600.0);
    SetCountdownText(FormatFreeDiceCountdown(DicePerHour(*data), remaining));
    co_await engine::Wait(1.0);
  }
}

void DiceManager::SetFullDiceNotification() {
  DataManager* data = DataManager::Instance();
  // The old notice is dropped before the early return below, so full dice leave none scheduled.
  scheduledFullDiceNotification.reset();
  if (GameManager* hub = GameManager::instance(); hub && hub->notificationManager)
    hub->notificationManager->ResetNotification(NotificationType::FilledDice);
  const int remaining = DiceCapacity(*data) - HeldDice(*data);
  if (remaining <= 0) return;
  // Beyond the calendar's ten thousand years any time is the last one.
  constexpr int kMaxHours = 24 * 366 * 10000;
  const int hours = std::min(HowManyHorusUntilFullDice(remaining), kMaxHours);
  // Counted from the stored start of the hour, not from the present: 12 missing dice at 5 an hour
  // need ceil(12 / 5) = 3 hours after that start.
  scheduledFullDiceNotification =
      data->GetFreeDiceTimer().Add(engine::TimeSpan::FromHours(double(hours)));
  if (GameManager* hub = GameManager::instance(); hub && hub->notificationManager) {
    hub->notificationManager->AddNotification(NotificationType::FilledDice, kGameDisplayName,
                                              kFullDiceNotificationText, NotificationIcon::Dice,
                                              *scheduledFullDiceNotification, true);
  }
}

int DiceManager::HowManyHorusUntilFullDice(int remainingDice) {
  DataManager* data = DataManager::Instance();
  const int perHour = DicePerHour(*data);
  return int(std::ceil(double(remainingDice) / double(perHour)));
}

int DiceManager::HowManySecondsUntilFullDice() {
  DataManager* data = DataManager::Instance();
  // Whole hours turned into seconds, so 3 hours give 10800. The product is made in 64 bits and
  // then clamped, since more than 596523 hours would not fit an int.
  const int64_t seconds =
      int64_t(HowManyHorusUntilFullDice(DiceCapacity(*data) - HeldDice(*data))) * 3600;
  return int(std::clamp<int64_t>(seconds, std::numeric_limits<int>::min(),
                                 std::numeric_limits<int>::max()));
}

// Does nothing until the menu is wired, as does SetCountdownText, so the timer can run without a
// display.
void DiceManager::ShowCountdown(bool visible) {
  if (bottomGameplayMenu) bottomGameplayMenu->FreeDiceTimerVisible = visible;
}

void DiceManager::SetCountdownText(const std::string& text) {
  if (bottomGameplayMenu) bottomGameplayMenu->FreeDiceTimer = text;
}

}  // namespace game
