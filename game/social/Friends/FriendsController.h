#pragma once
// Friends and bot friends.
// Stand-in until the friends feature is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"
#include "game/core/Features/SocialFeatures.h"

namespace game {

class FriendsController : public engine::Component, public IFriendsController {};

}  // namespace game
