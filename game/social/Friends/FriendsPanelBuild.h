#pragma once
// Builds the friends panels in code: the friends panel with its tabs and
// row templates, the profile popup, the remove confirmation, the invite
// panel, the enter-invite-code panel and the new-friend panel.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class EnterInviteCodePanelView;
class FriendsPanelView;
class InviteFriendPanelView;
class NewFriendPanelView;
class ProfileInfoPopup;
class RemoveFriendsPanel;

struct FriendsPanels {
  FriendsPanelView* friends = nullptr;
  ProfileInfoPopup* profile = nullptr;
  RemoveFriendsPanel* remove = nullptr;
  InviteFriendPanelView* invite = nullptr;
  EnterInviteCodePanelView* enterCode = nullptr;
  NewFriendPanelView* newFriend = nullptr;
};

// `friendsButton` (the board's, may be none) gets the friends dot.
FriendsPanels BuildFriendsPanels(engine::Scene& scene, engine::GameObject* panels,
                                 engine::GameObject* friendsButton);

}  // namespace game
