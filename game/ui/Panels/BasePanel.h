#pragma once
// The base of every panel: a screen that opens over the board or a raid
// scene. Opening shows `PanelObject` (with the opening sound unless asked
// not to) and enters the panel in the popup queue's list of open panels;
// closing waits for the "close" clip of `PanelAnimator` (or one frame
// without an animator), hides `PanelObject` and leaves the list, which lets
// the queue go on. Where no gameplay hub exists (the splash scene) panels
// open and close without the list and the queue.
//
//   class ShopPanel : public BasePanel {
//    public:
//     using BasePanel::OpenPanel;
//     void OpenPanel() override { Refresh(); BasePanel::OpenPanel(); }
//   };
//
// The component's own object stays active; `PanelObject`, a child holding
// the panel's canvas, is what shows and hides. Reopening a panel while it is
// closing cancels the close.

#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/ui/Panels/PanelEnums.h"

namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Button;
class Canvas;
}  // namespace engine::ui

namespace game {

class IPanelManager;

class BasePanel : public engine::Component {
 public:
  // The length assumed for a closing clip that the animator lacks.
  static constexpr float kDefaultCloseAnimationTime = 0.5f;

  // Identifier of the panel; panels that run a countdown use it as its key.
  std::string PanelId;
  // The visual root that opening shows and closing hides.
  engine::GameObject* PanelObject = nullptr;
  PanelPriority PriorityLevel = PanelPriority::Unknown;
  PanelBehavior Behavior = PanelBehavior::CloseOnNewPanel;
  engine::ui::Canvas* PanelCanvas = nullptr;
  // Plays "close" when the panel closes; may be absent.
  engine::anim::Animator* PanelAnimator = nullptr;
  // The dimmed full-screen background behind the panel; it takes every tap
  // that misses the panel, so nothing under an open panel reacts.
  engine::ui::Button* BlackBgButton = nullptr;
  // Hooks set by code: before the panel is registered and shown, after it is
  // shown, after it is hidden.
  std::function<void()> OnOpen;
  std::function<void()> OnClose;
  std::function<void()> AfterOpen;
  // Opening does not enter the panel in the list of open panels (it then
  // never closes the top panel and never holds the queue).
  bool ExcludeFromPanelManagerActiveList = false;
  // Set while the panel is shown as the current queued popup.
  bool isOpenAsReserve = false;

  // Opens with the opening sound.
  virtual void OpenPanel();
  // Opens, with the opening sound only when `hasSound` is set.
  virtual void OpenPanel(bool hasSound);
  // Closes over several frames (the closing clip's length).
  virtual void ClosePanel();

  // Length of the animator's first clip named `animationName` (or whose
  // lower-case name equals it); kDefaultCloseAnimationTime when none does.
  float GetCloseAnimationTime(const std::string& animationName) const;

  bool IsShown() const;
  // True while a close waits for its clip or runs its steps (its OnClose).
  bool IsClosing() const { return closeRoutine_.IsRunning() || completingClose_; }

  // The Back key while this panel is shown: true when the panel answered it
  // (a dialog that cancels itself), so nothing else opens over it.
  virtual bool HandleBack() { return false; }

  // The closing steps without the wait: hide, OnClose, leave the list (and
  // release the queue when this was the queued popup). For features that
  // must hide a panel at once.
  void CompleteClose();

 protected:
  void OnDestroy() override;

 private:
  void Open(bool hasSound);
  engine::Routine CloseRoutine();
  // The popup queue of the live gameplay hub, or nothing.
  static IPanelManager* Manager();

  engine::RoutineHandle closeRoutine_;
  bool completingClose_ = false;
};

}  // namespace game
