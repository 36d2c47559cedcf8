#pragma once
// The profile panel: the grid of built-in avatars, the last gallery photo,
// the name with its panel, and the upload of a photo of the player's own.
// Choices stay in the panel until SaveChanges writes them: the avatar index,
// or the round 500 x 500 photo as "ProfilePicture.png" with index -1 and its
// upload; then the profile summary is pushed.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "game/core/GamePlay/Pictures/PicturePipeline.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
namespace platform {
class GalleryPicker;
struct PickedImage;
}  // namespace platform

namespace game {

class AvatarModel;
class ChangeNameScript;
class GalleryPathPanel;
class SettingPanelScript;
class UploadPictureScript;

class ProfilePanelScript : public BasePanel {
 public:
  // The longest side a gallery photo is read at.
  static constexpr int kMaxPickedSide = 2048;
  static constexpr PicturePipeline::Size kCrop{500, 500};

  UploadPictureScript* _viewUpload = nullptr;
  ChangeNameScript* changeNamePanel = nullptr;
  GalleryPathPanel* galleryPathPanel = nullptr;
  SettingPanelScript* settingPanel = nullptr;
  platform::GalleryPicker* gallery = nullptr;
  engine::GameObject* avatarParent = nullptr;
  engine::ui::Text* txtUserName = nullptr;
  engine::ui::Image* userAvatarImage = nullptr;
  AvatarModel* lastChosenPicture = nullptr;
  engine::ui::Button* saveBtn = nullptr;
  engine::ui::Button* uploadBtn = nullptr;
  engine::ui::Button* changeNameBtn = nullptr;
  engine::ui::Button* closeBtn = nullptr;
  std::vector<AvatarModel*> avatarList;
  int userAvatarIndex = 0;
  std::string userName;
  std::optional<engine::RgbaImage> galleryProfileTexture;

  void ChangeAvatar(int avatarIndex);
  void PickLastChosenProfile();
  void OpenChangeNamePanel();
  void ChangeName(const std::string& name);
  void SaveChanges();
  void OpenUploadPanel();
  void PickGalleryImage();
  void PickImage(int maxSize);

  static engine::RgbaImage ResizePhoto(const engine::RgbaImage& original,
                                       PicturePipeline::Size crop) {
    return PicturePipeline::ResizePhoto(original, crop);
  }

 protected:
  void Start() override;

 private:
  void Refresh();
  void OnPicked(std::optional<platform::PickedImage> picked, int maxSize);
  void CloseUploadPanel();
  void ShowLastPicture(const engine::RgbaImage& picture);
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
