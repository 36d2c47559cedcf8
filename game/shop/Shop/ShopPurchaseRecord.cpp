#include "game/shop/Shop/ShopPurchaseRecord.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {
namespace {

nlohmann::json ToJson(const ShopPurchaseRecord& r) {
  nlohmann::json offer = {{"name", r.offer.name},
                          {"itemType", r.offer.itemType},
                          {"price", r.offer.price},
                          {"rewards", nlohmann::json::array()}};
  for (const auto& reward : r.offer.specialOfferDataReward)
    offer["rewards"].push_back(
        {{"reward", reward.reward}, {"type", static_cast<int32_t>(reward.type)}});
  return {{"purchaseId", r.purchaseId}, {"kind", static_cast<int32_t>(r.kind)},
          {"index", r.index},           {"packageName", r.packageName},
          {"price", r.price},           {"triggerOpen", r.triggerOpen},
          {"cityLevel", r.cityLevel},   {"offer", offer}};
}

ShopPurchaseRecord FromJson(const nlohmann::json& j) {
  ShopPurchaseRecord r;
  r.purchaseId = j.at("purchaseId").get<std::string>();
  const int32_t kind = j.at("kind").get<int32_t>();
  if (kind < 0 || kind > static_cast<int32_t>(ShopPurchaseRecord::Kind::Item))
    throw std::out_of_range("unknown purchase kind " + std::to_string(kind));
  r.kind = static_cast<ShopPurchaseRecord::Kind>(kind);
  r.index = j.at("index").get<int32_t>();
  r.packageName = j.at("packageName").get<std::string>();
  r.price = j.at("price").get<int32_t>();
  r.triggerOpen = j.at("triggerOpen").get<std::string>();
  r.cityLevel = j.at("cityLevel").get<int32_t>();
  const nlohmann::json& offer = j.at("offer");
  r.offer.name = offer.at("name").get<std::string>();
  r.offer.itemType = offer.at("itemType").get<std::string>();
  r.offer.price = offer.at("price").get<int32_t>();
  for (const nlohmann::json& reward : offer.at("rewards")) {
    config::SpecialOfferDataSO::SpecialOfferData::SpecialOfferDataReward entry;
    entry.reward = reward.at("reward").get<uint64_t>();
    entry.type = static_cast<config::RewardItems>(reward.at("type").get<int32_t>());
    r.offer.specialOfferDataReward.push_back(entry);
  }
  if (r.purchaseId.empty()) throw std::out_of_range("no purchase id");
  return r;
}

}  // namespace

std::optional<ShopPurchaseRecord> ShopPurchaseRecord::Load(DataManager& data) {
  platform::PlayerPrefs& prefs = data.Prefs();
  if (!prefs.HasKey(kKey)) return std::nullopt;
  const std::string text = prefs.GetString(kKey);
  try {
    return FromJson(nlohmann::json::parse(text));
  } catch (const std::exception& e) {
    engine::Log::Error("The saved purchase in flight cannot be read (", e.what(),
                       "); it is dropped: ", text);
    prefs.DeleteKey(kKey);
    return std::nullopt;
  }
}

void ShopPurchaseRecord::Store(DataManager& data, const std::optional<ShopPurchaseRecord>& record) {
  if (record)
    data.Prefs().SetString(kKey, ToJson(*record).dump());
  else
    data.Prefs().DeleteKey(kKey);
}

std::string ShopPurchaseRecord::NextPurchaseId(DataManager& data) {
  const int serial = data.Prefs().GetInt(kSerialKey, 0) + 1;
  data.Prefs().SetInt(kSerialKey, serial);
  return "purchase-" + std::to_string(serial) + "-" +
         std::to_string(static_cast<int64_t>(data.Clock().UtcNow().UnixSeconds()));
}

}  // namespace game
