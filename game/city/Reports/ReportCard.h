#pragma once
// One row of the attack-report panel: the attacker's picture and name, what
// they did, an icon for the kind of raid and how long ago it was. Its button
// opens the attacker's profile.

#include <string>

#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class ReportCard : public engine::Component {
 public:
  engine::ui::Text* playerNameText = nullptr;
  engine::ui::Text* playerActionText = nullptr;
  engine::ui::Text* timeText = nullptr;
  engine::ui::Image* playerAvatarImage = nullptr;
  engine::ui::Image* reportIconImage = nullptr;
  std::string playerPawn;  // sprite key of the pawn picture for the popup
  int playerNetWorth = 0;
  engine::DateTime date;

  void Initialize(const std::string& reportIcon, const std::string& playerName,
                  const std::string& playerAction, const engine::DateTime& reportDate,
                  const std::string& playerAvatar, const std::string& pawnSprite, int netWorth);
  // Shows how long ago the raid was, from the clock's now.
  void SetupTimePassed();

  // The text for a raid `elapsed` ago: the largest whole unit of days,
  // hours, minutes or seconds and the word for ago. A date ahead of now (a
  // clock set back) reads as 0 seconds.
  static std::string TimePassedText(engine::TimeSpan elapsed);
};

}  // namespace game
