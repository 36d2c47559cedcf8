#include "game/ui/Pictures/OtherPlayerPicture.h"

#include <cstdint>
#include <memory>

#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "game/core/GamePlay/Pictures/PlayerPicture.h"
#include "game/ui/Pictures/SpriteKey.h"

namespace game {

void ShowOtherPlayerPicture(engine::ui::Image* image, const std::string& pictureName,
                            int avatarIndex, DataManager::TempProfile folder) {
  DataManager* data = DataManager::Instance();
  if (image == nullptr || data == nullptr) return;
  // Filled in once the first picture is shown; a download that ends before
  // (none here: downloads end on later frames) finds no image to fill.
  auto shown = std::make_shared<std::uint64_t>(0);
  engine::WeakRef<engine::ui::Image> target = image;
  const PlayerPicture now = data->LoadUserProfilePicture(
      pictureName, avatarIndex,
      [target, shown](const PlayerPicture& picture) {
        engine::ui::Image* live = target.Get();
        if (live != nullptr && *shown != 0 && PictureShownCount(live) == *shown)
          ShowPlayerPicture(live, picture);
      },
      folder);
  ShowPlayerPicture(image, now);
  *shown = PictureShownCount(image);
}

void ShowFriendPicture(engine::ui::Image* image, const FriendPicture& picture) {
  if (picture.IsPhoto()) {
    ShowOtherPlayerPicture(image, picture.pictureName, -1, DataManager::TempProfile::None);
  } else {
    SetSpriteKey(image, picture.spriteKey);
  }
}

}  // namespace game
