/*
 * Drives HttpClient against real servers on the loopback interface and checks what reaches its
 * callbacks. A request is started with a verb method or Send and returns a RequestHandle; nothing
 * is reported until the test pumps the client, as a frame loop would. Dropping or cancelling the
 * handle ends the request without a callback, so the tests keep handles in scope while they wait.
 * The later tests hold the JSON parser at a chosen moment to check threading and shutdown, and the
 * last one covers TLS certificates.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <tuple>

#include "engine/core/Log.h"
#include "platform/crypto/Crypto.h"
#include "tests/support/BackendFixture.h"
#include "tools/backend/src/Envelope.h"

namespace platform::net {
namespace {

using namespace std::chrono_literals;
using testsupport::TestBackend;

// Pumps like a frame loop until `done` holds or `limit` passes.
bool PumpUntil(HttpClient& client, const std::function<bool()>& done,
               std::chrono::milliseconds limit = 5000ms) {
  // The steady clock is used so that a change of the system time cannot shorten or stretch the
  // limit.
  const auto end = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the time, so one that already holds returns true without
  // pumping, even with no time left.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    client.Pump(5);
  }
  return true;
}

// Test routes: an echo of the request, fixed statuses, a reply cut short, a picture.
void AddTestRoutes(localbackend::RouteTable& routes) {
  auto echo = [](const httplib::Request& req, httplib::Response& res) {
    nlohmann::ordered_json headers = nlohmann::ordered_json::object();
    // Assigning by name keeps one value per header; for a repeated header the last one read stays.
    for (const auto& [name, value] : req.headers) headers[name] = value;
    localbackend::ReplyJson(
        res, 200,
        {{"method", req.method}, {"path", req.path}, {"body", req.body}, {"headers", headers}});
  };
  routes.Get("/echo", echo);
  routes.Post("/echo", echo);
  routes.Delete("/echo", echo);
  // The captured digits become the reply's status, so a test picks the status through the path.
  routes.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    localbackend::ReplyFail(res, std::stoi(req.matches[1]), "خطا");
  });
  routes.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
    // Promises 10000 bytes, sends 1000, then drops the connection.
    res.set_content_provider(10000, "text/plain",
                             [](size_t offset, size_t, httplib::DataSink& sink) {
                               // The provider is called again with offset 1000 after the first
                               // write. Returning false then ends the reply 9000 bytes short.
                               if (offset > 0) return false;
                               // The temporary string lives until the end of this statement, so
                               // its data is valid during the write.
                               sink.write(std::string(1000, 'x').data(), 1000);
                               return true;
                             });
  });
  routes.Get("/big", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(300000, 'b'), "text/plain");
  });
  routes.Post("/upload", [](const httplib::Request& req, httplib::Response& res) {
    if (!req.has_file("file")) return localbackend::ReplyFail(res, 400, "no file");
    const auto file = req.get_file_value("file");
    // The reply carries a hash of the received file, so the test can compare every byte without
    // sending the picture back.
    localbackend::ReplyOk(res, {{"filename", file.filename},
                                {"type", file.content_type},
                                {"sha", crypto::ToHex(crypto::Sha256(file.content))}});
  });
  routes.Get("/picture", [](const httplib::Request&, httplib::Response& res) {
    engine::RgbaImage image;
    image.width = 3;
    image.height = 2;
    // Every channel but blue changes from pixel to pixel, so a swapped channel or a wrong pixel
    // order shows up.
    for (int i = 0; i < 6; ++i)
      image.pixels.insert(image.pixels.end(),
                          {uint8_t(i * 40), uint8_t(255 - i), 7, uint8_t(i * 50)});
    res.set_content(*engine::EncodePng(image), "image/png");
  });
  // Status 200 with a JSON body: the transfer succeeds and only the decoding into a picture can
  // fail.
  routes.Get("/not-a-picture", [](const httplib::Request&, httplib::Response& res) {
    localbackend::ReplyFail(res, 200, "Unauthorized", "Unauthorized Request");
  });
}

// Gives each test its own running backend and a client with default options. The routes are added
// before Start. The client is declared after the backend and so is destroyed first, ending its
// requests while the server still exists.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_.AddRoutes("test", AddTestRoutes);
    ASSERT_TRUE(backend_.Start());
  }
  TestBackend backend_;
  HttpClient client_;
};

TEST_F(HttpClientTest, SendsEachVerbWithHeadersAndBody) {
  struct Case {
    const char* method;
    std::string body;
  };
  for (const Case& c :
       {Case{"GET", ""}, Case{"POST", R"({"deviceUniqueId":"d"})"}, Case{"DELETE", ""}}) {
    SCOPED_TRACE(c.method);
    // The callback writes here by reference, so this is declared before the handle and outlives
    // it.
    std::optional<HttpResponse> got;
    Headers headers{{"Authorization", "Bearer abc"}, {"X-Extra", "1"}};
    RequestHandle handle;
    auto done = [&](const HttpResponse& r) { got = r; };
    if (std::string(c.method) == "GET") {
      handle = client_.Get(backend_.Url("/echo"), headers, 5, done);
    } else if (std::string(c.method) == "POST") {
      handle = client_.Post(backend_.Url("/echo"), headers, c.body, 5, done);
    } else {
      handle = client_.Delete(backend_.Url("/echo"), headers, 5, done);
    }
    // This must be checked before the first pump: even a reply that has already arrived has to
    // wait for it.
    EXPECT_FALSE(got) << "callbacks only run from Pump";
    ASSERT_TRUE(PumpUntil(client_, [&] { return got.has_value(); }));
    EXPECT_FALSE(handle.Active());
    ASSERT_TRUE(got->Success()) << got->error;
    auto echo = nlohmann::json::parse(got->body);
    EXPECT_EQ(echo["method"], c.method);
    EXPECT_EQ(echo["body"], c.body);
    EXPECT_EQ(echo["headers"]["Authorization"], "Bearer abc");
    EXPECT_EQ(echo["headers"]["X-Extra"], "1");
    if (!c.body.empty()) {
      // The test never sets a content type, so this one was added by the client for a request with
      // a body.
      EXPECT_EQ(echo["headers"]["Content-Type"], "application/json");
    }
    // The name is given in lower case to show that the lookup does not depend on how the server
    // spells it.
    EXPECT_EQ(got->Header("content-type"), "application/json; charset=utf-8");
  }
}

// A client that opens libcurl on a thread of its own: a request made at once
// waits for the opening and goes out, and one dropped at once ends cleanly.
TEST_F(HttpClientTest, AClientOpeningItsLibraryInBackgroundSendsARequestMadeAtOnce) {
  HttpClient::Options options;
  options.openLibraryInBackground = true;
  { HttpClient dropped(options); }
  HttpClient client(options);
  std::optional<HttpResponse> got;
  // The handle is kept although nothing reads it, because letting it go would cancel the request.
  RequestHandle handle =
      client.Get(backend_.Url("/echo"), {}, 5, [&](const HttpResponse& r) { got = r; });
  ASSERT_TRUE(PumpUntil(client, [&] { return got.has_value(); }));
  ASSERT_TRUE(got->Success()) << got->error;
  EXPECT_EQ(nlohmann::json::parse(got->body)["method"], "GET");
}

TEST_F(HttpClientTest, FollowsRedirectsWithinTheOriginOnly) {
  // Another origin (the same host on another port) that must never see the
  // request's key or body.
  std::atomic<int> reached = 0;
  TestBackend elsewhere;
  elsewhere.AddRoutes("elsewhere", [&](localbackend::RouteTable& routes) {
    routes.Post("/catch", [&](const httplib::Request&, httplib::Response& res) {
      // This runs on a server thread while the test thread reads the count, which is why the
      // counter is atomic.
      ++reached;
      localbackend::ReplyOk(res);
    });
  });
  // This server has to be running before a jump is requested, since the redirect target is built
  // from its address.
  ASSERT_TRUE(elsewhere.Start());
  TestBackend origin;
  origin.AddRoutes("jumps", [&](localbackend::RouteTable& routes) {
    AddTestRoutes(routes);
    routes.Post(
        R"(/jump/(\d+)/(away|here))", [&](const httplib::Request& req, httplib::Response& res) {
          res.status = std::stoi(req.matches[1]);
          // The "away" target is a full address on the other server. The "here" target is only a
          // path, so the client has to resolve it against the address it asked.
          res.set_header("Location", req.matches[2] == "away" ? elsewhere.Url("/catch") : "/echo");
        });
  });
  ASSERT_TRUE(origin.Start());

  // A 307 repeats the request with its method, so /echo sees POST, while a 303 asks for the target
  // with GET. For the other origin the status makes no difference: each of these jumps is refused.
  struct Case {
    std::string path;
    bool followed;
    const char* method;  // of the request that reached /echo
  } cases[] = {{"/jump/307/away", false, ""},
               {"/jump/308/away", false, ""},
               {"/jump/302/away", false, ""},
               {"/jump/307/here", true, "POST"},
               {"/jump/303/here", true, "GET"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::optional<HttpResponse> got;
    auto handle = client_.Post(origin.Url(c.path), {{"X-Secret-Key", "k"}}, R"({"id":"d"})", 5,
                               [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(PumpUntil(client_, [&] { return got.has_value(); }));
    EXPECT_EQ(got->Success(), c.followed) << got->error;
    if (c.followed) {
      EXPECT_EQ(nlohmann::json::parse(got->body)["method"], c.method);
    } else {
      // A refused jump is reported as an error that names the cause, not as a plain 3xx reply.
      EXPECT_NE(got->error.find("another origin"), std::string::npos);
    }
  }
  EXPECT_EQ(reached, 0);
  // Scheme and host compare without regard to case, and a missing port counts as the scheme's
  // default, here 443. The next two lines change just the scheme or just the port.
  EXPECT_TRUE(SameOrigin("https://a.example/x", "HTTPS://A.example:443/y"));
  EXPECT_FALSE(SameOrigin("https://a.example/x", "http://a.example/x"));
  EXPECT_FALSE(SameOrigin("http://127.0.0.1:80/x", "http://127.0.0.1:81/x"));
}

TEST_F(HttpClientTest, ReportsErrorStatusesWithTheirBodies) {
  for (int status : {400, 401, 404, 500, 503}) {
    std::optional<HttpResponse> got;
    auto handle = client_.Get(backend_.Url("/status/" + std::to_string(status)), {}, 5,
                              [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(PumpUntil(client_, [&] { return got.has_value(); }));
    EXPECT_EQ(got->status, status);
    // An error status is still a completed exchange: TransportOk holds and the body can be read,
    // while Success is false.
    EXPECT_TRUE(got->TransportOk()) << got->error;
    EXPECT_FALSE(got->Success());
    // The message is not ASCII, so this also shows that UTF-8 text comes through unchanged.
    EXPECT_EQ(nlohmann::json::parse(got->body)["contract"]["message"], "خطا");
  }
  std::optional<HttpResponse> missing;
  auto handle = client_.Get(backend_.Url("/no/such/route"), {}, 5,
                            [&](const HttpResponse& r) { missing = r; });
  ASSERT_TRUE(PumpUntil(client_, [&] { return missing.has_value(); }));
  EXPECT_EQ(missing->status, 404);
  // An unknown path gets a JSON envelope too, so callers can read a 404 like any other failure.
  EXPECT_EQ(nlohmann::json::parse(missing->body)["succeed"], false);
}

TEST_F(HttpClientTest, TransportFailuresAreReportedNotRaised) {
  testsupport::SilentServer silent;
  struct Case {
    std::string name;
    std::string url;
    double timeout;
    std::string errorFragment;
  };
  // Each case fails at a different stage: waiting for the answer, in the middle of the body, and
  // while connecting. The fragment "onnect" leaves out the first letter so that it matches with a
  // capital or a small one.
  const Case cases[] = {
      {"server never answers", silent.Url("/x"), 0.3, "Timeout"},
      {"reply cut short", backend_.Url("/cut"), 5, "transfer closed"},
      {"nobody listening", "http://127.0.0.1:" + std::to_string(testsupport::FreeLoopbackPort()), 5,
       "onnect"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<HttpResponse> got;
    const auto start = std::chrono::steady_clock::now();
    auto handle = client_.Get(c.url, {}, c.timeout, [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(PumpUntil(client_, [&] { return got.has_value(); }));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(got->TransportOk());
    EXPECT_NE(got->error.find(c.errorFragment), std::string::npos) << got->error;
    // Only the silent server has a timeout below one second. The lower bound leaves 10 ms of slack
    // under the 0.3 s timeout, and the upper bound shows that the request's own timeout ended it,
    // not the 5 s limit of PumpUntil. The status stays 0 because no reply was received.
    if (c.timeout < 1) {
      EXPECT_GE(took, 290ms);
      EXPECT_LT(took, 3s);
      EXPECT_EQ(got->status, 0);
    }
  }
}

TEST_F(HttpClientTest, RefusesRequestsItCannotSendSafely) {
  // The first two are refused for their scheme, the last two for line breaks that would add a
  // header line of their own to the request.
  const HttpRequest bad[] = {
      {"GET", "ftp://127.0.0.1/file", {}, "", 1},
      {"GET", "file:///etc/passwd", {}, "", 1},
      {"GET", backend_.Url("/echo"), {{"X-Injected", "a\r\nEvil: 1"}}, "", 1},
      {"GET", backend_.Url("/echo\r\nEvil: 1"), {}, "", 1},
  };
  for (const auto& request : bad) {
    std::optional<HttpResponse> got;
    auto handle = client_.Send(request, [&](const HttpResponse& r) { got = r; });
    EXPECT_FALSE(got) << "reported on the next frame, not inside Send";
    // One pump is enough, as the refusal is known at once and needs no network.
    client_.Pump();
    ASSERT_TRUE(got) << request.url;
    EXPECT_FALSE(got->TransportOk());
  }
}

TEST(HttpRules, HeadersAndFailureTexts) {
  using namespace std::string_literals;
  // A name must not be empty or hold a colon, since the colon ends it; a value may do both. Line
  // breaks and null bytes are refused in either part. The s suffix matters for the null bytes: a
  // plain literal would be cut at the first one, and the case would test nothing.
  const std::tuple<std::string, std::string, bool> headers[] = {
      {"Authorization", "Bearer a:b", true},
      {"X-Empty", "", true},
      {"", "value", false},
      {"X:Y", "value", false},
      {"X-Injected", "a\r\nEvil: 1", false},
      {"X-Line", "a\nb", false},
      {"X-Cut", "a\0b"s, false},
      {"X\r", "value", false},
      {"X\0"s, "value", false},
  };
  for (const auto& [name, value, safe] : headers)
    EXPECT_EQ(IsSafeHeader(name, value), safe) << '"' << name << "\": \"" << value << '"';
  // A space does not count as a control character here, though a carriage return does.
  EXPECT_FALSE(HasControlCharacters("http://host/a b?c=d"));
  EXPECT_TRUE(HasControlCharacters("http://host/\r"));

  HttpResponse refused;
  refused.status = 404;
  // With no transport error, the text falls back to the status.
  EXPECT_EQ(refused.FailureText(), "status 404");
  HttpResponse cut;
  cut.status = 200;
  cut.error = "the reply was cut short";
  EXPECT_EQ(cut.FailureText(), "the reply was cut short") << "the transport error comes first";
}

TEST_F(HttpClientTest, LargeRepliesAreCutAtTheLimit) {
  HttpClient::Options options;
  // This limit belongs to the client and applies to a request that sets none of its own. The reply
  // of 300000 bytes is three times as large.
  options.maxResponseBytes = 100000;
  HttpClient limited(options);
  std::optional<HttpResponse> got;
  auto handle = limited.Get(backend_.Url("/big"), {}, 5, [&](const HttpResponse& r) { got = r; });
  ASSERT_TRUE(PumpUntil(limited, [&] { return got.has_value(); }));
  EXPECT_NE(got->error.find("larger than 100000"), std::string::npos) << got->error;

  // A request's own cap: refused from its announced length, with a log line.
  std::optional<HttpResponse> capped;
  platform::net::HttpRequest request;
  request.url = backend_.Url("/big");
  // This request goes through the fixture's client, whose default limit lets the same reply pass
  // whole further down, so only the request's own cap can stop it.
  request.maxResponseBytes = 1000;
  auto ring = std::make_shared<engine::RingSink>();
  engine::Log::AddSink(ring);
  auto small = client_.Send(request, [&](const HttpResponse& r) { capped = r; });
  ASSERT_TRUE(PumpUntil(client_, [&] { return capped.has_value(); }));
  engine::Log::RemoveSink(ring);
  EXPECT_NE(capped->error.find("larger than 1000"), std::string::npos) << capped->error;
  // Whatever part of the body is handed over stays within the cap.
  EXPECT_LE(capped->body.size(), 1000u);
  EXPECT_TRUE(ring->Contains("refused: reply larger than 1000"));

  std::optional<HttpResponse> whole;
  auto full = client_.Get(backend_.Url("/big"), {}, 5, [&](const HttpResponse& r) { whole = r; });
  ASSERT_TRUE(PumpUntil(client_, [&] { return whole.has_value(); }));
  // The size is counted after any decompression, unlike the progress figure checked next.
  EXPECT_EQ(whole->body.size(), 300000u);
  // Progress counts the bytes on the wire (the reply may arrive compressed).
  EXPECT_GT(full.BytesReceived(), 0u);
  EXPECT_LE(full.BytesReceived(), 300000u);
}

TEST_F(HttpClientTest, CancelledRequestsNeverCallBack) {
  testsupport::SilentServer silent;
  int calls = 0;
  {
    auto dropped = client_.Get(silent.Url(), {}, 5, [&](const HttpResponse&) { ++calls; });
    // The request counts as active from the moment it is made, before any pump.
    EXPECT_EQ(client_.ActiveCount(), 1u);
  }  // the owner goes: the request goes with it
  EXPECT_EQ(client_.ActiveCount(), 0u);

  // A callback that cancels a request still in flight.
  RequestHandle pending =
      client_.Get(silent.Url(), {}, 5, [&](const HttpResponse&) { calls += 100; });
  // The silent server never answers, so the pending request is sure to be in flight when this
  // callback runs. Callbacks that must not run add 100 where the others add 1, so a wrong call
  // cannot be mistaken for a right one in the final count.
  auto canceller = client_.Get(backend_.Url("/echo"), {}, 5, [&](const HttpResponse&) {
    ++calls;
    pending.Cancel();
  });
  ASSERT_TRUE(PumpUntil(client_, [&] { return calls > 0; }));
  EXPECT_EQ(client_.ActiveCount(), 0u);

  // And one that cancels a sibling finishing in the same frame (both are
  // refused at once, so they are reported by the same Pump).
  RequestHandle sibling;
  // The lambda refers to a handle that is still empty here. It is filled by the next request,
  // before the pump that runs this callback.
  auto refusedFirst = client_.Get("ftp://x/", {}, 5, [&](const HttpResponse&) {
    ++calls;
    sibling.Cancel();
  });
  sibling = client_.Get("ftp://y/", {}, 5, [&](const HttpResponse&) { calls += 100; });
  // The pump returns the number of callbacks it ran: the first request's, but not the one it
  // cancelled.
  EXPECT_EQ(client_.Pump(), 1);
  // A few more frames give a wrongly kept callback the chance to show itself. The 2 below is one
  // call from the canceller and one from the first refused request.
  for (int i = 0; i < 5; ++i) client_.Pump(2);
  EXPECT_EQ(calls, 2);

  // A detached request still completes.
  bool detachedDone = false;
  // Without Detach the returned handle would be destroyed at the end of this statement and take
  // the request with it.
  client_.Get(backend_.Url("/echo"), {}, 5, [&](const HttpResponse&) { detachedDone = true; })
      .Detach();
  EXPECT_TRUE(PumpUntil(client_, [&] { return detachedDone; }));
}

TEST_F(HttpClientTest, DestroyingTheClientInACallbackStopsTheRest) {
  // The client sits behind a pointer so that a callback can destroy it while its own Pump is still
  // on the stack. After such a callback, Pump must neither touch its members nor run the callbacks
  // that remain.
  auto owned = std::make_unique<HttpClient>();
  int calls = 0;
  std::vector<RequestHandle> handles;
  for (int i = 0; i < 3; ++i)
    handles.push_back(owned->Get(backend_.Url("/echo"), {}, 5, [&](const HttpResponse&) {
      ++calls;
      owned.reset();
    }));
  // PumpUntil cannot be used here, as it would go on using its reference after the client is gone.
  // The loop checks the pointer before each pump instead.
  const auto end = std::chrono::steady_clock::now() + 5s;
  while (owned && std::chrono::steady_clock::now() < end) owned->Pump(5);
  EXPECT_EQ(calls, 1);
  // The handles outlive their client, so asking them must work without it and say that nothing is
  // running.
  for (auto& h : handles) EXPECT_FALSE(h.Active());
}

TEST_F(HttpClientTest, UploadsAPictureAsTheFileField) {
  const std::string png = *engine::EncodePng(engine::RgbaImage(1, 1, {1, 2, 3, 4}));
  std::optional<HttpResponse> got;
  auto handle =
      client_.UploadImage(backend_.Url("/upload"), {{"Authorization", "Bearer t"}}, png,
                          "avatar.png", "image/png", 5, [&](const HttpResponse& r) { got = r; });
  ASSERT_TRUE(PumpUntil(client_, [&] { return got.has_value(); }));
  ASSERT_TRUE(got->Success()) << got->status << " " << got->body;
  auto data = nlohmann::json::parse(got->body)["data"];
  EXPECT_EQ(data["filename"], "avatar.png");
  EXPECT_EQ(data["type"], "image/png");
  // Equal hashes show that the binary content, null bytes included, went through the multipart
  // form unchanged.
  EXPECT_EQ(data["sha"], crypto::ToHex(crypto::Sha256(png)));
}

TEST_F(HttpClientTest, DownloadsPicturesAsPixels) {
  std::optional<ImageResponse> picture;
  auto a = client_.DownloadImage(backend_.Url("/picture"), {}, 5,
                                 [&](const ImageResponse& r) { picture = r; });
  std::optional<ImageResponse> other;
  auto b = client_.DownloadImage(backend_.Url("/not-a-picture"), {}, 5,
                                 [&](const ImageResponse& r) { other = r; });
  // Both downloads run at the same time and may finish in either order, so the wait is for the two
  // together.
  ASSERT_TRUE(PumpUntil(client_, [&] { return picture && other; }));
  ASSERT_TRUE(picture->image);
  EXPECT_EQ(picture->image->width, 3);
  EXPECT_EQ(picture->image->height, 2);
  // Pixel 5 starts at byte 4 * 5 = 20. The route gave it red 5 * 40 = 200 and alpha 5 * 50 = 250.
  EXPECT_EQ(picture->image->pixels[4 * 5 + 0], 200);  // last pixel's red
  EXPECT_EQ(picture->image->pixels[4 * 5 + 3], 250);  // and alpha
  // A reply that is not a picture keeps its body for the caller to read.
  EXPECT_TRUE(other->http.Success());
  // A missing image next to a successful transfer is how a caller tells "not a picture" from a
  // failed request.
  EXPECT_FALSE(other->image);
  EXPECT_EQ(nlohmann::json::parse(other->http.body)["data"], "Unauthorized Request");
}

TEST_F(HttpClientTest, TokensNeverReachTheLog) {
  auto ring = std::make_shared<engine::RingSink>();
  engine::Log::AddSink(ring);
  // At the debug level the most detailed lines are recorded and checked as well.
  engine::Log::SetMinLevel(engine::LogLevel::Debug);
  testsupport::SilentServer silent;
  // A fresh token for each run cannot turn up in a log line by chance.
  const std::string token = "tok-" + crypto::NewGuid();
  int done = 0;
  auto count = [&](const HttpResponse&) { ++done; };
  Headers auth{{"Authorization", "Bearer " + token}};
  std::vector<RequestHandle> handles;
  // The token is placed wherever a request can carry one: in the query, the Authorization header,
  // the body, the user part of the address and a header that is refused. The outcomes differ as
  // well, with a success, an error status, a timeout, a failed connection and a refusal, since
  // each may be logged in its own way.
  handles.push_back(client_.Get(backend_.Url("/echo?token=" + token), auth, 5, count));
  handles.push_back(
      client_.Post(backend_.Url("/status/500"), auth, "{\"t\":\"" + token + "\"}", 5, count));
  handles.push_back(client_.Get(silent.Url("/?t=" + token), auth, 0.2, count));
  handles.push_back(client_.Get("http://user:" + token + "@127.0.0.1:" +
                                    std::to_string(testsupport::FreeLoopbackPort()) + "/",
                                auth, 5, count));
  handles.push_back(
      client_.Send({"GET", backend_.Url("/e?x=" + token), {{"Bad\n", token}}, "", 1}, count));
  // All five must have been reported before the sink is removed, or lines logged at the end of a
  // request would be missed.
  ASSERT_TRUE(PumpUntil(client_, [&] { return done == 5; }));
  engine::Log::RemoveSink(ring);
  // Without this check an empty log would let the loop below pass while proving nothing.
  EXPECT_FALSE(ring->Records().empty());
  for (const auto& record : ring->Records())
    EXPECT_EQ(record.message.find(token), std::string::npos) << record.message;
}

// Holds the worker's parse until the test lets it go, and tells which thread ran it.
struct HeldParser {
  // Guards the fields below while a parse may be running, as the worker writes them and the test
  // thread reads them.
  std::mutex mutex;
  std::condition_variable changed;
  bool entered = false;
  bool released = false;
  int parses = 0;
  std::thread::id thread;

  // Runs on the client's worker. It first announces that it has started, then waits for Release,
  // and only then does the real parse, so the test decides how long the reply stays in hand.
  json::JsonDocument Parse(std::string_view body) {
    std::unique_lock lock(mutex);
    entered = true;
    ++parses;
    thread = std::this_thread::get_id();
    changed.notify_all();
    // Waiting gives up the mutex, so Entered and Release can take it from the test thread. The
    // condition covers stray wake-ups and a Release that came before the parse.
    changed.wait(lock, [this] { return released; });
    return json::ParseJsonDocument(body);
  }
  // Polled from PumpUntil, so it only looks and never waits for the worker's progress.
  bool Entered() {
    std::lock_guard lock(mutex);
    return entered;
  }
  // The flag is never set back, so every later parse goes straight through.
  void Release() {
    std::lock_guard lock(mutex);
    released = true;
    changed.notify_all();
  }
};

TEST_F(HttpClientTest, AReplyAskedParsedIsParsedOnTheWorkerWhileFramesGoOn) {
  // Declared before the client, whose parser refers to it, so that it still exists when the client
  // is destroyed.
  HeldParser held;
  HttpClient::Options options;
  options.jsonParser = [&held](std::string_view body) { return held.Parse(body); };
  HttpClient client(options);
  HttpRequest request;
  request.url = backend_.Url("/echo");
  request.parseJson = true;
  std::optional<HttpResponse> got;
  RequestHandle handle = client.Send(request, [&](const HttpResponse& r) { got = r; });
  // From here on the reply has arrived in full and the worker is held inside the parse.
  ASSERT_TRUE(PumpUntil(client, [&] { return held.Entered(); }));

  // The frame loop goes on while the reply is parsed: the request still runs.
  for (int frame = 0; frame < 100; ++frame) EXPECT_EQ(client.Pump(), 0);
  // The bytes are complete, yet the callback has to wait until the document is ready too.
  EXPECT_FALSE(got);
  EXPECT_TRUE(handle.Active());
  EXPECT_EQ(client.ActiveCount(), 1u);

  // A waiting pump waits for the worker, as a virtual-time frame does.
  held.Release();
  // A single call must deliver the reply: it waits for the parse to finish, up to its limit of
  // 5000 ms, and returns 1 for the one callback.
  EXPECT_EQ(client.Pump(5000), 1);
  ASSERT_TRUE(got);
  EXPECT_EQ(client.ActiveCount(), 0u);
  EXPECT_FALSE(handle.Active());
  // The callback has run, so the parse is over and the worker no longer writes these fields.
  EXPECT_NE(held.thread, std::this_thread::get_id());
  EXPECT_EQ(held.parses, 1);
  // The document comes by pointer, which is null for a reply that was not parsed; a failed parse
  // instead gives a document that is not Ok.
  ASSERT_TRUE(got->json);
  ASSERT_TRUE(got->json->Ok()) << got->json->error;
  EXPECT_EQ(got->json->value["method"], "GET");
  // The text comes back with its document.
  EXPECT_EQ(nlohmann::json::parse(got->body), got->json->value);
}

TEST_F(HttpClientTest, ARequestCancelledOrDroppedWhileItsReplyIsParsedNeverCallsBack) {
  // Shared with the parser function, so the held state lasts as long as any copy of that function.
  auto held = std::make_shared<HeldParser>();
  HttpClient::Options options;
  options.jsonParser = [held](std::string_view body) { return held->Parse(body); };
  auto client = std::make_unique<HttpClient>(options);
  HttpRequest request;
  request.url = backend_.Url("/echo");
  request.parseJson = true;
  int calls = 0;
  RequestHandle cancelled = client->Send(request, [&](const HttpResponse&) { ++calls; });
  ASSERT_TRUE(PumpUntil(*client, [&] { return held->Entered(); }));
  cancelled.Cancel();
  // The cancelled request leaves the count at once, although its worker is still held in the
  // parse.
  EXPECT_EQ(client->ActiveCount(), 0u);
  held->Release();
  // The parse now finishes with no one to receive it. The pumps give its result time to come back,
  // and it must be dropped quietly.
  for (int i = 0; i < 20; ++i) client->Pump(5);
  EXPECT_EQ(calls, 0);

  // The client goes while a parse is in hand: its worker ends with it.
  auto second = std::make_shared<HeldParser>();
  options.jsonParser = [second](std::string_view body) { return second->Parse(body); };
  // The new client is built first and then the old one is destroyed. That does not hang, since the
  // old one's parser has been released.
  client = std::make_unique<HttpClient>(options);
  // Detached, so no handle can cancel the request and only the client's own end can stop it.
  client->Send(request, [&](const HttpResponse&) { ++calls; }).Detach();
  ASSERT_TRUE(PumpUntil(*client, [&] { return second->Entered(); }));
  // Destroying the client waits for its worker, which is held in the parse. The release therefore
  // has to come from another thread, as this one could not get to it. The 50 ms make it likely
  // that the destructor is already waiting by then.
  std::thread release([second] {
    std::this_thread::sleep_for(50ms);
    second->Release();
  });
  client.reset();
  release.join();
  EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, OnlyAWholeReplyIsParsedAndOnlyWhenAsked) {
  HeldParser held;
  // Released in advance, so Parse never blocks here and serves only to count its calls.
  held.Release();
  HttpClient::Options options;
  options.jsonParser = [&held](std::string_view body) { return held.Parse(body); };
  HttpClient client(options);
  struct Case {
    const char* path;
    bool parseJson;
    bool parsed;
  };
  const Case cases[] = {
      {"/echo", false, false},
      {"/cut", true, false},        // cut short: a transport error, nothing to parse
      {"/status/500", true, true},  // an error status still carries its envelope
      {"/big", true, true},         // not JSON: a document that says why
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HttpRequest request;
    request.url = backend_.Url(c.path);
    request.parseJson = c.parseJson;
    std::optional<HttpResponse> got;
    auto handle = client.Send(request, [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(PumpUntil(client, [&] { return got.has_value(); }));
    EXPECT_EQ(got->json != nullptr, c.parsed);
  }
  // Two parses, for /status/500 and /big. The count would also expose a parse whose result was
  // thrown away, which the pointer check in the loop cannot see.
  EXPECT_EQ(held.parses, 2);
}

TEST(HttpClientTls, VerifiesTheServerCertificate) {
  // Both servers use TLS, but their certificates are made out to different names. They are
  // separate backends, so each provides its own authority file.
  TestBackend secure(TestBackend::Options{true, {"127.0.0.1", "localhost"}});
  TestBackend wrongName(TestBackend::Options{true, {"game.example"}});
  ASSERT_TRUE(secure.Start());
  ASSERT_TRUE(wrongName.Start());
  struct Case {
    std::string name;
    std::string caFile;
    std::string url;
    bool succeeds;
  };
  // The first two cases differ only in the authority file, so the second fails for lack of trust
  // alone. The third is given the right authority, which leaves the name as the reason to fail.
  const Case cases[] = {
      {"trusted authority", secure.CaFile().string(), secure.Url("/health"), true},
      {"unknown authority", "", secure.Url("/health"), false},
      {"certificate for another name", wrongName.CaFile().string(), wrongName.Url("/health"),
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HttpClient::Options options;
    options.caFile = c.caFile;
    HttpClient client(options);
    std::optional<HttpResponse> got;
    auto handle = client.Get(c.url, {}, 5, [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(PumpUntil(client, [&] { return got.has_value(); }));
    EXPECT_EQ(got->Success(), c.succeeds) << got->error;
    if (!c.succeeds) {
      // The connection is given up during the TLS handshake, before any HTTP is exchanged, so
      // there is no status and the reason is in the error text.
      EXPECT_EQ(got->status, 0);
      EXPECT_FALSE(got->error.empty());
    }
  }
}

}  // namespace
}  // namespace platform::net
