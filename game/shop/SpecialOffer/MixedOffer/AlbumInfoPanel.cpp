/*
 * Fills and opens one shared popup for whichever album pack was tapped. WireAlbumInfoButton puts a
 * listener on a pack item's button, and a tap on it looks the popup up through IUiPanels and calls
 * SetAlbumInfo. That method fills the pack widget and the description, leaves the shine for after
 * the opening, and then opens the panel. Start connects the two ways of closing it.
 */
#include "game/shop/SpecialOffer/MixedOffer/AlbumInfoPanel.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/config/AlbumPackDataSO.h"
#include "game/shop/SpecialOffer/MixedOffer/MixedOfferItems.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {

namespace ui = engine::ui;

void AlbumInfoPanel::Start() {
  for (ui::Button* button : {BlackBgButton, closeButton})
    if (button != nullptr) button->onClick.AddListener([this] { ClosePanel(); });
}

void AlbumInfoPanel::SetAlbumInfo(int albumType) {
  const DataManager* data = DataManager::Instance();
  const config::AlbumPackDataSO* packs = data != nullptr ? data->albumPackDataSO : nullptr;
  // Without a pack table a default-constructed AlbumPackDataSO answers instead, so the popup still
  // opens, with that default's data for the type.
  const config::AlbumPackDataSO::AlbumPackInfo info =
      packs != nullptr ? packs->GetAlbumInfo(albumType)
                       : config::AlbumPackDataSO{}.GetAlbumInfo(albumType);
  if (album != nullptr) album->SetAmount(albumType, info);
  if (descriptionText != nullptr) descriptionText->SetText(info.Description);
  // The hook is set before OpenPanel so that it is in place when the opening ends. Each call
  // replaces the previous one.
  AfterOpen = [this] {
    if (album != nullptr) album->SetAnimations();
  };
  OpenPanel();
}

AlbumInfoPanel* BuildAlbumInfoPanel(engine::Scene& scene) {
  auto* panel = scene.CreateGameObject("AlbumInfoPanel")->AddComponent<AlbumInfoPanel>();
  panel->PanelId = "AlbumPackInfo";
  // Over the shop or an offer, without closing it or holding the popup queue.
  panel->ExcludeFromPanelManagerActiveList = true;
  PanelFrame frame = BuildPanelFrame(*panel, {760, 760});
  PlaceAbove(CenteredLabel(frame.card, "Title", "بسته‌ی کارت", 52, {660, 80}), {0, 300});
  panel->album = BuildMixedOfferItem(frame.card, "album", /*album=*/true);
  PlaceAbove(panel->album, {0, 90});
  panel->descriptionText = CenteredLabel(frame.card, "descriptionText", "", 38, {660, 70});
  PlaceAbove(panel->descriptionText, {0, -110});
  panel->closeButton = ui::CreateButton(frame.card, "AlbumPackInfoCloseButton", "باشه", {300, 110},
                                        engine::Color{46, 125, 50, 255});
  PlaceAbove(panel->closeButton, {0, -270});
  return panel;
}

void WireAlbumInfoButton(MixedOfferItems& item, int albumType) {
  if (item.albumButton == nullptr) return;
  // Replacing the listeners keeps a single one when an item is wired again. The popup is looked up
  // at tap time, so the wiring can come before the popup is registered.
  item.albumButton->onClick.ReplaceListeners([albumType] {
    if (IAlbumInfoPanel* popup = IUiPanels::Current().albumInfoPanel())
      popup->SetAlbumInfo(albumType);
  });
}

}  // namespace game
