/*
 * Connects the attribution service to the other analytics. Start registers three listeners and
 * then opens the session if none is running; from there the service drives the code through those
 * callbacks. An attribution change becomes custom dimension 02, kept in the preferences, and a
 * custom event with the raw record. RevenueEvent is separate: gameplay calls it, and it needs both
 * the reporting switch and a configured token.
 */
#include "game/analytics/Integration/MetrixEventScript.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "game/analytics/Integration/AnalyticsManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/config/MetrixSlugSO.h"
#include "platform/outside/GameAnalytics.h"
#include "platform/prefs/PlayerPrefs.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {
namespace {

// std::tolower is undefined for negative values, so the characters are taken as unsigned char.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Lists the catch-all results of Dimension02For and serves only the warning in
// SetGADimension02ByMetrix. A new catch-all there has to be added here too, or unknown campaigns
// pass without a warning.
bool IsFallback(const std::string& dimension) {
  return dimension == "cafebazaar_other" || dimension == "magnet_other" || dimension == "other" ||
         dimension == "organic_others";
}

}  // namespace

void MetrixEventScript::Start() {
  if (DataManager* data = DataManager::Instance()) slugs = data->metrixSlugSO;
  if (attribution == nullptr) {
    engine::Log::Warning("No attribution service; its listeners are not registered");
  } else {
    // The listeners outlive nothing: after this component is gone they do nothing.
    attribution->SetSessionIdListener([this, alive = alive_](const std::string& id) {
      if (*alive) MetrixSessionIdListener(id);
    });
    attribution->SetUserIdListener([this, alive = alive_](const std::string& id) {
      if (*alive) MetrixUserIdListener(id);
    });
    attribution->SetOnAttributionChangedListener(
        [this, alive = alive_](const platform::outside::AttributionRecord& record) {
          if (*alive) MetrixAttributionChangedListener(record);
        });
    // The service reports its session (and with it the user id) once it has
    // listeners; a later scene finds the session running.
    if (attribution->SessionId().empty()) attribution->StartSession();
  }
  // Sent on every start of this component, with or without an attribution service.
  Vevivediv::SendCustomEvent("StoreType/Myket", VevivedivMap::object());
}

void MetrixEventScript::RevenueEvent(int32_t price, MetrixCurrencyType currencyType,
                                     const std::string& /*orderId*/) {
  if (!AnalyticsManager::OutsideReportingActive()) return;
  if (slugs == nullptr || slugs->slugLists.empty()) {
    // Without a token there is nothing to report it under; the purchase itself
    // is not disturbed.
    engine::Log::Error("No attribution revenue token is configured; the revenue of ", price,
                       " is not reported");
    return;
  }
  if (attribution == nullptr) {
    engine::Log::Warning("No attribution service; the revenue of ", price, " is not reported");
    return;
  }
  // Only the first configured slug is used; the emptiness test above is what makes front() valid.
  const std::string& token = slugs->slugLists.front().slugId;
  // The currency is converted by number, so the two enums must keep the same values for the same
  // currencies.
  attribution->NewRevenue(token, static_cast<double>(price),
                          static_cast<platform::outside::RevenueCurrency>(currencyType));
  engine::Log::Info("Attribution revenue: ", token, " ", price);
}

void MetrixEventScript::MetrixSessionIdListener(const std::string& sessionId) {
  engine::Log::Info("Attribution session id: ", sessionId);
}

// The id is sent until the player state's flag is set, and the flag is set only after the send.
// The early returns leave it unset, so a report that arrives before the SDK is authenticated and
// connected does not use up the one sending.
void MetrixEventScript::MetrixUserIdListener(const std::string& metrixUserId) {
  engine::Log::Info("Attribution user id: ", metrixUserId);
  DataManager* data = DataManager::Instance();
  if (data == nullptr || data->GetMetrixUserIdSentToVevivediv()) return;
  // Tried again the next time the service reports the id.
  if (!Vevivediv::IsAuthenticated || !Vevivediv::IsConnected) return;
  Vevivediv::SendCustomEvent("Metrix", {{"MetrixUserId", metrixUserId}});
  data->SetMetrixUserIdSentToVevivediv(true);
}

void MetrixEventScript::MetrixAttributionChangedListener(
    const platform::outside::AttributionRecord& record) {
  engine::Log::Info("Attribution acquisition ad: ", record.acquisitionAd);
  engine::Log::Info("Attribution acquisition ad set: ", record.acquisitionAdSet);
  engine::Log::Info("Attribution acquisition campaign: ", record.acquisitionCampaign);
  engine::Log::Info("Attribution acquisition source: ", record.acquisitionSource);
  engine::Log::Info("Attribution acquisition sub id: ", record.acquisitionSubId);
  engine::Log::Info("Attribution status: ", record.attributionStatus);
  SetGADimension02ByMetrix(record.acquisitionSource, record.acquisitionCampaign);
  VevivedivMap body = VevivedivMap::object();
  body["AcquisitionSource"] = record.acquisitionSource;
  body["AcquisitionCampaign"] = record.acquisitionCampaign;
  body["AcquisitionAdSet"] = record.acquisitionAdSet;
  body["AcquisitionAd"] = record.acquisitionAd;
  body["AttributionStatus"] = record.attributionStatus;
  Vevivediv::SendCustomEvent("MetrixAttribution", std::move(body));
}

// Maps free text to a fixed set of names, ignoring case: "CafeBazaar" with "MVD_100_CB_DS" gives
// "cafebazaar_mvd_100_cb_ds", and the same source with an unlisted campaign gives
// "cafebazaar_other". The result is never empty.
std::string MetrixEventScript::Dimension02For(const std::string& source,
                                              const std::string& campaign) {
  // Either one missing is enough, so even a known source such as "tapsell" gives "other" when its
  // campaign is empty.
  if (source.empty() || campaign.empty()) return "other";
  const std::string s = Lower(source);
  const std::string c = Lower(campaign);
  if (s == "cafebazaar") {
    if (c == "mvd_100_cb_ds" || c == "mvd_101_cb_sa") return s + "_" + c;
    return "cafebazaar_other";
  }
  if (s == "magnet") {
    if (c == "mvd_102_mg_ds" || c == "mvd_103_mg_sa" || c == "mvd_104_mg_sm") return s + "_" + c;
    return "magnet_other";
  }
  // For these two the campaign plays no part beyond not being empty.
  if (s == "tapsell" || s == "yektanet") return s;
  if (s == "organic") {
    if (c == "bazaar" || c == "myket") return s + "_" + c;
    return "organic_others";
  }
  return "other";
}

void MetrixEventScript::SetGADimension02ByMetrix(const std::string& source,
                                                 const std::string& campaign) {
  engine::Log::Info("Attribution source: ", source, ", campaign: ", campaign);
  const std::string dimension = Dimension02For(source, campaign);
  // Empty input also maps to "other" but is no unknown name, so it is left out of the warning.
  if (!source.empty() && !campaign.empty() && IsFallback(dimension)) {
    engine::Log::Warning("Unrecognized source or campaign: source = ", Lower(source),
                         ", campaign = ", Lower(campaign));
  }
  SetDimension02GA(dimension);
  engine::Log::Info("SetCustomDimension02   : ", dimension);
}

void MetrixEventScript::SetDimension02GA(const std::string& dimension) {
  // Dimension02For always returns a text, so this guard matters only for a direct caller; it keeps
  // an empty value from replacing the stored one.
  if (dimension.empty()) {
    engine::Log::Error("SetCustomDimension02 called with null or empty dimension.");
    return;
  }
  // The service is optional here: without it the dimension is still written to the preferences.
  if (gameAnalytics) gameAnalytics->SetCustomDimension02(dimension);
  if (DataManager* data = DataManager::Instance()) {
    data->Prefs().SetString(kCustomDimension02Key, dimension);
    data->Prefs().Save();
  }
}

}  // namespace game
