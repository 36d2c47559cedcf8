// The album model and its saved document: the state rule, the start-up path
// (old players, the version 1 to 2 migration, the check for sets paid while
// the game was away), the rotation to the next album with its "End" sent
// once, the unlock that never restarts a running album, and card grants
// that complete sets through the reward panel, paid exactly once.

#include "game/events/Album/AlbumController.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/core/Data/AlbumJsonData.h"
#include "game/core/Data/DataService.h"
#include "tests/game/events/EventTestFixture.h"
#include "tests/support/RewardPanelDriver.h"

namespace eventtest {
namespace {

using game::AlbumJsonData;
using game::IAlbumController;
using State = IAlbumController::AlbumState;
using Strings = std::vector<std::string>;

// The document a test starts from.
std::function<void(game::DataManager&)> Document(std::function<void(AlbumJsonData&)> edit) {
  return [edit](game::DataManager& data) {
    auto doc = std::make_shared<AlbumJsonData>();
    edit(*doc);
    data.AlbumJson = doc;
  };
}

std::function<void(platform::PlayerPrefs&)> PastTheUnlock() {
  return [](platform::PlayerPrefs& prefs) { prefs.SetInt("MaxReachedXp", 5000); };
}

// Every card of a set of the current album.
std::vector<game::config::AlbumDataSO::AlbumCard> SetCards(EventWorld& w, int set) {
  return w.album().model()->GetDataCardsInSet(set);
}

TEST_F(EventTest, TheAlbumStateIsWorkedOutOnEveryRead) {
  struct Case {
    const char* name;
    bool on;
    double daysLeft;
    int finishCount;
    bool lastAlbum;
    State expected;
  } cases[] = {
      {"switched off", false, 10, 0, false, State::Disabled},
      {"running", true, 10, 0, false, State::Active},
      {"time up", true, -1, 0, false, State::Finished},
      {"completed while albums remain", true, 10, 1, false, State::Finished},
      {"the last album completed once goes on", true, 10, 1, true, State::Active},
      {"the last album completed twice", true, 10, 2, true, State::Finished},
      {"the last album out of time", true, -1, 1, true, State::Finished},
  };
  EventWorld& w = Start();
  const int albums = static_cast<int>(w.assets().albumDataSO.albums.size());
  ASSERT_GE(albums, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AlbumJsonData& doc = *w.data().AlbumJson;
    doc.IsAlbumActive = c.on;
    doc.AlbumFinishTime = w.Now().AddDays(c.daysLeft);
    doc.AlbumFinishCount = c.finishCount;
    doc.CurrentAlbumIndex = c.lastAlbum ? albums - 1 : 0;
    EXPECT_EQ(w.album().CurrentAlbumState(), c.expected);
  }
  // The clock alone moves a running album to Finished.
  AlbumJsonData& doc = *w.data().AlbumJson;
  doc = {};
  doc.IsAlbumActive = true;
  doc.AlbumFinishTime = w.Now().AddSeconds(10);
  EXPECT_EQ(w.album().CurrentAlbumState(), State::Active);
  w.engine().clock().AdvanceWall(engine::TimeSpan::FromSeconds(11));
  EXPECT_EQ(w.album().CurrentAlbumState(), State::Finished);
}

TEST_F(EventTest, ANewPlayerGetsADocumentAtVersionTwoThatSavesAndLoads) {
  {
    EventWorld& w = Start();
    ASSERT_TRUE(w.data().AlbumJson);
    EXPECT_EQ(w.data().AlbumJson->AlbumVersion, 2);
    EXPECT_FALSE(w.data().AlbumJson->IsAlbumActive);
    EXPECT_EQ(w.album().CurrentAlbumState(), State::Disabled);
    EXPECT_TRUE(w.events->Named("Album/Start").empty());
    // The level-up that unlocks it.
    w.album().ActivateAlbum();
    EXPECT_EQ(w.album().CurrentAlbumState(), State::Active);
    w.album().GetAlbumCards({SetCards(w, 1)[2], SetCards(w, 1)[2], SetCards(w, 0)[4]});
  }
  EventWorld& again = RestartAt(kStart.AddDays(1));
  const AlbumJsonData& doc = *again.data().AlbumJson;
  EXPECT_TRUE(doc.IsAlbumActive);
  EXPECT_EQ(doc.AlbumVersion, 2);
  ASSERT_EQ(doc.PlayerSets.size(), 2u);
  EXPECT_EQ(doc.PlayerSets[0].SetIndex, 1);
  EXPECT_EQ(doc.PlayerSets[0].SetCards,
            (std::vector<AlbumJsonData::AlbumCardModelInfo>{{1, 2, 2}}));
  EXPECT_EQ(doc.PlayerSets[1].SetCards,
            (std::vector<AlbumJsonData::AlbumCardModelInfo>{{0, 4, 1}}));
  EXPECT_EQ(again.album().model()->PlayerExtraCardsStarCount(),
            static_cast<int>(SetCards(again, 1)[2].rarity) + 1);
  EXPECT_FALSE(again.album().IsNewCard(1, 2));
  EXPECT_TRUE(again.album().IsNewCard(1, 3));
}

TEST_F(EventTest, AnOldPlayerPastTheUnlockGetsTwoStartsAndTwoWelcomePanelsInOrder) {
  EventWorld& w = Start({.savedState = PastTheUnlock(),
                         .documents = Document([](AlbumJsonData& doc) { doc.AlbumVersion = 1; })});
  const AlbumJsonData& doc = *w.data().AlbumJson;
  EXPECT_TRUE(doc.IsAlbumActive);
  EXPECT_EQ(doc.AlbumVersion, 2);
  EXPECT_EQ(w.events->Count("Album/Start"), 2);
  // The activation's welcome waits for the build scene, the migration's for the board.
  const Strings queued = w.QueuedPanels();
  ASSERT_GE(queued.size(), 1u);
  EXPECT_EQ(queued.front(), "AlbumWelcome@1");
  EXPECT_TRUE(w.RunUntil([&] { return w.album()._viewWelcome->IsShown(); }, 5))
      << "the board's welcome opens by itself";
  EXPECT_EQ(w.album().CurrentAlbumState(), State::Active);
}

TEST_F(EventTest, AnAlbumOutOfTimeSendsEndOnceAndMovesOn) {
  struct Case {
    const char* name;
    bool lastAlbum;
  } cases[] = {{"albums remain", false}, {"the last album", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world_.reset();
    testsupport::TempDir dir("album-end");
    WorldOptions options;
    options.documents = Document([&](AlbumJsonData& doc) {
      doc.AlbumVersion = 2;
      doc.IsAlbumActive = true;
      doc.CurrentAlbumIndex = c.lastAlbum ? 1 : 0;
      doc.AlbumFinishTime = kStart.AddDays(-1);
      doc.PlayerSets = {AlbumJsonData::AlbumSetModelInfo(0)};
      doc.PlayerSets[0].SetCards = {{0, 1, 3}};
    });
    EventWorld w(dir.path(), options);
    ASSERT_EQ(w.assets().albumDataSO.albums.size(), 2u) << "the shipped albums";
    EXPECT_EQ(w.events->Count("Album/End"), 1);
    EXPECT_EQ(w.events->Body("Album/End")["Body"]["TimeRemaining"], 0);
    const AlbumJsonData& doc = *w.data().AlbumJson;
    if (c.lastAlbum) {
      EXPECT_EQ(w.album().CurrentAlbumState(), State::Finished);
      EXPECT_TRUE(doc.EndEventSent);
      EXPECT_TRUE(w.events->Named("Album/Start").empty());
      EXPECT_FALSE(w.album().IsNewCard(0, 5)) << "no card is new in a finished album";
    } else {
      EXPECT_EQ(w.album().CurrentAlbumState(), State::Active);
      EXPECT_EQ(doc.CurrentAlbumIndex, 1);
      EXPECT_TRUE(doc.PlayerSets.empty());
      EXPECT_FALSE(doc.EndEventSent);
      EXPECT_EQ(w.events->Count("Album/Start"), 1);
      EXPECT_EQ(w.events->Body("Album/Start")["Body"]["AlbumName"],
                w.assets().albumDataSO.albums[1].albumName);
    }
    // Later checks send nothing more.
    w.album().OpenAlbumBtn();
    w.album().CheckForNewAlbum();
    EXPECT_EQ(w.events->Count("Album/End"), 1);
  }
}

// An unlock while the album is already on (a level-up after the start-up
// unlock) keeps its finish time, its cards and sends no second "Start".
TEST_F(EventTest, ASecondUnlockDoesNotRestartTheAlbumsClock) {
  EventWorld& w = Start();
  w.album().ActivateAlbum();
  const engine::DateTime finish = w.data().AlbumJson->AlbumFinishTime;
  w.album().GetAlbumCards({SetCards(w, 0)[0]});
  w.engine().clock().AdvanceWall(engine::TimeSpan::FromDays(3));
  w.album().ActivateAlbum();
  EXPECT_EQ(w.data().AlbumJson->AlbumFinishTime, finish);
  EXPECT_EQ(w.events->Count("Album/Start"), 1);
  EXPECT_EQ(w.album().model()->PlayerAllCardsCount(), 1);
  EXPECT_EQ(w.QueuedPanels(), (Strings{"AlbumWelcome@1"}));
}

// The last card of a set completes it through the reward panel; the set is
// marked claimed in the same save that keeps its rewards pending, so a
// process killed before the collect pays it once, not again at the next
// start's check for unclaimed sets.
TEST_F(EventTest, ACompletedSetIsPaidOnceAcrossAKill) {
  EventWorld& w = Start({.savedState = PastTheUnlock()});
  ASSERT_EQ(w.album().CurrentAlbumState(), State::Active);
  w.album().GetAlbumCards(SetCards(w, 2));
  EXPECT_EQ(testsupport::PendingSets(w.rewards()), 1);
  EXPECT_EQ(w.events->Count("Album/SetComplete"), 1);
  EXPECT_EQ(w.events->Body("Album/SetComplete")["Body"]["SetsCompleted"], 1);
  // What the disk holds now, as a start after a kill would read it.
  game::DataService disk(w.data().dataDir());
  const auto saved = disk.LoadJson<AlbumJsonData>("AlbumInfo");
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->PlayerSets.size(), 1u);
  EXPECT_TRUE(saved->PlayerSets[0].RewardClaimed);
}

// The whole album at once: every set completes, then the album, whose
// document moves on (the cards spent, the claims cleared, the completion
// counted) in the commit that keeps its rewards pending.
TEST_F(EventTest, ACompletedAlbumIsPaidOnceAcrossAKill) {
  EventWorld& w = Start({.savedState = PastTheUnlock()});
  std::vector<game::config::AlbumDataSO::AlbumCard> all;
  for (int set = 0; set < w.album().model()->TotalSetCount(); ++set)
    for (const auto& card : SetCards(w, set)) all.push_back(card);
  all.push_back(SetCards(w, 0)[0]);
  w.album().GetAlbumCards(all);
  const int sets = w.album().model()->TotalSetCount();
  EXPECT_EQ(w.events->Count("Album/SetComplete"), sets);
  EXPECT_EQ(w.events->Count("Album/AlbumComplete"), 1);
  EXPECT_EQ(testsupport::PendingSets(w.rewards()), sets + 1);
  game::DataService disk(w.data().dataDir());
  const auto saved = disk.LoadJson<AlbumJsonData>("AlbumInfo");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->AlbumFinishCount, 1);
  for (const auto& set : saved->PlayerSets) {
    EXPECT_FALSE(set.RewardClaimed);
    EXPECT_TRUE(set.SetCards.empty()) << "an album that is over keeps no card";
  }
  // Not the last album: it is over, and the next one has begun (a start
  // after a kill here moves on the same way, the album being Finished).
  EXPECT_EQ(w.data().AlbumJson->CurrentAlbumIndex, 1);
  EXPECT_EQ(w.events->Count("Album/End"), 1);
  EXPECT_EQ(w.events->Named("Album/Start").back().body["Body"]["AlbumName"],
            w.assets().albumDataSO.albums[1].albumName);
}

TEST_F(EventTest, ASavedAlbumTheListNoLongerHasShowsTheLastOne) {
  EventWorld& w = Start({.documents = Document([](AlbumJsonData& doc) {
                           doc.AlbumVersion = 2;
                           doc.IsAlbumActive = true;
                           doc.CurrentAlbumIndex = 7;
                           doc.AlbumFinishTime = kStart.AddDays(3);
                         })});
  EXPECT_EQ(w.album().model()->AlbumName(), w.assets().albumDataSO.albums.back().albumName);
  EXPECT_TRUE(w.LogContains("The saved album 7 is not configured"));
}

TEST_F(EventTest, TheStartUpCheckPaysASetCompletedWhileUnpaid) {
  const int cards = 6;
  EventWorld& w = Start(
      {.savedState = PastTheUnlock(), .documents = Document([&](AlbumJsonData& doc) {
                                        doc.AlbumVersion = 2;
                                        doc.IsAlbumActive = true;
                                        doc.AlbumFinishTime = kStart.AddDays(5);
                                        doc.PlayerSets = {AlbumJsonData::AlbumSetModelInfo(3)};
                                        for (int i = 0; i < cards; ++i)
                                          doc.PlayerSets[0].SetCards.emplace_back(3, i, 1);
                                      })});
  w.RunFor(0.1);
  EXPECT_TRUE(w.LogContains("[Album] Found 1 unclaimed set rewards. Granting now."));
  EXPECT_TRUE(w.data().AlbumJson->PlayerSets[0].RewardClaimed);
  EXPECT_EQ(testsupport::PendingSets(w.rewards()), 1);
  const uint64_t money = w.data().GetTotalMoney();
  ASSERT_TRUE(w.CollectEverything());
  EXPECT_GT(w.data().GetTotalMoney(), money);
  EXPECT_TRUE(w.hub().canRollAgain) << "the roll gate is given back after the panel";
}

TEST_F(EventTest, ACardCountAtItsLimitStaysThereAndItsStarsDoNotWrap) {
  EventWorld& w = Start({.documents = Document([](AlbumJsonData& doc) {
                           doc.AlbumVersion = 2;
                           doc.IsAlbumActive = true;
                           doc.AlbumFinishTime = kStart.AddDays(3);
                           doc.PlayerSets = {AlbumJsonData::AlbumSetModelInfo(0)};
                           doc.PlayerSets[0].SetCards.emplace_back(0, 0, INT_MAX);
                           doc.PlayerSets[0].SetCards.emplace_back(0, 1, INT_MAX);
                         })});
  game::AlbumModel& model = *w.album().model();
  model.AddPlayerCards({SetCards(w, 0)[0]});
  EXPECT_EQ(w.data().AlbumJson->PlayerSets[0].SetCards[0].Count, INT_MAX);
  EXPECT_TRUE(w.LogContains("Album card 0/0: its count is at its limit"));
  EXPECT_EQ(model.PlayerCardsStarCount(), INT_MAX);
  EXPECT_EQ(model.PlayerExtraCardsStarCount(), INT_MAX);
}

}  // namespace
}  // namespace eventtest
