#include "game/ui/ServicePanels/CreatorsPanel.h"

#include "engine/app/Engine.h"
#include "engine/ui/ScrollRect.h"

namespace game {

void CreatorsPanel::Start() {
  BasePanel::Start();
  // Each opening starts a new routine, whose local progress begins at 0, the top of the list.
  OnOpen = [this] { StartScrollAnimation(); };
}

void CreatorsPanel::StartScrollAnimation() {
  StartCoroutine(scrollCoroutine, ScrollRoutine());
  // The routine loops without end, so closing has to stop it.
  OnClose = [this] { StopCoroutine(scrollCoroutine); };
}

engine::Routine CreatorsPanel::ScrollRoutine() {
  float progress = 0;
  while (true) {
    if (progress >= 1) {
      if (scrollRect) {
        scrollRect->SetNormalizedPosition({0, 0});
        scrollRect->SetNormalizedPosition({0, 1});
      }
      progress = 0;
    }
    progress += scrollSpeed * float(engine().clock().deltaTime());
    // Vertical position 1 is the top, so progress 0.25 gives 0.75; at speed 0.1 a pass takes about
    // ten seconds.
    if (scrollRect) scrollRect->SetNormalizedPosition({0, 1 - progress});
    co_await engine::NextFrame();
  }
}

}  // namespace game
