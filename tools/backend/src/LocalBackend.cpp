/*
 * Runs the backend's life cycle from opening its data to shutting down. Start opens the store,
 * applies each feature's schema, collects routes, binds, starts the listening thread and the
 * features' own listeners, then polls /health until it answers. A failure on the way goes through
 * Stop, which also serves the destructor, so Stop has to cope with a half-built state. The
 * listening thread shares the server and an atomic flag with the object that owns it.
 */
#include "tools/backend/src/LocalBackend.h"

#include <httplib.h>

#include <chrono>

#include "engine/core/Log.h"
#include "tools/backend/src/Envelope.h"
#include "tools/backend/src/GuardedServer.h"
#include "tools/backend/src/RequestGuard.h"

namespace localbackend {

// DefaultFeatures reads options_, not the moved-from parameter; this relies on options_ being
// declared before features_.
LocalBackend::LocalBackend(BackendOptions options)
    : options_(std::move(options)), features_(DefaultFeatures(options_)) {}

LocalBackend::~LocalBackend() {
  Stop();
}

// Start is where schemas, routes and listeners are set up, so a feature added to a running backend
// is not served until a later Start.
void LocalBackend::AddFeature(std::unique_ptr<Feature> feature) {
  features_.push_back(std::move(feature));
}

std::string LocalBackend::BaseUrl() const {
  return std::string(options_.tls ? "https://" : "http://") + options_.host + ":" +
         std::to_string(port_);
}

bool LocalBackend::Start(std::string* error) {
  // Logs the reason, hands it to the caller if asked, and undoes whatever Start had set up so far.
  auto fail = [&](std::string why) {
    engine::Log::Error("Local backend: ", why);
    if (error != nullptr) *error = std::move(why);
    Stop();
    return false;
  };
  if (running_) return true;
  std::string why;
  if (!store_.Open(options_.dataDir, &why)) return fail("cannot open its data: " + why);

  // Starts from an empty table, so a Start after a Stop does not register each route a second
  // time.
  routes_ = RouteTable{};
  routes_.SetFeature("core");
  routes_.Get("/health", [](const httplib::Request&, httplib::Response& res) {
    ReplyJson(res, 200, {{"status", "ok"}});
  });
  // The base address answers, so the game's server probe finds the backend.
  routes_.Get("/", [](const httplib::Request&, httplib::Response& res) {
    ReplyJson(res, 200, {{"status", "ok"}});
  });
  // A feature's tables are created before its routes are added, and all of this happens before the
  // port is bound, so no request can meet a missing table.
  for (auto& feature : features_) {
    if (!store_.Apply(feature->Schema(), &why))
      return fail("schema of " + feature->Name() + ": " + why);
    routes_.SetFeature(feature->Name());
    feature->AddRoutes(routes_, store_);
  }
  for (const auto& clash : routes_.Clashes())
    engine::Log::Warning("Local backend: route added twice: ", clash);

  server_ = MakeGuardedServer(options_.tls, options_.limits, why);
  if (!server_ || !server_->is_valid()) return fail(why.empty() ? "cannot create the server" : why);
  ServeRoutes(*server_, routes_, options_.limits);
  server_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // Only fills in replies without a body; a message that a handler has already written is kept.
    if (res.body.empty()) {
      const int status = res.status;
      ReplyFail(res, status, status == 404 ? "Not found" : "Request failed");
    }
  });
  server_->set_exception_handler(
      [](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
        // The exception's text goes to the log, while the client gets a fixed message.
        std::string what = "unknown error";
        try {
          if (ep) std::rethrow_exception(ep);
        } catch (const std::exception& e) {
          what = e.what();
        } catch (...) {
        }
        engine::Log::Error("Local backend: ", req.method, " ", req.path, " failed: ", what);
        ReplyFail(res, 500, "Internal error");
      });

  // Both ways of binding end in one test: a failed bind gives -1, and port_ is put back to 0
  // before the error is reported.
  if (options_.port == 0) {
    port_ = server_->bind_to_any_port(options_.host);
  } else {
    port_ = server_->bind_to_port(options_.host, options_.port) ? options_.port : -1;
  }
  if (port_ <= 0) {
    port_ = 0;
    return fail("cannot listen on " + options_.host + ":" + std::to_string(options_.port));
  }
  RaiseBacklog(*server_);
  // Set once the listening loop has returned. Stop needs it because a loop that ended at once may
  // never be seen running.
  listenEnded_ = std::make_shared<std::atomic<bool>>(false);
  thread_ = std::thread([server = server_.get(), ended = listenEnded_] {
    server->listen_after_bind();
    *ended = true;
  });
  running_ = true;
  for (auto& feature : features_) {
    if (!feature->StartListener(options_.host, store_, &why))
      return fail(feature->Name() + " did not start: " + why);
  }
  if (!WaitUntilReady()) return fail("did not answer on " + BaseUrl());
  engine::Log::Info("Local backend listening on ", BaseUrl());
  return true;
}

// A running server is not enough; /health must answer 200 as well. The deadline is checked between
// probes, so a slow last probe, with its one-second timeouts, can carry the wait past it.
bool LocalBackend::WaitUntilReady() {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(long(options_.readyTimeoutSeconds * 1000));
  while (std::chrono::steady_clock::now() < deadline) {
    if (server_->is_running()) {
      std::unique_ptr<httplib::ClientImpl> probe;
      if (options_.tls) {
        auto tls = std::make_unique<httplib::SSLClient>(options_.host, port_);
        // Our own server on loopback: only asking whether it is up.
        tls->enable_server_certificate_verification(false);
        probe = std::move(tls);
      } else {
        probe = std::make_unique<httplib::ClientImpl>(options_.host, port_);
      }
      probe->set_connection_timeout(1, 0);
      probe->set_read_timeout(1, 0);
      if (auto res = probe->Get("/health"); res && res->status == 200) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// The backend keeps ownership; the pointer is good for as long as the backend lives.
Feature* LocalBackend::FindFeature(const std::string& name) const {
  for (const auto& feature : features_)
    if (feature->Name() == name) return feature.get();
  return nullptr;
}

std::vector<std::pair<std::string, std::string>> LocalBackend::Listeners() const {
  std::vector<std::pair<std::string, std::string>> listeners;
  for (const auto& feature : features_) {
    std::string url = feature->ListenerUrl();
    if (!url.empty()) listeners.emplace_back(feature->Name(), std::move(url));
  }
  return listeners;
}

// The order matters: feature listeners first, then the server's thread, then the server that
// thread points to, and the store last, once these no longer use it. After an early failure or an
// earlier Stop the thread is not joinable, so server_, which may be null, is not touched.
void LocalBackend::Stop() {
  for (auto& feature : features_) feature->StopListener();
  if (thread_.joinable()) {
    // stop() only takes effect once the listening loop runs; wait for it.
    while (!server_->is_running() && !*listenEnded_)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server_->stop();
    thread_.join();
  }
  server_.reset();
  store_.Close();
  running_ = false;
}

}  // namespace localbackend
