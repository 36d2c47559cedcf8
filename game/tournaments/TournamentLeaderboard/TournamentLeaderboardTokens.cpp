// The daily tournament's scoring: a raid's tokens enter the slot and fill its
// milestones. The earning, the milestone rewards and the big reward it owes
// are committed together at the moment of the earning (the reward panel's
// pending list holds the rewards), so a kill at any moment keeps the tokens
// and pays each milestone once; the flight and the bar only show what is
// saved. Each award holds the roll once and releases it once, when its
// animation and every reward panel it opened are over.

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/City/HeistItemType.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/Features/Ui/IUiRewardPanel.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/AlbumDataSO.h"
#include "game/rewards/RewardEntity/AlbumReward.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardEntity/DiceReward.h"
#include "game/rewards/RewardEntity/PawnReward.h"
#include "game/rewards/RewardEntity/PowerUpReward.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardManagerDice.h"
#include "game/tournaments/Records/MilestoneRewardSet.h"
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardAward.h"
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardController.h"
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardViewIcon.h"
#include "platform/prefs/PlayerPrefs.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {
namespace {

// Releases the roll once, when every part of one award has ended.
struct RollHold {
  // The number of parts still running: one for the flight and one for each reward set. With a
  // milestone set and a big reward it starts at 3, and the third Done() releases the roll.
  int open = 0;
  std::function<void()> release;
  void Done() {
    // A surplus call is ignored, so the release cannot run twice.
    if (open <= 0) return;
    if (--open == 0 && release) release();
  }
};

}  // namespace

// Yields the points before the multiplier, with the source text for the token event. For a
// shutdown the heist item and the mega flag play no part.
std::pair<int, std::string> TournamentLeaderboardController::TokenPoints(
    bool isShutdown, bool shieldedShutdown, HeistItemType heistItemType,
    bool isFromMegaHeist) const {
  const auto& base = _model->DataSO->baseTournamentData;
  if (isShutdown) {
    return shieldedShutdown ? std::pair{base.pointPerShieldShutdown, std::string("Shutdown/Shield")}
                            : std::pair{base.pointPerShutdown, std::string("Shutdown/Hit")};
  }
  const std::string heist = isFromMegaHeist ? "MegaHeist" : "Heist";
  switch (heistItemType) {
    case HeistItemType::Silver:
      return {base.pointPerCoinHeist, heist + "/Coin"};
    case HeistItemType::Money:
      return {base.pointPerMoneyHeist, heist + "/Money"};
    case HeistItemType::Diamond:
      return {base.pointPerDiamondHeist, heist + "/Diamond"};
    case HeistItemType::Gold:
      return {base.pointPerGoldHeist, heist + "/Gold"};
  }
  // Reached only by a value outside the cases above; it earns nothing.
  return {0, heist};
}

// Describes only the first reward of the current milestone. The text depends on the type: the
// shown amount for cash and power-ups, the plain count for dice, and the number of the type for
// albums and pawns, so a reader has to look at the type first. The temporary reward objects are
// built only for their ShowAmount().
std::optional<std::pair<RewardItems, std::string>>
TournamentLeaderboardController::GetRewardTypeAndAmount() {
  const config::Reward* first = _model->CurrentMilestoneFirstReward();
  // A configuration slip must not hold the board: it is logged and the award goes on.
  if (first == nullptr) {
    engine::Log::Error("Daily tournament: No rewards found. (milestone ",
                       _model->DataJson->CurrentMilestone, ")");
    return std::nullopt;
  }
  if (const auto* cash = first->As<config::CashReward>())
    return std::pair{
        RewardItems::Money,
        CashReward(cash->cashAmount, cash->cashRelatedStore, cash->cashPercentage).ShowAmount()};
  if (const auto* dice = first->As<config::DiceReward>())
    return std::pair{RewardItems::Dice, std::to_string(dice->diceAmount)};
  if (const auto* powerUp = first->As<config::PowerUpReward>())
    return std::pair{RewardItems::PowerUp,
                     PowerUpReward(powerUp->type, powerUp->durationMin).ShowAmount()};
  if (const auto* album = first->As<config::AlbumReward>())
    return std::pair{RewardItems::Album, std::to_string(static_cast<int>(album->albumType))};
  if (const auto* pawn = first->As<config::PawnReward>())
    return std::pair{RewardItems::Pawn, std::to_string(static_cast<int>(pawn->pawnType))};
  engine::Log::Error("Daily tournament: Unknown reward type of milestone ",
                     _model->DataJson->CurrentMilestone);
  return std::nullopt;
}

// Reads the document at the moment of the call, so it has to be called after ApplyTokens for the
// score to include the award.
void TournamentLeaderboardController::SendUpdateEvent(const std::string& suffix, int rank) {
  if (!_model) return;
  const TournamentLeaderboardJsonData& doc = *_model->DataJson;
  Vevivediv::SendDesignEvent("LiveOps",
                             "LeaderboardTournament/" + _model->RunningTournament().name + suffix,
                             {{"Duration", _model->RemainSeconds()},
                              {"Score", doc.TotalToken},
                              {"Rank", rank},
                              {"MaxTokens", _model->MaxTokens()},
                              {"City", _model->dataManager().GetCityLevel()},
                              {"Round", doc.CurrentRound}});
}

// Notes a raid's outcome in the preferences until GetToken or PayOwedTokensIE pays it. The
// multiplier is stored as it is now, because the player may have changed it by the time of the
// payment.
void TournamentLeaderboardController::OweToken(bool isShutdown, bool shieldedShutdown,
                                               HeistItemType heistItemType, bool isFromMegaHeist) {
  // The outcome is kept, not its points: the collect may come before this
  // component has started (a raid of an earlier run paid at the start).
  DataManager* data = _model ? &_model->dataManager() : DataManager::Instance();
  if (data == nullptr) return;
  platform::PlayerPrefs& prefs = data->Prefs();
  // The last argument turns parse exceptions off: unreadable text gives a discarded value, which
  // is not an array, and the next line starts a new list in its place.
  nlohmann::json owed = nlohmann::json::parse(prefs.GetString(kOwedTokenKey, "[]"), nullptr, false);
  if (!owed.is_array()) owed = nlohmann::json::array();
  // One raid is owed at a time; a few more are kept, never an unbounded list.
  if (owed.size() >= kMaxOwedRaids) {
    engine::Log::Error("Daily tournament: ", owed.size(),
                       " raids' tokens are owed already; this raid's are dropped");
    return;
  }
  owed.push_back({{"Shutdown", isShutdown},
                  {"Shielded", shieldedShutdown},
                  {"HeistItem", static_cast<int>(heistItemType)},
                  {"Mega", isFromMegaHeist},
                  {"Multiplier", data->GetGameMultiplier()}});
  prefs.SetString(kOwedTokenKey, owed.dump());
}

// Empties the debt and adds all its raids into one amount. Nothing is returned when no debt exists
// or it cannot be read. The key is deleted before the parsing, so an unreadable text is reported
// once and not at every start. Callers have to commit afterwards, through the award or directly.
std::optional<TournamentLeaderboardController::OwedTokens>
TournamentLeaderboardController::TakeOwedTokens() {
  DataManager* data = _model ? &_model->dataManager() : DataManager::Instance();
  if (data == nullptr || !data->Prefs().HasKey(kOwedTokenKey)) return std::nullopt;
  const std::string text = data->Prefs().GetString(kOwedTokenKey, "");
  data->Prefs().DeleteKey(kOwedTokenKey);
  if (!_model) return std::nullopt;
  // The list counts as a whole: one raid with a missing field, a wrong type or an unknown item
  // discards all of them, and no partial sum is paid.
  try {
    const nlohmann::json owed = nlohmann::json::parse(text);
    if (!owed.is_array() || owed.empty()) throw std::runtime_error("not a list of raids");
    OwedTokens tokens;
    for (const nlohmann::json& raid : owed) {
      const int item = raid.at("HeistItem").get<int>();
      // Gold is taken as the highest item number. An item added after it would be rejected here
      // until this limit is raised.
      if (item < 0 || item > static_cast<int>(HeistItemType::Gold))
        throw std::runtime_error("unknown heist item " + std::to_string(item));
      const auto [base, from] =
          TokenPoints(raid.at("Shutdown").get<bool>(), raid.at("Shielded").get<bool>(),
                      HeistItemType(item), raid.at("Mega").get<bool>());
      // These three are overwritten by each raid and end up describing the last one; only the
      // amount is a sum. Raids of 3 points at 10 and 2 points at 5 give amount 40 with base 2 and
      // multiplier 5.
      tokens.base = base;
      tokens.from = from;
      // A stored multiplier of 0 or less counts as 1, so the raid still earns its base points.
      tokens.multiplier = std::clamp(raid.at("Multiplier").get<int>(), 1, 1'000'000);
      // Added in 64 bits and then capped, so large multipliers do not overflow. The callers narrow
      // the amount to int, which the cap has to allow for.
      tokens.amount =
          std::min<int64_t>(tokens.amount + int64_t(base) * tokens.multiplier, kMaxOwedTokens);
    }
    return tokens;
  } catch (const std::exception& e) {
    engine::Log::Error("Daily tournament: the owed raid tokens are unreadable (", e.what(),
                       "); they are dropped: ", text);
    return std::nullopt;
  }
}

// Pays a debt left by an earlier run. It holds off while the roll is blocked or rewards are on
// screen, since the award stops the roll and may open reward panels itself.
engine::Routine TournamentLeaderboardController::PayOwedTokensIE() {
  // As the raid's own return would: once the board is the player's again.
  co_await engine::WaitUntil([] {
    GameManager* hub = GameManager::instance();
    IRewardManager* panel = IUiRewardPanel::Current().rewardManager();
    return hub && hub->canRollAgain && hub->rollBlockerCount == 0 &&
           !(panel && panel->IsShowingRewards());
  });
  DataManager* data = _model ? &_model->dataManager() : nullptr;
  // Tested again after the wait, because a raid returning meanwhile may have paid the debt through
  // GetToken.
  if (data == nullptr || !data->Prefs().HasKey(kOwedTokenKey)) co_return;
  engine::Log::Info(
      "Daily tournament: the tokens of a raid collected before the last exit are "
      "added now");
  std::optional<OwedTokens> owed = TakeOwedTokens();
  // With nothing to pay, or no tournament to pay into, the removal of the key still has to be
  // committed, or the debt could be back at the next start.
  if (!owed || !TournamentIsRunning) {
    data->CommitPlayerState();
    co_return;
  }
  AwardTokens(owed->base, owed->from, owed->multiplier, int(owed->amount));
}

// Entry point of a raid's return. An owed amount takes precedence and the arguments are then not
// used: the debt already contains this raid, and adding both would count it twice.
void TournamentLeaderboardController::GetToken(bool isShutdown, bool shieldedShutdown,
                                               HeistItemType heistItemType, bool isFromMegaHeist) {
  // The raid's collect may have owed its tokens already: they are added (and
  // the debt dropped) in the award's own commit.
  std::optional<OwedTokens> owed = TakeOwedTokens();
  if (!TournamentIsRunning || !_model) {
    if (owed) {
      engine::Log::Warning("Daily tournament: no tournament runs; owed raid tokens are dropped");
      if (DataManager* data = DataManager::Instance()) data->CommitPlayerState();
    }
    return;
  }
  if (owed) {
    AwardTokens(owed->base, owed->from, owed->multiplier, int(owed->amount));
    return;
  }
  const auto [base, from] =
      TokenPoints(isShutdown, shieldedShutdown, heistItemType, isFromMegaHeist);
  const int multiplier = _model->dataManager().GetGameMultiplier();
  AwardTokens(base, from, multiplier, base * multiplier);
}

// The order matters: the token event reads the document as it was, ApplyTokens changes it, the
// rewards are built from what was completed, and one commit stores everything. Only then do the
// submission and the animation start, so neither can show or send tokens that are not saved.
// Callers make sure that _model is set.
void TournamentLeaderboardController::AwardTokens(int base, const std::string& from, int multiplier,
                                                  int amount) {
  gettingMilestoneReward = false;
  DataManager& data = _model->dataManager();
  TournamentLeaderboardJsonData& doc = *_model->DataJson;
  // Taken before the award is applied, so the events and the prizes name the tournament in which
  // the tokens were earned.
  const int index = _model->CurrentTournament();
  const auto& tournament = _model->Tournament(index);
  GameManager* hub = GameManager::instance();
  // Matched by ContinueRollDice in the release callback below; each path through this method has
  // to lead there, or the board stays blocked.
  if (hub) hub->ForceStopRollDice();

  // The token event, from the state before the award.
  const bool finished = doc.FinishedMilestones;
  // Once all milestones are finished the bar no longer counts and the total is reported instead.
  // With 4 tokens on the bar and an award of 6 the event says 4 and 10, even if the award fills
  // the bar on the way.
  const int previous = finished ? doc.TotalToken : doc.CurrentToken;
  Vevivediv::SendGameplayEvent(
      "Gameplay/TLToken",
      {{"Token", "TLToken"},
       {"TournamentName", tournament.name},
       {"From", from},
       {"PickupCount", amount},
       {"Base", base},
       {"Multiplier", multiplier},
       {"PreviousCount", previous},
       {"NewCount", previous + amount},
       {"CurrentMilestone", finished                ? doc.CurrentMilestone + 1
                            : doc.EnteredTournament ? doc.CurrentMilestone
                                                    : -1},
       {"NextMilestoneCount", finished ? -1
                              : doc.EnteredTournament
                                  ? _model->MilestoneTokenRequired()
                                  : TournamentLeaderboardModel::kMinimumTokenToEnter},
       {"MaxTokens", _model->MaxTokens()},
       {"City", data.GetCityLevel()},
       {"Round", doc.CurrentRound}});

  const TokenAward award = ApplyTokens(*_model, amount);
  const std::string prefix =
      "Tournament Leaderboard Rewards:" + tournament.name + std::to_string(index + 1) + ":";
  // Entering is reported as milestone 0; the real milestones follow from 1.
  if (award.entered) {
    outsideevents::Design(prefix + "0:" + std::to_string(multiplier) + ":Round" +
                          std::to_string(doc.CurrentRound));
    ScheduleFinishNotification();
    SendUpdateEvent("/Unlock", TournamentLeaderboardModel::kStartRank);
  }
  // A negative firstCompleted means that no milestone was filled, and the loop does not run. For
  // milestones 1 to 2 it sends the numbers 2 and 3.
  for (int m = award.firstCompleted; m >= 0 && m <= award.lastCompleted; ++m)
    outsideevents::Design(prefix + std::to_string(m + 1) + ":" + std::to_string(multiplier));

  // What the award owes, handed over with the earning in one commit.
  auto hold = std::make_shared<RollHold>();
  // The one part that is always there is the flight. Each reward set adds its own before anything
  // can finish, so the count cannot reach zero early.
  hold->open = 1;
  // Chosen now, not when the event is sent: -1 if the milestones were finished before, the rank of
  // the last answered submission once the player has entered, and the start rank before that.
  const int updateRank = award.wasFinished ? -1
                         : award.wasEntered || award.entered
                             ? onlineRank
                             : TournamentLeaderboardModel::kStartRank;
  // The award that finishes the last milestone sends no update event.
  const bool sendUpdate = !award.finishedMilestones;
  std::weak_ptr<bool> alive = alive_;
  // The roll is given back even if the controller has gone by then. Only the event needs `this`,
  // so only the event depends on the alive flag.
  hold->release = [this, alive, sendUpdate, updateRank] {
    if (GameManager* h = GameManager::instance()) h->ContinueRollDice(true);
    if (auto live = alive.lock(); live && *live && sendUpdate)
      SendUpdateEvent("/Update", updateRank);
  };
  std::vector<RewardSetRequest> sets;
  if (award.lastCompleted >= 0) {
    gettingMilestoneReward = true;
    if (auto set = MilestoneRewardSet(award.firstCompleted, award.lastCompleted, tournament.name,
                                      tournament.ThemeObjects.TournamentPanelTitleSprite)) {
      ++hold->open;
      // The set's own callback is moved into the new one and runs first, so its work is done
      // before the roll can be released.
      set->doAfterReward = [after = std::move(set->doAfterReward), hold] {
        if (after) after();
        hold->Done();
      };
      sets.push_back(std::move(*set));
    }
    nextClaimableMilestoneIndex = award.lastCompleted + 1;
  }
  // True only for the award that completes the list, so later awards do not pay the big reward
  // again. It consists of the first dice entry; without one no set is added.
  if (award.finishedMilestones) {
    int bigDice = 0;
    for (const config::Reward& reward : tournament.bigReward)
      if (const auto* dice = reward.As<config::DiceReward>()) {
        bigDice = dice->diceAmount;
        break;
      }
    if (bigDice > 0) {
      ++hold->open;
      RewardSetRequest set;
      set.items = {std::make_shared<RewardManagerDice>(std::make_shared<DiceReward>(bigDice))};
      set.reason = "TournamentLeaderboard/BigReward";
      set.header =
          std::make_shared<CustomRewardHeaderConfig>(_model->DataSO->rewardPanelBigRewardHeader);
      set.doAfterReward = [hold, bigDice, name = tournament.name] {
        RewardResourceEvents(0, bigDice, name);
        hold->Done();
      };
      set.style = RewardStyle::None;
      set.panelForceActive = false;
      set.extraParticle = true;
      set.popScene = SceneType::Board;
      sets.push_back(std::move(set));
    }
  }
  IRewardManager* panel = IUiRewardPanel::Current().rewardManager();
  // The dropped sets will never call Done(), so the count goes back to the flight alone. Otherwise
  // the roll would stay held for good.
  if (!sets.empty() && panel == nullptr) {
    engine::Log::Error("Daily tournament: no reward panel; the milestone rewards cannot be paid");
    hold->open = 1;
    sets.clear();
  }
  // Exactly one of the two commits: with rewards the panel's hand-over stores the earning together
  // with them, without rewards it is done here.
  if (sets.empty())
    data.CommitPlayerState();
  else
    panel->GetRewardSets(std::move(sets));
  // Tested after ApplyTokens, so the award that enters the player already submits its score.
  // Nobody waits for the answer.
  if (doc.EnteredTournament) StartCoroutine(SendTotalTokenOnline(nullptr));

  StartCoroutine(AddTournamentToken(award, [hold] { hold->Done(); }));
}

// Combines the rewards of milestones first to last, both included, into one set. An index outside
// the list is logged and skipped, and the others are still paid. The collected pointers refer to
// the configuration's own lists.
std::optional<RewardSetRequest> TournamentLeaderboardController::MilestoneRewardSet(
    int first, int last, const std::string& name, const std::string& header) {
  std::vector<const config::RewardList*> paid;
  const auto& milestones = _model->RunningTournament().milestoneData;
  for (int m = first; m <= last; ++m) {
    if (m < 0 || m >= static_cast<int>(milestones.size())) {
      engine::Log::Error("Milestone index ", m, " is out of bounds.");
      continue;
    }
    paid.push_back(&milestones[std::size_t(m)].rewards);
  }
  auto set = SummedMilestoneRewards(paid, "TournamentLeaderboard/Milestone", header, name);
  // Box style is for more than one milestone of the range, even one left out.
  if (set) set->style = first != last ? RewardStyle::Box : RewardStyle::None;
  return set;
}

// Shows an award that is already saved: a pause, the flight, the bar, then the unlocking. The
// award is taken by value because the caller has returned long before the end.
engine::Routine TournamentLeaderboardController::AddTournamentToken(TokenAward award,
                                                                    std::function<void()> after) {
  co_await engine::Wait(1.0);
  // From the middle of the board to the icon.
  auto arrived = std::make_shared<bool>(true);
  GameManager* hub = GameManager::instance();
  if (hub && hub->currencyManager && _viewIcon && award.amount > 0) {
    *arrived = false;
    hub->currencyManager->AddTournamentToken(award.amount, engine::Vector3{540, 1000, 0},
                                             &_viewIcon->gameObject().transform(), {},
                                             [arrived] { *arrived = true; });
  }
  auto flown = engine::WaitUntil([arrived] { return *arrived; });
  co_await flown;
  // Without an icon an empty routine takes the place of the bar's animation.
  engine::Routine bar = _viewIcon ? _viewIcon->PlayAward(award.steps) : engine::Routine();
  co_await bar;
  // The lock opens only after the bar has been seen to fill.
  if (_viewIcon && award.entered) _viewIcon->SetLock(false, false);
  // Has to be reached even when nothing was shown, because the callback ends the flight's part of
  // the roll hold.
  if (after) after();
}

}  // namespace game
