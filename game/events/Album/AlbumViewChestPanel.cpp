/*
 * Fills and opens the star chest panel. SetPanelChest writes both star numbers, rebinds the
 * buttons for this opening and ends by opening the panel itself, so a caller needs no separate
 * OpenPanel. Buying closes the album panel as well, and so does plain closing once the album is
 * finished.
 */
#include "game/events/Album/AlbumViewChestPanel.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/events/Album/AlbumViewPanel.h"
#include "game/rewards/RewardPanel/RewardItemShow.h"

namespace game {

void AlbumViewChestPanel::SetPanelChest(bool isAlbumFinished, int ownedStars, int chestStarsNeeded,
                                        std::function<void()> buyChestAction) {
  if (ownedStarsCountText) ownedStarsCountText->SetText(std::to_string(ownedStars));
  if (chestStarsNeededText) chestStarsNeededText->SetText(std::to_string(chestStarsNeeded));
  // The finished flag is captured by value, so both close controls follow the state given at this
  // opening.
  auto close = [this, isAlbumFinished] {
    ClosePanel();
    rewarditem::PlayState(closeButtonAnimator, "close");
    if (isAlbumFinished && albumViewPanel) albumViewPanel->ClosePanel();
  };
  // Listeners are replaced because this method can run again; added ones would pile up with
  // outdated captures.
  if (closeButton) closeButton->onClick.ReplaceListeners(close);
  if (BlackBgButton) BlackBgButton->onClick.ReplaceListeners(close);
  // Affordable from exactly the price on, as the chest badge says.
  const bool affordable = ownedStars >= chestStarsNeeded;
  if (buyChestButton) {
    buyChestButton->SetInteractable(affordable);
    if (affordable) {
      buyChestButton->onClick.ReplaceListeners([this, buyChestAction] {
        if (buyChestAction) buyChestAction();
        ClosePanel();
        if (albumViewPanel) albumViewPanel->ClosePanel();
      });
    } else {
      buyChestButton->onClick.RemoveAllListeners();
    }
  }
  if (hintText) {
    hintText->gameObject().SetActive(!affordable);
    hintText->SetText("ستاره‌ی کافی ندارید");
  }
  OpenPanel();
}

// A hidden panel is left alone, so its close handling does not run again.
void AlbumViewChestPanel::InstantClose() {
  if (IsShown()) CompleteClose();
}

}  // namespace game
