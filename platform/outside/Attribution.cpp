/*
 * Logs sessions, attribution changes, revenue and events at once, and posts the matching listener
 * calls to the main-thread queue. A task carries copies of its ids or record but looks the
 * listener up when it runs, so one set after the post is still called. The listeners are reached
 * through the object itself, which is why a task tests the alive_ flag first.
 */
#include "platform/outside/Attribution.h"

#include "platform/crypto/Crypto.h"
#include "platform/fs/PersistedId.h"

namespace platform::outside {

Attribution::Attribution(engine::MainThreadQueue& queue, std::filesystem::path dataDir, Now now)
    : queue_(queue), dataDir_(std::move(dataDir)), log_("Attribution", dataDir_, std::move(now)) {}

Attribution::~Attribution() {
  *alive_ = false;
}

void Attribution::SetSessionIdListener(std::function<void(const std::string&)> listener) {
  onSessionId_ = std::move(listener);
}
void Attribution::SetUserIdListener(std::function<void(const std::string&)> listener) {
  onUserId_ = std::move(listener);
}
void Attribution::SetOnAttributionChangedListener(
    std::function<void(const AttributionRecord&)> listener) {
  onAttribution_ = std::move(listener);
}

// Settles the id on first need, whether from StartSession or a caller; the returned reference
// points at the userId_ member.
const std::string& Attribution::UserId() {
  if (!userId_.empty()) return userId_;
  if (dataDir_.empty()) return userId_ = crypto::NewGuid();  // kept in memory only
  return userId_ = LoadOrCreateId(dataDir_ / "AttributionUserId", crypto::NewGuid,
                                  crypto::LooksLikeGuid, "Attribution user id");
}

void Attribution::StartSession() {
  sessionId_ = crypto::NewGuid();
  log_.Record("session", sessionId_);
  // UserId() runs while the capture is built, so the id is loaded or created before the post. A
  // second StartSession before the queue runs leaves this announcement's session id unchanged.
  queue_.Post([this, alive = alive_, session = sessionId_, user = UserId()] {
    if (!*alive) return;
    if (onSessionId_) onSessionId_(session);
    // The flag is read again because the session listener may have ended this object's life.
    if (*alive && onUserId_) onUserId_(user);
  });
}

void Attribution::ReportAttribution(const AttributionRecord& record) {
  log_.Record("attribution", record.acquisitionSource,
              {{"acquisitionAd", record.acquisitionAd},
               {"acquisitionAdSet", record.acquisitionAdSet},
               {"acquisitionCampaign", record.acquisitionCampaign},
               {"acquisitionSource", record.acquisitionSource},
               {"acquisitionSubId", record.acquisitionSubId},
               {"attributionStatus", record.attributionStatus}});
  queue_.Post([this, alive = alive_, record] {
    if (*alive && onAttribution_) onAttribution_(record);
  });
}

void Attribution::NewRevenue(const std::string& eventToken, double amount,
                             RevenueCurrency currency) {
  // Indexed by the enum's number, so the order must follow RevenueCurrency: Euro is 2, and 2 % 3
  // picks the third name.
  static const char* kCurrency[] = {"Rial", "Dollar", "Euro"};
  log_.Record("revenue", eventToken,
              {{"amount", amount}, {"currency", kCurrency[static_cast<int>(currency) % 3]}});
}

void Attribution::NewEvent(const std::string& slug,
                           const std::vector<std::pair<std::string, std::string>>& attributes) {
  nlohmann::ordered_json data = nlohmann::ordered_json::object();
  for (const auto& [name, value] : attributes) data[name] = value;
  log_.Record("event", slug, std::move(data));
}

}  // namespace platform::outside
