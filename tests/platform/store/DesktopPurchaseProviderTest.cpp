// The desktop's payment step: answers come later on the main thread, bound
// to their purchase id; a charge is on disk before it is reported and
// survives a restart until it is finished.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/MainThreadQueue.h"
#include "platform/store/DesktopPurchaseProvider.h"
#include "tests/support/TempDir.h"

namespace {

using platform::DesktopPurchaseProvider;
using platform::PurchaseOutcome;
using platform::PurchaseResult;

// Records the provider's callbacks in a vector and pumps a MainThreadQueue by hand, so a test can
// check first that nothing has arrived and then what Drain delivers. Each provider works on a
// temporary directory that holds its ledger, and building a second provider on the same directory
// plays the part of a restart. The later cases write settings or ledger text to disk first and
// check the mode or the charged ids that come out. The function from Record keeps a bare pointer
// to its Answers, so that object has to outlive the drain that delivers to it.
struct Answers {
  std::vector<PurchaseResult> results;
  platform::PurchaseProvider::Callback Record() {
    return [this](const PurchaseResult& r) { results.push_back(r); };
  }
};

TEST(DesktopPurchaseProviderTest, EachModeAnswersLaterForThatPurchaseOnly) {
  const std::vector<std::pair<DesktopPurchaseProvider::Mode, PurchaseOutcome>> table = {
      {DesktopPurchaseProvider::Mode::Approve, PurchaseOutcome::Success},
      {DesktopPurchaseProvider::Mode::Cancel, PurchaseOutcome::Cancelled},
      {DesktopPurchaseProvider::Mode::Fail, PurchaseOutcome::Failed},
      {DesktopPurchaseProvider::Mode::Dialog, PurchaseOutcome::Failed},  // no dialog attached
  };
  for (const auto& [mode, outcome] : table) {
    // A directory per row keeps the charge of the Approve row away from the Cancel row, which
    // expects a count of 0 for the same id.
    testsupport::TempDir dir("purchases");
    engine::MainThreadQueue queue;
    DesktopPurchaseProvider provider(queue, dir.path(), mode);
    Answers answers;
    provider.Purchase({"p-1", "shop_dice_0", "تاس", 19000}, answers.Record());
    EXPECT_TRUE(answers.results.empty()) << "never inside the call";
    queue.Drain();
    ASSERT_EQ(answers.results.size(), 1u);
    EXPECT_EQ(answers.results[0].purchaseId, "p-1");
    EXPECT_EQ(answers.results[0].outcome, outcome);
    EXPECT_EQ(provider.Charged().count("p-1"), outcome == PurchaseOutcome::Success ? 1u : 0u);
  }
}

TEST(DesktopPurchaseProviderTest,
     TheDialogsAnswerDecidesAndAChargeOutlivesTheProcessUntilFinished) {
  testsupport::TempDir dir("purchases");
  engine::MainThreadQueue queue;
  // The recorder and the queue stay outside the block because the second provider uses them again;
  // the charge itself has to come back from the directory.
  Answers answers;
  {
    DesktopPurchaseProvider provider(queue, dir.path(), DesktopPurchaseProvider::Mode::Dialog);
    std::vector<std::function<void(bool)>> asked;
    // The confirmer stores each answer function instead of calling it, so both purchases are open
    // at once and the verdicts can be given later.
    provider.SetConfirmer(
        [&](const platform::PurchaseRequest&, std::function<void(bool)> a) { asked.push_back(a); });
    provider.Purchase({"p-1", "a", "a", 1}, answers.Record());
    provider.Purchase({"p-2", "b", "b", 2}, answers.Record());
    ASSERT_EQ(asked.size(), 2u);
    // A refusal in the dialog is Cancelled, unlike the missing dialog of the test above, which is
    // Failed.
    asked[0](false);
    asked[1](true);
    queue.Drain();
    ASSERT_EQ(answers.results.size(), 2u);
    EXPECT_EQ(answers.results[0].outcome, PurchaseOutcome::Cancelled);
    EXPECT_EQ(answers.results[1].outcome, PurchaseOutcome::Success);
  }
  // A new process: the charge of p-2 is still there, p-1 never was.
  DesktopPurchaseProvider provider(queue, dir.path(), DesktopPurchaseProvider::Mode::Dialog);
  // Without this the two earlier answers would still be there and the count below would be 4, not
  // 2.
  answers.results.clear();
  provider.Restore("p-2", answers.Record());
  provider.Restore("p-1", answers.Record());
  queue.Drain();
  ASSERT_EQ(answers.results.size(), 2u);
  EXPECT_EQ(answers.results[0].outcome, PurchaseOutcome::Success);
  EXPECT_EQ(answers.results[1].outcome, PurchaseOutcome::Failed);
  // The check reads through a third provider while this one is still alive, so Finish must have
  // updated the file by the time it returns, not on destruction.
  provider.Finish("p-2");
  DesktopPurchaseProvider again(queue, dir.path(), DesktopPurchaseProvider::Mode::Dialog);
  EXPECT_TRUE(again.Charged().empty());
}

TEST(DesktopPurchaseProviderTest, SettingsNameTheModeAndBrokenFilesFallBackSafely) {
  // Three exact words choose a mode. An unknown word, a value that is not a string, text that is
  // not JSON and a missing key all end in Dialog, so a bad file cannot approve a purchase by
  // itself.
  const std::vector<std::pair<std::string, DesktopPurchaseProvider::Mode>> table = {
      {R"({"purchaseConfirm": "approve"})", DesktopPurchaseProvider::Mode::Approve},
      {R"({"purchaseConfirm": "cancel"})", DesktopPurchaseProvider::Mode::Cancel},
      {R"({"purchaseConfirm": "fail"})", DesktopPurchaseProvider::Mode::Fail},
      {R"({"purchaseConfirm": "yes please"})", DesktopPurchaseProvider::Mode::Dialog},
      {R"({"purchaseConfirm": 1})", DesktopPurchaseProvider::Mode::Dialog},
      {"not json", DesktopPurchaseProvider::Mode::Dialog},
      {R"({"serverUrl": "http://127.0.0.1:1"})", DesktopPurchaseProvider::Mode::Dialog},
  };
  for (const auto& [text, mode] : table) {
    testsupport::TempDir dir("purchases");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before it is read.
    std::ofstream(dir.path() / "settings.json") << text;
    EXPECT_EQ(DesktopPurchaseProvider::ModeFromSettings(dir.path()), mode) << text;
  }
  testsupport::TempDir dir("purchases");
  std::ofstream(dir.path() / DesktopPurchaseProvider::kLedgerFileName) << "{broken";
  engine::MainThreadQueue queue;
  DesktopPurchaseProvider provider(queue, dir.path(), DesktopPurchaseProvider::Mode::Approve);
  EXPECT_TRUE(provider.Charged().empty());
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "Purchases.json.broken"));
}

TEST(DesktopPurchaseProviderTest, ADamagedLedgerKeepsEveryIdStillReadableAndSaysSo) {
  // In the first row p-1 has its closing quote and is kept, while p-2 is cut off before its own
  // and is dropped, since a partial id could name another purchase. The second row has a plain
  // string where the list belongs, and its id is still recovered.
  const std::vector<std::pair<std::string, std::set<std::string>>> table = {
      {R"({"charged": ["p-1", "p-2)", {"p-1"}},  // cut short
      {R"({"charged": "p-1"})", {"p-1"}},        // wrong shape
      {"\x01\x02 not json", {}},
  };
  for (const auto& [text, kept] : table) {
    SCOPED_TRACE(text);
    testsupport::TempDir dir("purchases");
    std::ofstream(dir.path() / "Purchases.json") << text;
    engine::MainThreadQueue queue;
    {
      DesktopPurchaseProvider provider(queue, dir.path(), DesktopPurchaseProvider::Mode::Approve);
      EXPECT_EQ(provider.Charged(), kept);
      EXPECT_TRUE(std::filesystem::exists(dir.path() / "Purchases.json.broken"));
      Answers answers;
      // No row lists p-9, and even in Approve mode Restore answers Failed instead of charging it.
      provider.Restore("p-9", answers.Record());
      queue.Drain();
      ASSERT_EQ(answers.results.size(), 1u);
      EXPECT_EQ(answers.results[0].outcome, PurchaseOutcome::Failed);
    }
    // What was kept is on disk again for the next start.
    DesktopPurchaseProvider again(queue, dir.path(), DesktopPurchaseProvider::Mode::Approve);
    // Equal sets also show that the failed Restore of p-9 added nothing to the ledger.
    EXPECT_EQ(again.Charged(), kept);
  }
}

}  // namespace
