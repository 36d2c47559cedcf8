#pragma once
// The outside app-analytics and crash-reporting service (stand-in): a
// dependency check answered asynchronously on the main thread, a collection
// switch, named events with parameters and crash reports.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "platform/outside/EventLog.h"

namespace platform::outside {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};
const char* ToString(DependencyStatus status);

class AppAnalytics {
 public:
  struct Parameter {
    std::string name;
    std::variant<std::string, double, std::int64_t> value;
  };

  // Standard event and parameter names.
  static constexpr const char* kEventLogin = "login";
  static constexpr const char* kEventPurchase = "purchase";
  static constexpr const char* kParameterItemId = "item_id";
  static constexpr const char* kParameterItemName = "item_name";
  static constexpr const char* kParameterValue = "value";
  static constexpr const char* kParameterCurrency = "currency";
  static constexpr const char* kParameterTransactionId = "transaction_id";
  static constexpr const char* kParameterItemCategory = "item_category";
  static constexpr const char* kParameterAffiliation = "affiliation";

  // `queue` must outlive the service. `answer` is what the dependency check says.
  AppAnalytics(engine::MainThreadQueue& queue, const std::filesystem::path& dataDir, Now now,
               DependencyStatus answer = DependencyStatus::Available);
  ~AppAnalytics();

  // The answer arrives through the main-thread queue.
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  void SetAnalyticsCollectionEnabled(bool enabled);
  bool AnalyticsCollectionEnabled() const { return collection_; }
  void SetCrashlyticsUncaughtExceptionFatal(bool fatal);
  bool UncaughtExceptionFatal() const { return fatal_; }

  void SetUserId(const std::string& id);
  const std::string& UserId() const { return userId_; }
  // The app instance id (made once, kept in the data folder), answered through
  // the main-thread queue; with `instanceIdFails` set, a failure text instead.
  using InstanceIdCallback =
      std::function<void(std::optional<std::string> instanceId, const std::string& failure)>;
  void GetAnalyticsInstanceIdAsync(InstanceIdCallback done);
  void SetInstanceIdFails(bool fails) { instanceIdFails_ = fails; }

  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
  // Crash reporting: a caught error, and a line kept with the next report.
  void RecordException(const std::string& message, const std::string& stackTrace = {});
  void LogCrashBreadcrumb(const std::string& message);

  EventLog& Events() { return log_; }

 private:
  engine::MainThreadQueue& queue_;
  std::filesystem::path dataDir_;
  EventLog log_;
  DependencyStatus answer_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool collection_ = true;
  bool fatal_ = false;
  bool instanceIdFails_ = false;
  std::string userId_;
  std::string instanceId_;
};

}  // namespace platform::outside
