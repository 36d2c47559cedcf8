/*
 * Builds the gift-code panel's card and hands its controls and the process's services to the
 * VoucherPanel component. No callbacks are attached here: the component does that in its Start,
 * and only for controls that are already set, so the fields have to be filled before Start runs.
 */
#include "game/rewards/VoucherCode/VoucherBuild.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/ProcessServices.h"
#include "game/rewards/VoucherCode/VoucherPanel.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {

namespace ui = engine::ui;

// A null panels object is allowed and creates the panel without a parent.
VoucherPanel* BuildVoucherPanel(GameplaySceneBuild& build, engine::GameObject* panels) {
  engine::Transform* parent = panels ? &panels->transform() : nullptr;
  auto* panel = build.scene.CreateGameObject("VoucherPanel", parent)->AddComponent<VoucherPanel>();
  panel->PanelId = "Voucher";
  // These three may be null; the component checks them before sending and treats a gap as being
  // offline.
  panel->requests = build.process.requests;
  panel->endpoints = build.process.endpoints;
  panel->device = build.process.device;
  PanelFrame frame = BuildPanelFrame(*panel, {860, 700});
  ui::Text* title =
      ui::CreateText(frame.card, "Title", "کد هدیه", 48, ui::WidgetColors::kText, {700, 80});
  title->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  ui::OffsetFromParent(title, {0, -250});
  panel->inputField =
      ui::CreateInputField(frame.card, "VoucherInput", "کد هدیه رو وارد کن", {640, 110});
  panel->inputField->characterLimit = 64;
  ui::OffsetFromParent(panel->inputField, {0, -100});
  panel->errorText =
      ui::CreateText(frame.card, "errorText", "", 34, {255, 138, 128, 255}, {700, 80});
  panel->errorText->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  ui::OffsetFromParent(panel->errorText, {0, 20});
  // Hidden until a request fails; each opening hides it again.
  panel->errorText->gameObject().SetActive(false);
  // Starts grey to match an empty field.
  panel->submitBtn =
      ui::CreateButton(frame.card, "VoucherSubmitBtn", "ثبت", {320, 110}, panel->submitButtonGrey);
  ui::OffsetFromParent(panel->submitBtn, {-180, 200});
  // Kept so the component can recolour the button as its state changes.
  panel->submitButtonImage = panel->submitBtn->GetComponent<ui::Image>();
  panel->closeBtn =
      ui::CreateButton(frame.card, "VoucherCloseBtn", "بستن", {320, 110}, {198, 40, 40, 255});
  ui::OffsetFromParent(panel->closeBtn, {180, 200});
  return panel;
}

}  // namespace game
