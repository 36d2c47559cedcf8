// The album controller's side of the album panels: building the set titles
// and card cells, filling the album panel when it opens, its countdown, and
// the set page reached from a title.

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/events/Album/AlbumController.h"
#include "game/events/Album/AlbumViewChestPanel.h"
#include "game/events/Album/AlbumViewInfo.h"
#include "game/events/Album/AlbumViewPanel.h"
#include "game/events/Album/AlbumViewSet.h"
#include "game/ui/Timer/TimerManager.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

namespace {

// The model keeps one entry per different card, with the copies in its count, so a card owned four
// times adds 1 here. That makes the result comparable with TotalSetCardCount.
int OwnedInSet(const AlbumModel& model, int set) {
  return static_cast<int>(model.GetPlayerCardsInSet(set).size());
}

}  // namespace

// Each view is optional and is hooked only when present. The button listeners are replaced, not
// added, so hooking again does not make one click act twice. The handlers look up the model and
// the state when they run, not when they are hooked.
void AlbumController::HookPanels() {
  if (_viewPanel) {
    _viewPanel->OnOpen = [this] { OnAlbumPanelOpen(); };
    _viewPanel->OnClose = [this] { OnAlbumPanelClose(); };
    // Finished: the chest opens over the album panel once that is shown.
    _viewPanel->AfterOpen = [this] {
      AlbumModel* model = Model();
      if (model == nullptr || _viewChest == nullptr || CurrentAlbumState() != AlbumState::Finished)
        return;
      _viewChest->SetPanelChest(true, model->PlayerCardsStarCount(),
                                model->NotAlbumChestRequiredStars(),
                                [this] { GetNotAlbumChest(); });
    };
    if (_viewPanel->chestButton)
      _viewPanel->chestButton->onClick.ReplaceListeners([this] { ClickOnChestBtn(); });
    if (_viewPanel->infoButton)
      _viewPanel->infoButton->onClick.ReplaceListeners([this] { OpenInfoPanel(); });
  }
  if (_viewSet) {
    // While the set page is open the album panel's close button closes it.
    _viewSet->OnOpen = [this] {
      if (_viewPanel && _viewSet)
        _viewPanel->onClickButtonClose = [this] { _viewSet->ClosePanel(); };
    };
    // Gives the shared close button back to the album panel. Without this the button would go on
    // closing the set page after that page had gone.
    _viewSet->OnClose = [this] {
      if (_viewPanel) _viewPanel->onClickButtonClose = [this] { _viewPanel->ClosePanel(); };
    };
  }
}

// Builds one title per set of the current album and does nothing once the panel holds enough of
// them, so repeated calls do not add the same titles twice. Progress on existing titles is
// refreshed by UpdateAlbumPage and UpdateAlbumFinishedPage instead.
void AlbumController::GenerateSetTitles() {
  AlbumModel* model = Model();
  if (model == nullptr || _viewPanel == nullptr) return;
  const int sets = model->TotalSetCount();
  if (static_cast<int>(_viewPanel->AlbumSetsTitleList.size()) >= sets) return;
  const int perRow = AlbumViewPanel::kTitlesPerRow;
  // Rounds up so that a partly filled last row is switched on too. With 3 titles per row, 10 sets
  // need (10 + 2) / 3 = 4 rows, and set 9 goes into row 9 / 3 = 3, the last one counted from zero.
  _viewPanel->SetParentActive((sets + perRow - 1) / perRow);
  for (int i = 0; i < sets; ++i) {
    const config::AlbumDataSO::AlbumSet& set = model->AlbumSets()[std::size_t(i)];
    _viewPanel->GenerateSetTitle(
        set.setTitleSprite, set.setNameSprite, OwnedInSet(*model, i), model->TotalSetCardCount(i),
        i / perRow, [this, i] {
          // The click keeps only the index and asks the model again, so the page shows the cards
          // owned at that moment. The index is checked again because the current album may by then
          // have fewer sets.
          AlbumModel* m = Model();
          if (m == nullptr || _viewSet == nullptr || i >= m->TotalSetCount()) return;
          _viewSet->AdjustAlbumSetDisplay(m->AlbumSets()[std::size_t(i)],
                                          m->GetPlayerCardsInSet(i));
          _viewSet->OpenPanel();
        });
  }
}

// The number of cells comes from the album's first set; with no sets configured it is 0.
void AlbumController::GenerateCardsInSetPanel() {
  AlbumModel* model = Model();
  if (model == nullptr || _viewSet == nullptr) return;
  _viewSet->GenerateCards(model->TotalSetCardCount(0));
}

void AlbumController::RebuildPanelsForNewAlbum() {
  if (_viewSet) _viewSet->ResetCreatedAlbum();
  if (_viewPanel) _viewPanel->ResetCreatedAlbum();
  UpdateAlbumState();
}

void AlbumController::OpenInfoPanel() {
  if (_viewInfo) _viewInfo->OpenPanel();
}

// Runs the countdown under kTimerKey, the key OnAlbumPanelClose stops it by. `display` receives
// the time as text. When the time runs out, the chest and set pages, which lie over the album
// panel, are closed at once, and then the panel itself closes in its usual way.
void AlbumController::StartAlbumCountdown(std::function<void(const std::string&)> display) {
  GameManager* hub = GameManager::instance();
  AlbumModel* model = Model();
  if (hub == nullptr || hub->timerManager == nullptr || model == nullptr) return;
  hub->timerManager->StartTimer(kTimerKey, model->AlbumRemainingTime(), std::move(display), [this] {
    if (_viewChest) _viewChest->InstantClose();
    if (_viewSet) _viewSet->InstantClose();
    if (_viewPanel) _viewPanel->ClosePanel();
  });
}

// Sets the theme's images first, then fills the page for the current state and starts its
// countdown. The page is filled before the timer starts because both page methods set the chest
// timer's text to empty, which would wipe a time already shown.
void AlbumController::OnAlbumPanelOpen() {
  AlbumModel* model = Model();
  if (model == nullptr || _viewPanel == nullptr) return;
  _viewPanel->SetAlbumImages(GetAlbumTheme());
  Vevivediv::SendNavigationEvent("ViewByClick", "AlbumPanel");
  AlbumViewPanel* panel = _viewPanel;
  switch (CurrentAlbumState()) {
    case AlbumState::Active:
      UpdateAlbumPage();
      StartAlbumCountdown([panel](const std::string& time) { panel->SetTimer(time); });
      break;
    case AlbumState::Finished:
      UpdateAlbumFinishedPage();
      // A Finished album can still have time left, and the countdown then runs to its end. The
      // chest timer is shown only if another album follows: with three albums and index 2 the
      // remaining count is 0, and only the panel's own timer is updated.
      if (model->AlbumRemainingTime().ticks > 0) {
        StartAlbumCountdown([this, panel](const std::string& time) {
          AlbumModel* m = Model();
          if (m && m->RemainingAlbumCount() > 0) panel->SetChestPanelTimer(true, time);
          panel->SetTimer(time);
        });
      } else {
        // Once the finish time has passed, the remaining time is zero or negative, so a formatted
        // zero is shown and no timer is started.
        panel->SetTimer(TimerManager::FormatTime(engine::TimeSpan{}, 2));
      }
      break;
    case AlbumState::Disabled:
      break;
  }
  panel->SetScrollToStart();
}

// Stopping the timer here keeps its callbacks from updating or closing a panel that is no longer
// open.
void AlbumController::OnAlbumPanelClose() {
  if (GameManager* hub = GameManager::instance(); hub && hub->timerManager)
    hub->timerManager->StopTimer(kTimerKey);
  Vevivediv::SendNavigationEvent("close", "AlbumPanel");
}

// Refreshes everything on the running album's page from the model. Album progress counts different
// cards, not copies, so duplicates do not move the bar; they count towards the chest, whose icon
// is set last.
void AlbumController::UpdateAlbumPage() {
  AlbumModel* model = Model();
  if (model == nullptr || _viewPanel == nullptr) return;
  _viewPanel->SetChestPanelTimer(false, "");
  _viewPanel->SetReward(model->CompleteAlbumRewards());
  _viewPanel->UpdateAlbumProgress(model->PlayerAllCardsCount(), model->TotalCardCount());
  for (int i = 0; i < model->TotalSetCount(); ++i)
    _viewPanel->UpdateSetProgressBar(OwnedInSet(*model, i), model->TotalSetCardCount(i), i);
  _viewPanel->SetChestNotificationIcon(ChestRewardActive());
}

void AlbumController::UpdateAlbumFinishedPage() {
  AlbumModel* model = Model();
  if (model == nullptr || _viewPanel == nullptr) return;
  // Without albums to follow no chest timer shows.
  _viewPanel->SetChestPanelTimer(model->RemainingAlbumCount() > 0, "");
  _viewPanel->SetReward(model->CompleteAlbumRewards());
  _viewPanel->UpdateAlbumProgress(model->PlayerAllCardsCount(), model->TotalCardCount());
  for (int i = 0; i < model->TotalSetCount(); ++i)
    _viewPanel->UpdateSetProgressBar(OwnedInSet(*model, i), model->TotalSetCardCount(i), i);
}

}  // namespace game
