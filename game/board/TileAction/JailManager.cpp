/*
 * Runs a jail stay from entry to exit. The result is settled on entry, when escapeTurn names the
 * roll that will be a double, or none, and the dice are then made to fit it. Enter saves the stay
 * and opens the panel; RollForJail, Roll and CheckForWin then repeat until a double or the last
 * miss leads to one of the two exits. canRoll admits one roll at a time. The saved record lets a
 * restarted game resume the same stay, and FinishJailIE hands the board back.
 */
#include "game/board/TileAction/JailManager.h"

#include <algorithm>
#include <climits>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/Board/DiceManager.h"
#include "game/board/TileAction/TileCash.h"
#include "game/board/UI/MultiplierBadge.h"
#include "game/core/Features/Analytics/IVevivedivScript.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/Features/Ui/IUiBoardView.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "platform/json/Json.h"
#include "platform/prefs/PlayerPrefs.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

namespace {

// This helper and the next skip null, so the stay runs through even when a panel part is not
// wired.
void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetText(engine::ui::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

int Multiplier() {
  DataManager* data = DataManager::Instance();
  return data ? data->GetGameMultiplier() : 1;
}

void Snapshot(const char* where) {
  GameManager* hub = GameManager::instance();
  if (hub && hub->vevivedivScript) hub->vevivedivScript->SendPlayerSnapshot(where);
}

// The stay as JSON text under kJailStateKey. SaveJail fills it by position, so the field order
// matters there. escapeTurn is 0 to 2 for the roll that will be a double, or -1 for none.
struct JailRecord {
  uint64_t penalty = 0;
  int32_t diceMulti = 1;
  int32_t escapeTurn = -1;
  int32_t currentTries = 0;
};
PLATFORM_JSON_RECORD(JailRecord, penalty, diceMulti, escapeTurn, currentTries)

}  // namespace

int32_t JailManager::DecideEscapeTurn(float u, int cityLevel, int turn) {
  // A draw up to kHardEscapeChance escapes in any city, one up to kEasyEscapeChance only up to
  // kEasyEscapeLastCity. The turn is clamped to the valid rolls, so 5 would become 2.
  const bool escapes =
      (u <= kEasyEscapeChance && cityLevel <= kEasyEscapeLastCity) || u <= kHardEscapeChance;
  return escapes ? std::clamp(turn, 0, 2) : -1;
}

std::string JailManager::ChancesRemainingText(int chances) {
  return std::to_string(chances) + " فرصت مونده";
}

void JailManager::Start() {
  // This read only tells whether a valid record exists and drops a bad one; ResumeSavedJail reads
  // it again at the end of the frame.
  if (ReadSavedJail()) {
    // Back in jail: no roll may start before the jail has.
    if (GameManager* hub = GameManager::instance()) hub->canRollAgain = false;
    StartCoroutine(ResumeSavedJail());
  }
}

// ---- entering -----------------------------------------------------------------------------

void JailManager::GotoJail(uint64_t penaltyAmount, int32_t diceFactor) {
  DataManager* data = DataManager::Instance();
  const int city = data ? data->GetCityLevel() : 0;
  auto& rng = engine().random();
  const float u = rng.Value();
  // The upper bound is exclusive, so the turn is 0, 1 or 2. It is drawn even when the chance then
  // decides against an escape.
  const int32_t turn = DecideEscapeTurn(u, city, rng.Range(0, 3));
  Enter(penaltyAmount, diceFactor, turn, 0);
  const int m = Multiplier();
  Snapshot("Jail/Enter");
  Vevivediv::SendGameplayEvent("Gameplay/Jail/Enter", {{"Multiplier", m}});
}

// Shared by a fresh stay, with tries at 0, and a resumed one, with the saved count. It must not
// draw anything, or a resumed stay could get a different result.
void JailManager::Enter(uint64_t penaltyAmount, int32_t diceFactor, int32_t turn, int32_t tries) {
  inJail = true;
  SetText(multiplierText, "x" + std::to_string(Multiplier()));
  SetShown(winPanel, false);
  SetShown(losePanel, false);
  jailPanelAniamtor.Play("open");
  SetText(chancesRemainingText, ChancesRemainingText(MaxTries - tries));
  canRoll = false;
  SetBoardMenus(false);
  IUiBoardView::Current().SetCameraForJail();
  diceMulti = diceFactor;
  escapeTurn = turn;
  penalty = penaltyAmount;
  currentTries = tries;
  // Kept from here until the commit that pays or fines.
  SaveJail();
  // Committed before the first roll, so restarting the game brings back this escape turn and not a
  // new draw.
  if (DataManager* data = DataManager::Instance()) data->CommitPlayerState();
  StartCoroutine(showCor_, PanelShow());
  ShowBadge();
}

void JailManager::ShowBadge() {
  DataManager* data = DataManager::Instance();
  multiplierBadge = MultiplierBadge(data && data->GetIsMaxMultiplier(), normalMultiPlierSP,
                                    maxMultiPlierSP, hRNormalMultiPlierSP, hRMaxMultiPlierSP);
}

void JailManager::SetBoardMenus(bool shown) {
  IUiBoardView& ui = IUiBoardView::Current();
  ui.SetActiveBoardBottomPanel(shown);
  ui.SetActiveSidePanel(shown);
  ui.ActiveSingleTournamentPanel(shown);
  ui.SetActiveBoardTopPanel(shown);
}

engine::Routine JailManager::PanelShow() {
  SetShown(whistleObject, true);
  ISoundManager::Current().PlayAudioClip(SoundType::Jail_Whistle);
  co_await engine::Wait(1.0);
  SetShown(jailBarObject, true);
  SetShown(whistleObject, false);
  co_await engine::Wait(1.0);
  SetShown(bottomPanel, true);
  SetShown(rollPanel, true);
  SetShown(panel, true);
  co_await engine::Wait(0.3);
  // Rolling opens 2.3 s after entry (1.0 + 1.0 + 0.3), and an automatic first roll follows at 2.8
  // s. If the player rolls in between, canRoll is false by then and the automatic call returns at
  // once.
  canRoll = true;
  GameManager* hub = GameManager::instance();
  if (hub && hub->autoRoll) {
    co_await engine::Wait(0.5);
    RollForJail();
  }
}

// ---- rolling ------------------------------------------------------------------------------

void JailManager::RollForJail() {
  if (!canRoll) return;
  canRoll = false;
  // Shows the chances left after this roll: 2 on the first, when currentTries is still 0. The
  // count itself goes up later, in CheckForWin.
  SetText(chancesRemainingText, ChancesRemainingText(2 - currentTries));
  auto& rng = engine().random();
  int first = 0;
  int second = 0;
  // An escapeTurn of -1 never matches, since currentTries starts at 0 and only rises, so every
  // roll of such a stay misses.
  if (currentTries == escapeTurn) {
    first = second = rng.Range(1, 7);
    ISoundManager::Current().PlayAudioClip(SoundType::Jail_SuccessRolling);
  } else {
    first = rng.Range(1, 7);
    // One of the five other faces: never a double.
    second = rng.Range(1, 6);
    // Skips over the first die's face. With a first die of 3, draws 1 and 2 stay and 3, 4, 5
    // become 4, 5, 6.
    if (second >= first) ++second;
    ISoundManager::Current().PlayAudioClip(SoundType::Jail_Rolling);
  }
  StartCoroutine(rollCor_, Roll(first, second));
}

engine::Routine JailManager::Roll(int first, int second) {
  co_await ShowDice(first, second);
  Vevivediv::SendGameplayEvent("Gameplay/Jail/Roll", {{"Dices", {first, second}}});
  CheckForWin(first, second);
}

engine::Routine JailManager::ShowDice(int firstRoll, int secondRoll) {
  if (DiceManager* dice = diceManager) {
    // The next board throw shows the board's dice again.
    dice->diceBoardVisible = false;
    dice->diceJailVisible = true;
  }
  firstDice.Play("idle");
  secondDice.Play("idle");
  SetText(firstDiceText, "");
  SetText(secondDiceText, "");
  // The dice rest in "idle" with blank labels until the frame ends, so each fall starts from there
  // even if a face repeats.
  co_await engine::EndOfFrame();
  firstDice.Play("fall" + std::to_string(firstRoll));
  secondDice.Play("fall" + std::to_string(secondRoll));
  SetText(firstDiceText, std::to_string(firstRoll));
  SetText(secondDiceText, std::to_string(secondRoll));
  co_await engine::Wait(1.0);
}

void JailManager::CheckForWin(int firstRoll, int secondRoll) {
  if (firstRoll == secondRoll) {
    GetOutOfJailFree(firstRoll);
    return;
  }
  ++currentTries;
  if (currentTries >= MaxTries) {
    GetOutOfJailWithMoney();
    return;
  }
  // Saved with the raised count, so a restart after the first miss resumes at 1 and does not give
  // that roll back.
  SaveJail();
  if (DataManager* data = DataManager::Instance()) data->CommitPlayerState();
  canRoll = true;
  GameManager* hub = GameManager::instance();
  if (hub && hub->autoRoll) RollForJail();
}

// ---- the outcome --------------------------------------------------------------------------

void JailManager::GetOutOfJailFree(int rolledNumebr) {
  const int m = Multiplier();
  // Multiplied in 64 bits and then clamped: a 4 at multiplier 5 and factor 2 gives 40 dice, while
  // 6 x 1000 x 1000000 would overflow 32 bits and becomes INT32_MAX.
  const int64_t wide = int64_t(rolledNumebr) * int64_t(m) * int64_t(diceMulti);
  const int32_t reward = int32_t(std::clamp<int64_t>(wide, 0, INT32_MAX));
  SetText(rewardText, std::to_string(reward));
  SetShown(winPanel, true);
  jailPanelAniamtor.Play("win");
  SetShown(rollPanel, false);
  ISoundManager::Current().PlayAudioClip(SoundType::Jail_Exit);
  DataManager* data = DataManager::Instance();
  GameManager* hub = GameManager::instance();
  // The dice and the end of the jail in one commit.
  if (data) data->Prefs().DeleteKey(kJailStateKey);
  if (hub && hub->currencyManager) hub->currencyManager->AddDice(reward, &transform(), false);
  if (data) data->CommitPlayerState();
  outsideevents::Design("Jail:Success");
  outsideevents::Earned("Dice", reward, "Jail", std::to_string(m));
  Snapshot("Jail/Exit");
  Vevivediv::SendGameplayEvent("Gameplay/Jail/Exit",
                               {{"Multiplier", m}, {"DiceReward", reward}, {"CashFined", 0}});
  StartCoroutine(finishCor_, FinishJailIE(0.8));
}

void JailManager::GetOutOfJailWithMoney() {
  const int m = Multiplier();
  SetText(penaltyText, std::to_string(penalty));
  SetShown(losePanel, true);
  SetShown(rollPanel, false);
  jailPanelAniamtor.Play("lose");
  DataManager* data = DataManager::Instance();
  GameManager* hub = GameManager::instance();
  // As with a win, the record is deleted before the single commit that also covers the fine, so a
  // later start does not find a stay that is already settled.
  if (data) data->Prefs().DeleteKey(kJailStateKey);
  if (hub && hub->currencyManager)
    hub->currencyManager->LoseMoney(penalty, "Jail", tilecash::CurrentCityName(), nullptr, false,
                                    0);
  if (data) data->CommitPlayerState();
  ISoundManager::Current().PlayAudioClip(SoundType::Board_LoseMoney);
  outsideevents::Design("Jail:Fail");
  Snapshot("Jail/Exit");
  Vevivediv::SendGameplayEvent("Gameplay/Jail/Exit",
                               {{"Multiplier", m}, {"DiceReward", 0}, {"CashFined", penalty}});
  StartCoroutine(finishCor_, FinishJailIE(0.4));
}

engine::Routine JailManager::FinishJailIE(double initialDelay) {
  jailBar.Play("open");
  // With the second wait below, a win (0.8) takes 3.2 s to hand back the board and a loss (0.4)
  // takes 2.8 s.
  co_await engine::Wait(initialDelay + 1.2);
  SetShown(jailBarObject, false);
  jailPanelAniamtor.Play("close");
  botJailPanelAnimator.Play("close");
  co_await engine::Wait(1.2);
  // Cleared before the gate opens, so a roll that starts from there no longer finds the player in
  // jail.
  inJail = false;
  if (GameManager* hub = GameManager::instance()) hub->setCanRollAgain(true, 0, true);
  SetBoardMenus(true);
  SetShown(panel, false);
  SetShown(bottomPanel, false);
  IUiBoardView::Current().SetCameraToNomrmalZoomWithCurve();
}

// ---- the jail across a stop ---------------------------------------------------------------

void JailManager::SaveJail() {
  DataManager* data = DataManager::Instance();
  if (!data) return;
  data->Prefs().SetString(kJailStateKey, platform::json::ToText(JailRecord{
                                             penalty, diceMulti, escapeTurn, currentTries}));
}

std::optional<JailManager::SavedJail> JailManager::ReadSavedJail() {
  DataManager* data = DataManager::Instance();
  if (!data || !data->Prefs().HasKey(kJailStateKey)) return std::nullopt;
  const std::string text = data->Prefs().GetString(kJailStateKey, "");
  std::string error;
  auto record = platform::json::Parse<JailRecord>(text, &error);
  // A count of MaxTries or more is accepted on purpose: ResumeSavedJail takes it as a stay whose
  // fine is due.
  if (!record || record->escapeTurn < -1 || record->escapeTurn > 2 || record->currentTries < 0 ||
      record->diceMulti < 0) {
    engine::Log::Warning("Jail: ", kJailStateKey, " holds no jail (\"", text, "\" ", error,
                         "); it is dropped");
    data->Prefs().DeleteKey(kJailStateKey);
    return std::nullopt;
  }
  return SavedJail{record->penalty, record->diceMulti, record->escapeTurn, record->currentTries};
}

engine::Routine JailManager::ResumeSavedJail() {
  // After the hub's start sequence, before the first input.
  co_await engine::EndOfFrame();
  auto saved = ReadSavedJail();
  // inJail is tested as well, in case a new stay began while this routine waited for the end of
  // the frame.
  if (!saved || inJail) co_return;
  engine::Log::Info("Jail: back in jail after ", saved->currentTries, " of ", MaxTries,
                    " rolls of an earlier run");
  // Shut again, because the hub's start sequence has run since Start closed it.
  if (GameManager* hub = GameManager::instance()) hub->canRollAgain = false;
  if (saved->currentTries >= MaxTries) {
    // Every roll was made: the fine is due.
    inJail = true;
    // Enter is skipped on this path, so its fields are filled by hand; GetOutOfJailWithMoney takes
    // the fine from penalty.
    diceMulti = saved->diceMulti;
    escapeTurn = saved->escapeTurn;
    penalty = saved->penalty;
    currentTries = saved->currentTries;
    SetBoardMenus(false);
    SetShown(panel, true);
    SetShown(bottomPanel, true);
    GetOutOfJailWithMoney();
    co_return;
  }
  // Goes to Enter and not GotoJail, so nothing is drawn again and no second entry event is sent.
  // With an escape turn of 2 and one roll used, the next roll misses and the one after is the
  // double.
  Enter(saved->penalty, saved->diceMulti, saved->escapeTurn, saved->currentTries);
}

}  // namespace game
