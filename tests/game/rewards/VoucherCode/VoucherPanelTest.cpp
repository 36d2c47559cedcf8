// Gift codes: the reply turned into reward items, and a code typed in the
// settings menu redeemed against the local backend: paid once through the
// reward panel's saved list, refused the second time with the backend's
// Persian text, and held back with a notice while the device is offline. A
// claim the backend counted whose answer the game never saved is sent again
// at the next start and paid once.

#include <gtest/gtest.h>

#include <fstream>

#include <httplib.h>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/rewards/RewardEntity/AlbumReward.h"
#include "game/rewards/RewardEntity/PowerUpReward.h"
#include "game/rewards/RewardPanel/RewardManagerAlbumPack.h"
#include "game/rewards/RewardPanel/RewardManagerDice.h"
#include "game/rewards/RewardPanel/RewardManagerMoney.h"
#include "game/rewards/RewardPanel/RewardManagerPowerup.h"
#include "game/rewards/VoucherCode/VoucherPanel.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Notice/NoticeManager.h"
#include "game/ui/Settings/SettingPanelScript.h"
#include "platform/db/Sqlite.h"
#include "tests/game/rewards/OnlineRewardWorld.h"
#include "tools/backend/src/BackendStore.h"
#include "tools/backend/src/LocalBackend.h"

namespace gametest {
namespace {

using game::VoucherPanel;

std::string Reply(const std::string& data) {
  return R"({"succeed": true, "data": )" + data + "}";
}

TEST(VoucherRewards, TheReplyBecomesMegaHeistCashDiceAndAlbumItemsInThatOrder) {
  auto items = VoucherPanel::RewardItems(Reply(
      R"({"album": "Pro Pack", "dice": 30, "cash": 5000, "powerups": {"rollmatch": 600, "megaheist": 3600}})"));
  ASSERT_EQ(items.size(), 4u);
  auto* power = dynamic_cast<game::RewardManagerPowerup*>(items[0].get());
  ASSERT_NE(power, nullptr);
  EXPECT_EQ(power->reward->type, game::config::PowerUpType::MegaHeist);
  EXPECT_EQ(power->reward->durationMin, 60);
  EXPECT_NE(dynamic_cast<game::RewardManagerMoney*>(items[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<game::RewardManagerDice*>(items[2].get()), nullptr);
  auto* pack = dynamic_cast<game::RewardManagerAlbumPack*>(items[3].get());
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->albumReward->albumType, game::config::AlbumType::Pro);
}

TEST(VoucherRewards, AlbumNamesAndEdgeCases) {
  struct Case {
    const char* data;
    std::size_t items;
    int album;  // -1: no pack
  };
  const Case cases[] = {
      {R"({"album": "Standard Pack"})", 1, 1}, {R"({"album": "Golden Pack"})", 1, 3},
      {R"({"album": "Basic Pack"})", 1, 0},    {R"({"album": "anything"})", 1, 0},
      {R"({"album": "None"})", 0, -1},         {R"({"album": ""})", 0, -1},
      {R"({"cash": 0, "dice": 0})", 0, -1},    {R"("not an object")", 0, -1},
      {R"({"cash": -5, "dice": "7"})", 0, -1},
  };
  for (const Case& c : cases) {
    auto items = VoucherPanel::RewardItems(Reply(c.data));
    ASSERT_EQ(items.size(), c.items) << c.data;
    if (c.album >= 0) {
      auto* pack = dynamic_cast<game::RewardManagerAlbumPack*>(items[0].get());
      ASSERT_NE(pack, nullptr) << c.data;
      EXPECT_EQ(int(pack->albumReward->albumType), c.album) << c.data;
    }
  }
  // 59 seconds make a power-up of 0 minutes, which the reward panel drops.
  auto items = VoucherPanel::RewardItems(Reply(R"({"powerups": {"megaheist": 59}})"));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_FALSE(items[0]->IsValid());
}

TEST(VoucherRewards, TheTwoKnownRefusalsAreClassifiedAndEverythingElseIsAWrongCode) {
  EXPECT_EQ(VoucherPanel::FailureStatus(VoucherPanel::kExpired), "Expired");
  EXPECT_EQ(VoucherPanel::FailureStatus(VoucherPanel::kRepetitive), "RepetitiveCode");
  EXPECT_EQ(VoucherPanel::FailureStatus("کد هدیه معتبر نیست"), "WrongCode");
  EXPECT_EQ(VoucherPanel::FailureStatus(""), "WrongCode");
}

class VoucherOnlineTest : public OnlineRewardWorld {
 protected:
  VoucherPanel& panel() {
    return *dynamic_cast<VoucherPanel*>(ui().settingPanelScript->voucherPanel);
  }
  void OpenVoucher() {
    Script("0.1 tap MenuBtn\n0.5 tap SettingVoucherBtn\n");
    ASSERT_TRUE(AwaitReal([this] { return panel().IsShown(); }));
  }
  void Redeem(const std::string& code) {
    OpenVoucher();
    EXPECT_FALSE(panel().submitBtn->interactable()) << "nothing typed yet";
    Script("0.1 text VoucherInput " + code + "\n0.3 tap VoucherSubmitBtn\n");
    RunFor(0.5);
  }
};

TEST_F(VoucherOnlineTest, ACodeIsPaidOnceAndASecondUseIsRefusedInPersian) {
  StartOnline();
  std::ofstream(backend_.DataDir() / "vouchers.json")
      << R"({"vouchers": [{"code": "GIFT100", "cash": 2000, "dice": 25, "album": "Standard Pack"},
                          {"code": "OLD", "dice": 5, "expired": true}]})";
  const int dice = data().GetTotalDice();
  const uint64_t cash = data().GetTotalMoney();
  Redeem("GIFT100");
  // The grant is saved before the panel shows: a kill from here on pays it at the next start.
  ASSERT_TRUE(AwaitReal([this] { return !data().GetPendingRewards().Sets.empty(); }));
  EXPECT_EQ(data().GetPendingRewards().Sets.size(), 1u);
  EXPECT_FALSE(panel().IsShown() && !panel().IsClosing());
  ASSERT_TRUE(CollectAll());
  EXPECT_EQ(data().GetTotalDice(), dice + 25);
  EXPECT_EQ(data().GetTotalMoney(), cash + 2000);

  Redeem("GIFT100");
  ASSERT_TRUE(AwaitReal([this] { return panel().errorText->gameObject().activeSelf(); }));
  EXPECT_EQ(panel().errorText->text(), VoucherPanel::kRepetitive);
  EXPECT_TRUE(panel().IsShown()) << "the panel stays open for another try";
  EXPECT_TRUE(panel().submitBtn->interactable());
  EXPECT_TRUE(panel().closeBtn->interactable());
  EXPECT_EQ(data().GetTotalDice(), dice + 25) << "nothing paid twice";

  Script("0.1 text VoucherInput OLD\n0.3 tap VoucherSubmitBtn\n");
  ASSERT_TRUE(AwaitReal([this] { return panel().errorText->text() == VoucherPanel::kExpired; }));
  EXPECT_TRUE(data().GetPendingRewards().Sets.empty());
}

TEST_F(VoucherOnlineTest, WithoutNetworkTheCodeStaysUnsentBehindANotice) {
  StartOnline();
  process_->services().device->SetNetworkReachable(false);
  Redeem("GIFT100");
  game::NoticeManager& notice = *ui().noticeManager();
  ASSERT_TRUE(AwaitReal([&] { return notice.IsShown(); }));
  EXPECT_EQ(notice.DescriptionText->text(), VoucherPanel::kNoInternet);
  EXPECT_FALSE(panel().submitBtn->interactable());
  Script("0.1 tap ButtonOk\n");
  ASSERT_TRUE(AwaitReal([&] { return !notice.IsShown() && panel().submitBtn->interactable(); }));
  EXPECT_TRUE(panel().closeBtn->interactable());
  EXPECT_TRUE(data().GetPendingRewards().Sets.empty());
}

// The backend counted the code, the game ended before its answer arrived:
// the claim saved as owed goes out again at the next start, the backend
// answers it as the first time and the reward is paid once; the code typed
// again is refused.
TEST_F(VoucherOnlineTest, AClaimWhoseAnswerWasNeverSavedIsPaidOnceAtTheNextStart) {
  StartOnline();
  std::ofstream(backend_.DataDir() / "vouchers.json")
      << R"({"vouchers": [{"code": "GIFT100", "dice": 25}]})";
  auto uses = [&] {
    return backend_.Server().Store().With([](platform::db::Database& db) {
      auto count = db.Prepare("SELECT COUNT(*) FROM voucher_uses");
      return count.Step() ? count.ColumnInt(0) : -1;
    });
  };
  const int dice = data().GetTotalDice();
  panel().OpenPanel();
  Frame();
  panel().inputField->SetText("GIFT100");
  panel().SendVoucherCode();
  const auto owed = VoucherPanel::OwedClaims();
  ASSERT_EQ(owed.size(), 1u) << "saved as owed before it is sent";
  const std::string token = data().GetUserAuthToken();
  // The game ends before another frame; the claim reaches the backend as
  // the game sent it, and its answer is never taken in.
  script_.reset();
  process_.reset();
  httplib::Client client("127.0.0.1", backend_.Server().Port());
  auto sent =
      client.Post("/v0/voucher", {{"Authorization", "Bearer " + token}},
                  nlohmann::json{{"code", owed[0].code}, {"claimId", owed[0].claimId}}.dump(),
                  "application/json");
  ASSERT_TRUE(sent);
  ASSERT_EQ(sent->status, 200);
  ASSERT_EQ(uses(), 1) << "the backend counted the code";
  RestartEngine();
  StartGame();
  process_->services().device->SetNetworkReachable(true);
  ASSERT_TRUE(AwaitReal([this] { return !data().GetPendingRewards().Sets.empty(); }));
  EXPECT_TRUE(VoucherPanel::OwedClaims().empty()) << "settled in the grant's commit";
  ASSERT_TRUE(CollectAll());
  EXPECT_EQ(data().GetTotalDice(), dice + 25);
  EXPECT_EQ(uses(), 1);

  panel().OpenPanel();
  Frame();
  panel().inputField->SetText("GIFT100");
  panel().SendVoucherCode();
  ASSERT_TRUE(AwaitReal([this] { return panel().errorText->gameObject().activeSelf(); }));
  EXPECT_EQ(panel().errorText->text(), VoucherPanel::kRepetitive);
  EXPECT_TRUE(VoucherPanel::OwedClaims().empty()) << "a refusal settles the claim";
  EXPECT_EQ(data().GetTotalDice(), dice + 25);
}

}  // namespace
}  // namespace gametest
