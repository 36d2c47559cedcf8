#pragma once
// The friends panel: three tabs (requests with the invite code, the
// timeline with its claims, and the friends and global leaderboards with the
// player's own row pinned at the edge it is scrolled past). It lays out the
// rows the controller hands it and keeps no state of the game.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Template.h"
#include "game/social/Friends/FriendRecords.h"
#include "game/social/Friends/FriendsPanelTab.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Button;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace game {

class AddFriendRequestItem;
class FriendLeaderBoardItem;
class ProfileInfoPopup;
class TimeLineReportItem;

class FriendsPanelView : public BasePanel {
 public:
  using ClaimReward = std::function<void(int itemId, std::shared_ptr<DiceReward>, bool online)>;

  // Sections.
  engine::GameObject* requestSection = nullptr;
  engine::GameObject* requestListState = nullptr;
  engine::GameObject* requestEmptyState = nullptr;
  engine::GameObject* timelineSection = nullptr;
  engine::GameObject* leaderBoardSection = nullptr;
  engine::GameObject* leaderBoardFriendsTab = nullptr;
  engine::GameObject* leaderBoardAllTab = nullptr;
  // Tab headers, each selected or not.
  engine::GameObject* inviteFriendTileSelected = nullptr;
  engine::GameObject* inviteFriendTileDeSelected = nullptr;
  engine::GameObject* timeLineTileSelected = nullptr;
  engine::GameObject* timeLineTileDeSelected = nullptr;
  engine::GameObject* leaderBoardTileSelected = nullptr;
  engine::GameObject* leaderBoardTileDeSelected = nullptr;
  engine::ui::Button* requestBtn = nullptr;
  engine::ui::Button* timeLineBtn = nullptr;
  engine::ui::Button* leaderBoardBtn = nullptr;
  engine::ui::Button* leaderBoardFriendsBtn = nullptr;
  engine::ui::Button* leaderBoardAllBtn = nullptr;
  engine::ui::Button* closeBtn = nullptr;
  // Dots.
  engine::GameObject* notifIconRequestSelected = nullptr;
  engine::GameObject* notifIconRequestNotSelected = nullptr;
  engine::GameObject* notifIconTimeLine = nullptr;
  engine::GameObject* iconNotif = nullptr;  // on the board's friends button
  // Bottom bars.
  engine::ui::Button* greenInviteButtonBot = nullptr;
  engine::GameObject* claimBotPanel = nullptr;
  engine::ui::Button* claimAllButton = nullptr;
  engine::ui::Text* claimAllText = nullptr;
  std::function<void()> claimAllAction;
  // Row containers.
  engine::GameObject* haveRequestScrollPanelParent = nullptr;
  engine::GameObject* haveRequestPanelParentTransform = nullptr;
  engine::GameObject* requestParentTransform = nullptr;
  engine::GameObject* suggestParentTransform = nullptr;
  engine::GameObject* timeLinePanelParentTransform = nullptr;
  engine::GameObject* leaderBoardPanelFriendsParentTransform = nullptr;
  engine::GameObject* leaderBoardPanelAllParentTransform = nullptr;
  engine::ui::ScrollRect* rankPartScroll = nullptr;
  // Row templates.
  engine::ui::Template requestRowTemplate;
  engine::ui::Template suggestRowTemplate;
  engine::ui::Template timelineRowTemplate;
  engine::ui::Template timelineClaimRowTemplate;
  engine::ui::Template leaderBoardRowTemplate;
  // Pictures.
  std::string timeLineGoodSideColor = "friends/good_news";
  std::string timeLineBadSideColor = "friends/bad_news";
  std::vector<std::string> topRanksSprite{"friends/medal1", "friends/medal2", "friends/medal3"};
  // Invite hint.
  engine::ui::Text* inviteCodeTxt = nullptr;
  engine::GameObject* firstInvitePanel = nullptr;
  engine::GameObject* pawnSmallReward = nullptr;
  bool isFirstInviteShown = false;
  // Player rows.
  FriendLeaderBoardItem* playerRankTopPart = nullptr;
  FriendLeaderBoardItem* playerRankBotPart = nullptr;
  engine::ui::RectTransform* playerItem = nullptr;
  // Built rows.
  std::vector<AddFriendRequestItem*> friendRequestItems;
  std::vector<AddFriendRequestItem*> friendSuggestItems;
  std::vector<TimeLineReportItem*> timeLineItems;
  std::vector<FriendLeaderBoardItem*> leaderBoardItems;
  ProfileInfoPopup* profilePopup = nullptr;
  // The tab buttons' targets (the controller's tab operations).
  std::function<void()> openRequestTab;
  std::function<void()> openTimelineTab;
  std::function<void()> openLeaderboardFriendsTab;
  std::function<void()> openLeaderboardAllTab;
  std::function<void()> openInvitePanel;
  std::function<void()> onClosed;
  // A real player's picture by avatar index and picture name (the picture
  // store through the controller); none: the avatar by index.
  std::function<PlayerPicture(int, const std::string&)> pictureOf;

  void SwitchTab(FriendsPanelTab tab);
  // Shows a downloaded picture on every built row of that picture's player.
  void UpdatePicture(const std::string& pictureName, const PlayerPicture& picture);
  void SetNotification(bool hasAddFriendNotif, bool hasTimeLineNotif);
  void SetFriendRequestPart(const std::vector<PendingFriendRequest>& realRequestedFriend,
                            const std::vector<AddFriendUserInfo>& botRequestedFriend,
                            const std::vector<AddFriendUserInfo>& suggestedFriend,
                            std::function<void(int)> acceptRequest,
                            std::function<void(int)> denyRequest,
                            std::function<void(const std::string&, bool)> interactWithRealPlayer,
                            std::function<void(int)> inviteSuggested,
                            std::function<void(int)> skipSuggested, const std::string& inviteCode,
                            bool hasAddFriendNotif, bool hasTimeLineNotif, bool isFirstInvite);
  void SetTimelinePart(const std::vector<ReportInfo>& reportsInfo, bool hasAddFriendNotif,
                       bool hasTimeLineNotif, int rewardCount, ClaimReward claimReward,
                       std::function<void()> claimAll);
  void SetLeaderBoardPartFriends(const std::vector<LeaderboardUserInfo>& leaderboardUserInfo,
                                 std::function<void(const LeaderboardUserInfo&)> removeFriendAction,
                                 bool hasAddFriendNotif, bool hasTimeLineNotif);
  void SetLeaderBoardPartAll(const std::vector<LeaderboardUserInfo>& leaderboardUserInfo,
                             bool hasAddFriendNotif, bool hasTimeLineNotif);
  void SetIconNotification(bool on);
  void ClickOnClaimAll();
  // The pawn information of the first invite's pawn, over the panel.
  void OpenPanelPawnInfo();
  void OnScrollChangedRank(engine::Vector2 scrollPos);
  // Shows the top pinned row, the bottom one, or neither, for where the
  // player's row lies against the viewport.
  void UpdateFloatingRank(engine::ui::RectTransform* item, engine::ui::RectTransform* viewport,
                          FriendLeaderBoardItem* playerTopRank,
                          FriendLeaderBoardItem* playerBotRank);
  static bool IsItemVisibleVertically(engine::ui::RectTransform* item,
                                      engine::ui::RectTransform* viewport);
  static bool IsAboveViewport(engine::ui::RectTransform* item, engine::ui::RectTransform* viewport);
  template <class Row>
  void DestroyItems(std::vector<Row*>& rows);

  // The claim-all bar's text.
  static std::string ClaimAllText(int rewardCount);

 protected:
  void Start() override;

 private:
  engine::Routine FirstInviteShowIE(float waitTime);
  void ShowLeaderboard(bool friendsTab);
  void BuildLeaderboard(const std::vector<LeaderboardUserInfo>& rows, engine::GameObject* parent,
                        std::function<void(const LeaderboardUserInfo&)> removeFriendAction);
  template <class Row>
  Row* NewRow(const engine::ui::Template& rowTemplate, engine::GameObject* parent);
  engine::RoutineHandle firstInvite_;
  int scrollListener_ = 0;
};

}  // namespace game
