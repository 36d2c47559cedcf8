#pragma once
// The premium contest's marks on other views: the crown badge beside
// anything that earns crowns ("<sprite=0> + n", a short pop when the crowns
// are received) and the small crown icon that shows while the player takes
// part in a running contest.
//
//   auto* badge = BuildTournamentPremiumCrownReward(row, {300, 0});
//   badge->SetActive(premium->IsActive(), "3");   // "<sprite=0> + 3"
//   premium->AttachCrownIcon(BuildTournamentPremiumSmallIcon(shopButton));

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
// A small crown icon in the top corner of `parent` (a button); hidden until
// the contest says otherwise.
engine::GameObject* BuildTournamentPremiumSmallIcon(engine::GameObject* parent);

}  // namespace game
