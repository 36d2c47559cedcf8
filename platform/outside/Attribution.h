#pragma once
// The outside mobile-attribution service (stand-in): listeners for its session
// id, its user id and attribution changes (called on the main thread through
// the queue), and revenue reports.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "platform/outside/EventLog.h"

namespace platform::outside {

struct AttributionRecord {
  std::string acquisitionAd;
  std::string acquisitionAdSet;
  std::string acquisitionCampaign;
  std::string acquisitionSource;
  std::string acquisitionSubId;
  std::string attributionStatus;
};

enum class RevenueCurrency { Rial = 0, Dollar = 1, Euro = 2 };

class Attribution {
 public:
  // `queue` must outlive the service.
  Attribution(engine::MainThreadQueue& queue, std::filesystem::path dataDir, Now now);
  ~Attribution();

  void SetSessionIdListener(std::function<void(const std::string&)> listener);
  void SetUserIdListener(std::function<void(const std::string&)> listener);
  void SetOnAttributionChangedListener(std::function<void(const AttributionRecord&)> listener);

  // A new session: its id and the user id (made once, kept in the data folder)
  // go to the listeners.
  void StartSession();
  // An attribution change as the service would report it (tests, developer tools).
  void ReportAttribution(const AttributionRecord& record);
  void NewRevenue(const std::string& eventToken, double amount, RevenueCurrency currency);
  // A custom event under its slug, with text attributes in their order.
  void NewEvent(const std::string& slug,
                const std::vector<std::pair<std::string, std::string>>& attributes);

  const std::string& UserId();
  const std::string& SessionId() const { return sessionId_; }
  EventLog& Events() { return log_; }

 private:
  engine::MainThreadQueue& queue_;
  std::filesystem::path dataDir_;
  EventLog log_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::string userId_;
  std::string sessionId_;
  std::function<void(const std::string&)> onSessionId_;
  std::function<void(const std::string&)> onUserId_;
  std::function<void(const AttributionRecord&)> onAttribution_;
};

}  // namespace platform::outside
