// The timeline: the rows of its four sources, the claims of the chest-help
// entries' dice (one row, or all at once) and the merge of the server's
// timeline with the claims already made.

#include <algorithm>

#include "engine/core/Log.h"
#include "game/backend/Server/ApiEndpoints.h"
#include "game/backend/Server/ReplyRecords.h"
#include "game/backend/Server/ServerRequestHandler.h"
#include "game/core/Data/AttackReport.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/Features/Ui/IUiRewardPanel.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardManagerDice.h"
#include "game/social/Friends/FriendReplyCheck.h"
#include "game/social/Friends/FriendsController.h"
#include "game/social/Friends/FriendsPanelView.h"
#include "game/ui/Timer/TimePassedText.h"

namespace game {
namespace {

constexpr const char* kShutdownText = "اقدام به خراب کردن ملک تو کرد";
// Replace puts the lost amount where {0} stands; the sprite tag after it stays in the text.
constexpr const char* kHeistText = "از شما {0}<sprite=0> در سرقت بانک دزدید.";
constexpr const char* kRentText = "از شما {0}<sprite=0> گرفت.";
constexpr const char* kNewFriendText = "دوست جدید";
constexpr const char* kChestHelpText = "تونست با کمک تو صندوق دوستیش رو باز کنه";
// Compared with the "type" of a server entry. TimelineRows shows only this type and the next one,
// and only this one carries dice.
constexpr const char* kChestHelpType = "community-chest";
constexpr const char* kAddFriendType = "add-friend";
// The claimed server ids kept: far more than a timeline reply lists.
constexpr std::size_t kMaxClaimedIds = 500;
// Server ids are short tokens (they travel in a path).
constexpr std::size_t kMaxTimelineIdLength = 64;

// Accepts 1 to 64 of the allowed characters, because the id becomes part of the claim request's
// path. An entry that fails this can still be claimed on the device; only the message to the
// backend is held back.
bool ValidTimelineId(const std::string& id) {
  if (id.empty() || id.size() > kMaxTimelineIdLength) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
  });
}

// Fills in the first {0} only. A text without the placeholder comes back unchanged.
std::string Replace(std::string text, const std::string& amount) {
  const auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, amount);
  return text;
}

// A key the report doesn't have reads as 0, so a heist without "LostAmount" shows 0 and a shutdown
// without "Blocked" gets the plain shutdown icon.
uint64_t Outcome(const AttackReport& report, const char* key) {
  const auto found = report.outcome.find(key);
  return found != report.outcome.end() ? found->second : 0;
}

void ResourceEvent(int dice, const char* itemId) {
  outsideevents::Earned("Dice", dice, "Liveops", itemId);
}

}  // namespace

// Brings a server date onto this device's local clock, so that it can be compared with Now() and
// with the bots' dates. With an offset of 210 minutes, 10:00 UTC becomes 13:30; left as it was,
// the entry would look three and a half hours older than it is.
engine::DateTime FriendsController::OnlineDate(const std::string& text) {
  const auto parsed = engine::DateTime::Parse(text);
  if (!parsed) {
    // At most 40 characters of the text are logged. The MinValue returned below keeps the entry in
    // the timeline but sorts it to the end of its group.
    engine::Log::Warning("Timeline: unreadable date '", text.substr(0, 40), "'");
    return engine::DateTime::MinValue();
  }
  const int offset = Data().Clock().UtcOffsetMinutes();
  switch (parsed->Kind()) {
    case engine::DateTimeKind::Utc:
      return parsed->ToLocalTime(offset);
    case engine::DateTimeKind::Local:
      // A text with its own offset: the same moment on this device's clock.
      return parsed->ToUniversalTime().ToLocalTime(offset);
    // A date that names no zone can't be converted and is taken as it stands.
    case engine::DateTimeKind::Unspecified:
      break;
  }
  return *parsed;
}

std::string FriendsController::GetTimePassedString(const engine::DateTime& date) {
  return TimePassedText(Data().Clock().Now() - date);
}

// A bot that is a friend has a stored net worth, and the timeline must show the same value as the
// leaderboard. For any other bot, such as one removed since the event, it is calculated.
int FriendsController::BotNetWorth(int rivalIndex) {
  for (const auto& bot : Doc().BotFriends)
    if (bot.Index == rivalIndex) return bot.Networth;
  return CalculateBotNetWorth(rivalIndex);
}

std::vector<ReportInfo> FriendsController::TimelineRows() {
  std::vector<ReportInfo> rows;
  if (!Ready()) return rows;
  // The common part of the rows that concern a bot. If the rival isn't found, name, picture and
  // pawn keep their defaults, but the date is still set, so the row sorts correctly.
  auto rivalRow = [this](int index, const engine::DateTime& date) {
    ReportInfo row;
    if (const auto* rival = Rival(index)) {
      row.Name = rival->persianName;
      row.Profile = PlayerPicture::FromKey(rival->profileSprite);
      row.PawnSprite = PawnSprite(rival->pawnIndex);
    }
    row.Date = date;
    row.TimePassed = GetTimePassedString(date);
    return row;
  };
  if (const auto& reports = Data().AttackReports) {
    for (const AttackReport& report : *reports) {
      ReportInfo row = rivalRow(report.rivalIndex, report.date);
      switch (report.attackType) {
        case AttackType::Shutdown:
          row.Description = kShutdownText;
          // Only an outcome of exactly 1 counts as blocked and shows the shield.
          row.Icon = Outcome(report, "Blocked") == 1 ? reportIcons.shield : reportIcons.shutdown;
          break;
        case AttackType::Heist:
          row.Description = Replace(kHeistText, std::to_string(Outcome(report, "LostAmount")));
          row.Icon = reportIcons.heist;
          break;
        case AttackType::Rent:
          row.Description = Replace(kRentText, std::to_string(Outcome(report, "LostAmount")));
          row.Icon = reportIcons.rent;
          break;
        default:
          break;
      }
      row.NetWorth = BotNetWorth(report.rivalIndex);
      rows.push_back(std::move(row));
    }
  }
  for (const auto& entry : Doc().BotAddFriendTimelines) {
    ReportInfo row = rivalRow(entry.Index, entry.FriendshipStartTime);
    row.Description = kNewFriendText;
    row.Icon = timelineNewFriendSprite;
    row.IsGoodNews = true;
    row.NetWorth = entry.Networth;
    rows.push_back(std::move(row));
  }
  for (const TimelineItemInfo& entry : Doc().OnlineTimeline) {
    const bool chest = entry.type == kChestHelpType;
    // Entries of other types get no row, yet they stay in OnlineTimeline, so itemId values may
    // have gaps among the rows shown.
    if (!chest && entry.type != kAddFriendType) continue;
    ReportInfo row;
    row.Name = entry.targetUserName;
    row.Profile = PictureOf(entry.targetUserIndexAvatar, entry.targetUserAvatar);
    row.PictureName = entry.targetUserAvatar;
    row.PawnSprite = PawnSprite(entry.targetUserPawnIndex);
    row.Date = OnlineDate(entry.createdDate);
    row.TimePassed = GetTimePassedString(row.Date);
    row.Description = chest ? kChestHelpText : kNewFriendText;
    row.Icon = chest ? timeLineCommunityChestRewardSprite : timelineNewFriendSprite;
    row.IsGoodNews = true;
    // The claim button hands this number back. Server entries count from 1 and bot entries from 0,
    // so both lists can hold an item 1; OnlineReport is what tells GetTimelineItemReward which
    // list to search.
    row.ItemId = entry.itemId;
    // A new-friend entry has nothing to claim and is marked as claimed whatever the server says.
    row.IsAlreadyClaimed = chest ? entry.rewardClaimed : true;
    if (chest) row.Reward = std::make_shared<DiceReward>(_model->CommunityChestDiceReward);
    row.OnlineReport = true;
    row.NetWorth = entry.targetUserNetWorth;
    rows.push_back(std::move(row));
  }
  for (const auto& entry : Doc().BotCommunityChestTimelines) {
    ReportInfo row = rivalRow(entry.Index, entry.Date);
    row.Description = kChestHelpText;
    row.Icon = timeLineCommunityChestRewardSprite;
    row.IsGoodNews = true;
    row.ItemId = entry.itemId;
    row.IsAlreadyClaimed = entry.rewardClaimed;
    row.Reward = std::make_shared<DiceReward>(_model->CommunityChestDiceReward);
    row.NetWorth = BotNetWorth(entry.Index);
    rows.push_back(std::move(row));
  }
  // Unclaimed rewards first; each group newest first, ties in source order.
  auto claimable = [](const ReportInfo& r) { return r.Reward != nullptr && !r.IsAlreadyClaimed; };
  // An unclaimed chest reward from yesterday comes before an attack from an hour ago; within the
  // same group the later date wins.
  std::stable_sort(rows.begin(), rows.end(), [&](const ReportInfo& a, const ReportInfo& b) {
    if (claimable(a) != claimable(b)) return claimable(a);
    return a.Date > b.Date;
  });
  return rows;
}

// Builds the rows and counts the visit as having seen the news. It is also the way back after a
// claim, since a fresh build shows the claimed state.
void FriendsController::OpenTimelineTab() {
  if (!Ready()) return;
  std::vector<ReportInfo> rows = TimelineRows();
  // Cleared before CheckIconNotification and before the flag is handed to the view, so both see
  // the timeline as read.
  Doc().HasNewTimeline = false;
  CheckIconNotification();
  // Uses the same test as the sort in TimelineRows, so the count equals the number of unclaimed
  // rows at the top.
  const int rewardCount =
      static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const auto& r) {
        return r.Reward != nullptr && !r.IsAlreadyClaimed;
      }));
  if (panelView != nullptr) {
    panelView->SetTimelinePart(
        rows, _model->HasNewFriendRequestOrSuggestion(), Doc().HasNewTimeline, rewardCount,
        [this](int id, std::shared_ptr<DiceReward> reward, bool online) {
          GetTimelineItemReward(id, std::move(reward), online);
        },
        [this] { GetAllTimelineRewards(); });
  }
  SendVevivedivNavigationEvent(FriendsPanelTab::Timeline);
}

// Keeps the id so that SaveTimeline recognises the claim in later replies. An entry without an id
// is left to the match by date there.
void FriendsController::RememberClaim(const TimelineItemInfo& entry) {
  if (entry.id.empty()) return;
  auto& ids = Doc().ClaimedTimelineIds;
  if (std::find(ids.begin(), ids.end(), entry.id) == ids.end()) ids.push_back(entry.id);
  // Trims from the front, where the oldest claims are: with 501 ids the first one goes.
  if (ids.size() > kMaxClaimedIds)
    ids.erase(ids.begin(), ids.begin() + std::ptrdiff_t(ids.size() - kMaxClaimedIds));
}

engine::Routine FriendsController::SendTimelineClaimIE(std::string id) {
  if (!ValidTimelineId(id)) {
    engine::Log::Warning("Timeline claim not sent: the entry's id is not valid");
    co_return;
  }
  // Leaving without sending loses nothing, because the claim is already kept on the device and
  // SaveTimeline sends it again when a reply still lists the entry as unclaimed.
  if (!CanRequest()) co_return;
  engine::Routine request = requests_->PostRequest(
      ApiEndpoints::Format(endpoints_->ClaimTimelineReward(), {id}), "{}",
      [](const std::string&) { engine::Log::Info("Timeline claim sent"); },
      [](const std::string& error) {
        // The claim stays kept on the device and is sent again at the next merge.
        engine::Log::Warning("Timeline claim failed: ", error);
      },
      true);
  co_await request;
}

// Hands the items to the reward panel, and afterReward goes along with them. Without a panel
// afterReward is not called, which is why both callers look for the panel before they mark
// anything.
void FriendsController::ShowTimelineReward(IRewardManager::ItemList items, const char* reason,
                                           std::function<void()> afterReward) {
  IRewardManager* panel = IUiRewardPanel::Current().rewardManager();
  if (panel == nullptr) {
    // No panel to pay through: nothing was granted, so nothing is marked.
    engine::Log::Error("Timeline: no reward panel; the claim waits");
    return;
  }
  panel->GetMultipleRewards(items, reason, std::make_shared<DefaultRewardHeaderConfig>(),
                            std::move(afterReward), RewardStyle::None, true, false,
                            SceneType::Board);
}

// Claims a single row. The order is fixed: check the panel, find the entry, mark it, hand over the
// dice, tell the backend. Each check that fails leaves before the mark, so the entry can still be
// claimed later.
void FriendsController::GetTimelineItemReward(int id, std::shared_ptr<DiceReward> reward,
                                              bool onlineEvent) {
  if (!Ready()) return;
  // Must come before the mark below; otherwise an entry would be used up with no panel to pay out
  // its dice.
  if (IUiRewardPanel::Current().rewardManager() == nullptr) {
    engine::Log::Error("Timeline: no reward panel; the claim waits");
    return;
  }
  std::string claimedId;
  if (onlineEvent) {
    auto& list = Doc().OnlineTimeline;
    // The type is checked along with the number, so a new-friend entry with that itemId can't pay
    // out dice.
    auto found = std::find_if(list.begin(), list.end(), [id](const auto& e) {
      return e.itemId == id && e.type == kChestHelpType;
    });
    if (found == list.end()) {
      engine::Log::Warning("Could not find the reward to claim in friends timeline!");
      // The tapped row no longer matches the data, for instance after a new reply has renumbered
      // the entries, so the tab is rebuilt from what is there now.
      OpenTimelineTab();
      return;
    }
    if (found->rewardClaimed) {
      engine::Log::Warning("Reward is already claimed for found item in friends timeline. ID: ",
                           found->itemId, " .Date: ", found->createdDate);
      OpenTimelineTab();
      return;
    }
    found->rewardClaimed = true;
    RememberClaim(*found);
    // Stays empty for a bot entry, which the backend doesn't know, and for a server entry without
    // an id. In both cases no claim is sent at the end.
    claimedId = found->id;
  } else {
    auto& list = Doc().BotCommunityChestTimelines;
    auto found =
        std::find_if(list.begin(), list.end(), [id](const auto& e) { return e.itemId == id; });
    if (found == list.end()) {
      engine::Log::Warning("Could not find the reward to claim in Bot Friends timeline!");
      OpenTimelineTab();
      return;
    }
    // Stops a second tap on the same row from paying twice.
    if (found->rewardClaimed) {
      engine::Log::Warning(
          "Reward is already claimed for found item in Bot friends timeline. Index: ", found->Index,
          " .Date: ", found->Date.ToString());
      OpenTimelineTab();
      return;
    }
    found->rewardClaimed = true;
  }
  // The row's dice are the model's, not what the caller hands in.
  const int dice = _model->CommunityChestDiceReward;
  (void)reward;
  IRewardManager::ItemList items{
      std::make_shared<RewardManagerDice>(std::make_shared<DiceReward>(dice))};
  const char* itemId = onlineEvent ? "FriendsTimeline_Player" : "FriendsTimeline_Bot";
  // The claim mark and the pending reward commit together in the hand-over.
  ShowTimelineReward(std::move(items), "ReceiveSingleForHelpingOpenCommunityChest",
                     [this, dice, itemId] {
                       ResourceEvent(dice, itemId);
                       OpenTimelineTab();
                     });
  // The backend hears of the claim only once it is saved with its reward.
  if (!claimedId.empty()) StartCoroutine(SendTimelineClaimIE(claimedId));
}

// Claims all open chest entries at once: one reward with the sum, but one analytics event per
// entry. With 3 server and 2 bot entries at 10 dice each, the panel gets 50 and five events of 10
// follow.
void FriendsController::GetAllTimelineRewards() {
  if (!Ready()) return;
  if (IUiRewardPanel::Current().rewardManager() == nullptr) {
    engine::Log::Error("Timeline: no reward panel; the claims wait");
    return;
  }
  // Read once and used for both the sum and the events, so the two agree even if the model's
  // amount changes before the callback runs.
  const int each = _model->CommunityChestDiceReward;
  int total = 0;
  std::vector<const char*> events;
  std::vector<std::string> claimedIds;
  for (auto& entry : Doc().OnlineTimeline) {
    if (entry.type != kChestHelpType || entry.rewardClaimed) continue;
    entry.rewardClaimed = true;
    RememberClaim(entry);
    // An entry without an id is marked and paid like the others; there is just no id to send.
    if (!entry.id.empty()) claimedIds.push_back(entry.id);
    total += each;
    events.push_back("FriendsTimeline_Player");
  }
  for (auto& entry : Doc().BotCommunityChestTimelines) {
    if (entry.rewardClaimed) continue;
    entry.rewardClaimed = true;
    total += each;
    events.push_back("FriendsTimeline_Bot");
  }
  IRewardManager::ItemList items;
  if (total > 0)
    items.push_back(std::make_shared<RewardManagerDice>(std::make_shared<DiceReward>(total)));
  // The callback holds its own copy of "events", because it can run after this method has
  // returned.
  ShowTimelineReward(std::move(items), "TimeLineReceiveAll", [this, each, events] {
    for (const char* itemId : events) ResourceEvent(each, itemId);
    OpenTimelineTab();
  });
  // Sent after the hand-over, as in the single claim, with one request for each id.
  for (const std::string& id : claimedIds) StartCoroutine(SendTimelineClaimIE(id));
}

// Replaces the server timeline while keeping the claims made on this device. A claim whose message
// never arrived comes back from the server as unclaimed; it is marked again here, so its dice
// can't be collected twice, and the message is repeated.
bool FriendsController::SaveTimeline(const ServerReply& json) {
  std::string error;
  if (!HasArrayMember(json, nullptr, "timeline", &error)) {
    engine::Log::Warning("Failed to Deserialize Timeline Response: ", error);
    return false;
  }
  auto parsed = ReadReplyRecord<GetTimelineResponse>(json, &error);
  if (!parsed) {
    engine::Log::Warning("Failed to parse JSON response: ", error);
    return false;
  }
  // Copied before the old list is overwritten. These entries also cover claims without an id,
  // which ClaimedTimelineIds can't hold.
  std::vector<TimelineItemInfo> kept;
  for (const auto& entry : Doc().OnlineTimeline)
    if (entry.rewardClaimed) kept.push_back(entry);
  Doc().OnlineTimeline = std::move(parsed->timeline);
  auto& fresh = Doc().OnlineTimeline;
  const auto& claimedIds = Doc().ClaimedTimelineIds;
  std::vector<std::string> resend;
  for (auto& entry : fresh) {
    if (entry.id.empty()) continue;
    // An entry is the same entry by its id, whatever its date text says now.
    if (std::find(claimedIds.begin(), claimedIds.end(), entry.id) != claimedIds.end() ||
        std::any_of(kept.begin(), kept.end(), [&](const auto& k) { return k.id == entry.id; })) {
      // Tested before the mark is set on the next line, or nothing would ever be sent again. An
      // entry the server already has as claimed needs no further message.
      if (!entry.rewardClaimed) resend.push_back(entry.id);
      entry.rewardClaimed = true;
    }
  }
  // Entries without an id (a backend that sends none) are matched by their date text.
  for (const auto& claimed : kept) {
    if (!claimed.id.empty()) continue;
    // Skipping entries already claimed makes each old claim use up a different new entry: two
    // claims with the same date text mark two entries, not the same one twice.
    auto same = std::find_if(fresh.begin(), fresh.end(), [&](const auto& e) {
      return e.id.empty() && e.createdDate == claimed.createdDate && !e.rewardClaimed;
    });
    if (same != fresh.end()) same->rewardClaimed = true;
  }
  // Numbers the entries 1 to n by their place in this reply. The number is valid only until the
  // next reply, so claims are remembered by id or date and not by itemId.
  for (std::size_t i = 0; i < fresh.size(); ++i) fresh[i].itemId = int(i) + 1;
  // Only ever raises the flag; OpenTimelineTab is where it is cleared. It runs after the merge, so
  // rewards already claimed don't count as news.
  if (std::any_of(fresh.begin(), fresh.end(),
                  [](const auto& e) { return e.type == kChestHelpType && !e.rewardClaimed; }))
    Doc().HasNewTimeline = true;
  for (const std::string& id : resend) StartCoroutine(SendTimelineClaimIE(id));
  return true;
}

// Adds a chest-help entry from a randomly picked bot friend, dated up to an hour back. Without bot
// friends nothing is added.
void FriendsController::AddFriendCommunityChestTimeline() {
  if (!Ready()) return;
  auto& bots = Doc().BotFriends;
  if (bots.empty()) return;
  const int pick = Data().Rng().Range(0, int(bots.size()));
  const int minutesAgo = Data().Rng().Range(0, 60);
  auto& list = Doc().BotCommunityChestTimelines;
  FriendJsonData::BotCommunityChestTimeline entry;
  entry.Index = bots[std::size_t(pick)].Index;
  entry.Date = Data().Clock().Now().AddMinutes(-minutesAgo);
  list.push_back(entry);
  // The new entry is at the end, so the earlier ones keep their numbers and a row already on
  // screen still points at the right entry, as long as the list has only grown.
  for (std::size_t i = 0; i < list.size(); ++i) list[i].itemId = int(i);
  // Set before CheckIconNotification, so that the check already sees the new entry.
  Doc().HasNewTimeline = true;
  CheckIconNotification();
}

}  // namespace game
