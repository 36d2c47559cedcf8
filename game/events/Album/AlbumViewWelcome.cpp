#include "game/events/Album/AlbumViewWelcome.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/events/Album/AlbumController.h"
#include "game/rewards/RewardPanel/SpriteKey.h"
#include "game/ui/Timer/TimerManager.h"

namespace game {

void AlbumViewWelcome::Start() {
  if (BlackBgButton) BlackBgButton->onClick.AddListener([this] { ClosePanel(); });
  if (BtnOk) BtnOk->onClick.AddListener([this] { ClosePanel(); });
}

void AlbumViewWelcome::SetTheme() {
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
