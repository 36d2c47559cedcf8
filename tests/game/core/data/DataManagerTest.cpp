/*
 * Takes the state store through whole process lives on a temporary data folder and checks what
 * ends up on disk. The tests put documents into the manager's public slots and values into the
 * preferences, then let a save happen through the timed cycle, an application event or a direct
 * call. Results are read past the manager: document files are decrypted with the same keys, and
 * committed preferences are read back from the store's file. Services are found through the global
 * registry, so a test that swaps the preferences or adds a background writer must do so before it
 * creates the manager.
 */
#include "game/core/GamePlay/Management/DataManager.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/core/Registry.h"
#include "game/core/Data/AttackReport.h"
#include "game/core/Data/FriendJsonData.h"
#include "game/core/Data/PawnJsonData.h"
#include "game/core/Data/QuickWinJsonData.h"
#include "game/core/Data/TournamentLeaderboardJsonData.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/ArtDataSO.h"
#include "game/core/config/ConfigAssets.h"
#include "game/core/config/GameMultiplierDataSO.h"
#include "game/events/HighRoller/HighRollerController.h"
#include "platform/crypto/Crypto.h"
#include "platform/fs/AtomicFile.h"
#include "platform/fs/BackgroundWriter.h"
#include "tests/game/core/data/DataManagerTestSupport.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class DataManagerTest : public testing::PlayerStateFixture {
 protected:
  // Whether each of the 17 slots holds a document, in registry order.
  static std::vector<bool> Filled(const DataManager& m) {
    // Just the pointers are tested: a slot that holds an empty list counts as filled. That
    // separates a document that was loaded but is empty from one that was absent.
    return {bool(m.FutureAttacks),
            bool(m.AttackReports),
            bool(m.BoardRentInfoJson),
            bool(m.TutorialInfoJson),
            bool(m.MixedOfferInfoJson),
            bool(m.ShopSpecialOfferInfoJson),
            bool(m.TournamentSingleJson),
            bool(m.TournamentLeaderboardJson),
            bool(m.AlbumJson),
            bool(m.QuickWinJson),
            bool(m.EventCalendarJson),
            bool(m.PawnJson),
            bool(m.FriendJson),
            bool(m.CommunityChestJson),
            bool(m.PiggyBankJson),
            bool(m.TournamentPremiumJson),
            bool(m.OnlineOfferJson)};
  }

  std::string Plain(std::string_view name) const {
    // Failures come back as marker texts instead of stopping the test, so a failed comparison
    // shows whether the file was absent or could not be decrypted.
    auto keys = *BuildDataServiceKeys();
    auto bytes = platform::ReadFileBytes(DocumentFile(name));
    if (!bytes) return "<missing>";
    return platform::crypto::Aes256CbcDecrypt(keys.key, keys.iv, *bytes).value_or("<unreadable>");
  }

  // Counts by the known document names, so the preferences file, temporary files and .corrupt
  // copies in the same folder do not affect the number.
  int DocumentFileCount() const {
    int n = 0;
    for (auto name : DataManager::kDocumentNames) n += fs::exists(DocumentFile(name)) ? 1 : 0;
    return n;
  }
};

TEST_F(DataManagerTest, FirstStartWithNoFilesLeavesEverySlotEmptyAndWritesNothingYet) {
  DataManager* manager = CreateManager();
  EXPECT_EQ(Filled(*manager), std::vector<bool>(17, false));
  EXPECT_TRUE(LogContains("Load data - "));
  // Absent files are the normal state of a first start and must not be logged as read errors.
  EXPECT_FALSE(LogContains("could not read"));
  EXPECT_EQ(DataManager::Instance(), manager);
  RunFor(1);
  EXPECT_EQ(DocumentFileCount(), 0);
}

TEST_F(DataManagerTest, TheSaveCycleFlushesPreferencesAndWritesAllDocumentsEachInterval) {
  DataManager* manager = CreateManager();
  manager->PawnJson = std::make_shared<PawnJsonData>(PawnJsonData{4, {0, 4}});
  prefs_->SetInt("TotalDice", 77);

  // The default interval is 60 s. At 59.5 s nothing is on disk, not even the preference set above;
  // at 60.5 s the first save has run.
  RunFor(59.5);
  EXPECT_EQ(DocumentFileCount(), 0) << "the first save comes one interval after start";
  EXPECT_EQ(CommittedInt("TotalDice"), -1);

  RunFor(1);
  EXPECT_EQ(DocumentFileCount(), 17);
  EXPECT_EQ(CommittedInt("TotalDice"), 77);
  EXPECT_EQ(Plain("PawnInfo"),
            "{\n  \"ActivePawnIndex\": 4,\n  \"UnlockedPawnIndexes\": [\n    0,\n"
            "    4\n  ]\n}");
  // An empty slot is written as "null". That is why one filled slot is enough for 17 files to
  // appear.
  EXPECT_EQ(Plain("AlbumInfo"), "null");

  // The interval is read anew before every wait: the running wait ends at
  // 120 s, the next one after 10 s more.
  manager->SaveIntervalInSeconds = 10;
  // The clock stands at 60.5 s. 59 s later, at 119.5 s, the file still holds 4; at 120.5 s the old
  // wait has ended and 5 is there; the shorter wait then ends at 130 s, so 6 is there at 130.5 s.
  manager->PawnJson->ActivePawnIndex = 5;
  RunFor(59);
  EXPECT_NE(Plain("PawnInfo").find("\"ActivePawnIndex\": 4"), std::string::npos);
  RunFor(1);
  EXPECT_NE(Plain("PawnInfo").find("\"ActivePawnIndex\": 5"), std::string::npos);
  manager->PawnJson->ActivePawnIndex = 6;
  RunFor(10);
  EXPECT_NE(Plain("PawnInfo").find("\"ActivePawnIndex\": 6"), std::string::npos);
}

// Losing focus, pausing, quitting and disabling may be the last chance to
// save: each writes the preferences store first and then every document.
TEST_F(DataManagerTest, LeavingTheAppSavesPreferencesAndDocumentsAtOnce) {
  DataManager* manager = CreateManager();
  manager->PawnJson = std::make_shared<PawnJsonData>();
  struct Case {
    const char* occasion;
    std::function<void()> trigger;
  } cases[] = {
      {"OnApplicationFocus", [&] { engine().SetFocus(false); }},
      {"OnApplicationPause", [&] { engine().SetPause(true); }},
      {"OnDisable", [&] { manager->SetEnabled(false); }},
      {"OnApplicationQuit", [&] { engine().Quit(); }},
  };
  int value = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.occasion);
    // A fresh value for each case keeps a file written by an earlier case from satisfying the
    // checks.
    ++value;
    // Needed after the OnDisable case, which leaves the component disabled for the case that
    // follows. Quitting comes last because it ends the application.
    manager->SetEnabled(true);
    manager->PawnJson->ActivePawnIndex = value;
    prefs_->SetInt("TotalDice", value);
    // The occasion must be logged by this trigger, not found among older lines.
    log_->Clear();
    c.trigger();
    EXPECT_EQ(CommittedInt("TotalDice"), value);
    EXPECT_NE(Plain("PawnInfo").find("\"ActivePawnIndex\": " + std::to_string(value)),
              std::string::npos);
    EXPECT_EQ(DocumentFileCount(), 17);
    EXPECT_TRUE(LogContains(std::string("Save data - ") + c.occasion));
  }
}

TEST_F(DataManagerTest, SavesWriteOnlyTheDocumentsThatChangedAndLeavingWritesThemOnce) {
  DataManager* manager = CreateManager();
  manager->PawnJson = std::make_shared<PawnJsonData>(PawnJsonData{1, {0}});
  RunFor(61);
  const std::size_t first = manager->dataService().DocumentsWritten();
  EXPECT_EQ(first, 17u) << "the first save writes every document";
  // A second full interval passes with nothing changed, so the counter has to stay at 17.
  RunFor(60);
  EXPECT_EQ(manager->dataService().DocumentsWritten(), first) << "unchanged documents were written";

  manager->PawnJson->ActivePawnIndex = 2;
  // Two leaving events follow each other, as at a real exit. The first writes the changed pawn
  // document, which makes 18; the second finds nothing new and must not write it again.
  engine().Quit();             // OnApplicationQuit
  manager->SetEnabled(false);  // OnDisable, as the process ends
  EXPECT_EQ(manager->dataService().DocumentsWritten(), first + 1);
  EXPECT_NE(Plain("PawnInfo").find("\"ActivePawnIndex\": 2"), std::string::npos);
  EXPECT_TRUE(LogContains("Save data - OnApplicationQuit"));
}

TEST_F(DataManagerTest, RegainingFocusOrResumingSavesNothing) {
  DataManager* manager = CreateManager();
  manager->PawnJson = std::make_shared<PawnJsonData>();
  prefs_->SetInt("TotalDice", 9);
  // These are the same two events as when leaving, with the opposite argument. A handler that
  // ignored its argument would save here.
  engine().SetFocus(true);
  engine().SetPause(false);
  EXPECT_EQ(DocumentFileCount(), 0);
  EXPECT_EQ(CommittedInt("TotalDice"), -1);
  EXPECT_FALSE(LogContains("Save data - "));
}

TEST_F(DataManagerTest, DocumentsSurviveARestart) {
  DataManager* manager = CreateManager();
  manager->AttackReports = std::make_shared<std::vector<AttackReport>>(std::vector<AttackReport>{
      {3, AttackType::Rent, {{"LostAmount", 40}}, engine::DateTime(2026, 1, 1)}});
  manager->QuickWinJson = std::make_shared<QuickWinJsonData>();
  manager->QuickWinJson->WeekIndex = 2;
  // The test calls no save itself and relies on the restart to have the documents written before
  // the next store loads them.
  manager = Restart();
  ASSERT_TRUE(manager->AttackReports);
  ASSERT_EQ(manager->AttackReports->size(), 1u);
  EXPECT_EQ((*manager->AttackReports)[0].outcome.at("LostAmount"), 40u);
  ASSERT_TRUE(manager->QuickWinJson);
  EXPECT_EQ(manager->QuickWinJson->WeekIndex, 2);
  // The slot was empty, went to disk as "null" and must come back empty, not as a default
  // document.
  EXPECT_FALSE(manager->FriendJson);
}

TEST_F(DataManagerTest, ResetThenRestartLoadsSeventeenDefaultDocuments) {
  // The offset makes local time differ from UTC by three and a half hours, so a default built from
  // the wrong one would not equal the expected moment.
  engine().clock().SetUtcOffsetMinutes(210);
  DataManager* manager = CreateManager();
  manager->PawnJson = std::make_shared<PawnJsonData>(PawnJsonData{7, {7}});
  manager->FutureAttacks = std::make_shared<std::vector<AttackReport>>(2);
  // Taken before the reset and compared after the restart, so the comparison relies on the clock
  // standing still in between.
  const engine::DateTime now = engine().clock().Now();

  // Despite its name the call leaves 17 files behind: the old documents are replaced by defaults.
  // The next start therefore finds every slot filled, unlike a first start on an empty folder.
  manager->DeleteAllFiles();
  EXPECT_EQ(DocumentFileCount(), 17);
  manager = Restart();

  EXPECT_EQ(Filled(*manager), std::vector<bool>(17, true));
  EXPECT_TRUE(manager->FutureAttacks->empty());
  EXPECT_TRUE(manager->TutorialInfoJson->empty());
  EXPECT_EQ(*manager->PawnJson, PawnJsonData());
  EXPECT_EQ(*manager->QuickWinJson, QuickWinJsonData());
  EXPECT_EQ(manager->FriendJson->LastEnterMoment, now);
  // The default expiry is the start of yesterday, so a fresh leaderboard counts as already over.
  EXPECT_EQ(manager->TournamentLeaderboardJson->ExpireTime, now.Date().AddDays(-1));
}

TEST_F(DataManagerTest, AfterAWipeTheCachesNoLongerServeTheOldValues) {
  DataManager* manager = CreateManager();
  manager->SetTotalMoney(900000);
  manager->SetCityLevel(4);
  // These reads also bring the values into the caches. Without them the checks after the wipe
  // could pass simply because nothing had been cached.
  ASSERT_EQ(manager->GetTotalMoney(), 900000u);
  ASSERT_EQ(manager->GetCityLevel(), 4);

  // The tester panel and the intro restart wipe the store, then reset the documents.
  manager->Prefs().DeleteAll();
  manager->DeleteAllFiles();
  // 2500 is the starting money of a new game. Getting 900000 here would mean the getter still
  // answers from memory after the store was emptied.
  EXPECT_EQ(manager->GetTotalMoney(), 2500u);
  EXPECT_EQ(manager->GetCityLevel(), 0);

  manager->SetCityLevel(2);
  ASSERT_EQ(manager->GetCityLevel(), 2);
  // Wiping the preferences through the manager must drop the cached values by itself, with no
  // document reset afterwards.
  manager->DeleteAllPreferences();
  EXPECT_EQ(manager->GetCityLevel(), 0);
}

TEST_F(DataManagerTest, ASecondInstanceDisappearsAndTouchesNothing) {
  DataManager* first = CreateManager();
  first->PawnJson = std::make_shared<PawnJsonData>(PawnJsonData{3, {}});
  auto pawn = first->PawnJson;
  // 20 is the default of a fresh store. Moving to 30 gives the first instance a state that a
  // reload or reset by the second one would disturb.
  ASSERT_EQ(first->GetTotalDice(), 20);
  first->SetTotalDice(30);

  DataManager* second = CreateManager("DataManager (later scene)");
  // The duplicate is looked for after one more frame, which gives its removal time to take effect.
  // The searches pass true to include inactive objects, so a merely disabled duplicate would still
  // be found.
  Frame();
  EXPECT_EQ(engine().FindObjectOfType<DataManager>(true), first);
  EXPECT_EQ(engine().FindObjectsOfType<DataManager>(true).size(), 1u);
  (void)second;
  EXPECT_EQ(DataManager::Instance(), first);
  EXPECT_EQ(first->PawnJson, pawn);
  EXPECT_EQ(first->GetTotalDice(), 30);
  EXPECT_EQ(DocumentFileCount(), 0) << "the duplicate saved or loaded on its way out";
}

TEST_F(DataManagerTest, InstanceCreatesTheStoreWhenNoneExists) {
  DataManager* manager = DataManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(LogContains("DataManager is null!"));
  EXPECT_EQ(manager->gameObject().name(), "DataManager");
  EXPECT_EQ(manager->artDataSO, nullptr) << "a late instance has an empty registry";
  // With the log cleared, a repeated warning would show that the second lookup failed to find the
  // instance just created.
  log_->Clear();
  EXPECT_EQ(DataManager::Instance(), manager);
  EXPECT_FALSE(LogContains("DataManager is null!"));
}

TEST_F(DataManagerTest, AnUnreadableDocumentLoadsAsMissingAndIsKept) {
  fs::create_directories(dataDir());
  // The bytes are placed before the first store starts, so its load is what meets them. The save
  // that follows writes this document anew, which is why the unreadable content has to be kept
  // under the .corrupt name.
  std::ofstream(DocumentFile("FriendInfo"), std::ios::binary) << "not a document at all!";
  DataManager* first = CreateManager();
  first->PawnJson = std::make_shared<PawnJsonData>();
  first->SaveAllData();
  DataManager* manager = Restart();
  EXPECT_FALSE(manager->FriendJson);
  EXPECT_TRUE(manager->PawnJson);
  EXPECT_TRUE(fs::exists(dataDir() / "FriendInfo.json.corrupt"));
}

TEST_F(DataManagerTest, TheNextCycleRecreatesADeletedDataFolder) {
  DataManager* manager = CreateManager();
  manager->PawnJson = std::make_shared<PawnJsonData>();
  RunFor(61);
  for (auto name : DataManager::kDocumentNames) fs::remove(DocumentFile(name));
  fs::remove_all(dataDir());
  // Nothing changed in memory since the first save, yet all 17 files must return. Skipping
  // unchanged documents must therefore not skip one whose file has gone.
  RunFor(60);
  EXPECT_EQ(DocumentFileCount(), 17);
}

TEST_F(DataManagerTest, WithABackgroundWriterTheCycleQueuesAndLeavingWaits) {
  // The writer has to be registered before the manager is created, and it must outlive the engine
  // that uses it.
  platform::BackgroundWriter writer;
  engine::Registry::Set<platform::BackgroundWriter>(&writer);
  DataManager* manager = CreateManager();
  manager->PawnJson = std::make_shared<PawnJsonData>(PawnJsonData{2, {}});
  RunFor(61);
  // The timed save just hands its work over, so the files can be counted only once the writer is
  // idle.
  writer.WaitIdle();
  EXPECT_EQ(DocumentFileCount(), 17);
  manager->PawnJson->ActivePawnIndex = 8;
  engine().SetFocus(false);
  // No WaitIdle stands between losing focus and this check. The save on leaving must itself wait
  // for the disk, because the process may be stopped right afterwards.
  EXPECT_EQ(writer.Pending(), 0u);
  EXPECT_NE(Plain("PawnInfo").find("\"ActivePawnIndex\": 8"), std::string::npos);
  // The writer is a local and would be destroyed before the fixture's engine, so the engine has to
  // go first.
  engine_.reset();  // ends the process while the writer still exists
}

TEST_F(DataManagerTest, CanUseFeatureComparesTheInstallVersion) {
  DataManager* manager = CreateManager();
  using F = DataManager::FeatureUnlockVersion;
  struct Row {
    int installVersion;  // 0: not stored
    bool tournament, album;
  } rows[] = {
      {0, false, false}, {14, false, false}, {15, true, false}, {16, true, true}, {40, true, true}};
  // The rows pin both thresholds from each side: the tournament opens at 15 and the album at 16.
  // At 15 the first is open and the second still closed.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.installVersion);
    if (row.installVersion == 0) {
      // The key is removed rather than set to 0, which tests a missing install version. It must
      // count as too old for either feature.
      manager->Prefs().DeleteKey("InstallGameVersion");
    } else {
      manager->Prefs().SetInt("InstallGameVersion", row.installVersion);
    }
    EXPECT_EQ(manager->CanUseFeature(F::Tournament), row.tournament);
    EXPECT_EQ(manager->CanUseFeature(F::Album), row.album);
  }
}

TEST_F(DataManagerTest, RegistryFieldsAndTheArtAndLadderChoices) {
  // Built by hand with just the names the checks need, so no configuration file is read.
  auto assets = std::make_shared<config::ConfigAssets>();
  assets->artDataSO.name = "artDataSO";
  assets->artDataSOTest.name = "artDataSOTest";
  assets->gameMultiplierDataSO.name = "gameMultiplierDataSO";
  assets->highRollerMultiplierDataSO.name = "highRollerMultiplierDataSO";
  DataManager* manager = CreateManager();
  manager->SetConfigAssets(assets);
  EXPECT_EQ(manager->heistDataSO, &assets->heistDataSO);
  EXPECT_EQ(manager->powerupDataSO, &assets->powerupDataSO);
  EXPECT_EQ(manager->SFXDataSO, &assets->SFXDataSO);

  EXPECT_EQ(manager->GetArtDataSO()->name, "artDataSO");
  manager->SetTestCityOrder(1);
  EXPECT_EQ(manager->GetArtDataSO()->name, "artDataSOTest");

  // The high-roller ladder only while a gameplay scene's controller runs the event.
  EXPECT_EQ(manager->GetMultiplierDataSO()->name, "gameMultiplierDataSO");
  engine::GameObject* board = engine().CreateGameObject("GameManager");
  auto* hub = board->AddComponent<GameManager>();
  auto* highRoller = board->AddComponent<HighRollerController>();
  // Having the controller on the board is not enough. It must be assigned to the hub and be
  // running, so the ladder stays normal until isRunning is set.
  hub->highRollerController = highRoller;
  EXPECT_EQ(manager->GetMultiplierDataSO()->name, "gameMultiplierDataSO");
  highRoller->isRunning = true;
  EXPECT_EQ(manager->GetMultiplierDataSO()->name, "highRollerMultiplierDataSO");
  highRoller->isRunning = false;
  EXPECT_EQ(manager->GetMultiplierDataSO()->name, "gameMultiplierDataSO");
  highRoller->isRunning = true;
  // The board goes while isRunning is still true. The choice must fall back to the normal ladder
  // and not read the flag of a destroyed controller.
  engine().DestroyImmediate(board);
  EXPECT_EQ(manager->GetMultiplierDataSO()->name, "gameMultiplierDataSO");

  // Handing over null empties the registry, and the art getter returns null even though the test
  // city order is still set.
  manager->SetConfigAssets(nullptr);
  EXPECT_EQ(manager->heistDataSO, nullptr);
  EXPECT_EQ(manager->GetArtDataSO(), nullptr);
}

TEST_F(DataManagerTest, ALoginSavedInTheClearIsSealedWhenTheStoreOpens) {
  {
    // The inner scope closes this store before the fixture opens its own on the same file.
    platform::PlayerPrefs older(dataDir() / "prefs.sqlite");
    older.SetString("UserAuthToken", "old-clear-token");
    ASSERT_TRUE(older.Save());
  }
  // The entry is cleared before prefs_ is replaced, because the assignment destroys the old store
  // and the registry would be left pointing at it.
  engine::Registry::Clear<platform::PlayerPrefs>();
  prefs_ = std::make_unique<platform::PlayerPrefs>(dataDir() / "prefs.sqlite");
  engine::Registry::Set<platform::PlayerPrefs>(prefs_.get());
  DataManager* manager = CreateManager();
  // Nothing has read the login yet; the file no longer holds it in the clear.
  platform::PlayerPrefs reader(dataDir() / "prefs.sqlite");
  // Reading through a separate plain store shows the text as it lies in the file, whereas the
  // manager's getter below returns the original token.
  const std::string stored = reader.GetString("UserAuthToken");
  EXPECT_TRUE(stored.starts_with("enc1:")) << stored;
  EXPECT_EQ(stored.find("old-clear-token"), std::string::npos);
  EXPECT_EQ(manager->GetUserAuthToken(), "old-clear-token");
  EXPECT_FALSE(LogContains("old-clear-token"));
}

TEST_F(DataManagerTest, WhileTheStoreCannotSaveTheSavedDocumentsAreLeftAlone) {
  DataManager* manager = CreateManager();
  manager->PawnJson = std::make_shared<PawnJsonData>(PawnJsonData{4, {0, 4}});
  prefs_->SetInt("TotalDice", 55);
  engine().SetFocus(false);
  // The encrypted bytes are the baseline, so even a rewrite with other content would be noticed.
  const auto saved = platform::ReadFileBytes(DocumentFile("PawnInfo"));
  ASSERT_TRUE(saved);

  // The next process finds no free file handle for its store: it plays a new
  // game, and neither its preferences nor its documents replace the saved ones.
  engine_.reset();
  prefs_.reset();
  RestartEngine();
  {
    // dup returns the lowest free descriptor. If that is 9, then 0 to 8 are in use, and a limit of
    // 9 leaves no number for a new file to get.
    const int lowestFree = dup(0);
    close(lowestFree);
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    // Holds the old limit for the end of this block and hides the outer variable of the same name,
    // which keeps the document bytes.
    const rlimit saved = limit;
    limit.rlim_cur = rlim_t(lowestFree);
    engine::Log::Info("warm-up");  // the sanitizer's first check of a log line opens a file
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    OpenServices();
    // The limit is restored at once, so just the opening of the services runs without handles and
    // later file access in the test works normally.
    setrlimit(RLIMIT_NOFILE, &saved);
  }
  // The rest of the test means something only if the store really failed to open its file.
  ASSERT_FALSE(prefs_->CanSave());
  manager = CreateManager();
  // -1 instead of the saved 55 shows that the session starts from an empty store.
  EXPECT_EQ(manager->Prefs().GetInt("TotalDice", -1), -1);
  manager->PawnJson = std::make_shared<PawnJsonData>(PawnJsonData{1, {1}});
  manager->Prefs().SetInt("TotalDice", 20);
  // Three ways of saving follow: the timed cycle, losing focus and the document reset. None may
  // touch the files of the earlier session.
  RunFor(61);
  engine().SetFocus(false);
  manager->DeleteAllFiles();
  EXPECT_TRUE(platform::ReadFileBytes(DocumentFile("PawnInfo")) == saved);
  EXPECT_EQ(DocumentFileCount(), 17);
  EXPECT_EQ(CommittedInt("TotalDice"), 55);
}

TEST_F(DataManagerTest, WithoutARegisteredStoreItOpensItsOwnInTheDataFolder) {
  engine::Registry::Clear<platform::PlayerPrefs>();
  DataManager* manager = CreateManager();
  manager->Prefs().SetInt("TotalDice", 12);
  // The store the manager opens is also put into the registry, so other code reaches the same
  // object instead of opening a second one on the file.
  EXPECT_EQ(engine::Registry::Get<platform::PlayerPrefs>(), &manager->Prefs());
  engine().SetFocus(false);
  // A second store on the same file sees committed values, so 12 proves that losing focus saved
  // the manager's own store.
  platform::PlayerPrefs reader(dataDir() / DataManager::kPrefsFileName);
  EXPECT_EQ(reader.GetInt("TotalDice", -1), 12);
}

}  // namespace
}  // namespace game
