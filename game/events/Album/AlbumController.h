#pragma once
// The sticker album: it is switched on at a level-up (or at start for players
// already past that level), rotates through the configured albums by their
// durations, keeps the player's cards in the "AlbumInfo" document, completes
// sets and albums through the reward panel, and reports its lifecycle as
// "Album" design events. Its state (Disabled, Active, Finished) is worked
// out from the document and the clock on every read.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Features/Event/IAlbumController.h"
#include "game/core/GamePlay/Management/SceneType.h"
#include "game/core/config/AlbumDataSO.h"
#include "game/events/Album/AlbumModel.h"

namespace game {

class AlbumViewChestPanel;
class AlbumViewInfo;
class AlbumViewPanel;
class AlbumViewSet;
class AlbumViewWelcome;
class IRewardManager;
class IRewardManagerItemType;

class AlbumController : public engine::Component, public IAlbumController {
 public:
  static constexpr const char* kCategory = "Album";

  // The countdown of the open album panel.
  static constexpr const char* kTimerKey = "Album";

  AlbumViewPanel* _viewPanel = nullptr;
  AlbumViewSet* _viewSet = nullptr;
  AlbumViewWelcome* _viewWelcome = nullptr;
  AlbumViewInfo* _viewInfo = nullptr;
  AlbumViewChestPanel* _viewChest = nullptr;
  // The reward panel; the UI hub's when not set.
  IRewardManager* rewardManager = nullptr;

  // ---- IAlbumController ----
  void Initialize() override;
  void ActivateAlbum() override;
  void SetActiveStateForOldUsers(bool state) override;
  AlbumState CurrentAlbumState() const override;
  void GetAlbumCards(const std::vector<config::AlbumDataSO::AlbumCard>& cards) override;
  std::vector<config::AlbumDataSO::AlbumSet> GetCurrentAlbumSets() override;
  bool IsNewCard(int setIndex, int cardIndex) override;
  // The chest of the current state is affordable: all stars while Finished,
  // the duplicates' stars otherwise, at least the price.
  bool ChestRewardActive() override;
  bool IsAlbumActive() const override;
  void OpenAlbumBtn() override;

  // ---- lifecycle ----
  bool CheckForNewAlbum();
  void UpdateAlbumState();
  void AlbumForOldUsers();
  void MakeAlbumBackToBackForOldUsers();
  // The model's StartNewAlbum and its "Start" report.
  void StartNewAlbum();
  const config::AlbumDataSO::AlbumTheme& GetAlbumTheme() const;

  // ---- sets and the album (the start-up check pays what a grant completed) ----
  engine::Routine CheckForUnclaimedRewards();
  void CheckForSetCompletion();
  void CompleteAlbumSet(int setIndex);
  void CheckForAlbumCompletion();
  void CompleteAlbum();

  // ---- star chests ----
  void ClickOnChestBtn();
  // Buy the chest with duplicate stars (Active) or with any stars (Finished).
  void GetAlbumChest();
  void GetNotAlbumChest();
  // Spends copies of `playerAllCards` (clones: the duplicates, or all cards)
  // worth `starsNeeded` stars, or the fewest above it, drawing which copy of
  // a star value goes at random.
  void RemoveCardsBasedOnStarsNeeded(int starsNeeded,
                                     std::vector<AlbumModel::CardInfo> playerAllCards);

  // ---- panels ----
  void GenerateSetTitles();
  void GenerateCardsInSetPanel();
  void UpdateAlbumPage();
  void UpdateAlbumFinishedPage();
  void OpenInfoPanel() override;
  // The album panel's open and close handlers.
  void OnAlbumPanelOpen();
  void OnAlbumPanelClose();

  // ---- tester hooks ----
  // One copy of every card not owned, of the album or of one set.
  void TestGetAllAlbumCards() override;
  void FinishSetTest(int setIndex) override;
  int GetSetCountTest() override;
  void SetAlbumStateTest(bool state) override;

  // The model, or nothing while the album has no configuration.
  AlbumModel* model() { return Model(); }

 private:
  AlbumModel* Model() const;
  // Sends the "Album" design event `name`.
  void SendAlbumEvent(const std::string& name, int timeRemaining, int setsCompleted, int round);
  int RemainingSeconds() const;
  // Queues the welcome panel for `scene`.
  void QueueWelcome(SceneType scene, bool activeNow);
  void RewardResourceEvents(const config::RewardList& rewards, const std::string& eventName);
  IRewardManager* Rewards() const;
  void ShowStateOnHud();
  // The reward panel's items of a list: cash, dice and pawns for a
  // completion; cash, dice, power-ups and album packs (their types into
  // `packs`) for a chest; in list order.
  static std::vector<std::shared_ptr<IRewardManagerItemType>> RewardItems(
      const config::RewardList& rewards, bool chest,
      std::vector<config::AlbumType>* packs = nullptr);
  // The set titles and card cells built anew for the album that began.
  void RebuildPanelsForNewAlbum();
  void HookPanels();
  // Buys a chest: pays, then hands its rewards to the reward panel.
  void BuyChest(bool finishedChest);
  void StartAlbumCountdown(std::function<void(const std::string&)> display);

  mutable std::optional<AlbumModel> _model;
  mutable bool triedToCreate_ = false;
  engine::RoutineHandle unclaimedCheck_;
};

}  // namespace game
