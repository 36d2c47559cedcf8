/*
 * Draws a string through a cached label: Draw works out the alpha, gets the label from LabelFor,
 * hands it text, style and box size, then places its texture on the canvas. The label gets an
 * opaque colour and the alpha goes only into the tint, so a fade leaves the label's inputs
 * unchanged. PreferredSize lays the text out separately and does not touch the cached label.
 */
#include "engine/ui/Text.h"

#include "engine/app/Engine.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

text::Label& Text::LabelFor(text::TextEngine& engine) {
  // A change of text engine replaces the label, and with it the layout and count the accessors
  // report.
  if (!label_ || labelEngine_ != &engine) {
    label_ = std::make_unique<text::Label>(engine);
    labelEngine_ = &engine;
  }
  return *label_;
}

text::TextStyle Text::EffectiveStyle() const {
  text::TextStyle s = style;
  s.color = color->WithAlpha(255);
  return s;
}

Vector2 Text::PreferredSize() {
  UiSystem* ui = engine().ui();
  if (!ui || !ui->textEngine() || text_.empty()) return {};
  float width = rectTransform() ? rectTransform()->rect().w : 0;
  text::TextLayout layout =
      ui->textEngine()->Layout(text_, EffectiveStyle(), {style->wrap ? width : 0, 0});
  return {layout.width, layout.height};
}

const text::TextLayout* Text::lastLayout() const {
  return label_ ? &label_->layout() : nullptr;
}

int Text::rebuildCount() const {
  return label_ ? label_->rebuildCount() : 0;
}

void Text::Draw(const DrawContext& context) {
  if (!context.text || text_.empty()) return;
  const Color drawn = DrawColor(context);
  if (drawn.a == 0) return;
  text::Label& label = LabelFor(*context.text);
  label.Set(text_, EffectiveStyle(), {context.rect.w, context.rect.h});
  const TexturePtr& texture = label.texture();
  if (!texture) return;
  const Vector2 offset = label.offset();
  const float sx = context.matrix.scaleX(), sy = context.matrix.scaleY();
  const Vector2 topLeft = context.matrix.Apply({context.rect.x, context.rect.y});
  // The offset is in local units, so it is scaled first: at scale 2 an offset of 10 moves the
  // texture 20 pixels.
  Rect target{topLeft.x + offset.x * sx, topLeft.y + offset.y * sy, texture->width() * sx,
              texture->height() * sy};
  Color tint = Color::White();
  if (Selectable* s = controller()) tint = s->StateTint(context.groupInteractable);
  tint.a = drawn.a;
  context.renderer.DrawTexture(*texture, target, tint);
}

}  // namespace engine::ui
