// Survey answers: POST /v0/survey {"clientAppVersion", "deviceUniqueId",
// "vevivedivId", "startDate", "endDate", "answers": [{"questionId", "mode",
// "response": [text]}]} for a logged-in caller. The account is the token's;
// it answers once: a second post is refused with 409.

#include <string>

#include <nlohmann/json.hpp>

#include "tools/backend/src/Accounts.h"
#include "tools/backend/src/BackendFeatures.h"
#include "tools/backend/src/Envelope.h"

namespace localbackend {
namespace {

// These limits bound what one account can store. A request over any of the first two, or with too
// long an answer text, is refused whole, not shortened.
constexpr std::size_t kMaxAnswers = 64;
constexpr std::size_t kMaxResponses = 32;
constexpr std::size_t kMaxText = 512;
constexpr const char* kBadAnswers = "پاسخ‌های نظرسنجی معتبر نیست.";
constexpr const char* kAlreadyAnswered = "شما قبلا نظر خود را ثبت کرده اید.";

// The limit is in bytes of UTF-8, so 512 allows only 256 two-byte letters. An empty text passes.
bool ShortText(const nlohmann::json& value) {
  return value.is_string() && value.get_ref<const std::string&>().size() <= kMaxText;
}

// The answers as they are kept: only the known members, each checked.
std::optional<nlohmann::ordered_json> CheckedAnswers(const nlohmann::json& body) {
  auto answers = body.find("answers");
  // An empty array passes and is stored as a survey without answers.
  if (answers == body.end() || !answers->is_array() || answers->size() > kMaxAnswers)
    return std::nullopt;
  nlohmann::ordered_json kept = nlohmann::ordered_json::array();
  for (const auto& answer : *answers) {
    // One bad answer refuses the whole survey, so a stored record never holds only part of the
    // answers sent.
    if (!answer.is_object()) return std::nullopt;
    auto id = answer.find("questionId");
    auto mode = answer.find("mode");
    auto response = answer.find("response");
    if (id == answer.end() || !ShortText(*id) || mode == answer.end() || !ShortText(*mode) ||
        response == answer.end() || !response->is_array() || response->size() > kMaxResponses)
      return std::nullopt;
    for (const auto& text : *response)
      if (!ShortText(text)) return std::nullopt;
    // Building a new object drops members that are not named here, so a client cannot add data of
    // its own to the record.
    kept.push_back({{"questionId", *id}, {"mode", *mode}, {"response", *response}});
  }
  nlohmann::ordered_json record = {{"answers", kept}};
  // These three are optional: one that is absent, too long or not a text is left out without
  // refusing the survey. The device ids in the body are not kept.
  for (const char* key : {"clientAppVersion", "startDate", "endDate"})
    if (auto it = body.find(key); it != body.end() && ShortText(*it)) record[key] = *it;
  return record;
}

class SurveyFeature : public Feature {
 public:
  std::string Name() const override { return "survey"; }
  // The primary key on the account is what makes a second answer impossible, even when two posts
  // arrive together.
  std::vector<std::string> Schema() const override {
    return {
        "CREATE TABLE IF NOT EXISTS survey_answers (account_id TEXT PRIMARY KEY, "
        "answers TEXT NOT NULL, created_ms INTEGER NOT NULL)"};
  }

  void AddRoutes(RouteTable& routes, BackendStore& store) override {
    // The handler holds the store by reference, so the store must outlive the routes. The account
    // comes first, so the body is read only for a known caller.
    routes.Post("/v0/survey", [&store](const httplib::Request& req, httplib::Response& res) {
      auto account = RequireAccount(store, req, res);
      if (!account) return;
      auto body = JsonBody(req, res);
      if (!body) return;
      auto record = CheckedAnswers(*body);
      if (!record) return ReplyFail(res, 400, kBadAnswers);
      const bool stored = store.With([&](platform::db::Database& db) {
        // A second post meets the primary key and is ignored without an error, so Changes() is
        // what tells it from a first one. The time comes from SQLite in whole seconds, so
        // created_ms ends in 000.
        return db.Prepare(
                     "INSERT OR IGNORE INTO survey_answers (account_id, answers, created_ms) "
                     "VALUES (?1, ?2, CAST(strftime('%s','now') AS INTEGER) * 1000)")
                   .Bind(1, *account)
                   .Bind(2, record->dump())
                   .Run() &&
               db.Changes() > 0;
      });
      if (!stored) return ReplyFail(res, 409, kAlreadyAnswered);
      ReplyOk(res);
    });
  }
};

}  // namespace

std::unique_ptr<Feature> MakeSurveyFeature() {
  return std::make_unique<SurveyFeature>();
}

}  // namespace localbackend
