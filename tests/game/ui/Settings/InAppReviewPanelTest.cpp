// The store review prompt: due in the second city (index 1) at every start
// until answered; Later moves it to the next city, Ok (which opens Myket's
// comment page) and Never stop it for good.

#include <gtest/gtest.h>

#include "game/ui/Hub/UiManager.h"
#include "game/ui/ServicePanels/InAppReviewPanel.h"
#include "platform/store/AppStore.h"
#include "tests/support/GameWorld.h"

namespace gametest {
namespace {

class InAppReviewPanelTest : public GameWorld {
 protected:
  game::InAppReviewPanel& review() { return *ui().inAppReviewPanel; }
  void StartInCity(int city) {
    StartGame([city](platform::PlayerPrefs& p) {
      p.SetInt("CityLevel", city);
      p.SetInt("InAppReview", 1);  // as on a fresh install
    });
  }
};

TEST_F(InAppReviewPanelTest, NotDueInTheFirstCity) {
  StartInCity(0);
  RunFor(4);
  EXPECT_FALSE(review().IsShown());
  EXPECT_EQ(data().GetInAppReviewCity(), 1);
}

TEST_F(InAppReviewPanelTest, LaterAsksAgainInTheNextCity) {
  StartInCity(1);
  ASSERT_TRUE(RunUntil([&] { return review().IsShown(); }, 8));
  Script("0.5 tap ReviewLaterBtn\n");
  ASSERT_TRUE(RunUntil([&] { return !review().IsShown(); }, 5));
  EXPECT_EQ(data().GetInAppReviewCity(), 2);
  review().CheckToOpen();
  RunFor(3);
  EXPECT_FALSE(review().IsShown()) << "not due again in this city";
}

// Ok and Never both store -1; only Ok opens the store.
class InAppReviewAnswerTest : public InAppReviewPanelTest,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(InAppReviewAnswerTest, StopsThePromptForGood) {
  const std::string button = GetParam();
  StartInCity(1);
  ASSERT_TRUE(RunUntil([&] { return review().IsShown(); }, 8));
  const std::size_t intents = process_->appStore().Intents().size();
  Script("0.5 tap " + button + "\n");
  ASSERT_TRUE(RunUntil([&] { return !review().IsShown(); }, 5));
  EXPECT_EQ(data().GetInAppReviewCity(), -1);
  const bool ok = button == "ReviewOkBtn";
  ASSERT_EQ(process_->appStore().Intents().size(), intents + (ok ? 1 : 0));
  if (ok) {
    EXPECT_EQ(process_->appStore().Intents().back().data,
              "myket://comment?id=" + review().packageId);
  }
  review().CheckToOpen();
  RunFor(3);
  EXPECT_FALSE(review().IsShown());
}

INSTANTIATE_TEST_SUITE_P(Buttons, InAppReviewAnswerTest,
                         ::testing::Values("ReviewOkBtn", "ReviewNeverBtn"));

}  // namespace
}  // namespace gametest
