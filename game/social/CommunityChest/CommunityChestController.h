#pragma once
// The community chest: a jackpot that grows with every landing on a chest
// tile and is opened once a day, with the player's friends, in a mini-game
// whose steps raise it. This component keeps its rules (the jackpot, the
// tutorial, when it is ready, the claim time, the friends of the cells, the
// report of the helpers, the bot chests, the recovery of a game cut short)
// and plays the mini-game; its views (the board chest, the panels, the
// curtain and the scene) only show what it decides.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Data/FriendPicture.h"
#include "game/core/Features/Social/ICommunityChestController.h"
#include "game/social/CommunityChest/CommunityChestModel.h"

namespace game {

class CommunityChestInBoard;
class CommunityChestInfoPanel;
class CommunityChestMainPanel;
class CommunityChestNoEnoughFriendPanel;
class CommunityChestSceneView;
class CommunityTransitionPanel;
class DataManager;
class FriendsController;
class IRewardManagerItemType;
class Reward;
class ServerRequestHandler;
class ApiEndpoints;
class CheckConnection;
struct ProcessServices;

// One cell of the mini-game: a friend or a key.
struct CommunityChestSceneFriendItem {
  bool isFriend = false;
  FriendPicture friendProfile;  // the friend's picture; none for a key
  std::string realFriendId;     // backend id of a real friend
  std::string friendName;
  bool isReal = false;

  bool operator==(const CommunityChestSceneFriendItem&) const = default;
};

// A friend for the cells: avatar, display name, backend id (real friends) and kind.
struct CommunityChestFriend {
  FriendPicture avatar;
  std::string name;
  std::string userId;
  bool isReal = false;
};

class CommunityChestController : public engine::Component, public ICommunityChestController {
 public:
  using ItemList = std::vector<std::shared_ptr<IRewardManagerItemType>>;
  static constexpr int kCells = 9;
  // Real friends that always take their cell; with more, a draw mixes them with bots.
  static constexpr int kRealFriendsKept = 8;
  static constexpr const char* kMissedReason = "CommunityChestMissedBeforeExitingItsScene";
  static constexpr const char* kStepRewardsReason = "CommunityChest/AlbumReceived";
  static constexpr const char* kNoConnection = "لطفا دسترسی خود به اینترنت را بررسی کنید";

  // The views, wired by the build entry (the scene view registers itself).
  CommunityChestInfoPanel* _viewInfoPanel = nullptr;
  CommunityChestNoEnoughFriendPanel* _viewNotEnoughFriendPanel = nullptr;
  CommunityChestMainPanel* _viewMainPanel = nullptr;
  CommunityChestInBoard* boardChest = nullptr;
  CommunityTransitionPanel* transitionPanel = nullptr;
  CommunityChestSceneView* sceneView = nullptr;
  FriendsController* friends = nullptr;

  std::unique_ptr<CommunityChestModel> _model;
  std::vector<CommunityChestSceneFriendItem> sceneItems;
  std::vector<CommunityChestSceneFriendItem> friendsWhoHelpedInScene;
  int multiplierIndex = 0;
  uint64_t baseRewardAmount = 0;
  bool isActive = false;
  ItemList collectedRewards;
  std::function<void()> pendingAlbumGA = [] {};

  void UseServices(const ProcessServices& services);
  void Awake() override;
  // The chest's scene can outlive the board (a quit with the mini-game open
  // unloads the board first): its view lets go of this controller.
  void OnDestroy() override;

  // ---- rules and state ----
  void Initialize() override;
  uint64_t TotalRewardSoFar() const;
  void EnteredCommunityChestTile() override;
  bool HasSeenTutorial() const;
  void AddedNewFriendInRunTime(int newFriendCount) override;
  void OpenCommunityChestPanel();
  void ActivateCommunityChest();
  void OpenCommunityChestScene();
  void StartCommunityChestTutorial(uint64_t oldTotalReward);
  void OpenTutorialPanel(std::function<void()> doAfter);
  void SetBoardChestRewardState(bool state);
  bool IsReady() const;
  std::vector<CommunityChestFriend> GetCommunityChestSceneFriends();
  ItemList ConvertRewardToIReward(const std::vector<std::shared_ptr<Reward>>& rewards);
  ItemList CollectStepRewards();
  engine::Routine SendRealFriendsGift();
  void CheckRealFriendsFromLastTime();
  void CheckIfExitedInScene();
  void CheckForBotCommunityChest();
  const config::CommunityChestDataSO::BotCommunityChest& GetBotCommunityChestInfo(
      int botFriendsCount) const;
  // The first moment after `now` at the time of day of `claimTime`.
  static engine::DateTime NextClaimTime(engine::DateTime claimTime, engine::DateTime now);
  // The tutorial's claim time: tomorrow at the hour of `now`.
  static engine::DateTime TutorialClaimTime(engine::DateTime now);

  template <typename T>
  static std::vector<T> SelectRandomK(const std::vector<T>& list, int k, engine::Random& rng) {
    if (k >= int(list.size())) return list;
    std::vector<T> result;
    if (k <= 0) return result;
    std::vector<T> copy = list;
    for (int i = 0; i < k; ++i) {
      const int at = rng.Range(0, int(copy.size()));
      result.push_back(copy[std::size_t(at)]);
      copy.erase(copy.begin() + at);
    }
    return result;
  }
  template <typename T>
  static void Shuffle(std::vector<T>& list, engine::Random& rng) {
    for (int i = int(list.size()) - 1; i >= 1; --i)
      std::swap(list[std::size_t(i)], list[std::size_t(rng.Range(0, i + 1))]);
  }

  // ---- the mini-game ----
  void SetupScene() override;
  void ClickOnButtonInScene();
  int SelectRandomPlace();
  void HandleFriendSelection(int randomPlace);
  void HandleKeySelection(int randomPlace);
  void OnFriendSelected(int randomPlace, uint64_t newReward);
  void FinishGame(int place, uint64_t cashReward);
  void ShowCrownRewardAnimation();
  void RewardClaimedInScene(uint64_t rewardAmount);
  // The collect: the claim, then the curtain and the way back to the board.
  void LeaveScene();

  // ---- the board's taps and panels ----
  // The chest or its open button was tapped and may open: the connection
  // check, the owed crowns, then the panel or the scene.
  void TapOpen(std::function<void(bool connected)> done);
  void OpenInviteFriendPanel(const std::string& panelName);
  void SetVevivedivNavigationEvents();

 private:
  DataManager& Data() const;
  engine::Random& Rng() const;
  engine::DateTime Now() const;
  int FriendCount() const;
  void RestartCountdown();
  void Commit();
  // The rewards of steps `from` to `to` for the reward panel.
  ItemList StepItems(int from, int to);
  void ShowStepRewards(int place, uint64_t cashReward);
  void OpenSceneTransition();

  ServerRequestHandler* requests_ = nullptr;
  const ApiEndpoints* endpoints_ = nullptr;
  CheckConnection* connection_ = nullptr;
  engine::RoutineHandle reportCor_;
  engine::RoutineHandle openCor_;
  engine::RoutineHandle tapCor_;
};

}  // namespace game
