/*
 * Creates the friends, community chest, sign-up and profile features of the gameplay scene and
 * connects them. Controllers come first, because the panel builders and the callbacks need them;
 * then the panels are built and their pointers stored in the controllers. The views call back
 * through functions set here, so they need not know the controllers. The hub receives the friends
 * and chest controllers early and the account panels last.
 */
#include "game/social/SocialBuild.h"

#include "game/backend/Server/SignUp/SignUpController.h"
#include "game/backend/Server/SignUp/SignUpPanelBuild.h"
#include "game/core/Features/Board/IBottomGameplayMenu.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/GameplaySceneBuild.h"
#include "game/core/ProcessServices.h"
#include "game/core/config/AvatarDataSO.h"
#include "game/social/CommunityChest/CommunityChestBuild.h"
#include "game/social/CommunityChest/CommunityChestController.h"
#include "game/social/CommunityChest/CommunityTransitionPanel.h"
#include "game/social/Friends/EnterInviteCodePanelView.h"
#include "game/social/Friends/FriendsController.h"
#include "game/social/Friends/FriendsPanelBuild.h"
#include "game/social/Friends/FriendsPanelView.h"
#include "game/social/Friends/InviteFriendPanelView.h"
#include "game/social/Profile/AccountPanels.h"
#include "game/social/Profile/GalleryPathPanel.h"
#include "game/social/Profile/ProfilePanelBuild.h"
#include "game/social/Profile/ProfilePanelScript.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Panels/PanelLoadManager.h"
#include "game/ui/Transitions/TransitionPanelManager.h"

namespace game {

// Meant to run once per scene: each call adds new controllers and replaces the hub's pointers to
// them.
void BuildSocialFeatures(GameplaySceneBuild& build) {
  GameManager& hub = build.hub;
  auto* friends = build.Add<FriendsController>("FriendsController");
  friends->UseServices(build.process);
  hub.friendsController = friends;
  auto* chest = build.Add<CommunityChestController>("CommunityChestController");
  chest->UseServices(build.process);
  // The two controllers point at each other, so both must exist before either link is set.
  chest->friends = friends;
  friends->communityChest = chest;
  hub.communityChestController = chest;

  // Without a panel load manager the parent is null, and the profile's panels are then created
  // without a parent.
  engine::GameObject* panels =
      hub.panelLoadManager ? hub.panelLoadManager->panelParentTransform : nullptr;
  engine::GameObject* friendsButton =
      build.ui.bottomMenu ? build.ui.bottomMenu->FriendsButton() : nullptr;
  BuildCommunityChest(build.scene, panels, *chest);
  // Only the concrete manager has the field for this panel, so another kind of transition is left
  // alone. The pointer is copied, so chest->transitionPanel must be set before this line.
  if (auto* transitions = dynamic_cast<TransitionPanelManager*>(build.ui.transition))
    transitions->communityTransitionPanel = chest->transitionPanel;
  const FriendsPanels built = BuildFriendsPanels(build.scene, panels, friendsButton);
  friends->panelView = built.friends;
  friends->invitePanel = built.invite;
  friends->enterInviteCodePanel = built.enterCode;
  friends->newFriendPanel = built.newFriend;
  FriendsPanelView* view = built.friends;
  // The callbacks hold a copy of the controller's pointer, not a reference to this function's
  // local variable, so they still work after it returns.
  view->openRequestTab = [friends] { friends->OpenRequestTab(); };
  view->openTimelineTab = [friends] { friends->OpenTimelineTab(); };
  view->openLeaderboardFriendsTab = [friends] { friends->OpenLeaderboardFriendsTab(); };
  view->openLeaderboardAllTab = [friends] { friends->OpenLeaderboardAllTab(); };
  view->openInvitePanel = [friends] { friends->OpenInvitePanel(); };
  view->onClosed = [friends] { friends->OnFriendsPanelClosed(); };
  view->pictureOf = [friends](int index, const std::string& name) {
    return friends->PictureOf(index, name);
  };
  built.enterCode->submitAction = [friends](const std::string& code) {
    friends->SubmitFriendInviteCodeBtn(code);
  };
  // Closing it in any way lets the friends panel open.
  built.enterCode->closeAction = [friends] {
    // The code panel is closed before the friends panel is asked to open; the other order would
    // ask while the code panel still counts as open.
    friends->CloseEnterInviteCode();
    friends->OpenFriendsPanel();
  };

  // The sign-up of the gameplay scene, opened through the account door.
  auto* account = build.Add<AccountPanels>("AccountPanels");
  // The controller is stored in the account panels before its view is built, and both are complete
  // before the hub gets them.
  account->signUpController = build.Add<SignUpController>("SignUpController");
  account->signUpController->UseProcessServices(build.process);
  account->signUpController->_view = BuildSignUpPanel(build.scene, panels);
  // The profile, opened from the settings' picture.
  DataManager* data = DataManager::Instance();
  // The count decides how many avatar cells are built, so the avatar data must be loaded by now;
  // without it the grid stays empty.
  const int avatars = data && data->avatarDataSO ? int(data->avatarDataSO->Avatars.size()) : 0;
  ProfilePanelScript* profile = BuildProfilePanel(build.scene, panels, avatars);
  profile->gallery = build.process.gallery;
  // Both panels need the same picker: the profile starts the pick, and the path panel answers or
  // cancels that very pick.
  profile->galleryPathPanel->gallery = build.process.gallery;
  // Without a UiManager the settings link stays null, and the profile then skips updating the
  // settings' name and picture.
  if (UiManager* ui = UiManager::instance()) profile->settingPanel = ui->settingPanelScript;
  account->openProfile = [profile] { profile->OpenPanel(); };
  // Set last, so the hub never hands out account panels that lack their sign-up or profile.
  hub.accountPanels = account;
}

}  // namespace game
