/*
 * Serves a small HTTP and WebSocket server on one I/O thread of its own. A client trades the
 * secret key for a bearer token, trades that token for a connection token at negotiate, and then
 * opens the hub socket with both. Events arriving on the socket are queued for a HubEventWriter,
 * and the completion goes back once the writer reports the commit. HttpSession answers plain
 * requests and hands its TCP socket to a HubSocket on upgrade; both share one State, whose mutex
 * guards what callers on other threads set or read. Socket work asked for from outside is posted
 * to the I/O thread, and Stop must run to release the sessions that still hold the State.
 */
#include "tools/backend/src/AnalyticsHub.h"

#include <boost/asio.hpp>
#include <boost/beast.hpp>

#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <list>
#include <map>
#include <mutex>
#include <thread>

#include "platform/crypto/Crypto.h"
#include "tools/backend/src/Accounts.h"
#include "tools/backend/src/HubEventWriter.h"

namespace localbackend {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

// Ends each hub message. A WebSocket frame may carry several messages or part of one, so frames
// are split on this character and not taken as messages themselves.
constexpr char kSeparator = '\x1e';
// Bounds a single frame as well as the unfinished text kept between frames: 1 << 20 is 1,048,576
// bytes.
constexpr std::size_t kMaxPendingBytes = 1u << 20;
constexpr std::size_t kMaxUserIdLength = 64;
// A negotiation whose socket never comes is forgotten after this long, and
// no more than kMaxNegotiations wait at once (both settable by tests).
constexpr double kNegotiationLifetimeSeconds = 60;
// Checked against the whole map, so negotiations whose socket is already open take up room as well
// as waiting ones.
constexpr std::size_t kMaxNegotiations = 10000;
constexpr int64_t kMaxTokens = 100000;
// What a test may record of the traffic, at most (see RecordTraffic).
constexpr std::size_t kMaxRecorded = 100000;

// Once the list is full further items are dropped, so a recording holds the first kMaxRecorded
// items and not the latest. Callers hold the state's mutex.
template <typename T>
void Record(bool on, std::vector<T>& list, T item) {
  if (on && list.size() < kMaxRecorded) list.push_back(std::move(item));
}

// Tokens are stored and looked up by this digest, so the database file never holds a usable token.
// Storing and looking up must keep using the same function, or issued tokens stop matching.
std::string Digest(const std::string& token) {
  return platform::crypto::ToHex(platform::crypto::Sha256(token));
}

bool SameText(const std::string& a, const std::string& b) {
  // Compared in full whatever the first difference, so the time says nothing.
  unsigned char differ = a.size() == b.size() ? 0 : 1;
  const std::string& longer = a.size() >= b.size() ? a : b;
  for (std::size_t i = 0; i < longer.size(); ++i) {
    const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    differ |= static_cast<unsigned char>(x ^ y);
  }
  return differ == 0;
}

// The value of `name` in a query ("a=1&id=x"), percent-decoded.
std::optional<std::string> QueryValue(std::string_view query, std::string_view name) {
  // The first pair with a matching name wins, and a pair without '=' is skipped. Names are
  // compared as sent, without decoding. For "a=1&id=x%2By" and "id" the result is "x+y": the
  // escape becomes '+' and is not then turned into a space.
  while (!query.empty()) {
    const auto amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    const auto eq = pair.find('=');
    if (pair.substr(0, eq) != name || eq == std::string_view::npos) continue;
    std::string out;
    std::string_view value = pair.substr(eq + 1);
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (value[i] == '%' && i + 2 < value.size()) {
        const std::string hex(value.substr(i + 1, 2));
        char* end = nullptr;
        const long code = std::strtol(hex.c_str(), &end, 16);
        // Both characters must be hex digits for the escape to count; otherwise the '%' is kept as
        // plain text and decoding goes on with the next character, so "%zz" stays "%zz".
        if (end == hex.c_str() + 2) {
          out += static_cast<char>(code);
          i += 2;
          continue;
        }
      }
      out += value[i] == '+' ? ' ' : value[i];
    }
    return out;
  }
  return std::nullopt;
}

// The scheme is matched with exact case and one space, and a header with nothing after it counts
// as no token.
std::optional<std::string> Bearer(const http::request<http::string_body>& req) {
  const auto raw = req[http::field::authorization];
  const std::string_view header(raw.data(), raw.size());
  constexpr std::string_view prefix = "Bearer ";
  if (header.size() <= prefix.size() || header.substr(0, prefix.size()) != prefix)
    return std::nullopt;
  return std::string(header.substr(prefix.size()));
}

}  // namespace

// Shared by the hub object, the I/O thread and the sessions through shared_ptr. Pending handlers
// inside `io` hold sessions, which hold this State, which owns `io`: that circle is broken when
// Stop resets `io`.
struct AnalyticsHub::State : std::enable_shared_from_this<AnalyticsHub::State> {
  explicit State(BackendStore& s) : store(s) {}

  BackendStore& store;
  // Guards the settings, the recordings, `negotiated`, `enders` and `open`. It is not recursive,
  // and ending a socket takes it, so the controllers in `enders` must be called with it released.
  mutable std::mutex mutex;
  std::string secretKey;
  int homeStatus = 200;
  std::string configReply = R"({"isEnabled":true})";
  // When one of these optional replies is set it stands in for the hub's own answer; nullopt
  // brings the normal handling back.
  std::optional<std::pair<int, std::string>> authReply;
  std::optional<std::string> negotiateReply;
  std::optional<std::string> handshakeReply;
  double tokenLifetimeSeconds = 3600;
  double negotiationLifetimeSeconds = kNegotiationLifetimeSeconds;
  std::size_t maxNegotiations = kMaxNegotiations;
  double pingSeconds = 15;
  double clientTimeoutSeconds = 30;

  // Gates the four lists below and clientCloseFrames. authRequests and negotiations are counted
  // whether it is on or not.
  bool record = false;
  std::vector<std::string> received;
  std::vector<std::string> sent;
  std::vector<Upgrade> upgrades;
  std::vector<std::string> authUserIds;
  int authRequests = 0;
  int negotiations = 0;
  struct Negotiated {
    std::string userId;
    std::string connectionId;
    // Set when a socket claims the entry. From then on the lifetime sweep in Negotiate leaves it
    // alone and the HubSocket's destructor removes it.
    bool used = false;
    Clock::time_point made;
  };
  std::map<std::string, Negotiated> negotiated;  // by connection token
  // What can be done to the open sockets (run on the I/O thread).
  enum class Control { Cut, Close, Send };
  using Controller = std::function<void(Control, const std::string&)>;
  // A list, because each socket keeps an iterator to its own entry and erases it on leaving; the
  // other iterators must stay valid when that happens.
  std::list<Controller> enders;
  int clientCloseFrames = 0;
  std::size_t open = 0;

  std::string host = "127.0.0.1";
  int port = 0;
  std::unique_ptr<asio::io_context> io;
  std::optional<tcp::acceptor> acceptor;
  std::thread thread;
  // Set while the hub runs; stopped after the I/O thread, so every event
  // read is written.
  std::unique_ptr<HubEventWriter> writer;

  // The user of a valid, unexpired token.
  std::optional<std::string> UserOfToken(const std::string& token) {
    // Expiry is part of the query, so an expired token is refused even while its row still exists.
    // A token whose expiry equals the current millisecond is already invalid.
    return store.With([&](platform::db::Database& db) -> std::optional<std::string> {
      auto find = db.Prepare(
          "SELECT user_id FROM analytics_tokens WHERE token_digest = ?1 AND expires_ms > ?2");
      find.Bind(1, Digest(token)).Bind(2, UnixMillisNow());
      if (!find.Step()) return std::nullopt;
      return find.ColumnText(0);
    });
  }

  // Queues the event of `dto` for the writer; `stored` hears when it is in.
  void Keep(const std::string& connectionId, const nlohmann::json& dto,
            HubEventWriter::Stored stored) {
    // A missing field or one that isn't a string becomes an empty string, so an incomplete event
    // is still stored.
    auto text = [&](const char* name) {
      auto it = dto.find(name);
      return it != dto.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    HubEventWriter::Row row;
    // `extras` is a string that itself contains JSON. It is parsed here just to lift out the event
    // number: {"TVRNX_EventNumberInClient":7} gives 7. Text that doesn't parse leaves the row's
    // default number, and the raw string is stored either way.
    const auto extras = nlohmann::json::parse(text("extras"), nullptr, false);
    if (extras.is_object()) {
      auto it = extras.find("TVRNX_EventNumberInClient");
      if (it != extras.end() && it->is_number_integer()) row.eventNumber = it->get<int64_t>();
    }
    auto type = dto.find("eventType");
    if (type != dto.end() && type->is_number_integer()) row.eventType = type->get<int64_t>();
    // The time and the connection id come from the hub; the remaining fields are taken as the
    // event gives them.
    row.receivedMs = UnixMillisNow();
    row.connectionId = connectionId;
    row.userId = text("userId");
    row.sessionId = text("sessionId");
    row.name = text("name");
    row.body = text("body");
    row.extras = text("extras");
    row.utc = text("utcRegistrationDateTime");
    writer->Add(std::move(row), std::move(stored));
  }
};

namespace {

using StatePtr = std::shared_ptr<AnalyticsHub::State>;
using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

// Keep-alive follows the request, which later decides in HttpSession::Reply whether the connection
// is read again. prepare_payload must come after the body is set, as it derives the content length
// from it.
Response JsonResponse(const Request& req, int status, const std::string& body) {
  Response res{static_cast<http::status>(status), req.version()};
  res.set(http::field::content_type, "application/json; charset=utf-8");
  res.keep_alive(req.keep_alive());
  res.body() = body;
  res.prepare_payload();
  return res;
}

std::string ErrorBody(const std::string& message) {
  return nlohmann::json{{"error", message}}.dump();
}

// Checks the key, settles which user id the client gets and issues a token for it. The settings
// are copied under the lock first, so the mutex isn't held during the database work.
Response Authenticate(AnalyticsHub::State& state, const Request& req) {
  std::optional<std::pair<int, std::string>> override;
  std::string key;
  double lifetime = 0;
  {
    std::lock_guard lock(state.mutex);
    ++state.authRequests;
    override = state.authReply;
    key = state.secretKey;
    lifetime = state.tokenLifetimeSeconds;
  }
  // With exceptions turned off, bad JSON gives a value that isn't an object, so `text` finds
  // nothing and the request ends in the 400 below.
  const nlohmann::json body = nlohmann::json::parse(req.body(), nullptr, false);
  auto text = [&](const char* name) -> std::optional<std::string> {
    if (!body.is_object()) return std::nullopt;
    auto it = body.find(name);
    if (it == body.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  const auto userId = text("VevivedivUserId");
  {
    std::lock_guard lock(state.mutex);
    Record(state.record, state.authUserIds, userId.value_or("<none>"));
  }
  if (override) return JsonResponse(req, override->first, override->second);
  const auto secret = text("VevivedivSecretKey");
  if (!userId || !secret || text("Role") != std::optional<std::string>("Player") ||
      userId->size() > kMaxUserIdLength)
    return JsonResponse(req, 400, ErrorBody("The request is not valid"));
  // An empty configured key refuses everyone; without this test a client sending an empty secret
  // would match it.
  if (key.empty() || !SameText(*secret, key))
    return JsonResponse(req, 401, ErrorBody("The secret key is not valid"));

  const std::string token = platform::crypto::ToHex(platform::crypto::RandomBytes(32));
  const std::string id = state.store.With([&](platform::db::Database& db) {
    std::string chosen = *userId;
    bool known = false;
    if (!chosen.empty()) {
      auto find = db.Prepare("SELECT 1 FROM analytics_users WHERE id = ?1");
      find.Bind(1, chosen);
      known = find.Step();
    }
    // An id is kept if the table already has it. An empty or unknown one is replaced by a fresh
    // GUID, so the client has to use the id in the reply and not the one it sent.
    if (!known) {
      chosen = platform::crypto::NewGuid();
      db.Prepare("INSERT INTO analytics_users (id, created_ms) VALUES (?1, ?2)")
          .Bind(1, chosen)
          .Bind(2, UnixMillisNow())
          .Run();
    }
    // Expired tokens go as new ones come, and at most kMaxTokens stay valid
    // (the oldest give way): the key that authenticates ships with the game.
    const int64_t now = UnixMillisNow();
    db.Prepare("DELETE FROM analytics_tokens WHERE expires_ms <= ?1").Bind(1, now).Run();
    // Leaves room for the row inserted next. With a highest rowid of 100005 the limit is 100005 -
    // 99999 = 6, so rows 1 to 6 go, at most 99999 remain and the insert makes 100000. Gaps left by
    // expired tokens just mean fewer remain.
    db.Prepare(
          "DELETE FROM analytics_tokens WHERE rowid <= (SELECT MAX(rowid) FROM "
          "analytics_tokens) - ?1")
        .Bind(1, kMaxTokens - 1)
        .Run();
    db.Prepare(
          "INSERT INTO analytics_tokens (token_digest, user_id, expires_ms) VALUES (?1, ?2, ?3)")
        .Bind(1, Digest(token))
        .Bind(2, chosen)
        .Bind(3, now + static_cast<int64_t>(lifetime * 1000))
        .Run();
    return chosen;
  });
  return JsonResponse(req, 200,
                      nlohmann::ordered_json{{"userVevivedivId", id}, {"jwtToken", token}}.dump());
}

Response Negotiate(AnalyticsHub::State& state, const Request& req) {
  {
    std::lock_guard lock(state.mutex);
    ++state.negotiations;
    // A canned reply is sent without checking the bearer token and without registering a
    // negotiation, so a connection token inside it opens no socket unless it was registered
    // earlier.
    if (state.negotiateReply) return JsonResponse(req, 200, *state.negotiateReply);
  }
  const auto token = Bearer(req);
  const auto user = token ? state.UserOfToken(*token) : std::nullopt;
  if (!user) return JsonResponse(req, 401, ErrorBody("Unauthorized"));
  // The two ids have different uses: the connection token is what the client presents on upgrade
  // and is the map key, while the connection id is stored with the events.
  const std::string connectionToken = platform::crypto::ToHex(platform::crypto::RandomBytes(16));
  const std::string connectionId = platform::crypto::ToHex(platform::crypto::RandomBytes(8));
  {
    std::lock_guard lock(state.mutex);
    const auto now = Clock::now();
    const auto lifetime = std::chrono::duration<double>(state.negotiationLifetimeSeconds);
    // Waiting entries are swept here, when the next negotiation arrives, and not by a timer. With
    // the default of 60 seconds, an unused entry made 61 seconds ago goes now. The sweep comes
    // before the size check so that stale entries don't cause a 503.
    std::erase_if(state.negotiated, [&](const auto& entry) {
      return !entry.second.used && now - entry.second.made >= lifetime;
    });
    if (state.negotiated.size() >= state.maxNegotiations)
      return JsonResponse(req, 503, ErrorBody("Too many connections"));
    // The user is kept with the entry because the upgrade must come with a token of that same
    // user.
    state.negotiated[connectionToken] = {*user, connectionId, false, now};
  }
  nlohmann::ordered_json reply = {
      {"connectionToken", connectionToken},
      {"connectionId", connectionId},
      {"negotiateVersion", 1},
      {"availableTransports",
       {{{"transport", "WebSockets"}, {"transferFormats", {"Text", "Binary"}}}}}};
  return JsonResponse(req, 200, reply.dump());
}

// Matches the path without its query, together with the method. A known path with another method
// gets 404 as well. WebSocket upgrades don't come through here; HttpSession::OnRequest takes them
// out first.
Response Route(AnalyticsHub::State& state, const Request& req) {
  const std::string_view target(req.target().data(), req.target().size());
  const std::string_view path = target.substr(0, target.find('?'));
  if (path == "/api/Home" && req.method() == http::verb::get) {
    int status = 200;
    {
      std::lock_guard lock(state.mutex);
      status = state.homeStatus;
    }
    return JsonResponse(req, status, R"({"status":"ok"})");
  }
  if (path == "/api/Auth" && req.method() == http::verb::post) return Authenticate(state, req);
  if (path == "/api/Configs/Initial" && req.method() == http::verb::get) {
    std::lock_guard lock(state.mutex);
    return JsonResponse(req, 200, state.configReply);
  }
  if (path == "/hubs/DataHub/negotiate" && req.method() == http::verb::post)
    return Negotiate(state, req);
  return JsonResponse(req, 404, ErrorBody("Not found"));
}

// One hub socket after the upgrade.
class HubSocket : public std::enable_shared_from_this<HubSocket> {
 public:
  // Created after the negotiation was marked used. The pending read, write and timer handlers hold
  // shared pointers to the socket; it is destroyed when the last of them is gone.
  HubSocket(StatePtr state, tcp::socket socket, std::string connectionId,
            std::string connectionToken)
      : state_(std::move(state)),
        ws_(std::move(socket)),
        timer_(ws_.get_executor()),
        connectionId_(std::move(connectionId)),
        connectionToken_(std::move(connectionToken)) {}
  // The negotiation ends with its socket.
  ~HubSocket() {
    // Also runs when the WebSocket accept fails, so a client must negotiate again after a failed
    // upgrade. It takes the mutex, so the last reference to a socket must not be dropped while the
    // mutex is held.
    std::lock_guard lock(state_->mutex);
    state_->negotiated.erase(connectionToken_);
  }
  HubSocket(const HubSocket&) = delete;
  HubSocket& operator=(const HubSocket&) = delete;

  void Accept(Request req) {
    auto self = shared_from_this();
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    ws_.read_message_max(kMaxPendingBytes);
    ws_.async_accept(req, [self](beast::error_code ec) {
      if (ec) return;
      self->Opened();
    });
  }

 private:
  void Opened() {
    std::lock_guard lock(state_->mutex);
    ++state_->open;
    // The controller holds a weak pointer: a strong one would keep the socket alive from State's
    // list, and copies of that list are also taken by the control methods.
    ender_ = state_->enders.insert(
        state_->enders.end(),
        [weak = weak_from_this()](AnalyticsHub::State::Control control, const std::string& text) {
          auto self = weak.lock();
          if (!self) return;
          if (control == AnalyticsHub::State::Control::Send) return self->Send(text);
          // Close passes the text, even an empty one, and leads to an orderly close; Cut passes
          // null and drops the connection at once.
          self->End(control == AnalyticsHub::State::Control::Close ? &text : nullptr);
        });
    registered_ = true;
    // Both clocks start here, so a client that never sends its handshake is cut after the client
    // timeout too.
    lastReceived_ = lastSent_ = Clock::now();
    Read();
    Tick();
  }

  // Keeps one read outstanding and starts the next after the messages of the last frame are
  // handled. Text after the last separator waits in pending_ for the next frame.
  void Read() {
    auto self = shared_from_this();
    ws_.async_read(buffer_, [self](beast::error_code ec, std::size_t) {
      if (ec) {
        // A clean WebSocket close is reported as this error, which tells a client that sent its
        // close frame from one whose connection just broke.
        if (ec == websocket::error::closed) self->NoteCloseFrame();
        return self->Unregister();
      }
      std::string text = beast::buffers_to_string(self->buffer_.data());
      self->buffer_.consume(self->buffer_.size());
      self->lastReceived_ = Clock::now();
      {
        std::lock_guard lock(self->state_->mutex);
        Record(self->state_->record, self->state_->received, text);
      }
      self->pending_ += text;
      if (self->pending_.size() > kMaxPendingBytes) return self->Cut();
      // Messages are taken by offset and the consumed part dropped once, so a
      // frame packed with small messages costs its length, not its square.
      std::size_t start = 0;
      // For "AAA", a separator and "BB", the first find gives 3, Handle gets "AAA" and start
      // becomes 4; no second separator is found, the first 4 characters are dropped and "BB"
      // stays. A message that ends the socket stops the loop, so those behind it are not handled.
      for (auto end = self->pending_.find(kSeparator); end != std::string::npos && !self->ending_;
           end = self->pending_.find(kSeparator, start)) {
        const std::string message = self->pending_.substr(start, end - start);
        start = end + 1;
        self->Handle(message);
      }
      self->pending_.erase(0, start);
      if (!self->ending_) self->Read();
    });
  }

  // The first message must be the handshake; later ones are told apart by their integer `type`.
  // Events are passed on to State::Keep, and an ill-formed message cuts the connection without a
  // reply.
  void Handle(const std::string& message) {
    const nlohmann::json json = nlohmann::json::parse(message, nullptr, false);
    if (!handshaken_) {
      std::optional<std::string> reply;
      {
        std::lock_guard lock(state_->mutex);
        reply = state_->handshakeReply;
      }
      // A `type` field marks an ordinary hub message, so a client that skips the handshake is
      // turned away here.
      const bool valid = json.is_object() && !json.contains("type") &&
                         json.value("protocol", "") == "json" && json.value("version", 0) == 1;
      if (!valid) {
        Send(ErrorBody("The handshake is not valid") + kSeparator);
        return CloseAfterWrites();
      }
      handshaken_ = true;
      // The test override replaces the answer to a valid handshake; an invalid one still gets the
      // error above.
      Send(reply.value_or("{}") + kSeparator);
      return;
    }
    if (!json.is_object() || !json.contains("type") || !json["type"].is_number_integer())
      return Cut();
    const int type = json["type"].get<int>();
    if (type == 7) return CloseAfterWrites();
    if (type != 1) return;  // pings and anything else
    const std::string target = json.value("target", "");
    const auto arguments = json.find("arguments");
    const bool stored = target == "ReceiveAnyEvent" && arguments != json.end() &&
                        arguments->is_array() && arguments->size() == 1 &&
                        (*arguments)[0].is_object();
    const auto id = json.find("invocationId");
    // An invocation without a string id expects no answer: its event is stored, or its mistake
    // ignored, in silence.
    const bool wantsCompletion = id != json.end() && id->is_string();
    if (!stored) {
      if (wantsCompletion) SendCompletion(*id, "Unknown hub method or arguments");
      return;
    }
    HubEventWriter::Stored done;
    if (wantsCompletion) {
      // Answered once the event is committed, back on this socket's thread.
      done = [weak = weak_from_this(), executor = ws_.get_executor(),
              id = id->get<std::string>()](bool committed) {
        asio::post(executor, [weak, id, committed] {
          if (auto self = weak.lock())
            self->SendCompletion(id, committed ? "" : "The event could not be stored");
        });
      };
    }
    state_->Keep(connectionId_, (*arguments)[0], std::move(done));
  }

  // A completion for `id`: its result (null) when `error` is empty.
  void SendCompletion(const nlohmann::json& id, const std::string& error) {
    nlohmann::ordered_json completion = {{"type", 3}, {"invocationId", id}};
    if (error.empty()) {
      completion["result"] = nullptr;
    } else {
      completion["error"] = error;
    }
    Send(completion.dump() + kSeparator);
  }

  void Send(std::string text) {
    // Once the socket is ending, new text is dropped unless the ending came through
    // CloseAfterWrites, which lets the queue run out first.
    if (ending_ && !closeAfterWrites_) return;
    {
      std::lock_guard lock(state_->mutex);
      Record(state_->record, state_->sent, text);
    }
    lastSent_ = Clock::now();
    outgoing_.push_back(std::move(text));
    // A size of 1 means no write is running, so one is started. With more queued, the handler of
    // the running write carries on; the stream allows one write at a time.
    if (outgoing_.size() == 1) WriteNext();
  }

  void WriteNext() {
    auto self = shared_from_this();
    ws_.text(true);
    // The buffer points into the front string, so it stays in the queue until the write is over.
    // Adding to the back of a deque doesn't move it.
    ws_.async_write(asio::buffer(outgoing_.front()), [self](beast::error_code ec, std::size_t) {
      self->outgoing_.pop_front();
      if (ec) return self->Cut();
      if (!self->outgoing_.empty()) return self->WriteNext();
      if (self->closeAfterWrites_) self->CloseNow();
    });
  }

  // With an empty queue the close starts now; otherwise WriteNext starts it after the last
  // message, so the client still gets the reply or close message queued before it.
  void CloseAfterWrites() {
    ending_ = true;
    closeAfterWrites_ = true;
    if (outgoing_.empty()) CloseNow();
  }

  void CloseNow() {
    auto self = shared_from_this();
    ws_.async_close(websocket::close_code::normal, [self](beast::error_code ec) {
      // A close handshake that completes means the client sent its close frame.
      if (!ec) self->NoteCloseFrame();
      self->Cut();
    });
  }

  void NoteCloseFrame() {
    // One close can be seen twice, by the pending read and by the finished close handshake, but
    // must count once.
    if (closeFrameNoted_) return;
    closeFrameNoted_ = true;
    std::lock_guard lock(state_->mutex);
    if (state_->record) ++state_->clientCloseFrames;
  }

  // The close message has to be queued before CloseAfterWrites, which would otherwise find an
  // empty queue and close without it.
  void End(const std::string* error) {
    if (error == nullptr) return Cut();
    if (ending_) return;
    nlohmann::ordered_json close = {{"type", 7}, {"error", *error}, {"allowReconnect", true}};
    Send(close.dump() + kSeparator);
    CloseAfterWrites();
  }

  // Checks the two deadlines every 100 ms and reads the settings afresh each time, so a changed
  // ping or timeout also reaches open sockets. With the defaults, 15 seconds without sending leads
  // to a ping and 30 seconds without receiving to a cut. Any Send puts the next ping off.
  void Tick() {
    auto self = shared_from_this();
    timer_.expires_after(std::chrono::milliseconds(100));
    timer_.async_wait([self](beast::error_code ec) {
      if (ec || self->cut_) return;
      double ping = 15, timeout = 30;
      {
        std::lock_guard lock(self->state_->mutex);
        ping = self->state_->pingSeconds;
        timeout = self->state_->clientTimeoutSeconds;
      }
      const auto now = Clock::now();
      if (std::chrono::duration<double>(now - self->lastReceived_).count() >= timeout)
        return self->Cut();
      if (self->handshaken_ && !self->ending_ &&
          std::chrono::duration<double>(now - self->lastSent_).count() >= ping)
        self->Send(std::string(R"({"type":6})") + kSeparator);
      self->Tick();
    });
  }

  // Drops the connection without a close frame. Closing the socket makes the pending operations
  // finish with errors, which releases their hold on this object; cut_ keeps the repeated calls
  // from those handlers harmless.
  void Cut() {
    if (cut_) return;
    cut_ = true;
    ending_ = true;
    beast::error_code ignored;
    timer_.cancel();
    beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(ws_).socket().close(ignored);
    Unregister();
  }

  void Unregister() {
    // A failed read comes here without going through Cut, so the timer must be stopped here as
    // well; its handler would otherwise go on holding the socket.
    if (!cut_) {
      cut_ = true;
      timer_.cancel();
    }
    std::lock_guard lock(state_->mutex);
    // ender_ is valid just while registered_ is true. Several handlers may end the same socket,
    // and a second pass would erase a dead iterator and count `open` down twice.
    if (!registered_) return;
    registered_ = false;
    --state_->open;
    state_->enders.erase(ender_);
  }

  StatePtr state_;
  websocket::stream<beast::tcp_stream> ws_;
  asio::steady_timer timer_;
  std::string connectionId_;
  std::string connectionToken_;
  beast::flat_buffer buffer_;
  std::string pending_;
  std::deque<std::string> outgoing_;
  std::list<AnalyticsHub::State::Controller>::iterator ender_;
  bool registered_ = false;
  bool handshaken_ = false;
  bool ending_ = false;
  bool closeAfterWrites_ = false;
  bool cut_ = false;
  bool closeFrameNoted_ = false;
  Clock::time_point lastReceived_;
  Clock::time_point lastSent_;
};

// One HTTP connection: requests one after another, or the upgrade to the hub.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(StatePtr state, tcp::socket socket)
      : state_(std::move(state)), stream_(std::move(socket)) {}

  void Read() {
    auto self = shared_from_this();
    // The request is cleared because the same member serves each request on the connection. The 30
    // seconds cover waiting for the next request too, so an idle keep-alive connection is closed
    // after that.
    request_ = {};
    stream_.expires_after(std::chrono::seconds(30));
    http::async_read(stream_, buffer_, request_, [self](beast::error_code ec, std::size_t) {
      if (ec) return self->Shut();
      self->OnRequest();
    });
  }

 private:
  void OnRequest() {
    if (websocket::is_upgrade(request_)) return Upgrade();
    Reply(Route(*state_, request_));
  }

  // Checks the path, then the negotiation, then the token's user, and hands the TCP socket over to
  // a HubSocket. A refusal is answered over HTTP and closes the connection.
  void Upgrade() {
    const std::string_view target(request_.target().data(), request_.target().size());
    AnalyticsHub::Upgrade upgrade;
    upgrade.target = std::string(target);
    for (const auto& field : request_)
      upgrade.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    {
      std::lock_guard lock(state_->mutex);
      Record(state_->record, state_->upgrades, std::move(upgrade));
    }
    const auto query = target.find('?') == std::string_view::npos
                           ? std::string_view()
                           : target.substr(target.find('?') + 1);
    if (target.substr(0, target.find('?')) != "/hubs/DataHub")
      return Reply(JsonResponse(request_, 404, ErrorBody("Not found")), false);
    const auto id = QueryValue(query, "id");
    const auto token = Bearer(request_);
    const auto user = token ? state_->UserOfToken(*token) : std::nullopt;
    std::string connectionId;
    {
      // Finding the entry and marking it used happen under one lock, so a connection token can be
      // claimed by one socket at a time. The token lookup is done before, keeping the database
      // call outside the lock.
      std::lock_guard lock(state_->mutex);
      auto found = id ? state_->negotiated.find(*id) : state_->negotiated.end();
      if (found == state_->negotiated.end())
        return Reply(JsonResponse(request_, 404, ErrorBody("No such connection")), false);
      if (found->second.used)
        return Reply(JsonResponse(request_, 409, ErrorBody("The connection is in use")), false);
      if (!user || *user != found->second.userId)
        return Reply(JsonResponse(request_, 401, ErrorBody("Unauthorized")), false);
      found->second.used = true;
      connectionId = found->second.connectionId;
    }
    // The HTTP read deadline must not carry over to the hub socket, which has its own timeouts.
    stream_.expires_never();
    // `id` has a value here, since without one the lookup gives end() and the 404 has been sent.
    // No further read is started, so this session ends once the socket is released.
    std::make_shared<HubSocket>(state_, stream_.release_socket(), connectionId, *id)
        ->Accept(std::move(request_));
  }

  void Reply(Response response, bool keepAlive = true) {
    auto self = shared_from_this();
    // Kept in a member because the write is asynchronous and refers to the response until its
    // handler runs.
    response_ = std::make_shared<Response>(std::move(response));
    if (!keepAlive) response_->keep_alive(false);
    http::async_write(stream_, *response_, [self](beast::error_code ec, std::size_t) {
      if (ec || !self->response_->keep_alive()) return self->Shut();
      self->Read();
    });
  }

  void Shut() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.socket().close(ignored);
  }

  StatePtr state_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  Request request_;
  std::shared_ptr<Response> response_;
};

// Accepts one connection, starts its session and queues itself again. Closing the acceptor in Stop
// ends the chain through the error branch.
void AcceptNext(const StatePtr& state) {
  state->acceptor->async_accept([state](beast::error_code ec, tcp::socket socket) {
    if (ec) return;  // the acceptor was closed
    std::make_shared<HttpSession>(state, std::move(socket))->Read();
    AcceptNext(state);
  });
}

}  // namespace

// The statements can be run again on an existing file. analytics_tokens must stay an ordinary
// rowid table, as Authenticate removes the oldest tokens by rowid; the index serves the removal by
// expiry.
std::vector<std::string> AnalyticsHub::Schema() {
  return {
      "CREATE TABLE IF NOT EXISTS analytics_users (id TEXT PRIMARY KEY, created_ms INTEGER NOT "
      "NULL)",
      "CREATE TABLE IF NOT EXISTS analytics_tokens (token_digest TEXT PRIMARY KEY, user_id TEXT "
      "NOT NULL, expires_ms INTEGER NOT NULL)",
      "CREATE INDEX IF NOT EXISTS analytics_tokens_expiry ON analytics_tokens (expires_ms)",
      "CREATE TABLE IF NOT EXISTS analytics_events (id INTEGER PRIMARY KEY AUTOINCREMENT, "
      "received_ms INTEGER NOT NULL, connection_id TEXT NOT NULL, user_id TEXT NOT NULL, "
      "session_id TEXT NOT NULL, event_type INTEGER NOT NULL, name TEXT NOT NULL, body TEXT NOT "
      "NULL, extras TEXT NOT NULL, event_number INTEGER NOT NULL, utc TEXT NOT NULL)",
  };
}

AnalyticsHub::AnalyticsHub(BackendStore& store, std::string secretKey)
    : state_(std::make_shared<State>(store)) {
  state_->secretKey = std::move(secretKey);
}

// The I/O thread holds the State too, so letting go of state_ alone would leave the server
// running.
AnalyticsHub::~AnalyticsHub() {
  Stop();
}

// Returns true at once if the hub already runs, whatever host and port are given. Failures before
// the thread starts undo the acceptor and then the context it depends on, so Start can be tried
// again.
bool AnalyticsHub::Start(const std::string& host, int port, std::string* error) {
  auto fail = [&](std::string why) {
    if (error != nullptr) *error = std::move(why);
    state_->acceptor.reset();
    state_->io.reset();
    return false;
  };
  if (state_->thread.joinable()) return true;
  // Port 0 means the port of the last run, so a stopped hub comes back at the same URL. On the
  // first start that is still 0 and the system picks a free one, which is read back after
  // listening.
  if (port == 0) port = state_->port;
  state_->host = host;
  state_->io = std::make_unique<asio::io_context>();
  beast::error_code ec;
  const auto address = asio::ip::make_address(host, ec);
  if (ec) return fail("bad host " + host);
  state_->acceptor.emplace(*state_->io);
  const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
  state_->acceptor->open(endpoint.protocol(), ec);
  if (!ec) state_->acceptor->set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) state_->acceptor->bind(endpoint, ec);
  if (!ec) state_->acceptor->listen(asio::socket_base::max_listen_connections, ec);
  if (ec) return fail("cannot listen: " + ec.message());
  state_->port = state_->acceptor->local_endpoint().port();
  AcceptNext(state_);
  // Must exist before the thread starts, since the first event handled there uses it without a
  // check. AcceptNext above just queues work; nothing runs until io->run().
  state_->writer = std::make_unique<HubEventWriter>(state_->store);
  state_->thread = std::thread([state = state_] { state->io->run(); });
  return true;
}

// Closes the acceptor and cuts the sockets on the I/O thread, ends that thread, then stops the
// writer and frees the context. The caller waits for the thread, so it must not be called from
// there.
void AnalyticsHub::Stop() {
  if (!state_->thread.joinable()) return;
  std::promise<void> done;
  asio::post(*state_->io, [state = state_, &done] {
    beast::error_code ignored;
    if (state->acceptor) state->acceptor->close(ignored);
    std::list<AnalyticsHub::State::Controller> enders;
    {
      std::lock_guard lock(state->mutex);
      // Copied, because cutting a socket takes the mutex and erases its entry from the list being
      // walked.
      enders = state->enders;
    }
    for (auto& end : enders) end(AnalyticsHub::State::Control::Cut, "");
    done.set_value();
  });
  done.get_future().wait();
  // Idle keep-alive connections would wait for their read deadline: stop now.
  state_->io->stop();
  state_->thread.join();
  // Its completions are posted to the stopped I/O context and dropped with it.
  state_->writer->Stop();
  state_->writer.reset();
  state_->acceptor.reset();
  // Destroys the handlers that never ran, and with them the sessions they hold. That comes before
  // the lock below because HubSocket's destructor takes the same mutex. The writer went first, as
  // its completions are posted to this context.
  state_->io.reset();
  std::lock_guard lock(state_->mutex);
  // Covers a socket that opened after the cut above but before the context stopped, which never
  // unregistered itself.
  state_->enders.clear();
  state_->open = 0;
}

bool AnalyticsHub::Running() const {
  return state_->thread.joinable();
}

int AnalyticsHub::Port() const {
  return state_->port;
}

// Ends with a slash, so paths are appended without one. The port is the real one after a
// successful Start.
std::string AnalyticsHub::BaseUrl() const {
  return "http://" + state_->host + ":" + std::to_string(state_->port) + "/";
}

void AnalyticsHub::RecordTraffic(bool on) {
  std::lock_guard lock(state_->mutex);
  state_->record = on;
}
void AnalyticsHub::SetHomeStatus(int status) {
  std::lock_guard lock(state_->mutex);
  state_->homeStatus = status;
}
void AnalyticsHub::SetConfigReply(std::string body) {
  std::lock_guard lock(state_->mutex);
  state_->configReply = std::move(body);
}
void AnalyticsHub::SetAuthReply(std::optional<std::pair<int, std::string>> reply) {
  std::lock_guard lock(state_->mutex);
  state_->authReply = std::move(reply);
}
void AnalyticsHub::SetNegotiateReply(std::optional<std::string> body) {
  std::lock_guard lock(state_->mutex);
  state_->negotiateReply = std::move(body);
}
void AnalyticsHub::SetHandshakeReply(std::optional<std::string> message) {
  std::lock_guard lock(state_->mutex);
  state_->handshakeReply = std::move(message);
}
// Applies to tokens issued from now on, as the expiry is stored with each token. 0 makes new
// tokens expired from the start.
void AnalyticsHub::SetTokenLifetimeSeconds(double seconds) {
  std::lock_guard lock(state_->mutex);
  state_->tokenLifetimeSeconds = seconds;
}
// Takes effect at the next negotiation. A lifetime of 0 drops the waiting entries then, and a
// limit of 0 answers with 503.
void AnalyticsHub::SetNegotiationLimits(double lifetimeSeconds, std::size_t most) {
  std::lock_guard lock(state_->mutex);
  state_->negotiationLifetimeSeconds = lifetimeSeconds;
  state_->maxNegotiations = most;
}
// Counts entries past their lifetime too, until a new negotiation sweeps them out.
std::size_t AnalyticsHub::WaitingNegotiations() const {
  std::lock_guard lock(state_->mutex);
  return std::count_if(state_->negotiated.begin(), state_->negotiated.end(),
                       [](const auto& entry) { return !entry.second.used; });
}
void AnalyticsHub::SetPingSeconds(double seconds) {
  std::lock_guard lock(state_->mutex);
  state_->pingSeconds = seconds;
}
void AnalyticsHub::SetClientTimeoutSeconds(double seconds) {
  std::lock_guard lock(state_->mutex);
  state_->clientTimeoutSeconds = seconds;
}
// Tokens already issued stay valid; the key matters just when a client authenticates.
void AnalyticsHub::SetSecretKey(std::string key) {
  std::lock_guard lock(state_->mutex);
  state_->secretKey = std::move(key);
}

namespace {

// Runs `work` on the I/O thread and waits for it, which is why capturing by reference is enough.
// Does nothing if the hub isn't running. Must not be called from the I/O thread, which would wait
// for itself, nor alongside Stop, which ends that thread.
void RunOnIo(const StatePtr& state, std::function<void()> work) {
  if (!state->thread.joinable()) return;
  std::promise<void> done;
  asio::post(*state->io, [&] {
    work();
    done.set_value();
  });
  done.get_future().wait();
}

}  // namespace

// Clients see a lost connection with no close message, and the hub goes on accepting new ones.
void AnalyticsHub::DropConnections() {
  RunOnIo(state_, [state = state_] {
    std::list<AnalyticsHub::State::Controller> enders;
    {
      std::lock_guard lock(state->mutex);
      enders = state->enders;
    }
    for (auto& end : enders) end(AnalyticsHub::State::Control::Cut, "");
  });
}

// Returns when the close messages are queued, not when the sockets are closed. Sockets already
// ending are left as they are.
void AnalyticsHub::CloseConnections(const std::string& error) {
  RunOnIo(state_, [state = state_, error] {
    std::list<AnalyticsHub::State::Controller> enders;
    {
      std::lock_guard lock(state->mutex);
      enders = state->enders;
    }
    for (auto& end : enders) end(AnalyticsHub::State::Control::Close, error);
  });
}

// The text goes out exactly as given, so the caller adds the message separator. Sockets that
// haven't completed the handshake get it too.
void AnalyticsHub::SendToConnections(const std::string& message) {
  RunOnIo(state_, [state = state_, message] {
    std::list<AnalyticsHub::State::Controller> enders;
    {
      std::lock_guard lock(state->mutex);
      enders = state->enders;
    }
    for (auto& send : enders) send(AnalyticsHub::State::Control::Send, message);
  });
}

// Counts just the closes seen while traffic recording was on.
int AnalyticsHub::ClientCloseFrames() const {
  std::lock_guard lock(state_->mutex);
  return state_->clientCloseFrames;
}

std::vector<std::string> AnalyticsHub::ReceivedFrames() const {
  std::lock_guard lock(state_->mutex);
  return state_->received;
}
std::vector<std::string> AnalyticsHub::SentFrames() const {
  std::lock_guard lock(state_->mutex);
  return state_->sent;
}
std::vector<AnalyticsHub::Upgrade> AnalyticsHub::Upgrades() const {
  std::lock_guard lock(state_->mutex);
  return state_->upgrades;
}
std::vector<std::string> AnalyticsHub::AuthUserIds() const {
  std::lock_guard lock(state_->mutex);
  return state_->authUserIds;
}
int AnalyticsHub::AuthRequests() const {
  std::lock_guard lock(state_->mutex);
  return state_->authRequests;
}
int AnalyticsHub::Negotiations() const {
  std::lock_guard lock(state_->mutex);
  return state_->negotiations;
}
// Counts sockets from the finished upgrade on, before the hub handshake.
std::size_t AnalyticsHub::OpenConnections() const {
  std::lock_guard lock(state_->mutex);
  return state_->open;
}

std::vector<AnalyticsHub::StoredEvent> AnalyticsHub::Events() const {
  // Comes before the query, which could otherwise miss events the writer still holds. After Stop
  // there is no writer, and the rows are read straight from the store.
  if (state_->writer) state_->writer->Drain();
  return state_->store.With([](platform::db::Database& db) {
    std::vector<StoredEvent> events;
    // The column numbers below follow the order of this list, so a new column is best added at its
    // end. Rows from earlier runs on the same store are included, in the order they were inserted.
    auto rows = db.Prepare(
        "SELECT user_id, session_id, event_type, name, body, extras, event_number, connection_id "
        "FROM analytics_events ORDER BY id");
    while (rows.Step()) {
      StoredEvent event;
      event.userId = rows.ColumnText(0);
      event.sessionId = rows.ColumnText(1);
      event.eventType = static_cast<int>(rows.ColumnInt(2));
      event.name = rows.ColumnText(3);
      event.body = rows.ColumnText(4);
      event.extras = rows.ColumnText(5);
      event.eventNumber = rows.ColumnInt(6);
      event.connectionId = rows.ColumnText(7);
      events.push_back(std::move(event));
    }
    return events;
  });
}

}  // namespace localbackend
