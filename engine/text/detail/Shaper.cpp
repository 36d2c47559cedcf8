/*
 * Runs HarfBuzz over part of a paragraph and converts the result to pixels, and assigns each
 * character a script so that text can be divided into runs beforehand. One buffer is reused by all
 * Shape calls of a Shaper, so each call clears it and sets its properties again, and calls on the
 * same object must not overlap.
 */
#include "engine/text/detail/Shaper.h"

namespace engine::text::detail {

Shaper::Shaper() : buffer_(hb_buffer_create()), persian_(hb_language_from_string("fa", -1)) {}

Shaper::~Shaper() {
  hb_buffer_destroy(buffer_);
}

std::vector<Glyph> Shaper::Shape(const FontFace& face, std::u32string_view paragraph, int start,
                                 int length, bool rightToLeft, hb_script_t script, float size) {
  std::vector<Glyph> glyphs;
  if (length <= 0) return glyphs;
  hb_buffer_clear_contents(buffer_);
  // Passing the full paragraph with an offset gives HarfBuzz the neighbouring letters and makes
  // cluster values paragraph indices rather than run indices.
  hb_buffer_add_utf32(buffer_, reinterpret_cast<const uint32_t*>(paragraph.data()),
                      static_cast<int>(paragraph.size()), static_cast<unsigned>(start), length);
  hb_buffer_set_direction(buffer_, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer_, script);
  hb_buffer_set_language(buffer_, persian_);
  int flags = HB_BUFFER_FLAG_DEFAULT;
  // The begin and end flags are set only where the range touches the paragraph's edge, so a run in
  // the middle is not treated as complete text.
  if (start == 0) flags |= HB_BUFFER_FLAG_BOT;
  if (start + length == static_cast<int>(paragraph.size())) flags |= HB_BUFFER_FLAG_EOT;
  hb_buffer_set_flags(buffer_, static_cast<hb_buffer_flags_t>(flags));
  hb_shape(face.hbFont(), buffer_, nullptr, 0);

  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
  // Converts font units to pixels: at 2048 units per em and size 32, an advance of 1024 becomes
  // 16.
  const float scale = size / face.unitsPerEm();
  glyphs.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    Glyph g;
    g.id = info[i].codepoint;
    g.cluster = static_cast<int>(info[i].cluster);
    g.advance = pos[i].x_advance * scale;
    g.xOffset = pos[i].x_offset * scale;
    g.yOffset = pos[i].y_offset * scale;
    g.unsafeToBreak =
        (hb_glyph_info_get_glyph_flags(&info[i]) & HB_GLYPH_FLAG_UNSAFE_TO_BREAK) != 0;
    glyphs.push_back(g);
  }
  return glyphs;
}

std::vector<hb_script_t> ResolveScripts(std::u32string_view paragraph, bool rightToLeft) {
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  std::vector<hb_script_t> scripts(paragraph.size(), HB_SCRIPT_COMMON);
  auto isReal = [](hb_script_t s) {
    return s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN;
  };
  // INVALID marks characters seen before any real script, which the backward pass then fills. For
  // "1 a 2" the forward pass gives the last three characters Latin, and the backward pass gives it
  // to the first two. Without any real script, all take the default for the direction.
  hb_script_t last = HB_SCRIPT_INVALID;
  for (size_t i = 0; i < paragraph.size(); ++i) {
    hb_script_t s = hb_unicode_script(unicode, paragraph[i]);
    if (isReal(s)) last = s;
    scripts[i] = isReal(s) ? s : last;
  }
  // Leading common characters take the first real script after them.
  hb_script_t next = rightToLeft ? HB_SCRIPT_ARABIC : HB_SCRIPT_LATIN;
  for (size_t i = paragraph.size(); i-- > 0;) {
    if (scripts[i] == HB_SCRIPT_INVALID) {
      scripts[i] = next;
    } else {
      next = scripts[i];
    }
  }
  return scripts;
}

}  // namespace engine::text::detail
