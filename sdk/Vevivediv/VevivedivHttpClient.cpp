/*
 * Turns a path into a request below the base address and hands back a task that the response
 * callback completes. The transport client and the handles of running requests sit in a core
 * shared with a frame hook, which pumps the transfers and then discards finished handles. When the
 * engine goes first, the core drops its handles, which releases the callbacks and ends the waiting
 * tasks with an error.
 */
#include "sdk/Vevivediv/VevivedivHttpClient.h"

#include <utility>

namespace game {
namespace {

platform::net::HttpClient::Options ClientOptions(const VevivedivHttpClient::Options& options) {
  platform::net::HttpClient::Options out;
  out.caFile = options.caFile;
  // Zero or a negative value leaves the transport's own default in place.
  if (options.timeoutSeconds > 0) out.defaultTimeoutSeconds = options.timeoutSeconds;
  return out;
}

}  // namespace

void VevivedivHttpClient::Core::Pump() {
  client.Pump();
  // Erasing waits until the pump has returned, so a callback that sends another request appends to
  // the vector while nothing walks over it.
  std::erase_if(requests, [](const platform::net::RequestHandle& r) { return !r.Active(); });
}

void VevivedivHttpClient::Core::DropAll() {
  // Dropping a request resumes whoever waited for it, which may send another.
  while (!requests.empty()) {
    // The handles are moved out before they are destroyed, because a resumed waiter may push a new
    // request into the member vector. The loop's next turn drops that one too.
    std::vector<platform::net::RequestHandle> dropped = std::move(requests);
    requests.clear();
    dropped.clear();
  }
}

VevivedivHttpClient::VevivedivHttpClient(std::string baseUrl, Options options)
    : baseUrl_(std::move(baseUrl)),
      options_(std::move(options)),
      core_(std::make_shared<Core>(ClientOptions(options_))),
      // The hook keeps the core while it pumps: a reply may end its owner.
      pump_([core = core_] { core->Pump(); },
            [weak = std::weak_ptr<Core>(core_)] {
              // The weak pointer finds nothing if the core has already ended, and then there is
              // nothing to drop.
              if (auto core = weak.lock()) core->DropAll();
            }) {}

Task<platform::net::HttpResponse> VevivedivHttpClient::Get(const std::string& path,
                                                           platform::net::Headers headers) {
  platform::net::HttpRequest request;
  request.method = "GET";
  request.url = ResolveBelow(baseUrl_, path);
  request.headers = std::move(headers);
  return Send(std::move(request));
}

Task<platform::net::HttpResponse> VevivedivHttpClient::PostJson(const std::string& path,
                                                                std::string body,
                                                                platform::net::Headers headers) {
  platform::net::HttpRequest request;
  request.method = "POST";
  request.url = ResolveBelow(baseUrl_, path);
  // Appended after the caller's own headers, which are kept.
  headers.emplace_back("Content-Type", "application/json; charset=utf-8");
  request.headers = std::move(headers);
  request.body = std::move(body);
  return Send(std::move(request));
}

Task<platform::net::HttpResponse> VevivedivHttpClient::Send(platform::net::HttpRequest request) {
  request.timeoutSeconds = options_.timeoutSeconds;
  TaskCompletionSource<platform::net::HttpResponse> source;
  Task<platform::net::HttpResponse> reply = source.GetTask();
  // Only the request holds the source from here on: a request dropped
  // unanswered (the client going) ends the task with an error.
  core_->requests.push_back(core_->client.Send(
      std::move(request), [source](const platform::net::HttpResponse& response) mutable {
        source.SetResult(response);
      }));
  return reply;
}

std::string ResolveBelow(const std::string& baseUrl, const std::string& path) {
  if (baseUrl.empty() || baseUrl.back() == '/') return baseUrl + path;
  return baseUrl + "/" + path;
}

bool IsSecureOrLoopback(const std::string& url) {
  std::string_view rest = url;
  if (rest.starts_with("https://")) return true;
  if (!rest.starts_with("http://")) return false;
  rest.remove_prefix(7);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (rest.find('@') != std::string_view::npos) return false;
  std::string_view host;
  if (rest.starts_with("[")) {
    // The brackets stay in the host, to match "[::1]" below. Without a closing bracket npos + 1
    // wraps to 0, the host is empty and the answer is false.
    host = rest.substr(0, rest.find(']') + 1);
  } else {
    host = rest.substr(0, rest.find(':'));
  }
  if (host == "localhost" || host == "[::1]") return true;
  if (!host.starts_with("127.")) return false;
  // Only digits and dots: "127.evil.example" is not this machine.
  return host.find_first_not_of("0123456789.") == std::string_view::npos;
}

}  // namespace game
