#pragma once
// Draws the pictures of the sprite atlas: colour emoji from a colour bitmap
// font (FreeType's colour load), and small SVG documents (librsvg). Both give
// straight-alpha RGBA images of side x side pixels, the picture fitted and
// centred, or nothing (with `error` set) when the picture cannot be drawn.
//
//   auto font = engine::EmojiFont::Open("/usr/share/fonts/.../NotoColorEmoji.ttf", &error);
//   auto coin = font->Draw("\U0001FA99", 96);
//   auto pawn = engine::DrawSvg(svgText, 96, &error);

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/image/Image.h"

namespace engine {

class EmojiFont {
 public:
  // Nothing (error set) when the file is missing or has no colour glyphs.
  static std::unique_ptr<EmojiFont> Open(const std::string& path, std::string* error = nullptr);
  ~EmojiFont();
  EmojiFont(const EmojiFont&) = delete;
  EmojiFont& operator=(const EmojiFont&) = delete;

  // The one glyph the font joins the text into (a ZWJ sequence, a skin tone,
  // a flag's pair of letters, a keycap), shaped with the font's own rules;
  // a sequence it cannot join shows its first glyph. Nothing when the font
  // has no picture for it.
  std::optional<RgbaImage> Draw(std::string_view utf8, int side,
                                std::string* error = nullptr) const;

 private:
  struct Impl;
  explicit EmojiFont(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Documents above this many bytes are refused before parsing.
inline constexpr std::size_t kMaxSvgBytes = 256 * 1024;

std::optional<RgbaImage> DrawSvg(std::string_view svg, int side, std::string* error = nullptr);

// Premultiplied pixels (R, G, B, A order) scaled to fit side x side by area
// averaging, centred, then made straight-alpha.
RgbaImage FitPremultiplied(int width, int height, const uint8_t* rgbaPremultiplied, int side);

}  // namespace engine
