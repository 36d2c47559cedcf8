/*
 * Turns setting changes, events and crash reports into records in the service's own event log, and
 * hands answers to callers through the main-thread queue. The two asynchronous calls work out
 * their answer at once and post only its delivery, so later changes to the object do not alter it.
 * Posted tasks share the alive_ flag, which the destructor clears, so an answer still queued by
 * then is dropped.
 */
#include "platform/outside/AppAnalytics.h"

#include "platform/crypto/Crypto.h"
#include "platform/fs/PersistedId.h"

namespace platform::outside {

namespace {

// 32 lower-case hex digits (16 random bytes).
std::string NewInstanceId() {
  return crypto::ToHex(crypto::RandomBytes(16));
}

// Checks an id for the form NewInstanceId makes; a 36-character GUID with dashes already fails on
// its length.
bool LooksLikeInstanceId(std::string_view id) {
  if (id.size() != 32) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

const char* ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "UnavailableOther";
}

AppAnalytics::AppAnalytics(engine::MainThreadQueue& queue, const std::filesystem::path& dataDir,
                           Now now, DependencyStatus answer)
    : queue_(queue),
      dataDir_(dataDir),
      log_("AppAnalytics", dataDir, std::move(now)),
      answer_(answer) {}

AppAnalytics::~AppAnalytics() {
  *alive_ = false;
}

void AppAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  log_.Record("dependencies", ToString(answer_));
  // The shared pointer is copied, so the flag outlives the object and the task can still read it
  // after destruction.
  queue_.Post([alive = alive_, answer = answer_, done = std::move(done)] {
    if (*alive && done) done(answer);
  });
}

void AppAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
  collection_ = enabled;
  log_.Record("collection", enabled ? "on" : "off");
}

void AppAnalytics::SetCrashlyticsUncaughtExceptionFatal(bool fatal) {
  fatal_ = fatal;
  log_.Record("crash", fatal ? "uncaught-fatal" : "uncaught-nonfatal");
}

void AppAnalytics::SetUserId(const std::string& id) {
  userId_ = id;
  log_.Record("user", id);
}

void AppAnalytics::GetAnalyticsInstanceIdAsync(InstanceIdCallback done) {
  std::optional<std::string> id;
  if (!instanceIdFails_) {
    // The first request that is not set to fail settles the id, and later ones reuse it without
    // going back to the file.
    if (instanceId_.empty()) {
      instanceId_ = dataDir_.empty()
                        ? NewInstanceId()  // kept in memory only
                        : LoadOrCreateId(dataDir_ / "AppAnalyticsInstanceId", NewInstanceId,
                                         LooksLikeInstanceId, "App analytics instance id");
    }
    id = instanceId_;
  }
  queue_.Post([alive = alive_, id, done = std::move(done)] {
    if (!*alive || !done) return;
    done(id, id ? std::string() : std::string("the instance id is not available"));
  });
}

void AppAnalytics::LogEvent(const std::string& name) {
  LogEvent(name, {});
}

void AppAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  // The switch covers named events only; exceptions, breadcrumbs and user ids are recorded while
  // it is off.
  if (!collection_) return;
  nlohmann::ordered_json data = nlohmann::ordered_json::object();
  // Visiting keeps the held type, so a double 5.0 stays a JSON number and the text "5" a JSON
  // string. A repeated name overwrites the earlier value.
  for (const auto& p : parameters) std::visit([&](const auto& v) { data[p.name] = v; }, p.value);
  log_.Record("event", name, std::move(data));
}

void AppAnalytics::RecordException(const std::string& message, const std::string& stackTrace) {
  log_.Record("exception", message, {{"stackTrace", stackTrace}});
}

void AppAnalytics::LogCrashBreadcrumb(const std::string& message) {
  log_.Record("breadcrumb", message);
}

}  // namespace platform::outside
