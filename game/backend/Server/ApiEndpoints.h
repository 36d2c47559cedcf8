#pragma once
// The address of every backend endpoint: the base address (a setting: the
// scheme and host, no trailing slash) followed by the endpoint's path. Without
// a base address every property is the bare path, which the request pipeline
// refuses to send (the game plays offline).
//
// Paths holding "{0}" and "{1}" are completed with Format(), and the two paths
// that end in a slash with Append(); both percent-encode the identifiers they
// insert, so an identifier taken from a reply can never change the path, the
// query or the host of a request.

#include <initializer_list>
#include <string>
#include <string_view>

namespace game {

class ApiEndpoints {
 public:
  ApiEndpoints() = default;
  explicit ApiEndpoints(std::string serverUrl) : serverUrl_(std::move(serverUrl)) {}

  // The bare base address ("" when none is set): the server probe's target.
  const std::string& ServerURL() const { return serverUrl_; }
  bool HasServer() const { return !serverUrl_.empty(); }

  std::string AuthStart() const { return Url("/v0/auth/auth-start"); }
  std::string AuthVerify() const { return Url("/v0/auth/auth-verify"); }
  std::string GuestAuth() const { return Url("/v0/auth/guest"); }
  std::string RevalidateToken() const { return Url("/v0/auth/revalidateToken"); }
  std::string SessionSplashInit() const { return Url("/v0/analytics/session-splash-init"); }
  std::string CheckVersion() const { return Url("/v0/version"); }
  std::string GetUserServerData() const { return Url("/v0/user"); }
  std::string PushGameData() const { return Url("/v0/game-data/push"); }
  std::string PullGameData() const { return Url("/v0/game-data/pull"); }
  std::string UploadAvatar() const { return Url("/v0/user/avatar"); }
  // Followed by the picture name (Append).
  std::string DownloadAvatar() const { return Url("/v0/user/avatar/"); }
  std::string ServerTime() const { return Url("/v0/time"); }
  std::string OnlineOffers() const { return Url("/v0/special-offers"); }
  std::string VoucherCode() const { return Url("/v0/voucher"); }
  std::string Survey() const { return Url("/v0/survey"); }
  std::string GetInviteCode() const { return Url("/v0/invite/sender/get-code"); }
  std::string ConfirmInviteCode() const { return Url("/v0/invite/receiver/set-code"); }
  std::string GetFriends() const { return Url("/v0/friends"); }
  std::string GlobalRanking() const { return Url("/v0/friends/global"); }
  std::string GetPendingInvites() const { return Url("/v0/friends/friend-requests"); }
  // {0}: the other player's server user id.
  std::string InGameInvite() const { return Url("/v0/friends/{0}"); }
  // {0}: the request id.
  std::string AcceptPendingRequest() const { return Url("/v0/friends/requests/{0}/accept"); }
  std::string DeclinePendingRequest() const { return Url("/v0/friends/requests/{0}/decline"); }
  // Followed by the friend's server user id (Append).
  std::string RemoveFriend() const { return Url("/v0/friends/"); }
  std::string GetTimeline() const { return Url("/v0/timeline"); }
  // {0}: the timeline entry's id.
  std::string ClaimTimelineReward() const { return Url("/v0/timeline/{0}/claim"); }
  std::string SetCommunityChestFriends() const {
    return Url("/v0/events/community-chest/set-friends");
  }
  std::string CommunityPremiumReward() const {
    return Url("/v0/events/community-chest/tournament-reward");
  }
  std::string ShopPremiumReward() const { return Url("/v0/shop/tournament-reward"); }
  // {0}: "daily" or "premium".
  std::string LeaderboardActiveTournament() const { return Url("/v0/tournaments/{0}"); }
  std::string GetTournamentPremiumRewards() const { return Url("/v0/tournaments/premium/rewards"); }
  // {0}: "daily".
  std::string SendTokensToServer() const { return Url("/v0/leaderboards/{0}"); }
  // {0}: "daily" or "premium".
  std::string LeaderBoardRanking() const { return Url("/v0/leaderboards/{0}"); }
  // {0}: "daily" or "premium"; {1}: the finished tournament's id.
  std::string GetTournamentResult() const { return Url("/v0/leaderboards/{0}/history/{1}"); }
  // {0}: the tournament id.
  std::string GetTournamentPremiumRank() const { return Url("/v0/leaderboards/premium/rank/{0}"); }

  // Replaces "{0}", "{1}", ... in `url` by the identifiers in order, each
  // percent-encoded as one path segment. A placeholder without an identifier
  // is left as it is.
  static std::string Format(std::string_view url, std::initializer_list<std::string_view> ids);
  // `url` (ending in a slash) followed by `id` as one percent-encoded segment.
  static std::string Append(std::string_view url, std::string_view id);
  // Every byte outside [A-Za-z0-9_~-] as %XX, so "/", "?", "#", "@", ":" and
  // dot segments ("..") lose their meaning.
  static std::string EncodeSegment(std::string_view id);

 private:
  std::string Url(std::string_view path) const { return serverUrl_ + std::string(path); }
  std::string serverUrl_;
};

}  // namespace game
