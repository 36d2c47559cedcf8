/*
 * Keeps the player's picture choice in two fields, userAvatarIndex and galleryProfileTexture,
 * until SaveChanges stores it. A set texture wins over the index, so choosing an avatar must clear
 * it. Opening the panel runs Refresh, which replaces unsaved choices with the stored state. A
 * gallery photo takes its own path: PickImage waits for the picker, OnPicked scales the photo and
 * calls SaveChanges itself, without a tap on save. Names do not wait for the save: the name panel
 * stores them, and ChangeName only displays them.
 */
#include "game/social/Profile/ProfilePanelScript.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/backend/Server/APIManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/config/AvatarDataSO.h"
#include "game/social/Profile/AvatarModel.h"
#include "game/social/Profile/ChangeNameScript.h"
#include "game/social/Profile/GalleryPathPanel.h"
#include "game/social/Profile/UploadPictureScript.h"
#include "game/ui/Pictures/SpriteKey.h"
#include "game/ui/Settings/SettingPanelScript.h"
#include "platform/gallery/GalleryPicker.h"

namespace game {
namespace {

// Without the data manager or its avatar data the key is empty, so neither is dereferenced when
// null.
PlayerPicture AvatarPicture(int index) {
  DataManager* data = DataManager::Instance();
  return PlayerPicture::FromKey(
      data && data->avatarDataSO ? data->avatarDataSO->GetAvatarSprite(index) : "");
}

}  // namespace

void ProfilePanelScript::Start() {
  BasePanel::Start();
  for (std::size_t i = 0; i < avatarList.size(); ++i) {
    AvatarModel* cell = avatarList[i];
    if (cell == nullptr || cell->AvatarBtn == nullptr) continue;
    // The index is copied for each handler. A null cell is skipped without shifting the ones after
    // it, so the handlers still match the avatar data.
    const int index = static_cast<int>(i);
    cell->AvatarBtn->onClick.ReplaceListeners([this, index] { ChangeAvatar(index); });
  }
  if (lastChosenPicture && lastChosenPicture->AvatarBtn)
    lastChosenPicture->AvatarBtn->onClick.ReplaceListeners([this] { PickLastChosenProfile(); });
  if (saveBtn) saveBtn->onClick.AddListener([this] { SaveChanges(); });
  if (uploadBtn) uploadBtn->onClick.AddListener([this] { OpenUploadPanel(); });
  if (changeNameBtn) changeNameBtn->onClick.AddListener([this] { OpenChangeNamePanel(); });
  if (closeBtn) closeBtn->onClick.AddListener([this] { ClosePanel(); });
  // One saved name updates two places, the profile's text and the settings' text, if the latter
  // exists.
  if (changeNamePanel)
    changeNamePanel->onNameSaved = [this](const std::string& name) {
      ChangeName(name);
      if (settingPanel && settingPanel->userName) settingPanel->userName->SetText(name);
    };
  auto previous = OnOpen;
  OnOpen = [this, previous] {
    if (previous) previous();
    Refresh();
  };
}

void ProfilePanelScript::Refresh() {
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return;
  userAvatarIndex = data->GetAvatarIndex();
  ShowPlayerPicture(userAvatarImage, OwnDisplayPicture());
  ChangeName(data->GetUserName());
  // Drops a photo left from an earlier opening; otherwise a later save would store it over the
  // current avatar.
  galleryProfileTexture.reset();
  if (std::optional<PlayerPicture> own = data->LoadProfilePicture(DataManager::TempProfile::None);
      own && own->texture) {
    ShowLastPicture(own->texture->image());
    // Index -1 means the player's own photo is in use. Holding it here makes a save without
    // changes keep the photo. With an index such as 3 the photo is only offered in the
    // last-picture cell.
    if (userAvatarIndex == -1) galleryProfileTexture = own->texture->image();
  } else if (lastChosenPicture) {
    lastChosenPicture->gameObject().SetActive(false);
  }
}

void ProfilePanelScript::ShowLastPicture(const engine::RgbaImage& picture) {
  if (lastChosenPicture == nullptr) return;
  ShowPlayerPicture(lastChosenPicture->AvatarImage, PlayerPicture::FromImage(picture));
  lastChosenPicture->gameObject().SetActive(true);
}

void ProfilePanelScript::ChangeAvatar(int avatarIndex) {
  userAvatarIndex = avatarIndex;
  ShowPlayerPicture(userAvatarImage, AvatarPicture(avatarIndex));
  // SaveChanges looks at the photo first, so a photo left here would override the avatar just
  // chosen.
  galleryProfileTexture.reset();
}

// Takes the image back from the cell's texture, so nothing is loaded again. The index keeps its
// old value, which does no harm because SaveChanges writes -1 for a photo.
void ProfilePanelScript::PickLastChosenProfile() {
  if (lastChosenPicture == nullptr) return;
  engine::TexturePtr texture = PlayerTextureOf(lastChosenPicture->AvatarImage);
  if (!texture) return;
  galleryProfileTexture = texture->image();
  ShowPlayerPicture(userAvatarImage, PlayerPicture{{}, texture});
}

void ProfilePanelScript::OpenChangeNamePanel() {
  if (changeNamePanel) changeNamePanel->OpenPanel();
}

void ProfilePanelScript::ChangeName(const std::string& name) {
  userName = name;
  if (txtUserName) txtUserName->SetText(name);
}

// Stores the choice, commits it and then pushes the game data, so the local state is complete
// before the push starts. Without a data manager nothing is stored, but the push and the closing
// still happen.
void ProfilePanelScript::SaveChanges() {
  DataManager* data = DataManager::Instance();
  APIManager* api = APIManager::instance();
  if (data != nullptr) {
    if (galleryProfileTexture) {
      data->SaveProfileTexture(*galleryProfileTexture, DataManager::TempProfile::None);
      data->SetAvatarIndex(-1);
      data->SetProfileUploaded(0);
      if (settingPanel) settingPanel->ShowPlayerAvatar();
      if (api != nullptr) api->UploadProfilePicture(&*galleryProfileTexture);
    } else {
      data->SetAvatarIndex(userAvatarIndex);
      if (settingPanel) settingPanel->ShowPlayerAvatar();
    }
    data->CommitPlayerState();
  }
  if (api != nullptr) api->StartCoroutine(api->PushGameData(nullptr));
  // Only one panel closes. After a photo bought in the upload panel that panel goes and the
  // profile stays; a save from the profile alone closes the profile.
  if (_viewUpload && _viewUpload->IsShown())
    _viewUpload->ClosePanel();
  else
    ClosePanel();
}

void ProfilePanelScript::OpenUploadPanel() {
  DataManager* data = DataManager::Instance();
  // A permission still unused, for example after a cancelled pick, goes straight to the gallery
  // without a second purchase.
  if (data != nullptr && data->IsPictureUploadAllowed()) {
    PickImage(kMaxPickedSide);
    return;
  }
  if (_viewUpload == nullptr) return;
  _viewUpload->ShowCrownBadge();
  _viewUpload->OpenPanel();
}

void ProfilePanelScript::PickGalleryImage() {
  PickImage(kMaxPickedSide);
}

void ProfilePanelScript::PickImage(int maxSize) {
  if (gallery == nullptr) {
    engine::Log::Error("Profile: there is no gallery to pick a picture from");
    CloseUploadPanel();
    return;
  }
  engine::Log::Info("Permission result: Granted");
  // The answer can arrive after this panel is destroyed. The weak pointer expires together with
  // alive_, so the callback returns before it touches this.
  std::weak_ptr<bool> alive = alive_;
  gallery->Pick([this, alive, maxSize](std::optional<platform::PickedImage> picked) {
    if (alive.expired()) return;
    if (galleryPathPanel && galleryPathPanel->IsShown()) galleryPathPanel->ClosePanel();
    OnPicked(std::move(picked), maxSize);
  });
  // The desktop waits for a typed path or a dropped file.
  if (gallery->Waiting() && galleryPathPanel) galleryPathPanel->OpenPanel();
}

// Each failure returns before the permission is cleared, so the player can try again without
// paying.
void ProfilePanelScript::OnPicked(std::optional<platform::PickedImage> picked, int maxSize) {
  if (!picked) {
    engine::Log::Error("Profile: no picture was picked");
    CloseUploadPanel();
    return;
  }
  const engine::RgbaImage image = PicturePipeline::LimitSize(picked->image, maxSize);
  if (image.Empty() || !image.Consistent()) {
    engine::Log::Warning("Couldn't load texture from ", picked->path.string());
    CloseUploadPanel();
    return;
  }
  engine::RgbaImage picture = ResizePhoto(image, kCrop);
  ShowPlayerPicture(userAvatarImage, PlayerPicture::FromImage(picture));
  // Shown before the move below, which leaves picture without its pixels.
  ShowLastPicture(picture);
  galleryProfileTexture = std::move(picture);
  // One purchase permits one photo: the permission ends in the save's commit.
  if (DataManager* data = DataManager::Instance()) data->SetPictureUploadAllowed(false);
  SaveChanges();
}

void ProfilePanelScript::CloseUploadPanel() {
  if (_viewUpload && _viewUpload->IsShown()) _viewUpload->ClosePanel();
}

}  // namespace game
