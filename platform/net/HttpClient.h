#pragma once
// HTTP over libcurl's multi interface. The frame loop calls Pump() once per
// frame, which moves the transfers along and runs each completion callback
// there, on the main thread. A request that asks for it has its reply parsed
// as JSON on the client's one worker thread first: the body goes to the
// worker and comes back with its document, so no two threads share either;
// the request counts as running until its callback can run.
//
// A request lives as long as its RequestHandle: destroying the handle or
// calling Cancel() stops the transfer and its callback never runs. Detach()
// lets a fire-and-forget request finish on its own.
//
// TLS peers are always verified (a CA file may be given, e.g. for tests).
// Redirects are followed within the request's origin only; one to another
// scheme, host or port fails the request.
// Nothing here logs headers or bodies, so tokens never reach a log; URLs are
// logged without their query.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/image/Image.h"
#include "platform/json/JsonDocument.h"

namespace platform::net {

using Headers = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  Headers headers;
  std::string body;
  double timeoutSeconds = 0;  // 0: the client's default
  // A reply larger than this is refused (and logged); 0: the client's limit.
  std::size_t maxResponseBytes = 0;
  // Parse a reply that arrived whole into HttpResponse::json, off the frame loop.
  bool parseJson = false;
};

struct HttpResponse {
  long status = 0;    // the HTTP status; 0 when no reply arrived
  std::string body;   // what arrived (possibly partial when `error` is set)
  Headers headers;    // reply headers, names as sent
  std::string error;  // transport failure ("" when the reply arrived whole)
  // The parsed body, for a request that asked for it and whose reply arrived
  // whole (a document with an error when the body is not JSON).
  std::shared_ptr<const json::JsonDocument> json;

  bool TransportOk() const { return error.empty(); }
  bool Success() const { return error.empty() && status >= 200 && status < 300; }
  // For a reply that is not a Success(): the transport error, else "status N".
  std::string FailureText() const;
  // First header of that name, compared without regard to case.
  std::optional<std::string> Header(std::string_view name) const;
};

struct ImageResponse {
  HttpResponse http;
  std::optional<engine::RgbaImage> image;  // set when the reply succeeded and decoded
};

struct Transfer;
struct HttpCore;

// One file part of a multipart/form-data body.
struct MultipartFile {
  std::string field;
  std::string fileName;
  std::string mimeType;
  std::string bytes;
};

class [[nodiscard]] RequestHandle {
 public:
  RequestHandle() = default;
  ~RequestHandle();
  RequestHandle(RequestHandle&& other) noexcept = default;
  RequestHandle& operator=(RequestHandle&& other) noexcept;
  RequestHandle(const RequestHandle&) = delete;
  RequestHandle& operator=(const RequestHandle&) = delete;

  // Stops the transfer; its callback will not run.
  void Cancel();
  // Lets the request run to completion without an owner.
  void Detach();
  // Started and neither finished nor cancelled.
  bool Active() const;
  // Download progress so far (expected is 0 while unknown).
  std::uint64_t BytesReceived() const;
  std::uint64_t BytesExpected() const;

 private:
  friend class HttpClient;
  RequestHandle(std::weak_ptr<HttpCore> core, std::shared_ptr<Transfer> transfer)
      : core_(std::move(core)), transfer_(std::move(transfer)) {}
  std::weak_ptr<HttpCore> core_;
  std::shared_ptr<Transfer> transfer_;
};

class HttpClient {
 public:
  struct Options {
    std::string caFile;  // trust these certificates instead of the system's
    double defaultTimeoutSeconds = 30;
    std::size_t maxResponseBytes = 64u << 20;
    std::string userAgent = "boardgame";
    // Parses a reply's body for a request that asks for it; runs on the
    // worker thread, so it must touch nothing the main thread changes.
    // Empty: platform::json::ParseJsonDocument.
    std::function<json::JsonDocument(std::string_view body)> jsonParser;
    // Opens libcurl on a thread of its own as the client is made, so the
    // first request finds it loaded instead of loading it on the caller's
    // thread (a window's first frame would wait for it).
    bool openLibraryInBackground = false;
  };
  using Callback = std::function<void(const HttpResponse&)>;
  using ImageCallback = std::function<void(const ImageResponse&)>;

  HttpClient();
  explicit HttpClient(Options options);
  // Cancels everything still running; no callback runs afterwards.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  RequestHandle Send(HttpRequest request, Callback done);
  RequestHandle Get(std::string url, Headers headers, double timeoutSeconds, Callback done);
  // Sends `jsonBody` as application/json unless the headers name a content type.
  RequestHandle Post(std::string url, Headers headers, std::string jsonBody, double timeoutSeconds,
                     Callback done);
  RequestHandle Delete(std::string url, Headers headers, double timeoutSeconds, Callback done);
  // multipart/form-data with the picture in the field "file".
  // `parseJson` as in HttpRequest.
  RequestHandle UploadImage(std::string url, Headers headers, std::string imageBytes,
                            std::string fileName, std::string mimeType, double timeoutSeconds,
                            Callback done, bool parseJson = false);
  // GET, then the body decoded to RGBA pixels when the reply succeeded.
  RequestHandle DownloadImage(std::string url, Headers headers, double timeoutSeconds,
                              ImageCallback done);

  // Moves transfers along and runs the callbacks of those that finished. With
  // waitMs > 0 it first waits up to that long for network activity (headless
  // loops and tests), or for a reply being parsed when no transfer runs.
  // Returns how many callbacks ran.
  int Pump(int waitMs = 0);
  // Requests started and not yet finished or cancelled (a reply being parsed
  // is not finished).
  std::size_t ActiveCount() const;

 private:
  RequestHandle Start(HttpRequest request, std::optional<MultipartFile> file,
                      std::function<void(HttpResponse)> finish);
  std::shared_ptr<HttpCore> core_;
};

// Whether two absolute URLs share scheme, host and port (the default port
// when none is written). Redirects are followed only between such URLs.
bool SameOrigin(const std::string& a, const std::string& b);
// The URL without its query and fragment, for log lines.
std::string UrlForLog(const std::string& url);
// True for a host that is this machine by its name alone: "localhost", "[::1]"
// or a literal address 127.a.b.c (four decimal parts of 0 to 255). A name that
// merely starts with "127." ("127.evil.example") is resolved elsewhere.
bool IsLoopbackHost(std::string_view host);
// The port of ":port" (the colon included) when it is a decimal from 1 to 65535.
std::optional<int> ParsePort(std::string_view colonAndDigits);
// True when `text` holds CR, LF or NUL, which could end a request line or a
// header early and smuggle in another.
bool HasControlCharacters(std::string_view text);
// A header that can be sent as given: a name that is not empty and holds no
// ':', and neither name nor value holding a control character.
bool IsSafeHeader(std::string_view name, std::string_view value);

}  // namespace platform::net
