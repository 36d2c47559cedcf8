/*
 * Turns a claimed power-up into extra minutes on the matching event controller. Claim picks the
 * controller and its extending call by type, and one shared lambda does the null check, the
 * logging and the call. The display helpers give the minutes as text and look up the icon in the
 * configuration data.
 */
#include "game/rewards/RewardEntity/PowerUpReward.h"

#include "engine/core/Log.h"
#include "game/core/Features/City/INextHeistController.h"
#include "game/core/Features/Event/IBoardRushController.h"
#include "game/core/Features/Event/IBuilderBashController.h"
#include "game/core/Features/Event/ICashGrabController.h"
#include "game/core/Features/Event/IHighRollerController.h"
#include "game/core/Features/Event/ILandmarkRushController.h"
#include "game/core/Features/Event/IRentFrenzyController.h"
#include "game/core/Features/Event/IRollMatchController.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/PowerupDataSO.h"

namespace game {

// A value without a name comes out as its number, so an error log still identifies it; 42 would
// read "42".
std::string PowerUpTypeName(config::PowerUpType type) {
  const std::string_view name = config::EnumName(type);
  return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

void PowerUpReward::Claim(const ClaimDictionary& /*dictionary*/) {
  using config::PowerUpType;
  GameManager* hub = GameManager::instance();
  // The event's own controller, when the scene has it; the log names a
  // missing one so a lost extension is never silent.
  auto extend = [&](auto* controller, auto call) {
    // The controllers arrive as different pointer types, hence the generic parameters; the check
    // must precede the call, which dereferences the pointer.
    if (controller == nullptr) {
      engine::Log::Error("Power up ", PowerUpTypeName(type), ": its event is not in this scene; ",
                         durationMin, " minutes are not granted");
      return;
    }
    call(*controller);
  };
  // A new power-up type needs its own case here, otherwise claiming it only logs.
  switch (type) {
    case PowerUpType::MegaHeist:
      // Without a hub the controller is passed as null, so a missing hub and a missing controller
      // end in the same log line. The other cases follow the same pattern.
      return extend(hub ? hub->nextHeistController : nullptr,
                    [&](auto& c) { c.IncreaseMegaHeistTime(durationMin); });
    case PowerUpType::CashGrab:
      return extend(hub ? hub->cashGrabController : nullptr,
                    [&](auto& c) { c.IncreaseCashGrabTime(durationMin); });
    case PowerUpType::RollMatch:
      return extend(hub ? hub->rollMatchController : nullptr,
                    [&](auto& c) { c.IncreaseRollMatchTime(durationMin); });
    case PowerUpType::RentFrenzy:
      return extend(hub ? hub->rentFrenzyController : nullptr,
                    [&](auto& c) { c.IncreaseRentFrenzyTime(durationMin); });
    case PowerUpType::BoardRush:
      return extend(hub ? hub->boardRushController : nullptr,
                    [&](auto& c) { c.IncreaseBoardRushTime(durationMin); });
    case PowerUpType::HighRoller:
      return extend(hub ? hub->highRollerController : nullptr,
                    [&](auto& c) { c.IncreaseHighRollerTime(durationMin); });
    case PowerUpType::LandmarkRush:
      return extend(hub ? hub->LandmarkRushController : nullptr,
                    [&](auto& c) { c.IncreaseLandmarkRushTime(durationMin); });
    case PowerUpType::BuilderBash:
      return extend(hub ? hub->builderBashController : nullptr,
                    [&](auto& c) { c.IncreaseDiscountTime(durationMin); });
    // Reached by None and by numbers outside the enumeration; no controller is touched.
    default:
      engine::Log::Error("Power up Reward is not defined! Type: ", PowerUpTypeName(type));
  }
}

std::string PowerUpReward::ShowAmount() const {
  return std::to_string(durationMin) + " دقیقه";
}

std::string PowerUpReward::GetSprite() const {
  DataManager* data = DataManager::Instance();
  // Both the manager and its power-up asset may be absent; callers then get an empty key.
  if (data == nullptr || data->powerupDataSO == nullptr) return {};
  return data->powerupDataSO->GetSprite(type);
}

}  // namespace game
