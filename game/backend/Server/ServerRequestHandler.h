#pragma once
// The request pipeline: every exchange with the backend runs here as a timed
// routine that the caller starts on one of its own components (or awaits
// inside a routine of its own). It builds the request, adds the bearer token
// when asked, waits for the reply (parsed by the HTTP client's worker, off the
// frame loop), unpacks the reply envelope
//   {"succeed": bool, "data": any, "contract": {"message": text}}
// and calls exactly one of the caller's two callbacks. The success callback
// gets the reply with its document, so nothing parses it again. A routine stopped with
// its component (a scene that goes) cancels its request and calls nothing.
//
// A reply whose "data" is "Unauthorized Request" triggers the process's one
// re-login through the live APIManager; the refused request is not repeated.
//
// One pipeline per process (owned by the composition root). Its state: the
// time-out of every request and whether the re-login was sent.
//
// No log line carries the bearer token: the header is never logged, and reply
// texts are logged with their token members masked (ParsedReplyForLog).

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/image/Image.h"
#include "engine/routine/Routine.h"
#include "game/backend/Server/ServerReply.h"

namespace platform::net {
class HttpClient;
}

namespace game {

class DataManager;

class ServerRequestHandler {
 public:
  using OnSucceeded = std::function<void(const ServerReply& reply)>;
  using OnFailed = std::function<void(const std::string& message)>;
  using OnTexture = std::function<void(const engine::RgbaImage& picture)>;
  // A failure with the reply's HTTP status (0: no reply came, or nothing was
  // sent), for a caller that decides by it what to do next.
  using OnFailedWithStatus = std::function<void(long status, const std::string& message)>;

  // The fixed failure texts handed to the callers (shown by them).
  static constexpr const char* kConnectionError = "خطای اتصال، لطفاً دوباره تلاش کنید.";
  static constexpr const char* kInvalidReply = "پاسخ نامعتبر از سرور.";
  static constexpr const char* kUnexpectedError = "خطای غیرمنتظرهای پیش آمده.";
  static constexpr const char* kTokenMissing = "User token is missing.";
  static constexpr const char* kImageEmpty = "Image data is empty.";
  // The "data" of a reply that refuses the bearer token.
  static constexpr const char* kUnauthorized = "Unauthorized Request";

  ServerRequestHandler(platform::net::HttpClient& http, DataManager& dataManager);

  // Seconds; applied to every request sent from here on.
  int timeout = 10;
  // Set once a re-login has been sent; never cleared while the process runs.
  bool unvalidTokenRequestSent = false;

  // Success callbacks receive the whole reply, failure callbacks a message
  // for the player. Either callback may be empty.
  engine::Routine GetRequest(std::string url, OnSucceeded onSucceeded, OnFailed onFailed,
                             bool tokenRequired);
  // POSTs `jsonBody` as application/json.
  engine::Routine PostRequest(std::string url, std::string jsonBody, OnSucceeded onSucceeded,
                              OnFailed onFailed, bool tokenRequired);
  // As PostRequest, with the reply's status handed to the failure callback.
  engine::Routine PostRequestWithStatus(std::string url, std::string jsonBody,
                                        OnSucceeded onSucceeded, OnFailedWithStatus onFailed,
                                        bool tokenRequired);
  // DELETE with the JSON content type; the body is sent only when not empty.
  engine::Routine DeleteRequest(std::string url, OnSucceeded onSucceeded, OnFailed onFailed,
                                std::string jsonBody, bool tokenRequired);
  // A multipart form with one file field "file" holding `imageData` (PNG).
  engine::Routine UploadTexture(std::string url, std::string imageData, OnSucceeded onSucceeded,
                                OnFailed onFailed, std::string fileName, bool tokenRequired);
  // GET of a picture, decoded.
  engine::Routine GetTexture(std::string url, OnTexture onSucceeded, OnFailed onFailed,
                             bool tokenRequired);

  // Unpacks a reply and calls one of the callbacks.
  void HandleResponseStatus(const ServerReply& reply, const OnSucceeded& onSucceeded,
                            const OnFailed& onFailed);
  // The once-per-process re-login. It counts as used only once a login
  // request is really sent (a refusal met before any APIManager exists leaves
  // it for the gameplay scene).
  void UnauthorizedRequestHandler();

  // A reply as it may be logged: members named "token" (any case, at any
  // depth) masked, and for the token revalidation (`url`) also "data"; long
  // texts cut. Written from the reply's document when it parsed (members in
  // the document's order; only as much as the log line shows is written),
  // else scanned as text.
  static std::string ParsedReplyForLog(const ServerReply& reply, std::string_view url = {});

 private:
  // Adds the bearer header; false when the token is required and none is saved.
  bool AddToken(bool tokenRequired, std::vector<std::pair<std::string, std::string>>& headers);
  // The pipeline's common path of GET, POST and DELETE.
  engine::Routine Exchange(std::string method, std::string url, std::string body, bool sendBody,
                           OnSucceeded onSucceeded, OnFailedWithStatus onFailed,
                           bool tokenRequired);
  // HandleResponseStatus for a reply of that status.
  void HandleReply(const ServerReply& reply, long status, const OnSucceeded& onSucceeded,
                   const OnFailedWithStatus& onFailed);
  // False (with one log line and the failure callback) when `url` cannot be
  // sent: no backend address is set.
  static bool CheckAddress(const std::string& url, const char* logPrefix, const OnFailed& onFailed);

  platform::net::HttpClient& http_;
  DataManager& dataManager_;
};

}  // namespace game
