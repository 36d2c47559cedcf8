#include "game/backend/Server/ServerRequestHandler.h"

#include <cctype>
#include <memory>

#include "engine/core/Log.h"
#include "game/backend/Server/APIManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "platform/json/Json.h"
#include "platform/net/HttpClient.h"

namespace game {
namespace {

using platform::net::HttpResponse;
using platform::net::UrlForLog;

// The backend's JSON replies are small: a larger one is refused, not parsed.
constexpr std::size_t kMaxReplyBytes = 1u << 20;
// The most of a reply text one log line shows.
constexpr std::size_t kLogReplyLimit = 2000;

// The outcome of one transfer, filled by the HTTP client's callback.
template <typename Response>
struct Pending {
  bool done = false;
  Response response;
};

bool IsBlank(std::string_view text) {
  for (const char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

bool IsHttpUrl(std::string_view url) {
  return url.starts_with("http://") || url.starts_with("https://");
}

// The end (one past the closing quote) of the JSON string starting at `open`,
// or npos when it is not closed.
std::size_t StringEnd(std::string_view text, std::size_t open) {
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '"') {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

std::size_t SkipSpace(std::string_view text, std::size_t i) {
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  return i;
}

bool IsMaskedName(std::string_view key, std::initializer_list<std::string_view> names) {
  for (const auto name : names)
    if (platform::json::EqualsIgnoreCase(key, name)) return true;
  return false;
}

// A quoted member name as the parser reads it, so an escaped letter
// ("tok\u0065n") hides nothing; the raw text when the escape is malformed.
std::string KeyAsParsed(std::string_view quoted) {
  const std::string_view raw = quoted.substr(1, quoted.size() - 2);
  if (raw.find('\\') == std::string_view::npos) return std::string(raw);
  const platform::json::Json parsed = platform::json::Json::parse(quoted, nullptr, false);
  return parsed.is_string() ? parsed.get<std::string>() : std::string(raw);
}

// `text` with the text value of every member named `names` (any case) replaced
// by "***". A scan over the raw text, for replies that do not parse.
std::string MaskRawMembers(std::string_view text, std::initializer_list<std::string_view> names) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '"') {
      out.push_back(text[i++]);
      continue;
    }
    const std::size_t end = StringEnd(text, i);
    if (end == std::string_view::npos) {
      out.append(text.substr(i));
      break;
    }
    const std::string_view quoted = text.substr(i, end - i);
    out.append(quoted);
    i = end;
    if (!IsMaskedName(KeyAsParsed(quoted), names)) continue;
    const std::size_t colon = SkipSpace(text, i);
    if (colon >= text.size() || text[colon] != ':') continue;
    const std::size_t value = SkipSpace(text, colon + 1);
    if (value >= text.size() || text[value] != '"') continue;
    const std::size_t valueEnd = StringEnd(text, value);
    out.append(text.substr(i, value - i));
    out.append("\"***\"");
    if (valueEnd == std::string_view::npos) return out;
    i = valueEnd;
  }
  return out;
}

// The deepest nesting a logged reply is walked to.
constexpr int kMaskDepth = 64;

// At most `limit` bytes of `text`, not cutting a UTF-8 sequence.
std::string_view Utf8Prefix(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

void AppendJsonText(std::string_view text, std::string& out) {
  out += platform::json::Json(std::string(text))
             .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Appends the compact text of `value`, the text value of every member named
// `names` (any case) written as "***", until `out` holds more than `limit`
// bytes (a longer text is cut by the caller, so nothing past it is written);
// false when `value` nests deeper than kMaskDepth.
bool AppendMasked(const platform::json::Json& value, std::initializer_list<std::string_view> names,
                  std::size_t limit, std::string& out, int depth = 0) {
  if (depth > kMaskDepth) return false;
  if (value.is_object() || value.is_array()) {
    const bool object = value.is_object();
    out += object ? '{' : '[';
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (out.size() > limit) return true;
      if (it != value.begin()) out += ',';
      if (object) {
        AppendJsonText(it.key(), out);
        out += ':';
        if (IsMaskedName(it.key(), names) && it->is_string()) {
          out += "\"***\"";
          continue;
        }
      }
      if (!AppendMasked(*it, names, limit, out, depth + 1)) return false;
    }
    out += object ? '}' : ']';
  } else if (value.is_string()) {
    AppendJsonText(Utf8Prefix(value.get_ref<const std::string&>(), limit + 1), out);
  } else {
    out += value.dump();
  }
  return true;
}

// At most `limit` bytes of `text`, not cutting a UTF-8 sequence.
std::string Cut(std::string text, std::size_t limit) {
  if (text.size() <= limit) return text;
  const std::size_t total = text.size();
  text.resize(Utf8Prefix(text, limit).size());
  text += "... (" + std::to_string(total) + " bytes)";
  return text;
}

// "contract"."message" when it is a text that is not empty.
std::string ContractMessage(const platform::json::Json& reply) {
  if (!reply.is_object()) return "";
  auto contract = reply.find("contract");
  if (contract == reply.end() || !contract->is_object()) return "";
  auto message = contract->find("message");
  if (message == contract->end() || !message->is_string()) return "";
  return message->get<std::string>();
}

bool IsUnauthorized(const platform::json::Json& reply) {
  if (!reply.is_object()) return false;
  auto data = reply.find("data");
  return data != reply.end() && data->is_string() &&
         data->get_ref<const std::string&>() == ServerRequestHandler::kUnauthorized;
}

// The reply of a transfer that asked for its body parsed: its text and the
// worker's document (a client that parsed nothing leaves it to be parsed here).
ServerReply Arrived(HttpResponse& response) {
  if (!response.json) return ServerReply(std::move(response.body));
  return ServerReply(std::move(response.body), std::move(response.json));
}

// A plain failure callback as one that is also told the status.
ServerRequestHandler::OnFailedWithStatus IgnoringStatus(ServerRequestHandler::OnFailed onFailed) {
  if (!onFailed) return nullptr;
  return [onFailed = std::move(onFailed)](long, const std::string& message) { onFailed(message); };
}

bool IsRevalidation(std::string_view url) {
  return url.ends_with("/v0/auth/revalidateToken");
}

}  // namespace

ServerRequestHandler::ServerRequestHandler(platform::net::HttpClient& http,
                                           DataManager& dataManager)
    : http_(http), dataManager_(dataManager) {}

std::string ServerRequestHandler::ParsedReplyForLog(const ServerReply& reply,
                                                    std::string_view url) {
  const std::string& text = reply.Text();
  if (!reply.Parsed()) {
    return Cut(IsRevalidation(url) ? MaskRawMembers(text, {"token", "data"})
                                   : MaskRawMembers(text, {"token"}),
               kLogReplyLimit);
  }
  std::string out;
  const bool shown = IsRevalidation(url)
                         ? AppendMasked(reply.Document(), {"token", "data"}, kLogReplyLimit, out)
                         : AppendMasked(reply.Document(), {"token"}, kLogReplyLimit, out);
  if (!shown) return "(" + std::to_string(text.size()) + " bytes, nested too deep to show)";
  if (out.size() <= kLogReplyLimit) return out;
  out.resize(Utf8Prefix(out, kLogReplyLimit).size());
  return out + "... (" + std::to_string(text.size()) + " bytes)";
}

bool ServerRequestHandler::AddToken(bool tokenRequired, platform::net::Headers& headers) {
  if (!tokenRequired) return true;
  const std::string token = dataManager_.GetUserAuthToken();
  if (token.empty()) return false;
  headers.emplace_back("Authorization", "Bearer " + token);
  return true;
}

bool ServerRequestHandler::CheckAddress(const std::string& url, const char* logPrefix,
                                        const OnFailed& onFailed) {
  if (IsHttpUrl(url)) return true;
  engine::Log::Warning(logPrefix, "no backend address is set, the game is offline (", url, ")");
  if (onFailed) onFailed(kConnectionError);
  return false;
}

engine::Routine ServerRequestHandler::Exchange(std::string method, std::string url,
                                               std::string body, bool sendBody,
                                               OnSucceeded onSucceeded, OnFailedWithStatus onFailed,
                                               bool tokenRequired) {
  if (!IsHttpUrl(url)) {
    CheckAddress(url, "Request Failed: ", nullptr);
    if (onFailed) onFailed(0, kConnectionError);
    co_return;
  }
  platform::net::Headers headers;
  if (method != "GET") headers.emplace_back("Content-Type", "application/json");
  if (!AddToken(tokenRequired, headers)) {
    // Nothing is sent; the caller still hears of it, so a waiting panel closes.
    engine::Log::Warning("Request Not Sent: no login token is saved (", method, " ", UrlForLog(url),
                         ")");
    if (onFailed) onFailed(0, kTokenMissing);
    co_return;
  }

  auto pending = std::make_shared<Pending<HttpResponse>>();
  platform::net::HttpRequest request;
  request.method = method;
  request.url = url;
  request.headers = std::move(headers);
  if (sendBody) request.body = std::move(body);
  request.timeoutSeconds = timeout;
  request.maxResponseBytes = kMaxReplyBytes;
  request.parseJson = true;
  // Lives in this routine: a stopped routine cancels the transfer with it.
  platform::net::RequestHandle transfer =
      http_.Send(std::move(request), [pending](const HttpResponse& response) {
        pending->response = response;
        pending->done = true;
      });
  // The condition holds a plain pointer: a shared pointer captured in a
  // temporary of a co_await expression may be released twice by this compiler.
  const bool* arrived = &pending->done;
  co_await engine::WaitUntil([arrived] { return *arrived; });

  HttpResponse& response = pending->response;
  if (!response.TransportOk()) {
    engine::Log::Warning("Request Failed: ", response.error, " (", method, " ", UrlForLog(url),
                         ")");
    if (onFailed) onFailed(0, kConnectionError);
    co_return;
  }
  const ServerReply reply = Arrived(response);
  HandleReply(reply, response.status, onSucceeded, onFailed);
  engine::Log::Info("Url: ", UrlForLog(url), " \n- Response Data: ", ParsedReplyForLog(reply, url));
}

engine::Routine ServerRequestHandler::GetRequest(std::string url, OnSucceeded onSucceeded,
                                                 OnFailed onFailed, bool tokenRequired) {
  return Exchange("GET", std::move(url), {}, false, std::move(onSucceeded),
                  IgnoringStatus(std::move(onFailed)), tokenRequired);
}

engine::Routine ServerRequestHandler::PostRequest(std::string url, std::string jsonBody,
                                                  OnSucceeded onSucceeded, OnFailed onFailed,
                                                  bool tokenRequired) {
  return Exchange("POST", std::move(url), std::move(jsonBody), true, std::move(onSucceeded),
                  IgnoringStatus(std::move(onFailed)), tokenRequired);
}

engine::Routine ServerRequestHandler::PostRequestWithStatus(std::string url, std::string jsonBody,
                                                            OnSucceeded onSucceeded,
                                                            OnFailedWithStatus onFailed,
                                                            bool tokenRequired) {
  return Exchange("POST", std::move(url), std::move(jsonBody), true, std::move(onSucceeded),
                  std::move(onFailed), tokenRequired);
}

engine::Routine ServerRequestHandler::DeleteRequest(std::string url, OnSucceeded onSucceeded,
                                                    OnFailed onFailed, std::string jsonBody,
                                                    bool tokenRequired) {
  const bool sendBody = !jsonBody.empty();
  return Exchange("DELETE", std::move(url), std::move(jsonBody), sendBody, std::move(onSucceeded),
                  IgnoringStatus(std::move(onFailed)), tokenRequired);
}

engine::Routine ServerRequestHandler::UploadTexture(std::string url, std::string imageData,
                                                    OnSucceeded onSucceeded, OnFailed onFailed,
                                                    std::string fileName, bool tokenRequired) {
  if (!CheckAddress(url, "Upload Failed: ", onFailed)) co_return;
  if (imageData.empty()) {
    if (onFailed) onFailed(kImageEmpty);
    co_return;
  }
  platform::net::Headers headers;
  if (!AddToken(tokenRequired, headers)) {
    if (onFailed) onFailed(kTokenMissing);
    co_return;
  }

  auto pending = std::make_shared<Pending<HttpResponse>>();
  platform::net::RequestHandle transfer = http_.UploadImage(
      url, std::move(headers), std::move(imageData), std::move(fileName), "image/png", timeout,
      [pending](const HttpResponse& response) {
        pending->response = response;
        pending->done = true;
      },
      true);
  // The condition holds a plain pointer: a shared pointer captured in a
  // temporary of a co_await expression may be released twice by this compiler.
  const bool* arrived = &pending->done;
  co_await engine::WaitUntil([arrived] { return *arrived; });

  HttpResponse& response = pending->response;
  if (!response.Success()) {
    engine::Log::Warning("Upload Failed: ", response.FailureText(), " (", UrlForLog(url), ")");
    if (onFailed) onFailed(kConnectionError);
    co_return;
  }
  const ServerReply reply = Arrived(response);
  HandleResponseStatus(reply, onSucceeded, onFailed);
  engine::Log::Info("Upload Successful: ", ParsedReplyForLog(reply, url));
}

engine::Routine ServerRequestHandler::GetTexture(std::string url, OnTexture onSucceeded,
                                                 OnFailed onFailed, bool tokenRequired) {
  if (!CheckAddress(url, "Texture Download Failed: ", onFailed)) co_return;
  platform::net::Headers headers;
  if (!AddToken(tokenRequired, headers)) {
    if (onFailed) onFailed(kTokenMissing);
    co_return;
  }

  auto pending = std::make_shared<Pending<platform::net::ImageResponse>>();
  platform::net::RequestHandle transfer = http_.DownloadImage(
      url, std::move(headers), timeout, [pending](const platform::net::ImageResponse& response) {
        pending->response = response;
        pending->done = true;
      });
  // The condition holds a plain pointer: a shared pointer captured in a
  // temporary of a co_await expression may be released twice by this compiler.
  const bool* arrived = &pending->done;
  co_await engine::WaitUntil([arrived] { return *arrived; });

  const platform::net::ImageResponse& response = pending->response;
  if (!response.http.Success()) {
    engine::Log::Warning("Texture Download Failed: ", response.http.FailureText(), " (",
                         UrlForLog(url), ")");
    if (onFailed) onFailed(kConnectionError);
    co_return;
  }
  if (response.image) {
    engine::Log::Info("Texture Download Successful: ", UrlForLog(url));
    if (onSucceeded) onSucceeded(*response.image);
    co_return;
  }
  engine::Log::Warning("Texture Download Failed: ", UrlForLog(url));
  const auto reply = platform::json::Json::parse(response.http.body, nullptr, false);
  if (reply.is_discarded()) {
    if (onFailed) onFailed(kInvalidReply);
    co_return;
  }
  if (IsUnauthorized(reply)) UnauthorizedRequestHandler();
  const std::string message = ContractMessage(reply);
  if (onFailed) onFailed(message.empty() ? kUnexpectedError : message);
}

void ServerRequestHandler::HandleResponseStatus(const ServerReply& reply,
                                                const OnSucceeded& onSucceeded,
                                                const OnFailed& onFailed) {
  HandleReply(reply, 0, onSucceeded, IgnoringStatus(onFailed));
}

void ServerRequestHandler::HandleReply(const ServerReply& parsedReply, long status,
                                       const OnSucceeded& onSucceeded,
                                       const OnFailedWithStatus& onFailed) {
  const auto fail = [&](const std::string& message) {
    if (onFailed) onFailed(status, message);
  };
  if (IsBlank(parsedReply.Text())) {
    fail(kInvalidReply);
    return;
  }
  if (!parsedReply.Parsed()) {
    engine::Log::Warning("JSON Parse Error: ", parsedReply.Error());
    fail(kInvalidReply);
    return;
  }
  const platform::json::Json& reply = parsedReply.Document();
  if (!reply.is_object()) {
    engine::Log::Warning("JSON Parse Error: the reply is a JSON ", reply.type_name(),
                         ", not an object");
    fail(kInvalidReply);
    return;
  }
  auto succeed = reply.find("succeed");
  if (succeed != reply.end() && succeed->is_boolean() && succeed->get<bool>()) {
    if (onSucceeded) onSucceeded(parsedReply);
    return;
  }
  if (IsUnauthorized(reply)) UnauthorizedRequestHandler();
  const std::string message = ContractMessage(reply);
  fail(message.empty() ? kUnexpectedError : message);
}

void ServerRequestHandler::UnauthorizedRequestHandler() {
  engine::Log::Error("Unauthorized Request Handler");
  if (unvalidTokenRequestSent) return;
  APIManager* login = APIManager::instance();
  if (login == nullptr || !login->isActiveAndEnabled()) {
    engine::Log::Info("No login component yet: the re-login is left for the gameplay scene");
    return;
  }
  unvalidTokenRequestSent = true;
  if (dataManager_.GetUserPhoneNumber().empty()) {
    login->SendGuestAuth();
  } else {
    login->SendRealUserAuth();
  }
}

}  // namespace game
