// Login, the user record and the avatar pictures:
//   POST /v0/auth/guest            {deviceUniqueId, vevivedivId, clientAppVersion}
//                                  -> the device's account (made on first use) and a new
//                                     token as the top-level "token"
//   POST /v0/auth/revalidateToken  {deviceUniqueId} -> a new token as "data"
//   GET  /v0/user                  -> "user": {"_id", "avatar"}
//   POST /v0/user/avatar           multipart field "file" (PNG) -> "data": {"avatar"}; the
//                                  picture is decoded, at most kMaxAvatarSide a side, and
//                                  kept re-encoded, one per account
//   GET  /v0/user/avatar/NAME      -> the PNG

#include "engine/image/Image.h"
#include "platform/crypto/Crypto.h"
#include "tools/backend/src/Accounts.h"
#include "tools/backend/src/BackendFeatures.h"
#include "tools/backend/src/Envelope.h"

namespace localbackend {
namespace {

// Counted in bytes, as TextField measures the string's size.
constexpr std::size_t kMaxIdLength = 128;
// 2 MiB (2 x 1048576 bytes), checked before decoding so that a larger upload costs no decoding
// work.
constexpr std::size_t kMaxAvatarBytes = 2u << 20;
// The game uploads 500 x 500 pictures.
constexpr int kMaxAvatarSide = 1024;
constexpr const char* kBadBody = "درخواست نامعتبر است.";

// Two hex digits per byte: NewId(12) gives 24 characters, which fits the avatar route's pattern of
// 1 to 64 characters.
std::string NewId(std::size_t bytes) {
  return platform::crypto::ToHex(platform::crypto::RandomBytes(bytes));
}

bool IsPng(const std::string& bytes) {
  static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
  // Exactly eight bytes are compared, because the array also holds the terminating zero of the
  // literal. A file of only the signature is refused, as it has no picture after it.
  return bytes.size() > 8 && bytes.compare(0, 8, kSignature, 8) == 0;
}

// The uploaded picture decoded and encoded again (so only pixels are kept
// and served); nothing when it is no PNG picture or too large.
std::optional<std::string> CleanAvatar(const std::string& bytes) {
  // The cheap checks on size and signature come first, so the decoder only runs on input that
  // begins as a PNG.
  if (bytes.size() > kMaxAvatarBytes || !IsPng(bytes)) return std::nullopt;
  auto image = engine::DecodeImage(bytes);
  // The sides are known only after decoding. 1024 x 1024 passes, while 1025 on either side is
  // refused.
  if (!image || image->width > kMaxAvatarSide || image->height > kMaxAvatarSide)
    return std::nullopt;
  return engine::EncodePng(*image);
}

// The account of a device; "" when it has none. The statement is finished
// before the caller goes on to commit.
std::string AccountOfDevice(platform::db::Database& db, const std::string& device) {
  auto find = db.Prepare("SELECT id FROM accounts WHERE device_id = ?1");
  find.Bind(1, device);
  // device_id is UNIQUE, so one step finds the only possible row. Ids made by NewId are never
  // empty, which leaves "" free to mean that there is no account.
  return find.Step() ? find.ColumnText(0) : std::string();
}

// Keeps no state of its own: the handlers share the store, which they hold by reference, so it
// must outlive the routes. accounts.avatar holds the name of a row in avatars, and the upload
// handler has to change both together.
class AccountFeature : public Feature {
 public:
  std::string Name() const override { return "accounts"; }
  std::vector<std::string> Schema() const override {
    auto schema = AccountSchema();
    schema.push_back(
        "CREATE TABLE IF NOT EXISTS avatars (name TEXT PRIMARY KEY, account_id TEXT NOT NULL, "
        "png BLOB NOT NULL)");
    return schema;
  }

  void AddRoutes(RouteTable& routes, BackendStore& store) override {
    // Login and sign-up in one: the device id decides which. vevivedivId and clientAppVersion must
    // be present as texts but may be empty.
    routes.Post("/v0/auth/guest", [&store](const httplib::Request& req, httplib::Response& res) {
      auto body = JsonBody(req, res);
      if (!body) return;
      auto device = TextField(*body, "deviceUniqueId", kMaxIdLength, false);
      auto vevivedivId = TextField(*body, "vevivedivId", kMaxIdLength, true);
      auto version = TextField(*body, "clientAppVersion", kMaxIdLength, true);
      if (!device || !vevivedivId || !version) return ReplyFail(res, 400, kBadBody);
      auto [accountId, token] = store.With([&](platform::db::Database& db) {
        // Finding or making the account and issuing its token form one transaction, so a new
        // account isn't committed without a token.
        platform::db::Transaction transaction(db);
        std::string id = AccountOfDevice(db, *device);
        if (id.empty()) {
          id = NewId(12);
          db.Prepare(
                "INSERT INTO accounts (id, device_id, vevivediv_id, app_version, created_ms) "
                "VALUES (?1, ?2, ?3, ?4, ?5)")
              .Bind(1, id)
              .Bind(2, *device)
              .Bind(3, *vevivedivId)
              .Bind(4, *version)
              .Bind(5, UnixMillisNow())
              .Run();
        } else {
          // A returning device keeps its id and creation time; only the two values that may change
          // between logins are refreshed.
          db.Prepare("UPDATE accounts SET vevivediv_id = ?2, app_version = ?3 WHERE id = ?1")
              .Bind(1, id)
              .Bind(2, *vevivedivId)
              .Bind(3, *version)
              .Run();
        }
        std::string issued = IssueToken(db, id);
        // Commit is tried only when a token was stored. Either failure empties `issued`, and the
        // caller turns that into the 500 below, so the client never receives a token that wasn't
        // committed.
        if (issued.empty() || !transaction.Commit()) issued.clear();
        return std::pair{id, issued};
      });
      if (token.empty()) return ReplyFail(res, 500, "Request failed");
      ReplyJson(res, 200, {{"succeed", true}, {"data", {{"userId", accountId}}}, {"token", token}});
    });

    // The backend's contract renews a token by the device id alone.
    routes.Post("/v0/auth/revalidateToken",
                [&store](const httplib::Request& req, httplib::Response& res) {
                  auto body = JsonBody(req, res);
                  if (!body) return;
                  auto device = TextField(*body, "deviceUniqueId", kMaxIdLength, false);
                  if (!device) return ReplyFail(res, 400, kBadBody);
                  auto token = store.With([&](platform::db::Database& db) -> std::string {
                    platform::db::Transaction transaction(db);
                    const std::string id = AccountOfDevice(db, *device);
                    // Unlike the guest login, an unknown device gets no account here. The empty
                    // string becomes the 404 below, and the client has to log in as a guest first.
                    if (id.empty()) return "";
                    std::string issued = IssueToken(db, id);
                    // The token leaves the lambda only after its commit. Issuing it deletes the
                    // account's previous one in the same transaction, so the old token stops
                    // working when the new one starts.
                    return !issued.empty() && transaction.Commit() ? issued : "";
                  });
                  if (token.empty()) return ReplyFail(res, 404, "حساب کاربری پیدا نشد.");
                  ReplyOk(res, token);
                });

    routes.Get("/v0/user", [&store](const httplib::Request& req, httplib::Response& res) {
      auto account = RequireAccount(store, req, res);
      if (!account) return;
      const std::string avatar = store.With([&](platform::db::Database& db) {
        auto find = db.Prepare("SELECT avatar FROM accounts WHERE id = ?1");
        find.Bind(1, *account);
        return find.Step() ? find.ColumnText(0) : std::string();
      });
      // The ordered type keeps "_id" before "avatar" in the reply. The same object goes out twice,
      // as "data" and as "user".
      const nlohmann::ordered_json user = {{"_id", *account}, {"avatar", avatar}};
      ReplyJson(res, 200, {{"succeed", true}, {"data", user}, {"user", user}});
    });

    routes.Post("/v0/user/avatar", [&store](const httplib::Request& req, httplib::Response& res) {
      auto account = RequireAccount(store, req, res);
      if (!account) return;
      if (!req.has_file("file")) return ReplyFail(res, 400, kBadBody);
      const auto file = req.get_file_value("file");
      // The upload's own bytes go no further than this call; what is stored below is the newly
      // encoded picture.
      const std::optional<std::string> png = CleanAvatar(file.content);
      if (!png) return ReplyFail(res, 400, "تصویر نامعتبر است.");
      // Every upload gets a new name, so a changed picture also has a changed path and a copy kept
      // under the old one isn't taken for it.
      const std::string name = NewId(12);
      store.With([&](platform::db::Database& db) {
        platform::db::Transaction transaction(db);
        std::string previous;
        {
          // The inner scope ends this statement before the writes and the commit that follow.
          auto old = db.Prepare("SELECT avatar FROM accounts WHERE id = ?1");
          old.Bind(1, *account);
          if (old.Step()) previous = old.ColumnText(0);
        }
        // A new account's avatar is '' by default, so on the first upload there is no row to
        // delete. Later ones remove the old row here, which keeps one picture per account.
        if (!previous.empty())
          db.Prepare("DELETE FROM avatars WHERE name = ?1").Bind(1, previous).Run();
        db.Prepare("INSERT INTO avatars (name, account_id, png) VALUES (?1, ?2, ?3)")
            .Bind(1, name)
            .Bind(2, *account)
            .BindBlob(3, *png)
            .Run();
        db.Prepare("UPDATE accounts SET avatar = ?2 WHERE id = ?1")
            .Bind(1, *account)
            .Bind(2, name)
            .Run();
        return transaction.Commit();
      });
      ReplyOk(res, {{"avatar", name}});
    });

    // The pattern allows no dot or slash in a name, and requests that don't fit it never reach
    // this handler.
    routes.Get(R"(/v0/user/avatar/([A-Za-z0-9_-]{1,64}))",
               [&store](const httplib::Request& req, httplib::Response& res) {
                 // The login is required, but the query below goes by name alone, so players can
                 // load each other's pictures.
                 auto account = RequireAccount(store, req, res);
                 if (!account) return;
                 const std::string name = req.matches[1];
                 auto png = store.With([&](platform::db::Database& db) {
                   auto find = db.Prepare("SELECT png FROM avatars WHERE name = ?1");
                   find.Bind(1, name);
                   return find.Step() ? find.ColumnText(0) : std::string();
                 });
                 // Empty stands for no such row, for example after the owner has uploaded a newer
                 // picture.
                 if (png.empty()) return ReplyFail(res, 404, "تصویر پیدا نشد.");
                 res.status = 200;
                 res.set_content(png, "image/png");
               });
  }
};

}  // namespace

// The class is local to this file, so this is the way for other code to get one.
std::unique_ptr<Feature> MakeAccountFeature() {
  return std::make_unique<AccountFeature>();
}

}  // namespace localbackend
