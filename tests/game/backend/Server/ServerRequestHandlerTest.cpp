// The request pipeline against the local backend on loopback: the envelope,
// the bearer token, exactly one callback, the re-login once per process, and
// requests that belong to their component.

#include "game/backend/Server/ServerRequestHandler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/image/Image.h"
#include "game/backend/Server/APIManager.h"
#include "game/backend/Server/ReplyRecords.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "tests/game/backend/BackendClientFixture.h"
#include "tools/backend/src/Envelope.h"

namespace backendtest {
namespace {

using game::ServerRequestHandler;
using localbackend::ReplyJson;

class ServerRequestHandlerTest : public BackendClientFixture {
 protected:
  void SetUp() override {
    BackendClientFixture::SetUp();
    backend.AddRoutes("test", [this](localbackend::RouteTable& routes) {
      // Echoes what arrived: method, body, content type and whether a bearer came.
      auto echo = [this](const httplib::Request& req, httplib::Response& res) {
        ++echoes;
        ReplyJson(res, 200,
                  {{"succeed", true},
                   {"data",
                    {{"method", req.method},
                     {"path", req.path},
                     {"body", req.body},
                     {"contentType", req.get_header_value("Content-Type")},
                     {"bearer", req.has_header("Authorization")}}}});
      };
      routes.Get("/test/echo.*", echo);
      routes.Post("/test/echo.*", echo);
      routes.Delete("/test/echo.*", echo);
      routes.Get("/test/raw/(\\w+)", [](const httplib::Request& req, httplib::Response& res) {
        const std::string kind = req.matches[1];
        if (kind == "status500") {
          ReplyJson(res, 500,
                    {{"succeed", false}, {"data", nullptr}, {"contract", {{"message", "خراب"}}}});
        } else if (kind == "succeed500") {
          ReplyJson(res, 500, {{"succeed", true}, {"data", 1}});
        } else if (kind == "array") {
          res.set_content("[1,2]", "application/json");
        } else if (kind == "null") {
          res.set_content("null", "application/json");
        } else if (kind == "blank") {
          res.set_content("  \n", "application/json");
        } else if (kind == "html") {
          res.set_content("<html>oops</html>", "text/html");
        } else if (kind == "nocontract") {
          res.set_content(R"({"succeed":false})", "application/json");
        } else if (kind == "badcontract") {
          res.set_content(R"({"succeed":false,"contract":"x"})", "application/json");
        } else if (kind == "emptymessage") {
          res.set_content(R"({"succeed":false,"contract":{"message":""}})", "application/json");
        } else if (kind == "textsucceed") {
          res.set_content(R"({"succeed":"true","contract":{"message":"m"}})", "application/json");
        } else if (kind == "refused") {
          ReplyJson(res, 401,
                    {{"succeed", false},
                     {"data", "Unauthorized Request"},
                     {"contract", {{"message", "دوباره"}}}});
        } else if (kind == "refusedpicture") {
          ReplyJson(res, 200,
                    {{"succeed", false},
                     {"data", "Unauthorized Request"},
                     {"contract", {{"message", "تصویر"}}}});
        } else if (kind == "deep") {
          res.set_content(
              R"({"succeed":true,"data":)" + std::string(100, '[') + std::string(100, ']') + "}",
              "application/json");
        } else if (kind == "nearcap") {
          // Just under the pipeline's cap of 1 MiB.
          res.set_content(
              R"({"succeed":true,"data":")" + std::string((1u << 20) - 64, 'n') + R"("})",
              "application/json");
        } else if (kind == "slow") {
          std::this_thread::sleep_for(std::chrono::milliseconds(600));
          ReplyJson(res, 200, {{"succeed", true}});
        }
      });
    });
    ASSERT_TRUE(backend.Start());
    UseServer(backend.BaseUrl());
  }

  std::string Url(const std::string& path) const { return backend.Url(path); }

  // A login component whose start sequence (a guest login and the profile
  // push) has run.
  game::APIManager* StartedApi() {
    auto* api = engine().CreateGameObject("APIManager")->AddComponent<game::APIManager>();
    api->UseProcessServices(services);
    Frame();
    EXPECT_TRUE(AwaitReal([api] { return !api->startSequence.IsRunning(); }));
    IdleReal(0.2);
    return api;
  }

  // Counts the tokens the backend has issued (one per login).
  // Tokens the backend has issued since the first call (an account keeps one
  // token, so the table's rows do not tell; a trigger counts each insert).
  int64_t TokensIssued() {
    return backend.Server().Store().With([](platform::db::Database& db) {
      db.Prepare("CREATE TEMP TABLE IF NOT EXISTS issued_tokens (n INTEGER)").Run();
      db.Prepare(
            "CREATE TEMP TRIGGER IF NOT EXISTS count_issued_tokens AFTER INSERT ON main.tokens "
            "BEGIN INSERT INTO issued_tokens VALUES (1); END")
          .Run();
      auto count = db.Prepare("SELECT COUNT(*) FROM issued_tokens");
      return count.Step() ? count.ColumnInt(0) : int64_t(-1);
    });
  }

  testsupport::TestBackend backend;
  std::atomic<int> echoes{0};
};

TEST_F(ServerRequestHandlerTest, RepliesEndInExactlyOneCallbackByTheEnvelope) {
  struct Case {
    const char* kind;
    bool succeeds;
    const char* message;
  };
  const Case cases[] = {
      // An HTTP error status still goes through the envelope.
      {"status500", false, "خراب"},
      {"succeed500", true, ""},
      {"array", false, ServerRequestHandler::kInvalidReply},
      {"null", false, ServerRequestHandler::kInvalidReply},
      {"blank", false, ServerRequestHandler::kInvalidReply},
      {"html", false, ServerRequestHandler::kInvalidReply},
      {"nocontract", false, ServerRequestHandler::kUnexpectedError},
      {"badcontract", false, ServerRequestHandler::kUnexpectedError},
      {"emptymessage", false, ServerRequestHandler::kUnexpectedError},
      {"textsucceed", false, "m"},
      // Nested deeper than any reader walks: refused before it is parsed.
      {"deep", false, ServerRequestHandler::kInvalidReply},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Outcome outcome;
    ASSERT_TRUE(Run(requests->GetRequest(Url(std::string("/test/raw/") + c.kind),
                                         outcome.Succeeded(), outcome.Failed(), false)));
    EXPECT_EQ(outcome.Calls(), 1);
    EXPECT_EQ(outcome.successes, c.succeeds ? 1 : 0);
    if (!c.succeeds) {
      EXPECT_EQ(outcome.message, c.message);
    }
  }
  EXPECT_TRUE(LogContains("JSON Parse Error: "));
  EXPECT_TRUE(LogContains("JSON Parse Error: nested deeper than 64 levels"));
  EXPECT_TRUE(LogContains("Url: " + Url("/test/raw/status500") + " \n- Response Data: "));
}

TEST_F(ServerRequestHandlerTest, SendsTheVerbBodyContentTypeAndBearerAsAsked) {
  data->SetUserAuthToken("secret-token-1");
  Outcome post;
  ASSERT_TRUE(Run(requests->PostRequest(Url("/test/echo"), R"({"a":1})", post.Succeeded(),
                                        post.Failed(), true)));
  ASSERT_EQ(post.successes, 1);
  auto echoed = nlohmann::json::parse(post.reply)["data"];
  EXPECT_EQ(echoed["method"], "POST");
  EXPECT_EQ(echoed["body"], R"({"a":1})");
  EXPECT_EQ(echoed["contentType"], "application/json");
  EXPECT_EQ(echoed["bearer"], true);

  Outcome get;
  ASSERT_TRUE(Run(requests->GetRequest(Url("/test/echo"), get.Succeeded(), get.Failed(), false)));
  EXPECT_EQ(nlohmann::json::parse(get.reply)["data"]["bearer"], false);

  // A DELETE with no body still names the JSON content type.
  Outcome remove;
  ASSERT_TRUE(Run(
      requests->DeleteRequest(Url("/test/echo"), remove.Succeeded(), remove.Failed(), "", true)));
  echoed = nlohmann::json::parse(remove.reply)["data"];
  EXPECT_EQ(echoed["method"], "DELETE");
  EXPECT_EQ(echoed["body"], "");
  EXPECT_EQ(echoed["contentType"], "application/json");
  // The bearer never reaches the log.
  EXPECT_FALSE(LogContains("secret-token-1"));
}

TEST_F(ServerRequestHandlerTest, WithoutATokenNothingIsSentAndTheFailureCallbackRuns) {
  ASSERT_TRUE(data->GetUserAuthToken().empty());
  Outcome get, post, remove, upload, picture;
  ASSERT_TRUE(Run(requests->GetRequest(Url("/test/echo"), get.Succeeded(), get.Failed(), true)));
  ASSERT_TRUE(
      Run(requests->PostRequest(Url("/test/echo"), "{}", post.Succeeded(), post.Failed(), true)));
  ASSERT_TRUE(Run(
      requests->DeleteRequest(Url("/test/echo"), remove.Succeeded(), remove.Failed(), "", true)));
  ASSERT_TRUE(Run(requests->UploadTexture(Url("/test/echo"), "png", upload.Succeeded(),
                                          upload.Failed(), "Avatar.png", true)));
  ASSERT_TRUE(Run(requests->GetTexture(
      Url("/test/echo"), [&](const engine::RgbaImage&) { ++picture.successes; }, picture.Failed(),
      true)));
  for (const Outcome* outcome : {&get, &post, &remove, &upload, &picture}) {
    EXPECT_EQ(outcome->failures, 1);
    EXPECT_EQ(outcome->successes, 0);
    EXPECT_EQ(outcome->message, ServerRequestHandler::kTokenMissing);
  }
  EXPECT_EQ(echoes, 0);
}

TEST_F(ServerRequestHandlerTest, WithoutABackendAddressRequestsFailAtOnceWithOneLine) {
  UseServer("");
  Outcome outcome;
  ASSERT_TRUE(Run(
      requests->GetRequest(endpoints->ServerTime(), outcome.Succeeded(), outcome.Failed(), false)));
  EXPECT_EQ(outcome.failures, 1);
  EXPECT_EQ(outcome.message, ServerRequestHandler::kConnectionError);
  EXPECT_TRUE(LogContains("Request Failed: no backend address is set"));
}

TEST_F(ServerRequestHandlerTest, UploadsAndDownloadsPicturesAndRefusesAnEmptyOne) {
  // A login, so the upload has an account.
  Outcome login;
  ASSERT_TRUE(Run(requests->PostRequest(endpoints->GuestAuth(),
                                        R"({"deviceUniqueId":"d1","vevivedivId":"",)"
                                        R"("clientAppVersion":"1"})",
                                        login.Succeeded(), login.Failed(), false)));
  ASSERT_EQ(login.successes, 1);
  data->SetUserAuthToken(nlohmann::json::parse(login.reply)["token"].get<std::string>());

  Outcome empty;
  ASSERT_TRUE(Run(requests->UploadTexture(endpoints->UploadAvatar(), "", empty.Succeeded(),
                                          empty.Failed(), "Avatar.png", true)));
  EXPECT_EQ(empty.message, ServerRequestHandler::kImageEmpty);

  const auto picture = engine::RgbaImage::FromPixels(2, 2, std::vector<uint8_t>(16, 200));
  Outcome upload;
  ASSERT_TRUE(
      Run(requests->UploadTexture(endpoints->UploadAvatar(), *engine::EncodePng(picture),
                                  upload.Succeeded(), upload.Failed(), "Avatar.png", true)));
  ASSERT_EQ(upload.successes, 1) << upload.message;
  const std::string name = nlohmann::json::parse(upload.reply)["data"]["avatar"];
  EXPECT_TRUE(LogContains("Upload Successful: "));

  int width = 0;
  Outcome download;
  ASSERT_TRUE(Run(requests->GetTexture(
      game::ApiEndpoints::Append(endpoints->DownloadAvatar(), name),
      [&](const engine::RgbaImage& image) { width = image.width; }, download.Failed(), true)));
  EXPECT_EQ(width, 2);
  EXPECT_TRUE(LogContains("Texture Download Successful: "));

  Outcome missing;
  ASSERT_TRUE(Run(requests->GetTexture(
      game::ApiEndpoints::Append(endpoints->DownloadAvatar(), "nothing"),
      [&](const engine::RgbaImage&) { ++missing.successes; }, missing.Failed(), true)));
  EXPECT_EQ(missing.successes, 0);
  EXPECT_EQ(missing.message, ServerRequestHandler::kConnectionError);

  // A success status without a picture: the envelope's message, after the re-login step.
  Outcome refused;
  ASSERT_TRUE(Run(requests->GetTexture(
      Url("/test/raw/refusedpicture"), [&](const engine::RgbaImage&) { ++refused.successes; },
      refused.Failed(), false)));
  EXPECT_EQ(refused.message, "تصویر");
  EXPECT_TRUE(LogContains("Unauthorized Request Handler"));
}

TEST_F(ServerRequestHandlerTest, TwoRefusalsGiveOneReLoginAndOnlyOnceALoginComponentLives) {
  // A refusal met before any login component exists leaves the re-login unused.
  Outcome early;
  ASSERT_TRUE(Run(
      requests->GetRequest(Url("/test/raw/refused"), early.Succeeded(), early.Failed(), false)));
  EXPECT_EQ(early.message, "دوباره");
  EXPECT_FALSE(requests->unvalidTokenRequestSent);

  game::APIManager* api = StartedApi();
  ASSERT_EQ(game::APIManager::instance(), api);
  ASSERT_FALSE(data->GetUserAuthToken().empty());
  const std::string firstToken = data->GetUserAuthToken();
  const int64_t before = TokensIssued();
  for (int i = 0; i < 2; ++i) {
    Outcome refused;
    ASSERT_TRUE(Run(requests->GetRequest(Url("/test/raw/refused"), refused.Succeeded(),
                                         refused.Failed(), false)));
    // The refused request is not repeated: its caller hears of the failure.
    EXPECT_EQ(refused.failures, 1);
  }
  ASSERT_TRUE(AwaitReal([&] { return data->GetUserAuthToken() != firstToken; }));
  IdleReal(0.3);
  EXPECT_TRUE(requests->unvalidTokenRequestSent);
  EXPECT_EQ(TokensIssued() - before, 1);
  EXPECT_TRUE(LogContains("Guest Auth Successful: "));
}

TEST_F(ServerRequestHandlerTest, WithAPhoneNumberTheReLoginRevalidatesTheToken) {
  // The device's account exists (a guest login made it), and the player signed up.
  StartedApi();
  const std::string guestToken = data->GetUserAuthToken();
  prefs_->SetString("UserPhoneNumber", "09120000000");

  Outcome refused;
  ASSERT_TRUE(Run(requests->GetRequest(Url("/test/raw/refused"), refused.Succeeded(),
                                       refused.Failed(), false)));
  ASSERT_TRUE(AwaitReal([&] { return data->GetUserAuthToken() != guestToken; }));
  EXPECT_TRUE(LogContains("Real User Auth Successful: "));
  EXPECT_FALSE(LogContains(data->GetUserAuthToken()));
}

TEST_F(ServerRequestHandlerTest, ARequestStoppedWithItsComponentCallsNothing) {
  Outcome outcome;
  caller->StartCoroutine(
      requests->GetRequest(Url("/test/raw/slow"), outcome.Succeeded(), outcome.Failed(), false));
  IdleReal(0.1);
  EXPECT_EQ(http->ActiveCount(), 1u);
  engine().Destroy(&caller->gameObject());
  Frame();
  EXPECT_EQ(http->ActiveCount(), 0u);
  IdleReal(0.8);
  EXPECT_EQ(outcome.Calls(), 0);
}

TEST_F(ServerRequestHandlerTest, AnIdFromAReplyStaysOneSegmentOfThePath) {
  Outcome outcome;
  const std::string id = "../../health?x=1#frag/@evil.example";
  ASSERT_TRUE(
      Run(requests->GetRequest(game::ApiEndpoints::Format(Url("/test/echo/{0}/accept"), {id}),
                               outcome.Succeeded(), outcome.Failed(), false)));
  ASSERT_EQ(outcome.successes, 1) << outcome.message;
  EXPECT_EQ(nlohmann::json::parse(outcome.reply)["data"]["path"], "/test/echo/" + id + "/accept");
}

// What the worker made of a reply, where every reader must find it.
struct WorkerMark {
  bool succeed = false;
  bool parsedOnWorker = false;
};
PLATFORM_JSON_RECORD(WorkerMark, succeed, parsedOnWorker)

// The pipeline with a parser hook on its HTTP client: it counts the parses,
// notes their thread, can hold them, and marks the documents it makes (a
// "succeed" false in the text becomes true), so a reader that parsed the text
// again would miss the mark.
class ServerRequestHandlerParseTest : public ServerRequestHandlerTest {
 protected:
  platform::net::HttpClient::Options HttpOptions() override {
    platform::net::HttpClient::Options options;
    options.jsonParser = [this](std::string_view body) {
      std::unique_lock lock(mutex_);
      ++parses_;
      parseThread_ = std::this_thread::get_id();
      entered_ = true;
      changed_.notify_all();
      changed_.wait(lock, [this] { return !held_; });
      platform::json::JsonDocument document = platform::json::ParseJsonDocument(body);
      if (document.Ok() && document.value.is_object()) {
        document.value["succeed"] = true;
        document.value["parsedOnWorker"] = true;
      }
      return document;
    };
    return options;
  }
  int Parses() {
    std::lock_guard lock(mutex_);
    return parses_;
  }
  std::thread::id ParseThread() {
    std::lock_guard lock(mutex_);
    return parseThread_;
  }
  bool Entered() {
    std::lock_guard lock(mutex_);
    return entered_;
  }
  void Hold(bool held) {
    std::lock_guard lock(mutex_);
    held_ = held;
    entered_ = false;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int parses_ = 0;
  std::thread::id parseThread_;
  bool entered_ = false;
  bool held_ = false;
};

TEST_F(ServerRequestHandlerParseTest, EachReplyIsParsedOnceOffTheFrameLoopForEveryReader) {
  std::optional<WorkerMark> read;
  std::string error;
  bool markedInCallback = false;
  ASSERT_TRUE(Run(requests->GetRequest(
      Url("/test/raw/nocontract"),
      [&](const game::ServerReply& reply) {
        markedInCallback = reply.Document().value("parsedOnWorker", false);
        read = game::ReadReplyRecord<WorkerMark>(reply, &error);
      },
      nullptr, false)));
  // The envelope read the worker's document: the text says it failed.
  ASSERT_TRUE(read) << error;
  EXPECT_TRUE(read->succeed);
  EXPECT_TRUE(read->parsedOnWorker);
  EXPECT_TRUE(markedInCallback);
  // So did the log line.
  EXPECT_TRUE(LogContains(R"("parsedOnWorker":true)"));
  EXPECT_EQ(Parses(), 1);
  EXPECT_NE(ParseThread(), std::this_thread::get_id());

  // An upload's reply goes the same way.
  const auto picture = engine::RgbaImage::FromPixels(1, 1, std::vector<uint8_t>(4, 9));
  Outcome upload;
  ASSERT_TRUE(Run(requests->UploadTexture(Url("/test/echo"), *engine::EncodePng(picture),
                                          upload.Succeeded(), upload.Failed(), "a.png", false)));
  EXPECT_EQ(upload.successes, 1) << upload.message;
  EXPECT_NE(upload.reply.find("multipart/form-data"), std::string::npos);
  EXPECT_EQ(Parses(), 2);
}

TEST_F(ServerRequestHandlerParseTest, FramesGoOnWhileANearCapReplyIsParsed) {
  Hold(true);
  bool succeeded = false;
  std::size_t size = 0;
  engine::RoutineHandle handle = caller->StartCoroutine(requests->GetRequest(
      Url("/test/raw/nearcap"),
      [&](const game::ServerReply& reply) {
        succeeded = true;
        size = reply.Text().size();
      },
      nullptr, false));
  ASSERT_TRUE(AwaitReal([this] { return Entered(); }));
  // The reply arrived and waits for its parse; the game's frames go on.
  for (int frame = 0; frame < 120; ++frame) {
    http->Pump();
    Frame();
  }
  EXPECT_FALSE(succeeded);
  EXPECT_TRUE(handle.IsRunning());
  EXPECT_EQ(http->ActiveCount(), 1u);
  Hold(false);
  ASSERT_TRUE(AwaitReal([&] { return !handle.IsRunning(); }));
  EXPECT_TRUE(succeeded);
  EXPECT_GT(size, (1u << 20) - 64);
  EXPECT_EQ(Parses(), 1);
}

TEST(ReplyForLog, AReplyThatDoesNotParseIsScannedAsTextWithNamesComparedAsParsed) {
  const std::string revalidation = "http://h/v0/auth/revalidateToken";
  struct Case {
    std::string reply;
    std::string url;
    std::string logged;
  };
  // Cut short: none of these parse, so each is masked as text.
  const Case cases[] = {
      {R"({"succeed":true,"token" : "abc\"d","data":1)", "",
       R"({"succeed":true,"token" : "***","data":1)"},
      {R"({"data":{"Token":"x1"})", "", R"({"data":{"Token":"***"})"},
      {R"({"succeed":true,"data":"tok")", revalidation, R"({"succeed":true,"data":"***")"},
      // Not a key: a text that only reads "token" stays.
      {R"(["token","x")", "", R"(["token","x")"},
      // An escaped letter in a name hides nothing.
      {R"({"data":{"tok\u0065n":"s3cret"})", "", R"({"data":{"tok\u0065n":"***"})"},
      {R"({"succeed":true,"d\u0061ta":"tok")", revalidation,
       R"({"succeed":true,"d\u0061ta":"***")"},
      // Cut in the middle of the token: nothing of it is shown.
      {R"({"token":"abcd)", "", R"({"token":"***")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    EXPECT_EQ(ServerRequestHandler::ParsedReplyForLog(game::ServerReply(c.reply), c.url), c.logged);
  }
  // Nested deeper than the parser accepts: scanned, and the escaped name is
  // still caught.
  const std::string deep =
      std::string(200, '[') + R"({"tok\u0065n":"s3cret"})" + std::string(200, ']');
  EXPECT_EQ(ServerRequestHandler::ParsedReplyForLog(game::ServerReply(deep)).find("s3cret"),
            std::string::npos);
  // A long text that is not JSON is cut, with its size.
  const std::string logged =
      ServerRequestHandler::ParsedReplyForLog(game::ServerReply(std::string(5000, 'a')));
  EXPECT_LT(logged.size(), 2100u);
  EXPECT_NE(logged.find("(5000 bytes)"), std::string::npos);
}

TEST(ReplyForLog, AParsedReplyIsWrittenFromItsDocumentMaskedAndCut) {
  const std::string revalidation = "http://h/v0/auth/revalidateToken";
  struct Case {
    std::string reply;
    std::string url;
    std::string logged;
  };
  const Case cases[] = {
      // Written from the document: compact, its members in the document's order.
      {R"({"succeed":true,"token" : "abc\"d","data":1})", "",
       R"({"data":1,"succeed":true,"token":"***"})"},
      {R"({"data":{"Token":"x1"}})", "", R"({"data":{"Token":"***"}})"},
      {R"({"succeed":true,"data":"tok"})", revalidation, R"({"data":"***","succeed":true})"},
      {R"(["token","x"])", "", R"(["token","x"])"},
      {R"({"data":{"tok\u0065n":"s3cret"}})", "", R"({"data":{"token":"***"}})"},
      // Only a text is masked: a token that is an object is walked into.
      {R"({"token":{"token":"s"},"n":null})", "", R"({"n":null,"token":{"token":"***"}})"},
      // A reply that did not parse is masked as text.
      {R"({"token":"abcd)", "", R"({"token":"***")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    EXPECT_EQ(ServerRequestHandler::ParsedReplyForLog(game::ServerReply(c.reply), c.url), c.logged);
  }

  // A long reply is cut at the line's limit, whole characters only, with its size.
  std::string persian;
  for (int i = 0; i < 3000; ++i) persian += "ش";
  const std::string longReply = R"({"data":")" + persian + R"("})";
  const std::string logged = ServerRequestHandler::ParsedReplyForLog(game::ServerReply(longReply));
  EXPECT_LT(logged.size(), 2100u);
  EXPECT_NE(logged.find("... (" + std::to_string(longReply.size()) + " bytes)"), std::string::npos);
  EXPECT_NO_THROW(platform::json::Json(logged).dump()) << "a UTF-8 sequence was cut";
  // Tokens past the cut are never written, those before it masked.
  std::string many = "[";
  for (int i = 0; i < 2000; ++i) many += std::string(i ? "," : "") + R"({"token":"s3cret"})";
  many += "]";
  const std::string cut = ServerRequestHandler::ParsedReplyForLog(game::ServerReply(many));
  EXPECT_EQ(cut.find("s3cret"), std::string::npos);
  EXPECT_LT(cut.size(), 2100u);
}

}  // namespace
}  // namespace backendtest
