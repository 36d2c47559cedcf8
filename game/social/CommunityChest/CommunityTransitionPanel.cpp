/*
 * Runs the timed enter, leave and close sequences of the transition as coroutines that switch
 * objects on, play animator states and wait fixed times. Both openings reset the panel and then
 * share routine_, handing over to the caller's action once the screen is covered. Closing has its
 * own handle, so it can tell whether a close is already under way.
 */
#include "game/social/CommunityChest/CommunityTransitionPanel.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/GamePlay/Management/SoundType.h"

namespace game {

namespace {
void PlayOn(engine::anim::Animator* animator, const char* state) {
  if (animator) animator->Play(state);
}
void ShowObject(engine::GameObject* object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}
}  // namespace

void CommunityTransitionPanel::Show(bool logo, bool curtainShown, bool chestShown) {
  ShowObject(logotype, logo);
  ShowObject(curtain, curtainShown);
  ShowObject(chest, chestShown);
}

void CommunityTransitionPanel::OpenTransition(std::function<void()> communityTransitionAction,
                                              bool /*isOpenAsReserve*/) {
  isOpenAsReserve = false;
  OpenPanel(false);
  // CloseIE hides only the logotype, so the curtain and chest can still be active from the
  // previous run.
  Show(false, false, false);
  communitySceneAction = std::move(communityTransitionAction);
  StartCoroutine(routine_, EnterIE());
}

engine::Routine CommunityTransitionPanel::EnterIE() {
  ShowObject(chest, true);
  // The chest was activated just above; its animator gets a frame before it is told to play.
  co_await engine::NextFrame();
  PlayOn(chestAnimator, "Open");
  ISoundManager::Current().PlayAudioClip(SoundType::CommunityChest_Intro);
  co_await engine::Wait(0.5);
  PlayOn(PanelAnimator, "close");
  ShowObject(curtain, true);
  PlayOn(curtainAnimator, "Open");
  co_await engine::Wait(0.5);
  ShowObject(logotype, true);
  co_await engine::Wait(0.7);
  PlayOn(chestAnimator, "Idle");
  // Reached about 1.7 s (0.5 + 0.5 + 0.7) plus one frame after the start. The action is moved to a
  // local first, so it can open another transition, which reassigns the member, while it runs.
  if (auto action = std::move(communitySceneAction)) action();
}

void CommunityTransitionPanel::OpenTransitionFromCommunityChestScene(
    std::function<void()> communityTransitionAction, bool /*isOpenAsReserve*/) {
  isOpenAsReserve = false;
  OpenPanel(false);
  Show(false, false, false);
  StartCoroutine(routine_, LeaveIE(std::move(communityTransitionAction)));
}

engine::Routine CommunityTransitionPanel::LeaveIE(std::function<void()> action) {
  PlayOn(PanelAnimator, "close");
  ISoundManager::Current().PlayAudioClip(SoundType::CommunityChest_Outro);
  ShowObject(curtain, true);
  PlayOn(curtainAnimator, "Open");
  co_await engine::Wait(1.2);
  if (action) action();
}

void CommunityTransitionPanel::ClosePanel() {
  if (!IsShown()) return;
  if (closeCor_.IsRunning()) return;
  StartCoroutine(closeCor_, CloseIE());
}

engine::Routine CommunityTransitionPanel::CloseIE() {
  PlayOn(chestAnimator, "Close");
  PlayOn(curtainAnimator, "Close");
  PlayOn(logotypeAnimator, "Close");
  // The panel's own animator runs opposite to the others: "close" accompanies the curtain's
  // "Open", and "open" its "Close".
  PlayOn(PanelAnimator, "open");
  co_await engine::NextFrame();
  co_await engine::Wait(1.1);
  ShowObject(logotype, false);
  CompleteClose();
}

}  // namespace game
