// The premium crown contest against the local backend: its shared fetch and
// clock, who takes part, the icon, the crown queue (signed, in order, kept
// offline, retried, stale ids dropped, counted once when sent again) and the
// end of a contest paid once.

#include <limits>

#include "game/shop/Shop/ShopManager.h"
#include "game/tournaments/Records/TournamentSignature.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumView.h"
#include "tests/game/tournaments/TournamentPremium/PremiumWorld.h"
#include "tests/support/RewardPanelDriver.h"

namespace premiumtest {
namespace {

using game::TournamentPremiumController;
using game::TournamentPremiumFeatureToken;
using game::TournamentPremiumTimeManager;

// The fixture's clock starts at 12:00 UTC; the example's device clock reads 09:00.
engine::DateTime Utc(int hour, int minute = 0) {
  // All times in the clock tests fall on this one day, so two values differ by their hour and
  // minute alone.
  return engine::DateTime(2026, 1, 1, hour, minute, 0, 0, engine::DateTimeKind::Utc);
}

// Within a second (frames advance the wall and the real-time clock by a
// rounded step each).
bool Near(const engine::DateTime& a, const engine::DateTime& b) {
  // The difference is signed, so both bounds are needed: with only the upper one, a time hours too
  // early would pass.
  const double seconds = (a - b).TotalSeconds();
  return seconds < 1 && seconds > -1;
}

// The estimate follows real elapsed time and the end lies on the device's
// clock: a device clock moved on moves the end with it (the same real moment).
class PremiumClockTest : public testsupport::EngineFixture {
 protected:
  // The time manager is static and outlives a test, so it is reset before it gets this fixture's
  // clock. Of its four collaborators only the clock is given; the data comes through StoreForTest,
  // not through a fetch.
  void SetUp() override {
    EngineFixture::SetUp();
    engine().clock().SetUtcNow(Utc(9));
    TournamentPremiumTimeManager::Reset();
    TournamentPremiumTimeManager::Use(nullptr, nullptr, nullptr, &engine().clock());
  }
  // The manager was handed the address of the engine's clock, so it is reset while the engine
  // still exists.
  void TearDown() override {
    TournamentPremiumTimeManager::Reset();
    EngineFixture::TearDown();
  }
};

// Works through three clocks: the server's time in the reply, the real time elapsed since, and the
// device clock that the end is shown on.
TEST_F(PremiumClockTest, TheEndIsTheServersTimeLeftLaidOntoTheDeviceClock) {
  // Exact equality holds here because no frame runs between the two readings. The later checks use
  // Near, since frames have passed.
  EXPECT_EQ(TournamentPremiumTimeManager::GetCurrentServerTime(), engine().clock().UtcNow())
      << "without data: the device's UTC time";
  EXPECT_EQ(TournamentPremiumTimeManager::GetTournamentId(), "");

  game::TournamentData reply;
  reply.tournament._id = "premium-x";
  // The reply leaves two hours (12:00 minus 10:00). Laid onto the device's 09:00, that gives the
  // local end of 11:00.
  reply.tournament.endAt = Utc(12);
  reply.serverTime = Utc(10);
  TournamentPremiumTimeManager::StoreForTest(reply);
  EXPECT_EQ(TournamentPremiumTimeManager::GetLocalFinishTime(), Utc(11));

  // After half an hour the server estimate is 10:30 and the device reads 09:30. The remaining hour
  // and a half still ends at 11:00.
  RunFor(30 * 60);
  EXPECT_TRUE(Near(TournamentPremiumTimeManager::GetCurrentServerTime(), Utc(10, 30)));
  EXPECT_TRUE(Near(TournamentPremiumTimeManager::GetLocalFinishTime(), Utc(11)))
      << "30 minutes later";

  // The device clock jumps from 09:30 to 10:30 with no real time passing. An hour and a half is
  // still left, so the local end moves to 12:00. An estimate taken from the device clock would
  // wrongly read 11:30.
  engine().clock().SetUtcNow(engine().clock().UtcNow().AddHours(1));
  EXPECT_TRUE(Near(TournamentPremiumTimeManager::GetCurrentServerTime(), Utc(10, 30)))
      << "the device clock moved; the server's did not";
  EXPECT_TRUE(Near(TournamentPremiumTimeManager::GetLocalFinishTime(), Utc(12)))
      << "the same real moment on the moved clock";
}

class PremiumTest : public PremiumWorld {};

// The callers are numbered, so the answers show who was told and in which order as well as the
// result.
TEST_F(PremiumTest, TwoCallersDuringOneFetchShareItsOneRequest) {
  StartServers();
  BootPlayer();
  // Booting has already fetched the contest, so the request count is compared with this reading
  // and not with zero.
  const int before = relay_->Count(kContestPath);
  std::vector<std::pair<int, bool>> answers;
  premium().StartCoroutine(
      TournamentPremiumTimeManager::GetOnlineTournamentPremiumData([&](bool ok) {
        answers.push_back({1, ok});
      }));
  // No frame has run since the start: the coroutine reaches its request within StartCoroutine, so
  // the second caller is sure to find the fetch in progress.
  EXPECT_TRUE(TournamentPremiumTimeManager::IsFetching());
  EXPECT_FALSE(TournamentPremiumTimeManager::IsInitialized()) << "the data is cleared first";
  premium().StartCoroutine(
      TournamentPremiumTimeManager::GetOnlineTournamentPremiumData([&](bool ok) {
        answers.push_back({2, ok});
      }));
  ASSERT_TRUE(AwaitReal([&] { return answers.size() == 2; }));
  EXPECT_EQ(answers, (std::vector<std::pair<int, bool>>{{1, true}, {2, true}}));
  // Two successful answers alone would also fit two separate fetches; the count proves that the
  // second caller only waited.
  EXPECT_EQ(relay_->Count(kContestPath), before + 1);

  // Offline: false at once, nothing sent, the data kept.
  process_->services().device->SetNetworkReachable(false);
  // Starts as true, so the false below can only come from the callback, which has to run inside
  // StartCoroutine because no frame follows.
  bool offline = true;
  premium().StartCoroutine(
      TournamentPremiumTimeManager::GetOnlineTournamentPremiumData([&](bool ok) { offline = ok; }));
  EXPECT_FALSE(offline);
  // The offline check comes before the clearing seen above. In the other order, a lost connection
  // would wipe a contest that is still known.
  EXPECT_TRUE(TournamentPremiumTimeManager::IsInitialized());
  EXPECT_EQ(relay_->Count(kContestPath), before + 1);
}

// The first caller owns the request and the second waits on it. Stopping the owner must not leave
// the waiter hanging or the fetching flag set.
TEST_F(PremiumTest, AStoppedFetchTellsItsWaitingCallersAndNullDataIsNoContest) {
  StartServers();
  BootPlayer();
  std::vector<std::pair<int, bool>> answers;
  // The handle is kept because the owner of the request is the one to be stopped below.
  engine::RoutineHandle fetch = premium().StartCoroutine(
      TournamentPremiumTimeManager::GetOnlineTournamentPremiumData([&](bool ok) {
        answers.push_back({1, ok});
      }));
  premium().StartCoroutine(
      TournamentPremiumTimeManager::GetOnlineTournamentPremiumData([&](bool ok) {
        answers.push_back({2, ok});
      }));
  ASSERT_TRUE(TournamentPremiumTimeManager::IsFetching());
  premium().StopCoroutine(fetch);
  EXPECT_TRUE(answers.empty()) << "told on the next frame, not inside the stop";
  Frame();
  // The stopped routine's own callback is told as well, not just that of the waiter.
  EXPECT_EQ(answers, (std::vector<std::pair<int, bool>>{{1, false}, {2, false}}))
      << "each waiting caller hears of the failure";
  EXPECT_FALSE(TournamentPremiumTimeManager::IsFetching());

  // A reply with null data names no contest: the stored one stays as it is.
  const std::string stored = pdoc().TournamentId;
  // With an empty stored id, the final comparison would hold without proving that anything was
  // kept.
  ASSERT_FALSE(stored.empty());
  relay_->Answer(kContestPath, R"({"succeed":true,"data":null})");
  // An empty optional means the callback has not run yet, which a plain bool could not tell apart
  // from a reported failure.
  std::optional<bool> result;
  premium().StartCoroutine(
      TournamentPremiumTimeManager::GetOnlineTournamentPremiumData([&](bool ok) { result = ok; }));
  ASSERT_TRUE(AwaitReal([&] { return result.has_value(); }));
  EXPECT_FALSE(*result);
  EXPECT_FALSE(TournamentPremiumTimeManager::IsInitialized());
  EXPECT_TRUE(LogContains("the reply names no contest"));
  // Two ids are compared here: the manager's fetched one is gone, while the saved document keeps
  // its own, which the crown queue still refers to.
  EXPECT_EQ(TournamentPremiumTimeManager::GetTournamentId(), "");
  EXPECT_EQ(pdoc().TournamentId, stored);
}

TEST_F(PremiumTest, OnlySignedUpPlayersFromTheFourthCityTakePartAndTheIconSaysWhy) {
  // One row per kind of player. The same row gives the icon's background and the text that a tap
  // on it must bring up.
  struct Case {
    int city;
    bool phone;
    bool active;
    const char* look;  // the icon's shown background
    const char* tapText;
  };
  // Cities count from zero, so 3 is the fourth city. The first player has a phone but is a city
  // short, the second has the city but no phone, and the third has both.
  const Case cases[] = {
      {2, true, false, "soonBg", TournamentPremiumController::kSoonText},
      {3, false, false, "enterBG", TournamentPremiumController::kSignUpText},
      {3, true, true, "normalRankBg", ""},
  };
  StartServers();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look);
    Restart(engine::TimeSpan::FromSeconds(1), Player(c.city, c.phone));
    ASSERT_TRUE(AwaitLogin());
    // The running flag belongs to the contest and not to the player, so it turns true even in the
    // two cases where IsActive stays false.
    ASSERT_TRUE(AwaitReal([&] { return premium().TournamentIsRunning; }));
    ASSERT_TRUE(AwaitQuiet());
    EXPECT_EQ(premium().IsActive(), c.active);
    EXPECT_TRUE(icon().IsShown());
    // Exactly one of the three backgrounds may be active; the object's name is compared with the
    // expected one, so a leftover second background fails too.
    for (engine::GameObject* look : {icon().soonBg, icon().enterBG, icon().normalRankBg})
      EXPECT_EQ(look->activeSelf(), look->name() == c.look) << look->name();
    if (c.active) {
      // The question mark is the text to rule out: it would mean that no rank had arrived.
      EXPECT_NE(icon().rankText->text(), "?") << "the backend's rank";
    }
    // The popup shows by itself from the fourth city on (offering the
    // sign-up to a player without one); a tap always answers.
    const bool popup = c.city >= 3;
    // For city 2, popup is false and this demands that SeenPopup is false too. For city 3 it holds
    // either way, and the wait below does the checking.
    EXPECT_EQ(pdoc().SeenPopup || popup, popup);
    if (popup) {
      ASSERT_TRUE(AwaitReal([&] { return pdoc().SeenPopup; }));
    }
    // A notice may or may not be up at this point, so these waits are not asserted; they just
    // clear the way for the tap.
    AwaitReal([&] { return !notice().IsShown(); }, 0.5);
    if (notice().IsShown()) notice().ButtonOk->onClick.Invoke();
    AwaitReal([&] { return !notice().IsShown(); }, 2);
    icon().iconButton->onClick.Invoke();
    game::TournamentPremiumView& view = *premium()._viewPanel;
    // A view that is closing still counts as shown, so both conditions are needed to know that the
    // tap opened it.
    ASSERT_TRUE(AwaitReal([&] { return view.IsShown() && !view.IsClosing(); }));
    if (c.active) {
      EXPECT_TRUE(view.panel->activeSelf()) << "the standings";
      // The panel and the icon show the same rank, so neither may keep an older standing.
      EXPECT_EQ(std::to_string(view.shownPlayerRank), icon().rankText->text());
    } else {
      EXPECT_TRUE(view.notReadyPanel->activeSelf());
      EXPECT_EQ(view.notReadyPanelText->text(), c.tapText);
    }
    // Closed and waited for, so the view is gone before the next player is loaded.
    view.ClosePanel();
    AwaitReal([&] { return !view.IsShown(); });
  }
}

// The earnings are made offline so that the queue can be looked at before anything leaves it; the
// run is then started by hand.
TEST_F(PremiumTest, CrownsQueuedOfflineGoOutSignedOnePostPerEarningInOrder) {
  StartServers();
  BootPlayer();
  const std::string id = pdoc().TournamentId;
  ASSERT_FALSE(id.empty());
  process_->services().device->SetNetworkReachable(false);
  for (int i = 0; i < 3; ++i) premium().SendShopPurchaseCrownToken(39000);
  premium().SendCommunityChestCrownToken(2);
  // Three equal purchases share one entry that counts them, and the chest takes the second, hence
  // two entries for four earnings.
  ASSERT_EQ(pdoc().PendingTokens.size(), 2u) << "purchases first, then the chest";
  EXPECT_EQ(Queued(39000), 3);
  EXPECT_FALSE(SendAll()) << "offline: false at once, the queue kept";
  EXPECT_EQ(Queued(39000), 3);

  process_->services().device->SetNetworkReachable(true);
  EXPECT_TRUE(SendAll());
  EXPECT_TRUE(pdoc().PendingTokens.empty());
  const auto shop = relay_->Posts(kShopPath);
  ASSERT_EQ(shop.size(), 3u);
  int64_t last = 0;
  for (const auto& body : shop) {
    EXPECT_EQ(body["price"], 39000);
    EXPECT_EQ(body["tournamentId"], id);
    const int64_t ts = body["timestamp"].get<int64_t>();
    // The signed message consists of the contest id, the second and the price. Two equal purchases
    // signed in the same second would be identical requests, which the backend counts once.
    EXPECT_GT(ts, last) << "every earning signs its own second";
    last = ts;
    // The signature is computed again from the posted second, so a body whose timestamp differs
    // from the signed one fails.
    EXPECT_EQ(body["key"], game::GenerateHmac(game::SubmissionMessage(id, ts, 39000),
                                              testsupport::kTestSigningKey));
  }
  ASSERT_EQ(relay_->Posts(kChestPath).size(), 1u);
  EXPECT_EQ(relay_->Posts(kChestPath)[0]["threshold"], 2);
  // The prices in these tests fit one crown per 15000 with the fraction not cut off: 39000 is 2.6
  // and gives 3. Three purchases make 9, and the chest's 2 bring the total to 11.
  EXPECT_EQ(BackendCrowns(), 3 * 3 + 2);
}

TEST_F(PremiumTest, ASavedCrownSecondAheadOfTheServersClockIsLoggedAndTheCrownsStillReachIt) {
  StartServers();
  BootPlayer();
  ASSERT_FALSE(pdoc().TournamentId.empty());
  // An edited save (or a clock that ran fast): every later earning would be
  // signed in the future, or past the largest second.
  premium()._model->state.LastCrownTimestamp = std::numeric_limits<int64_t>::max();
  // The next second after the saved one would overflow a 64-bit integer here, so the saved value
  // cannot simply be counted on from.
  premium().SendShopPurchaseCrownToken(39000);
  EXPECT_TRUE(SendAll());
  EXPECT_TRUE(pdoc().PendingTokens.empty()) << "accepted by the backend";
  ASSERT_EQ(relay_->Posts(kShopPath).size(), 1u);
  const int64_t signedAt = relay_->Posts(kShopPath)[0]["timestamp"].get<int64_t>();
  // Read after the send, so a properly signed second is at most one ahead of it.
  const int64_t now = int64_t(TournamentPremiumTimeManager::GetCurrentServerTime().UnixSeconds());
  EXPECT_LE(signedAt, now + 1);
  EXPECT_TRUE(LogContains("is ahead of the server's clock"));
  // The earning keeps its full worth of 3 crowns although the saved second had to be put aside.
  EXPECT_EQ(BackendCrowns(), 3);
}

// Two failures with different outcomes: an error reply is tried again within the run, while a lost
// connection ends the run and leaves the queue for the next one.
TEST_F(PremiumTest, AServerErrorIsRetriedAndALostConnectionStopsTheRunKeepingTheRest) {
  StartServers();
  BootPlayer();
  for (int i = 0; i < 3; ++i) premium().SendShopPurchaseCrownToken(15000);
  // Sent at once (online); the first request meets a server error.
  relay_->FailNext(kShopPath, 1);
  EXPECT_TRUE(SendAll());
  // Three earnings and one repeated request make four POSTs, yet the backend holds three crowns,
  // so the failed attempt added nothing.
  EXPECT_EQ(relay_->Count(kShopPath), 4) << "the failed one retried";
  EXPECT_EQ(BackendCrowns(), 3);

  // The network goes at the second of three earnings.
  process_->services().device->SetNetworkReachable(false);  // queued only
  // 30000 is worth 2 crowns, unlike the 15000 used above, so Queued can tell this batch from the
  // earlier one.
  for (int i = 0; i < 3; ++i) premium().SendShopPurchaseCrownToken(30000);
  process_->services().device->SetNetworkReachable(true);
  const int sent = relay_->Count(kShopPath);
  // Down from the second request on (the internet probe goes through the relay too).
  relay_->GoDownAfter(kShopPath, 1);
  EXPECT_FALSE(SendAll());
  EXPECT_EQ(Queued(30000), 2) << "the first went out; the other two wait";
  // One accepted request and one lost one. The third earning is not attempted, because the run
  // stops at the first lost connection.
  EXPECT_EQ(relay_->Count(kShopPath), sent + 2);
  relay_->SetDown(false);
  EXPECT_TRUE(SendAll());
  EXPECT_EQ(Queued(30000), 0);
  // 3 crowns from the first batch and 3 times 2 from the second make 9: the interrupted earning is
  // neither lost nor doubled.
  EXPECT_EQ(BackendCrowns(), 3 + 3 * 2);
}

// The queue decides by the reply's status: only a definitive refusal with the
// backend's reason drops a paid earning; errors and an expired login are retried.
TEST_F(PremiumTest, OnlyADefinitiveRefusalDropsAnEarningAndEverythingElseIsRetried) {
  StartServers();
  BootPlayer();
  // Builds the backend's own reply shape. Without the second argument, data is a JSON null and the
  // reason stands in the contract's message alone.
  const auto envelope = [](const char* message, const char* data = nullptr) {
    return nlohmann::json{{"succeed", false},
                          {"data", data ? nlohmann::json(data) : nlohmann::json()},
                          {"contract", {{"message", message}}}}
        .dump();
  };
  struct Case {
    int status;
    std::string body;
    bool dropped;
  };
  // Neither the status nor the body decides alone: a 404 in the backend's shape is retried, and so
  // is a 400 in a foreign shape, while a 400 in the backend's shape drops the earning.
  const Case cases[] = {
      {500, envelope("Request failed"), false},
      {502, "<html>bad gateway</html>", false},
      {401, envelope("لطفاً دوباره وارد شوید.", "Unauthorized Request"), false},
      {404, envelope("یافت نشد"), false},
      {400, "not the backend", false},
      {409, envelope("این تورنمنت به پایان رسیده است."), true},
      {400, envelope("درخواست نامعتبر است."), true},
      {403, envelope("امضا نامعتبر است."), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
    // The relay and the backend keep counting across the cases, so each case measures from its own
    // start.
    const int before = relay_->Count(kShopPath);
    const int crowns = BackendCrowns();
    process_->services().device->SetNetworkReachable(false);  // queued only
    premium().SendShopPurchaseCrownToken(15000);
    process_->services().device->SetNetworkReachable(true);
    relay_->FailNext(kShopPath, 1, c.status, c.body);
    const bool sent = SendAll();
    // The queue ends up empty in both outcomes; the result and the number of POSTs tell a drop
    // from a delivery.
    EXPECT_EQ(Queued(15000), 0);
    if (c.dropped) {
      // A refusal makes the whole run report false although nothing is left to send, so false does
      // not imply that earnings still wait.
      EXPECT_FALSE(sent);
      EXPECT_EQ(relay_->Count(kShopPath), before + 1) << "one POST, then dropped";
      EXPECT_TRUE(LogContains("refused Purchase earning 15000 for good (status " +
                              std::to_string(c.status)));
    } else {
      EXPECT_TRUE(sent);
      EXPECT_EQ(relay_->Count(kShopPath), before + 2) << "retried once";
      if (c.status != 401) {
        EXPECT_EQ(BackendCrowns(), crowns + 1);
      }
    }
  }
}

// Covers two ways in which the saved queue can disagree with the backend: an entry of another
// contest, and an entry the backend has already counted.
TEST_F(PremiumTest, StaleIdsAreDroppedAndAResentEarningIsCountedOnce) {
  StartServers();
  BootPlayer();
  process_->services().device->SetNetworkReachable(false);
  // Added through the model because the controller's own call offers no way to name another
  // contest.
  premium()._model->AddPendingItem(15000, "premium-19700101",
                                   TournamentPremiumFeatureToken::Purchase);
  premium().SendShopPurchaseCrownToken(15000);
  process_->services().device->SetNetworkReachable(true);
  EXPECT_TRUE(SendAll()) << "a stale entry is no error";
  // The stale entry leaves the queue without a request, and unlike a refusal it does not turn the
  // run's result to false.
  ASSERT_EQ(relay_->Posts(kShopPath).size(), 1u) << "only the stored contest's earning";
  EXPECT_EQ(BackendCrowns(), 1);

  // Killed after the backend counted an earning but before its removal was
  // saved: the restarted game sends it again with the saved seconds.
  const nlohmann::json sent = relay_->Posts(kShopPath)[0];
  // Puts back the queue entry that the first delivery removed, as a save made before the removal
  // would hold it.
  premium()._model->AddPendingItem(15000, pdoc().TournamentId,
                                   TournamentPremiumFeatureToken::Purchase);
  // The saved submission carries the second that was signed before. A fresh second would make a
  // different request, and the backend would count the same purchase again.
  premium()._model->state.SendingToken =
      game::PremiumCrownSubmission{pdoc().TournamentId, TournamentPremiumFeatureToken::Purchase,
                                   15000, sent["timestamp"].get<int64_t>()};
  EXPECT_TRUE(SendAll());
  ASSERT_EQ(relay_->Posts(kShopPath).size(), 2u);
  // The whole body is compared, signature included, since a change in any field would keep the
  // backend from recognising the repeat.
  EXPECT_EQ(relay_->Posts(kShopPath)[1], sent) << "the same signed request";
  EXPECT_EQ(BackendCrowns(), 1) << "counted once";
  EXPECT_TRUE(pdoc().PendingTokens.empty());
}

TEST_F(PremiumTest, WithoutALoginTheRunEndsAsOfflineKeepingTheQueue) {
  StartServers();
  BootPlayer();
  data().SetUserAuthToken("");
  process_->services().device->SetNetworkReachable(false);
  premium().SendShopPurchaseCrownToken(15000);
  process_->services().device->SetNetworkReachable(true);
  // The network is up again here, so the missing login is what ends the run.
  EXPECT_FALSE(SendAll());
  EXPECT_FALSE(premium().IsSending());
  EXPECT_EQ(Queued(15000), 1);
  // The login is checked before the first POST, so the earning is not spent on a request bound to
  // be rejected.
  EXPECT_EQ(relay_->Count(kShopPath), 0);
}

// Dice and crowns take separate ways: the dice wait in the reward panel for the claim, while the
// crowns are posted without waiting for it.
TEST_F(PremiumTest, AConfirmedPurchaseShowsThePackAndItsCrownsAndTheCrownsReachTheBackend) {
  extraSettings_ = {{"purchaseConfirm", "approve"}};
  StartServers();
  BootPlayer();
  ASSERT_TRUE(AwaitReal([&] { return pdoc().SeenPopup; }));
  if (notice().IsShown()) notice().ButtonOk->onClick.Invoke();
  auto& shop = *dynamic_cast<game::ShopManager*>(game::UiManager::instance()->shopManager());
  auto& panel = *testsupport::AsRewardPanel(game::UiManager::instance()->rewardManager());
  const int dice = data().GetTotalDice();
  const int32_t price = shop.currentCity.shopDiceItems[0].price;
  shop.ClickOnDice(0);
  ASSERT_TRUE(AwaitReal([&] { return testsupport::PanelShown(panel); }));
  EXPECT_EQ(testsupport::ShownItems(panel).size(), 2u) << "the dice, then the crowns";
  EXPECT_EQ(data().GetTotalDice(), dice) << "the wallet waits for the claim";
  // Waits for the end of the run as well as for the POST, because a request the relay has seen may
  // still be unanswered.
  ASSERT_TRUE(
      AwaitReal([&] { return relay_->Posts(kShopPath).size() == 1u && !premium().IsSending(); }));
  EXPECT_EQ(relay_->Posts(kShopPath)[0]["price"], price);
  EXPECT_EQ(BackendCrowns(), game::ShopManager::TournamentPremiumTokenAmount(price));
  ASSERT_TRUE(AwaitReal(
      [&] {
        // The condition also does the tapping. It presses collect only when no animation is
        // playing and the button accepts a tap, and it ends once both the rewards and the panel
        // are gone.
        if (testsupport::PanelShown(panel) && !testsupport::ShowPlaying(panel) &&
            !testsupport::ClaimPlaying(panel) && testsupport::CollectInteractable(panel))
          testsupport::TapCollect(panel);
        return !testsupport::RewardsShowing(panel) && !testsupport::PanelShown(panel);
      },
      30));
  EXPECT_GT(data().GetTotalDice(), dice);
  // Counted again after the claim, as claiming the shown crowns must not submit them a second
  // time.
  EXPECT_EQ(relay_->Posts(kShopPath).size(), 1u) << "exactly one crown submission";
}

// The end of a contest: the standing from the backend, the finish notice and
// its collect, which pays the rank's prize once. The relay announces the
// backend's contest as ending a minute after the start.
class PremiumEndTest : public PremiumWorld {
 protected:
  // The backend's contest of the fixture's start (2026-01-01, a Thursday).
  static constexpr const char* kContest = "premium-20260101";
  game::TournamentPremiumView& view() { return *premium()._viewPanel; }
  // The finish view shows, with its collect button, dismissing notices on the way.
  bool AwaitFinishView(double seconds = 30) {
    // The condition acts on each poll, clearing whatever stands in front of the finish view. The
    // closing checks keep it from pressing OK or closing the panel again during the animation.
    return AwaitReal(
        [&] {
          if (notice().IsShown() && !notice().IsClosing()) notice().ButtonOk->onClick.Invoke();
          // The standings and the finish view share one panel; the collect button being active
          // tells them apart.
          const bool finishView = view().CollectButton->gameObject().activeSelf();
          // The contest's popup of the standings may come first.
          if (view().IsShown() && !view().IsClosing() && !finishView) view().ClosePanel();
          return view().IsShown() && !view().IsClosing() && finishView;
        },
        seconds);
  }
  // Other rewards may be pending too, so the sets are picked by their reason. The result is a copy
  // and does not follow later changes.
  std::vector<game::PendingRewardSet> PrizeSets() {
    std::vector<game::PendingRewardSet> sets;
    for (const auto& set : data().GetPendingRewards().Sets)
      if (set.Reason == "TournamentLeaderboardPremium/FinishedTournament") sets.push_back(set);
    return sets;
  }
};

TEST_F(PremiumEndTest, TheWinnerCollectsTheRankPrizeOnceAndTheNextContestCanStart) {
  StartServers();
  // Set before the boot, so the game's first fetch already sees the short contest.
  ContestEndsIn(kContest, 60);
  BootPlayer();
  ASSERT_EQ(pdoc().TournamentId, kContest);
  premium().SendShopPurchaseCrownToken(1'000'000);  // 67 crowns: ahead of every bot
  // The crowns have to be in before the minute is over, since they decide the final rank.
  ASSERT_TRUE(SendAll());

  ASSERT_TRUE(AwaitReal([&] { return !premium().TournamentIsRunning; }, 60))
      << "the countdown's end clears the running flag";
  EXPECT_FALSE(icon().IsShown());
  ASSERT_TRUE(AwaitFinishView());
  EXPECT_EQ(view().shownPlayerRank, 1);
  EXPECT_EQ(view().timerText->text(), game::TournamentPremiumView::kFinished);
  // Longer than a one-second tick, so a countdown that was still running would have overwritten
  // the text by now.
  RunFor(1.5);
  EXPECT_EQ(view().timerText->text(), game::TournamentPremiumView::kFinished)
      << "no countdown over the finished contest";
  // No frame runs between the two taps, so the first one must settle the contest at once; a guard
  // that took effect a frame later would pay twice.
  view().CollectButton->onClick.Invoke();
  view().CollectButton->onClick.Invoke();
  EXPECT_EQ(PrizeSets().size(), 1u) << "collected twice, paid once";
  EXPECT_TRUE(pdoc().ReceivedReward);
  ASSERT_TRUE(AwaitReal([&] { return NoticeShows(TournamentPremiumController::kWinnerText); }));

  // A later contest starts in the same scene.
  game::TournamentData next;
  next.tournament._id = "premium-next";
  next.serverTime = engine().clock().UtcNow();
  next.tournament.endAt = next.serverTime.AddHours(5);
  TournamentPremiumTimeManager::StoreForTest(next);
  // Storing the data changes nothing on screen by itself; this check makes the controller take up
  // the new contest.
  premium().CheckForTournament();
  EXPECT_TRUE(premium().TournamentIsRunning);
  EXPECT_TRUE(icon().IsShown());
  // The flag belongs to the stored contest. Left set from the last one, it would mark the new
  // contest as already paid.
  EXPECT_FALSE(pdoc().ReceivedReward);
}

TEST_F(PremiumEndTest, APlayerMissingFromAShortListIsToldTheBackendsRank) {
  StartServers();
  ContestEndsIn(kContest, 60);
  relay_->Answer(std::string("/v0/leaderboards/premium/history/") + kContest,
                 R"({"succeed":true,"data":{"current":{"tokenAmount":1,"rank":40},"top100":[)"
                 R"({"userId":"a","userName":"a","tokenAmount":9,"rank":1},)"
                 R"({"userId":"b","userName":"b","tokenAmount":5,"rank":2}]}})");
  BootPlayer();
  // The longer wait also covers the minute that the contest still has to run.
  ASSERT_TRUE(AwaitFinishView(60));
  EXPECT_EQ(view().shownPlayerRank, 40) << "the backend's rank, not the place after the list";
  // Two listed players and the player's own row, which is added because the list lacks it.
  EXPECT_EQ(view().shownRows.size(), 3u);
  view().CollectButton->onClick.Invoke();
  // Gives a winner's notice time to appear, so its absence below means something.
  RunFor(1);
  EXPECT_FALSE(NoticeShows(TournamentPremiumController::kWinnerText));
  EXPECT_TRUE(PrizeSets().empty()) << "rank 40 has no prize";
  // Collecting settles the contest even when there is nothing to pay.
  EXPECT_TRUE(pdoc().ReceivedReward);
}

// Two contests are in play at once: the new one runs while the old one still owes its prize, so
// the debt is kept apart from the running contest's state.
TEST_F(PremiumEndTest, AContestReplacedBeforeItsRewardsWereSettledIsPaidFirst) {
  StartServers();
  BootPlayer();
  premium().SendShopPurchaseCrownToken(1'000'000);
  ASSERT_TRUE(SendAll());
  const std::string first = pdoc().TournamentId;
  // Closed, and started again after the next week's contest began.
  Restart(engine::TimeSpan::FromDays(8), Player());
  ASSERT_TRUE(AwaitLogin());
  ASSERT_TRUE(AwaitReal([&] { return premium().TournamentIsRunning; }));
  EXPECT_NE(pdoc().TournamentId, first);
  ASSERT_TRUE(AwaitFinishView()) << "the replaced contest's standing";
  EXPECT_EQ(view().shownPlayerRank, 1);
  view().CollectButton->onClick.Invoke();
  EXPECT_EQ(PrizeSets().size(), 1u);
  // Collecting takes the old id off the list; if it stayed, the same prize would be owed again.
  EXPECT_TRUE(premium()._model->state.UnsettledTournamentIds.empty());
  // Paying the old contest must not touch this flag, or the running one would count as paid before
  // it ended.
  EXPECT_FALSE(pdoc().ReceivedReward) << "the running contest is not settled";
}

}  // namespace
}  // namespace premiumtest
