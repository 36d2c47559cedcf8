#pragma once
// The mobile attribution service as the gameplay scene uses it: its listeners
// forward the attribution user id (once per installation) and every change of
// attribution to the studio's SDK, the attribution sets the game-analytics
// custom dimension 02, and every granted purchase is reported as revenue
// (price in toman * 10, in rials). Revenue is not reported while
// "GAEventsActive" is 0; the listeners run either way.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "platform/outside/Attribution.h"

namespace platform::outside {
class GameAnalytics;
}

namespace game {

namespace config {
struct MetrixSlugSO;
}

enum class MetrixCurrencyType : int32_t { Rial = 0, Dollar = 1, Euro = 2 };

class MetrixEventScript : public engine::Component {
 public:
  static constexpr const char* kCustomDimension02Key = "CustomDimension02";

  // Set by the scene's build.
  platform::outside::Attribution* attribution = nullptr;
  platform::outside::GameAnalytics* gameAnalytics = nullptr;
  // The revenue event's token is the first entry's (taken when the component starts).
  const config::MetrixSlugSO* slugs = nullptr;

  // `orderId` is accepted and not passed on: the service takes token, amount
  // and currency only.
  void RevenueEvent(int32_t price, MetrixCurrencyType currencyType, const std::string& orderId);

  void MetrixSessionIdListener(const std::string& sessionId);
  void MetrixUserIdListener(const std::string& metrixUserId);
  void MetrixAttributionChangedListener(const platform::outside::AttributionRecord& record);
  void SetGADimension02ByMetrix(const std::string& source, const std::string& campaign);
  // An empty dimension is refused with an error line.
  void SetDimension02GA(const std::string& dimension);

  // The dimension of an attribution (compared in lower case); "other" when the
  // source or the campaign is missing.
  static std::string Dimension02For(const std::string& source, const std::string& campaign);

 protected:
  void Start() override;
  void OnDestroy() override { *alive_ = false; }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
