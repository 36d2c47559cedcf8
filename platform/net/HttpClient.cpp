/*
 * Runs HTTP requests on one libcurl transfer set that moves forward when Pump is called. Start
 * checks a request, sets up a Transfer and adds it to the set; a request that cannot start is
 * queued, so its callback comes from Pump too. Pump drives libcurl, follows same-origin redirects,
 * passes bodies that need parsing to a worker and runs the callbacks last. The client and a
 * running Pump share ownership of the core, while request handles refer to it weakly and share
 * ownership of their Transfer.
 */
#include "platform/net/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <thread>

#include "engine/core/Log.h"
#include "platform/json/Json.h"
#include "platform/json/JsonDocument.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/ReplyParser.h"

namespace platform::net {

// One request from Start to its callback. libcurl holds raw pointers into it (the error buffer,
// the body, the callbacks' user data), so it lives behind a shared_ptr and must not move.
struct Transfer {
  CURL* easy = nullptr;
  // libcurl keeps only the pointer to this list, so it must last as long as the transfer.
  curl_slist* headerList = nullptr;
  curl_mime* mime = nullptr;
  // Kept here because libcurl sends from this buffer without copying it.
  std::string requestBody;
  std::string method;
  std::string logUrl;
  HttpResponse response;
  std::size_t maxBytes = 0;
  // The address now being requested; a followed redirect replaces it, and the next redirect is
  // compared with it.
  std::string url;
  int redirects = 0;
  bool tooLarge = false;
  bool parseJson = false;
  // True while the easy handle is in the transfer set and in HttpCore::running.
  bool active = false;
  bool parsing = false;  // the reply is with the worker
  std::uint64_t parseId = 0;
  bool cancelled = false;
  std::uint64_t received = 0;
  std::uint64_t expected = 0;
  std::string earlyError;  // set when the request could not even start
  std::function<void(HttpResponse)> finish;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

  ~Transfer() {
    // The easy handle goes first, as it still refers to the form and the header list.
    if (easy != nullptr) Curl().easyCleanup(easy);
    if (mime != nullptr) Curl().mimeFree(mime);
    if (headerList != nullptr) Curl().slistFreeAll(headerList);
  }
};

// The state behind a client. A waiting transfer is in just one of `running`, `parsing` and
// `failedEarly`, and that entry keeps it alive even when its handle was detached.
struct HttpCore {
  CURLM* multi = nullptr;
  bool multiFailed = false;  // made once: a failure is not retried per request
  HttpClient::Options options;
  std::map<CURL*, std::shared_ptr<Transfer>> running;
  std::vector<std::shared_ptr<Transfer>> failedEarly;  // reported at the next Pump
  // Replies with the worker, by their parse id; made with the first such reply.
  std::map<std::uint64_t, std::shared_ptr<Transfer>> parsing;
  std::unique_ptr<ReplyParser> parser;
  std::uint64_t lastParseId = 0;
  // Read by Pump between callbacks, so that closing from within a callback stops the rest.
  bool closed = false;
  std::thread libraryOpener;  // joined by the client before it closes

  // Hands the body of a reply that arrived whole to the worker.
  void StartParse(const std::shared_ptr<Transfer>& t) {
    if (!parser) parser = std::make_unique<ReplyParser>(options.jsonParser);
    t->parsing = true;
    // A fresh id for each parse lets TakeParsed recognise a result whose transfer has been
    // cancelled.
    t->parseId = ++lastParseId;
    parsing.emplace(t->parseId, t);
    // The body is moved away and stays with the worker until TakeParsed puts it back.
    parser->Submit(t->parseId, std::move(t->response.body));
  }

  // The transfers whose replies the worker parsed since the last call.
  void TakeParsed(int waitMs, std::vector<std::shared_ptr<Transfer>>& finished) {
    // This also covers the time before the first parse, when `parser` is still null.
    if (parsing.empty()) return;
    for (ReplyParser::Parsed& parsed : parser->TakeParsed(waitMs)) {
      auto it = parsing.find(parsed.id);
      if (it == parsing.end()) continue;  // cancelled meanwhile
      std::shared_ptr<Transfer> t = std::move(it->second);
      parsing.erase(it);
      t->parsing = false;
      t->response.body = std::move(parsed.body);
      t->response.json = std::move(parsed.document);
      finished.push_back(std::move(t));
    }
  }

  // Takes a transfer out of the set it waits in; calling it again does nothing. The caller must
  // hold its own reference, because erasing the entry may drop the last other one.
  void Remove(Transfer& t) {
    if (t.parsing) {
      t.parsing = false;
      parsing.erase(t.parseId);
    }
    if (!t.active) return;
    t.active = false;
    Curl().multiRemoveHandle(multi, t.easy);
    running.erase(t.easy);
  }

  // Cancels everything; no callback runs after this.
  void Close() {
    closed = true;
    for (auto& [easy, t] : running) {
      // Each handle leaves the set before running.clear() can destroy its transfer and clean the
      // handle up.
      Curl().multiRemoveHandle(multi, easy);
      t->active = false;
      t->cancelled = true;
      // Dropping the callback also releases whatever it captured, even if a RequestHandle keeps
      // the transfer alive longer.
      t->finish = nullptr;
    }
    running.clear();
    for (auto& [id, t] : parsing) {
      t->parsing = false;
      t->cancelled = true;
      t->finish = nullptr;
    }
    parsing.clear();
    for (auto& t : failedEarly) {
      t->cancelled = true;
      t->finish = nullptr;
    }
    failedEarly.clear();
  }

  ~HttpCore() {
    // The easy handles must be out of the set before the set itself is cleaned up.
    Close();
    if (multi != nullptr) Curl().multiCleanup(multi);
  }
};

namespace {

bool IsHttpUrl(std::string_view url) {
  auto starts = [&](std::string_view prefix) {
    return url.size() > prefix.size() &&
           json::EqualsIgnoreCase(url.substr(0, prefix.size()), prefix);
  };
  return starts("http://") || starts("https://");
}

// Gathers the body as it arrives. With a limit of 10 bytes and 8 already held, a piece of 4 would
// make 12 and ends the transfer; `tooLarge` lets Complete tell this from other write errors.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->response.body.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  t->response.body.append(data, n);
  return n;
}

// Whether a reply header announces a body larger than `maxBytes`.
bool DeclaresTooMuch(std::string_view name, std::string_view value, std::size_t maxBytes) {
  if (!json::EqualsIgnoreCase(name, "Content-Length")) return false;
  std::size_t length = 0;
  for (const char c : value) {
    if (c < '0' || c > '9') break;
    // Checked before multiplying, so that length * 10 + 9 cannot wrap round; a number this long
    // counts as too much.
    if (length > (std::numeric_limits<std::size_t>::max() - 9) / 10) return true;
    length = length * 10 + std::size_t(c - '0');
  }
  // A value with no leading digits gives 0 and passes here; OnBody still counts the bytes that
  // really arrive.
  return length > maxBytes;
}

// libcurl calls this once for each header line. The data is not null-terminated, so its length
// comes from the arguments; returning any other count than `n` ends the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  std::string_view line(data, n);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.substr(0, 5) == "HTTP/") {
    t->response.headers.clear();  // a new reply (after a redirect or 100 Continue)
  } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
      value.remove_prefix(1);
    if (DeclaresTooMuch(line.substr(0, colon), value, t->maxBytes)) {
      t->tooLarge = true;
      return 0;  // refused before its body arrives
    }
    t->response.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
  }
  return n;
}

// Stores the counts that the request handle reports; the total is 0 while the size is unknown.
// Returning 0 lets the transfer go on.
int OnProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  t->received = static_cast<std::uint64_t>(dlnow);
  t->expected = static_cast<std::uint64_t>(dltotal);
  return 0;
}

// Fills in the status and the error, then logs the outcome. An error set by FollowRedirect
// survives, because that path arrives here with CURLE_OK. The status stays 0 when no reply came.
void Complete(Transfer& t, CURLcode code) {
  long status = 0;
  Curl().easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  t.response.status = status;
  if (code != CURLE_OK) {
    if (t.tooLarge) {
      t.response.error = "reply larger than " + std::to_string(t.maxBytes) + " bytes";
      engine::Log::Warning("HTTP ", t.method, " ", t.logUrl, " refused: ", t.response.error);
    } else {
      t.response.error = Curl().easyStrerror(code);
      // The buffer often holds more detail than the general text for the code.
      if (t.errorBuffer[0] != '\0') t.response.error += std::string(": ") + t.errorBuffer;
    }
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - t.started)
                      .count();
  if (t.response.error.empty()) {
    engine::Log::Debug("HTTP ", t.method, " ", t.logUrl, " -> ", status, " in ", ms, " ms");
  } else {
    engine::Log::Debug("HTTP ", t.method, " ", t.logUrl, " failed after ", ms,
                       " ms: ", t.response.error);
  }
}

constexpr int kMaxRedirects = 8;

// Other 3xx replies, such as 304, are delivered to the caller as they are.
bool IsRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Starts the transfer again at the address a same-origin redirect names and
// says so. A redirect to another origin (another scheme, such as https to
// http, host or port) is refused: the request's headers and body were meant
// for this origin only. The refusal is the reply's error.
bool FollowRedirect(HttpCore& core, const std::shared_ptr<Transfer>& t) {
  long status = 0;
  Curl().easyGetinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
  char* location = nullptr;
  Curl().easyGetinfo(t->easy, CURLINFO_REDIRECT_URL, &location);
  if (!IsRedirect(status) || location == nullptr) return false;
  // Copied because the text belongs to the easy handle, which is about to be reused.
  const std::string target = location;
  if (!SameOrigin(t->url, target)) {
    engine::Log::Warning("HTTP ", t->method, " ", t->logUrl, " refused a redirect to ",
                         UrlForLog(target), ": another origin");
    t->response.error = "redirect to another origin refused";
    return false;
  }
  // Eight redirects are followed; the ninth raises the count to 9 and is refused.
  if (++t->redirects > kMaxRedirects) {
    t->response.error = "too many redirects";
    return false;
  }
  CURL* e = t->easy;
  // As browsers do: 303, and 301 or 302 after a POST, go on as a GET.
  if (status == 303 || ((status == 301 || status == 302) && t->method == "POST")) {
    Curl().easySetopt(e, CURLOPT_MIMEPOST, nullptr);
    // Clears a method name such as DELETE, which would otherwise still be sent in place of GET.
    Curl().easySetopt(e, CURLOPT_CUSTOMREQUEST, nullptr);
    Curl().easySetopt(e, CURLOPT_HTTPGET, 1L);
    t->method = "GET";
  }
  t->url = target;
  t->logUrl = UrlForLog(target);
  Curl().easySetopt(e, CURLOPT_URL, t->url.c_str());
  // Drops the redirect's own headers and body, so that the final reply starts empty and has the
  // whole size limit to itself.
  t->response = HttpResponse{};
  // The handle keeps the options from Start, so a 307 or 308 repeats the method and the body,
  // which the Transfer still holds.
  if (Curl().multiAddHandle(core.multi, e) != CURLM_OK) {
    t->response.error = "cannot follow the redirect";
    return false;
  }
  t->active = true;
  core.running.emplace(e, t);
  return true;
}

}  // namespace

// Compares scheme, host and port in lower case, with the scheme's default port filled in: an https
// address without a port matches the same host with :443, but not its http form on port 80. An
// address that cannot be parsed has no origin and matches nothing.
bool SameOrigin(const std::string& a, const std::string& b) {
  auto origin = [](const std::string& url) -> std::optional<std::string> {
    if (!Curl().error.empty()) return std::nullopt;
    CURLU* parsed = Curl().url();
    std::optional<std::string> result;
    if (parsed != nullptr && Curl().urlSet(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
      char* scheme = nullptr;
      char* host = nullptr;
      char* port = nullptr;
      if (Curl().urlGet(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
          Curl().urlGet(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
          Curl().urlGet(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
        std::string text = std::string(scheme) + "://" + host + ":" + port;
        for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
        result = std::move(text);
      }
      // Runs even when a later part failed, to release those already fetched; freeing null does
      // nothing.
      Curl().free(scheme);
      Curl().free(host);
      Curl().free(port);
    }
    Curl().urlCleanup(parsed);
    return result;
  };
  const auto first = origin(a);
  // Without the test of `first`, two unparsable addresses would compare equal as two empty
  // optionals.
  return first && first == origin(b);
}

// Gives a copy of the first match when a header occurs more than once.
std::optional<std::string> HttpResponse::Header(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (json::EqualsIgnoreCase(key, name)) return value;
  return std::nullopt;
}

std::string HttpResponse::FailureText() const {
  return error.empty() ? "status " + std::to_string(status) : error;
}

// Looks just for the characters that would end a header line or a C string early.
bool HasControlCharacters(std::string_view text) {
  for (char c : text)
    if (c == '\r' || c == '\n' || c == '\0') return true;
  return false;
}

// A colon in the name would move the point where the value begins, as the two are later joined
// into one "name: value" line.
bool IsSafeHeader(std::string_view name, std::string_view value) {
  return !name.empty() && name.find(':') == std::string_view::npos && !HasControlCharacters(name) &&
         !HasControlCharacters(value);
}

// The query and the fragment are cut off, as they may carry keys or personal data that do not
// belong in a log.
std::string UrlForLog(const std::string& url) {
  const auto cut = url.find_first_of("?#");
  std::string shown = url.substr(0, cut);
  // Drop user:password@ from the authority, should a caller put one there.
  const auto scheme = shown.find("://");
  const auto at = shown.find('@', scheme == std::string::npos ? 0 : scheme + 3);
  const auto slash = shown.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  // An `@` after the first slash is part of the path and stays. With "://" at 5 and `@` at 11, 11
  // - 5 - 2 = 4 characters go from position 8, the `@` among them.
  if (scheme != std::string::npos && at != std::string::npos &&
      (slash == std::string::npos || at < slash))
    shown.erase(scheme + 3, at - scheme - 2);
  return shown;
}

// Accepts the two fixed names and full dotted addresses in 127.x.x.x. "127.1" has two parts and
// fails, as does a host name that merely begins with "127.".
bool IsLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "[::1]") return true;
  if (!host.starts_with("127.")) return false;
  int parts = 0;
  std::size_t start = 0;
  while (true) {
    // Without a further dot this is the end of the text, so the last part is handled like the
    // others.
    const std::size_t dot = std::min(host.find('.', start), host.size());
    const std::string_view part = host.substr(start, dot - start);
    // At most three digits keeps the value small; a trailing dot leaves an empty part and fails.
    if (part.empty() || part.size() > 3 ||
        part.find_first_not_of("0123456789") != std::string_view::npos)
      return false;
    int value = 0;
    for (const char c : part) value = value * 10 + (c - '0');
    if (value > 255) return false;
    ++parts;
    if (dot == host.size()) break;
    start = dot + 1;
  }
  return parts == 4;
}

// Takes the colon along with one to five digits: ":443" gives 443, while ":", ":0" and ":65536"
// give nothing. Five digits cannot overflow the int.
std::optional<int> ParsePort(std::string_view colonAndDigits) {
  if (colonAndDigits.size() < 2 || colonAndDigits.size() > 6 || colonAndDigits.front() != ':')
    return std::nullopt;
  const std::string_view digits = colonAndDigits.substr(1);
  if (digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  if (value < 1 || value > 65535) return std::nullopt;
  return value;
}

// Dropping a handle ends its request, so a caller keeps the handle or calls Detach.
RequestHandle::~RequestHandle() {
  Cancel();
}

RequestHandle& RequestHandle::operator=(RequestHandle&& other) noexcept {
  // Moving a handle onto itself must not cancel its own request.
  if (this != &other) {
    Cancel();
    core_ = std::move(other.core_);
    transfer_ = std::move(other.transfer_);
  }
  return *this;
}

void RequestHandle::Cancel() {
  if (!transfer_) return;
  // The flag matters when Pump has already collected this transfer for delivery: it is in none of
  // the core's sets then, and Pump skips it by this flag.
  transfer_->cancelled = true;
  transfer_->finish = nullptr;
  if (auto core = core_.lock()) {
    core->Remove(*transfer_);
    std::erase(core->failedEarly, transfer_);
  }
  // Released last, because Remove works on the transfer through a plain reference.
  transfer_.reset();
  core_.reset();
}

// The request goes on without a handle: the core keeps the transfer, and its callback still runs.
void RequestHandle::Detach() {
  transfer_.reset();
  core_.reset();
}

// A request that failed early counts as active until the next Pump clears `earlyError` to deliver
// it.
bool RequestHandle::Active() const {
  return transfer_ && !transfer_->cancelled &&
         (transfer_->active || transfer_->parsing || !transfer_->earlyError.empty()) &&
         !core_.expired();
}

std::uint64_t RequestHandle::BytesReceived() const {
  return transfer_ ? transfer_->received : 0;
}
std::uint64_t RequestHandle::BytesExpected() const {
  return transfer_ ? transfer_->expected : 0;
}

HttpClient::HttpClient() : HttpClient(Options{}) {}

// The transfer set is made with the first request, so a program that sends
// none never loads libcurl unless asked to open it beforehand. A request made
// while the opener still loads it waits for it (Curl() is made once).
HttpClient::HttpClient(Options options) : core_(std::make_shared<HttpCore>()) {
  core_->options = std::move(options);
  if (core_->options.openLibraryInBackground) core_->libraryOpener = std::thread([] { Curl(); });
}

HttpClient::~HttpClient() {
  // Destroying a thread that is still joinable would end the program.
  if (core_->libraryOpener.joinable()) core_->libraryOpener.join();
  // Closed explicitly because a Pump further up the stack may share the core and keep it alive;
  // the flag then stops its remaining callbacks.
  core_->Close();
}

RequestHandle HttpClient::Send(HttpRequest request, Callback done) {
  return Start(std::move(request), std::nullopt, [done = std::move(done)](HttpResponse r) {
    if (done) done(r);
  });
}

RequestHandle HttpClient::Get(std::string url, Headers headers, double timeoutSeconds,
                              Callback done) {
  return Send({"GET", std::move(url), std::move(headers), {}, timeoutSeconds}, std::move(done));
}

// Adds the JSON content type only when the caller gave none, whatever the case of its name.
RequestHandle HttpClient::Post(std::string url, Headers headers, std::string jsonBody,
                               double timeoutSeconds, Callback done) {
  bool typed = false;
  for (const auto& [name, value] : headers)
    typed = typed || json::EqualsIgnoreCase(name, "Content-Type");
  if (!typed) headers.emplace_back("Content-Type", "application/json");
  return Send({"POST", std::move(url), std::move(headers), std::move(jsonBody), timeoutSeconds},
              std::move(done));
}

RequestHandle HttpClient::Delete(std::string url, Headers headers, double timeoutSeconds,
                                 Callback done) {
  return Send({"DELETE", std::move(url), std::move(headers), {}, timeoutSeconds}, std::move(done));
}

RequestHandle HttpClient::UploadImage(std::string url, Headers headers, std::string imageBytes,
                                      std::string fileName, std::string mimeType,
                                      double timeoutSeconds, Callback done, bool parseJson) {
  MultipartFile file{"file", std::move(fileName), std::move(mimeType), std::move(imageBytes)};
  HttpRequest request{"POST", std::move(url), std::move(headers), {}, timeoutSeconds};
  request.parseJson = parseJson;
  return Start(std::move(request), std::move(file), [done = std::move(done)](HttpResponse r) {
    if (done) done(r);
  });
}

// The picture is decoded inside the finishing callback, so on the thread that calls Pump, and only
// for a successful reply. Decoding comes before the reply is moved into the result.
RequestHandle HttpClient::DownloadImage(std::string url, Headers headers, double timeoutSeconds,
                                        ImageCallback done) {
  return Start({"GET", std::move(url), std::move(headers), {}, timeoutSeconds}, std::nullopt,
               [done = std::move(done)](HttpResponse r) {
                 ImageResponse result;
                 if (r.Success()) result.image = engine::DecodeImage(r.body);
                 result.http = std::move(r);
                 if (done) done(result);
               });
}

// A failure is neither thrown nor reported from within this call: the caller gets a handle first,
// and the callback comes from a later Pump.
RequestHandle HttpClient::Start(HttpRequest request, std::optional<MultipartFile> file,
                                std::function<void(HttpResponse)> finish) {
  auto t = std::make_shared<Transfer>();
  t->method = request.method;
  t->logUrl = UrlForLog(request.url);
  t->url = request.url;
  t->maxBytes =
      request.maxResponseBytes > 0 ? request.maxResponseBytes : core_->options.maxResponseBytes;
  t->parseJson = request.parseJson;
  t->finish = std::move(finish);
  RequestHandle handle(core_, t);

  auto failEarly = [&](std::string why) {
    engine::Log::Warning("HTTP ", t->method, " ", t->logUrl, " not sent: ", why);
    // The reason is kept twice: this copy keeps the handle active until Pump, the other reaches
    // the callback.
    t->earlyError = why;
    t->response.error = std::move(why);
    core_->failedEarly.push_back(t);
    return std::move(handle);
  };
  // The request's own checks come before the first use of Curl(), so a malformed request does not
  // load libcurl.
  if (!IsHttpUrl(request.url) || HasControlCharacters(request.url))
    return failEarly("not an http(s) URL");
  if (request.method.empty() || HasControlCharacters(request.method))
    return failEarly("bad method");
  for (const auto& [name, value] : request.headers)
    if (!IsSafeHeader(name, value)) return failEarly("bad header");
  if (!Curl().error.empty()) return failEarly(Curl().error);
  if (core_->multi == nullptr && !core_->multiFailed) {
    core_->multi = Curl().multiInit();
    core_->multiFailed = core_->multi == nullptr;
    if (core_->multiFailed) engine::Log::Error("HTTP: cannot create the transfer set");
  }
  if (core_->multi == nullptr) return failEarly("the HTTP client is not available");
  t->easy = Curl().easyInit();
  if (t->easy == nullptr) return failEarly("cannot create a transfer");

  CURL* e = t->easy;
  const auto& options = core_->options;
  Curl().easySetopt(e, CURLOPT_URL, request.url.c_str());
  Curl().easySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  Curl().easySetopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Redirects are followed by FollowRedirect, within the request's origin only.
  Curl().easySetopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps libcurl from using signals for its timeouts, which does not suit a program with several
  // threads.
  Curl().easySetopt(e, CURLOPT_NOSIGNAL, 1L);
  // A transfer cancelled (or dropped at exit) while its name lookup runs
  // leaves the lookup thread behind instead of waiting for it to end: a
  // lookup that hangs without a network must not hang a cancel or the exit.
  Curl().easySetopt(e, CURLOPT_QUICK_EXIT, 1L);
  Curl().easySetopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  // 2 demands that the certificate names the host; the option above checks who issued it.
  Curl().easySetopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.caFile.empty()) Curl().easySetopt(e, CURLOPT_CAINFO, options.caFile.c_str());
  Curl().easySetopt(e, CURLOPT_ACCEPT_ENCODING, "");
  Curl().easySetopt(e, CURLOPT_USERAGENT, options.userAgent.c_str());
  const double timeout =
      request.timeoutSeconds > 0 ? request.timeoutSeconds : options.defaultTimeoutSeconds;
  // easySetopt is variadic and reads a long here, so the cast is required; 1.5 seconds becomes
  // 1500.
  Curl().easySetopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::llround(timeout * 1000.0)));
  Curl().easySetopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  Curl().easySetopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  // A plain pointer, valid because `running` holds the transfer while libcurl may call back.
  Curl().easySetopt(e, CURLOPT_WRITEDATA, t.get());
  Curl().easySetopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
  Curl().easySetopt(e, CURLOPT_HEADERDATA, t.get());
  Curl().easySetopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
  Curl().easySetopt(e, CURLOPT_XFERINFODATA, t.get());
  // libcurl calls OnProgress only when this is switched off.
  Curl().easySetopt(e, CURLOPT_NOPROGRESS, 0L);
  Curl().easySetopt(e, CURLOPT_PRIVATE, t.get());

  for (const auto& [name, value] : request.headers)
    t->headerList = Curl().slistAppend(t->headerList, (name + ": " + value).c_str());
  // A name without a value removes the header: libcurl would otherwise announce larger bodies with
  // "Expect: 100-continue" and wait for an answer.
  t->headerList = Curl().slistAppend(t->headerList, "Expect:");
  Curl().easySetopt(e, CURLOPT_HTTPHEADER, t->headerList);

  if (file) {
    t->mime = Curl().mimeInit(e);
    curl_mimepart* part = Curl().mimeAddpart(t->mime);
    Curl().mimeName(part, file->field.c_str());
    // libcurl copies these bytes, so `file` may end with this call.
    Curl().mimeData(part, file->bytes.data(), file->bytes.size());
    Curl().mimeFilename(part, file->fileName.c_str());
    if (!file->mimeType.empty()) Curl().mimeType(part, file->mimeType.c_str());
    Curl().easySetopt(e, CURLOPT_MIMEPOST, t->mime);
  } else if (request.method == "GET") {
    Curl().easySetopt(e, CURLOPT_HTTPGET, 1L);
  } else if (request.method == "HEAD") {
    Curl().easySetopt(e, CURLOPT_NOBODY, 1L);
  } else {
    t->requestBody = std::move(request.body);
    // The explicit size lets a body contain zero bytes.
    Curl().easySetopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                      static_cast<curl_off_t>(t->requestBody.size()));
    Curl().easySetopt(e, CURLOPT_POSTFIELDS, t->requestBody.c_str());
  }
  // Setting a body makes the request a POST, so methods such as PUT or DELETE must be named.
  if (request.method != "GET" && request.method != "POST" && request.method != "HEAD")
    Curl().easySetopt(e, CURLOPT_CUSTOMREQUEST, request.method.c_str());

  if (Curl().multiAddHandle(core_->multi, e) != CURLM_OK)
    return failEarly("cannot start the transfer");
  t->active = true;
  core_->running.emplace(e, t);
  return handle;
}

// Moves all transfers forward and returns how many callbacks ran. `waitMs` is the longest wait for
// something to happen; 0 does not wait.
int HttpClient::Pump(int waitMs) {
  std::shared_ptr<HttpCore> core = core_;  // a callback may destroy this client
  if (core->closed) return 0;
  // Pumped every frame: with nothing in flight there is nothing to deliver.
  if (core->running.empty() && core->failedEarly.empty() && core->parsing.empty()) return 0;
  // Before the first transfer (or without libcurl) only early failures are due.
  if (core->multi != nullptr) {
    if (waitMs > 0 && !core->running.empty())
      Curl().multiPoll(core->multi, nullptr, 0, waitMs, nullptr);
    int stillRunning = 0;
    Curl().multiPerform(core->multi, &stillRunning);
  }

  // Taken out of the core first, so a request that fails early inside a callback waits for the
  // next Pump.
  std::vector<std::shared_ptr<Transfer>> finished = std::move(core->failedEarly);
  core->failedEarly.clear();
  for (auto& t : finished) t->earlyError.clear();
  int left = 0;
  while (CURLMsg* message =
             core->multi != nullptr ? Curl().multiInfoRead(core->multi, &left) : nullptr) {
    if (message->msg != CURLMSG_DONE) continue;
    auto it = core->running.find(message->easy_handle);
    if (it == core->running.end()) continue;
    // A reference of its own, because Remove erases the one in the map.
    std::shared_ptr<Transfer> t = it->second;
    core->Remove(*t);
    if (message->data.result == CURLE_OK && FollowRedirect(*core, t)) continue;
    Complete(*t, message->data.result);
    if (t->parseJson && t->response.TransportOk()) {
      core->StartParse(t);
      continue;
    }
    finished.push_back(std::move(t));
  }
  // With nothing else to wait for, a waiting pump waits for the worker.
  core->TakeParsed(waitMs > 0 && core->running.empty() && finished.empty() ? waitMs : 0, finished);
  int ran = 0;
  // Callbacks run after the core's sets are up to date, so they may send, cancel or destroy the
  // client.
  for (auto& t : finished) {
    if (core->closed) break;
    if (t->cancelled || !t->finish) continue;
    // Moved to a local because the callback may cancel its own handle, which clears the member and
    // would destroy the function while it runs.
    auto finish = std::move(t->finish);
    t->finish = nullptr;
    finish(std::move(t->response));
    ++ran;
  }
  return ran;
}

// Counts early failures and replies still being parsed as well, since their callbacks are still
// due.
std::size_t HttpClient::ActiveCount() const {
  return core_->running.size() + core_->failedEarly.size() + core_->parsing.size();
}

}  // namespace platform::net
