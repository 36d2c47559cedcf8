#include "game/ui/Panels/PanelLook.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/ui/Panels/BasePanel.h"

namespace game {

namespace ui = engine::ui;

PanelFrame BuildPanelFrame(BasePanel& panel, engine::Vector2 cardSize, bool animated) {
  PanelFrame frame;
  engine::GameObject* root = &panel.gameObject();
  frame.panelObject = ui::CreateUiObject(root, "PanelObject", {0, 0});
  frame.panelObject->GetComponent<ui::RectTransform>()->Stretch();
  auto* canvas = frame.panelObject->AddComponent<ui::Canvas>();
  canvas->sortOrder = kPanelSortOrder;

  ui::Image* dim = ui::CreateImage(frame.panelObject, "BlackBgButton", kPanelDim, {0, 0});
  dim->GetComponent<ui::RectTransform>()->Stretch();
  auto* dimButton = dim->gameObject().AddComponent<ui::Button>();
  dimButton->transition = ui::Selectable::Transition::None;
  dimButton->SetTargetGraphic(dim);

  frame.card = &ui::CreatePanel(frame.panelObject, "Card", cardSize, kPanelCard)->gameObject();

  panel.PanelObject = frame.panelObject;
  panel.PanelCanvas = canvas;
  panel.BlackBgButton = dimButton;
  if (animated) {
    panel.PanelAnimator = root->AddComponent<engine::anim::Animator>();
    panel.PanelAnimator->SetController("Panel");
  }
  frame.panelObject->SetActive(false);
  return frame;
}

}  // namespace game
