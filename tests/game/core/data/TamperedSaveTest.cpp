// Saved values a damaged or edited save can hold, read at a start: each is
// held within its range or refused, with a log line, and the game plays on.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "game/city/Raids/RaidRewardRecord.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/Features/Ui/IUiRewardPanel.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardManagerMoney.h"
#include "game/shop/Shop/ShopPurchaseRecord.h"
#include "tests/support/GameWorld.h"

namespace gametest {
namespace {

// One row of the table. save goes to StartGame to plant the damaged value, check looks at the data
// manager after the game has run for a while, and logged is a part of the expected log line, not
// the whole of it.
struct TamperCase {
  const char* name;
  std::function<void(platform::PlayerPrefs&)> save;
  std::function<void(game::DataManager&)> check;
  const char* logged;
};

// GoogleTest finds this overload by argument lookup when it prints a parameter. Without it a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const TamperCase& c, std::ostream* out) {
  *out << c.name;
}

// The placeholder stands outside quotes, so whatever replaces it is read as a bare JSON number.
// The other fields stay valid, which leaves the index as the one thing a start can object to.
const char* kPurchase =
    R"({"purchaseId":"purchase-3-1","kind":0,"index":%s,"packageName":"dice_0","price":19000,)"
    R"("triggerOpen":"Shop","cityLevel":0,"offer":{"name":"","itemType":"","price":0,"rewards":[]}})";

// Takes the index as text because the cases need values an int could not carry, such as 2.5 or
// 4294967297.
std::string PurchaseWithIndex(const std::string& index) {
  std::string text = kPurchase;
  // The length 2 covers exactly the placeholder's two characters. If the placeholder were gone,
  // find would return npos and replace would throw instead of giving an unchanged record.
  text.replace(text.find("%s"), 2, index);
  return text;
}

const TamperCase kCases[] = {
    {"PaidLevelBelowNone", [](platform::PlayerPrefs& p) { p.SetInt("LevelUpPaidIndex", -7); },
     [](game::DataManager& d) {
       // The stored value itself has to be corrected from -7 to -1, not just the value in use, so
       // the check reads the preferences again.
       EXPECT_EQ(d.Prefs().GetInt("LevelUpPaidIndex"), -1);
       EXPECT_EQ(d.GetNextLevelXp(), 5) << "the first threshold, not a read before the table";
     },
     "LevelUpPaidIndex = -7 lies outside"},
    {"NegativeDice", [](platform::PlayerPrefs& p) { p.SetInt("TotalDice", -40); },
     [](game::DataManager& d) { EXPECT_EQ(d.GetTotalDice(), 0); }, "TotalDice = -40 lies outside"},
    {"PurchaseSerialAtItsLimit",
     [](platform::PlayerPrefs& p) { p.SetInt("ShopPurchaseSerial", INT_MAX); },
     [](game::DataManager& d) {
       const std::string id = game::ShopPurchaseRecord::NextPurchaseId(d);
       // rfind with position 0 tests only the start of the id, since the part after the second
       // dash is not fixed here. The serial must read 2147483647, neither wrapped to a negative
       // number nor begun again from zero.
       EXPECT_EQ(id.rfind("purchase-2147483647-", 0), 0u) << id;
     },
     "ShopPurchaseSerial = 2147483647 lies outside"},
    {"RaidMultiplierPast32Bits",
     [](platform::PlayerPrefs& p) {
       // 4294967299 is 2^32 + 3, so cutting it to 32 bits would give a believable 3 and pay 300
       // instead of 100.
       p.SetString("RaidPendingReward", R"({"Kind":"Heist","Amount":100,"Multiplier":4294967299})");
     },
     [](game::DataManager& d) {
       // Paid at the start with the multiplier held to 1, not wrapped to 3.
       EXPECT_FALSE(d.Prefs().HasKey("RaidPendingReward"));
       // ASSERT stops the case here when no set was made, so the next line does not index an empty
       // list.
       ASSERT_EQ(d.GetPendingRewards().Sets.size(), 1u);
       EXPECT_EQ(d.GetPendingRewards().Sets[0].Items.at(0).CashAmount, 100u);
     },
     "multiplier 4294967299 is out of range"},
    {"PurchaseRecordWithAFraction",
     [](platform::PlayerPrefs& p) {
       p.SetString("ShopPurchaseInFlight", PurchaseWithIndex("2.5"));
     },
     [](game::DataManager& d) { EXPECT_FALSE(d.Prefs().HasKey("ShopPurchaseInFlight")); },
     "index is not a whole number"},
    {"PurchaseRecordOutOfRange",
     [](platform::PlayerPrefs& p) {
       // 4294967297 is 2^32 + 1. Narrowed to 32 bits it would pass for index 1, so the range has
       // to be checked on the wide value.
       p.SetString("ShopPurchaseInFlight", PurchaseWithIndex("4294967297"));
     },
     [](game::DataManager& d) { EXPECT_FALSE(d.Prefs().HasKey("ShopPurchaseInFlight")); },
     "index is out of range"},
    {"PendingSetIdAtItsLimit",
     [](platform::PlayerPrefs& p) {
       p.SetString("PendingRewards", R"({"NextId":2147483647,"Sets":[]})");
     },
     [](game::DataManager& d) {
       // The saved limit matters once a new set needs an id, so the check grants a 50 cash reward
       // to force one.
       game::IUiRewardPanel::Current().rewardManager()->GetMultipleRewards(
           {std::make_shared<game::RewardManagerMoney>(std::make_shared<game::CashReward>(
               50, game::config::StoreCashPackage::First, 0.0f))},
           "Test", std::make_shared<game::DefaultRewardHeaderConfig>(), nullptr,
           game::RewardStyle::None, true, false, game::SceneType::Board);
       const auto pending = d.GetPendingRewards();
       ASSERT_EQ(pending.Sets.size(), 1u);
       // Numbering begins again at 1 and the counter moves on to 2. The saved list of sets was
       // empty, so id 1 cannot clash with one already waiting.
       EXPECT_EQ(pending.Sets[0].Id, 1);
       EXPECT_EQ(pending.NextId, 2);
     },
     "the next set id is at its limit"},
};

// WithParamInterface adds GetParam to a fixture that already has its own base class.
class TamperedSaveTest : public GameWorld, public ::testing::WithParamInterface<TamperCase> {};

TEST_P(TamperedSaveTest, AValueOutOfItsRangeIsHeldOrRefusedWithALogLine) {
  const TamperCase& c = GetParam();
  // The save function is passed into the start because these values are judged when the game reads
  // them. Planting them afterwards would test nothing.
  StartGame(c.save);
  RunFor(3);
  c.check(data());
  EXPECT_TRUE(LogContains(c.logged)) << c.logged;
}

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// made of letters, digits and underscores, so a new case must follow that too.
INSTANTIATE_TEST_SUITE_P(Values, TamperedSaveTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gametest
