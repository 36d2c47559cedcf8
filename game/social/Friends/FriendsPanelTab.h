#pragma once

namespace game {

// The friends panel's tabs.
enum class FriendsPanelTab { None = 0, AddFriend = 1, Timeline = 2, Leaderboard = 3 };

}  // namespace game
