#pragma once
// The premium contest's crown badge, beside anything that earns crowns (the
// shop's packs, the offers, the community chest, the daily leaderboard's
// rows): "<sprite=0> + n" with the crown picture, a short pop when the crowns
// are received. Whoever puts it up says whether the contest runs.
//
//   auto* badge = BuildTournamentPremiumCrownReward(row, {300, 0});
//   badge->SetActive(premium->IsActive(), "3");   // "<sprite=0> + 3"

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace game {

class TournamentPremiumCrownReward : public engine::Component {
 public:
  static constexpr const char* kCrownPrefix = "<sprite=0> + ";
  // How long the pop of a received reward takes.
  static constexpr double kGetRewardSeconds = 0.4;

  engine::ui::Text* numToAddText = nullptr;

  // Shows or hides the badge; the text follows the count either way.
  void SetActive(bool isActive, const std::string& crownCount);
  // The badge pops (grows and settles back).
  void GetReward();
};

// A crown badge under `parent`, offset from its centre by `offset`; hidden until set.
TournamentPremiumCrownReward* BuildTournamentPremiumCrownReward(engine::GameObject* parent,
                                                                engine::Vector2 offset);

}  // namespace game
