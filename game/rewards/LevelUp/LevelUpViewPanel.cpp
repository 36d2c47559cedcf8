/*
 * Runs the level column in two modes that share one stored copy of the items, the current index
 * and the card slots. Either setup call must come first: it stores that data, lays out the column
 * and starts a routine that reads it. In the level-up run control passes from LevelUpIE through
 * ShowCardIE to the claim button, then ClaimIE, the claim step, ContinueLevelUp and ContinueIE,
 * which ends with the return step. These stages use separate routine handles, so one can start the
 * next while it is still finishing.
 */
#include "game/rewards/LevelUp/LevelUpViewPanel.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/Features/Board/ITutorialManager.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/rewards/LevelUp/LevelUpItemArtPanel.h"
#include "game/rewards/LevelUp/LevelUpXpBarItems.h"
#include "game/rewards/LevelUp/ResponsiveUI.h"
#include "game/rewards/RewardPanel/SpriteKey.h"

namespace game {

namespace {

// Skips null objects and objects already in the wanted state, so a repeated call does not switch
// them again.
void SetActive(engine::GameObject* object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

void SetText(engine::ui::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

void PlaySound(SoundType sound) {
  ISoundManager::Current().PlayAudioClip(sound);
}

void Play(engine::anim::Animator* animator, const char* clip) {
  if (animator) animator->Play(clip);
}

// Level 0 is on the left, level 1 on the right. The choice between the left and right clips tests
// the same parity with r % 2 == 1, so the two must change together.
bool IsLeft(int index) {
  return index % 2 == 0;
}

// Without a ResponsiveUI the factor 1 leaves the positions unscaled.
float Ratio(const ResponsiveUI* responsive) {
  return responsive ? responsive->tempRatio : 1.0f;
}

}  // namespace

void LevelUpViewPanel::Start() {
  if (scrollPanel)
    scrollPanel->onValueChanged.AddListener([this](engine::Vector2 v) { OnScrollValueChanged(v); });
}

// The sign is flipped against the rectangle: an anchored y of 377 reads as -377.
float LevelUpViewPanel::ContentY() const {
  return scrollContent ? -scrollContent->anchoredPosition->y : 0;
}

// Stores the negated value, so ContentY returns what was set here. The scroll panel's movement is
// stopped as well, or leftover motion could carry the column away from the new position.
void LevelUpViewPanel::SetContentY(float y) {
  if (!scrollContent) return;
  scrollContent->anchoredPosition.edit().y = -y;
  if (scrollPanel) scrollPanel->StopMovement();
}

bool LevelUpViewPanel::CurtainShown() const {
  return CurtainSkeleton && CurtainSkeleton->gameObject().activeSelf();
}

// Matches items, cards and bars by index and hides the slots past the last item: 3 levels in 5
// slots show 0 to 2 and hide 3 and 4.
void LevelUpViewPanel::SetUpColumn(bool isFromLevelUp) {
  const int count = int(levelUpViewItemTemp.size());
  if (count > int(artPanelitemsInScroll.size()))
    engine::Log::Error("The level-up view has ", artPanelitemsInScroll.size(), " card slots for ",
                       count, " levels; the rest are not shown");
  for (int i = 0; i < int(artPanelitemsInScroll.size()); ++i) {
    LevelUpItemArtPanel* card = artPanelitemsInScroll[std::size_t(i)];
    LevelUpXpBarItems* bar =
        i < int(levelUpXpBarItems.size()) ? levelUpXpBarItems[std::size_t(i)] : nullptr;
    const bool shown = i < count;
    if (card) SetActive(&card->gameObject(), shown);
    if (bar) SetActive(&bar->gameObject(), shown);
    // A missing card is skipped only after its bar has been shown or hidden, so the slots after it
    // are still set up.
    if (!shown || card == nullptr) continue;
    const LevelUpViewItem& item = levelUpViewItemTemp[std::size_t(i)];
    card->SetUp(item, item.State, isFromLevelUp, IsLeft(i), true, albumPacks);
    // Only the net-worth view makes the cards tappable. The action holds the index, not the item,
    // and ShowItemInPanel checks it against the items stored at the time of the tap.
    if (!isFromLevelUp) card->SetButtonAction([this, i] { ShowItemInPanel(i); });
    // Bars of cards in other states are left as they are here; in the run, LevelUpIE fills the bar
    // of the reached level.
    if (bar && item.State == ArtPanelStates::UnlockedItem) bar->FullFill();
  }
  // Ten levels give 10 x 377 + 1277 = 5047 units.
  if (scrollContent)
    scrollContent->sizeDelta.edit().y = float(count) * kCardPitch + kContentExtraHeight;
}

// ---- the net-worth view ---------------------------------------------------------------------

void LevelUpViewPanel::SetUpNetWorth(const std::vector<LevelUpViewItem>& levelUpViewItem,
                                     int currentLevelIndex, std::function<void()> CloseAction,
                                     int currentXP) {
  // Must run before the scroll position is computed, because Ratio reads the tempRatio it sets.
  if (reponsive) reponsive->Initialize();
  levelUpViewItemTemp = levelUpViewItem;
  currentLevelIndexTemp = currentLevelIndex;
  SetText(showXpNumberInScrollText, std::to_string(currentXP));
  if (closeLevelUp) {
    SetActive(&closeLevelUp->gameObject(), true);
    // A close leaves the button disabled, so each setup has to enable it again.
    closeLevelUp->SetInteractable(true);
    // One close only: the door and the switch run once.
    closeLevelUp->onClick.ReplaceListeners([this, close = std::move(CloseAction)] {
      if (closeLevelUp) closeLevelUp->SetInteractable(false);
      if (close) close();
    });
  }
  SetActive(xpParticles, false);
  if (scrollPanel) scrollPanel->vertical = true;
  SetUpColumn(false);
  StartCoroutine(flowCor_, NetWorthScrollIE());
}

engine::Routine LevelUpViewPanel::NetWorthScrollIE() {
  co_await engine::Wait(kNetWorthScrollDelay);
  const float ratio = Ratio(reponsive);
  // At ratio 1, index 4 gives -377 x 5 = -1885, and an index of -1 gives 0.
  SetContentY(ratio * -kCardPitch * float(currentLevelIndexTemp + 1));
  MoveDetailDown();
}

// The shift is added to the current position, so detailMoved_ limits it to once per panel; a
// second call would push the detail view further. Both modes call this. At ratio 1 the shift is
// -184.46 + 193.56 = 9.1 units, at ratio 0.8 about 46.
void LevelUpViewPanel::MoveDetailDown() {
  if (detailMoved_ || reponsiveParent == nullptr) return;
  detailMoved_ = true;
  // Down on the screen: y grows downwards.
  reponsiveParent->anchoredPosition.edit().y += CalculateOutput(Ratio(reponsive));
}

// Shared by the tapped card and the level-up run. It writes the values from before the grant;
// ShowCardIE later replaces them with the total.
void LevelUpViewPanel::FillDetail(const LevelUpViewItem& item) {
  SetSpriteKey(ghabZirShowItemPanel, item.FrameTheme.rewardPanelSprite);
  if (ghabZirShowItemPanel && !item.FrameTheme.rewardPanelSprite.empty()) {
    // The frame's colour, deep enough for white text.
    engine::Color& c = ghabZirShowItemPanel->color.edit();
    // The casts drop the fraction, so a channel of 255 becomes 89 (from 89.25). Alpha is set to
    // fully opaque.
    c = {uint8_t(c.r * 0.35f), uint8_t(c.g * 0.35f), uint8_t(c.b * 0.35f), 255};
  }
  for (engine::ui::Image* icon : {showItemIconGhab, showItemIconDiscription}) {
    if (!icon) continue;
    // An item without an icon hides both images, so the picture of the card shown before does not
    // stay on screen.
    SetActive(&icon->gameObject(), !item.Icon.empty());
    SetSpriteKey(icon, item.Icon);
  }
  // A new upgrade and an increase exclude each other: the new-upgrade object shows for the first,
  // the increase object and the current value for the second.
  SetActive(newUpgrageObject, item.IsNewUpgrade);
  SetActive(increseSomethingObject, !item.IsNewUpgrade);
  SetActive(ShowItemValueCurrentParent, !item.IsNewUpgrade);
  SetText(ShowItemAddingAmount, std::to_string(item.AddingAmount));
  SetText(ShowItemDescription, item.Description);
  SetText(ShowItemValueCurrent, std::to_string(item.CurrentAmount));
}

void LevelUpViewPanel::ShowItemInPanel(int index) {
  if (index < 0 || index >= int(levelUpViewItemTemp.size())) return;
  // A close may still be waiting to hide the panel. Without this stop, a card tapped within those
  // 0.3 seconds would vanish when the wait ends.
  hideDetailCor_.Stop();
  const LevelUpViewItem& item = levelUpViewItemTemp[std::size_t(index)];
  SetActive(panelShowItem, true);
  if (artItemInPanelShowIte) {
    artItemInPanelShowIte->SetUp(item, item.State, false, IsLeft(index), false, albumPacks);
  }
  Play(panelShowItemAnimator, "openMiddle");
  PlaySound(SoundType::LevelUp_Unlock_Pop_New_Card);
  FillDetail(item);
  // Browsing offers the close button and no claim; ShowCardIE sets the opposite.
  SetActive(closeButtonShowItem, true);
  if (closePanelShowItemButton) closePanelShowItemButton->SetInteractable(true);
  SetActive(ClaimButtonShowItem, false);
}

// The panel stays active for another 0.3 seconds so that the closing clip can be seen;
// HideDetailIE then turns it off.
void LevelUpViewPanel::ClosePanelShowItem() {
  Play(panelShowItemAnimator, "closeMiddle");
  StartCoroutine(hideDetailCor_, HideDetailIE());
}

engine::Routine LevelUpViewPanel::HideDetailIE() {
  co_await engine::Wait(kCloseDetailDelay);
  SetActive(panelShowItem, false);
}

// ---- the curtain ----------------------------------------------------------------------------

void LevelUpViewPanel::OnScrollValueChanged(engine::Vector2 value) {
  if (CurtainSkeleton == nullptr) return;
  // The gap between the two limits keeps the curtain from flickering. Scrolling to 0.95 drops it,
  // 0.8 changes nothing either way, and 0.6 takes it off again.
  if (value.y > kCurtainShowAbove && !CurtainShown()) {
    closeCurtainCoroutine.Stop();
    SetActive(&CurtainSkeleton->gameObject(), true);
    CurtainSkeleton->SetAnimation(0, "drop", false);
  } else if (value.y < kCurtainHideBelow && CurtainShown()) {
    StartCoroutine(closeCurtainCoroutine, CloseCurtainIE());
  }
}

engine::Routine LevelUpViewPanel::CloseCurtainIE() {
  CurtainSkeleton->SetAnimation(0, "idleTop", false);
  co_await engine::Wait(kCurtainHideDelay);
  SetActive(&CurtainSkeleton->gameObject(), false);
}

// ---- the level-up run -----------------------------------------------------------------------

void LevelUpViewPanel::SetUpLevelUp(const std::vector<LevelUpViewItem>& levelUpViewItem,
                                    int currentLevelIndex, ClaimStep tempRewardAction,
                                    std::function<void()> tempDoAfterAction, int lastLevelXp,
                                    int CurrentXp) {
  // Comes first because the start position below depends on the ratio it sets.
  if (reponsive) reponsive->Initialize();
  rewardAction = std::move(tempRewardAction);
  doAfterAction = std::move(tempDoAfterAction);
  levelUpViewItemTemp = levelUpViewItem;
  currentLevelIndexTemp = currentLevelIndex;
  // Allows one ContinueLevelUp for this run; the flag from an earlier run would make it ignore the
  // claim's continuation.
  continued_ = false;
  if (closeLevelUp) SetActive(&closeLevelUp->gameObject(), false);
  SetActive(ClaimButtonShowItem, false);
  SetUpColumn(true);
  // The run moves the column itself, so the player's vertical scrolling is off until SetUpNetWorth
  // turns it on again.
  if (scrollPanel) scrollPanel->vertical = false;
  const float ratio = Ratio(reponsive);
  // The resting position until LevelUpIE begins its scroll. For index 3 at ratio 1 it is -377 x 2
  // - 75 = -829.
  SetContentY(ratio * -kCardPitch * float(currentLevelIndex - 1) + ratio * -kRunStartOffset);
  SetActive(xpParticles, true);
  SetText(showXpNumberInScrollText, std::to_string(lastLevelXp));
  StartCoroutine(flowCor_, LevelUpIE(lastLevelXp, CurrentXp));
}

// Fills the bar, scrolls the column and counts the XP up together, then hands over to the card,
// directly or through the tutorial.
engine::Routine LevelUpViewPanel::LevelUpIE(int lastLevelXp, int currentXp) {
  const int r = currentLevelIndexTemp;
  co_await engine::Wait(kRunStartWait);
  // The bar fills in its own routine over its own fillDuration, so the scroll below does not wait
  // for it.
  if (r >= 0 && r < int(levelUpXpBarItems.size()) && levelUpXpBarItems[std::size_t(r)])
    levelUpXpBarItems[std::size_t(r)]->FillXp();
  const float ratio = Ratio(reponsive);
  // One card pitch is travelled: index 3 at ratio 1 goes from -1131 to -1508.
  const float start = ratio * -kCardPitch * float(r);
  const float end = ratio * -kCardPitch * float(r + 1);
  engine::Log::Debug("endPos = ", end);
  double elapsed = 0;
  while (elapsed < kRunScrollDuration) {
    co_await engine::NextFrame();
    elapsed += engine().clock().deltaTime();
    // The clamp keeps a long last frame from overshooting: 1.2 seconds elapsed still gives t = 1.
    // The same t drives the counter, so going from 100 to 300 XP shows 200 halfway.
    const float t = float(std::clamp(elapsed / kRunScrollDuration, 0.0, 1.0));
    SetContentY(start + (end - start) * t);
    SetText(showXpNumberInScrollText,
            std::to_string(int(float(lastLevelXp) + t * float(currentXp - lastLevelXp))));
  }
  SetContentY(end);
  co_await engine::Wait(kRunAfterScrollWait);
  DataManager* data = DataManager::Instance();
  const bool tutorialSeen = data && data->GetSeeLevelupTutorial() != 0;
  GameManager* hub = GameManager::instance();
  // The tutorial plays only when the last level's XP is 0 and the tutorial has not been seen. A
  // missing hub or tutorial manager goes straight to the card, so the run does not stall.
  if (lastLevelXp > 0 || tutorialSeen || hub == nullptr || hub->tutorialManager == nullptr) {
    ShowCardNow();
  } else {
    hub->tutorialManager->StartLevelUpTutorial([this] { ShowCardNow(); });
  }
}

void LevelUpViewPanel::ShowCardNow() {
  StartCoroutine(cardCor_, ShowCardIE());
}

engine::Routine LevelUpViewPanel::ShowCardIE() {
  const int r = currentLevelIndexTemp;
  if (r < 0 || r >= int(levelUpViewItemTemp.size())) {
    engine::Log::Error("The level-up view has no card for level ", r, "; the claim shows at once");
    // Offering the claim without a card keeps the run going: ClaimIE accepts an index outside the
    // table and still calls the claim step.
    SetActive(ClaimButtonShowItem, true);
    if (ClaimButtonShowItemButton) ClaimButtonShowItemButton->SetInteractable(true);
    co_return;
  }
  // This reference points into levelUpViewItemTemp and is used after the waits below, so the
  // vector must not be replaced while this routine runs.
  const LevelUpViewItem& item = levelUpViewItemTemp[std::size_t(r)];
  // The column's copy is hidden while the enlarged card is open; ContinueIE shows it again.
  if (r < int(artPanelitemsInScroll.size()) && artPanelitemsInScroll[std::size_t(r)])
    SetActive(&artPanelitemsInScroll[std::size_t(r)]->gameObject(), false);
  SetActive(closeButtonShowItem, false);
  if (closePanelShowItemButton) closePanelShowItemButton->SetInteractable(false);
  MoveDetailDown();
  SetActive(panelShowItem, true);
  // Passes UpNextItem whatever item.State says, because the unlocking is played on this card
  // below.
  if (artItemInPanelShowIte)
    artItemInPanelShowIte->SetUp(item, ArtPanelStates::UpNextItem, true, IsLeft(r), false,
                                 albumPacks);
  Play(panelShowItemAnimator, r % 2 == 1 ? "openRight" : "openLeft");
  FillDetail(item);
  co_await engine::Wait(0.5);
  if (artItemInPanelShowIte) artItemInPanelShowIte->UnlockItem();
  co_await engine::Wait(0.7);
  PlaySound(SoundType::LevelUp_Scissor);
  co_await engine::Wait(0.1);
  PlaySound(SoundType::LevelUp_Unlock_New_Card);
  co_await engine::Wait(0.45);
  if (artItemInPanelShowIte) artItemInPanelShowIte->SwapPictures();
  co_await engine::Wait(1.05);
  if (item.IsNewUpgrade) {
    co_await engine::Wait(0.5);
  } else {
    Play(panelShowItemAnimator, "add");
    co_await engine::Wait(0.3);
    // Widened to 64 bits so that two large ints cannot overflow. A current 20 and an added 5 put
    // 25 in both texts.
    const std::string total = std::to_string(int64_t(item.CurrentAmount) + item.AddingAmount);
    SetText(ShowItemAddingAmount, total);
    SetText(ShowItemValueCurrent, total);
    co_await engine::Wait(0.2);
  }
  SetActive(ClaimButtonShowItem, true);
  if (ClaimButtonShowItemButton) ClaimButtonShowItemButton->SetInteractable(true);
}

void LevelUpViewPanel::ClaimLevelUpButton() {
  if (ClaimButtonShowItemButton) {
    // The button doubles as the guard: it is disabled before the routine starts, so a second tap
    // returns here and the reward is not claimed twice.
    if (!ClaimButtonShowItemButton->interactable()) return;
    ClaimButtonShowItemButton->SetInteractable(false);
  }
  StartCoroutine(claimCor_, ClaimIE());
}

engine::Routine LevelUpViewPanel::ClaimIE() {
  const int r = currentLevelIndexTemp;
  // The range check comes first, so an index outside the table counts as having no side reward and
  // takes the shorter wait.
  const bool hasSideReward = r >= 0 && r < int(levelUpViewItemTemp.size()) &&
                             !levelUpViewItemTemp[std::size_t(r)].SideReward.empty();
  if (hasSideReward) {
    if (artItemInPanelShowIte) artItemInPanelShowIte->GetReward();
    co_await engine::Wait(0.5);
  } else {
    co_await engine::Wait(0.2);
  }
  Play(ClaimButtonShowItemAnimator, "close");
  // Hiding the button runs beside the claim, so its 0.5 second delay does not hold up the rewards.
  StartCoroutine(hideClaimCor_, HideClaimIE());
  if (rewardAction) {
    // Calls a copy, so the running function stays alive even if the claim leads to a new setup
    // that replaces rewardAction.
    ClaimStep claim = rewardAction;
    claim([this] { ContinueLevelUp(); });
  } else {
    ContinueLevelUp();
  }
}

engine::Routine LevelUpViewPanel::HideClaimIE() {
  co_await engine::Wait(kHideClaimDelay);
  SetActive(ClaimButtonShowItem, false);
}

// Handed to the claim step as its continuation, which may be called more than once. The flag lets
// only the first call through, so the closing and the return step are not repeated.
void LevelUpViewPanel::ContinueLevelUp() {
  if (continued_) {
    engine::Log::Warning("The level-up continued twice; the second is ignored");
    return;
  }
  continued_ = true;
  StartCoroutine(continueCor_, ContinueIE());
}

engine::Routine LevelUpViewPanel::ContinueIE() {
  const int r = currentLevelIndexTemp;
  const bool inTable = r >= 0 && r < int(levelUpViewItemTemp.size());
  // Chooses between the plain closing clips and the "closeAdd" ones, matching the "add" clip that
  // only an increase played. An index outside the table counts as an increase here.
  const bool newUpgrade = inTable && levelUpViewItemTemp[std::size_t(r)].IsNewUpgrade;
  const bool right = r % 2 == 1;
  SetActive(panelShowItem, true);
  Play(panelShowItemAnimator, newUpgrade ? (right ? "closeRight" : "closeLeft")
                                         : (right ? "closeAddRight" : "closeAddLeft"));
  co_await engine::Wait(0.3);
  // The card goes back into the column, unlocked.
  SetActive(panelShowItem, false);
  if (inTable && r < int(artPanelitemsInScroll.size()) && artPanelitemsInScroll[std::size_t(r)]) {
    LevelUpItemArtPanel* card = artPanelitemsInScroll[std::size_t(r)];
    SetActive(&card->gameObject(), true);
    card->SetUp(levelUpViewItemTemp[std::size_t(r)], ArtPanelStates::UnlockedItem, true, IsLeft(r),
                true, albumPacks);
  }
  PlaySound(SoundType::LevelUp_NextLevel);
  co_await engine::Wait(0.2);
  // The last level of the table has no next card to mark.
  const int next = r + 1;
  if (next < int(levelUpViewItemTemp.size()) && next < int(artPanelitemsInScroll.size()) &&
      artPanelitemsInScroll[std::size_t(next)])
    artPanelitemsInScroll[std::size_t(next)]->SetNewUpNextUpgrade(
        int(levelUpViewItemTemp[std::size_t(next)].FrameType));
  co_await engine::Wait(1.5);
  co_await engine::NextFrame();
  if (doAfterAction) {
    // Moved out and cleared before the call. The return step may set up another run, and clearing
    // doAfterAction afterwards would erase the function that run has just stored.
    std::function<void()> back = std::move(doAfterAction);
    doAfterAction = nullptr;
    back();
  }
}

}  // namespace game
