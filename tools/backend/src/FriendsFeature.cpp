// Friends between accounts, their requests and the leaderboards:
//   GET    /v0/friends                        -> "friends": the caller's friends
//   GET    /v0/friends/global                 -> "data": {"global": the top players by net
//                                                worth, "userId": the caller's id}
//   GET    /v0/timeline                       -> "timeline": the caller's new-friend entries,
//                                                each with its "id" and "rewardClaimed"
//   POST   /v0/timeline/{id}/claim            -> the entry's reward is claimed (kept per caller)
//   GET    /v0/friends/friend-requests        -> "friends": the requests waiting for the caller
//   POST   /v0/friends/requests/{id}/accept   (or /decline; also under /friend-requests/)
//   POST   /v0/friends/{userId}               -> a request to that player
//   DELETE /v0/friends/{userId}               -> the friendship ends on both sides
//   POST   /v0/events/community-chest/set-friends {"friendsIds": [...]}
//                                              -> the caller's friends among the ids are
//                                                credited with one chest help each; "data":
//                                                {"credited": how many}
// Players are shown from the profile summary they last pushed. Lists, requests
// and friendships are capped, so no caller can grow a table or a reply without bound.

#include <algorithm>
#include <vector>

#include "tools/backend/src/Accounts.h"
#include "tools/backend/src/BackendFeatures.h"
#include "tools/backend/src/Envelope.h"
#include "tools/backend/src/Standings.h"

namespace localbackend {
namespace {

// Checked for both players when a request is accepted, and also the row limit of the friends and
// timeline lists.
constexpr int kMaxFriends = 200;
// Limits the requests waiting for one player and, separately, those one player has sent.
constexpr int kMaxPendingPerPlayer = 100;
constexpr int kGlobalTop = 100;
// One path segment with a single capture group, which handlers read as matches[1]. It contains no
// slash, so it cannot take in longer paths such as requests/12/accept.
constexpr const char* kUserIdPattern = "([A-Za-z0-9_-]{1,64})";
constexpr const char* kNotFound = "کاربر پیدا نشد.";
constexpr const char* kRequestNotFound = "درخواست دوستی پیدا نشد.";
// Claimed timeline ids kept per player (the oldest go first).
constexpr int kMaxTimelineClaims = 500;
// Ids read from one chest report, and chest helps kept per helper (the oldest go first).
constexpr std::size_t kMaxChestReportIds = 50;
constexpr int kMaxChestHelpsPerHelper = 200;

// The reply envelope with the list beside "succeed", as the game reads it.
void ReplyList(httplib::Response& res, const char* member, nlohmann::ordered_json list) {
  // Each inner pair starts with a string, which is what makes the JSON library build an object
  // here rather than an array of arrays.
  ReplyJson(res, 200, {{"succeed", true}, {member, std::move(list)}});
}

// Takes its arguments in the column order of PlayerColumns(). The names and figures come from the
// pushed profile, while the picture comes from the account row.
nlohmann::ordered_json PlayerRow(const std::string& id, const std::string& profile,
                                 const std::string& avatar) {
  const standings::Entry e = standings::PlayerEntry(id, 0, profile);
  return {{"userId", e.userId},   {"userName", e.userName}, {"userIndexAvatar", e.avatar},
          {"userAvatar", avatar}, {"netWorth", e.netWorth}, {"userPawnIndex", e.pawn}};
}

// The player columns of an account `alias`.id joined with its profile and picture.
std::string PlayerColumns(const std::string& idColumn) {
  // Yields columns 0 to 2: id, profile and picture, so a query's own extra columns start at 3. The
  // query must provide the aliases g and a, normally through PlayerJoins(). COALESCE turns a
  // missing row into empty text.
  return idColumn + ", COALESCE(g.info, ''), COALESCE(a.avatar, '') ";
}
// Left joins keep a player in the list even without a pushed profile or an account row. The column
// name is pasted into the SQL, so it must be a name written in this code and never request input.
std::string PlayerJoins(const std::string& idColumn) {
  return "LEFT JOIN game_data g ON g.account_id = " + idColumn +
         " LEFT JOIN accounts a ON a.id = " + idColumn + " ";
}

// The statement must take one parameter, ?1, and return the count in its first column. No row
// counts as zero.
int64_t CountOf(platform::db::Database& db, const char* sql, const std::string& id) {
  auto count = db.Prepare(sql);
  count.Bind(1, id);
  return count.Step() ? count.ColumnInt(0) : 0;
}

bool AccountExists(platform::db::Database& db, const std::string& id) {
  return CountOf(db, "SELECT COUNT(*) FROM accounts WHERE id = ?1", id) > 0;
}

// Looks at one direction only. That is enough because accepting writes both rows of a friendship
// in one transaction and unfriending deletes both in one statement.
bool AreFriends(platform::db::Database& db, const std::string& a, const std::string& b) {
  auto row = db.Prepare("SELECT 1 FROM friendships WHERE account_id = ?1 AND friend_id = ?2");
  row.Bind(1, a).Bind(2, b);
  return row.Step();
}

class FriendsFeature : public Feature {
 public:
  std::string Name() const override { return "friends"; }
  std::vector<std::string> Schema() const override {
    // The unique pair lets a repeated friend request be ignored instead of stored twice.
    // AUTOINCREMENT ids are never reused, so a higher chest help id is always a newer one. The
    // friendships table has no integer key of its own, so SQLite gives it the rowid that the
    // timeline uses.
    return {
        "CREATE TABLE IF NOT EXISTS friend_requests (id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "from_id TEXT NOT NULL, to_id TEXT NOT NULL, created_ms INTEGER NOT NULL, "
        "UNIQUE (from_id, to_id))",
        "CREATE INDEX IF NOT EXISTS friend_requests_to ON friend_requests (to_id)",
        // Each friendship is kept once per side.
        "CREATE TABLE IF NOT EXISTS friendships (account_id TEXT NOT NULL, "
        "friend_id TEXT NOT NULL, created_ms INTEGER NOT NULL, "
        "PRIMARY KEY (account_id, friend_id))",
        "CREATE TABLE IF NOT EXISTS timeline_claims (account_id TEXT NOT NULL, "
        "item_id TEXT NOT NULL, created_ms INTEGER NOT NULL, PRIMARY KEY (account_id, item_id))",
        // One row per chest opening a friend helped with.
        "CREATE TABLE IF NOT EXISTS chest_helps (id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "helper_id TEXT NOT NULL, opener_id TEXT NOT NULL, created_ms INTEGER NOT NULL)",
        "CREATE INDEX IF NOT EXISTS chest_helps_helper ON chest_helps (helper_id)",
    };
  }

  void AddRoutes(RouteTable& routes, BackendStore& store) override {
    routes.Get("/v0/friends", [&store](const httplib::Request& req, httplib::Response& res) {
      auto account = RequireAccount(store, req, res);
      if (!account) return;
      nlohmann::ordered_json friends = nlohmann::ordered_json::array();
      store.With([&](platform::db::Database& db) {
        // Oldest friendships come first, and the friend's id settles equal times so that the order
        // is stable between calls.
        auto rows = db.Prepare("SELECT " + PlayerColumns("f.friend_id") + "FROM friendships f " +
                               PlayerJoins("f.friend_id") +
                               "WHERE f.account_id = ?1 ORDER BY f.created_ms, f.friend_id LIMIT " +
                               std::to_string(kMaxFriends));
        rows.Bind(1, *account);
        while (rows.Step())
          friends.push_back(PlayerRow(rows.ColumnText(0), rows.ColumnText(1), rows.ColumnText(2)));
        return true;
      });
      ReplyList(res, "friends", std::move(friends));
    });

    routes.Get("/v0/friends/global", [&store](const httplib::Request& req, httplib::Response& res) {
      auto account = RequireAccount(store, req, res);
      if (!account) return;
      nlohmann::ordered_json global = nlohmann::ordered_json::array();
      store.With([&](platform::db::Database& db) {
        // Starts from game_data, so an account that never pushed a profile is not ranked. That is
        // also why the joins are written out here: g is already the main table. The cast makes net
        // worth sort as a number, a missing one counts as 0, and ties go to the earlier update,
        // then the id.
        auto rows = db.Prepare(
            "SELECT " + PlayerColumns("g.account_id") +
            "FROM game_data g LEFT JOIN accounts a ON a.id = g.account_id "
            "ORDER BY CAST(COALESCE(json_extract(g.info, '$.netWorth'), 0) AS INTEGER) DESC, "
            "g.updated_ms, g.account_id LIMIT " +
            std::to_string(kGlobalTop));
        while (rows.Step())
          global.push_back(PlayerRow(rows.ColumnText(0), rows.ColumnText(1), rows.ColumnText(2)));
        return true;
      });
      ReplyOk(res, {{"global", std::move(global)}, {"userId", *account}});
    });

    routes.Get("/v0/timeline", [&store](const httplib::Request& req, httplib::Response& res) {
      auto account = RequireAccount(store, req, res);
      if (!account) return;
      nlohmann::ordered_json timeline = nlohmann::ordered_json::array();
      store.With([&](platform::db::Database& db) {
        // Adds column 3, the friendship's time, column 4, its rowid, and column 5, whether the
        // caller has claimed it. The entry id is "af" plus the rowid, so row 17 is "af17". SQL
        // builds it here to look up the claim and the loop below builds it again for the reply, so
        // both must change together.
        auto rows = db.Prepare(
            "SELECT " + PlayerColumns("f.friend_id") + ", f.created_ms, f.rowid, " +
            "EXISTS (SELECT 1 FROM timeline_claims c WHERE c.account_id = f.account_id AND "
            "c.item_id = 'af' || f.rowid) FROM friendships f " +
            PlayerJoins("f.friend_id") +
            "WHERE f.account_id = ?1 ORDER BY f.created_ms DESC LIMIT " +
            std::to_string(kMaxFriends));
        rows.Bind(1, *account);
        while (rows.Step()) {
          const auto player = PlayerRow(rows.ColumnText(0), rows.ColumnText(1), rows.ColumnText(2));
          // Only the new friend is described, since the caller is the one reading. The player
          // fields are renamed from PlayerRow's to the timeline's.
          timeline.push_back({{"id", "af" + std::to_string(rows.ColumnInt(4))},
                              {"rewardClaimed", rows.ColumnInt(5) != 0},
                              {"createdDate", standings::IsoUtc(rows.ColumnInt(3))},
                              {"type", "add-friend"},
                              {"targetUserName", player["userName"]},
                              {"targetUserIndexAvatar", player["userIndexAvatar"]},
                              {"targetUserAvatar", player["userAvatar"]},
                              {"targetUserNetWorth", player["netWorth"]},
                              {"targetUserPawnIndex", player["userPawnIndex"]}});
        }
        return true;
      });
      ReplyList(res, "timeline", std::move(timeline));
    });

    routes.Post(R"(/v0/timeline/([A-Za-z0-9_-]{1,64})/claim)", [&store](const httplib::Request& req,
                                                                        httplib::Response& res) {
      auto account = RequireAccount(store, req, res);
      if (!account) return;
      const std::string item = req.matches[1];
      const bool kept = store.With([&](platform::db::Database& db) {
        platform::db::Transaction transaction(db);
        // Claiming the same entry again is ignored and still answers success, and the first claim
        // keeps its time.
        db.Prepare(
              "INSERT OR IGNORE INTO timeline_claims (account_id, item_id, created_ms) "
              "VALUES (?1, ?2, ?3)")
            .Bind(1, *account)
            .Bind(2, item)
            .Bind(3, UnixMillisNow())
            .Run();
        // Runs in the insert's transaction, so the cap holds after each commit. With 501 claims
        // the one with the oldest time goes; item_id settles equal times.
        db.Prepare(
              "DELETE FROM timeline_claims WHERE account_id = ?1 AND item_id NOT IN (SELECT "
              "item_id FROM timeline_claims WHERE account_id = ?1 ORDER BY created_ms DESC, "
              "item_id LIMIT " +
              std::to_string(kMaxTimelineClaims) + ")")
            .Bind(1, *account)
            .Run();
        return transaction.Commit();
      });
      if (!kept) return ReplyFail(res, 500, "خطای سرور");
      ReplyOk(res);
    });

    routes.Get("/v0/friends/friend-requests", [&store](const httplib::Request& req,
                                                       httplib::Response& res) {
      auto account = RequireAccount(store, req, res);
      if (!account) return;
      nlohmann::ordered_json requests = nlohmann::ordered_json::array();
      store.With([&](platform::db::Database& db) {
        auto rows =
            db.Prepare("SELECT " + PlayerColumns("r.from_id") + ", r.id FROM friend_requests r " +
                       PlayerJoins("r.from_id") + "WHERE r.to_id = ?1 ORDER BY r.id LIMIT " +
                       std::to_string(kMaxPendingPerPlayer));
        rows.Bind(1, *account);
        while (rows.Step()) {
          auto row = PlayerRow(rows.ColumnText(0), rows.ColumnText(1), rows.ColumnText(2));
          // This is the request's id, sent as text for the accept and decline paths. The sender's
          // own id is in "userId".
          row["id"] = std::to_string(rows.ColumnInt(3));
          requests.push_back(std::move(row));
        }
        return true;
      });
      ReplyList(res, "friends", std::move(requests));
    });

    // Serves both spellings of the path, so their patterns must capture the same two things in the
    // same order: the request id, then the verb.
    auto answer = [&store](const httplib::Request& req, httplib::Response& res) {
      auto account = RequireAccount(store, req, res);
      if (!account) return;
      const std::string requestId = req.matches[1];
      const bool accept = req.matches[2] == "accept";
      enum class Outcome { Done, NotFound, TooManyFriends, Failed };
      // The checks and writes share one transaction and the store's lock, so neither the request
      // nor the friend counts can change between them through this store.
      const Outcome outcome = store.With([&](platform::db::Database& db) {
        platform::db::Transaction transaction(db);
        // Only the player a request was sent to may answer it.
        std::string from;
        {
          auto found =
              db.Prepare("SELECT from_id FROM friend_requests WHERE id = ?1 AND to_id = ?2");
          // The id is bound as text, but SQLite converts it when comparing it with the integer
          // key. A request sent to someone else is reported just like one that does not exist.
          found.Bind(1, requestId).Bind(2, *account);
          if (!found.Step()) return Outcome::NotFound;
          from = found.ColumnText(0);
        }  // finished before the writes and the commit
        // A decline skips this block and only removes the request.
        if (accept) {
          const char* count = "SELECT COUNT(*) FROM friendships WHERE account_id = ?1";
          // Both players are counted because each gains a row. At 199 friends one more fits; at
          // 200 on either side the answer is 409, and the request stays waiting because the delete
          // below is not reached.
          if (CountOf(db, count, *account) >= kMaxFriends ||
              CountOf(db, count, from) >= kMaxFriends)
            return Outcome::TooManyFriends;
          const int64_t now = UnixMillisNow();
          // Writes the friendship once from each side with the same time. The lists and
          // AreFriends() read only one side, so both rows are needed. A row that already exists is
          // left as it is.
          for (const auto& [a, b] : {std::pair{*account, from}, std::pair{from, *account}}) {
            db.Prepare(
                  "INSERT OR IGNORE INTO friendships (account_id, friend_id, created_ms) "
                  "VALUES (?1, ?2, ?3)")
                .Bind(1, a)
                .Bind(2, b)
                .Bind(3, now)
                .Run();
          }
        }
        // The request, and one the other way round, are settled.
        db.Prepare(
              "DELETE FROM friend_requests WHERE (from_id = ?1 AND to_id = ?2) OR "
              "(from_id = ?2 AND to_id = ?1)")
            .Bind(1, from)
            .Bind(2, *account)
            .Run();
        return transaction.Commit() ? Outcome::Done : Outcome::Failed;
      });
      switch (outcome) {
        case Outcome::Done:
          return ReplyOk(res);
        case Outcome::NotFound:
          return ReplyFail(res, 404, kRequestNotFound);
        case Outcome::TooManyFriends:
          return ReplyFail(res, 409, "تعداد دوستان به حداکثر رسیده است.");
        case Outcome::Failed:
          break;
      }
      ReplyFail(res, 500, "خطای سرور");
    };
    // Eighteen digits at most, so any id that matches fits in a signed 64-bit integer.
    routes.Post(R"(/v0/friends/requests/(\d{1,18})/(accept|decline))", answer);
    routes.Post(R"(/v0/friends/friend-requests/(\d{1,18})/(accept|decline))", answer);

    routes.Post(std::string("/v0/friends/") + kUserIdPattern, [&store](const httplib::Request& req,
                                                                       httplib::Response& res) {
      auto account = RequireAccount(store, req, res);
      if (!account) return;
      const std::string target = req.matches[1];
      if (target == *account)
        return ReplyFail(res, 400,
                         "نمی‌توانید به خودتان درخواست دهید.");
      std::string refusal;
      int status = 200;
      store.With([&](platform::db::Database& db) {
        platform::db::Transaction transaction(db);
        // The order decides the answer: an unknown player is 404 and an existing friend 409 before
        // any limit is looked at. Checking the account first also keeps requests from being stored
        // for ids nobody has.
        if (!AccountExists(db, target)) {
          status = 404, refusal = kNotFound;
        } else if (AreFriends(db, *account, target)) {
          status = 409, refusal = "این کاربر از قبل دوست شماست.";
        } else if (CountOf(db, "SELECT COUNT(*) FROM friend_requests WHERE to_id = ?1", target) >=
                       kMaxPendingPerPlayer ||
                   CountOf(db, "SELECT COUNT(*) FROM friend_requests WHERE from_id = ?1",
                           *account) >= kMaxPendingPerPlayer) {
          // Reached when the target already has 100 requests waiting or the caller has 100
          // unanswered ones; 99 still lets one more in.
          status = 429, refusal = "درخواست‌های دوستی بیش از حد است.";
        } else {
          // Below the limits, asking the same player again changes nothing and still succeeds. A
          // request in the opposite direction is a separate row, and answering either one removes
          // both.
          db.Prepare(
                "INSERT OR IGNORE INTO friend_requests (from_id, to_id, created_ms) "
                "VALUES (?1, ?2, ?3)")
              .Bind(1, *account)
              .Bind(2, target)
              .Bind(3, UnixMillisNow())
              .Run();
        }
        return transaction.Commit();
      });
      if (status != 200) return ReplyFail(res, status, refusal);
      ReplyOk(res);
    });

    routes.Delete(std::string("/v0/friends/") + kUserIdPattern,
                  [&store](const httplib::Request& req, httplib::Response& res) {
                    auto account = RequireAccount(store, req, res);
                    if (!account) return;
                    const std::string other = req.matches[1];
                    const bool removed = store.With([&](platform::db::Database& db) {
                      platform::db::Transaction transaction(db);
                      // Checked first because a delete that matches no row would not fail by
                      // itself; this is what gives a stranger's id a 404.
                      if (!AreFriends(db, *account, other)) return false;
                      // Removes both sides in one statement, so neither player is left with half a
                      // friendship.
                      db.Prepare(
                            "DELETE FROM friendships WHERE (account_id = ?1 AND friend_id = ?2) "
                            "OR (account_id = ?2 AND friend_id = ?1)")
                          .Bind(1, *account)
                          .Bind(2, other)
                          .Run();
                      return transaction.Commit();
                    });
                    if (!removed) return ReplyFail(res, 404, kNotFound);
                    ReplyOk(res);
                  });

    // The client names the helpers; only the caller's friends are credited,
    // each once per report.
    routes.Post("/v0/events/community-chest/set-friends",
                [&store](const httplib::Request& req, httplib::Response& res) {
                  auto account = RequireAccount(store, req, res);
                  if (!account) return;
                  auto body = JsonBody(req, res);
                  if (!body) return;
                  const auto ids = body->find("friendsIds");
                  // The size is checked before duplicates are removed, so repeated ids count
                  // towards the 50. An empty list is accepted and credits nobody.
                  if (ids == body->end() || !ids->is_array() || ids->size() > kMaxChestReportIds)
                    return ReplyFail(res, 400,
                                     "friendsIds must be a list of at most " +
                                         std::to_string(kMaxChestReportIds) + " ids");
                  std::vector<std::string> helpers;
                  for (const auto& id : *ids) {
                    // One id of another type refuses the whole report, before anything has been
                    // written.
                    if (!id.is_string()) return ReplyFail(res, 400, "friendsIds must be strings");
                    helpers.push_back(id.get<std::string>());
                  }
                  // unique() drops only neighbouring duplicates, hence the sort. The list b, a, b
                  // becomes a, b, and each helper is credited once.
                  std::sort(helpers.begin(), helpers.end());
                  helpers.erase(std::unique(helpers.begin(), helpers.end()), helpers.end());
                  int credited = 0;
                  // The whole report is one transaction, so the count is sent only when every
                  // credit in it was committed.
                  const bool saved = store.With([&](platform::db::Database& db) {
                    platform::db::Transaction transaction(db);
                    for (const std::string& helper : helpers) {
                      // The caller's own id and ids of players who are not friends are passed over
                      // without an error; the reply's count shows how many remained.
                      if (helper == *account || !AreFriends(db, *account, helper)) continue;
                      db.Prepare(
                            "INSERT INTO chest_helps (helper_id, opener_id, created_ms) "
                            "VALUES (?1, ?2, ?3)")
                          .Bind(1, helper)
                          .Bind(2, *account)
                          .Bind(3, UnixMillisNow())
                          .Run();
                      // Trims this helper's rows right after the insert, counting helps given to
                      // all openers together. The 201st row pushes out the one with the lowest id,
                      // which is the oldest.
                      db.Prepare(
                            "DELETE FROM chest_helps WHERE helper_id = ?1 AND id NOT IN (SELECT "
                            "id FROM chest_helps WHERE helper_id = ?1 ORDER BY id DESC LIMIT " +
                            std::to_string(kMaxChestHelpsPerHelper) + ")")
                          .Bind(1, helper)
                          .Run();
                      // Counts credits rather than ids received: two friends and one stranger give
                      // 2.
                      ++credited;
                    }
                    return transaction.Commit();
                  });
                  if (!saved) return ReplyFail(res, 500, "خطای سرور");
                  ReplyOk(res, {{"credited", credited}});
                });
  }
};

}  // namespace

std::unique_ptr<Feature> MakeFriendsFeature() {
  return std::make_unique<FriendsFeature>();
}

}  // namespace localbackend
