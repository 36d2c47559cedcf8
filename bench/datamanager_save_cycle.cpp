// The save cycle's cost on the main thread: the preferences store's pending
// changes and a copy of each of the 17 documents (at realistic sizes) handed
// to the background writer, which serialises, encrypts and writes them. The
// writer's work is waited for outside the timing. A synchronous variant shows
// what the same cycle costs when the frame does all of it.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/core/Data/AlbumJsonData.h"
#include "game/core/Data/AttackReport.h"
#include "game/core/Data/CommunityChestJsonData.h"
#include "game/core/Data/EventCalendarJsonData.h"
#include "game/core/Data/FriendJsonData.h"
#include "game/core/Data/MixedOfferPackData.h"
#include "game/core/Data/OnlineOfferJsonData.h"
#include "game/core/Data/PawnJsonData.h"
#include "game/core/Data/PiggyBankJsonData.h"
#include "game/core/Data/QuickWinJsonData.h"
#include "game/core/Data/RentInfo.h"
#include "game/core/Data/ShopSpecialOfferPackData.h"
#include "game/core/Data/TournamentLeaderboardJsonData.h"
#include "game/core/Data/TournamentPremiumJsonData.h"
#include "game/core/Data/TournamentSingleJsonData.h"
#include "game/core/Data/TutorialInfo.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/config/BotFriendDataSO.h"
#include "game/core/config/TutorialDataSO.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardPanel/PendingRewardList.h"
#include "game/rewards/RewardPanel/RewardManagerMoney.h"
#include "platform/fs/AppPaths.h"
#include "platform/fs/BackgroundWriter.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
using namespace game;

// A player some weeks into the game: full report history, a busy friends
// list, most of an album, the offer and tournament bookkeeping.
void FillRealisticDocuments(DataManager& m) {
  // A fixed moment instead of the clock, so every run fills the documents with the same dates and
  // their sizes stay comparable.
  const engine::DateTime when =
      engine::DateTime(2026, 4, 5, 6, 7, 8).WithKind(engine::DateTimeKind::Local, 210);
  // Each call builds its own list, so the two report documents below share no entries. Amounts and
  // times grow with the index: in a list of 30 the last report has a LostAmount of 250000 + 977 *
  // 29 = 278333 and a time 1073 minutes after the first.
  auto reports = [&](int count) {
    auto list = std::make_shared<std::vector<AttackReport>>();
    for (int i = 0; i < count; ++i)
      list->emplace_back(i % 150, static_cast<AttackType>(i % 3),
                         std::map<std::string, uint64_t>{{"LostAmount", 250000u + 977u * i}},
                         when.AddMinutes(37 * i));
    return list;
  };
  m.FutureAttacks = reports(25);
  m.AttackReports = reports(30);
  m.BoardRentInfoJson = std::make_shared<std::vector<RentInfo>>();
  // The first numbers run 3, 7, 11 up to 31. Only the third entry, 11, takes -1 where the others
  // take 40 to 47.
  for (int i = 0; i < 8; ++i)
    m.BoardRentInfoJson->push_back({3 + 4 * i, i == 2 ? -1 : 40 + i, i == 2 ? "64f1c0a2e9b3" : ""});
  m.TutorialInfoJson = std::make_shared<std::vector<TutorialInfo>>();
  for (int i = 0; i < 11; ++i)
    m.TutorialInfoJson->push_back(
        {"Tutorial" + std::to_string(i), static_cast<config::TutorialType>(i), 5, true, i < 8});
  m.MixedOfferInfoJson =
      std::make_shared<std::vector<MixedOfferPackData>>(6, MixedOfferPackData{1, false, when, 0});
  m.ShopSpecialOfferInfoJson = std::make_shared<std::vector<ShopSpecialOfferPackData>>(
      8, ShopSpecialOfferPackData{2, 1, when});
  m.TournamentSingleJson = std::make_shared<TournamentSingleJsonData>(
      TournamentSingleJsonData{true, 40, 2, 3, 1, {4, 9, 17, 22, 31}, when});
  m.TournamentLeaderboardJson = std::make_shared<TournamentLeaderboardJsonData>();
  m.TournamentLeaderboardJson->FinishReward =
      TournamentLeaderboardJsonData::TournamentLeaderboardFinishReward{1, 300, 12345, 0};
  m.AlbumJson = std::make_shared<AlbumJsonData>();
  // 12 sets of 9 cards make 108 card entries, whose last value cycles through 1, 2 and 3.
  for (int s = 0; s < 12; ++s) {
    m.AlbumJson->PlayerSets.emplace_back(s);
    for (int c = 0; c < 9; ++c)
      m.AlbumJson->PlayerSets.back().SetCards.emplace_back(s, c, 1 + c % 3);
  }
  m.QuickWinJson = std::make_shared<QuickWinJsonData>();
  m.EventCalendarJson =
      std::make_shared<EventCalendarJsonData>(EventCalendarJsonData{12, when, when});
  m.PawnJson = std::make_shared<PawnJsonData>(PawnJsonData{4, {0, 1, 4, 7, 9}});
  m.FriendJson = std::make_shared<FriendJsonData>(FriendJsonData::Create(when));
  auto& f = *m.FriendJson;
  // The three lists use the same ids (0, 3, up to 87), so each bot has an entry in all of them.
  for (int i = 0; i < 30; ++i) {
    f.BotFriends.emplace_back(i * 3, 50000 + i * 1000);
    f.BotAddFriendTimelines.push_back({i * 3, when, 50000});
    f.BotCommunityChestTimelines.push_back({i * 3, when, i % 2 == 0, i});
  }
  // The Persian names put multi-byte UTF-8 text through serialisation and encryption. The
  // leaderboard gets a copy of each friend, so the same data is written twice, as two separate
  // lists.
  for (int i = 0; i < 50; ++i) {
    f.OnlineFriends.push_back({"64f1c0a2e9b3" + std::to_string(i),
                               "بازیکن شماره " + std::to_string(i), i % 12,
                               "avatar_" + std::to_string(i), 120000 + i, i % 15});
    f.GlobalLeaderboard.push_back(f.OnlineFriends.back());
    f.OnlineTimeline.push_back(
        {"2026-04-05T06:07:08Z", "add-friend", "بازیکن", 3, "", 5000, 2, false, i});
  }
  f.BotSuggestionTriggered[config::BotFriendCondition::EnterDay] = {1, 3, 7};
  f.BotRequestTriggered[config::BotFriendCondition::ReachCity] = {2, 4};
  m.CommunityChestJson = std::make_shared<CommunityChestJsonData>();
  m.CommunityChestJson->ChosenRealFriendsUserIds = {"a", "b", "c"};
  m.PiggyBankJson = std::make_shared<PiggyBankJsonData>();
  for (int i = 0; i < 4; ++i) m.PiggyBankJson->ActivePiggyBankItems[i] = {when, 40, 1};
  m.TournamentPremiumJson = std::make_shared<TournamentPremiumJsonData>();
  m.TournamentPremiumJson->PendingTokens.push_back(
      {"premium-17", {{199, 2}, {499, 1}}, TournamentPremiumFeatureToken::Purchase});
  m.OnlineOfferJson = std::make_shared<OnlineOfferJsonData>();
  for (int i = 0; i < 6; ++i) {
    OnlineOfferItemData item;
    item.userType = "F1M2";
    item.sku = "pack_" + std::to_string(i);
    item.rewards.cash = OnlineOfferCashReward{2, 1.5f};
    item.rewards.dice = 50;
    item.rewards.powerUps = std::vector<OnlineOfferPowerUpReward>{{5, 30}};
    item.startTime = when;
    item.finishTime = when.AddHours(6);
    m.OnlineOfferJson->specialOffers.push_back(item);
  }
}

// Holds everything a save needs: a temporary data folder, the preferences store, an engine and a
// filled DataManager. The registry keeps plain pointers into this object, so it must stay alive
// and in place while anything looks them up, and only one may exist at a time because both
// constructor and destructor reset the registry.
class SaveCycleSetup {
 public:
  explicit SaveCycleSetup(bool background) {
    std::string pattern = (fs::temp_directory_path() / "save-cycle-bench-XXXXXX").string();
    // mkdtemp replaces the X's inside the string itself, which is why the pattern is a modifiable
    // local; folder_ then takes its own copy of the finished path.
    folder_ = mkdtemp(pattern.data());
    engine::Log::ClearSinks();
    engine::Registry::Reset();
    paths_.dataDir = folder_;
    prefs_ = std::make_unique<platform::PlayerPrefs>(folder_ / "prefs.sqlite");
    if (background) {
      writer_ = std::make_unique<platform::BackgroundWriter>();
      // The deleter does nothing because writer_ stays the sole owner; an ordinary shared_ptr
      // would delete the writer a second time. The store therefore only borrows it, and writer_
      // has to outlive prefs_.
      prefs_->SetBackgroundWriter(std::shared_ptr<platform::BackgroundWriter>(
          writer_.get(), [](platform::BackgroundWriter*) {}));
      engine::Registry::Set<platform::BackgroundWriter>(writer_.get());
    }
    // Registered before the DataManager is created, so lookups made from then on find them.
    // Without background no writer is registered at all.
    engine::Registry::Set<platform::AppPaths>(&paths_);
    engine::Registry::Set<platform::PlayerPrefs>(prefs_.get());
    engine::EngineOptions options;
    options.virtualTime = true;
    options.seed = 1;
    engine_ = std::make_unique<engine::Engine>(options);
    manager_ = engine_->CreateGameObject("DataManager")->AddComponent<DataManager>();
    FillRealisticDocuments(*manager_);
    // Several hundred keys exist; a minute of play changes a few dozen.
    for (int i = 0; i < 300; ++i) prefs_->SetInt("Key" + std::to_string(i), i);
    // Saves the 300 starting keys before timing begins, so they do not count as pending changes in
    // the first measured round.
    prefs_->Save();
  }
  // The order matters: the engine and its components go while the store and registry still exist,
  // queued writes are flushed, the store goes before the writer it borrows, and the folder is
  // removed last. The error code keeps a failed removal from throwing out of the destructor.
  ~SaveCycleSetup() {
    engine_.reset();
    if (writer_) writer_->Flush();
    prefs_.reset();
    writer_.reset();
    engine::Registry::Reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  // Touches Key0, Key7 up to Key273, all among the 300 existing keys, plus TotalMoney. As round
  // rises by one each time, every value differs from the one before: in round 1 Key273 becomes 40,
  // in round 2 it becomes 41. The first report's seen flag flips each round too, which needs
  // AttackReports to be non-empty.
  void ChangeAMinuteOfPlay(int round) {
    for (int i = 0; i < 40; ++i) prefs_->SetInt("Key" + std::to_string(i * 7), round + i);
    prefs_->SetString("TotalMoney", std::to_string(1000000 + round));
    manager_->AttackReports->front().seen = (round % 2) == 0;
  }
  // Returns at once when there is no background writer.
  void WaitForDisk() {
    if (writer_) writer_->WaitIdle();
  }
  DataManager& manager() { return *manager_; }

 private:
  fs::path folder_;
  platform::AppPaths paths_;
  // Declared before prefs_ so that, if the constructor throws and the destructor body never runs,
  // reverse member destruction still frees the store first.
  std::unique_ptr<platform::BackgroundWriter> writer_;
  std::unique_ptr<platform::PlayerPrefs> prefs_;
  std::unique_ptr<engine::Engine> engine_;
  DataManager* manager_ = nullptr;
};

// Main-thread cost with the disk work on the background writer.
void BM_SaveCycleMainThread(benchmark::State& state) {
  SaveCycleSetup setup(true);
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Lets the previous round's writes finish first, so they neither pile up in the queue nor
    // compete with the timed call.
    setup.WaitForDisk();
    setup.ChangeAMinuteOfPlay(++round);
    state.ResumeTiming();
    setup.manager().SavePlayerState(false);
  }
  setup.WaitForDisk();
}
// Each round waits for the disk outside the timing, so the round count is fixed.
BENCHMARK(BM_SaveCycleMainThread)->Unit(benchmark::kMillisecond)->Iterations(300);

// The same cycle with every commit, fsync and rename on the main thread.
void BM_SaveCycleSynchronous(benchmark::State& state) {
  SaveCycleSetup setup(false);
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    setup.ChangeAMinuteOfPlay(++round);
    state.ResumeTiming();
    setup.manager().SavePlayerState(true);
  }
}
BENCHMARK(BM_SaveCycleSynchronous)->Unit(benchmark::kMillisecond)->Iterations(60);

// One payout of the reward panel (an item paid, its set gone, committed with
// the player state) while range(0) other reward sets are pending: the same
// cost whatever their number.
void BM_PendingRewardPayout(benchmark::State& state) {
  // Not named again below, but destroying it would empty the registry and delete the data folder.
  // Declared before list, it also outlives it.
  SaveCycleSetup setup(false);
  PendingRewardList list;
  auto cash = [](std::uint64_t amount) {
    return std::vector<PendingRewardList::ItemPtr>{std::make_shared<RewardManagerMoney>(
        std::make_shared<CashReward>(amount, config::StoreCashPackage::First, 0))};
  };
  // Fills the backlog in memory and commits it once, outside the timing.
  for (int i = 0; i < state.range(0); ++i)
    list.AddSet("Bench", RewardStyle::None, false, nullptr, cash(1000 + i));
  list.Commit();
  for (auto _ : state) {
    state.PauseTiming();
    // Adds the one-item set that the timed part removes, so the backlog is back to its size after
    // each round: with an argument of 1000, every payout starts at 1001 sets and ends at 1000.
    const auto added = list.AddSet("Bench", RewardStyle::None, false, nullptr, cash(500));
    list.Commit();
    state.ResumeTiming();
    list.RemoveItem(added.setId, added.itemIds.front());
    list.Commit();
  }
}
// Times that stay level from 10 to 5000 show the payout does not depend on the backlog; times that
// climb show it does.
BENCHMARK(BM_PendingRewardPayout)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

}  // namespace
