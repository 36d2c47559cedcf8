#pragma once
// The outside game-analytics service (stand-in): design, resource and business
// events, custom dimensions, an event-submission switch and remote
// configuration. The remote configuration comes from a configuration asset
// (a JSON object of keys to values, e.g. assets/config/RemoteConfig.json).

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/outside/EventLog.h"

namespace platform::outside {

class GameAnalytics {
 public:
  enum class ResourceFlow { Source = 1, Sink = 2 };

  // Where the remote configuration lives under the asset folder.
  static constexpr const char* kRemoteConfigAsset = "config/RemoteConfig.json";

  GameAnalytics(const std::filesystem::path& dataDir, std::filesystem::path remoteConfigFile,
                Now now);

  // Off: events are dropped, not kept for later.
  void SetEnabledEventSubmission(bool enabled);
  bool EventSubmissionEnabled() const { return submission_; }
  // Starts the service and reads the remote configuration (announced to the
  // listeners when it changes).
  void Initialize();
  bool IsInitialized() const { return initialized_; }

  int AddRemoteConfigsListener(std::function<void()> listener);
  void RemoveRemoteConfigsListener(int id);
  bool IsRemoteConfigsReady() const { return remoteReady_; }
  // The value's text form, or `defaultValue` when the key is absent or the
  // configuration is not ready.
  std::string GetRemoteConfigsValueAsString(const std::string& key,
                                            const std::string& defaultValue) const;
  // Replaces the configuration (a later fetch, or a test) and announces it.
  void SetRemoteConfigs(const nlohmann::json& values);

  // The external user id the service reports under.
  void SetCustomId(const std::string& id);
  const std::string& CustomId() const { return customId_; }

  void SetCustomDimension01(const std::string& value);
  void SetCustomDimension02(const std::string& value);
  void SetCustomDimension03(const std::string& value);
  const std::string& CustomDimension(int index) const;

  void NewDesignEvent(const std::string& eventId);
  void NewDesignEvent(const std::string& eventId, double value);
  void NewResourceEvent(ResourceFlow flow, const std::string& currency, double amount,
                        const std::string& itemType, const std::string& itemId);
  void NewBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                        const std::string& itemId, const std::string& cartType);

  EventLog& Events() { return log_; }

 private:
  void Submit(std::string type, std::string name, nlohmann::ordered_json data);
  void Announce();

  EventLog log_;
  std::filesystem::path remoteConfigFile_;
  bool submission_ = true;
  bool initialized_ = false;
  bool remoteReady_ = false;
  std::map<std::string, std::string> remote_;
  std::map<int, std::function<void()>> listeners_;
  int nextListener_ = 1;
  std::string dimensions_[3];
  std::string customId_;
};

}  // namespace platform::outside
