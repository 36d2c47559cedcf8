#pragma once
// The app-analytics and crash-reporting service as the gameplay scene uses
// it: started when the scene starts, and told of every granted purchase (the
// price in toman / 1000). Nothing happens while "GAEventsActive" is 0.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "platform/outside/AppAnalytics.h"

namespace game {

class FirebaseScript : public engine::Component {
 public:
  // Set by the scene's build.
  platform::outside::AppAnalytics* appAnalytics = nullptr;

  // Reports one purchase; an error is logged, never passed to the caller.
  void RevenueEvent(double price, const std::string& itemId);
  // item id, item name, value, currency, transaction id, item category, affiliation.
  std::vector<platform::outside::AppAnalytics::Parameter> GenerateParameters(
      const std::string& itemId, double price);
  static std::string GetMarket() { return "myket"; }

 protected:
  void Start() override;
  void OnDestroy() override { *alive_ = false; }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
