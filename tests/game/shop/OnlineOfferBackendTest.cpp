// The online offers against the local backend: the day's download with the
// guest's token, taken over for the player's segment; no second download
// the same day; out of dice the timeless dice pack and the online pack pop
// up one after the other, and a confirmed purchase of each pays once; the
// gameplay scene started again shows the pack's icon and does not take the
// reply over again.

#include "engine/ui/Button.h"
#include "game/shop/SpecialOffer/MixedOffer/MixedOfferView.h"
#include "game/shop/SpecialOffer/MixedOffer/OfferBtnIcon.h"
#include "game/shop/SpecialOffer/OnlineOffer/OnlineOfferController.h"
#include "game/shop/SpecialOffer/OnlineOffer/OnlineOfferDataManager.h"
#include "game/shop/SpecialOffer/OnlineOffer/OnlineOfferModel.h"
#include "game/shop/SpecialOffer/Timeless/FinishedCurrencySpecialOfferManager.h"
#include "game/shop/SpecialOffer/Timeless/FinishedCurrencyView.h"
#include "game/ui/Hub/UiManager.h"
#include "tests/game/tournaments/TournamentWorld.h"
#include "tests/support/CollectRewardPanel.h"
#include "tests/support/RewardPanelDriver.h"

namespace gametest {
namespace {

using game::OnlineOfferDataManager;

class OnlineOfferBackendTest : public tournamenttest::TournamentWorld {
 protected:
  void SetUp() override {
    TournamentWorld::SetUp();
    OnlineOfferDataManager::Reset();
    extraSettings_["purchaseConfirm"] = "approve";
  }
  void TearDown() override {
    TournamentWorld::TearDown();
    OnlineOfferDataManager::Reset();
  }
  game::OnlineOfferController& offers() {
    return *dynamic_cast<game::OnlineOfferController*>(hub()->onlineOfferController);
  }
  game::FinishedCurrencySpecialOfferManager& timeless() {
    return *dynamic_cast<game::FinishedCurrencySpecialOfferManager*>(
        game::UiManager::instance()->finishedCurrencySpecialOfferManager());
  }
  game::RewardManager& panel() {
    return *testsupport::AsRewardPanel(game::UiManager::instance()->rewardManager());
  }
  // Runs the splash's download step to its end; its result.
  bool Download() {
    bool done = false, result = false;
    offers().StartCoroutine(OnlineOfferDataManager::GetOnlineOffersIE([&](bool r) {
      done = true;
      result = r;
    }));
    EXPECT_TRUE(AwaitReal([&] { return done; }));
    return result;
  }
  bool Collect() {
    return AwaitReal([&] { return testsupport::CollectRewardPanel(panel()); }, 60);
  }
  static void State(platform::PlayerPrefs& p) {
    p.SetInt("CityLevel", 1);
    p.SetInt("TotalDice", 0);
    p.SetInt("XP", 20);
    p.SetInt("SeeFinishTotalDiceTutorial", 1);
  }
};

TEST_F(OnlineOfferBackendTest, OutOfDiceTheTimelessAndTheOnlinePacksPopUpAndEachPaysOnce) {
  StartBackend();
  Boot(State);
  ASSERT_TRUE(AwaitLogin());
  ASSERT_TRUE(Download());
  EXPECT_FALSE(data().GetLastTimeGotOnlineOffers().empty());
  OnlineOfferDataManager::SaveDataIfInGameplay();
  auto& kept = offers().model->specialOffers();
  ASSERT_EQ(kept.size(), 1u) << "the backend's pack for F0M0";
  EXPECT_EQ(kept[0].userType, "F0M0");
  EXPECT_EQ(kept[0].sku, "online_F0M0");
  EXPECT_FALSE(OnlineOfferDataManager::TakeReply().has_value()) << "taken over once";

  // The same day: no second download.
  std::filesystem::remove(backend_->DataDir() / "special-offers.json");
  ASSERT_TRUE(Download());
  EXPECT_FALSE(OnlineOfferDataManager::TakeReply().has_value());

  // Out of dice: the timeless dice pack, then the online pack.
  EXPECT_FALSE(hub()->CanRollDice());
  game::FinishedCurrencyView& dicePack = *timeless()._view;
  ASSERT_TRUE(AwaitReal([&] { return dicePack.IsShown(); }));
  const int timelessDice = int(timeless().activeSpecial.specialOfferDataReward.at(0).reward);
  dicePack.buyButton->onClick.Invoke();
  ASSERT_TRUE(AwaitReal([&] { return data().GetTotalDice() == timelessDice; }));
  game::MixedOfferView& online = *offers().view;
  ASSERT_TRUE(AwaitReal([&] { return online.IsShown() && offers().activeOffer == 0; }));
  online.buyButton->onClick.Invoke();
  ASSERT_TRUE(AwaitReal([&] { return testsupport::PanelShown(panel()); }));
  ASSERT_TRUE(Collect());
  ASSERT_TRUE(AwaitQuiet());
  EXPECT_EQ(data().GetTotalDice(), timelessDice + 60);
  EXPECT_EQ(data().GetPurchaseTotalCount(), 2);
  EXPECT_EQ(kept[0].purchaseCount, 1);

  // The gameplay scene started again in this process keeps the count and
  // shows the icon.
  engine().scenes().LoadScene("Gameplay");
  Frame();
  ASSERT_TRUE(AwaitQuiet());
  auto& again = offers().model->specialOffers();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].purchaseCount, 1) << "the reply is not taken over again";
  ASSERT_EQ(offers().view->mixedOfferIconButtons.size(), 1u);
  EXPECT_TRUE(offers().view->mixedOfferIconButtons[0]->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace gametest
