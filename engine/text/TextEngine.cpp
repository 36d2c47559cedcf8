/*
 * Loads font files into one shared list and turns UTF-8 text into laid-out glyphs, then into
 * bitmaps. Create fills that list and two chains of indices into it, then builds the layouter over
 * them. Layout decodes the text and passes it on. Render takes the resulting layout, whose glyphs
 * name fonts by their index in the list, so a layout must be rendered by the engine that made it.
 * The glyph atlas lives in the engine and keeps its bitmaps between calls.
 */
#include "engine/text/TextEngine.h"

#include "engine/app/AssetDirectory.h"
#include "engine/core/Log.h"
#include "engine/text/InlineIconPictures.h"
#include "engine/text/Utf8.h"
#include "engine/text/detail/FontFace.h"
#include "engine/text/detail/GlyphAtlas.h"
#include "engine/text/detail/LabelRasterizer.h"
#include "engine/text/detail/Layouter.h"
#include "engine/text/detail/Shaper.h"

namespace engine::text {

// The faces are declared after the library and so are destroyed before it, as FreeType needs:
// closing the library first would free the faces under their owners.
struct TextEngine::Impl {
  detail::FontLibrary library;
  std::vector<std::unique_ptr<detail::FontFace>> faces;
  detail::FontChains chains;
  detail::Shaper shaper;
  detail::GlyphAtlas atlas;
  std::unique_ptr<detail::Layouter> layouter;
};

FontFiles DefaultFontFiles(const std::string& dir) {
  return {{dir + "/NotoSansArabic-Regular.ttf", dir + "/NotoSans-Regular.ttf"},
          {dir + "/NotoSansArabic-Bold.ttf", dir + "/NotoSans-Bold.ttf"}};
}

std::string DefaultFontDirectory() {
  return AssetDirectory() + "/fonts";
}

std::unique_ptr<TextEngine> TextEngine::Create(const FontFiles& files, std::string* error) {
  auto impl = std::make_unique<Impl>();
  if (!impl->library.ok()) {
    if (error) *error = "text: FreeType failed to start";
    return nullptr;
  }
  auto loadChain = [&](const std::vector<std::string>& paths, std::vector<int>* chain,
                       bool required) {
    // Chains hold positions in the shared face list, and a skipped file takes none. With two
    // regular and two bold fonts the chains are 0, 1 and 2, 3; if the second regular font is
    // missing they are 0 and 1, 2.
    for (size_t i = 0; i < paths.size(); ++i) {
      std::string reason;
      auto face = detail::FontFace::Load(impl->library, paths[i], &reason);
      if (!face) {
        // Only the first regular font is essential. A bold font that fails, even the first, is
        // logged and skipped.
        if (i == 0 && required) {
          if (error) *error = "text: " + reason;
          return false;
        }
        Log::Warning("text: ", reason, "; skipped");
        continue;
      }
      chain->push_back(static_cast<int>(impl->faces.size()));
      impl->faces.push_back(std::move(face));
    }
    return true;
  };
  // An empty list would pass through loadChain as a success and leave no regular face, so it is
  // refused here.
  if (files.regular.empty()) {
    if (error) *error = "text: no font given";
    return nullptr;
  }
  if (!loadChain(files.regular, &impl->chains.regular, true)) return nullptr;
  loadChain(files.bold, &impl->chains.bold, false);
  impl->layouter = std::make_unique<detail::Layouter>(impl->faces, impl->chains, impl->shaper);
  return std::unique_ptr<TextEngine>(new TextEngine(std::move(impl)));
}

std::unique_ptr<TextEngine> TextEngine::CreateDefault(std::string* error) {
  return Create(DefaultFontFiles(DefaultFontDirectory()), error);
}

TextEngine::TextEngine(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TextEngine::~TextEngine() = default;

TextLayout TextEngine::Layout(std::string_view utf8, const TextStyle& style, Vector2 box) {
  TextLayout layout = impl_->layouter->Layout(DecodeUtf8(utf8), style, box);
  layout.iconSet = style.iconSet;
  return layout;
}

RenderedText TextEngine::Render(const TextLayout& layout, bool drawIconPlaceholders) {
  return detail::RasterizeLayout(
      layout, impl_->faces, impl_->atlas, drawIconPlaceholders,
      [&layout](int index) { return InlineIconPicture(layout.iconSet, index); });
}

std::vector<ShapedGlyph> TextEngine::Shape(std::string_view utf8, int size, bool bold,
                                           bool rightToLeft) {
  std::u32string text = DecodeUtf8(utf8);
  std::vector<ShapedGlyph> out;
  // The first character decides the font and script for the whole run, so empty text has to leave
  // before text[0] and scripts[0] are read.
  if (text.empty()) return out;
  std::vector<hb_script_t> scripts = detail::ResolveScripts(text, rightToLeft);
  const int font = impl_->layouter->ChooseFont(text[0], bold, -1);
  for (const detail::Glyph& g :
       impl_->shaper.Shape(*impl_->faces[font], text, 0, static_cast<int>(text.size()), rightToLeft,
                           scripts[0], static_cast<float>(size))) {
    out.push_back({font, g.id, g.cluster, g.advance});
  }
  return out;
}

bool TextEngine::Covers(char32_t c, bool bold) const {
  return impl_->faces[impl_->layouter->ChooseFont(c, bold, -1)]->HasGlyph(c);
}

int TextEngine::fontCount() const {
  return static_cast<int>(impl_->faces.size());
}
const std::string& TextEngine::fontPath(int font) const {
  // An index out of range, negative ones included, throws std::out_of_range.
  return impl_->faces.at(font)->path();
}
size_t TextEngine::cachedGlyphCount() const {
  return impl_->atlas.size();
}
uint64_t TextEngine::renderedGlyphCount() const {
  return impl_->atlas.renderCount();
}

}  // namespace engine::text
