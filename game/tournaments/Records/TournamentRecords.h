#pragma once
// What the backend-ranked tournaments (the daily leaderboard and the premium
// contest) exchange with the backend. Reply records describe the whole reply
// text, envelope included: the pipeline hands over the full reply and the
// caller parses it as one of these; envelope members a record does not
// declare are ignored, and a declared `succeed` is read but never consulted.
// Members missing from a reply keep their defaults. Request bodies are
// written without indentation, their keys in the order declared here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/core/Data/OnlinePlayerInfo.h"
#include "platform/json/Json.h"

namespace game {

// ---- replies ----

struct Tournament {
  // The key of every later request about this tournament.
  std::string _id;
  engine::DateTime startAt;
  engine::DateTime endAt;
};
PLATFORM_JSON_RECORD(Tournament, _id, startAt, endAt)

struct TournamentData {
  Tournament tournament;
  // The backend's clock when it answered; only `endAt` - `serverTime` is used.
  engine::DateTime serverTime;
};
PLATFORM_JSON_RECORD(TournamentData, tournament, serverTime)

// GET "/v0/tournaments/{0}".
struct TournamentResponse {
  TournamentData data;
};
PLATFORM_JSON_RECORD(TournamentResponse, data)

struct CurrentUserRank {
  int32_t tokenAmount = 0;
  int32_t rank = 0;  // from 1
};
PLATFORM_JSON_RECORD(CurrentUserRank, tokenAmount, rank)

// A player of a leaderboard: the six player keys, then the score and the rank.
struct LeaderboardUserData : OnlinePlayerInfo {
  int32_t tokenAmount = 0;
  int32_t rank = 0;
};
PLATFORM_JSON_RECORD(LeaderboardUserData, userId, userName, userIndexAvatar, userAvatar, netWorth,
                     userPawnIndex, tokenAmount, rank)

struct TournamentLeaderBoardData {
  CurrentUserRank current;
  // The leading players in rank order (at most 100); absent or null: none listed.
  std::optional<std::vector<LeaderboardUserData>> top100;
};
PLATFORM_JSON_RECORD(TournamentLeaderBoardData, current, top100)

// GET "/v0/leaderboards/{0}" and "/v0/leaderboards/{0}/history/{1}".
struct TournamentLeaderBoardResponse {
  bool succeed = false;
  TournamentLeaderBoardData data;
};
PLATFORM_JSON_RECORD(TournamentLeaderBoardResponse, succeed, data)

// POST "/v0/leaderboards/{0}".
struct SendTokenResponse {
  CurrentUserRank data;
};
PLATFORM_JSON_RECORD(SendTokenResponse, data)

// GET "/v0/leaderboards/premium/rank/{0}".
struct TournamentPremiumUserRank {
  CurrentUserRank data;
};
PLATFORM_JSON_RECORD(TournamentPremiumUserRank, data)

struct TournamentRewardsData {
  // Prize names by rank, the first for rank 1.
  std::vector<std::string> rewards;
};
PLATFORM_JSON_RECORD(TournamentRewardsData, rewards)

// GET "/v0/tournaments/premium/rewards".
struct TournamentRewards {
  bool succeed = false;
  TournamentRewardsData data;
};
PLATFORM_JSON_RECORD(TournamentRewards, succeed, data)

// ---- request bodies ----

// A daily score submission: the signature first.
struct LeaderboardTokenRequestBody {
  std::string key;
  std::string tournamentId;
  int32_t tokenAmount = 0;
  int64_t timestamp = 0;  // the signed Unix seconds
};
PLATFORM_JSON_RECORD(LeaderboardTokenRequestBody, key, tournamentId, tokenAmount, timestamp)

// Premium crowns earned by a purchase: the amount first, the signature third.
struct ShopCrownTokenRequestBody {
  int32_t price = 0;
  std::string tournamentId;
  std::string key;
  int64_t timestamp = 0;
};
PLATFORM_JSON_RECORD(ShopCrownTokenRequestBody, price, tournamentId, key, timestamp)

// Premium crowns earned by the community chest.
struct CommunityChestCrownTokenRequestBody {
  int32_t threshold = 0;
  std::string tournamentId;
  std::string key;
  int64_t timestamp = 0;
};
PLATFORM_JSON_RECORD(CommunityChestCrownTokenRequestBody, threshold, tournamentId, key, timestamp)

// No members: written as {}.
struct EmptyRequestBody {};
template <typename BasicJsonType,
          ::nlohmann::detail::enable_if_t<::nlohmann::detail::is_basic_json<BasicJsonType>::value,
                                          int> = 0>
void to_json(BasicJsonType& j, const EmptyRequestBody&) {
  j = BasicJsonType::object();
}

// A body as sent: compact JSON, keys in declaration order.
template <typename Body>
std::string RequestBodyText(const Body& body) {
  return platform::json::ToText(body);
}

}  // namespace game
