#pragma once
// The reward panel: the one place where the game shows and pays rewards.
// A feature hands it a list of items with a reason, a header and a style; the
// panel saves the set as pending, drops invalid items and orders the rest,
// lays them out in two rows, plays the style's entrance, waits for the collect
// (or collects by itself 2.5 s after the show while auto-roll runs, never in
// the Pawn style), claims the items one after another, opens the album packs
// and pawns one by one, and closes, running the caller's after-action once.
//
//   rewardManager->GetMultipleRewards(
//       {std::make_shared<RewardManagerMoney>(cash), std::make_shared<RewardManagerDice>(dice)},
//       "DailyReward", std::make_shared<DefaultRewardHeaderConfig>(), [] { ... },
//       RewardStyle::Box, /*panelForceActive=*/false, /*extraParticle=*/false, SceneType::Board);
//
// Paying exactly once: the set is saved (PendingRewardList) before anything
// shows, each item is forgotten in the same save that grants it, and the save
// is a DataManager::CommitPlayerState, so a process killed at any moment pays
// each reward once: a set still saved at the next start is shown again.
//
// A forced call, or a queued one picked by the popup queue, while the panel
// shows another set waits until that set has closed and then opens.

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/GamePlay/Management/SoundType.h"
#include "game/core/config/ConfigEnums.h"
#include "game/rewards/RewardPanel/IRewardManagerItemType.h"
#include "game/rewards/RewardPanel/PendingRewardList.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::anim {
class Animator;
class ParticleEffect;
class SkeletonAnimation;
}  // namespace engine::anim
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class RewardItemsLayoutGroup;
class RewardItemsLayoutGroupItemsAlbumCard;

class RewardManager : public BasePanel, public IRewardManager {
 public:
  using RewardStyle = game::RewardStyle;
  using ItemPtr = std::shared_ptr<IRewardManagerItemType>;
  using ComplexItemPtr = std::shared_ptr<IRewardManagerComplexItemType>;
  using Action = std::function<void()>;

  // The auto-collect countdown after the show (the fill runs after a 0.5 s pause).
  static constexpr double kAutoCollectDuration = 2.0;

  // ---- views (built by BuildRewardPanel) ----
  engine::ui::Button* collectBtn = nullptr;
  engine::ui::Button* bgCollectBtn = nullptr;
  engine::ui::Button* skipPawnButton = nullptr;
  engine::ui::Button* equipPawnButton = nullptr;
  std::vector<RewardItemsLayoutGroup*> rewardItemsLayoutGroupList;
  engine::anim::SkeletonAnimation* boxSkeletonAnimation = nullptr;
  engine::anim::SkeletonAnimation* albumPackSkeletons = nullptr;
  engine::anim::SkeletonAnimation* chestSkeletonAnimation = nullptr;
  engine::GameObject* PawnPanel = nullptr;
  engine::GameObject* singleImageHeader = nullptr;
  engine::GameObject* compeleteAlbumHeader = nullptr;
  engine::GameObject* completeAlbumSetHeader = nullptr;
  engine::GameObject* cardChest = nullptr;
  engine::anim::Animator* CardChestAnimator = nullptr;
  engine::anim::Animator* PawnPanelAnimator = nullptr;
  engine::anim::Animator* botPanelWithClaimButtonAnimator = nullptr;
  engine::anim::Animator* botPanelWithClaimAndEquipButtonAnimator = nullptr;
  engine::anim::Animator* boxAnimator = nullptr;
  engine::anim::Animator* chestAnimator = nullptr;
  engine::anim::Animator* albumCardAnimator = nullptr;
  engine::anim::Animator* headerAnimator = nullptr;
  engine::ui::Image* setHeaderImage = nullptr;
  engine::ui::Image* setNameHeaderImage = nullptr;
  engine::ui::Image* pawnRewardImage = nullptr;
  engine::ui::Image* autoCollectFillImage = nullptr;
  engine::ui::Image* headerImage = nullptr;
  engine::ui::Image* compeleteAlbumHeaderImage = nullptr;
  engine::anim::ParticleEffect* particles = nullptr;
  engine::GameObject* chestNotificationIcon = nullptr;
  engine::ui::Text* headerText = nullptr;
  RewardItemsLayoutGroupItemsAlbumCard* cardRewardInScene = nullptr;

  // ---- state ----
  RewardStyle style{};  // RewardStyle::None
  std::vector<ComplexItemPtr> complexRewards;
  std::vector<ItemPtr> rewards;
  // While set, the panel is showing: a tap skips instead of collecting.
  engine::RoutineHandle showCoroutine;
  engine::RoutineHandle claimCoroutine;
  Action doAfterReward;
  std::string rewardReason;
  config::PawnType pawnReward = config::PawnType::None;
  std::string defaultRewardHeaderSprite = "rewards/header_default";
  engine::RoutineHandle autoCollect;
  std::vector<config::PowerUpType> testPowerUpsType;

  RewardManager();

  // ---- IRewardManager ----
  void GetMultipleRewards(const ItemList& inputRewards, const std::string& rewardReason,
                          std::shared_ptr<RewardHeaderConfig> rewardHeaderConfig,
                          Action doAfterReward, RewardStyle inputStyle, bool panelForceActive,
                          bool extraParticle, SceneType popScene) override;
  void GetRewardSets(std::vector<RewardSetRequest> sets) override;
  int PendingRewardSetCount() override;
  bool IsShowingRewards() const override { return busy_; }

  // Called by a complex item's Open while the panel is open: adds the
  // after-action, refills the panel with `inputRewards` and shows them.
  void SetupComplexReward(const std::vector<ItemPtr>& inputRewards, RewardStyle inputStyle,
                          bool extraParticle, config::AlbumType albumType, Action doAfterReward,
                          config::PawnType pawntype);

  // ---- buttons ----
  // Collect (both collect buttons): skips a running show, else claims.
  void ButtonClick();
  void PawnSkipButton();
  void PawnClaimAndEquip();

  // ---- BasePanel ----
  using BasePanel::OpenPanel;
  void OpenPanel() override;
  void ClosePanel() override;

  // ---- headers ----
  void DeActiveAllHeaders();
  void SetDefaultHeader();
  void SetCustomHeader(const std::string& sprite);
  void SetCustomHeaderWithText(const std::string& sprite, const std::string& text);
  void SetAlbumHeader(const std::string& sprite);
  void SetAlbumSetHeader(const std::string& sprite, const std::string& logo);

  // ---- filtering and layout ----
  // Drops absent and invalid items; orders the rest by priority (stable).
  template <typename Ptr>
  static std::vector<Ptr> FixRewardItems(const std::vector<Ptr>& items);
  // The row of item `index` among `count`.
  static int ReturnRewardPanelLayoutParentIndex(int index, int count);
  void FixRewardPanelLayoutParentActive(int count);

  // ---- called by the items ----
  // The item's reward has just been granted.
  void ItemGranted(const IRewardManagerItemType* item);
  // Runs `grant` and then forgets the item, in one commit with whatever sets
  // the grant hands over meanwhile (an album pack whose cards complete a
  // set): a kill never keeps the item pending once its grant is saved.
  void GrantAndForget(const IRewardManagerItemType* item, const std::function<void()>& grant);

  // ---- developer operations ----
  void TestBox();
  void TestRewardItems();
  void TestPowerUp();
  void TestAlbum();
  void TestChest();
  void TestPawn();
  void TestRewardItemLiveOps();
  void TestRewardItemLiveOpsBox();

  // The saved list of sets not yet paid in full.
  PendingRewardList& pendingRewards() { return pending_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  // A set ready for the panel: the items, and what goes with them.
  struct PreparedSet {
    int pendingId = 0;  // 0: not saved
    std::unordered_map<const IRewardManagerItemType*, int> pendingItemIds;
    std::vector<ItemPtr> items;
    std::string reason;
    std::shared_ptr<RewardHeaderConfig> header;
    Action after;
    RewardStyle style{};  // RewardStyle::None
    bool extraParticle = false;
  };

  // Saves a set handed over by a feature as pending; commits it unless the
  // caller commits several at once.
  PreparedSet Prepare(const ItemList& inputRewards, const std::string& reason,
                      std::shared_ptr<RewardHeaderConfig> header, Action after, RewardStyle style,
                      bool extraParticle, bool commit = true);
  void Begin(PreparedSet set, bool forced, SceneType popScene);
  engine::Routine BeginLaterIE(PreparedSet set, bool forced, SceneType popScene, double seconds);
  // The set-up steps of a set, then (forced) the opening.
  void SetUpSet(PreparedSet& set);
  void ShowPendingSetsOfEarlierRuns();

  void SetComplexRewards(const std::vector<ItemPtr>& inputRewards);
  void SetupPanel(const std::vector<ItemPtr>& inputRewards, RewardStyle inputStyle,
                  bool extraParticle);
  void ResetMultipleRewardPanel();
  void HideStyleViews();

  void StartShow();
  engine::Routine ShowRewardsIE();
  engine::Routine Intro();
  engine::Routine StepBeforeItem(int remaining);
  engine::Routine End();
  engine::Routine FinishShowAlbumIe();
  void SkipShowing();
  void BoxEndPose();
  void AlbumEndPose();
  void ChestEndPose();
  void PawnEndPose();
  void OfferCollect();
  void AutoCollect();
  engine::Routine AutoCollectIE(double duration);
  void StartClaim();
  engine::Routine ClaimRewardsIE();
  engine::Routine FinishClaimAlbumIE();
  engine::Routine PlayDelayed(SoundType sound, double delay);

  void OnPanelOpened();
  void OnPanelClosed();
  engine::Routine AfterCloseIE();
  void FinishPendingSet();
  void SetCollectButtonsInteractable(bool interactable);
  void SetPawnButtonsInteractable(bool interactable);
  void SetAlbumPackSkin(const std::string& skin);
  bool AutoRollRunning() const;
  static void Play(SoundType sound);

  PendingRewardList pending_;
  // While a grant runs, commits wait for the grant's own.
  int holdCommits_ = 0;
  bool commitHeld_ = false;
  void CommitPending();
  // The saved sets found when the panel woke, shown again when it starts.
  std::vector<int> earlierSetIds_;
  // The saved set on screen (0: none) and its items' ids.
  int currentPendingId_ = 0;
  std::unordered_map<const IRewardManagerItemType*, int> currentItemIds_;
  // From the set-up of a set until its close has completed.
  bool busy_ = false;
  // A set is set up and waits for OpenPanel.
  bool setUpWaitingForOpen_ = false;
  // The popup queue's opening of a set that had to wait is ignored.
  bool ignoreNextOpen_ = false;
  std::deque<PreparedSet> waitingSets_;
  // The show routine until it ends (showCoroutine is cleared before).
  engine::RoutineHandle showRoutine_;
  engine::RoutineHandle afterCloseRoutine_;
  engine::RoutineHandle fireBallsSound_;
};

template <typename Ptr>
std::vector<Ptr> RewardManager::FixRewardItems(const std::vector<Ptr>& items) {
  std::vector<Ptr> kept;
  for (const Ptr& item : items)
    if (item && item->IsValid()) kept.push_back(item);
  std::stable_sort(kept.begin(), kept.end(),
                   [](const Ptr& a, const Ptr& b) { return a->GetPriority() < b->GetPriority(); });
  return kept;
}

}  // namespace game
