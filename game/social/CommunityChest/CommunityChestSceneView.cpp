/*
 * Plays the chest's mini-game scene: the cells' entrance, the start button, the random draw, the
 * payout or key that follows and the reward screen. Awake registers the view with the controller
 * and passes presses of the start button to it; the controller's side supplies the outcome, and
 * the view only animates it. InitializeScene fills the cells and starts the entrance, which ends
 * by bringing in the start button. The later flows share flowCor_, so one flow is meant to finish,
 * and report through its callback, before the next begins.
 */
#include "game/social/CommunityChest/CommunityChestSceneView.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Data/FriendPicture.h"
#include "game/core/Features/Social/ICommunityChestController.h"
#include "game/core/Features/Tournament/ITournamentPremiumController.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/SoundType.h"
#include "game/rewards/RewardEntity/LiveOpsReward.h"
#include "game/rewards/RewardEntity/RewardFactory.h"
#include "game/social/CommunityChest/CommunityChestInBoard.h"
#include "game/ui/Pictures/OtherPlayerPicture.h"

namespace game {

namespace {

void Sound(SoundType type) {
  ISoundManager::Current().PlayAudioClip(type);
}
void ShowObject(engine::GameObject* object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}
void PlayOn(engine::anim::Animator* animator, const std::string& state) {
  if (animator) animator->Play(state);
}
// Dereferences the data manager without a check, so that instance must exist before a draw or the
// reward screen.
engine::Random& Rng() {
  return DataManager::Instance()->Rng();
}

}  // namespace

// ---- cells ---------------------------------------------------------------------------------

void CommunityChestSceneBoardItemPrefab::SetItems(bool isFriend, const FriendPicture& avatar,
                                                  const std::string& name) {
  if (avatarImage) {
    ShowObject(&avatarImage->gameObject(), isFriend);
    if (isFriend) ShowFriendPicture(avatarImage, avatar);
  }
  if (nameText) nameText->SetText(isFriend ? name : "");
  // The key stays hidden even in a key cell, because PlayKeyFalling reveals it later.
  ShowObject(key, false);
}

void CommunityChestSceneBoardItemPrefab::Play(const std::string& state) {
  lastState = state;
  PlayOn(animator, state);
}

// Turns the cell into a key cell, whatever it showed before. The entrance uses it for the cells
// without a friend, and SelectFriendIE for a friend who has just been picked.
void CommunityChestSceneBoardItemPrefab::PlayKeyFalling() {
  ShowObject(key, true);
  if (avatarImage) ShowObject(&avatarImage->gameObject(), false);
  if (nameText) nameText->SetText("");
  Play("KeyFalling");
}

// ---- start button --------------------------------------------------------------------------

void CommunityChestSceneStartButton::Start() {
  // A click is a press and its release.
  if (button)
    button->onClick.AddListener([this] {
      PointerDown();
      PointerUp();
    });
}

void CommunityChestSceneStartButton::Play(const char* state) {
  PlayOn(animator, state);
}

void CommunityChestSceneStartButton::PlayLoginSequence() {
  // Blocks presses while the login animation plays; SetIdleUp allows them again half a second
  // later.
  clickable = false;
  Play("Login");
  StartCoroutine(loginCor_, [](CommunityChestSceneStartButton* self) -> engine::Routine {
    co_await engine::Wait(0.5);
    self->SetIdleUp();
  }(this));
}

void CommunityChestSceneStartButton::SetIdleUp() {
  Play("IdleUp");
  clickable = true;
}

void CommunityChestSceneStartButton::PointerDown() {
  if (!clickable) return;
  isPressed = true;
  Play("IdlePress");
  // Disabled before onPress runs, so a SetEnable(true) made inside the callback is not undone
  // afterwards. From here further presses are refused until the button is enabled again.
  SetEnable(false);
  if (onPress) onPress();
}

void CommunityChestSceneStartButton::SetEnable(bool setEnable) {
  if (setEnable) {
    Play("IdleUp");
    isPressed = false;
    clickable = true;
    return;
  }
  // A button that is not held down keeps its current animation and merely stops reacting.
  if (isPressed) Play("IdlePress");
  clickable = false;
}

void CommunityChestSceneStartButton::PointerUp() {
  if (!clickable || !isPressed) return;
  isPressed = false;
  Play("Up");
  StartCoroutine(upCor_, [](CommunityChestSceneStartButton* self) -> engine::Routine {
    co_await engine::Wait(0.3);
    self->SetIdleUp();
  }(this));
}

// ---- reward screen -------------------------------------------------------------------------

bool CommunityChestSceneRewardManager::IsShown() const {
  // Hidden parents count too: an active root under an inactive object is not shown.
  return root && root->activeInHierarchy();
}

void CommunityChestSceneRewardManager::SetCommunitytReward(
    uint64_t total, const std::vector<FriendPicture>& avatars, std::function<void()> add,
    std::function<void()> leave) {
  if (rewardText) rewardText->SetText(CurrencyManager::GetDigitWithSpecialChar(total, ","));
  // Slots without an avatar are hidden, and avatars beyond the last slot are left out.
  for (std::size_t i = 0; i < rivalsAvatar.size(); ++i) {
    if (!rivalsAvatar[i]) continue;
    const bool used = i < avatars.size();
    ShowObject(&rivalsAvatar[i]->gameObject(), used);
    if (used) ShowFriendPicture(rivalsAvatar[i], avatars[i]);
  }
  // Hidden at each opening so that ShowIE can bring it in again after 0.6 seconds.
  ShowObject(moneyObject, false);
  if (cardText && !descriptionCardText.empty())
    cardText->SetText(
        descriptionCardText[std::size_t(Rng().Range(0, int(descriptionCardText.size())))]);
  if (collectBtn) {
    // The previous collection left the button disabled, so it has to be enabled for each new
    // reward.
    collectBtn->SetInteractable(true);
    // Replacing the listeners, rather than adding one, keeps an earlier reward's callbacks from
    // running again with this one.
    collectBtn->onClick.ReplaceListeners([this, add = std::move(add), leave = std::move(leave)] {
      // Disabled first so that a second click cannot claim twice. The claim then runs before the
      // screen is hidden, and leaving the scene comes last.
      collectBtn->SetInteractable(false);
      if (add) add();
      Sound(SoundType::General_CollectBtn);
      ShowObject(root, false);
      if (leave) leave();
    });
  }
  ShowObject(root, true);
  StartCoroutine(showCor_, ShowIE());
}

engine::Routine CommunityChestSceneRewardManager::ShowIE() {
  co_await engine::Wait(0.6);
  ShowObject(moneyObject, true);
  co_await engine::Wait(0.4);
}

// ---- the scene view ------------------------------------------------------------------------

void CommunityChestSceneView::Awake() {
  GameManager* hub = GameManager::instance();
  // The hub's pointer is cast to the concrete controller; any other implementation gives null, and
  // the start button then has nothing to call.
  controller =
      hub ? dynamic_cast<CommunityChestController*>(hub->communityChestController) : nullptr;
  if (controller) controller->sceneView = this;
  if (startButton)
    startButton->onPress = [this] {
      if (controller) controller->ClickOnButtonInScene();
    };
}

void CommunityChestSceneView::OnDestroy() {
  // Clears the link only while it still points here, so a view that registered later is not
  // disconnected.
  if (controller && controller->sceneView == this) controller->sceneView = nullptr;
}

void CommunityChestSceneView::InitializeScene(
    const std::vector<CommunityChestSceneFriendItem>& cells, uint64_t rewardAmount) {
  // Kept in the view because the entrance routine reads the cells over many later frames, after
  // this call has returned.
  cells_ = cells;
  for (std::size_t i = 0; i < friendsItem.size() && i < cells.size(); ++i)
    if (friendsItem[i])
      friendsItem[i]->SetItems(cells[i].isFriend, cells[i].friendProfile, cells[i].friendName);
  if (reward) reward->SetText(CommunityChestInBoard::AmountText(rewardAmount));
  // The bar starts with the first step's multiplier; SelectFriendIE moves it on after each payout.
  if (multiplierText && controller && controller->_model)
    multiplierText->SetText("x" + std::to_string(controller->_model->GetMultiplier(0)));
  StartCoroutine(enterCor_, PlayEnterSceneAnimations());
  SetCrownRewards();
}

// Numbers the crown rewards across all steps in order: steps with 1, 0 and 2 crowns fill badges 0,
// 1 and 2. Crowns beyond the last badge are ignored, and nothing is set while the premium
// tournament is inactive.
void CommunityChestSceneView::SetCrownRewards() {
  GameManager* hub = GameManager::instance();
  if (!hub || !hub->tournamentPremiumController || !hub->tournamentPremiumController->IsActive())
    return;
  if (!controller || !controller->_model || !controller->_model->Enabled()) return;
  int k = 0;
  for (const auto& step : controller->_model->DataSO->stepsData)
    for (const auto& configured : step.rewards) {
      const auto* crowns = configured.As<config::LiveOpsReward>();
      if (crowns == nullptr || k >= kCrownBadges) continue;
      if (crownReward[std::size_t(k)])
        crownReward[std::size_t(k)]->SetActive(true, ToReward(*crowns)->ShowAmount());
      // Advances even when the badge object is missing, so the later crowns keep their places.
      ++k;
    }
}

// Lands the chest, then brings in friends one by one, then drops the keys, and at last shows the
// start button. The fixed waits add up to 2.84 seconds and each cell played adds 0.12, so nine
// cells take about 3.9 seconds before the button's own login.
engine::Routine CommunityChestSceneView::PlayEnterSceneAnimations() {
  ShowObject(multiPlierBar, false);
  co_await engine::EndOfFrame();
  PlayOn(chestAnimator, "Login");
  co_await engine::Wait(0.3);
  Sound(SoundType::CommunityChest_ChestLanding);
  co_await engine::Wait(0.5);
  PlayOn(chestAnimator, "Idle");
  ShowObject(multiPlierBar, true);
  co_await engine::Wait(0.2);
  co_await engine::Wait(0.6);
  for (std::size_t i = 0; i < friendsItem.size() && i < cells_.size(); ++i) {
    if (!cells_[i].isFriend || !friendsItem[i]) continue;
    friendsItem[i]->Play("Login");
    Sound(SoundType::CommunityChest_PlayerPlacement);
    co_await engine::Wait(0.12);
  }
  co_await engine::Wait(0.12);
  co_await engine::Wait(0.12);
  for (std::size_t i = 0; i < friendsItem.size() && i < cells_.size(); ++i) {
    if (cells_[i].isFriend || !friendsItem[i]) continue;
    friendsItem[i]->PlayKeyFalling();
    Sound(SoundType::CommunityChest_keyLanding);
    co_await engine::Wait(0.12);
  }
  co_await engine::Wait(1.0);
  if (startButton) startButton->PlayLoginSequence();
}

// Grows evenly from 0.08 to 0.3 seconds, so the draw slows down towards its end. With n = 15, step
// 0 waits 0.08, step 7 waits 0.19 and step 14 waits 0.3. A single step gets 0.3 and avoids
// dividing by zero.
double CommunityChestSceneView::HighlightDelay(int i, int n) {
  const double share = n > 1 ? std::clamp(double(i) / double(n - 1), 0.0, 1.0) : 1.0;
  return 0.08 + (0.3 - 0.08) * share;
}

// The highlights are only for show: the caller has already fixed `target`, and the random cells
// have no influence on it. `target` indexes friendsItem unchecked, so it must be a valid cell.
engine::Routine CommunityChestSceneView::RandomSelectIE(int target, std::function<void()> doAfter) {
  Sound(SoundType::CommunityChest_StartButton);
  const int n = Rng().Range(15, 20);
  // Matches no cell, so the first pick is accepted as it is.
  int previous = -1;
  lastDraw.clear();
  for (int i = 0; i < n; ++i) {
    // Picks again until the cell differs from the last one, so that each step visibly moves. This
    // needs at least two cells, or the loop would not end.
    int c = Rng().Range(0, CommunityChestController::kCells);
    while (c == previous) c = Rng().Range(0, CommunityChestController::kCells);
    lastDraw.push_back(c);
    if (friendsItem[std::size_t(c)]) friendsItem[std::size_t(c)]->Play("HighlightOn");
    Sound(SoundType::CommunityChest_PlayerChoice);
    co_await engine::Wait(HighlightDelay(i, n));
    if (friendsItem[std::size_t(c)]) friendsItem[std::size_t(c)]->Play("HighlightOff");
    previous = c;
  }
  co_await engine::Wait(0.3);
  Sound(SoundType::CommunityChest_PlayerPlacement);
  if (friendsItem[std::size_t(target)]) friendsItem[std::size_t(target)]->Play("HighlightSelected");
  co_await engine::Wait(0.7);
  if (doAfter) doAfter();
}

// Shows one friend's payout: the cell's animation, the next multiplier, the count from `before` to
// `after`, and finally the friend's cell turning into a key. doAfter runs only when all of this
// has played.
engine::Routine CommunityChestSceneView::SelectFriendIE(int index, uint64_t before, uint64_t after,
                                                        int mi, std::function<void()> doAfter) {
  Sound(SoundType::CommunityChest_PlayerGoingUp);
  if (friendsItem[std::size_t(index)])
    friendsItem[std::size_t(index)]->Play("Add" + std::to_string(index + 1));
  co_await engine::Wait(0.4);
  // `mi` is the step being paid, so the bar moves on to the next one; past the last step
  // GetMultiplier returns 1 and the bar reads "x1".
  if (multiplierText && controller && controller->_model)
    multiplierText->SetText("x" + std::to_string(controller->_model->GetMultiplier(mi + 1)));
  Sound(SoundType::CommunityChest_MoneyAddition);
  co_await engine::Wait(BarWait(mi));
  engine::Routine count = RewardCounterIE(before, after, 2);
  co_await count;
  co_await engine::Wait(0.5);
  PlayOn(chestAnimator, "Money");
  co_await engine::Wait(1.5);
  Sound(SoundType::CommunityChest_keyLanding);
  if (friendsItem[std::size_t(index)]) friendsItem[std::size_t(index)]->PlayKeyFalling();
  co_await engine::Wait(0.4);
  if (doAfter) doAfter();
}

engine::Routine CommunityChestSceneView::RewardCounterIE(uint64_t from, uint64_t to,
                                                         float duration) {
  engine::Routine count = CountAmountUp(engine(), reward, from, to, duration);
  co_await count;
}

engine::Routine CommunityChestSceneView::SelectKeyIE(int index, std::function<void()> doAfter) {
  Sound(SoundType::CommunityChest_PlayerPlacement);
  if (friendsItem[std::size_t(index)]) friendsItem[std::size_t(index)]->Play("FinalKey");
  co_await engine::Wait(0.7);
  Sound(SoundType::CommunityChest_ChestUnlock);
  // Shown once the key animation has had its 0.7 seconds; the following three seconds leave it on
  // screen before the flow goes on.
  ShowObject(ChestPanel, true);
  co_await engine::Wait(3.0);
  if (doAfter) doAfter();
}

void CommunityChestSceneView::SelectItem(int index, uint64_t before, uint64_t after,
                                         int multiPlierIndex, std::function<void()> doAfter) {
  StartCoroutine(flowCor_,
                 [](CommunityChestSceneView* self, int index, uint64_t before, uint64_t after,
                    int mi, std::function<void()> doAfter) -> engine::Routine {
                   // The draw gets no callback because the routine simply awaits it; doAfter is
                   // moved into the payout, which calls it at the end.
                   engine::Routine draw = self->RandomSelectIE(index, nullptr);
                   co_await draw;
                   engine::Routine step =
                       self->SelectFriendIE(index, before, after, mi, std::move(doAfter));
                   co_await step;
                 }(this, index, before, after, multiPlierIndex, std::move(doAfter)));
}

// Plays the draw, the unlocking and then the reward screen. The routine takes its own copy of the
// avatars, since the caller's list may be gone long before the screen opens, and `claim` is passed
// on to the collect button.
void CommunityChestSceneView::SelectKey(int index, uint64_t total,
                                        const std::vector<FriendPicture>& avatars,
                                        std::function<void()> claim) {
  StartCoroutine(
      flowCor_,
      [](CommunityChestSceneView* self, int index, uint64_t total,
         std::vector<FriendPicture> avatars, std::function<void()> claim) -> engine::Routine {
        engine::Routine draw = self->RandomSelectIE(index, nullptr);
        co_await draw;
        engine::Routine open = self->SelectKeyIE(index, nullptr);
        co_await open;
        ShowObject(self->multiPlierBar, false);
        self->OpenRewardPanel(total, avatars, std::move(claim));
      }(this, index, total, avatars, std::move(claim)));
}

void CommunityChestSceneView::RandomSelect(int index, std::function<void()> doAfter) {
  StartCoroutine(flowCor_, RandomSelectIE(index, std::move(doAfter)));
}

void CommunityChestSceneView::OpenKey(int index, std::function<void()> doAfter) {
  StartCoroutine(flowCor_, SelectKeyIE(index, std::move(doAfter)));
}

void CommunityChestSceneView::OpenRewardPanel(uint64_t total,
                                              const std::vector<FriendPicture>& avatars,
                                              std::function<void()> claim) {
  // Without a reward screen there is no collect button, so the reward is claimed and the scene
  // left at once, in the same order as on the screen.
  if (rewardManager == nullptr) {
    if (claim) claim();
    if (controller) controller->LeaveScene();
    return;
  }
  // The leave callback holds the controller itself, so it does not need this view when it runs.
  CommunityChestController* owner = controller;
  rewardManager->SetCommunitytReward(total, avatars, std::move(claim), [owner] {
    if (owner) owner->LeaveScene();
  });
}

void CommunityChestSceneView::GetAlbum(std::function<void()> doAfter) {
  StartCoroutine(
      flowCor_,
      [](CommunityChestSceneView* self, std::function<void()> doAfter) -> engine::Routine {
        PlayOn(self->albumReward, "Open");
        co_await engine::Wait(0.4);
        if (doAfter) doAfter();
      }(this, std::move(doAfter)));
}

void CommunityChestSceneView::PlayCrowns(int count) {
  // A count above the number of badges is cut to it, and zero or less plays none.
  for (int k = 0; k < std::min(count, kCrownBadges); ++k)
    if (crownReward[std::size_t(k)]) crownReward[std::size_t(k)]->GetReward();
}

void CommunityChestSceneView::EnableStartButton() {
  if (startButton) startButton->SetEnable(true);
}

}  // namespace game
