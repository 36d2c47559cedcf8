/*
 * Opens and closes a panel, keeping its visual root, its hooks and the panel manager's list in
 * step. Opening cancels a pending close before anything else; closing runs as a coroutine that
 * waits for the clip and ends in `CompleteClose`. Without a hub the manager steps are skipped and
 * the rest still runs.
 */
#include "game/ui/Panels/BasePanel.h"

#include <algorithm>
#include <cctype>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {

IPanelManager* BasePanel::Manager() {
  GameManager* hub = GameManager::instance();
  return hub != nullptr ? hub->panelManager.get() : nullptr;
}

void BasePanel::OpenPanel() {
  Open(true);
}

void BasePanel::OpenPanel(bool hasSound) {
  Open(hasSound);
}

// Both `OpenPanel` overloads end here. `OnOpen` runs while the panel is still unlisted,
// `AfterOpen` once it is visible.
void BasePanel::Open(bool hasSound) {
  // A close still waiting for its clip would hide the panel just reopened.
  closeRoutine_.Stop();
  if (OnOpen) OnOpen();
  if (IPanelManager* manager = Manager(); manager && !ExcludeFromPanelManagerActiveList)
    manager->AddPanelToActiveList(this);
  if (PanelObject) PanelObject->SetActive(true);
  if (hasSound) ISoundManager::Current().PlayAudioClip(SoundType::General_OpenPop);
  if (AfterOpen) AfterOpen();
}

void BasePanel::ClosePanel() {
  StartCoroutine(closeRoutine_, CloseRoutine());
}

engine::Routine BasePanel::CloseRoutine() {
  if (PanelAnimator) {
    PanelAnimator->Play("close");
    // One frame passes first so that the animator can start the clip.
    co_await engine::NextFrame();
    co_await engine::Wait(GetCloseAnimationTime("close"));
  } else {
    co_await engine::NextFrame();
  }
  CompleteClose();
}

void BasePanel::CompleteClose() {
  if (PanelObject) PanelObject->SetActive(false);
  // A panel that OnClose opens finds this one still listed on top; marked as
  // closing, it is not closed a second time.
  completingClose_ = true;
  if (OnClose) OnClose();
  completingClose_ = false;
  if (IPanelManager* manager = Manager()) {
    // Saved and cleared before the call, so a flag set again while the manager removes this popup
    // is not overwritten.
    const bool wasReserve = isOpenAsReserve;
    isOpenAsReserve = false;
    manager->RemovePopup(this, wasReserve);
  }
}

// Only the clip's name is lowered, not the argument: "close" finds a clip named "Close", but
// "Close" does not find "close".
float BasePanel::GetCloseAnimationTime(const std::string& animationName) const {
  if (PanelAnimator) {
    for (const engine::anim::ClipTiming& clip : PanelAnimator->clips()) {
      std::string lower = clip.name;
      std::transform(lower.begin(), lower.end(), lower.begin(),
                     [](unsigned char c) { return char(std::tolower(c)); });
      if (clip.name == animationName || lower == animationName) return float(clip.length);
    }
  }
  return kDefaultCloseAnimationTime;
}

bool BasePanel::IsShown() const {
  return PanelObject != nullptr && PanelObject->activeSelf();
}

// Stops the pending close, which would otherwise resume on a destroyed panel.
void BasePanel::OnDestroy() {
  closeRoutine_.Stop();
  if (IPanelManager* manager = Manager()) manager->ForgetPanel(this);
}

}  // namespace game
