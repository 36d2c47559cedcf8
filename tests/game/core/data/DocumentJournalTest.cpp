// The commit of grants: the preferences and every document as one step. A
// commit cut short after its journal was committed is completed at the next
// load; a journal that cannot be read is logged and dropped.

#include <gtest/gtest.h>

#include "game/core/Data/PawnJsonData.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "platform/crypto/Crypto.h"
#include "platform/fs/AtomicFile.h"
#include "platform/json/Json.h"
#include "tests/game/core/data/DataManagerTestSupport.h"

namespace game {
namespace {

// Looks at the state from outside the running manager: the document files are decrypted directly,
// and the preferences are read through a second store on the same file, which sees only what was
// committed.
class DocumentJournalTest : public testing::PlayerStateFixture {
 protected:
  // Returns a marker text instead of failing, so a missing or undecryptable file shows up in the
  // comparison of the calling test.
  std::string Plain(std::string_view name) const {
    auto keys = *BuildDataServiceKeys();
    auto bytes = platform::ReadFileBytes(DocumentFile(name));
    if (!bytes) return "<missing>";
    return platform::crypto::Aes256CbcDecrypt(keys.key, keys.iv, *bytes).value_or("<unreadable>");
  }
  bool CommittedKey(const std::string& key) const {
    platform::PlayerPrefs reader(dataDir() / "prefs.sqlite");
    return reader.HasKey(key);
  }
};

TEST_F(DocumentJournalTest, ACommitWritesThePreferencesAndTheDocumentsAndDropsItsJournal) {
  DataManager* m = CreateManager();
  Frame();
  m->PawnJson = std::make_shared<PawnJsonData>(PawnJsonData{2, {1, 2}});
  m->Prefs().SetInt("Granted", 5);
  m->CommitPlayerState();
  EXPECT_EQ(CommittedInt("Granted"), 5);
  EXPECT_NE(Plain("PawnInfo").find("\"ActivePawnIndex\": 2"), std::string::npos);
  // A journal left behind would be applied again at the next load and would put older documents
  // over newer ones.
  EXPECT_FALSE(CommittedKey(DataManager::kDocumentJournalKey));
}

TEST_F(DocumentJournalTest, AJournalLeftByACommitCutShortIsTheStateTheNextLoadSees) {
  DataManager* m = CreateManager();
  Frame();
  // The file starts with index 1 and the journal below holds 3, so the value after the restart
  // tells which of the two won.
  m->PawnJson = std::make_shared<PawnJsonData>(PawnJsonData{1, {}});
  m->SavePlayerState(true);
  ASSERT_NE(Plain("PawnInfo").find("\"ActivePawnIndex\": 1"), std::string::npos);
  // The commit's first step only: the preferences with the journal, as a
  // kill before the document files were written leaves them.
  platform::json::OrderedJson journal = {
      {"PawnInfo", platform::json::OrderedJson(PawnJsonData{3, {4}})}};
  // The journal is stored sealed, not as plain JSON; the next test shows that plain text is
  // refused.
  m->Prefs().SetString(DataManager::kDocumentJournalKey,
                       *m->dataService().SealText(journal.dump()));
  m->Prefs().SetInt("Granted", 99);
  ASSERT_TRUE(m->Prefs().Save());

  // The restart destroys the old manager, so m must not be used from here on.
  DataManager* next = Restart();
  Frame();
  ASSERT_NE(next->PawnJson, nullptr);
  EXPECT_EQ(next->PawnJson->ActivePawnIndex, 3);
  EXPECT_EQ(next->PawnJson->UnlockedPawnIndexes, std::vector<int>{4});
  EXPECT_NE(Plain("PawnInfo").find("\"ActivePawnIndex\": 3"), std::string::npos)
      << "written to the file before the journal is dropped";
  EXPECT_FALSE(CommittedKey(DataManager::kDocumentJournalKey));
  // The grant was committed together with the journal, so completing the documents must leave it
  // at 99.
  EXPECT_EQ(CommittedInt("Granted"), 99);
  EXPECT_TRUE(LogContains("A commit cut short was completed from its journal"));
}

TEST_F(DocumentJournalTest, AnUnreadableJournalIsLoggedAndTheDocumentsStayAsTheirFilesHoldThem) {
  DataManager* m = CreateManager();
  Frame();
  m->PawnJson = std::make_shared<PawnJsonData>(PawnJsonData{1, {}});
  m->SavePlayerState(true);
  // Plain text under the journal key stands for a journal that cannot be unsealed. The load has to
  // fall back to the files, which hold index 1.
  m->Prefs().SetString(DataManager::kDocumentJournalKey, "not a sealed journal");
  ASSERT_TRUE(m->Prefs().Save());
  DataManager* next = Restart();
  Frame();
  ASSERT_NE(next->PawnJson, nullptr);
  EXPECT_EQ(next->PawnJson->ActivePawnIndex, 1);
  EXPECT_TRUE(LogContains("The document journal is unreadable"));
  // Dropped although it was not applied, so the next start does not meet the same journal again.
  EXPECT_FALSE(CommittedKey(DataManager::kDocumentJournalKey));
}

TEST_F(DocumentJournalTest, PendingRewardsThatDoNotParseAreKeptAsideAndReadAsEmpty) {
  DataManager* m = CreateManager();
  Frame();
  // An older save's list: read back whole, its ids going on.
  PendingRewardsJsonData pending;
  // The highest set has id 3 and NextId is 4, so the next id handed out must be 4.
  pending.NextId = 4;
  pending.Sets.push_back({3, "Heist", 1, false, {}, {{1, "Money", 500}}});
  m->Prefs().SetString("PendingRewards", platform::json::ToText(pending));
  EXPECT_EQ(m->GetPendingRewards(), pending);
  EXPECT_EQ(m->TakePendingRewardSetId(), 4) << "ids are not used again";
  m->DeletePendingRewardSet(3);
  m->Prefs().SetString("PendingRewards", "{\"Sets\": [ broken");
  EXPECT_TRUE(m->GetPendingRewards().Sets.empty());
  EXPECT_TRUE(LogContains("The pending rewards do not parse"));
  // The broken text is kept word for word under a second key, so later writes to the list do not
  // destroy it.
  EXPECT_EQ(m->Prefs().GetString("PendingRewards.corrupt"), "{\"Sets\": [ broken");
}

}  // namespace
}  // namespace game
