#pragma once
// Friends and bot friends.
// Stand-in until the friends feature is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include <cstdint>

#include "engine/scene/Component.h"
#include "game/social/Friends/BotFriendDataSO.h"

namespace game {

class FriendsController : public engine::Component {
 public:
  // Hooks the panels, updates the bot friends and asks for the friends list.
  virtual void Initialize() {}
  // Adds the bot friends whose trigger of `condition` is met by `amount`.
  virtual void CheckBotFriendTrigger(config::BotFriendCondition /*condition*/, int32_t /*amount*/) {
  }
  // Queues the invite-friends panel while invites are below the last milestone.
  virtual void InviteFriendsPanelFromAnotherPlace() {}
  // Adds the bot friends of the cash triggers that `amount` (the new money total) reaches.
  virtual void CheckBotFriendTriggerCash(uint64_t /*amount*/) {}
};

}  // namespace game
