/*
 * Runs the chest that stands on the board: its two buttons, its animator states, the bubble that
 * counts the jackpot up and the tutorial's tap. Start wires the buttons and applies the remembered
 * status, and Update ties the chest's visibility to the active scene. A tile reward and the
 * tutorial both start CountRoutine through countCoroutine, so a later count takes over from one
 * still counting. A tap on the chest goes first to a waiting tutorial action and otherwise, if the
 * board takes taps, to the controller's TapOpen.
 */
#include "game/social/CommunityChest/CommunityChestInBoard.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Features/Board/IBoardManager.h"
#include "game/core/Features/Board/ITutorialManager.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/SceneType.h"
#include "game/core/GamePlay/Management/SoundType.h"
#include "game/social/CommunityChest/CommunityChestController.h"
#include "game/ui/Hub/UiManager.h"

namespace game {

namespace {
constexpr engine::Vector2 kHandOffset{20, 50};
}

void CommunityChestInBoard::Start() {
  if (chestButton) chestButton->onClick.AddListener([this] { OnChestTap(); });
  if (chestOpenButton) chestOpenButton->onClick.AddListener([this] { OnOpenButtonTap(); });
  // Applies a status that SetButton may have stored before Start; without one, lastStatus is false
  // and the close state plays.
  SetButton(lastStatus);
}

void CommunityChestInBoard::Update() {
  // The chest stands on the board: hidden while another scene is over it.
  GameManager* hub = GameManager::instance();
  // A missing hub or scene controller counts as being on the board, so the chest stays visible
  // then.
  const bool onBoard =
      hub == nullptr || hub->sceneController == nullptr || hub->ActiveScene() == SceneType::Board;
  if (chestButton && chestButton->gameObject().activeSelf() != onBoard)
    chestButton->gameObject().SetActive(onBoard);
}

void CommunityChestInBoard::Play(const char* state) {
  if (communityChestAnimator) communityChestAnimator->Play(state);
}

void CommunityChestInBoard::SetButton(bool status) {
  lastStatus = status;
  if (chestOpenButton && chestOpenButton->gameObject().activeSelf() != status)
    chestOpenButton->gameObject().SetActive(status);
  // Plays on each call, even when the status is unchanged; only the SetActive above is limited to
  // real changes.
  status ? PlayAnimationOpen() : PlayAnimationClose();
}

void CommunityChestInBoard::PlayAnimationOpen() {
  Play("Open");
}
void CommunityChestInBoard::PlayAnimationClose() {
  Play("Close");
}
void CommunityChestInBoard::PlayAnimationMoney(bool isOpen) {
  Play(isOpen ? "OpenMoney" : "CloseMoney");
}
void CommunityChestInBoard::PlayAnimationRemove() {
  Play("Delete");
}
void CommunityChestInBoard::PlayAnimationEnter() {
  StartCoroutine(landingSoundCor_, []() -> engine::Routine {
    co_await engine::Wait(0.3);
    ISoundManager::Current().PlayAudioClip(SoundType::CommunityChest_ChestLanding);
  }());
  Play("Enter");
}

engine::Routine CountAmountUp(engine::Engine& engine, engine::ui::Text* text, uint64_t from,
                              uint64_t to, float duration) {
  float elapsed = 0;
  // The amounts are unsigned, so a plain subtraction would wrap for a falling amount. With span 0
  // the text stays at `from` until the end.
  const uint64_t span = to >= from ? to - from : 0;
  while (elapsed < duration) {
    co_await engine::NextFrame();
    elapsed += float(engine.clock().deltaTime());
    const float share = std::clamp(elapsed / duration, 0.0f, 1.0f) * float(span);
    if (text) text->SetText(CommunityChestInBoard::AmountText(from + uint64_t(share)));
  }
  // Sets the exact target, since the float share may round large amounts on the way.
  if (text) text->SetText(CommunityChestInBoard::AmountText(to));
}

std::string CommunityChestInBoard::AmountText(uint64_t amount) {
  return " " + CurrencyManager::GetDigitWithSpecialChar(amount, ",") + " <sprite=0>";
}

void CommunityChestInBoard::AddMoneyFromTile(uint64_t oldReward, uint64_t currentReward,
                                             bool rewardState) {
  PlayAnimationMoney(rewardState);
  StartCoroutine(countCoroutine, CountRoutine(oldReward, currentReward, kCountSeconds));
}

engine::Routine CommunityChestInBoard::CountRoutine(uint64_t from, uint64_t to, float duration) {
  // Numbers this count-up so that its delayed closing can tell whether a newer one has started
  // since.
  const int generation = ++countGeneration_;
  if (rewardSpot) rewardSpot->SetActive(true);
  engine::Routine count = CountAmountUp(engine(), rewardSpotAmountText, from, to, duration);
  co_await count;
  // From here a newer count-up no longer stops this one: it closes its bubble on its own.
  StartCoroutine(finishingCor_, [](CommunityChestInBoard* self, int gen) -> engine::Routine {
    // The object and the number come in as parameters, because a lambda's captures would be gone
    // with the temporary closure once the routine is suspended.
    co_await engine::Wait(1.0);
    if (self->rewardSpotAnimator) self->rewardSpotAnimator->Play("close");
    co_await engine::Wait(1.0);
    // If count 2 began while count 1 was closing, 1 no longer equals countGeneration_ and the
    // bubble stays active for count 2.
    if (gen == self->countGeneration_ && self->rewardSpot) self->rewardSpot->SetActive(false);
  }(this, generation));
}

void CommunityChestInBoard::StartTutorial(uint64_t oldReward, uint64_t currentReward,
                                          std::function<void()> clickOnChestAction) {
  // Stored before the routine starts, so a tap during the camera move or the wait already runs it.
  tutorialAction = std::move(clickOnChestAction);
  StartCoroutine(tutorialCor_, TutorialIE(oldReward, currentReward));
}

engine::Routine CommunityChestInBoard::TutorialIE(uint64_t oldReward, uint64_t currentReward) {
  Play("CloseMoney");
  StartCoroutine(countCoroutine, CountRoutine(oldReward, currentReward, kCountSeconds));
  GameManager* hub = GameManager::instance();
  UiManager* ui = UiManager::instance();
  if (ui && hub && hub->boardManager)
    ui->SetCameraForCommunityChestToturial(hub->boardManager->PawnTileIndex());
  co_await engine::Wait(1.0);
  if (hub && hub->tutorialManager && chestButton) {
    auto* rect = chestButton->GetComponent<engine::ui::RectTransform>();
    // The position is read after the wait, so the hand goes to where the chest is by then.
    if (rect) hub->tutorialManager->LoadHand(rect->position(), kHandOffset);
  }
}

bool CommunityChestInBoard::BoardTakesTaps() {
  GameManager* hub = GameManager::instance();
  // Without a hub taps are refused, although Update still shows the chest in that case.
  if (hub == nullptr || hub->IsAnyPanelOpen()) return false;
  return hub->sceneController == nullptr || hub->ActiveScene() == SceneType::Board;
}

void CommunityChestInBoard::OnChestTap() {
  if (tutorialAction) {
    // Taken out and cleared before the call, so the action runs once and may itself set a new
    // tutorialAction. This path skips the checks that an ordinary tap must pass.
    auto action = std::move(tutorialAction);
    tutorialAction = nullptr;
    action();
    return;
  }
  // The chest is a UI element: a tap over any other element never reaches it.
  if (!BoardTakesTaps() || controller == nullptr || !controller->HasSeenTutorial()) return;
  controller->TapOpen(nullptr);
}

void CommunityChestInBoard::OnOpenButtonTap() {
  if (!BoardTakesTaps() || controller == nullptr) return;
  if (openButtonAnimator) openButtonAnimator->Play("Click");
  controller->TapOpen([this](bool connected) {
    if (openButtonAnimator) openButtonAnimator->Play(connected ? "Close" : "Idle");
  });
}

}  // namespace game
