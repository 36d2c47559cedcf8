#include "game/ui/Hub/FadePanel.h"

#include "game/ui/Hub/FadeCover.h"

namespace game {

void FadePanel::OpenPanel(bool hasSound) {
  // A fade-out still running would hide the cover just brought back.
  fadeOut_.Stop();
  BasePanel::OpenPanel(hasSound);
  if (cover) cover->FadeIn();
}

void FadePanel::ClosePanel() {
  if (cover == nullptr || !IsShown()) {
    BasePanel::ClosePanel();
    return;
  }
  cover->FadeOut();
  StartCoroutine(fadeOut_, FadeOutRoutine());
}

engine::Routine FadePanel::FadeOutRoutine() {
  co_await engine::Wait(FadeCover::kFadeSeconds);
  CompleteClose();
}

}  // namespace game
