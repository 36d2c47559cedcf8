/*
 * Assembles widgets as small trees of nodes and components. A Create function finds the engine
 * through EngineOf (CreateCanvas is given it), opens a Batch, makes its nodes with Node, connects
 * the parts and returns the main one. Links such as the target graphic or the fill and handle
 * rectangles are set while the batch is open, so they are in place when the components wake. If no
 * engine is found the result is null, so callers that may run without one have to check it.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

namespace {

// Builds inside one lifecycle batch so components wake with the widget complete.
class Batch {
 public:
  explicit Batch(Engine& e) : engine_(e) { engine_.BeginLifecycleBatch(); }
  // The destructor runs after the return expression is evaluated, so a call such as `return
  // Track(...)` still builds inside the batch, and early returns close it too.
  ~Batch() { engine_.EndLifecycleBatch(); }
  // A copy would end the same batch a second time.
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

 private:
  Engine& engine_;
};

// The parent decides the engine; the current one is asked only for a widget without a parent. A
// null result is already logged, so callers just return.
Engine* EngineOf(GameObject* parent) {
  if (parent) return &parent->engine();
  Engine* e = Engine::Current();
  if (!e) Log::Error("ui: no engine to create a widget in");
  return e;
}

// Opens no batch, so the caller must hold one. The RectTransform added here is what later
// GetComponent calls in these builders use without a null check.
GameObject* Node(Engine& e, GameObject* parent, const std::string& name, Vector2 size) {
  GameObject* go = e.CreateGameObject(name, parent ? &parent->transform() : nullptr);
  auto* rt = go->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  return go;
}

Image* RoundedImage(GameObject* go, Color color, int radius) {
  auto* img = go->AddComponent<Image>();
  img->color = color;
  img->sprite = RoundedSprite(radius);
  // Sliced drawing stretches the middle of the sprite, so the corners keep their radius whatever
  // the node's size.
  img->type = SpriteMode::Sliced;
  return img;
}

Text* Label(Engine& e, GameObject* parent, const std::string& name, const std::string& value,
            int size, Color color) {
  GameObject* go = Node(e, parent, name, {0, 0});
  // The zero size given to Node is only a placeholder, since stretching ties the label to its
  // parent's rectangle and keeps it centred when the parent is resized.
  go->GetComponent<RectTransform>()->Stretch();
  auto* t = go->AddComponent<Text>();
  t->SetText(value);
  t->color = color;
  t->style.edit().size = size;
  t->style.edit().horizontalAlign = text::HorizontalAlign::Center;
  t->style.edit().verticalAlign = text::VerticalAlign::Middle;
  return t;
}

}  // namespace

GameObject* CreateUiObject(GameObject* parent, const std::string& name, Vector2 size) {
  Engine* e = EngineOf(parent);
  if (!e) return nullptr;
  Batch batch(*e);
  return Node(*e, parent, name, size);
}

Canvas* CreateCanvas(Engine& engine, const std::string& name, int sortOrder) {
  Batch batch(engine);
  GameObject* go = Node(engine, nullptr, name, {0, 0});
  go->GetComponent<RectTransform>()->Stretch();
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortOrder = sortOrder;
  return canvas;
}

Image* CreateImage(GameObject* parent, const std::string& name, Color color, Vector2 size) {
  Engine* e = EngineOf(parent);
  if (!e) return nullptr;
  Batch batch(*e);
  auto* img = Node(*e, parent, name, size)->AddComponent<Image>();
  img->color = color;
  return img;
}

Image* CreatePanel(GameObject* parent, const std::string& name, Vector2 size, Color color,
                   int cornerRadius) {
  Engine* e = EngineOf(parent);
  if (!e) return nullptr;
  Batch batch(*e);
  return RoundedImage(Node(*e, parent, name, size), color, cornerRadius);
}

void PlaceOnCanvas(GameObject* node, Vector2 canvasPoint) {
  auto* rect = node->GetComponent<RectTransform>();
  // With both anchors on the origin corner, anchoredPosition counts from there. The node must
  // already have a RectTransform, and its pivot is left as it was.
  rect->SetAnchors({0, 0}, {0, 0});
  rect->anchoredPosition = canvasPoint;
}

void OffsetFromParent(GameObject* node, Vector2 fromParentCentre) {
  // Writes only the position, so it counts from the parent's centre only while the anchors are
  // still centred; after PlaceOnCanvas it would count from the corner.
  node->GetComponent<RectTransform>()->anchoredPosition = fromParentCentre;
}

void OffsetFromParent(Component* widget, Vector2 fromParentCentre) {
  OffsetFromParent(&widget->gameObject(), fromParentCentre);
}

Text* FitOnOneLine(Text* text, int minSize) {
  // Passing null through lets the result of CreateText be handed in directly, even when no engine
  // was found.
  if (!text) return nullptr;
  text->style.edit().wrap = false;
  text->style.edit().bestFit = true;
  // The present size becomes the upper limit, so set the final size before calling this.
  text->style.edit().maxSize = text->style->size;
  // Keeps the lower limit from passing the upper one: size 30 with minSize 40 gives 30 for both.
  text->style.edit().minSize = std::min(minSize, text->style->size);
  return text;
}

Text* CreateText(GameObject* parent, const std::string& name, const std::string& value, int size,
                 Color color, Vector2 box) {
  Engine* e = EngineOf(parent);
  if (!e) return nullptr;
  Batch batch(*e);
  auto* t = Node(*e, parent, name, box)->AddComponent<Text>();
  t->SetText(value);
  t->color = color;
  t->style.edit().size = size;
  // Horizontal alignment stays at the style's default here, whereas Label centres its text.
  t->style.edit().verticalAlign = text::VerticalAlign::Middle;
  return t;
}

Button* CreateButton(GameObject* parent, const std::string& name, const std::string& label,
                     Vector2 size, Color color) {
  Engine* e = EngineOf(parent);
  if (!e) return nullptr;
  Batch batch(*e);
  GameObject* go = Node(*e, parent, name, size);
  // The shorter side sets the corner radius: a 400 by 120 button gets 36.
  Image* background = RoundedImage(go, color, int(std::min(size.x, size.y) * 0.3f));
  auto* button = go->AddComponent<Button>();
  button->SetTargetGraphic(background);
  // The text takes 38 percent of the height but at least 24: a height of 120 gives 45 after
  // truncation, while 50 would give 19 and is raised to 24.
  Label(*e, go, "Label", label, int(std::max(24.0f, size.y * 0.38f)), WidgetColors::kText);
  return button;
}

Toggle* CreateToggle(GameObject* parent, const std::string& name, const std::string& label,
                     Vector2 size) {
  Engine* e = EngineOf(parent);
  if (!e) return nullptr;
  Batch batch(*e);
  GameObject* go = Node(*e, parent, name, size);
  // The whole row catches the pointer, not only the box.
  go->AddComponent<Image>()->color = Color::Transparent();
  auto* toggle = go->AddComponent<Toggle>();
  // The row's height drives all the parts: at 90 the box is 90 square, the checkmark 54 square,
  // and the label keeps 110 free on the right, which is the box plus a gap of 20.
  const float side = size.y;
  // Right-to-left: the box on the right, the label to its left.
  GameObject* box = Node(*e, go, "Background", {side, side});
  auto* boxRect = box->GetComponent<RectTransform>();
  // Anchors and pivot share the middle of the right edge, so the box stays against that edge at
  // any row width.
  boxRect->SetAnchors({1, 0.5f}, {1, 0.5f});
  boxRect->pivot = {1, 0.5f};
  Image* boxImage = RoundedImage(box, WidgetColors::kField, int(side * 0.2f));
  GameObject* check = Node(*e, box, "Checkmark", {side * 0.6f, side * 0.6f});
  Image* checkImage = RoundedImage(check, WidgetColors::kButton, int(side * 0.12f));
  // The checkmark lies over the box, so it is left out of raycasts and the box below receives the
  // pointer.
  checkImage->raycastTarget = false;
  GameObject* labelGo = Node(*e, go, "Label", {0, 0});
  labelGo->GetComponent<RectTransform>()->Stretch(0, 0, side + 20, 0);
  auto* t = labelGo->AddComponent<Text>();
  t->SetText(label);
  t->style.edit().size = int(side * 0.45f);
  t->style.edit().verticalAlign = text::VerticalAlign::Middle;
  // The two links differ: the box is the target graphic of the Selectable part, while the
  // checkmark is the one Toggle enables and disables with its state.
  toggle->SetTargetGraphic(boxImage);
  toggle->graphic = checkImage;
  return toggle;
}

namespace {

// Shared by the slider and the progress bar; `handle` decides both whether a knob is built and
// whether the bar takes input. The caller must hold the batch.
Slider* Track(Engine& e, GameObject* parent, const std::string& name, Vector2 size, Color fill,
              bool handle) {
  GameObject* go = Node(e, parent, name, size);
  // Half the height makes the ends fully round, so 40 gives 20; the lower limit of 1 matters for
  // heights below 2.
  const int radius = std::max(1, int(size.y / 2));
  Image* background = RoundedImage(go, WidgetColors::kTrack, radius);
  auto* slider = go->AddComponent<Slider>();
  GameObject* area = Node(e, go, "Fill Area", {0, 0});
  area->GetComponent<RectTransform>()->Stretch();
  GameObject* fillGo = Node(e, area, "Fill", {0, 0});
  auto* fillRect = fillGo->GetComponent<RectTransform>();
  fillRect->sizeDelta = {0, 0};
  Image* fillImage = RoundedImage(fillGo, fill, radius);
  // The fill covers part of the track, so it leaves the pointer to the background behind it.
  fillImage->raycastTarget = false;
  slider->fillRect = fillRect;
  if (handle) {
    GameObject* handleArea = Node(e, go, "Handle Slide Area", {0, 0});
    handleArea->GetComponent<RectTransform>()->Stretch();
    // The knob is larger than the track: a height of 40 gives a 64 square, 12 beyond the track
    // above and below when centred.
    GameObject* knob = Node(e, handleArea, "Handle", {size.y * 1.6f, size.y * 1.6f});
    auto* knobImage = knob->AddComponent<Image>();
    knobImage->sprite = CircleSprite(64);
    slider->handleRect = knob->GetComponent<RectTransform>();
    // The knob, not the track, is the target graphic of a slider.
    slider->SetTargetGraphic(knobImage);
  } else {
    // With the fill already excluded, neither image now catches the pointer, so what lies behind
    // the bar can. No target graphic is set in this branch, and the transition is None to match.
    background->raycastTarget = false;
    slider->transition = Selectable::Transition::None;
    slider->SetInteractable(false);
  }
  return slider;
}

}  // namespace

Slider* CreateSlider(GameObject* parent, const std::string& name, Vector2 size) {
  Engine* e = EngineOf(parent);
  if (!e) return nullptr;
  Batch batch(*e);
  return Track(*e, parent, name, size, WidgetColors::kFill, true);
}

Slider* CreateProgressBar(GameObject* parent, const std::string& name, Vector2 size, Color fill) {
  Engine* e = EngineOf(parent);
  if (!e) return nullptr;
  Batch batch(*e);
  return Track(*e, parent, name, size, fill, false);
}

ScrollRect* CreateScrollView(GameObject* parent, const std::string& name, Vector2 size,
                             bool vertical, float spacing) {
  Engine* e = EngineOf(parent);
  if (!e) return nullptr;
  Batch batch(*e);
  GameObject* go = Node(*e, parent, name, size);
  RoundedImage(go, WidgetColors::kPanel, 24);
  auto* scroll = go->AddComponent<ScrollRect>();
  GameObject* viewport = Node(*e, go, "Viewport", {0, 0});
  viewport->GetComponent<RectTransform>()->Stretch();
  // The mask sits on the viewport, below the background in the tree, so it clips the content and
  // not the panel itself.
  viewport->AddComponent<RectMask>();
  GameObject* content = Node(*e, viewport, "Content", {0, 0});
  auto* contentRect = content->GetComponent<RectTransform>();
  if (vertical) {
    // Canvas y points down, so these anchors span the top edge. With the pivot there too, the
    // column follows the viewport's width and grows downward as rows are added.
    contentRect->SetAnchors({0, 0}, {1, 0});
    contentRect->pivot = {0.5f, 0};
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->spacing = spacing;
    // The same value separates the rows and pads all four sides, so 16 puts the first row 16 below
    // the top.
    column->padding = {spacing, spacing, spacing, spacing};
    column->controlChildWidth = true;
    column->fitContentHeight = true;
  } else {
    // The same arrangement with the axes swapped: the anchors span the left edge, and the row
    // follows the viewport's height and grows to the right.
    contentRect->SetAnchors({0, 0}, {0, 1});
    contentRect->pivot = {0, 0.5f};
    auto* row = content->AddComponent<HorizontalLayoutGroup>();
    row->spacing = spacing;
    row->padding = {spacing, spacing, spacing, spacing};
    row->controlChildHeight = true;
    row->fitContentWidth = true;
  }
  scroll->viewport = viewport->GetComponent<RectTransform>();
  scroll->content = contentRect;
  scroll->vertical = vertical;
  // Just one axis scrolls, the one along which the layout group above fits the content.
  scroll->horizontal = !vertical;
  return scroll;
}

InputField* CreateInputField(GameObject* parent, const std::string& name,
                             const std::string& placeholder, Vector2 size) {
  Engine* e = EngineOf(parent);
  if (!e) return nullptr;
  Batch batch(*e);
  GameObject* go = Node(*e, parent, name, size);
  Image* background = RoundedImage(go, WidgetColors::kField, int(size.y * 0.25f));
  auto* field = go->AddComponent<InputField>();
  GameObject* area = Node(*e, go, "Text Area", {0, 0});
  // The side margins keep the text off the rounded corners: at a height of 110 the radius is 27
  // and the margin 28.
  area->GetComponent<RectTransform>()->Stretch(28, 0, 28, 0);
  // Makes the hint and the value with the same box, text size and alignment, so typed text appears
  // exactly where the hint was. At a height of 110 the size is 44.
  auto fieldText = [&](const std::string& n, const std::string& value, Color color) {
    GameObject* t = Node(*e, area, n, {0, 0});
    t->GetComponent<RectTransform>()->Stretch();
    auto* label = t->AddComponent<Text>();
    label->SetText(value);
    label->color = color;
    label->style.edit().size = int(size.y * 0.4f);
    label->style.edit().wrap = false;
    label->style.edit().verticalAlign = text::VerticalAlign::Middle;
    return label;
  };
  Text* hint = fieldText("Placeholder", placeholder, WidgetColors::kPlaceholder);
  Text* value = fieldText("Text", "", WidgetColors::kFieldText);
  // The caret is a child of the value text, so its position is in that text's space; at a height
  // of 110 it is 4 by 60.5.
  GameObject* caretGo = Node(*e, &value->gameObject(), "Caret", {4, size.y * 0.55f});
  auto* caretRect = caretGo->GetComponent<RectTransform>();
  // Anchored to the middle of the left edge, so a horizontal position counts from where the text's
  // box begins.
  caretRect->SetAnchors({0, 0.5f}, {0, 0.5f});
  auto* caret = caretGo->AddComponent<Image>();
  caret->color = WidgetColors::kFieldText;
  // Text objects are no raycast target by default, so with the caret excluded too, clicks inside
  // the field land on the background.
  caret->raycastTarget = false;
  caret->SetEnabled(false);
  field->SetTargetGraphic(background);
  field->textComponent = value;
  field->placeholder = hint;
  field->caret = caret;
  return field;
}

}  // namespace engine::ui
