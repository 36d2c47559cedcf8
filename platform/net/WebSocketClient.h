#pragma once
// A WebSocket client (ws:// and wss://) on Boost.Beast. The network work runs on
// the client's own I/O thread; every event (open, message, close, error) is
// handed to the main thread through an engine::MainThreadQueue, so callbacks
// run there, when the frame loop drains the queue.
//
// Each connection ends with exactly one onClose: after a normal close with the
// peer's code and reason, after a failure with 1006 (preceded by onError).
// TLS peers are always verified (a CA file may be given, e.g. for tests).

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/MainThreadQueue.h"
#include "platform/net/HttpClient.h"

namespace platform::net {

enum class WebSocketState { Closed, Connecting, Open, Closing };

class WebSocketClient {
 public:
  struct Options {
    std::string caFile;
    double connectTimeoutSeconds = 10;
    std::size_t maxMessageBytes = 16u << 20;
    std::string userAgent = "boardgame";
  };

  std::function<void()> onOpen;
  std::function<void(const std::string& text)> onMessage;
  std::function<void(int code, const std::string& reason)> onClose;
  std::function<void(const std::string& error)> onError;

  // `queue` must outlive the client.
  explicit WebSocketClient(engine::MainThreadQueue& queue);
  WebSocketClient(engine::MainThreadQueue& queue, Options options);
  // Drops the connection; no callback runs after this, even for queued events.
  ~WebSocketClient();
  WebSocketClient(const WebSocketClient&) = delete;
  WebSocketClient& operator=(const WebSocketClient&) = delete;

  // Starts connecting (only from Closed). False for a URL that is not ws/wss or
  // for bad headers; nothing is queued then.
  bool Connect(const std::string& url, const Headers& headers = {});
  // Queues a text message (only while Open).
  bool Send(std::string text);
  // Blocks up to `seconds` until every message queued so far has been written
  // to the network (or dropped with its connection); true when none is left.
  // For a bounded flush at shutdown, not for use during play.
  bool WaitUntilSent(double seconds);
  // Closes with a close frame (or abandons a connection still being made).
  void Close(int code = 1000, const std::string& reason = "");
  // The state as the main thread has seen it through the events so far.
  WebSocketState State() const;

  struct Impl;  // shared with the I/O thread

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::net
