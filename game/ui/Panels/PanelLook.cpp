/*
 * Builds the panels' shared widgets and frame from engine::ui calls; each helper that creates a
 * widget adjusts it and hands it back for further styling. The placed variants are the plain ones
 * followed by PlaceAbove, which flips the vertical offset. BuildPanelFrame nests a canvas object
 * under the panel's root, puts the dim and then the card inside it, stores the parts in the
 * BasePanel and hides the canvas object last.
 */
#include "game/ui/Panels/PanelLook.h"

#include "game/ui/Panels/PanelPop.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/ui/Panels/BasePanel.h"

namespace game {

namespace ui = engine::ui;

ui::Text* CenteredLabel(engine::GameObject* parent, const std::string& name,
                        const std::string& value, int size, engine::Vector2 box,
                        engine::Color color) {
  ui::Text* text = ui::CreateText(parent, name, value, size, color, box);
  text->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  text->style.edit().verticalAlign = engine::text::VerticalAlign::Middle;
  text->raycastTarget = false;
  return ui::FitOnOneLine(text, kMinTextSize);
}

ui::Image* RoundImage(engine::GameObject* parent, const std::string& name, engine::Color color,
                      float diameter) {
  ui::Image* image = ui::CreateImage(parent, name, color, {diameter, diameter});
  image->sprite = ui::CircleSprite(96);
  image->raycastTarget = false;
  return image;
}

ui::Image* RightToLeftFillBar(engine::GameObject* parent, const std::string& name,
                              engine::Vector2 size, engine::Vector2 at, engine::Color track,
                              engine::Color fill) {
  ui::Image* back = ui::CreateImage(parent, name, track, size);
  PlaceAbove(back, at);
  back->raycastTarget = false;
  // The fill is a child of the track, so moving the track moves both.
  ui::Image* bar = ui::CreateImage(&back->gameObject(), name + "Fill", fill, size);
  // Filled mode shows only the fillAmount share of the image: 0.25 on a bar 400 wide shows the
  // rightmost 100.
  bar->type = engine::SpriteMode::Filled;
  bar->fillOrigin = engine::FillOrigin::Right;
  bar->fillAmount = 0;
  bar->raycastTarget = false;
  return bar;
}

void PlaceAbove(engine::GameObject* node, engine::Vector2 at) {
  // The offsets of OffsetFromParent grow downward, so {0, 120} is passed on as {0, -120}.
  ui::OffsetFromParent(node, {at.x, -at.y});
}

void PlaceAbove(engine::Component* widget, engine::Vector2 at) {
  ui::OffsetFromParent(widget, {at.x, -at.y});
}

ui::Text* PlacedLabel(engine::GameObject* parent, const std::string& name, const std::string& value,
                      int size, engine::Vector2 box, engine::Vector2 at, engine::Color color) {
  ui::Text* label = CenteredLabel(parent, name, value, size, box, color);
  PlaceAbove(label, at);
  return label;
}

ui::Button* PlacedButton(engine::GameObject* parent, const std::string& name,
                         const std::string& label, engine::Vector2 size, engine::Vector2 at,
                         engine::Color color) {
  ui::Button* button = ui::CreateButton(parent, name, label, size, color);
  PlaceAbove(button, at);
  return button;
}

PanelFrame BuildPanelFrame(BasePanel& panel, engine::Vector2 cardSize, bool animated) {
  PanelFrame frame;
  engine::GameObject* root = &panel.gameObject();
  frame.panelObject = ui::CreateUiObject(root, "PanelObject", {0, 0});
  frame.panelObject->GetComponent<ui::RectTransform>()->Stretch();
  auto* canvas = frame.panelObject->AddComponent<ui::Canvas>();
  canvas->sortOrder = kPanelSortOrder;

  // Created before the card, so that the card lies over it and the dim gets only the taps beside
  // the card.
  ui::Image* dim = ui::CreateImage(frame.panelObject, "BlackBgButton", kPanelDim, {0, 0});
  dim->GetComponent<ui::RectTransform>()->Stretch();
  auto* dimButton = dim->gameObject().AddComponent<ui::Button>();
  // Without a transition the full-screen dim keeps its colour when it is pressed.
  dimButton->transition = ui::Selectable::Transition::None;
  dimButton->SetTargetGraphic(dim);

  frame.card = &ui::CreatePanel(frame.panelObject, "Card", cardSize, kPanelCard)->gameObject();

  panel.PanelObject = frame.panelObject;
  panel.PanelCanvas = canvas;
  panel.BlackBgButton = dimButton;
  if (animated) {
    // The animator sits on the root, outside the part hidden below; the card's PanelPop borrows it
    // to read the length of the "open" clip.
    panel.PanelAnimator = root->AddComponent<engine::anim::Animator>();
    panel.PanelAnimator->SetController("Panel");
    frame.card->AddComponent<PanelPop>()->animator = panel.PanelAnimator;
  }
  // Only this child is hidden. The root keeps its own active state, so the BasePanel on it is not
  // switched off with the visuals.
  frame.panelObject->SetActive(false);
  return frame;
}

}  // namespace game
