/*
 * Turns the purchase in flight into JSON text under one preferences key and back, and hands out
 * purchase ids from a serial kept under a second key. Store writes or deletes the text; Load
 * parses it and passes it through FromJson, where a missing, mistyped or out-of-range field throws
 * and costs the whole record. ToJson and FromJson must agree on the field names. A field added
 * later must be optional when read, as offerKind is, or records already saved would be dropped.
 */
#include "game/shop/Shop/ShopPurchaseRecord.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/DataManagerKeysStore.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {
namespace {

// A whole number within the field's type: a fraction or a value out of range
// is an unreadable record, not a cast.
template <class Int>
Int WholeField(const nlohmann::json& j, const char* field) {
  // A missing field throws here, and the exception travels up to the catch in Load.
  const nlohmann::json& value = j.at(field);
  if (!value.is_number_integer())
    throw std::out_of_range(std::string(field) + " is not a whole number");
  // The JSON parser keeps non-negative whole numbers as unsigned, so this branch comes first and
  // lets a uint64_t reward use its full range. For an int32_t field, 3000000000 is above
  // 2147483647 and throws.
  if (value.is_number_unsigned()) {
    const uint64_t v = value.get<uint64_t>();
    if (v > uint64_t(std::numeric_limits<Int>::max()))
      throw std::out_of_range(std::string(field) + " is out of range");
    return Int(v);
  }
  // Parsed text gets here with negative numbers. For an unsigned Int the minimum is 0, so -1
  // throws instead of wrapping to a huge amount.
  const int64_t v = value.get<int64_t>();
  if (v < int64_t(std::numeric_limits<Int>::min()) ||
      (v > 0 && uint64_t(v) > uint64_t(std::numeric_limits<Int>::max())))
    throw std::out_of_range(std::string(field) + " is out of range");
  return Int(v);
}

nlohmann::json ToJson(const ShopPurchaseRecord& r) {
  nlohmann::json offer = {{"name", r.offer.name},
                          {"itemType", r.offer.itemType},
                          {"price", r.offer.price},
                          {"rewards", nlohmann::json::array()}};
  // Reward types, like the purchase kind, are saved as their enum numbers, so renumbering those
  // enums would change what a saved record means.
  for (const auto& reward : r.offer.specialOfferDataReward)
    offer["rewards"].push_back(
        {{"reward", reward.reward}, {"type", static_cast<int32_t>(reward.type)}});
  return {{"purchaseId", r.purchaseId}, {"kind", static_cast<int32_t>(r.kind)},
          {"index", r.index},           {"packageName", r.packageName},
          {"price", r.price},           {"triggerOpen", r.triggerOpen},
          {"cityLevel", r.cityLevel},   {"offer", offer},
          {"offerKind", r.offerKind}};
}

ShopPurchaseRecord FromJson(const nlohmann::json& j) {
  ShopPurchaseRecord r;
  r.purchaseId = j.at("purchaseId").get<std::string>();
  const int32_t kind = WholeField<int32_t>(j, "kind");
  // Relies on the kinds running from 0 without gaps and on Item being the last; a kind added after
  // Item needs this bound moved.
  if (kind < 0 || kind > static_cast<int32_t>(ShopPurchaseRecord::Kind::Item))
    throw std::out_of_range("unknown purchase kind " + std::to_string(kind));
  r.kind = static_cast<ShopPurchaseRecord::Kind>(kind);
  r.index = WholeField<int32_t>(j, "index");
  r.packageName = j.at("packageName").get<std::string>();
  r.price = WholeField<int32_t>(j, "price");
  r.triggerOpen = j.at("triggerOpen").get<std::string>();
  r.cityLevel = WholeField<int32_t>(j, "cityLevel");
  const nlohmann::json& offer = j.at("offer");
  r.offer.name = offer.at("name").get<std::string>();
  r.offer.itemType = offer.at("itemType").get<std::string>();
  r.offer.price = WholeField<int32_t>(offer, "price");
  for (const nlohmann::json& reward : offer.at("rewards")) {
    config::SpecialOfferDataSO::SpecialOfferData::SpecialOfferDataReward entry;
    entry.reward = WholeField<uint64_t>(reward, "reward");
    entry.type = static_cast<config::RewardItems>(WholeField<int32_t>(reward, "type"));
    r.offer.specialOfferDataReward.push_back(entry);
  }
  // Records saved before offers named their kind hold none.
  if (const auto kindField = j.find("offerKind"); kindField != j.end())
    r.offerKind = kindField->get<std::string>();
  // Without an id the provider cannot be asked about the purchase, so such a record counts as
  // broken.
  if (r.purchaseId.empty()) throw std::out_of_range("no purchase id");
  return r;
}

}  // namespace

std::optional<ShopPurchaseRecord> ShopPurchaseRecord::Load(DataManager& data) {
  platform::PlayerPrefs& prefs = data.Prefs();
  if (!prefs.HasKey(kKey)) return std::nullopt;
  const std::string text = prefs.GetString(kKey);
  try {
    // Parse errors, wrong JSON types and the range errors of FromJson all derive from
    // std::exception, so the one catch below covers them.
    return FromJson(nlohmann::json::parse(text));
  } catch (const std::exception& e) {
    engine::Log::Error("The saved purchase in flight cannot be read (", e.what(),
                       "); it is dropped: ", text);
    prefs.DeleteKey(kKey);
    return std::nullopt;
  }
}

// There is one key, so storing a record replaces the one before it: a single purchase can be in
// flight at a time.
void ShopPurchaseRecord::Store(DataManager& data, const std::optional<ShopPurchaseRecord>& record) {
  if (record)
    data.Prefs().SetString(kKey, ToJson(*record).dump());
  else
    data.Prefs().DeleteKey(kKey);
}

std::string ShopPurchaseRecord::NextPurchaseId(DataManager& data) {
  // Held below the top so the next one cannot overflow; the id's seconds
  // keep it new even at the top.
  const int64_t last = prefkeys::InRange(data.Prefs().GetInt(kSerialKey, 0), 0,
                                         std::numeric_limits<int32_t>::max() - 1, kSerialKey);
  const int serial = int(last + 1);
  // The serial is stored before the id is returned, so an id that is never used still takes its
  // number. With 41 stored, this writes 42 and the id starts "purchase-42-"; a fresh install
  // starts at 1.
  data.Prefs().SetInt(kSerialKey, serial);
  return "purchase-" + std::to_string(serial) + "-" +
         std::to_string(static_cast<int64_t>(data.Clock().UtcNow().UnixSeconds()));
}

}  // namespace game
