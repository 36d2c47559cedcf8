#pragma once
// The look the UI shell's panels share, built in code: the panel's canvas
// (its PanelObject, hidden until the panel opens) above the board and the
// HUD, the dimmed full-screen BlackBgButton that takes every tap that misses
// the panel, and a rounded card in the middle for the panel's content.
//
//   auto* notice = root->AddComponent<NoticeManager>();
//   PanelFrame frame = BuildPanelFrame(*notice, {900, 640});
//   ui::CreateText(frame.card, "DescriptionText", "", 44);

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Types.h"
#include "engine/ui/Widgets.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class BasePanel;

// Panels draw above the board (0) and the HUD (10); among panels the one
// opened last lies on top.
inline constexpr int kPanelSortOrder = 100;
inline constexpr engine::Color kPanelDim{0, 0, 0, 160};
inline constexpr engine::Color kPanelCard{38, 50, 56, 255};

// The smallest text size on the reference canvas: 10 pixels in a window
// half its size, the smallest the game opens on a full-HD display.
inline constexpr int kMinTextSize = 20;

// A label centred in its box that takes no taps and keeps to one line,
// shrinking to fit down to kMinTextSize.
engine::ui::Text* CenteredLabel(engine::GameObject* parent, const std::string& name,
                                const std::string& value, int size, engine::Vector2 box,
                                engine::Color color = engine::ui::WidgetColors::kText);

// A round image of `diameter` that takes no taps.
engine::ui::Image* RoundImage(engine::GameObject* parent, const std::string& name,
                              engine::Color color, float diameter);

// A progress bar at `at` (up positive) that takes no taps: a track and, in
// it, the returned fill, which grows from the right (the start of a
// right-to-left line) by its fillAmount, empty at first.
engine::ui::Image* RightToLeftFillBar(engine::GameObject* parent, const std::string& name,
                                      engine::Vector2 size, engine::Vector2 at, engine::Color track,
                                      engine::Color fill);

// Puts a node (or a widget's node) at an offset from its parent's centre,
// with up positive, so a layout reads top down from its larger numbers.
void PlaceAbove(engine::GameObject* node, engine::Vector2 at);
void PlaceAbove(engine::Component* widget, engine::Vector2 at);

// A CenteredLabel, and a button of `size`, placed as PlaceAbove places them.
engine::ui::Text* PlacedLabel(engine::GameObject* parent, const std::string& name,
                              const std::string& value, int size, engine::Vector2 box,
                              engine::Vector2 at,
                              engine::Color color = engine::ui::WidgetColors::kText);
engine::ui::Button* PlacedButton(engine::GameObject* parent, const std::string& name,
                                 const std::string& label, engine::Vector2 size, engine::Vector2 at,
                                 engine::Color color);

struct PanelFrame {
  engine::GameObject* panelObject = nullptr;
  engine::GameObject* card = nullptr;
};

// Builds the frame under the panel's own object and sets its PanelObject,
// PanelCanvas, BlackBgButton and, with `animated`, a PanelAnimator on the
// shared "Panel" clips.
PanelFrame BuildPanelFrame(BasePanel& panel, engine::Vector2 cardSize, bool animated = true);

}  // namespace game
