/*
 * Starts the app-analytics service once its dependencies are confirmed and turns a purchase into a
 * named parameter list for it. Start and RevenueEvent each ask the outside-reporting switch first,
 * and neither waits for the other. The parameter list built for a purchase is both sent and
 * written to the log.
 */
#include "game/analytics/Integration/FirebaseScript.h"

#include <exception>
#include <sstream>
#include <variant>

#include "engine/core/Log.h"
#include "game/analytics/Integration/AnalyticsManager.h"
#include "game/core/GamePlay/Management/DataManager.h"

namespace game {
namespace {

using Parameter = platform::outside::AppAnalytics::Parameter;

// The visitor is generic, so each alternative the parameter's value can hold must be printable
// with <<.
std::string ValueText(const Parameter& parameter) {
  return std::visit(
      [](const auto& value) {
        std::ostringstream out;
        out << value;
        return out.str();
      },
      parameter.value);
}

}  // namespace

void FirebaseScript::Start() {
  if (!AnalyticsManager::OutsideReportingActive()) return;
  if (appAnalytics == nullptr) {
    engine::Log::Warning("No app-analytics service; it is not started");
    return;
  }
  // The answer may come after this component is gone. The lambda holds its own share of the flag
  // that OnDestroy clears, so the flag must be tested before any member is touched.
  appAnalytics->CheckAndFixDependenciesAsync([this, alive = alive_](
                                                 platform::outside::DependencyStatus status) {
    if (!*alive) return;
    if (status != platform::outside::DependencyStatus::Available) {
      engine::Log::Error("App analytics could not start: ", platform::outside::ToString(status));
      return;
    }
    appAnalytics->SetAnalyticsCollectionEnabled(true);
    appAnalytics->SetCrashlyticsUncaughtExceptionFatal(true);
    appAnalytics->LogEvent(platform::outside::AppAnalytics::kEventLogin);
    engine::Log::Info("App analytics and crash reporting started");
  });
}

// The transaction id joins item, price and UTC time, for example "pack_49.5_2024-05-01 08:30:00".
// Without a DataManager it ends after the second underscore.
std::vector<Parameter> FirebaseScript::GenerateParameters(const std::string& itemId, double price) {
  using Service = platform::outside::AppAnalytics;
  std::ostringstream transaction;
  DataManager* data = DataManager::Instance();
  transaction << itemId << "_" << price << "_"
              << (data ? data->Clock().UtcNow().ToString("yyyy-MM-dd HH:mm:ss") : "");
  return {
      {Service::kParameterItemId, itemId},
      {Service::kParameterItemName, itemId},
      {Service::kParameterValue, price},
      {Service::kParameterCurrency, std::string("USD")},
      {Service::kParameterTransactionId, transaction.str()},
      {Service::kParameterItemCategory, std::string("In App Purchase")},
      {Service::kParameterAffiliation, GetMarket()},
  };
}

void FirebaseScript::RevenueEvent(double price, const std::string& itemId) {
  if (!AnalyticsManager::OutsideReportingActive()) return;
  try {
    // Thrown so that a missing service ends in the same error line as a failure while building or
    // sending.
    if (appAnalytics == nullptr) throw std::runtime_error("no app-analytics service");
    const std::vector<Parameter> parameters = GenerateParameters(itemId, price);
    appAnalytics->LogEvent(platform::outside::AppAnalytics::kEventPurchase, parameters);
    std::string lines = "App-analytics purchase:";
    for (const Parameter& parameter : parameters)
      lines += "\n" + parameter.name + ": " + ValueText(parameter);
    engine::Log::Info(lines);
  } catch (const std::exception& error) {
    engine::Log::Error("The purchase of ", itemId, " was not reported: ", error.what());
  }
}

}  // namespace game
