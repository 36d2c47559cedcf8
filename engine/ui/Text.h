#pragma once
// A text shaped by the text stack: Persian by default (right-to-left, right
// aligned, the game's digit rule), laid out in the node's rectangle and cached
// as a bitmap until the text, style, colour or size changes.
//
//   auto* t = go->AddComponent<ui::Text>();
//   t->SetText("سلام");
//   t->style.edit().size = 48;
//   t->style.edit().horizontalAlign = text::HorizontalAlign::Center;
//   t->style.edit().markup = text::Markup::Rich;   // only for our own texts, never
//                                           // for text that comes from outside
//
// The graphic's colour is the base colour (style.color is ignored); fades
// change only the alpha and cost no re-render. Texts are no raycast target
// unless switched on, so labels never block the pointer. A text scales with
// its node but is drawn upright (the node's rotation does not turn it).

#include <memory>
#include <string>
#include <string_view>

#include "engine/text/Label.h"
#include "engine/text/TextTypes.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  Drawn<text::TextStyle, Component> style{this};

  const std::string& text() const { return text_; }
  void SetText(std::string_view text) {
    if (text_ == text) return;
    text_.assign(text);
    MarkDrawChanged();
  }

  // The size the text takes in this rectangle's width (unbounded height).
  Vector2 PreferredSize();
  // The last layout drawn (null before the first draw).
  const text::TextLayout* lastLayout() const;
  // How many times the cached bitmap was rebuilt.
  int rebuildCount() const;

  void Draw(const DrawContext& context) override;

 private:
  text::Label& LabelFor(text::TextEngine& engine);
  text::TextStyle EffectiveStyle() const;

  std::string text_;
  std::unique_ptr<text::Label> label_;
  text::TextEngine* labelEngine_ = nullptr;
};

}  // namespace engine::ui
