/*
 * The setters raise dirty_ only when a value differs, and the layout, texture and offset getters
 * and Draw call Rebuild when it is raised, so several changes in a row cost one layout and one
 * render.
 */
#include "engine/text/Label.h"

namespace engine::text {

void Label::SetText(std::string_view text) {
  if (std::string_view(text_) == text) return;
  text_.assign(text);
  dirty_ = true;
}

void Label::SetStyle(const TextStyle& style) {
  if (style == style_) return;
  style_ = style;
  dirty_ = true;
}

void Label::SetBox(Vector2 box) {
  if (box == box_) return;
  box_ = box;
  dirty_ = true;
}

void Label::Set(std::string_view text, const TextStyle& style, Vector2 box) {
  SetText(text);
  SetStyle(style);
  SetBox(box);
}

void Label::Rebuild() {
  layout_ = engine_->Layout(text_, style_, box_);
  RenderedText rendered = engine_->Render(layout_, style_.drawIconPlaceholders);
  offset_ = rendered.offset;
  // Tested before the image is moved away. Without ink the texture is dropped, and Draw then draws
  // nothing.
  if (rendered.image.Empty()) {
    texture_.reset();
  } else if (texture_) {
    // The same Texture object takes the new image; one is created only when the label has none.
    texture_->SetImage(std::move(rendered.image));
  } else {
    texture_ = Texture::Create(std::move(rendered.image));
  }
  dirty_ = false;
  ++rebuilds_;
}

const TextLayout& Label::layout() {
  if (dirty_) Rebuild();
  return layout_;
}

const TexturePtr& Label::texture() {
  if (dirty_) Rebuild();
  return texture_;
}

Vector2 Label::offset() {
  if (dirty_) Rebuild();
  return offset_;
}

void Label::Draw(Renderer& renderer, Vector2 topLeft, Color tint) {
  if (dirty_) Rebuild();
  if (!texture_) return;
  renderer.DrawTextureAt(*texture_, topLeft + offset_, tint);
}

}  // namespace engine::text
