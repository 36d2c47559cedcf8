// The bot friends: the triggers that bring them, their answers, and their
// simulated net worth.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/social/Friends/FriendsController.h"

namespace game {
namespace {

// `value` truncated toward zero into 32 bits; an infinite or out-of-range
// product gives the lowest 32-bit integer.
int TruncateToInt(float value) {
  // 2147483648.0f is 2^31, the first value too large for an int. The largest int itself has no
  // exact float, so the upper test uses >= against 2^31, while -2^31 is exact and still converts.
  // Casting outside this range is undefined behaviour, hence the early return, which also takes
  // NaN.
  if (!std::isfinite(value) || value >= 2147483648.0f || value < -2147483648.0f)
    return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

// Walks the whole table, so one jump in `amount` can fire several triggers. With thresholds 5 and
// 10, an amount of 12 fires both, and a later 15 fires neither because both are in
// `triggeredSoFar`.
void FriendsController::CheckTrigger(const std::vector<Trigger>& triggers,
                                     TriggeredMap& triggeredSoFar,
                                     config::BotFriendCondition condition, int64_t amount,
                                     const std::function<void(int)>& doAfterNewTrigger) {
  for (const Trigger& trigger : triggers) {
    if (trigger.condition != condition || amount < trigger.conditionAmount) continue;
    std::vector<int>& fired = triggeredSoFar[condition];
    // A trigger is remembered by its threshold alone, so two rows with the same condition and
    // amount count as one and the earlier row wins.
    if (std::find(fired.begin(), fired.end(), trigger.conditionAmount) != fired.end()) continue;
    // Recorded before the callback runs: the trigger is spent even when too few free rivals are
    // left to bring the full `friendCount`.
    fired.push_back(trigger.conditionAmount);
    doAfterNewTrigger(trigger.friendCount);
  }
}

void FriendsController::CheckBotFriendTrigger(config::BotFriendCondition condition,
                                              int32_t amount) {
  if (!Ready()) return;
  // Suggestions and requests keep separate fired lists, so the same threshold can bring one of
  // each.
  CheckTrigger(Config().botFriendSuggestions, Doc().BotSuggestionTriggered, condition, amount,
               [this](int count) { AddSuggestionBotFriend(count); });
  CheckTrigger(Config().botFriendRequests, Doc().BotRequestTriggered, condition, amount,
               [this](int count) { AddRequestBotFriend(count); });
}

void FriendsController::CheckBotFriendTriggerCash(uint64_t amount) {
  if (!Ready()) return;
  // Unsigned comparison: a negative threshold never fires, a total beyond
  // the signed range still reaches every threshold.
  const int64_t capped = amount > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                             ? std::numeric_limits<int64_t>::max()
                             : static_cast<int64_t>(amount);
  // CheckTrigger compares signed values, where any total reaches a negative threshold. Such rows
  // are therefore dropped here before the call.
  std::vector<Trigger> reachable;
  for (const Trigger& trigger : Config().botFriendRequests)
    if (trigger.conditionAmount >= 0) reachable.push_back(trigger);
  CheckTrigger(reachable, Doc().BotRequestTriggered, config::BotFriendCondition::CollectCash,
               capped, [this](int count) { AddRequestBotFriend(count); });
}

void FriendsController::AddSuggestionBotFriend(int friendCount) {
  for (int i = 0; i < friendCount; ++i) {
    auto index = ChooseRandomNewRivalIndex();
    if (!index) break;
    // Stored before the next draw, because ChooseRandomNewRivalIndex reads the used indexes afresh
    // on each call; collecting the draws first could give the same rival twice.
    Doc().SuggestedFriendBotIndexes.push_back(*index);
  }
  CheckIconNotification();
}

void FriendsController::AddRequestBotFriend(int friendCount) {
  for (int i = 0; i < friendCount; ++i) {
    auto index = ChooseRandomNewRivalIndex();
    if (!index) break;
    Doc().RequestedFriendBotIndexes.push_back(*index);
  }
  CheckIconNotification();
}

// Gives nullopt when no rival is free; missing rival data counts as zero rivals and ends the same
// way. Callers stop their loop on it.
std::optional<int> FriendsController::ChooseRandomNewRivalIndex() {
  const config::RivalsDataSO* rivals = Data().rivalsDataSO;
  const int count = rivals != nullptr ? static_cast<int>(rivals->rivalInfos.size()) : 0;
  const std::vector<int> used = _model->AllUsedBotIndexes();
  // A uniform draw from the free indexes: with every index in use there is
  // nothing to draw, and the trigger adds fewer bots.
  std::vector<int> free;
  for (int i = 0; i < count; ++i)
    if (std::find(used.begin(), used.end(), i) == used.end()) free.push_back(i);
  if (free.empty()) {
    engine::Log::Warning("Every rival is already a bot friend, suggested, requested or invited");
    return std::nullopt;
  }
  // The upper bound of the integer Range is exclusive, so the size itself can be passed without
  // reading past the end.
  return free[static_cast<std::size_t>(Data().Rng().Range(0, static_cast<int>(free.size())))];
}

void FriendsController::AcceptBotFriendInvite(int botIndex, int botNetWorth) {
  if (!Ready()) return;
  // A bot that never asked (or whose request was answered already) is not
  // befriended: a second accept would list the friend twice.
  if (!RemoveBotFriendInvite(botIndex)) return;
  AddFriend(botIndex, Data().Clock().Now(), botNetWorth);
  // Comes after AddFriend so that the count handed to the chest is read with the new friend
  // already in the list.
  if (communityChest != nullptr) communityChest->AddedNewFriendInRunTime(GetFriendCount());
}

// Erases the first match only. The result tells the accept methods whether the bot was really
// waiting, which is what stops a repeated tap from being handled twice.
bool FriendsController::RemoveBotFrom(std::vector<int>& list, int botIndex,
                                      const char* missingLog) {
  auto found = std::find(list.begin(), list.end(), botIndex);
  if (found == list.end()) {
    engine::Log::Warning(missingLog);
    return false;
  }
  list.erase(found);
  CheckIconNotification();
  return true;
}

bool FriendsController::RemoveBotFriendInvite(int botIndex) {
  return Ready() &&
         RemoveBotFrom(Doc().RequestedFriendBotIndexes, botIndex, "This Index did not Invite you");
}

// The suggestion is used up whatever follows. The first row whose inclusive range holds the
// current bot friend count decides, with -1 as no upper limit, and it gets a single roll: at a
// success rate of 0.3, a draw of 0.5 leaves the bot neither suggested nor invited.
void FriendsController::AcceptSuggestedBotFriend(int botIndex) {
  if (!Ready() || !RemoveSuggestedBotFriend(botIndex)) return;
  const int n = static_cast<int>(Doc().BotFriends.size());
  for (const auto& info : Config().botInvitationInfos) {
    if (info.minFriendCount > n || (info.maxFriendCount != -1 && n > info.maxFriendCount)) continue;
    if (Data().Rng().Value() <= info.successRate) {
      // The net worth is fixed now and carried to the friendship; CheckForInvitedFriends turns the
      // entry into a friend once the date has passed.
      Doc().InvitedBots.push_back({botIndex, CalculateBotNetWorth(botIndex),
                                   Data().Clock().Now().AddHours(info.responseTimeInHour)});
    }
    return;
  }
  engine::Log::Warning("Could not find Suggested friend Info");
}

bool FriendsController::RemoveSuggestedBotFriend(int botIndex) {
  return Ready() && RemoveBotFrom(Doc().SuggestedFriendBotIndexes, botIndex,
                                  "This Bot was not suggested to you");
}

void FriendsController::CheckForInvitedFriends() {
  if (!Ready()) return;
  const engine::DateTime now = Data().Clock().Now();
  // Due bots are copied out first because the second loop erases from InvitedBots, which would
  // invalidate iterators into it.
  std::vector<FriendJsonData::InvitedBotData> due;
  for (const auto& bot : Doc().InvitedBots)
    if (now >= bot.AcceptInviteDate) due.push_back(bot);
  if (!due.empty()) Doc().HasNewTimeline = true;
  for (const auto& bot : due) {
    auto& invited = Doc().InvitedBots;
    invited.erase(std::find(invited.begin(), invited.end(), bot));
    // The friendship is dated to when the bot was due to answer, not to when this check happened
    // to run.
    AddFriend(bot.Index, bot.AcceptInviteDate, bot.NetWorth);
  }
}

void FriendsController::AddFriend(int rivalIndex, const engine::DateTime& friendShipStartTime,
                                  int botNetWorth) {
  Doc().BotFriends.emplace_back(rivalIndex, botNetWorth);
  Doc().BotAddFriendTimelines.push_back({rivalIndex, friendShipStartTime, botNetWorth});
  Doc().HasNewTimeline = true;
  CheckIconNotification();
}

// Scales the player's XP by a multiplier between the two configured bounds. With bounds 0.5 and
// 1.5, r = 0.25 gives 0.75, so 1000 XP becomes 750. The result stays stable for a rival while XP
// and config do.
int32_t FriendsController::CalculateBotNetWorth(int rivalIndex) {
  if (!Ready()) return 1;
  // A fresh generator seeded with the rival: the same rival always draws the
  // same r in [0, 1).
  engine::Random seeded(static_cast<uint64_t>(static_cast<uint32_t>(rivalIndex)));
  // Keeps the top 24 bits and divides by 2^24. A float holds 24 bits exactly, so r cannot round up
  // to 1.
  const float r = static_cast<float>(seeded.NextU64() >> 40) / 16777216.0f;
  const float lo = Config().botStartingNetworthMinMultiplier;
  const float hi = Config().botStartingNetworthMaxMultiplier;
  const float m = lo + (hi - lo) * r;
  const int v = TruncateToInt(m * static_cast<float>(Data().GetXP()));
  // Also catches the lowest integer that TruncateToInt returns for a product out of range.
  if (v < 1) return 1;
  return std::min(v, maxAvailableXp);
}

void FriendsController::UpdateBotFriendNetworthAfterUpgrade() {
  if (!Ready()) return;
  auto& bots = Doc().BotFriends;
  const int k = std::min(static_cast<int>(bots.size()), Config().botProgressionAfterUpgradeCount);
  for (int position : GetRandomIndexes(bots.size(), k)) {
    auto& bot = bots[static_cast<std::size_t>(position)];
    bot.Networth = std::min(bot.Networth + UpgradeNetworthProgression(), maxAvailableXp);
  }
}

// Picks an item by running total. With chances 0.5, 0.3 and 0.2, a draw of 0.6 passes 0.5 and
// stops at 0.8, the second item. Chances adding up to less than 1 leave a gap that yields 0.
int FriendsController::UpgradeNetworthProgression() {
  const float r = Data().Rng().Value();
  float sum = 0;
  for (const auto& item : Config().botProgressionAfterUpgradeItems) {
    sum += item.chance;
    if (r <= sum) return item.extraNetworth;
  }
  engine::Log::Warning("Could not find upgrade progress!");
  return 0;
}

void FriendsController::UpdateBotFriendsBeforeThreeDays() {
  auto& bots = Doc().BotFriends;
  const int k =
      std::min(static_cast<int>(bots.size()), Config().botProgressionLessThanThreeDaysCount);
  for (int position : GetRandomIndexes(bots.size(), k)) {
    auto& bot = bots[static_cast<std::size_t>(position)];
    // The + 1 makes the configured maximum reachable, since Range excludes its upper bound.
    const int gain = Data().Rng().Range(Config().botProgressionLessThanThreeDaysMinNetworth,
                                        Config().botProgressionLessThanThreeDaysMaxNetworth + 1);
    bot.Networth = std::min(bot.Networth + gain, maxAvailableXp);
  }
}

// Sets the net worth to a multiple of the player's XP instead of adding to it. At 1000 XP a
// multiplier of 1.5 gives 1500, and that bot is no candidate again until the player reaches 1500.
void FriendsController::UpdateBotFriendsAfterThreeDays() {
  const int xp = Data().GetXP();
  std::vector<FriendJsonData::BotFriendData> candidates;
  for (const auto& bot : Doc().BotFriends)
    if (bot.Networth <= xp) candidates.push_back(bot);
  if (candidates.empty()) return;
  const int k =
      std::min(static_cast<int>(candidates.size()), Config().botProgressionAfterThreeDaysCount);
  for (int position : GetRandomIndexes(candidates.size(), k)) {
    const int index = candidates[static_cast<std::size_t>(position)].Index;
    const float m = Data().Rng().Range(Config().botProgressionAfterThreeDaysMinMultiplier,
                                       Config().botProgressionAfterThreeDaysMaxMultiplier);
    // The candidates are copies, so the stored bot has to be found again by its Index before it
    // can be changed.
    auto bot = std::find_if(Doc().BotFriends.begin(), Doc().BotFriends.end(),
                            [index](const auto& b) { return b.Index == index; });
    if (bot == Doc().BotFriends.end()) {
      engine::Log::Warning("Could not find user with id: ", index);
      continue;
    }
    bot->Networth = std::min(TruncateToInt(m * static_cast<float>(xp)), maxAvailableXp);
  }
}

// Returns `count` distinct positions by a partial shuffle. A count that is negative or above the
// size falls back to one position, or none for an empty source.
std::vector<int> FriendsController::GetRandomIndexes(std::size_t sourceSize, int count) {
  const int n = static_cast<int>(sourceSize);
  if (count < 0 || count > n) {
    engine::Log::Warning("Count is not correct for GetRandomItems!");
    count = std::min(1, n);
  }
  std::vector<int> positions(sourceSize);
  for (int i = 0; i < n; ++i) positions[static_cast<std::size_t>(i)] = i;
  for (int i = 0; i < count; ++i) {
    // Drawing from i upward leaves the positions already chosen in place, which is what keeps them
    // distinct. For n = 4 and count = 2, the draws cover 0 to 3, then 1 to 3.
    const int j = Data().Rng().Range(i, n);
    std::swap(positions[static_cast<std::size_t>(i)], positions[static_cast<std::size_t>(j)]);
  }
  positions.resize(static_cast<std::size_t>(count));
  return positions;
}

engine::Routine FriendsController::RemoveBotFriend(int botIndex) {
  co_await engine::Wait(Data().Rng().Range(1.0f, 2.0f));
  // Checked after the wait, since the state may have changed while the routine was suspended. The
  // waiting panel closes either way.
  if (Ready()) {
    std::erase_if(Doc().BotFriends, [botIndex](const auto& b) { return b.Index == botIndex; });
  }
  CloseWaitingPanel();
}

}  // namespace game
