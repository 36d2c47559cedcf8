#include "game/social/Profile/GalleryPathPanel.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/gallery/GalleryPicker.h"

namespace game {

void GalleryPathPanel::Start() {
  BasePanel::Start();
  auto previous = OnOpen;
  OnOpen = [this, previous] {
    if (previous) previous();
    if (errorText) errorText->gameObject().SetActive(false);
  };
  // Closed in any way, the pick ends: nothing waits for a panel not shown.
  auto closed = OnClose;
  OnClose = [this, closed] {
    if (closed) closed();
    if (gallery != nullptr && gallery->Waiting()) gallery->Cancel();
  };
  if (okBtn) okBtn->onClick.AddListener([this] { ChoosePath(); });
  if (cancelBtn) cancelBtn->onClick.AddListener([this] { Cancel(); });
}

void GalleryPathPanel::ChoosePath() {
  const std::string path = pathInput ? pathInput->text() : std::string();
  if (gallery == nullptr || !gallery->Waiting()) {
    ClosePanel();
    return;
  }
  // A taken file ends the pick, whose answer closes this panel.
  if (!path.empty() && gallery->OnFileDropped(path)) return;
  engine::Log::Info("Gallery: no picture at the typed path");
  if (errorText) {
    errorText->SetText(kNotAPicture);
    errorText->gameObject().SetActive(true);
  }
}

void GalleryPathPanel::Cancel() {
  if (gallery != nullptr && gallery->Waiting()) gallery->Cancel();
  if (IsShown()) ClosePanel();
}

}  // namespace game
