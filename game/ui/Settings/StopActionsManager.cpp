/*
 * Stop mode holds back the listed buttons while one remembered action waits for a tap.
 * SetupStopAction turns the mode on; ResumeAllActions and EndStopMode turn it off through
 * LeaveStopMode. isActive tells whether the mode is on, while panelState only decides whether the
 * overlay may show, so hiding the overlay leaves the buttons held back.
 */
#include "game/ui/Settings/StopActionsManager.h"

#include <algorithm>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

void StopActionsManager::SetupStopAction(std::function<void()> action) {
  isActive = true;
  toDoOnClick = std::move(action);
  SetUpButtons();
  if (panelState) OpenPanel();
}

void StopActionsManager::SetUpButtons() {
  SetButtons(true);
}

void StopActionsManager::SetButtons(bool stopMode) {
  for (engine::ui::Button* side : {leftMenuBtn, rightMenuBtn})
    if (side) side->SetInteractable(stopMode);
  for (engine::ui::Button* button : disableButtons)
    if (button) button->SetInteractable(!stopMode);
  for (engine::ui::Button* icon : mixedOfferIcons)
    if (icon) icon->SetInteractable(!stopMode);
}

void StopActionsManager::SetPanelState(bool state) {
  panelState = state;
  if (state && isActive) {
    // A panel that is still closing is opened again, otherwise it would finish closing although it
    // is wanted.
    if (!IsShown() || IsClosing()) OpenPanel();
  } else if (PanelObject && PanelObject->activeSelf()) {
    ClosePanel();
  }
}

void StopActionsManager::ResumeAllActions() {
  if (!isActive) return;
  std::function<void()> action = toDoOnClick;
  // Left before the action runs, so a stop mode that the action starts is not ended here.
  LeaveStopMode();
  if (action) action();
}

void StopActionsManager::LeaveStopMode() {
  if (!isActive) return;
  isActive = false;
  SetButtons(false);
  if (PanelObject && PanelObject->activeSelf()) ClosePanel();
}

void StopActionsManager::AddMixOfferBtn(engine::ui::Button* mixOfferIcon) {
  if (mixOfferIcon == nullptr || std::find(mixedOfferIcons.begin(), mixedOfferIcons.end(),
                                           mixOfferIcon) != mixedOfferIcons.end())
    return;
  mixedOfferIcons.push_back(mixOfferIcon);
  // An icon that appears during auto-roll waits like the others.
  if (isActive) mixOfferIcon->SetInteractable(false);
}

void StopActionsManager::RemoveMixOfferBtn(engine::ui::Button* mixOfferIcon) {
  mixedOfferIcons.erase(std::remove(mixedOfferIcons.begin(), mixedOfferIcons.end(), mixOfferIcon),
                        mixedOfferIcons.end());
}

}  // namespace game
