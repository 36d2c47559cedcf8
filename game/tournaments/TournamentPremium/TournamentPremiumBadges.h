#pragma once
// The small crown icon that shows on other views (the shop button) while the
// player takes part in a running premium contest. The crown badge beside
// anything that earns crowns is game/ui/Badges/TournamentPremiumCrownReward.h.
//
//   premium->AttachCrownIcon(BuildTournamentPremiumSmallIcon(shopButton));

namespace engine {
class GameObject;
}

namespace game {

// The key of the small icon's crown picture.
inline constexpr const char* kSmallCrownSprite = "hud/crown";

// A small crown icon in the top corner of `parent` (a button); hidden until
// the contest says otherwise.
engine::GameObject* BuildTournamentPremiumSmallIcon(engine::GameObject* parent);

}  // namespace game
