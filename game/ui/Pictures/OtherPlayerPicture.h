#pragma once
// Another player's picture on an image, through the picture store: the
// avatar or the kept file at once; else the first avatar now and the round
// download when it ends, unless the image has shown something else since (a
// pooled row given to another player) or is gone.

#include <string>

#include "game/core/Data/FriendPicture.h"
#include "game/core/GamePlay/Management/DataManager.h"

namespace engine::ui {
class Image;
}

namespace game {

void ShowOtherPlayerPicture(engine::ui::Image* image, const std::string& pictureName,
                            int avatarIndex, DataManager::TempProfile folder);
// A friend's or a rival's picture: the photo as above (from the other
// players' folder), else its sprite key.
void ShowFriendPicture(engine::ui::Image* image, const FriendPicture& picture);

}  // namespace game
