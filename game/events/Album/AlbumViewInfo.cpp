/*
 * Closes the information panel from either its close button or its background, skipping whichever
 * is not set.
 */
#include "game/events/Album/AlbumViewInfo.h"

#include "engine/ui/Button.h"

namespace game {

void AlbumViewInfo::Start() {
  for (engine::ui::Button* button : {BlackBgButton, closeButton})
    if (button) button->onClick.AddListener([this] { ClosePanel(); });
}

}  // namespace game
