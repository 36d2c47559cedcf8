// Start-up and account keys with rules of their own.

#include <algorithm>
#include <regex>
#include <set>

#include "tests/game/core/keys/KeysFixture.h"

namespace keystest {
namespace {

// Checks the keys that get their value at start-up or on a first read: install version, offline
// time, player name, player id, auth token and avatar index. A test calls an accessor on dm, then
// looks at the raw value in prefs and, where the key is reported, at what sdk or outside recorded.
// For the install version, name, id and avatar the shared rule is that the first call settles the
// value and later calls return the same one. Deleting the key is how the tests get a new draw.
struct InstallCase {
  const char* name;
  bool hasEnterDay;
  bool isNewUser;
  int expected;
};

TEST_F(KeysTest, InstallVersionIsDatedBackForInstallsOlderThanTheKey) {
  const InstallCase cases[] = {
      {"fresh install", false, false, 40},
      {"older install", true, false, 38},
      {"older install of a new user", true, true, 39},
      {"new-user flag alone changes nothing", false, true, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs an empty store. The version is written only once, so the one from the row
    // before would otherwise be kept.
    prefs.DeleteAll();
    // EnterDay in the store lowers the version passed in: 40 becomes 38, or 39 when IsNewUser is
    // set too.
    if (c.hasEnterDay) prefs.SetInt("EnterDay", 3);
    if (c.isNewUser) prefs.SetInt("IsNewUser", 1);
    dm->SetInstallGameVersion(40);
    EXPECT_EQ(dm->GetInstallGameVersion(), c.expected);
    EXPECT_EQ(prefs.PendingCount(), 0u);
    // Written once: later starts of newer builds keep it.
    dm->SetInstallGameVersion(45);
    EXPECT_EQ(dm->GetInstallGameVersion(), c.expected);
  }
}

TEST_F(KeysTest, OfflineTimeIsKeptAsTicks) {
  const engine::DateTime server(2026, 1, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc);
  // The device runs 90 seconds behind the server, so the two saved values differ and swapped
  // arguments would be noticed.
  const engine::DateTime device = server.AddSeconds(-90);
  dm->SaveOfflineTime(server, device);
  EXPECT_EQ(dm->GetServerTimeUtcTicks(), std::to_string(server.Ticks()));
  EXPECT_EQ(dm->GetServerTimeLocalUtcTicks(), std::to_string(device.Ticks()));
  EXPECT_EQ(prefs.PendingCount(), 0u);
}

TEST_F(KeysTest, DefaultPlayerNameIsCreatedOnceAndReportedOnce) {
  // The level is set before the name is first read, because that read sends the report and the
  // report carries the level as City.
  prefs.SetInt("CityLevel", 2);
  const std::string name = dm->GetUserName();
  std::smatch match;
  ASSERT_TRUE(std::regex_match(name, match, std::regex("^کاربر ([0-9]+)$"))) << name;
  const int number = std::stoi(match[1]);
  EXPECT_GE(number, 1000);
  EXPECT_LE(number, 99999);
  EXPECT_EQ(prefs.GetString("userName", ""), name);

  // A second read returns the stored name and sends nothing, so the count stays at 1. An explicit
  // SetUserName below does report and raises it to 2.
  EXPECT_EQ(dm->GetUserName(), name);
  ASSERT_EQ(sdk->Count("SetUsername"), 1);
  EXPECT_EQ(sdk->Body("SetUsername"),
            (game::VevivedivMap{{"Name", "SetUsername"},
                                {"Body", {{"NewUsername", name}, {"City", 2}}}}));

  dm->SetUserName("Sara");
  EXPECT_EQ(dm->GetUserName(), "Sara");
  EXPECT_EQ(sdk->Count("SetUsername"), 2);
}

TEST_F(KeysTest, DefaultNamesDrawOverTheWholeRange) {
  // Both start values lie outside the range 1000 to 99999 on the far side, so the first draw
  // replaces them.
  int lowest = 100000, highest = 0;
  for (int i = 0; i < 300; ++i) {
    prefs.DeleteKey("userName");
    // size() counts bytes, not letters, so the prefix is cut off whole although its letters take
    // several bytes each.
    const int number = std::stoi(dm->GetUserName().substr(std::string("کاربر ").size()));
    lowest = std::min(lowest, number);
    highest = std::max(highest, number);
  }
  EXPECT_GE(lowest, 1000);
  EXPECT_LE(highest, 99999);
  // With even draws about 19% of the numbers lie below 20000 and as many above 80000, so 300 draws
  // practically cannot miss either end.
  EXPECT_LT(lowest, 20000);
  EXPECT_GT(highest, 80000);
}

TEST_F(KeysTest, PlayerIdIsCreatedOnceAndReportedOnlyThen) {
  const std::string id = dm->GetMarvidelUserId();
  EXPECT_TRUE(std::regex_match(
      id, std::regex("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")))
      << id;
  EXPECT_EQ(dm->GetMarvidelUserId(), id);
  EXPECT_EQ(prefs.GetString("MarvidelUserId", ""), id);

  // The id has been read twice by now, yet only the read that created it sent an event.
  ASSERT_EQ(sdk->Count("MarvidelID"), 1);
  EXPECT_EQ(sdk->Body("MarvidelID")["Body"], (game::VevivedivMap{{"MarvidelID", id}}));
  EXPECT_EQ(outside.gameAnalyticsIds, std::vector<std::string>{id});
  EXPECT_EQ(outside.appAnalyticsIds, std::vector<std::string>{id});

  // The instance id arrives later and is reported then; a failure reports nothing.
  ASSERT_TRUE(outside.pendingInstanceId);
  outside.pendingInstanceId("instance-7", "");
  EXPECT_EQ(sdk->Events().back().body["Body"],
            (game::VevivedivMap{{"AppInstanceId", "instance-7"}}));
  // Counted after the successful answer, so the failed one below must leave this number as it is.
  const auto reported = sdk->Events().size();
  outside.pendingInstanceId(std::nullopt, "timeout");
  EXPECT_EQ(sdk->Events().size(), reported);
  EXPECT_TRUE(LogContains("timeout"));
}

TEST_F(KeysTest, AuthTokenIsNeverStoredOrLoggedInTheClear) {
  const std::string token = "eyJhbGciOi.secret-bearer-token";
  dm->SetUserAuthToken(token);
  const std::string stored = prefs.GetString("UserAuthToken", "");
  // An empty text would pass the search below without proving anything.
  EXPECT_FALSE(stored.empty());
  EXPECT_EQ(stored.find("secret-bearer-token"), std::string::npos);
  EXPECT_EQ(dm->GetUserAuthToken(), token);

  // Every writer gets a fresh IV: the same token is stored differently.
  dm->SetUserAuthToken(token);
  EXPECT_NE(prefs.GetString("UserAuthToken", ""), stored);
  EXPECT_EQ(dm->GetUserAuthToken(), token);

  // The token is put into a log line on purpose: the log itself has to keep it out.
  engine::Log::Info("header Bearer ", token);
  EXPECT_FALSE(LogContains("secret-bearer-token"));

  dm->SetUserAuthToken("");
  EXPECT_EQ(dm->GetUserAuthToken(), "");
}

TEST_F(KeysTest, AuthTokenSavedInTheClearByOlderBuildsIsReadAndProtected) {
  prefs.SetString("UserAuthToken", "old-clear-token");
  // This read returns the old token and also rewrites the stored value in protected form. The last
  // read then has to get the same token out of the new form.
  EXPECT_EQ(dm->GetUserAuthToken(), "old-clear-token");
  EXPECT_EQ(prefs.GetString("UserAuthToken", "").find("old-clear-token"), std::string::npos);
  EXPECT_EQ(dm->GetUserAuthToken(), "old-clear-token");
}

TEST_F(KeysTest, UnreadableAuthTokenMeansLoggedOut) {
  prefs.SetString("UserAuthToken", "enc1:not-base64!");
  EXPECT_EQ(dm->GetUserAuthToken(), "");
  // An IV and 14 bytes: no whole cipher block, so no key can read it.
  prefs.SetString("UserAuthToken", "enc1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
  EXPECT_EQ(dm->GetUserAuthToken(), "");
  EXPECT_TRUE(LogContains("logs in again"));
}

TEST_F(KeysTest, AvatarIsDrawnOnceFromTheAvatarTable) {
  // With even draws, 60 rounds miss one of the four avatars only about once in eight million runs.
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    prefs.DeleteKey("userAvatarIndex");
    const int index = dm->GetAvatarIndex();
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 4);
    EXPECT_EQ(dm->GetAvatarIndex(), index);
    EXPECT_EQ(prefs.GetInt("userAvatarIndex", -2), index);
    seen.insert(index);
  }
  EXPECT_EQ(seen.size(), 4u);
  // -1 is a value of its own: it is kept as it is and not replaced by a new draw.
  dm->SetAvatarIndex(-1);
  EXPECT_EQ(dm->GetAvatarIndex(), -1);
}

}  // namespace
}  // namespace keystest
