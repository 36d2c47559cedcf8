// A process killed at a random moment of the save cycle must leave every
// document file whole: it decrypts and parses to the content before the save
// or after it, never to a torn mix. A child process runs the real save cycle
// in virtual time and is sent SIGKILL; the parent then checks every file.
// The cycle runs twice: with every write on the frame, and as the shipped game
// runs it, with a background writer registered that serialises, encrypts and
// writes the documents and commits the preferences off the frame.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/core/Data/AlbumJsonData.h"
#include "game/core/Data/AttackReport.h"
#include "game/core/Data/CommunityChestJsonData.h"
#include "game/core/Data/EventCalendarJsonData.h"
#include "game/core/Data/FriendJsonData.h"
#include "game/core/Data/MixedOfferPackData.h"
#include "game/core/Data/OnlineOfferJsonData.h"
#include "game/core/Data/PawnJsonData.h"
#include "game/core/Data/PiggyBankJsonData.h"
#include "game/core/Data/QuickWinJsonData.h"
#include "game/core/Data/RentInfo.h"
#include "game/core/Data/ShopSpecialOfferPackData.h"
#include "game/core/Data/TournamentLeaderboardJsonData.h"
#include "game/core/Data/TournamentPremiumJsonData.h"
#include "game/core/Data/TournamentSingleJsonData.h"
#include "game/core/Data/TutorialInfo.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/config/TutorialDataSO.h"
#include "platform/crypto/Crypto.h"
#include "platform/fs/AppPaths.h"
#include "platform/fs/AtomicFile.h"
#include "platform/fs/BackgroundWriter.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using platform::json::Json;

// Where the child's writes run.
enum class Writes { OnTheFrame, OnTheBackgroundWriter };

// Every document with realistic content, each carrying `v` where ReadVersion finds it.
void FillDocuments(DataManager& m, int v) {
  const engine::DateTime when = engine::DateTime(2026, 2, 3, 4, 5, 6);
  auto reports = [&](int count) {
    auto list = std::make_shared<std::vector<AttackReport>>();
    for (int i = 0; i < count; ++i)
      list->emplace_back(v, AttackType::Heist,
                         std::map<std::string, uint64_t>{{"LostAmount", 1000u + i}}, when);
    return list;
  };
  m.FutureAttacks = reports(20);
  m.AttackReports = reports(30);
  m.BoardRentInfoJson = std::make_shared<std::vector<RentInfo>>(6, RentInfo{v, 3, ""});
  m.TutorialInfoJson = std::make_shared<std::vector<TutorialInfo>>(
      11, TutorialInfo{"Intro", config::TutorialType::Intro, v, true, false});
  m.MixedOfferInfoJson =
      std::make_shared<std::vector<MixedOfferPackData>>(4, MixedOfferPackData{v, true, when, 0});
  m.ShopSpecialOfferInfoJson = std::make_shared<std::vector<ShopSpecialOfferPackData>>(
      6, ShopSpecialOfferPackData{v, 1, when});
  m.TournamentSingleJson = std::make_shared<TournamentSingleJsonData>();
  m.TournamentSingleJson->CurrentToken = v;
  m.TournamentLeaderboardJson = std::make_shared<TournamentLeaderboardJsonData>();
  m.TournamentLeaderboardJson->CurrentToken = v;
  m.AlbumJson = std::make_shared<AlbumJsonData>();
  m.AlbumJson->AlbumFinishCount = v;
  for (int s = 0; s < 12; ++s) {
    m.AlbumJson->PlayerSets.emplace_back(s);
    for (int c = 0; c < 9; ++c) m.AlbumJson->PlayerSets.back().SetCards.emplace_back(s, c, 1);
  }
  m.QuickWinJson = std::make_shared<QuickWinJsonData>();
  m.QuickWinJson->DayIndex = v;
  m.EventCalendarJson = std::make_shared<EventCalendarJsonData>();
  m.EventCalendarJson->PowerupsDayCounter = v;
  m.PawnJson = std::make_shared<PawnJsonData>(PawnJsonData{v, {0, 1, 2}});
  m.FriendJson = std::make_shared<FriendJsonData>();
  m.FriendJson->FriendsInvitedCount = v;
  for (int i = 0; i < 40; ++i) {
    m.FriendJson->BotFriends.emplace_back(i, 1000 * i);
    m.FriendJson->OnlineFriends.push_back({"user-" + std::to_string(i), "بازیکن", i, "", 10, 1});
  }
  m.CommunityChestJson = std::make_shared<CommunityChestJsonData>();
  m.CommunityChestJson->CommunityTilesCount = v;
  m.PiggyBankJson = std::make_shared<PiggyBankJsonData>();
  m.PiggyBankJson->ActivePiggyBankItems[0] = {when, v, 0};
  m.TournamentPremiumJson = std::make_shared<TournamentPremiumJsonData>();
  m.TournamentPremiumJson->TournamentId = std::to_string(v);
  m.OnlineOfferJson = std::make_shared<OnlineOfferJsonData>();
  m.OnlineOfferJson->specialOffers.resize(3);
  m.OnlineOfferJson->specialOffers[0].price = v;
}

const std::map<std::string, std::string>& VersionPointers() {
  static const std::map<std::string, std::string> pointers = {
      {"FutureAttacks", "/0/rivalIndex"},
      {"AttackReports", "/29/rivalIndex"},
      {"BoardRentInfo", "/5/tileIndex"},
      {"TutorialInfo", "/10/step"},
      {"MixedOfferInfoJson", "/3/IndexPack"},
      {"ShopSpecialOfferInfoJson", "/5/IndexPack"},
      {"TournamentSingleInfo", "/CurrentToken"},
      {"TournamentLeaderboardInfo", "/CurrentToken"},
      {"AlbumInfo", "/AlbumFinishCount"},
      {"QuickWinInfo", "/DayIndex"},
      {"EventCalendarInfo", "/PowerupsDayCounter"},
      {"PawnInfo", "/ActivePawnIndex"},
      {"FriendInfo", "/FriendsInvitedCount"},
      {"CommunityChest", "/CommunityTilesCount"},
      {"PiggyBank", "/ActivePiggyBankItems/0/DiceAmount"},
      {"TournamentPremiumInfo", "/TournamentId"},
      {"OnlineOffer", "/specialOffers/0/price"},
  };
  return pointers;
}

// The version a document file holds; -1 when it is missing, -2 when torn.
int ReadVersion(const fs::path& folder, const std::string& name) {
  auto bytes = platform::ReadFileBytes(folder / (name + ".json"));
  if (!bytes) return -1;
  auto keys = *BuildDataServiceKeys();
  auto plain = platform::crypto::Aes256CbcDecrypt(keys.key, keys.iv, *bytes);
  if (!plain) return -2;
  try {
    Json value = Json::parse(*plain).at(Json::json_pointer(VersionPointers().at(name)));
    return value.is_string() ? std::stoi(value.get<std::string>()) : value.get<int>();
  } catch (const std::exception&) {
    return -2;
  }
}

int ReadPrefsVersion(const fs::path& folder) {
  platform::PlayerPrefs prefs(folder / DataManager::kPrefsFileName);
  return prefs.GetInt("Version", -1);
}

// The child: one process of the game on `folder` that sets every document to
// version `v` and then saves every second of virtual time until it is killed.
// With `once` it saves a single time (waiting for the disk) and exits.
[[noreturn]] void RunChild(const fs::path& folder, Writes writes, int v, bool once, int readyPipe) {
  engine::Registry::Reset();
  engine::Log::ClearSinks();
  {
    platform::AppPaths paths{folder, {}};
    engine::Registry::Set<platform::AppPaths>(&paths);
    // On the frame the preferences store is registered; with the writer the
    // store opens its own on that writer, as at boot of the game.
    std::optional<platform::BackgroundWriter> writer;
    std::optional<platform::PlayerPrefs> registeredPrefs;
    if (writes == Writes::OnTheBackgroundWriter) {
      writer.emplace();
      engine::Registry::Set<platform::BackgroundWriter>(&*writer);
    } else {
      registeredPrefs.emplace(folder / DataManager::kPrefsFileName);
      engine::Registry::Set<platform::PlayerPrefs>(&*registeredPrefs);
    }
    engine::EngineOptions options;
    options.virtualTime = true;
    options.seed = 7;
    engine::Engine engine(options);
    auto* manager = engine.CreateGameObject("DataManager")->AddComponent<DataManager>();
    manager->SaveIntervalInSeconds = 1;
    FillDocuments(*manager, v);
    manager->Prefs().SetInt("Version", v);
    if (once) {
      manager->SavePlayerState(true);
      _exit(0);
    }
    const char ready = 'r';
    if (write(readyPipe, &ready, 1) != 1) _exit(3);
    for (;;) engine.RunFor(1000);
  }
}

pid_t StartChild(const fs::path& folder, Writes writes, int v, bool once, int* readyFd) {
  return testsupport::ForkWithPipe([&](int writeFd) { RunChild(folder, writes, v, once, writeFd); },
                                   readyFd);
}

// Kills children of `writes` at random moments, checking after each kill what
// the files hold, then starts one more that must find every document whole.
void RunKillRounds(Writes writes) {
  testsupport::TempDir dir("kill-test");
  const fs::path folder = dir.path();

  int readyFd = -1;
  pid_t first = StartChild(folder, writes, 0, true, &readyFd);
  ASSERT_GT(first, 0);
  int status = 0;
  ASSERT_EQ(waitpid(first, &status, 0), first);
  close(readyFd);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  std::map<std::string, int> before;
  for (const auto& [name, pointer] : VersionPointers()) before[name] = ReadVersion(folder, name);
  for (const auto& [name, version] : before) ASSERT_EQ(version, 0) << name;
  int prefsBefore = ReadPrefsVersion(folder);
  ASSERT_EQ(prefsBefore, 0);

  std::mt19937 random(2026);
  int changedSomewhere = 0;
  int cutBetweenDocuments = 0;
  constexpr int kRounds = 40;
  for (int round = 1; round <= kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    pid_t pid = StartChild(folder, writes, round, false, &readyFd);
    ASSERT_GT(pid, 0);
    char ready = 0;
    ASSERT_EQ(read(readyFd, &ready, 1), 1) << "the child did not start";
    close(readyFd);
    // Mostly within the first save; every fifth child lives longer, so that
    // saves complete even on a loaded machine.
    const auto life = random() % 20000 + (round % 5 == 0 ? 100000 + random() % 200000 : 0);
    std::this_thread::sleep_for(std::chrono::microseconds(life));
    kill(pid, SIGKILL);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));

    const int prefsAfter = ReadPrefsVersion(folder);
    EXPECT_TRUE(prefsAfter == prefsBefore || prefsAfter == round) << prefsAfter;
    // Every save commits the preferences and then writes the documents in
    // their save order, and with the writer its tasks run in the order they
    // were handed over. So a document is new only when the preferences and
    // every document saved before it are new as well.
    int newDocuments = 0;
    std::string firstNotNew;
    for (std::string_view documentName : DataManager::kDocumentNames) {
      const std::string name(documentName);
      int& old = before.at(name);
      const int now = ReadVersion(folder, name);
      EXPECT_TRUE(now == old || now == round) << name << " holds " << now << ", was " << old;
      if (now == round) {
        ++newDocuments;
        EXPECT_EQ(prefsAfter, round) << name << " is new, the preferences are not";
        EXPECT_EQ(firstNotNew, "")
            << name << " is new, " << firstNotNew << " saved before it is not";
      } else if (firstNotNew.empty()) {
        firstNotNew = name;
      }
      if (now != old) ++changedSomewhere;
      old = now;
    }
    cutBetweenDocuments += newDocuments > 0 && newDocuments < int(before.size());
    prefsBefore = prefsAfter;
  }
  EXPECT_GT(changedSomewhere, 0) << "no save ever completed; the test proves nothing";

  // The next start clears what the kills left behind, and a save that waits
  // has every document on disk when it returns.
  int leftovers = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    leftovers +=
        entry.path().filename().string().find(platform::kAtomicTempMarker) != std::string::npos;
  pid_t last = StartChild(folder, writes, kRounds + 1, true, &readyFd);
  ASSERT_EQ(waitpid(last, &status, 0), last);
  close(readyFd);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const auto& entry : fs::directory_iterator(folder))
    EXPECT_EQ(entry.path().filename().string().find(platform::kAtomicTempMarker), std::string::npos)
        << entry.path();
  for (const auto& [name, pointer] : VersionPointers())
    EXPECT_EQ(ReadVersion(folder, name), kRounds + 1) << name;
  EXPECT_EQ(ReadPrefsVersion(folder), kRounds + 1);
  testing::Test::RecordProperty("leftovers_cleared", leftovers);
  testing::Test::RecordProperty("cut_between_documents", cutBetweenDocuments);
}

TEST(DataManagerKillTest, AKillDuringTheSaveCycleLeavesEveryDocumentOldOrNew) {
  RunKillRounds(Writes::OnTheFrame);
}

TEST(DataManagerKillTest, AKillDuringTheSaveCycleOnTheBackgroundWriterLeavesEveryDocumentOldOrNew) {
  RunKillRounds(Writes::OnTheBackgroundWriter);
}

}  // namespace
}  // namespace game
