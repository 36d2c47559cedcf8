// The local backend's friends: requests between real accounts, mutual
// friendship on accept, declines and removals, the global board by pushed
// net worth, and the limits a stranger meets.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/BackendFixture.h"

namespace localbackend {
namespace {

using nlohmann::json;

// Drives the friends, invite, timeline and chest-help routes over HTTP against the fixture's
// backend. Guest turns a device id into a Player by logging in, pushing a profile and reading the
// account's id back from the global board; the tests then hand that token and id to Send. Send
// opens a connection of its own for each request, so what the backend stored is all that links one
// step to the next. Pending and FriendIds read that state back, and a request must have been sent
// before its id can be taken from Pending and answered.
class FriendsFeatureTest : public testsupport::BackendFixture {
 protected:
  // Any method other than GET and DELETE goes out as a POST, and `body` is used by the POST alone.
  json Send(const std::string& method, const std::string& path, const std::string& token,
            int* status = nullptr, const std::string& body = "{}") {
    httplib::Client client("127.0.0.1", backend_.Server().Port());
    httplib::Headers headers;
    // An empty token leaves the header out altogether, which differs from sending a bad one; the
    // 401 cases below use both.
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    httplib::Result res = method == "GET" ? client.Get(path.c_str(), headers)
                          : method == "DELETE"
                              ? client.Delete(path.c_str(), headers)
                              : client.Post(path.c_str(), headers, body, "application/json");
    // 0 stands for no HTTP answer at all, so a dropped connection can't pass for an expected code.
    if (status != nullptr) *status = res ? res->status : 0;
    // With exceptions off, a body that isn't JSON gives a discarded value instead of a throw, so a
    // test that checks the status alone can go on.
    return res ? json::parse(res->body, nullptr, false) : json();
  }

  // The token speaks for the player; the id is what others put in a path and what friend lists and
  // boards give back.
  struct Player {
    std::string token;
    std::string id;
  };
  // A guest account that pushed a profile with `name` and `netWorth`.
  Player Guest(const std::string& device, const std::string& name, int netWorth) {
    Player p;
    // The login comes first because the push and the board below need its token. Without a token
    // in the reply the conversion to a string throws, and the test fails here.
    p.token = Send("POST", "/v0/auth/guest", "", nullptr,
                   json{{"deviceUniqueId", device}, {"vevivedivId", ""}, {"clientAppVersion", "1"}}
                       .dump())["token"];
    // These are the values other players are shown later, some under other names: the avatarIndex
    // of 2 comes back as userIndexAvatar in a friend request.
    Send("POST", "/v0/game-data/push", p.token, nullptr,
         json{{"userGameInfo",
               {{"Name", name}, {"avatarIndex", 2}, {"netWorth", netWorth}, {"pawnIndex", 1}}}}
             .dump());
    // The board's reply names its caller beside the ranking, so the id is found without searching
    // the rows.
    p.id = Send("GET", "/v0/friends/global", p.token)["data"]["userId"];
    return p;
  }
  std::vector<std::string> FriendIds(const Player& p) {
    std::vector<std::string> ids;
    const json reply = Send("GET", "/v0/friends", p.token);
    for (const auto& f : reply["friends"]) ids.push_back(f["userId"]);
    return ids;
  }
  // Lists requests waiting for `p` to answer, not those `p` sent. Each entry has the request's own
  // `id`, used to answer it, and the sender's `userId`.
  json Pending(const Player& p) {
    return Send("GET", "/v0/friends/friend-requests", p.token)["friends"];
  }
};

TEST_F(FriendsFeatureTest, AcceptedRequestMakesBothFriendsAndShowsOnBothTimelines) {
  // The two net worths differ so that a mixed-up profile shows: the request must carry Ali's 40,
  // the timeline Bahar's 70.
  const Player a = Guest("device-a", "Ali", 40);
  const Player b = Guest("device-b", "Bahar", 70);
  int status = 0;
  Send("POST", "/v0/friends/" + b.id, a.token, &status);
  EXPECT_EQ(status, 200);
  EXPECT_TRUE(Pending(a).empty());
  const json waiting = Pending(b);
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_EQ(waiting[0]["userId"], a.id);
  EXPECT_EQ(waiting[0]["userName"], "Ali");
  EXPECT_EQ(waiting[0]["netWorth"], 40);
  EXPECT_EQ(waiting[0]["userIndexAvatar"], 2);

  // Only the receiver may answer it.
  const std::string id = waiting[0]["id"];
  // The sender tries while the request is still waiting. The receiver's accept right after it
  // succeeds, which shows that the refused attempt left the request in place.
  Send("POST", "/v0/friends/requests/" + id + "/accept", a.token, &status);
  EXPECT_EQ(status, 404);
  Send("POST", "/v0/friends/requests/" + id + "/accept", b.token, &status);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(FriendIds(a), std::vector<std::string>{b.id});
  EXPECT_EQ(FriendIds(b), std::vector<std::string>{a.id});
  EXPECT_TRUE(Pending(b).empty());
  // A second accept finds nothing; a request to a friend is refused.
  Send("POST", "/v0/friends/requests/" + id + "/accept", b.token, &status);
  EXPECT_EQ(status, 404);
  Send("POST", "/v0/friends/" + a.id, b.token, &status);
  EXPECT_EQ(status, 409);

  // An entry describes the other party, so Ali's timeline names Bahar.
  const json timeline = Send("GET", "/v0/timeline", a.token)["timeline"];
  ASSERT_EQ(timeline.size(), 1u);
  EXPECT_EQ(timeline[0]["type"], "add-friend");
  EXPECT_EQ(timeline[0]["targetUserName"], "Bahar");
  EXPECT_EQ(timeline[0]["targetUserNetWorth"], 70);
}

TEST_F(FriendsFeatureTest, DeclineAndRemovalEndOnBothSides) {
  const Player a = Guest("device-a", "Ali", 1);
  const Player b = Guest("device-b", "Bahar", 2);
  const Player c = Guest("device-c", "Cyrus", 3);
  int status = 0;
  Send("POST", "/v0/friends/" + b.id, a.token);
  // Declining goes by the friend-requests path, accepting by the requests path. The json value is
  // made a string first so that it can be joined to the path.
  Send("POST", "/v0/friends/friend-requests/" + std::string(Pending(b)[0]["id"]) + "/decline",
       b.token, &status);
  EXPECT_EQ(status, 200);
  EXPECT_TRUE(Pending(b).empty());
  EXPECT_TRUE(FriendIds(a).empty());
  EXPECT_TRUE(FriendIds(b).empty());

  Send("POST", "/v0/friends/" + c.id, a.token);
  Send("POST", "/v0/friends/requests/" + std::string(Pending(c)[0]["id"]) + "/accept", c.token);
  ASSERT_EQ(FriendIds(c).size(), 1u);
  // The receiver of the request ends the friendship here, and it must vanish from the sender's
  // list too.
  Send("DELETE", "/v0/friends/" + a.id, c.token, &status);
  EXPECT_EQ(status, 200);
  EXPECT_TRUE(FriendIds(a).empty());
  EXPECT_TRUE(FriendIds(c).empty());
  // The first removal left nothing to remove, so the answer is the one given for somebody who was
  // never a friend.
  Send("DELETE", "/v0/friends/" + a.id, c.token, &status);
  EXPECT_EQ(status, 404);
}

TEST_F(FriendsFeatureTest, GlobalBoardRanksPushedNetWorth) {
  // Pushed as 10, 300 and 25, so the expected order, 300, 25, 10, matches neither the order of the
  // logins nor that of the names.
  const Player a = Guest("device-a", "Ali", 10);
  Guest("device-b", "Bahar", 300);
  Guest("device-c", "Cyrus", 25);
  const json data = Send("GET", "/v0/friends/global", a.token)["data"];
  EXPECT_EQ(data["userId"], a.id);
  std::vector<std::string> names;
  for (const auto& row : data["global"]) names.push_back(row["userName"]);
  EXPECT_EQ(names, (std::vector<std::string>{"Bahar", "Cyrus", "Ali"}));
}

TEST_F(FriendsFeatureTest, StrangersMeetTokensIdsAndLimits) {
  const Player a = Guest("device-a", "Ali", 1);
  struct Case {
    const char* method;
    std::string path;
    std::string token;
    int status;
  };
  const std::vector<Case> cases = {
      {"GET", "/v0/friends", "", 401},
      {"GET", "/v0/friends/friend-requests", "bogus", 401},
      {"POST", "/v0/friends/" + a.id, a.token, 400},             // oneself
      {"POST", "/v0/friends/nobody", a.token, 404},              // no such account
      {"POST", "/v0/friends/a%2F..%2Fb", a.token, 404},          // not an id
      {"DELETE", "/v0/friends/nobody", a.token, 404},            // not a friend
      {"POST", "/v0/friends/requests/99/accept", a.token, 404},  // no such request
      {"POST", "/v0/friends/requests/x/accept", a.token, 404},   // not a request id
  };
  for (const Case& c : cases) {
    int status = 0;
    Send(c.method, c.path, c.token, &status);
    EXPECT_EQ(status, c.status) << c.method << " " << c.path;
  }

  // A player's waiting requests are capped: the hundred-and-first is refused.
  const Player target = Guest("device-target", "Target", 1);
  int status = 0;
  // Each request comes from a new account, so none repeats another. `status` is overwritten every
  // turn: the first hundred senders fill the list, and the value left for the check is the answer
  // to i = 100.
  for (int i = 0; i < 101; ++i) {
    const Player sender = Guest("device-s" + std::to_string(i), "S", 1);
    Send("POST", "/v0/friends/" + target.id, sender.token, &status);
  }
  EXPECT_EQ(status, 429);
  // The refused request must not have been stored either.
  EXPECT_EQ(Pending(target).size(), 100u);
}

// A code is the player's own and stable; a newcomer uses one code once,
// never their own; the inviter hears of the newcomer once, without the
// newcomer's device id, and both are friends.
TEST_F(FriendsFeatureTest, AnInviteCodeIsUsedOncePerNewcomerAndNeverByItsOwner) {
  const Player host = Guest("device-h", "Hadi", 10);
  const Player guest = Guest("device-g", "Gol", 20);
  const Player late = Guest("device-l", "Laleh", 30);
  int status = 0;
  const json first = Send("GET", "/v0/invite/sender/get-code", host.token, &status);
  ASSERT_EQ(status, 200);
  const std::string code = first["code"];
  ASSERT_GE(code.size(), 2u);
  // Asking again returns the same code and doesn't make a new one, so a code already passed on
  // stays good.
  EXPECT_EQ(Send("GET", "/v0/invite/sender/get-code", host.token)["code"], code);
  EXPECT_NE(Send("GET", "/v0/invite/sender/get-code", guest.token)["code"], code);
  // Writes to the shared `status`, so each check has to follow its own call before the next one
  // overwrites it.
  auto setCode = [&](const Player& p, const std::string& typed) {
    return Send("POST", "/v0/invite/receiver/set-code", p.token, &status,
                json{{"code", typed}}.dump());
  };
  setCode(host, code);
  EXPECT_EQ(status, 400) << "one's own code";
  // A code nobody holds is not found, while a single letter is a bad request. Neither spends the
  // newcomer's one use, since the same guest succeeds below.
  const std::pair<std::string, int> refused[] = {{"ZZZZZZZZ", 404}, {"A", 400}};
  for (const auto& [typed, expected] : refused) {
    setCode(guest, typed);
    EXPECT_EQ(status, expected) << typed;
  }
  // Lower case is the same code.
  std::string lower = code;
  // std::tolower is undefined for a negative char, hence the cast.
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  const json accepted = setCode(guest, lower);
  ASSERT_EQ(status, 200);
  EXPECT_EQ(accepted["senderUser"]["userName"], "Hadi");
  // The field is there but blank: the guest login goes by the device id, so other players aren't
  // shown it.
  EXPECT_EQ(accepted["senderUser"]["deviceUniqueId"], "");
  setCode(guest, code);
  EXPECT_EQ(status, 409) << "a newcomer uses one code";
  // The limit is on the newcomer, not on the code: a second newcomer may still use it.
  setCode(late, code);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(FriendIds(guest), std::vector<std::string>{host.id});

  // Both newcomers arrive in one entry, in the order they used the code, so Gol is first. The
  // reply is kept in a variable because pulling again returns nothing.
  const json pull = Send("GET", "/v0/game-data/pull", host.token)["data"];
  ASSERT_EQ(pull.size(), 1u);
  EXPECT_EQ(pull[0]["type"], "add-friend");
  ASSERT_EQ(pull[0]["targetUsers"].size(), 2u);
  EXPECT_EQ(pull[0]["targetUsers"][0]["userName"], "Gol");
  EXPECT_EQ(pull[0]["targetUsers"][0]["deviceUniqueId"], "");
  EXPECT_TRUE(Send("GET", "/v0/game-data/pull", host.token)["data"].empty()) << "reported once";
}

TEST_F(FriendsFeatureTest, TimelineEntriesCarryAnIdWhoseClaimTheBackendKeeps) {
  const Player host = Guest("device-h", "Hadi", 10);
  const Player guest = Guest("device-g", "Gol", 20);
  const std::string code = Send("GET", "/v0/invite/sender/get-code", host.token)["code"];
  // Using the code makes the two friends without a request or an accept, and gives each a timeline
  // entry.
  Send("POST", "/v0/invite/receiver/set-code", guest.token, nullptr, json{{"code", code}}.dump());
  const json timeline = Send("GET", "/v0/timeline", host.token)["timeline"];
  ASSERT_EQ(timeline.size(), 1u);
  const std::string id = timeline[0]["id"];
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(timeline[0]["rewardClaimed"], false);
  int status = 0;
  Send("POST", "/v0/timeline/" + id + "/claim", host.token, &status);
  EXPECT_EQ(status, 200);
  // A claimed entry stays on the timeline with its flag set; it isn't removed.
  EXPECT_EQ(Send("GET", "/v0/timeline", host.token)["timeline"][0]["rewardClaimed"], true);
  // Claims are the caller's own.
  EXPECT_EQ(Send("GET", "/v0/timeline", guest.token)["timeline"][0]["rewardClaimed"], false);
  // The id decodes to one with a space in it, and is answered as not found.
  Send("POST", "/v0/timeline/bad%20id/claim", host.token, &status);
  EXPECT_EQ(status, 404);
}

// The client names the helpers: only the caller's real friends are credited,
// once per report, and a hostile list is refused.
TEST_F(FriendsFeatureTest, ChestReportCreditsOnlyTheCallersFriends) {
  const Player a = Guest("device-a", "Ali", 1);
  const Player b = Guest("device-b", "Bahar", 2);
  const Player c = Guest("device-c", "Cyrus", 3);
  // Only Bahar becomes a friend. Cyrus has an account but no tie to the caller, so his name in the
  // report tests friendship and not mere existence.
  Send("POST", "/v0/friends/" + b.id, a.token);
  Send("POST", "/v0/friends/requests/" + std::string(Pending(b)[0]["id"]) + "/accept", b.token);
  int status = 0;
  const std::string path = "/v0/events/community-chest/set-friends";
  // Of the five names, Bahar counts once though listed twice; Cyrus is no friend, the caller can't
  // help herself, and the last has no account. That leaves one credited.
  json reply = Send("POST", path, a.token, &status,
                    json{{"friendsIds", {b.id, c.id, a.id, b.id, "no-such-player"}}}.dump());
  EXPECT_EQ(status, 200);
  EXPECT_EQ(reply["succeed"], true);
  EXPECT_EQ(reply["data"]["credited"], 1);
  // Counts the stored rows, so the credit is checked apart from the number in the reply. The -1
  // for a failed read can't be taken for a count.
  auto helps = [&](const std::string& helper) {
    return backend_.Server().Store().With([&](platform::db::Database& db) {
      auto row = db.Prepare("SELECT COUNT(*) FROM chest_helps WHERE helper_id = ?1");
      row.Bind(1, helper);
      return row.Step() ? row.ColumnInt(0) : -1;
    });
  };
  EXPECT_EQ(helps(b.id), 1);
  EXPECT_EQ(helps(c.id), 0);
  EXPECT_EQ(helps(a.id), 0);
  // An empty report is fine and credits nobody.
  reply = Send("POST", path, a.token, &status, json{{"friendsIds", json::array()}}.dump());
  EXPECT_EQ(status, 200);
  EXPECT_EQ(reply["data"]["credited"], 0);

  // Several of these name a real friend, so it is the missing token or the shape of the list that
  // gets them refused. An empty body is passed explicitly because Send would otherwise send an
  // empty object.
  const struct {
    const char* name;
    std::string body;
    std::string token;
    int status;
  } refused[] = {
      {"no token", json{{"friendsIds", {b.id}}}.dump(), "", 401},
      {"not a list", json{{"friendsIds", b.id}}.dump(), a.token, 400},
      {"not strings", json{{"friendsIds", {1, 2}}}.dump(), a.token, 400},
      {"too many", json{{"friendsIds", std::vector<std::string>(51, b.id)}}.dump(), a.token, 400},
      {"no body", "", a.token, 400},
  };
  for (const auto& r : refused) {
    Send("POST", path, r.token, &status, r.body);
    EXPECT_EQ(status, r.status) << r.name;
  }
  // Still the single row from the first report: neither the empty report nor the refused ones
  // added any.
  EXPECT_EQ(helps(b.id), 1);
}

}  // namespace
}  // namespace localbackend
