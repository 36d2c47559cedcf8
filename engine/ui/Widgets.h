#pragma once
// Ready-made widgets built from generated shapes, for screens written in code.
// Each returns its main component; its object has a RectTransform centred in
// the parent with the given size (move it with the RectTransform).
//
//   ui::Canvas* hud = ui::CreateCanvas(engine, "HUD", 10);
//   GameObject* root = &hud->gameObject();
//   ui::Text* title = ui::CreateText(root, "Title", "شهر تهران", 56);
//   ui::Button* roll = ui::CreateButton(root, "Roll", "بریز", {420, 140});
//   roll->onClick.AddListener([] { ... });
//   ui::Slider* bar = ui::CreateProgressBar(root, "Xp", {700, 40});
//   ui::ScrollRect* list = ui::CreateScrollView(root, "List", {900, 1000});
//   // rows go under list->content (a column that grows with its rows)

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Types.h"

namespace engine {
class Component;
class Engine;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Button;
class Canvas;
class Image;
class InputField;
class ScrollRect;
class Slider;
class Text;
class Toggle;

// Colours of the generated look.
struct WidgetColors {
  static constexpr Color kButton{46, 125, 50, 255};
  static constexpr Color kPanel{38, 50, 56, 235};
  static constexpr Color kTrack{55, 71, 79, 255};
  static constexpr Color kFill{255, 179, 0, 255};
  static constexpr Color kText{255, 255, 255, 255};
  static constexpr Color kField{250, 250, 250, 255};
  static constexpr Color kFieldText{33, 33, 33, 255};
  static constexpr Color kPlaceholder{140, 140, 140, 255};
};

// An empty UI node (RectTransform only).
GameObject* CreateUiObject(GameObject* parent, const std::string& name, Vector2 size = {100, 100});
// A root canvas covering the reference canvas (in the active scene).
Canvas* CreateCanvas(Engine& engine, const std::string& name, int sortOrder = 0);
Image* CreateImage(GameObject* parent, const std::string& name, Color color,
                   Vector2 size = {100, 100});
// A rounded, 9-sliced panel background.
Image* CreatePanel(GameObject* parent, const std::string& name, Vector2 size,
                   Color color = WidgetColors::kPanel, int cornerRadius = 32);
Text* CreateText(GameObject* parent, const std::string& name, const std::string& text,
                 int size = 40, Color color = WidgetColors::kText, Vector2 box = {600, 80});
// Puts a node of a root canvas at a point of the reference canvas (anchored
// at the canvas's origin corner).
void PlaceOnCanvas(GameObject* node, Vector2 canvasPoint);
// Puts a node at an offset from its parent's centre.
void OffsetFromParent(GameObject* node, Vector2 fromParentCentre);
void OffsetFromParent(Component* widget, Vector2 fromParentCentre);
// Makes a label whose text can grow keep to one line, shrinking (down to
// `minSize`) until it fits its box. Returns the label.
Text* FitOnOneLine(Text* text, int minSize);
// A rounded button with a centred label (child "Label").
Button* CreateButton(GameObject* parent, const std::string& name, const std::string& label,
                     Vector2 size = {400, 120}, Color color = WidgetColors::kButton);
// A box with a checkmark (child "Checkmark") and a label to its left.
Toggle* CreateToggle(GameObject* parent, const std::string& name, const std::string& label,
                     Vector2 size = {500, 90});
// A track with a fill ("Fill Area"/"Fill") and a round handle ("Handle").
Slider* CreateSlider(GameObject* parent, const std::string& name, Vector2 size = {600, 40});
// A track and a fill, not interactable and not catching the pointer.
Slider* CreateProgressBar(GameObject* parent, const std::string& name, Vector2 size = {600, 40},
                          Color fill = WidgetColors::kFill);
// A clipped viewport with a content column (or row) that grows with its children.
ScrollRect* CreateScrollView(GameObject* parent, const std::string& name, Vector2 size,
                             bool vertical = true, float spacing = 16);
InputField* CreateInputField(GameObject* parent, const std::string& name,
                             const std::string& placeholder, Vector2 size = {600, 110});

}  // namespace engine::ui
