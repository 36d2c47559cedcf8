// The facade's connectivity probes: the network interfaces, one HTTP GET, one
// ICMP echo and one name resolution. Each answers a short text that the
// session report carries; a failure answers "Exception:{kind}:{message}".

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Registry.h"
#include "platform/net/HttpClient.h"
#include "sdk/Vevivediv/Vevivediv.h"
#include "sdk/Vevivediv/VevivedivConsole.h"

namespace game {
namespace {

// Joins the parts with colons: "PingException" and "no address" give "Exception:PingException:no
// address". The message may itself contain colons, so a reader should split at the first two only.
std::string ExceptionText(std::string_view kind, std::string_view message) {
  return "Exception:" + std::string(kind) + ":" + std::string(message);
}

// The name of an HTTP status: its standard reason phrase without spaces, or
// the number for a status that has none.
std::string StatusName(long status) {
  struct Entry {
    long status;
    const char* name;
  };
  static constexpr Entry kNames[] = {
      {100, "Continue"},
      {101, "SwitchingProtocols"},
      {102, "Processing"},
      {103, "EarlyHints"},
      {200, "OK"},
      {201, "Created"},
      {202, "Accepted"},
      {203, "NonAuthoritativeInformation"},
      {204, "NoContent"},
      {205, "ResetContent"},
      {206, "PartialContent"},
      {207, "MultiStatus"},
      {208, "AlreadyReported"},
      {226, "IMUsed"},
      {300, "MultipleChoices"},
      {301, "MovedPermanently"},
      {302, "Found"},
      {303, "SeeOther"},
      {304, "NotModified"},
      {305, "UseProxy"},
      {307, "TemporaryRedirect"},
      {308, "PermanentRedirect"},
      {400, "BadRequest"},
      {401, "Unauthorized"},
      {402, "PaymentRequired"},
      {403, "Forbidden"},
      {404, "NotFound"},
      {405, "MethodNotAllowed"},
      {406, "NotAcceptable"},
      {407, "ProxyAuthenticationRequired"},
      {408, "RequestTimeout"},
      {409, "Conflict"},
      {410, "Gone"},
      {411, "LengthRequired"},
      {412, "PreconditionFailed"},
      {413, "RequestEntityTooLarge"},
      {414, "RequestUriTooLong"},
      {415, "UnsupportedMediaType"},
      {416, "RequestedRangeNotSatisfiable"},
      {417, "ExpectationFailed"},
      {421, "MisdirectedRequest"},
      {422, "UnprocessableEntity"},
      {423, "Locked"},
      {424, "FailedDependency"},
      {426, "UpgradeRequired"},
      {428, "PreconditionRequired"},
      {429, "TooManyRequests"},
      {431, "RequestHeaderFieldsTooLarge"},
      {451, "UnavailableForLegalReasons"},
      {500, "InternalServerError"},
      {501, "NotImplemented"},
      {502, "BadGateway"},
      {503, "ServiceUnavailable"},
      {504, "GatewayTimeout"},
      {505, "HttpVersionNotSupported"},
      {506, "VariantAlsoNegotiates"},
      {507, "InsufficientStorage"},
      {508, "LoopDetected"},
      {510, "NotExtended"},
      {511, "NetworkAuthenticationRequired"},
  };
  for (const Entry& entry : kNames)
    if (entry.status == status) return entry.name;
  // Reached when the table has no entry: 418 gives "418".
  return std::to_string(status);
}

// The host of a URL ("https://user@host:443/path" -> "host"); a text without a
// scheme is taken as the host itself, up to its first '/'.
std::string HostOf(const std::string& url) {
  std::string_view rest = url;
  if (auto scheme = rest.find("://"); scheme != std::string_view::npos)
    rest = rest.substr(scheme + 3);
  // The path is cut off before the search for '@', or "host/a@b" would yield "b".
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  if (!rest.empty() && rest.front() == '[') {
    auto close = rest.find(']');
    // The brackets are stripped for the resolver: in "[::1]:80" the closing bracket is at index 4,
    // so three characters from index 1 give "::1". Without a closing bracket the rest of the text
    // is taken.
    return std::string(rest.substr(1, close == std::string_view::npos ? close : close - 1));
  }
  // An IPv6 address without brackets is cut at its first colon, so "::1" gives an empty host,
  // which the callers report as an error.
  return std::string(rest.substr(0, rest.find(':')));
}

// An HTTP probe in flight: the client, kept only for this request and moved
// along by a frame hook of the engine. `hookAlive` tells the probe whether the
// hook still exists (the engine may go first).
struct HttpProbe {
  // Shared because the waiting coroutine reads it after the probe itself has been destroyed.
  std::shared_ptr<bool> hookAlive = std::make_shared<bool>(true);
  std::unique_ptr<platform::net::HttpClient> client;
  platform::net::RequestHandle request;

  // The flag falls before the request is cancelled: cancelling releases the callback, which can
  // resume the waiting coroutine at once, and that coroutine must already see that its hook is
  // gone.
  ~HttpProbe() {
    *hookAlive = false;
    request.Cancel();
    client.reset();
  }
};

// ICMP echo over a datagram socket (no raw-socket rights needed), made on
// first use and kept until the engine registry's reset.
class Pinger {
 public:
  // Counted from the sending of the echo, so the name lookup before it is not covered.
  static constexpr int kTimeoutMs = 2000;

  // errno is read right after the socket call because socket_ is declared before error_, and
  // members are initialised in declaration order. Swapping the declarations would store an
  // unrelated error.
  Pinger() : socket_(::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP)), error_(errno) {}
  ~Pinger() {
    if (socket_ >= 0) ::close(socket_);
  }
  Pinger(const Pinger&) = delete;
  Pinger& operator=(const Pinger&) = delete;

  // Blocks the calling thread for the name lookup and then for up to two seconds of waiting. The
  // answer is "Success:{ms}", "TimedOut:0" or an exception text.
  std::string Ping(const std::string& host) {
    // A socket that could not be made is not tried again by this object, so the same error comes
    // back until the registry's reset discards it.
    if (socket_ < 0) return ExceptionText("PingException", std::strerror(error_));
    addrinfo hints{};
    // The socket is IPv4, so the lookup is restricted to addresses it can send to.
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &found); rc != 0 || !found)
      return ExceptionText("PingException", rc != 0 ? ::gai_strerror(rc) : "no address");
    // Takes the first address found, and copies it because the list is freed next.
    sockaddr_in target = *reinterpret_cast<sockaddr_in*>(found->ai_addr);
    ::freeaddrinfo(found);

    icmphdr echo{};
    echo.type = ICMP_ECHO;
    // The first echo carries 1, and the 16-bit counter wraps from 65535 to 0. Identifier and
    // checksum stay zero here, as Linux fills them in for this kind of socket.
    echo.un.echo.sequence = htons(++sequence_);
    const auto sent = std::chrono::steady_clock::now();
    if (::sendto(socket_, &echo, sizeof echo, 0, reinterpret_cast<sockaddr*>(&target),
                 sizeof target) < 0)
      return ExceptionText("PingException", std::strerror(errno));
    pollfd wait{socket_, POLLIN, 0};
    const auto deadline = sent + std::chrono::milliseconds(kTimeoutMs);
    while (true) {
      // Recomputed on each turn, so unrelated replies cannot prolong the wait: if one arrives
      // after 1500 ms, the next poll gets 500 ms at most.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      // The duration is cut to whole milliseconds, so less than one millisecond left counts as
      // expired.
      if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0)
        return "TimedOut:0";
      // A datagram ICMP socket delivers the message without its IP header, so the ICMP header is
      // at the start of the buffer.
      icmphdr reply{};
      if (::recv(socket_, &reply, sizeof reply, 0) < 0)
        return ExceptionText("PingException", std::strerror(errno));
      // The socket outlives a call, so a late reply to an earlier, timed-out echo can turn up
      // here; its sequence differs and the loop goes on. Both values are in network byte order and
      // need no conversion.
      if (reply.type == ICMP_ECHOREPLY && reply.un.echo.sequence == echo.un.echo.sequence) break;
    }
    // Whole milliseconds, rounded down: a round trip of 0.8 ms gives "Success:0".
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - sent)
                        .count();
    return "Success:" + std::to_string(ms);
  }

 private:
  int socket_;
  int error_;
  uint16_t sequence_ = 0;
};

// One holder shared by the probe and the reset hook. It is returned by reference so that either
// can replace its content; after a reset the next ping opens a new socket and numbers from 1
// again.
std::unique_ptr<Pinger>& ThePinger() {
  static std::unique_ptr<Pinger> pinger;
  return pinger;
}

[[maybe_unused]] const bool kResetWithRegistry = [] {
  engine::Registry::AddResetHook([] { ThePinger().reset(); });
  return true;
}();

}  // namespace

bool Vevivediv::CheckConnStatusFromNetworkInterface() {
  ifaddrs* list = nullptr;
  // On failure no list was allocated, so there is nothing to free.
  if (::getifaddrs(&list) != 0) return false;
  bool available = false;
  for (ifaddrs* it = list; it != nullptr && !available; it = it->ifa_next) {
    const unsigned flags = it->ifa_flags;
    // IFF_UP says the interface is switched on, IFF_RUNNING that it is operational; an enabled
    // port with no cable normally has only the first. The loop ends at the first interface that
    // passes.
    available = (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
  }
  ::freeifaddrs(list);
  return available;
}

// Sends the request, gives it to a frame hook that pumps it, and waits for the reply. Bad input, a
// missing engine and transport errors come back as text instead of ending the task with an error.
Task<std::string> Vevivediv::CheckConnStatusWithHttpClient(std::string URL,
                                                           engine::TimeSpan timeout) {
  // rfind with position 0 tests the prefix only, and is case-sensitive.
  if (URL.rfind("http://", 0) != 0 && URL.rfind("https://", 0) != 0)
    co_return ExceptionText("UriFormatException", "not an http or https address");
  // The frame loop is what moves the transfer along; without it the wait would not end.
  engine::Engine* loop = engine::Engine::Current();
  if (loop == nullptr)
    co_return ExceptionText("InvalidOperationException", "no frame loop to run the request");

  platform::net::HttpClient::Options options;
  const double seconds = timeout.TotalSeconds();
  // Zero or a negative time-out keeps the HTTP client's default.
  if (seconds > 0) options.defaultTimeoutSeconds = seconds;
  auto probe = std::make_shared<HttpProbe>();
  probe->client = std::make_unique<platform::net::HttpClient>(options);
  // Only the request holds the source: a request dropped unanswered (the
  // engine going first) ends the wait with an error instead of leaving it.
  TaskCompletionSource<platform::net::HttpResponse> source;
  Task<platform::net::HttpResponse> reply = source.GetTask();
  probe->request =
      probe->client->Get(URL, {}, 0, [source](const platform::net::HttpResponse& response) mutable {
        source.SetResult(response);
      });
  // A coroutine's locals live on across co_await, so this copy must be given up by hand. Otherwise
  // the frame itself would keep the source alive, and a dropped request would leave the wait
  // hanging.
  source = {};
  // Copied out now, because the local pointer to the probe is released before the wait.
  std::shared_ptr<bool> hookAlive = probe->hookAlive;
  const int hook =
      loop->AddFrameHook(engine::FramePhase::BeforeUpdate, [probe] { probe->client->Pump(); });
  probe.reset();  // the hook owns the request from here on

  std::string answer;
  try {
    platform::net::HttpResponse response = co_await reply;
    // A received status counts as an answer even when it is an error: 503 gives
    // "ServiceUnavailable". For transport failures the error text picks the kind, and "imeout"
    // matches both "Timeout" and "timeout".
    answer = response.TransportOk()
                 ? StatusName(response.status)
                 : ExceptionText(response.error.find("imeout") != std::string::npos ||
                                         response.error.find("timed out") != std::string::npos
                                     ? "TaskCanceledException"
                                     : "HttpRequestException",
                                 response.error);
  } catch (const std::exception& error) {
    // Reached when the request was dropped unanswered, as when the engine goes first.
    answer = ExceptionText("HttpRequestException", error.what());
  }
  // A false flag means that the hook went with its engine, so the loop pointer must not be used.
  // Otherwise removing the hook releases the probe and with it the HTTP client.
  if (*hookAlive) loop->RemoveFrameHook(hook);
  co_return answer;
}

std::string Vevivediv::CheckConnStatusWithPing(const std::string& URL) {
  std::unique_ptr<Pinger>& pinger = ThePinger();
  // The reference makes this assignment fill the shared holder, so later pings reuse the socket.
  if (!pinger) pinger = std::make_unique<Pinger>();
  const std::string host = HostOf(URL);
  if (host.empty()) return ExceptionText("PingException", "no host in the address");
  return pinger->Ping(host);
}

// Blocks the calling thread until the resolver answers.
std::string Vevivediv::CheckConnStatusWithDnsLookup(const std::string& URL) {
  const std::string host = HostOf(URL);
  if (host.empty()) return ExceptionText("SocketException", "no host in the address");
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Without a socket type the resolver would list each address once per type.
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_CANONNAME;
  addrinfo* found = nullptr;
  if (int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &found); rc != 0)
    return ExceptionText("SocketException", ::gai_strerror(rc));
  // The canonical name is given in the first entry only, and the host asked for stands in when
  // there is none. It is copied into a string before the list is freed.
  std::string resolved = found && found->ai_canonname ? found->ai_canonname : host;
  std::vector<std::string> addresses;
  for (addrinfo* it = found; it != nullptr; it = it->ai_next) {
    char text[INET6_ADDRSTRLEN] = {};
    // IPv4 and IPv6 entries keep the address at different places in different structures, so the
    // family decides which one is read.
    const void* raw =
        it->ai_family == AF_INET
            ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(it->ai_addr)->sin_addr)
            : static_cast<const void*>(
                  &reinterpret_cast<const sockaddr_in6*>(it->ai_addr)->sin6_addr);
    if (::inet_ntop(it->ai_family, raw, text, sizeof text) == nullptr) continue;
    // Repeated addresses are dropped, and the resolver's order is kept.
    if (std::find(addresses.begin(), addresses.end(), text) == addresses.end())
      addresses.emplace_back(text);
  }
  ::freeaddrinfo(found);
  std::string joined;
  for (const std::string& address : addresses) joined += (joined.empty() ? "" : ", ") + address;
  VevivedivConsole::WriteLine("[Vevivediv]: Host (" + host + ") addresses: " + joined);
  return resolved;
}

}  // namespace game
