/*
 * Shows the current album's theme on the welcome panel and leads from there into the album
 * tutorial. Start wires the buttons and extends the close handler, while SetTheme reads the
 * album's model and theme and can be called again to refresh them.
 */
#include "game/events/Album/AlbumViewWelcome.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Features/Board/ITutorialManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/events/Album/AlbumController.h"
#include "game/rewards/RewardPanel/SpriteKey.h"
#include "game/ui/Timer/TimerManager.h"

namespace game {

void AlbumViewWelcome::Start() {
  if (BlackBgButton) BlackBgButton->onClick.AddListener([this] { ClosePanel(); });
  if (BtnOk) BtnOk->onClick.AddListener([this] { ClosePanel(); });
  // Closing the welcome starts the album tutorial until the tutorial marks it seen.
  OnClose = [previous = std::move(OnClose)] {
    // The handler that was set before Start is kept and runs first; assigning OnClose without it
    // would lose that work. The managers are looked up at closing time, not when the handler is
    // made.
    if (previous) previous();
    DataManager* data = DataManager::Instance();
    GameManager* hub = GameManager::instance();
    if (data && hub && hub->tutorialManager && data->GetSeeAlbumTutorial() == 0)
      hub->tutorialManager->StartTutorial(config::TutorialType::Album, -1);
  };
}

void AlbumViewWelcome::SetTheme() {
  // Without an album or its model nothing is touched, so the panel keeps what it showed before.
  AlbumModel* model = album ? album->model() : nullptr;
  if (model == nullptr) return;
  const config::AlbumDataSO::AlbumTheme& theme = album->GetAlbumTheme();
  SetSpriteKey(albumWelcomeSprite, theme.albumWelcomePageSprite);
  SetSpriteKey(albumLogoType, theme.albumLogoTypeSprite);
  if (albumNameText) albumNameText->SetText(model->AlbumName());
  if (durationText)
    durationText->SetText(TimerManager::FormatTime(model->AlbumRemainingTime(), 2) + " مانده");
}

}  // namespace game
