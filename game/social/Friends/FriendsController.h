#pragma once
// Friends: the bot friends that progress in the game brings (suggested,
// requesting, invited, befriended, each with a simulated net worth), the real
// friends of the backend with their requests and the leaderboards, and the
// lookups through which raids, rent, reports and tournaments reach friends.
// The only writer of the friends model.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/backend/Server/LoginRecords.h"
#include "game/backend/Server/ServerReply.h"
#include "game/core/Data/FriendPicture.h"
#include "game/core/Data/OnlinePlayerInfo.h"
#include "game/core/Features/Social/ICommunityChestController.h"
#include "game/core/Features/Social/IFriendsController.h"
#include "game/core/config/BotFriendDataSO.h"
#include "game/core/config/ConfigEnums.h"
#include "game/core/config/RivalsDataSO.h"
#include "game/social/Friends/FriendRecords.h"
#include "game/social/Friends/FriendsModel.h"
#include "game/social/Friends/FriendsPanelTab.h"

namespace platform {
class DeviceInfo;
class ShareSheet;
}  // namespace platform

namespace game {

class ApiEndpoints;
class CheckConnection;
class EnterInviteCodePanelView;
class FriendsPanelView;
class IRewardManagerItemType;
class InviteFriendPanelView;
class NewFriendPanelView;
class ServerRequestHandler;
struct ProcessServices;

class FriendsController : public engine::Component, public IFriendsController {
 public:
  using FriendsPanelTab = game::FriendsPanelTab;
  // The report panel's icons of the four raid rows (scene data).
  struct ReportIcons {
    std::string shield = "report/shield";
    std::string shutdown = "report/shutdown";
    std::string heist = "report/heist";
    std::string rent = "report/rent";
  };
  using Trigger = config::BotFriendDataSO::BotFriendTrigger;
  using TriggeredMap = std::map<config::BotFriendCondition, std::vector<int>>;

  // The backend client of the process (none: offline only).
  void UseServices(const ProcessServices& services);
  // The community chest a new friend counts for (its sibling, wired by the social build).
  ICommunityChestController* communityChest = nullptr;

  void Awake() override;

  // ---- Start-up and the friends button ----
  void Initialize() override;
  void OpenFriendsPanel() override;
  // The refresh, then the panel's opening.
  engine::Routine AfterAskForInvitedFriendsPanel();
  // What the friends panel's opening does to the model (the counter and its trigger).
  void OnFriendsPanelOpened();
  void OnFriendsPanelClosed();
  void SendVevivedivNavigationEvent(FriendsPanelTab newPanelTab);
  void CheckIconNotification();
  // The friends panel's tabs, as its tab buttons open them.
  void OpenRequestTab();
  void OpenLeaderboardFriendsTab();
  void OpenLeaderboardAllTab();

  // ---- Bot friends ----
  void CheckBotFriendTrigger(config::BotFriendCondition condition, int32_t amount) override;
  void CheckBotFriendTriggerCash(uint64_t amount) override;
  // The shared rule: every trigger of `condition` whose threshold `amount`
  // reached and that has not fired before fires once.
  void CheckTrigger(const std::vector<Trigger>& triggers, TriggeredMap& triggeredSoFar,
                    config::BotFriendCondition condition, int64_t amount,
                    const std::function<void(int)>& doAfterNewTrigger);
  void AddSuggestionBotFriend(int friendCount);
  void AddRequestBotFriend(int friendCount);
  // A rival index no bot list uses; nothing when every index is in use.
  std::optional<int> ChooseRandomNewRivalIndex();
  void AcceptBotFriendInvite(int botIndex, int botNetWorth);
  // False (logged) when the bot never sent a request.
  bool RemoveBotFriendInvite(int botIndex);
  void AcceptSuggestedBotFriend(int botIndex);
  bool RemoveSuggestedBotFriend(int botIndex);
  void CheckForInvitedFriends();
  void AddFriend(int rivalIndex, const engine::DateTime& friendShipStartTime, int botNetWorth);
  int32_t CalculateBotNetWorth(int rivalIndex) override;
  void UpdateBotFriendNetworthAfterUpgrade() override;
  int UpgradeNetworthProgression();
  void UpdateBotFriendsBeforeThreeDays();
  void UpdateBotFriendsAfterThreeDays();
  engine::Routine RemoveBotFriend(int botIndex);
  std::vector<int> GetRandomIndexes(std::size_t sourceSize, int count);

  // ---- Lookups ----
  int GetFriendCount();
  bool HasAnyFriend() override;
  std::pair<int, std::string> GetRandomFriend() override;
  std::pair<std::string, FriendPicture> GetRealFriendData(const std::string& id) override;
  std::vector<OnlinePlayerInfo> GetRealFriends() override;
  std::vector<FriendJsonData::BotFriendData> GetBotFriends();
  std::vector<int> GetBotFriendsIndexes() override;
  // (picture, name) of every friend: the real ones first.
  std::vector<std::pair<FriendPicture, std::string>> GetAllFriends();

  // ---- The tabs' rows ----
  std::vector<AddFriendUserInfo> RequestTabRows();
  std::vector<LeaderboardUserInfo> FriendsLeaderboardRows();
  std::vector<LeaderboardUserInfo> GlobalLeaderboardRows();
  // The request tab's answer to a real request: it leaves the list at once.
  void AnswerRealRequest(const std::string& id, bool accept);

  // ---- Backend ----
  engine::Routine GetOnlineFriendsIE(std::function<void(bool)> onCompleted);
  engine::Routine GetGlobalLeaderboardIE(std::function<void(bool)> onCompleted);
  engine::Routine GetTimelineIE(std::function<void(bool)> onCompleted);
  engine::Routine GetPendingInvitesIE(std::function<void(bool)> onCompleted);
  engine::Routine InteractWithFriendRequest(std::string id, bool accept);
  engine::Routine SendFriendRequestIE(std::string userId, std::function<void(bool)> onCompleted);
  engine::Routine RemoveFriendIE(std::string friendUserId);
  bool SaveOnlineFriends(const ServerReply& json);
  bool SaveGlobalLeaderboard(const ServerReply& json);
  // An unreadable reply empties the real requests.
  bool SavePendingInvites(const ServerReply& json);
  bool SaveTimeline(const ServerReply& json);

  // ---- Timeline ----
  void OpenTimelineTab();
  // The rows in the tab's order: claimable first, each group newest first.
  std::vector<ReportInfo> TimelineRows();
  std::string GetTimePassedString(const engine::DateTime& date);
  void GetTimelineItemReward(int id, std::shared_ptr<DiceReward> reward, bool onlineEvent);
  void GetAllTimelineRewards();
  void AddFriendCommunityChestTimeline();
  // A server date text on this device's clock (offsets and UTC converted).
  engine::DateTime OnlineDate(const std::string& text);

  // ---- Invites ----
  void InviteFriendsPanelFromAnotherPlace() override;
  void OpenInvitePanel();
  void SetInvitePanel(bool isFromAnotherPanel);
  std::vector<std::pair<config::RewardItems, std::string>> GetRewardItem(int indexMilestone);
  void ShareInviteCodeBtn(bool isFromAnotherPanel);
  engine::Routine NoInviteCodeForShare(bool isFromAnotherPanel);
  std::string GetDownloadLink() const { return storePageLink; }
  void SubmitFriendInviteCodeBtn(const std::string& inputInviteCode);
  engine::Routine ConfirmInviteCodeIE(std::string inputInviteCode);
  void CheckConfirmInviteCode(const ServerReply& json, const std::string& inviteCode);
  engine::Routine GetInviteCodeIE(std::function<void(bool)> onCompleted);
  bool SaveInviteCode(const ServerReply& json);
  engine::Routine GetNewFriendsList();
  // The newcomers of one pull: saved at once, then a panel each and the invite panel.
  void ReceiveNewcomers(const std::vector<NewFriendData>& newcomers);
  // Queues the panels of the newcomers saved and not yet counted.
  void ShowPendingNewcomers();
  void GiveInviteReward(int newInvitedCount);
  // The enter-invite-code panel was closed: it is not offered again.
  void CloseEnterInviteCode();

  // Scene data.
  ReportIcons reportIcons;
  std::string timelineNewFriendSprite = "friends/new_friend";
  std::string timeLineCommunityChestRewardSprite = "friends/chest_help";
  // The game's store page, in the share text and as the shared link.
  std::string storePageLink = "https://myket.ir/app/ir.studio.boardgame";
  // The picture attached to a shared invite.
  std::string shareImageName = "Image.png";
  FriendsPanelView* panelView = nullptr;
  // A player's picture from the picture store (an avatar for an index other
  // than -1); a download still running shows in the panel's rows when it ends.
  PlayerPicture PictureOf(int avatarIndex, const std::string& pictureName);
  InviteFriendPanelView* invitePanel = nullptr;
  EnterInviteCodePanelView* enterInviteCodePanel = nullptr;
  NewFriendPanelView* newFriendPanel = nullptr;

  std::unique_ptr<FriendsModel> _model;
  std::vector<std::string> globalLeaderboardInvitesSent;
  FriendsPanelTab currentPanelTab = FriendsPanelTab::None;
  int maxAvailableXp = 0;
  // True from the friends button's tap until the refresh has shown its result.
  bool refreshing = false;

 private:
  using ReplyReader = bool (FriendsController::*)(const ServerReply&);
  // GET `url`; a reply goes to `read`, a failure to `onFailure`; both logged.
  engine::Routine FetchAndRead(std::string url, const char* successLog, const char* failureLog,
                               ReplyReader read, std::function<void()> onFailure,
                               std::function<void(bool)> onCompleted);
  // Removes the first `botIndex` of `list`; false (with `missingLog`) when it is not there.
  bool RemoveBotFrom(std::vector<int>& list, int botIndex, const char* missingLog);
  bool Ready() const { return _model && _model->Enabled(); }
  FriendJsonData& Doc() { return *_model->DataJson; }
  const config::BotFriendDataSO& Config() const { return *_model->botFriendDataSO; }
  DataManager& Data() { return _model->data(); }
  const config::RivalsDataSO::RivalInfo* Rival(int index);
  std::string PawnSprite(int pawnIndex);
  std::string AvatarSprite(int avatarIndex);
  // The player's own picture, or the first avatar while it has no file.
  PlayerPicture OwnPicture();
  std::shared_ptr<bool> pictureToken_ = std::make_shared<bool>(true);
  LeaderboardUserInfo PlayerRow();
  // The request pipeline and the endpoints, when the process has a backend.
  bool CanRequest() const { return requests_ != nullptr && endpoints_ != nullptr; }
  void ShowNotice(const std::string& text);
  void CloseWaitingPanel();
  // The friends panel opens on its requests tab.
  void ShowFriendsPanel();
  int BotNetWorth(int rivalIndex);
  // Keeps a claimed server entry's id (bounded).
  void RememberClaim(const TimelineItemInfo& entry);
  engine::Routine SendTimelineClaimIE(std::string id);
  void ShowTimelineReward(std::vector<std::shared_ptr<IRewardManagerItemType>> items,
                          const char* reason, std::function<void()> afterReward);
  // The milestones' invite counts, in table order.
  std::vector<int> MilestoneCounts() const;
  // The invited count at which every milestone is reached (the last one's).
  int RequiredInviteCount() const;
  // Writes the share picture into the share folder; its path, or "" when it cannot.
  std::string WriteSharePicture();

  ServerRequestHandler* requests_ = nullptr;
  const ApiEndpoints* endpoints_ = nullptr;
  CheckConnection* connection_ = nullptr;
  platform::DeviceInfo* device_ = nullptr;
  platform::ShareSheet* share_ = nullptr;
  engine::RoutineHandle refresh_;
};

}  // namespace game
