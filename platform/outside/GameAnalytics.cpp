/*
 * Sends design, resource and business events through one gate, Submit, and holds the remote
 * configuration as a map of text values. Initialize reads that map from the configuration file and
 * ends in SetRemoteConfigs, which marks it ready and calls the listeners on the caller's thread. A
 * missing or malformed file returns earlier, leaving the ready flag and earlier values as they
 * were.
 */
#include "platform/outside/GameAnalytics.h"

#include "engine/core/Log.h"
#include "platform/fs/AtomicFile.h"

namespace platform::outside {

GameAnalytics::GameAnalytics(const std::filesystem::path& dataDir,
                             std::filesystem::path remoteConfigFile, Now now)
    : log_("GameAnalytics", dataDir, std::move(now)),
      remoteConfigFile_(std::move(remoteConfigFile)) {}

void GameAnalytics::SetEnabledEventSubmission(bool enabled) {
  submission_ = enabled;
  log_.Record("submission", enabled ? "on" : "off");
}

void GameAnalytics::Initialize() {
  // Set before the file is read, so the service counts as initialized even when no configuration
  // loads.
  initialized_ = true;
  log_.Record("initialize", "");
  auto bytes = ReadFileBytes(remoteConfigFile_);
  if (!bytes) {
    engine::Log::Warning("Game analytics: no remote configuration at ", remoteConfigFile_.string());
    return;
  }
  // The false argument turns parse exceptions off; bad JSON comes back as a discarded value,
  // tested next.
  const nlohmann::json values = nlohmann::json::parse(*bytes, nullptr, false);
  if (values.is_discarded() || !values.is_object()) {
    engine::Log::Error("Game analytics: the remote configuration ", remoteConfigFile_.string(),
                       " is not a JSON object");
    return;
  }
  SetRemoteConfigs(values);
}

int GameAnalytics::AddRemoteConfigsListener(std::function<void()> listener) {
  // Ids count up from 1 and are not reused after a removal, so a stale id cannot remove a newer
  // listener.
  const int id = nextListener_++;
  listeners_[id] = std::move(listener);
  return id;
}

void GameAnalytics::RemoveRemoteConfigsListener(int id) {
  listeners_.erase(id);
}

std::string GameAnalytics::GetRemoteConfigsValueAsString(const std::string& key,
                                                         const std::string& defaultValue) const {
  if (!remoteReady_) return defaultValue;
  auto it = remote_.find(key);
  return it == remote_.end() ? defaultValue : it->second;
}

void GameAnalytics::SetRemoteConfigs(const nlohmann::json& values) {
  // The old map is replaced whole, so keys missing from the new values disappear. A non-object
  // leaves it empty, yet still ready and announced.
  remote_.clear();
  if (values.is_object()) {
    // Strings are stored without their JSON quotes and other values as JSON text: the number 5
    // becomes "5" and true becomes "true".
    for (auto it = values.begin(); it != values.end(); ++it)
      remote_[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
  }
  // Must precede the announcement, or a listener reading a value would get its default.
  remoteReady_ = true;
  Announce();
}

void GameAnalytics::Announce() {
  auto listeners = listeners_;  // a listener may remove itself
  // The copy is walked but the live map is asked, so a listener removed earlier in this round is
  // skipped, and one added during it waits for the next.
  for (auto& [id, listener] : listeners)
    if (listener && listeners_.count(id) != 0) listener();
}

void GameAnalytics::SetCustomId(const std::string& id) {
  customId_ = id;
  log_.Record("user", id);
}

void GameAnalytics::SetCustomDimension01(const std::string& value) {
  dimensions_[0] = value;
  log_.Record("dimension", "01", {{"value", value}});
}

void GameAnalytics::SetCustomDimension02(const std::string& value) {
  dimensions_[1] = value;
  log_.Record("dimension", "02", {{"value", value}});
}

void GameAnalytics::SetCustomDimension03(const std::string& value) {
  dimensions_[2] = value;
  log_.Record("dimension", "03", {{"value", value}});
}

// Index 1 reads dimensions_[0]; 0 or 4 gives the static empty string, which keeps the returned
// reference valid.
const std::string& GameAnalytics::CustomDimension(int index) const {
  static const std::string none;
  return index >= 1 && index <= 3 ? dimensions_[index - 1] : none;
}

// The switch acts here alone; user ids, dimensions and changes of the switch are logged directly.
void GameAnalytics::Submit(std::string type, std::string name, nlohmann::ordered_json data) {
  if (!submission_) return;  // switched off: dropped, not queued
  log_.Record(std::move(type), std::move(name), std::move(data));
}

void GameAnalytics::NewDesignEvent(const std::string& eventId) {
  Submit("design", eventId, nlohmann::ordered_json::object());
}

void GameAnalytics::NewDesignEvent(const std::string& eventId, double value) {
  Submit("design", eventId, {{"value", value}});
}

void GameAnalytics::NewResourceEvent(ResourceFlow flow, const std::string& currency, double amount,
                                     const std::string& itemType, const std::string& itemId) {
  Submit("resource", currency,
         {{"flow", flow == ResourceFlow::Source ? "Source" : "Sink"},
          {"currency", currency},
          {"amount", amount},
          {"itemType", itemType},
          {"itemId", itemId}});
}

void GameAnalytics::NewBusinessEvent(const std::string& currency, int amount,
                                     const std::string& itemType, const std::string& itemId,
                                     const std::string& cartType) {
  // The record is named by item id, while resource events are named by currency, which matters
  // when counting by name.
  Submit("business", itemId,
         {{"currency", currency},
          {"amount", amount},
          {"itemType", itemType},
          {"itemId", itemId},
          {"cartType", cartType}});
}

}  // namespace platform::outside
