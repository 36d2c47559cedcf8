/*
 * Shows reward sets one at a time and keeps them on a saved list until they are paid or closed.
 * Prepare records a set; Begin opens it, reserves it with the popup queue, or parks it in
 * waitingSets_ while busy_ is true. SetUpSet loads the set into the panel's fields and must run
 * before OpenPanel, or the opening is ignored. OnPanelOpened starts the reveal, and ItemGranted
 * takes paid items off the list. OnPanelClosed settles the rest, runs the after-action and lets
 * the next waiting set open a frame later.
 */
#include "game/rewards/RewardPanel/RewardManager.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Features/Analytics/IVevivedivScript.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/rewards/RewardPanel/RewardItemShow.h"
#include "game/rewards/RewardPanel/RewardItemsLayoutGroup.h"
#include "game/rewards/RewardPanel/SpriteKey.h"
#include "game/ui/Panels/ReservePanelInfo.h"

namespace game {

// ---- lifecycle --------------------------------------------------------------------

RewardManager::RewardManager() {
  OnOpen = [this] { OnPanelOpened(); };
  OnClose = [this] { OnPanelClosed(); };
}

void RewardManager::Awake() {
  // What is saved now was handed over before this scene: an earlier run's
  // sets, or a scene that unloaded with them.
  for (const PendingRewardSet& saved : pending_.Sets()) earlierSetIds_.push_back(saved.Id);
}

void RewardManager::Start() {
  if (collectBtn) collectBtn->onClick.ReplaceListeners([this] { ButtonClick(); });
  if (bgCollectBtn) bgCollectBtn->onClick.ReplaceListeners([this] { ButtonClick(); });
  if (skipPawnButton) skipPawnButton->onClick.ReplaceListeners([this] { PawnSkipButton(); });
  if (equipPawnButton) equipPawnButton->onClick.ReplaceListeners([this] { PawnClaimAndEquip(); });
  ShowPendingSetsOfEarlierRuns();
}

void RewardManager::ShowPendingSetsOfEarlierRuns() {
  // Sets the last run handed over and did not pay in full: shown again, on
  // the board, without the after-action (it belonged to that run).
  for (const PendingRewardSet& saved : pending_.Sets()) {
    // A set handed over between Awake and Start is on the list too, but its own Begin already
    // takes care of showing it. Without this check it would be shown twice.
    if (std::find(earlierSetIds_.begin(), earlierSetIds_.end(), saved.Id) == earlierSetIds_.end())
      continue;
    PreparedSet set;
    set.pendingId = saved.Id;
    for (const PendingRewardItem& record : saved.Items) {
      ItemPtr item = PendingRewardList::Rebuild(record);
      if (!item) {
        pending_.RemoveItem(saved.Id, record.Id);
        continue;
      }
      set.pendingItemIds[item.get()] = record.Id;
      set.items.push_back(std::move(item));
    }
    set.reason = saved.Reason;
    set.header = PendingRewardList::RebuildHeader(saved.Header);
    set.style = static_cast<RewardStyle>(saved.Style);
    if (set.style != RewardStyle::Box && set.style != RewardStyle::Chest) {
      // Features hand over None, Box or Chest; anything else is not a saved
      // style and would leave the panel without an end to offer the collect.
      if (set.style != RewardStyle::None)
        engine::Log::Warning("A saved reward set has the style ", saved.Style, "; shown plain");
      set.style = RewardStyle::None;
    }
    set.extraParticle = saved.ExtraParticle;
    engine::Log::Info("Showing again the ", set.items.size(),
                      " rewards of an earlier run (reason \"", set.reason, "\")");
    Begin(std::move(set), false, SceneType::Board);
  }
}

// ---- handing over -----------------------------------------------------------------

void RewardManager::GetMultipleRewards(const ItemList& inputRewards, const std::string& inputReason,
                                       std::shared_ptr<RewardHeaderConfig> rewardHeaderConfig,
                                       Action inputAfter, RewardStyle inputStyle,
                                       bool panelForceActive, bool extraParticle,
                                       SceneType popScene) {
  // The set is on the pending list before Begin can show or queue it, so a set that has not opened
  // yet is already recorded.
  PreparedSet set = Prepare(inputRewards, inputReason, std::move(rewardHeaderConfig),
                            std::move(inputAfter), inputStyle, extraParticle);
  Begin(std::move(set), panelForceActive, popScene);
}

// Prepares all requests first and commits once, so that the sets, including those shown later, are
// saved together. The pointers in prepared refer to elements of sets, which must not be resized
// while they are in use.
void RewardManager::GetRewardSets(std::vector<RewardSetRequest> sets) {
  std::vector<std::pair<PreparedSet, RewardSetRequest*>> prepared;
  for (RewardSetRequest& request : sets)
    prepared.emplace_back(
        Prepare(request.items, request.reason, request.header, std::move(request.doAfterReward),
                request.style, request.extraParticle, false),
        &request);
  CommitPending();
  for (auto& [set, request] : prepared) {
    if (request->showAfterSeconds > 0) {
      // The routine gets its own values, because the requests are gone by the time the wait ends.
      StartCoroutine(BeginLaterIE(std::move(set), request->panelForceActive, request->popScene,
                                  request->showAfterSeconds));
      continue;
    }
    Begin(std::move(set), request->panelForceActive, request->popScene);
  }
}

engine::Routine RewardManager::BeginLaterIE(PreparedSet set, bool forced, SceneType popScene,
                                            double seconds) {
  co_await engine::Wait(seconds);
  Begin(std::move(set), forced, popScene);
}

// Builds the set in memory and its saved record side by side. set.items keeps the caller's full
// list, while the record holds just what FixRewardItems lets through. With commit false the caller
// must call CommitPending itself.
RewardManager::PreparedSet RewardManager::Prepare(const ItemList& inputRewards,
                                                  const std::string& reason,
                                                  std::shared_ptr<RewardHeaderConfig> header,
                                                  Action after, RewardStyle inputStyle,
                                                  bool extraParticle, bool commit) {
  PreparedSet set;
  set.items = inputRewards;
  set.reason = reason;
  // SetUpSet calls the header without a null check, so a missing one is replaced here.
  set.header = header ? std::move(header) : std::make_shared<EmptyRewardHeaderConfig>();
  set.after = std::move(after);
  set.style = inputStyle;
  set.extraParticle = extraParticle;
  // Only what can be paid is saved; the caller's own changes go into the
  // same commit, so the hand-over is durable as one step.
  const std::vector<ItemPtr> valid = FixRewardItems(inputRewards);
  PendingRewardList::Added added =
      pending_.AddSet(reason, inputStyle, extraParticle, set.header.get(), valid);
  set.pendingId = added.setId;
  // itemIds runs parallel to valid. An id of 0 marks an item without a record, which stays out of
  // the map: ids 7, 0 and 9 give two entries, and ItemGranted ignores the middle item.
  for (std::size_t i = 0; i < valid.size(); ++i)
    if (added.itemIds[i] != 0) set.pendingItemIds[valid[i].get()] = added.itemIds[i];
  if (commit) CommitPending();
  return set;
}

// A forced set opens at once, or joins waitingSets_ while another is on screen. A set that is not
// forced goes to the popup queue and is set up only when its turn comes, since setting it up
// earlier would overwrite the fields of the set being shown.
void RewardManager::Begin(PreparedSet set, bool forced, SceneType popScene) {
  GameManager* hub = GameManager::instance();
  IPanelManager* queue = hub ? hub->panelManager.get() : nullptr;
  if (!forced && queue == nullptr) {
    engine::Log::Warning("Reward panel: no popup queue; the set opens at once");
    forced = true;
  }
  if (forced) {
    if (busy_) {
      waitingSets_.push_back(std::move(set));
      return;
    }
    SetUpSet(set);
    OpenPanel();
    return;
  }
  // The callback's captures are const, so the set sits behind a shared pointer to be moved out or
  // changed when the queue calls.
  auto shared = std::make_shared<PreparedSet>(std::move(set));
  queue->AddPanelToReserve(ReservePanelInfo(
      this,
      [this, shared] {
        if (busy_) {
          // The queue opens the panel next; that opening belongs to the set
          // on screen, and this one follows it.
          waitingSets_.push_back(std::move(*shared));
          ignoreNextOpen_ = true;
          return;
        }
        SetUpSet(*shared);
      },
      popScene, false, true));
}

// Loads the set into the fields that the grant and close methods read, so it must not run while
// another set is on screen. busy_ goes up here and comes down in AfterCloseIE.
void RewardManager::SetUpSet(PreparedSet& set) {
  busy_ = true;
  currentPendingId_ = set.pendingId;
  currentItemIds_ = std::move(set.pendingItemIds);
  for (const ItemPtr& item : set.items)
    if (item) item->rewardManager = this;
  SetComplexRewards(set.items);
  // The header of the set before may have left with its reveal.
  rewarditem::PlayState(headerAnimator, "open");
  set.header->SetUpHeader(*this);
  rewardReason = set.reason;
  doAfterReward = std::move(set.after);
  SetupPanel(set.items, set.style, set.extraParticle);
  // Items no longer valid (a contest that ended since an earlier run) are
  // never paid: they leave the saved set.
  bool dropped = false;
  for (auto it = currentItemIds_.begin(); it != currentItemIds_.end();) {
    // Items are matched by address against rewards, which SetupPanel has just filtered. If three
    // are saved and the second was filtered out, that one loses its record and its map entry; one
    // commit after the loop covers all removals.
    const bool shown = std::any_of(rewards.begin(), rewards.end(),
                                   [&](const ItemPtr& item) { return item.get() == it->first; });
    if (shown) {
      ++it;
      continue;
    }
    dropped |= pending_.RemoveItem(currentPendingId_, it->second);
    it = currentItemIds_.erase(it);
  }
  if (dropped) pending_.Commit();
  setUpWaitingForOpen_ = true;
}

int RewardManager::PendingRewardSetCount() {
  return static_cast<int>(pending_.Sets().size());
}

// ---- set-up -----------------------------------------------------------------------

int RewardManager::ReturnRewardPanelLayoutParentIndex(int index, int count) {
  // A single item needs its own case: 1 / 2 is 0, which would put index 0 in the second row, and
  // that row is hidden for a count of 1.
  if (count < 2) return 0;
  // Up to 7 items are halved with the odd one in the second row: 5 gives 2 and 3, 7 gives 3 and 4.
  // From 8 on the first row holds 3 and the second takes the rest, so 8 gives 3 and 5.
  const int firstRow = count > 7 ? 3 : count / 2;
  return index >= firstRow ? 1 : 0;
}

void RewardManager::FixRewardPanelLayoutParentActive(int count) {
  for (std::size_t i = 0; i < rewardItemsLayoutGroupList.size(); ++i) {
    RewardItemsLayoutGroup* row = rewardItemsLayoutGroupList[i];
    if (row == nullptr) continue;
    // Must agree with ReturnRewardPanelLayoutParentIndex: a count of 0 hides both rows, 1 shows
    // the first, 2 or more show both. Rows past the second stay hidden.
    const bool shown = (i == 0 && count >= 1) || (i == 1 && count >= 2);
    row->gameObject().SetActive(shown);
  }
}

void RewardManager::SetComplexRewards(const std::vector<ItemPtr>& inputRewards) {
  std::vector<ComplexItemPtr> complex;
  for (const ItemPtr& item : inputRewards)
    if (auto c = std::dynamic_pointer_cast<IRewardManagerComplexItemType>(item))
      complex.push_back(std::move(c));
  complexRewards = FixRewardItems(complex);
}

void RewardManager::HideStyleViews() {
  for (auto* skeleton : {boxSkeletonAnimation, albumPackSkeletons, chestSkeletonAnimation})
    if (skeleton) skeleton->gameObject().SetActive(false);
  if (cardChest) cardChest->SetActive(false);
  if (PawnPanel) PawnPanel->SetActive(false);
}

void RewardManager::ResetMultipleRewardPanel() {
  // Routines of the set before would go on walking a list that is replaced.
  showRoutine_.Stop();
  // StartShow made this a second handle to the routine stopped above, so dropping it is enough.
  showCoroutine.Reset();
  claimCoroutine.Stop();
  autoCollect.Stop();
  if (particles) {
    particles->Stop(true);
    particles->gameObject().SetActive(false);
  }
  SetCollectButtonsInteractable(true);
  for (RewardItemsLayoutGroup* row : rewardItemsLayoutGroupList)
    if (row) row->ResetItems();
  for (auto* animator : {boxAnimator, chestAnimator, albumCardAnimator})
    if (animator) animator->Play("idleUp");
  // SetAlbumPackSkin also sets the alpha, so this hides the pack until SetupComplexReward picks a
  // level.
  SetAlbumPackSkin("null");
  if (albumPackSkeletons) albumPackSkeletons->SetAnimation(0, "idle", true);
  if (boxSkeletonAnimation) boxSkeletonAnimation->SetAnimation(0, "idleFirst", true);
  if (chestSkeletonAnimation) chestSkeletonAnimation->SetAnimation(0, "idleFirst", true);
  // Each style's intro shows its own: a chest or pack of the set before
  // would otherwise stand in the next reveal.
  for (auto* skeleton : {boxSkeletonAnimation, chestSkeletonAnimation, albumPackSkeletons})
    if (skeleton) skeleton->gameObject().SetActive(false);
  if (cardRewardInScene) cardRewardInScene->gameObject().SetActive(false);
  if (cardChest) cardChest->SetActive(false);
  if (PawnPanel) PawnPanel->SetActive(false);
  if (autoCollectFillImage) {
    autoCollectFillImage->fillAmount = 0;
    autoCollectFillImage->gameObject().SetActive(AutoRollRunning());
  }
}

// Shared by SetUpSet and SetupComplexReward. The reset comes first, because it empties the rows
// and stops the routines that read rewards before that list is replaced.
void RewardManager::SetupPanel(const std::vector<ItemPtr>& inputRewards, RewardStyle inputStyle,
                               bool extraParticle) {
  ResetMultipleRewardPanel();
  rewards = FixRewardItems(inputRewards);
  style = inputStyle;
  if (extraParticle && particles) {
    particles->gameObject().SetActive(true);
    particles->Play();
    StartCoroutine(fireBallsSound_, PlayDelayed(SoundType::RewardPanel_FireBalls, 0.3));
  }
  const int count = static_cast<int>(rewards.size());
  FixRewardPanelLayoutParentActive(count);
  for (int i = 0; i < count; ++i) {
    const int row = ReturnRewardPanelLayoutParentIndex(i, count);
    ItemPtr& item = rewards[std::size_t(i)];
    item->rewardManager = this;
    item->SetParent(row < static_cast<int>(rewardItemsLayoutGroupList.size())
                        ? rewardItemsLayoutGroupList[std::size_t(row)]
                        : nullptr);
  }
}

// Swaps the panel's contents for a new list and restarts the reveal without going through Begin or
// OpenPanel. The pending ids are left alone, so ItemGranted ignores items that are not in the
// current set's map.
void RewardManager::SetupComplexReward(const std::vector<ItemPtr>& inputRewards,
                                       RewardStyle inputStyle, bool extraParticle,
                                       config::AlbumType albumType, Action inputAfter,
                                       config::PawnType pawntype) {
  if (inputAfter) {
    Action before = std::move(doAfterReward);
    // The action already set runs first, then the new one. A plain assignment would lose the
    // earlier action.
    doAfterReward = [before = std::move(before), after = std::move(inputAfter)] {
      if (before) before();
      after();
    };
  }
  SetupPanel(inputRewards, inputStyle, extraParticle);
  rewarditem::PlayState(headerAnimator, "close");
  // Comes after SetupPanel, whose reset puts the pack back on the "null" skin. An album type of
  // value 2 gives "lvl2".
  SetAlbumPackSkin("lvl" + std::to_string(static_cast<int>(albumType)));
  pawnReward = pawntype;
  StartShow();
}

// ---- opening and closing ------------------------------------------------------------

void RewardManager::OpenPanel() {
  // Checked before setUpWaitingForOpen_, so that an opening meant for a waiting set does not use
  // up that flag.
  if (ignoreNextOpen_) {
    // The popup queue opening for a set that waits behind the one on screen.
    ignoreNextOpen_ = false;
    return;
  }
  if (!setUpWaitingForOpen_) {
    engine::Log::Warning("Reward panel: opened without a reward set; ignored");
    return;
  }
  setUpWaitingForOpen_ = false;
  HideStyleViews();
  BasePanel::OpenPanel(false);
}

void RewardManager::ClosePanel() {
  rewarditem::PlayState(CardChestAnimator, "close");
  rewarditem::PlayState(headerAnimator, "close");
  BasePanel::ClosePanel();
  HideStyleViews();
}

void RewardManager::OnPanelOpened() {
  StartShow();
}

void RewardManager::StartShow() {
  StartCoroutine(showRoutine_, ShowRewardsIE());
  // Cleared by the show when the collect is offered; the routine itself may
  // still play the style's end.
  showCoroutine = showRoutine_;
}

// The set is settled before the after-action runs. busy_ is still true then, so a forced set
// handed over by the action lands in waitingSets_ and is opened by AfterCloseIE.
void RewardManager::OnPanelClosed() {
  FinishPendingSet();
  if (doAfterReward) doAfterReward();
  GameManager* hub = GameManager::instance();
  if (hub && hub->vevivedivScript)
    hub->vevivedivScript->SendPlayerSnapshot(rewardReason.empty() ? "RewardPanel"
                                                                  : "RewardPanel/" + rewardReason);
  // The close finishes after this (the popup queue moves on); a set that had
  // to wait opens in the next frame.
  StartCoroutine(afterCloseRoutine_, AfterCloseIE());
}

// busy_ stays true until the next frame; cleared in OnPanelClosed, it would let a forced set open
// while the close is still under way. One waiting set is opened, oldest first, and its own close
// brings the next.
engine::Routine RewardManager::AfterCloseIE() {
  co_await engine::NextFrame();
  busy_ = false;
  if (waitingSets_.empty() || IsShown()) co_return;
  PreparedSet next = std::move(waitingSets_.front());
  waitingSets_.pop_front();
  SetUpSet(next);
  OpenPanel();
}

// Items not granted by now are dropped with the set, so a later run does not show them again. An
// id of 0 means there is no saved set to settle.
void RewardManager::FinishPendingSet() {
  if (currentPendingId_ == 0) return;
  const int left = pending_.ItemCount(currentPendingId_);
  if (left > 0) {
    engine::Log::Warning("Reward panel: ", left, " saved rewards of the set were not granted");
    pending_.RemoveSet(currentPendingId_);
    pending_.Commit();
  }
  currentPendingId_ = 0;
  currentItemIds_.clear();
}

// Erasing the map entry makes a second call for the same item do nothing. Items without a record
// return early as well.
void RewardManager::ItemGranted(const IRewardManagerItemType* item) {
  auto it = currentItemIds_.find(item);
  if (it == currentItemIds_.end() || currentPendingId_ == 0) return;
  pending_.RemoveItem(currentPendingId_, it->second);
  currentItemIds_.erase(it);
  // The grant and the forgetting go to disk as one step.
  CommitPending();
}

// Holds commits back while grant runs, so that what it hands over and the removal of the item are
// saved in one commit. A set handed over by the grant reaches CommitPending, which then just sets
// commitHeld_. The counter allows a grant inside a grant: the inner call still sees holdCommits_
// at 1 and leaves the commit to the outer one.
void RewardManager::GrantAndForget(const IRewardManagerItemType* item,
                                   const std::function<void()>& grant) {
  ++holdCommits_;
  if (grant) grant();
  --holdCommits_;
  // Read before ItemGranted, which erases the entry.
  const bool listed = currentPendingId_ != 0 && currentItemIds_.count(item) != 0;
  ItemGranted(item);
  if (holdCommits_ > 0) return;
  // An item not listed commits nothing by itself; what the grant handed over
  // is saved all the same.
  if (commitHeld_ && !listed) pending_.Commit();
  commitHeld_ = false;
}

void RewardManager::CommitPending() {
  if (holdCommits_ > 0) {
    commitHeld_ = true;
    return;
  }
  pending_.Commit();
}

// ---- headers ----------------------------------------------------------------------

void RewardManager::DeActiveAllHeaders() {
  for (engine::GameObject* header :
       {singleImageHeader, compeleteAlbumHeader, completeAlbumSetHeader})
    if (header) header->SetActive(false);
  if (headerText) headerText->gameObject().SetActive(false);
}

void RewardManager::SetDefaultHeader() {
  SetCustomHeader(defaultRewardHeaderSprite);
}

void RewardManager::SetCustomHeader(const std::string& sprite) {
  DeActiveAllHeaders();
  SetSpriteKey(headerImage, sprite);
  if (singleImageHeader) singleImageHeader->SetActive(true);
}

void RewardManager::SetCustomHeaderWithText(const std::string& sprite, const std::string& text) {
  // SetCustomHeader hides headerText along with the headers, so the text has to be turned on
  // afterwards.
  SetCustomHeader(sprite);
  if (headerText) {
    headerText->SetText(text);
    headerText->gameObject().SetActive(true);
  }
}

void RewardManager::SetAlbumHeader(const std::string& sprite) {
  DeActiveAllHeaders();
  SetSpriteKey(compeleteAlbumHeaderImage, sprite);
  if (compeleteAlbumHeader) compeleteAlbumHeader->SetActive(true);
}

void RewardManager::SetAlbumSetHeader(const std::string& sprite, const std::string& logo) {
  DeActiveAllHeaders();
  SetSpriteKey(setHeaderImage, sprite);
  SetSpriteKey(setNameHeaderImage, logo);
  if (completeAlbumSetHeader) completeAlbumSetHeader->SetActive(true);
}

// ---- small helpers ------------------------------------------------------------------

void RewardManager::SetCollectButtonsInteractable(bool interactable) {
  // The two buttons switch together, because both lead to ButtonClick.
  for (engine::ui::Button* button : {collectBtn, bgCollectBtn})
    if (button) button->SetInteractable(interactable);
}

void RewardManager::SetPawnButtonsInteractable(bool interactable) {
  for (engine::ui::Button* button : {skipPawnButton, equipPawnButton})
    if (button) button->SetInteractable(interactable);
}

// Skin and alpha change together: without the return to 255, a real skin set after "null" would
// stay invisible.
void RewardManager::SetAlbumPackSkin(const std::string& skin) {
  if (albumPackSkeletons == nullptr) return;
  albumPackSkeletons->SetSkin(skin);
  // The "null" skin has no art: the pack is not seen.
  albumPackSkeletons->color = albumPackSkeletons->color->WithAlpha(skin == "null" ? 0 : 255);
}

bool RewardManager::AutoRollRunning() const {
  GameManager* hub = GameManager::instance();
  return hub != nullptr && hub->autoRoll;
}

void RewardManager::Play(SoundType sound) {
  ISoundManager::Current().PlayAudioClip(sound);
}

// SetupPanel runs this as a routine of its own, so the set-up goes on while the sound waits.
engine::Routine RewardManager::PlayDelayed(SoundType sound, double delay) {
  co_await engine::Wait(delay);
  Play(sound);
}

}  // namespace game
