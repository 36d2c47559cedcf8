/*
 * Turns game state and purchases into JSON bodies and hands them to the SDK. For a snapshot,
 * SendPlayerSnapshot finds the player state and SnapshotBody combines it with what the board and
 * city managers know; for a purchase, SendBusinessEvent has PurchaseBody arrange the rewards.
 * Without player state, or when a purchase body cannot be built, the report is logged and dropped
 * while the game goes on.
 */
#include "game/analytics/Integration/VevivedivScript.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/core/Features/Board/IDiceManager.h"
#include "game/core/Features/Board/IPawnController.h"
#include "game/core/Features/City/IBuildingIconManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/EnumTraits.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {
namespace {

// The name of a pawn type, or its number for a value outside the table.
std::string PawnName(config::PawnType type) {
  const std::string_view name = config::EnumName(type);
  return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

}  // namespace

// The hub and each manager behind it may be missing, so each is tested before use. The fallbacks
// are 0 seconds, 0 notifications and the Hat pawn, so the body has the same keys whichever
// managers are present.
VevivedivMap VevivedivScript::SnapshotBody(DataManager& data) {
  GameManager* hub = GameManager::instance();
  VevivedivMap body = VevivedivMap::object();
  body["Networth"] = data.GetXP();
  // Read once and used twice, so the build notification count is worked out from the same amount
  // that is reported as "Cash".
  const uint64_t cash = data.GetTotalMoney();
  body["Cash"] = cash;
  body["Dice"] = data.GetTotalDice();
  body["MaxDice"] = data.GetDiceMaxCapacity();
  body["DiceTime"] = hub && hub->diceManager ? hub->diceManager->HowManySecondsUntilFullDice() : 0;
  body["Shields"] = data.GetCurrentShield();
  body["City"] = data.GetCityLevel();
  body["Multiplier"] = data.GetGameMultiplier();
  body["BuildNotifCount"] =
      hub && hub->buildingIconManager ? hub->buildingIconManager->GetBuildNotifCount(cash) : 0;
  body["ActivePawn"] =
      PawnName(hub && hub->pawnController ? hub->pawnController->GetActivePawnType()
                                          : config::PawnType::Hat);
  return body;
}

void VevivedivScript::SendPlayerSnapshot(const std::string& where) {
  DataManager* data = DataManager::Instance();
  if (data == nullptr) {
    engine::Log::Error("No player state; the snapshot ", where, " is not sent");
    return;
  }
  // The event name is built from the caller's text: "Login" would be sent as "Player/Login".
  Vevivediv::SendSnapshot("Player/" + where, SnapshotBody(*data));
}

VevivedivMap VevivedivScript::PurchaseBody(
    uint64_t cashReward, int32_t diceReward, const std::optional<std::vector<std::string>>& albums,
    const std::optional<std::vector<VevivedivMap>>& liveops) {
  VevivedivMap rewards = VevivedivMap::object();
  rewards["Cash"] = cashReward;
  rewards["Dice"] = diceReward;
  // An absent list and an empty one both become an empty array, so a reader of the report finds an
  // array here in either case. "Liveops" follows the same rule.
  rewards["AlbumPackets"] = albums ? VevivedivMap(*albums) : VevivedivMap::array();
  rewards["Giftbox"] = "";
  rewards["Liveops"] = liveops ? VevivedivMap(*liveops) : VevivedivMap::array();
  VevivedivMap body = VevivedivMap::object();
  // Null keeps the key in the body although there is no value for it, so the body's shape does not
  // vary between purchases.
  body["UniqueToken"] = nullptr;
  body["Payload"] = nullptr;
  body["Store"] = kStore;
  body["More"] = nullptr;
  body["Rewards"] = std::move(rewards);
  return body;
}

void VevivedivScript::SendBusinessEvent(const std::string& pkgName, int32_t price,
                                        uint64_t cashReward, int32_t diceReward, bool /*succeed*/,
                                        std::optional<std::vector<std::string>> albums,
                                        std::optional<std::vector<VevivedivMap>> liveops) {
  // Declared outside the try so that it can be moved into the send afterwards. Only the building
  // is guarded: a failure there drops this report, while an exception from the send itself would
  // reach the caller.
  VevivedivMap body;
  try {
    body = PurchaseBody(cashReward, diceReward, albums, liveops);
  } catch (const std::exception& error) {
    engine::Log::Error("The purchase report of ", pkgName, " could not be built: ", error.what());
    return;
  }
  // Every caller reports a granted purchase, so the report always says success.
  Vevivediv::SendBusinessEvent(pkgName, kCurrency, std::to_string(price), true, std::move(body));
}

}  // namespace game
