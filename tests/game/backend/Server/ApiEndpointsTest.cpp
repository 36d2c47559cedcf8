// Endpoint addresses, and identifiers from replies that can never change a
// request's path, query or host.

#include "game/backend/Server/ApiEndpoints.h"

#include <gtest/gtest.h>

namespace {

using game::ApiEndpoints;

TEST(ApiEndpoints, EveryPathHangsOffTheBaseAddress) {
  const ApiEndpoints api("https://api.example.com");
  EXPECT_EQ(api.ServerURL(), "https://api.example.com");
  EXPECT_EQ(api.GuestAuth(), "https://api.example.com/v0/auth/guest");
  EXPECT_EQ(api.ServerTime(), "https://api.example.com/v0/time");
  // The identifiers fill {0} and {1} in list order, and the hyphen in "t-17" passes unescaped.
  EXPECT_EQ(ApiEndpoints::Format(api.GetTournamentResult(), {"daily", "t-17"}),
            "https://api.example.com/v0/leaderboards/daily/history/t-17");
  EXPECT_EQ(ApiEndpoints::Append(api.RemoveFriend(), "abc_123"),
            "https://api.example.com/v0/friends/abc_123");
  // Without a base address the builders still return a bare path, so HasServer is what tells the
  // two states apart.
  EXPECT_FALSE(ApiEndpoints().HasServer());
  EXPECT_EQ(ApiEndpoints().PushGameData(), "/v0/game-data/push");
}

TEST(ApiEndpoints, IdentifiersArePercentEncodedAsOneSegment) {
  const ApiEndpoints api("https://api.example.com");
  struct Case {
    const char* id;
    const char* encoded;
  };
  // Dots and slashes are both escaped, so "../" can't climb out of its segment, and CR LF becomes
  // %0D%0A, so it can't begin a header line. The five Persian letters take two UTF-8 bytes each
  // and are escaped byte by byte, giving ten escapes.
  const Case cases[] = {
      {"../../admin", "%2E%2E%2F%2E%2E%2Fadmin"},  {"x?delete=all#y", "x%3Fdelete%3Dall%23y"},
      {"@evil.example/", "%40evil%2Eexample%2F"},  {"a b\r\nHost: x", "a%20b%0D%0AHost%3A%20x"},
      {"کاربر", "%DA%A9%D8%A7%D8%B1%D8%A8%D8%B1"},
  };
  // Each identifier goes through both builders, since filling a placeholder and adding to the end
  // must encode alike.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(ApiEndpoints::Format(api.InGameInvite(), {c.id}),
              std::string("https://api.example.com/v0/friends/") + c.encoded);
    EXPECT_EQ(ApiEndpoints::Append(api.DownloadAvatar(), c.id),
              std::string("https://api.example.com/v0/user/avatar/") + c.encoded);
  }
  // A placeholder without an identifier stays as it is.
  EXPECT_EQ(ApiEndpoints::Format("/a/{0}/{1}", {"x"}), "/a/x/{1}");
}

}  // namespace
