// Replies no sound backend sends: truncated, huge, deeply nested, wrong-typed,
// not JSON or not HTTP at all, too slow, or a connection closed without a
// word. Every request ends in exactly one failure callback, on time, and
// nothing crashes.

#include <gtest/gtest.h>

#include <chrono>

#include "game/backend/Server/APIManager.h"
#include "game/backend/Server/ServerRequestHandler.h"
#include "tests/game/backend/BackendClientFixture.h"
#include "tests/game/backend/HostileServer.h"

namespace backendtest {
namespace {

using game::ServerRequestHandler;

RawReply Hostile(const std::string& line) {
  auto is = [&](const char* path) { return line.find(path) != std::string::npos; };
  if (is("/truncated")) return {"HTTP/1.1 200 OK\r\nContent-Length: 400\r\n\r\n{\"succeed\":tr"};
  if (is("/huge")) return {HttpReply(200, std::string(3u << 20, ' ') + R"({"succeed":true})")};
  if (is("/deep")) return {HttpReply(200, std::string(200000, '[') + std::string(200000, ']'))};
  if (is("/wrongtype")) return {HttpReply(200, R"({"succeed":"yes","data":5})")};
  if (is("/html")) return {HttpReply(200, "<html><body>Gateway</body></html>", "text/html")};
  if (is("/nothttp")) return {"SSH-2.0-OpenSSH_9.2\r\n"};
  if (is("/slow")) return {HttpReply(200, R"({"succeed":true})"), 2.5};
  if (is("/closed")) return {""};
  if (is("/pull-text"))
    return {HttpReply(200, R"({"succeed":true,"data":[{"count":"x","type":1}]})")};
  if (is("/pull-object")) return {HttpReply(200, R"({"succeed":true,"data":{"count":1}})")};
  if (is("/pull-float")) return {HttpReply(200, R"({"succeed":true,"data":[{"count":1e300}]})")};
  return {HttpReply(404, "{}")};
}

class HostileReplyTest : public BackendClientFixture {
 protected:
  // The process's client refuses replies above 1 MB here, so "huge" is too big.
  platform::net::HttpClient::Options HttpOptions() override {
    platform::net::HttpClient::Options options;
    options.maxResponseBytes = 1u << 20;
    return options;
  }
  void SetUp() override {
    BackendClientFixture::SetUp();
    UseServer(server.BaseUrl());
    requests->timeout = 1;
  }
  HostileServer server{Hostile};
};

TEST_F(HostileReplyTest, EveryHostileReplyEndsInOneFailureOnTime) {
  struct Case {
    const char* path;
    const char* message;
  };
  const Case cases[] = {
      {"/truncated", ServerRequestHandler::kConnectionError},
      {"/huge", ServerRequestHandler::kConnectionError},
      {"/deep", ServerRequestHandler::kInvalidReply},
      {"/wrongtype", ServerRequestHandler::kUnexpectedError},
      {"/html", ServerRequestHandler::kInvalidReply},
      {"/nothttp", ServerRequestHandler::kConnectionError},
      {"/closed", ServerRequestHandler::kConnectionError},
      // Last: the server is busy with it after the client gave up.
      {"/slow", ServerRequestHandler::kConnectionError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A caller that holds its waiting panel until it hears back.
    int held = 1;
    Outcome outcome;
    auto release = [&](auto inner) {
      return [&held, inner](const std::string& text) {
        --held;
        inner(text);
      };
    };
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Run(requests->GetRequest(server.BaseUrl() + c.path, release(outcome.Succeeded()),
                                         release(outcome.Failed()), false),
                    5));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(held, 0);
    // The slow reply is cut at the pipeline's time-out (1 s here), not left to
    // run; the others only have to end (Run's bound), however loaded the machine.
    if (std::string(c.path) == "/slow") {
      EXPECT_LT(seconds, 4.0);
    }
  }
  EXPECT_TRUE(LogContains("Request Failed: "));
}

TEST_F(HostileReplyTest, HostileUploadsAndPicturesFailOnce) {
  data->SetUserAuthToken("test-token-8f2c");
  for (const char* path : {"/truncated", "/html", "/closed", "/deep"}) {
    SCOPED_TRACE(path);
    Outcome upload;
    ASSERT_TRUE(
        Run(requests->UploadTexture(server.BaseUrl() + path, "\x89PNG....", upload.Succeeded(),
                                    upload.Failed(), "Avatar.png", true)));
    EXPECT_EQ(upload.Calls(), 1);
    Outcome picture;
    ASSERT_TRUE(Run(requests->GetTexture(
        server.BaseUrl() + path, [&](const engine::RgbaImage&) { ++picture.successes; },
        picture.Failed(), true)));
    EXPECT_EQ(picture.failures, 1);
    EXPECT_EQ(picture.successes, 0);
  }
}

TEST_F(HostileReplyTest, WrongTypedPullRepliesGiveNothingOnce) {
  engine::GameObject* object = engine().CreateGameObject("APIManager");
  object->SetActive(false);
  auto* api = object->AddComponent<game::APIManager>();
  data->SetUserAuthToken("test-token-8f2c");
  for (const char* base : {"/pull-text", "/pull-object", "/pull-float", "/truncated"}) {
    SCOPED_TRACE(base);
    UseServer(server.BaseUrl() + base);
    api->UseProcessServices(services);
    int calls = 0;
    bool present = true;
    ASSERT_TRUE(Run(api->PullGameData([&](auto list) {
      ++calls;
      present = list.has_value();
    })));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(present);
  }
  EXPECT_TRUE(LogContains("Error parsing PullGameData response: "));
}

}  // namespace
}  // namespace backendtest
