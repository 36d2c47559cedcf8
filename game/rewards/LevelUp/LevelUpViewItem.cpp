/*
 * Formats a level item as labelled lines of text for logs.
 */
#include "game/rewards/LevelUp/LevelUpViewItem.h"

#include <sstream>

namespace game {

std::string LevelUpViewItem::ToString() const {
  std::ostringstream out;
  // The sprites, the icon and the frame theme are left out. Enums print as their numbers, an empty
  // side reward prints "None", and the last line carries no newline.
  out << "Title: " << Title << "\n"
      << "Description: " << Description << "\n"
      << "RewardType: " << int(RewardType) << "\n"
      << "XpNeeded: " << XpNeeded << "\n"
      << "CurrentAmount: " << CurrentAmount << "\n"
      << "AddingAmount: " << AddingAmount << "\n"
      << "SideReward: " << (SideReward.empty() ? "None" : SideReward.KindName()) << "\n"
      << "FrameType: " << int(FrameType) << "\n"
      << "IsNewUpgrade: " << (IsNewUpgrade ? "True" : "False") << "\n"
      << "State: " << int(State) << "\n"
      << "IsCash: " << (IsCash ? "True" : "False") << "\n"
      << "IsDice: " << (IsDice ? "True" : "False");
  return out.str();
}

}  // namespace game
