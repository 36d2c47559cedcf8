/*
 * Shows the current dice multiplier in a panel and refreshes it on opening. The builder creates
 * the widgets and stores the image, the number and the close button in the panel's fields. Start
 * then hooks up the buttons that exist by that time, so the builder has to run before Start or the
 * close button gets no listener. SetMultiPlier later writes through the same fields.
 */
#include "game/shop/SpecialOffer/OfferMultiplierInfo.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/rewards/RewardPanel/SpriteKey.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {

void OfferMultiplierInfo::SetMultiPlier() {
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return;
  if (multiPlierText != nullptr) multiPlierText->SetText(std::to_string(data->GetGameMultiplier()));
  // The picture is chosen even when there is no text widget. Without a DataManager both keep what
  // they last showed.
  SetSpriteKey(multiPlierImage,
               data->GetIsMaxMultiplier() ? multiPlierMaxSprite : multiPlierNormalSprite);
}

void OfferMultiplierInfo::OpenPanel() {
  // Refreshed before the base class opens the panel, so an old number is not shown first.
  SetMultiPlier();
  BasePanel::OpenPanel();
}

void OfferMultiplierInfo::Start() {
  if (closeButton != nullptr) closeButton->onClick.AddListener([this] { ClosePanel(); });
  if (BlackBgButton != nullptr) BlackBgButton->onClick.AddListener([this] { ClosePanel(); });
}

void BuildOfferMultiplierInfo(OfferMultiplierInfo& panel, const std::string& title,
                              const std::string& description, const std::string& closeName) {
  namespace ui = engine::ui;
  PanelFrame frame = BuildPanelFrame(panel, {860, 760});
  ui::OffsetFromParent(CenteredLabel(frame.card, "Title", title, 56, {760, 90}), {0, -290});
  ui::Text* text = ui::CreateText(frame.card, "Description", description, 36,
                                  ui::WidgetColors::kText, {760, 220});
  text->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  text->raycastTarget = false;
  ui::OffsetFromParent(text, {0, -130});
  panel.multiPlierImage =
      ui::CreateImage(frame.card, "multiPlierImage", engine::Color{255, 255, 255, 255}, {200, 200});
  panel.multiPlierImage->raycastTarget = false;
  ui::OffsetFromParent(panel.multiPlierImage, {0, 90});
  // Parented to the picture so the number moves with it; empty until SetMultiPlier fills it.
  panel.multiPlierText = CenteredLabel(&panel.multiPlierImage->gameObject(), "multiPlierText", "",
                                       64, {180, 100}, engine::Color{33, 33, 33, 255});
  panel.closeButton =
      ui::CreateButton(frame.card, closeName, "باشه", {320, 110}, engine::Color{46, 125, 50, 255});
  ui::OffsetFromParent(panel.closeButton, {0, 290});
}

}  // namespace game
