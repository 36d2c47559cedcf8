// The profile summary and the pending events of a player:
//   POST /v0/game-data/push  {"userGameInfo": {...}} -> kept as the account's latest summary
//   GET  /v0/game-data/pull  -> "data": the pending events grouped by type
//                               ([{"count", "type", "targetUsers": [...]}]), each delivered once

#include <map>

#include "tools/backend/src/Accounts.h"
#include "tools/backend/src/BackendFeatures.h"
#include "tools/backend/src/Envelope.h"

namespace localbackend {
namespace {

// The limit is 16384 bytes and is checked against the re-serialized summary, so whitespace in the
// request does not count towards it.
constexpr std::size_t kMaxSummaryBytes = 16u << 10;

class GameDataFeature : public Feature {
 public:
  std::string Name() const override { return "game-data"; }
  std::vector<std::string> Schema() const override {
    return {
        "CREATE TABLE IF NOT EXISTS game_data (account_id TEXT PRIMARY KEY, "
        "info TEXT NOT NULL, updated_ms INTEGER NOT NULL)",
        // One row per event for a player; `user` is the other player's record (JSON).
        "CREATE TABLE IF NOT EXISTS pending_events (id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "account_id TEXT NOT NULL, type TEXT NOT NULL, user TEXT NOT NULL)",
    };
  }

  void AddRoutes(RouteTable& routes, BackendStore& store) override {
    // The handlers keep a reference to the store, so it must outlive the routes.
    routes.Post("/v0/game-data/push", [&store](const httplib::Request& req,
                                               httplib::Response& res) {
      auto account = RequireAccount(store, req, res);
      if (!account) return;
      auto body = JsonBody(req, res);
      if (!body) return;
      auto info = body->find("userGameInfo");
      if (info == body->end() || !info->is_object())
        return ReplyFail(res, 400, "درخواست نامعتبر است.");
      // An indent of -1 gives compact output, and the replace handler swaps invalid UTF-8 for a
      // replacement character where the default handler would throw.
      const std::string text = info->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      if (text.size() > kMaxSummaryBytes) return ReplyFail(res, 400, "درخواست نامعتبر است.");
      // The account id is the primary key, so a second push overwrites the first row and its time
      // instead of adding another.
      store.With([&](platform::db::Database& db) {
        return db
            .Prepare(
                "INSERT INTO game_data (account_id, info, updated_ms) VALUES (?1, ?2, ?3) "
                "ON CONFLICT(account_id) DO UPDATE SET info = excluded.info, "
                "updated_ms = excluded.updated_ms")
            .Bind(1, *account)
            .Bind(2, text)
            .Bind(3, UnixMillisNow())
            .Run();
      });
      ReplyOk(res);
    });

    routes.Get("/v0/game-data/pull", [&store](const httplib::Request& req, httplib::Response& res) {
      auto account = RequireAccount(store, req, res);
      if (!account) return;
      // The map sorts the groups by type name; within a group the users keep the order of their
      // event ids.
      std::map<std::string, nlohmann::json> byType;
      store.With([&](platform::db::Database& db) {
        // The read and the delete share one transaction, so the rows removed are the rows that
        // were just read.
        platform::db::Transaction transaction(db);
        auto events = db.Prepare(
            "SELECT type, user FROM pending_events WHERE account_id = ?1 "
            "ORDER BY id");
        events.Bind(1, *account);
        while (events.Step()) {
          auto user = nlohmann::json::parse(events.ColumnText(1), nullptr, false);
          // A row whose user does not parse is left out of the reply and of its count, but the
          // delete below still removes it.
          if (user.is_discarded()) continue;
          auto& list = byType[events.ColumnText(0)];
          // Indexing the map with a new type creates a null value, which becomes an array before
          // the first user is added.
          if (list.is_null()) list = nlohmann::json::array();
          list.push_back(std::move(user));
        }
        db.Prepare("DELETE FROM pending_events WHERE account_id = ?1").Bind(1, *account).Run();
        return transaction.Commit();
      });
      nlohmann::ordered_json items = nlohmann::ordered_json::array();
      // Three rows of one type, one of them unparsable, give a single item with count 2 and two
      // targetUsers. With no events the reply carries an empty array.
      for (auto& [type, users] : byType)
        items.push_back({{"count", users.size()}, {"type", type}, {"targetUsers", users}});
      ReplyOk(res, items);
    });
  }
};

}  // namespace

std::unique_ptr<Feature> MakeGameDataFeature() {
  return std::make_unique<GameDataFeature>();
}

}  // namespace localbackend
