// The daily leaderboard tournament in the whole game: its slots roll over on
// the local clock (sending "/Missed" for each day gone by), bind to the local
// backend's daily tournament, submit signed scores, and pay each finished
// slot's prize once through the reward panel, also when several slots ended
// while the game was closed.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/core/Features/Ui/IUiNoticePanel.h"
#include "game/tournaments/TournamentLeaderboard/UnsettledSlots.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumController.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumView.h"
#include "game/ui/Notice/NoticeManager.h"
#include "tests/game/tournaments/TournamentWorld.h"
#include "tests/support/RewardPanelDriver.h"

namespace tournamenttest {
namespace {

using engine::TimeSpan;

constexpr const char* kPrefix = "LiveOps/LeaderboardTournament/";

class TournamentLeaderboardTest : public TournamentWorld {
 protected:
  std::vector<testsupport::VevivedivRecorder::Event> Slot(const std::string& suffix) {
    std::vector<testsupport::VevivedivRecorder::Event> found;
    for (const auto& event : recorder_->Events()) {
      const std::string& name = event.name();
      if (name.starts_with(kPrefix) && name.ends_with(suffix)) found.push_back(event);
    }
    return found;
  }
  int Lines(const std::string& fragment) const {
    int count = 0;
    for (const auto& record : log_->Records())
      count += record.message.find(fragment) != std::string::npos;
    return count;
  }
  game::UnsettledSlots& Unsettled() { return controller()._model->unsettled; }
  // The committed preferences, as a process started now would read them.
  std::string Committed(const std::string& key) {
    platform::PlayerPrefs reader(dataDir() / "PlayerPrefs.sqlite");
    return reader.GetString(key, "");
  }
  // Every pending reward set as committed, in one text.
  std::string CommittedPendingRewards() {
    platform::PlayerPrefs reader(dataDir() / "PlayerPrefs.sqlite");
    std::string all;
    for (const auto& key : reader.KeysWithPrefix("PendingRewardSet."))
      all += reader.GetString(key, "");
    return all;
  }
};

TEST_F(TournamentLeaderboardTest, FirstActivationRollsOverOnceForEveryDayGoneBy) {
  struct Case {
    int daysLater;  // from the document's creation to the first activation
    int missed;
    int index;
    int round;
  };
  for (const Case c : {Case{0, 1, 2, 0}, Case{3, 4, 2, 1}}) {
    SCOPED_TRACE(c.daysLater);
    // The document is made on 2026-01-01 while the gate is still closed.
    Boot([](platform::PlayerPrefs& p) { City(p, 0); });
    EXPECT_FALSE(controller().TournamentIsRunning);
    EXPECT_FALSE(controller()._viewIcon->IsShown());
    EXPECT_FALSE(doc().IsFirstTimeActivated);
    Restart(TimeSpan::FromDays(c.daysLater), [](platform::PlayerPrefs& p) { City(p, 3); });

    // The first activation starts tournament 0 and its countdown, which has no
    // time left, ends inside it and rolls over.
    const auto starts = Slot("/Start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].name(), std::string(kPrefix) + "HeistMasters/Start");
    EXPECT_FALSE(starts[0].body["Body"].contains("Round"));
    EXPECT_EQ(starts[1].body["Body"]["Round"], c.round);
    const auto missed = Slot("/Missed");
    ASSERT_EQ(int(missed.size()), c.missed);
    EXPECT_EQ(missed[0].name(), std::string(kPrefix) + "ShutdownKings/Missed");
    EXPECT_EQ(missed[0].body["Body"]["TournamentEndDate"], "2026-01-01T00:00:00.0000000Z");
    EXPECT_EQ(missed[0].body["Body"]["Duration"], 86400);
    EXPECT_EQ(missed.back().body["Body"]["TournamentEndDate"],
              engine::DateTime(2026, 1, 1 + c.daysLater, 0, 0, 0, 0, engine::DateTimeKind::Utc)
                  .ToRoundTripString());

    EXPECT_EQ(doc().CurrentTournament, c.index);
    EXPECT_EQ(doc().CurrentRound, c.round);
    EXPECT_EQ(doc().ExpireTime,
              engine::DateTime(2026, 1, 2 + c.daysLater, 0, 0, 0, 0, engine::DateTimeKind::Local));
    EXPECT_TRUE(controller().TournamentIsRunning);
    EXPECT_TRUE(controller()._viewIcon->IsShown());
    // Locked until the player enters; the countdown runs to the next midnight.
    EXPECT_TRUE(controller()._viewIcon->lockBg->activeSelf());
    RunFor(2);
    EXPECT_EQ(controller()._viewIcon->lastTimerText, "11 ساعت 59 دقیقه");
    process_.reset();
    RestartEngine();
    std::filesystem::remove_all(dataDir());
    std::filesystem::create_directories(dataDir());
    recorder_ = std::make_unique<testsupport::VevivedivRecorder>();
  }
}

TEST_F(TournamentLeaderboardTest, OpensFromTheFourthCityForInstallsOfVersionFifteenOn) {
  struct Case {
    int city;
    int installVersion;
    bool open;
  };
  for (const Case c : {Case{2, 41, false}, Case{3, 14, false}, Case{3, 15, true}}) {
    SCOPED_TRACE(std::to_string(c.city) + "/" + std::to_string(c.installVersion));
    Boot([&](platform::PlayerPrefs& p) {
      City(p, c.city);
      p.SetInt("InstallGameVersion", c.installVersion);
    });
    EXPECT_EQ(controller().TournamentIsRunning, c.open);
    EXPECT_EQ(controller()._viewIcon->IsShown(), c.open);
    EXPECT_EQ(doc().IsFirstTimeActivated, c.open);
    if (c.city == 2) {
      // Reaching the fourth city opens it; a later new city changes nothing.
      data().SetCityLevel(3);
      hub()->NewCityUnlocked();
      EXPECT_TRUE(controller()._viewIcon->IsShown());
      const game::TournamentLeaderboardJsonData before = doc();
      data().SetCityLevel(4);
      hub()->NewCityUnlocked();
      EXPECT_EQ(doc(), before);
    }
    process_.reset();
    RestartEngine();
    std::filesystem::remove_all(dataDir());
    std::filesystem::create_directories(dataDir());
    recorder_ = std::make_unique<testsupport::VevivedivRecorder>();
  }
}

TEST_F(TournamentLeaderboardTest, BindsToTheBackendSubmitsSignedScoresAndANewIdClosesTheSlot) {
  StartBackend();
  Boot([](platform::PlayerPrefs& p) { City(p, 3); });
  ASSERT_TRUE(AwaitLogin());
  ASSERT_TRUE(Sync());
  EXPECT_EQ(doc().CurrentOnlineTournamentId, "daily-20260101");
  // The backend's end (midnight UTC) plus 10 seconds, on the local clock.
  const engine::DateTime end(2026, 1, 2, 0, 0, 10, 0, engine::DateTimeKind::Local);
  EXPECT_LT(std::abs((doc().ExpireTime - end).TotalSeconds()), 5.0);
  const auto endNotices = [this] {
    return notifications_.Of(game::NotificationType::FinishLeaderboardTournament);
  };
  EXPECT_TRUE(endNotices().empty());

  ASSERT_TRUE(EnterAndSubmit(5000));
  EXPECT_EQ(controller().onlineRank, 1);
  EXPECT_EQ(controller()._viewIcon->rankText->text(), "1");
  // A synchronisation of an entered slot schedules the end-of-tournament notice.
  ASSERT_TRUE(Sync());
  ASSERT_EQ(endNotices().size(), 1u);
  EXPECT_EQ(endNotices()[0].title, "پایان تورنومنت");
  EXPECT_EQ(endNotices()[0].message,
            "تورنومنت مهاجمان شهر به پایان رسید. بیا تو بازی و رتبه ت رو ببین.");
  EXPECT_EQ(endNotices()[0].date, doc().ExpireTime);

  // The backend's day turns before the local slot ends: the slot closes at
  // once, the next one binds to the new tournament and the finished one's
  // standing is fetched under its old id.
  backendAhead_ = TimeSpan::FromHours(13);
  ASSERT_EQ(doc().CurrentTournament, 2);
  EXPECT_FALSE(Sync());
  // The premium contest's popup of this player may come first.
  ASSERT_TRUE(AwaitReal([&] {
    game::NoticeManager* notice = game::IUiNoticePanel::Current().noticeManager();
    if (notice && notice->IsShown() && !notice->IsClosing()) notice->ButtonClose->onClick.Invoke();
    auto* premium =
        dynamic_cast<game::TournamentPremiumController*>(hub()->tournamentPremiumController);
    if (premium && premium->_viewPanel && premium->_viewPanel->IsShown() &&
        !premium->_viewPanel->IsClosing())
      premium->_viewPanel->ClosePanel();
    return panel().IsShown();
  }));
  // Past the last of the three tournaments: the first again, one round on.
  EXPECT_EQ(doc().CurrentTournament, 0);
  EXPECT_EQ(doc().CurrentRound, 1);
  EXPECT_EQ(doc().CurrentOnlineTournamentId, "daily-20260102");
  EXPECT_FALSE(doc().EnteredTournament);
  EXPECT_EQ(panel().shownPlayerRank, 1);
  ASSERT_FALSE(panel().shownRows.empty());
  EXPECT_TRUE(panel().shownRows[0].IsPlayer);
  EXPECT_EQ(panel().shownRows[0].Score, 5000);
  EXPECT_EQ(panel().shownRows[0].RankDiceReward, "500");
  EXPECT_TRUE(PrizeSets().empty());

  // Until the claim the slot is listed and no prize is handed over; the claim
  // hands the prize over and forgets the slot in one commit.
  EXPECT_EQ(CommittedPendingRewards().find("TournamentLeaderboard/FinishedTournament"),
            std::string::npos);
  panel().ClickOnClaim();
  panel().ClickOnClaim();
  EXPECT_EQ(Committed(game::UnsettledSlots::kPrefsKey), "");
  EXPECT_NE(CommittedPendingRewards().find("TournamentLeaderboard/FinishedTournament"),
            std::string::npos);
  const auto sets = PrizeSets();
  ASSERT_EQ(sets.size(), 1u);
  ASSERT_EQ(sets[0].Items.size(), 2u);
  EXPECT_EQ(sets[0].Items[0].ItemType, "Dice");
  EXPECT_EQ(sets[0].Items[0].DiceAmount, 500);
  EXPECT_EQ(sets[0].Items[1].ItemType, "AlbumPack");
  EXPECT_FALSE(doc().HasOnlineReward);
  EXPECT_EQ(doc().oldOnlineTournamendId, "");
  EXPECT_FALSE(doc().FinishReward.has_value());
}

// At a first start the slot's synchronisation waits for the guest login, so it
// goes out with the new token instead of being dropped for the whole session.
TEST_F(TournamentLeaderboardTest, TheFirstStartsSyncWaitsForTheLogin) {
  StartBackend();
  Boot([](platform::PlayerPrefs& p) { City(p, 3); });
  ASSERT_TRUE(AwaitLogin());
  EXPECT_TRUE(AwaitReal([&] { return !doc().CurrentOnlineTournamentId.empty(); }));
  EXPECT_EQ(doc().CurrentOnlineTournamentId, "daily-20260101");
  EXPECT_FALSE(LogContains("Request Not Sent: no login token is saved (GET"));
}

TEST_F(TournamentLeaderboardTest, ATournamentTheBackendDoesNotKnowDropsItsPrize) {
  StartBackend();
  Boot([](platform::PlayerPrefs& p) { City(p, 3); });
  ASSERT_TRUE(AwaitLogin());
  Unsettled().Add({"daily-19990101", {1, 300, 7, 0}});
  controller()._model->SyncPendingPrize();
  EXPECT_TRUE(doc().HasOnlineReward);
  controller().StartCoroutine(controller().GetOnlineReward());
  ASSERT_TRUE(AwaitReal([&] { return !doc().HasOnlineReward; }));
  ASSERT_TRUE(AwaitQuiet());
  EXPECT_TRUE(LogContains("Could not find the tournament you were looking for. daily-19990101"));
  EXPECT_TRUE(Unsettled().empty());
  EXPECT_FALSE(panel().IsShown());
  EXPECT_TRUE(PrizeSets().empty());
}

TEST_F(TournamentLeaderboardTest, SlotsFinishedWhileClosedArePaidOnceEachAfterReconnecting) {
  StartBackend();
  Boot([](platform::PlayerPrefs& p) { City(p, 3); });
  ASSERT_TRUE(AwaitLogin());
  ASSERT_TRUE(Sync());
  ASSERT_TRUE(EnterAndSubmit(5000));  // first on 2026-01-01

  // The next day the first slot's standing is shown, but the player leaves
  // without claiming it, after entering the second slot too.
  Restart(TimeSpan::FromDays(1));
  ASSERT_TRUE(AwaitReal([&] { return panel().IsShown(); }));
  EXPECT_EQ(doc().CurrentOnlineTournamentId, "daily-20260102");
  ASSERT_TRUE(EnterAndSubmit(6000));

  // A day later both finished slots wait; each is fetched and claimed once.
  Restart(TimeSpan::FromDays(1));
  ASSERT_EQ(Unsettled().slots.size(), 2u);
  EXPECT_EQ(Unsettled().slots[0].tournamentId, "daily-20260101");
  EXPECT_EQ(Unsettled().slots[1].tournamentId, "daily-20260102");
  // Each finish view is claimed, and each prize collected, as the queue shows them.
  const int diceBefore = data().GetTotalDice();
  std::vector<int> scores;
  auto* rewards = testsupport::FindRewardPanel();
  ASSERT_NE(rewards, nullptr);
  ASSERT_TRUE(AwaitReal(
      [&] {
        if (panel().IsShown() && !panel().IsClosing() && panel().clickOnClaimAction) {
          scores.push_back(panel().shownRows.at(0).Score);
          panel().ClickOnClaim();
        } else if (testsupport::PanelShown(*rewards) && !testsupport::ShowPlaying(*rewards) &&
                   !testsupport::ClaimPlaying(*rewards) &&
                   testsupport::CollectInteractable(*rewards)) {
          testsupport::TapCollect(*rewards);
        }
        return scores.size() == 2 && !testsupport::RewardsShowing(*rewards) &&
               PrizeSets().empty() && !panel().IsShown();
      },
      30));
  EXPECT_EQ(scores, (std::vector<int>{5000, 6000}));
  EXPECT_TRUE(Unsettled().empty());
  // Rank 1 both times: 500 dice each.
  EXPECT_EQ(data().GetTotalDice() - diceBefore, 1000);

  // Nothing is fetched or handed over again.
  const int fetched = Lines("Get leader board History successful");
  Restart(TimeSpan::FromHours(1));
  ASSERT_TRUE(AwaitQuiet());
  RunFor(3);
  EXPECT_TRUE(Unsettled().empty());
  EXPECT_FALSE(doc().HasOnlineReward);
  EXPECT_TRUE(PrizeSets().empty());
  EXPECT_FALSE(panel().IsShown());
  EXPECT_EQ(Lines("Get leader board History successful"), fetched);
}

}  // namespace
}  // namespace tournamenttest
