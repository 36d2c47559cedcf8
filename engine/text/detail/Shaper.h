#pragma once
// HarfBuzz shaping of one run: a stretch of a paragraph with one font, one
// direction and one script, shaped with the whole paragraph as context so
// joining across run edges is right. Persian: language "fa", script Arabic.

#include <hb.h>

#include <string_view>
#include <vector>

#include "engine/text/detail/FontFace.h"

namespace engine::text::detail {

struct Glyph {
  uint32_t id = 0;
  int cluster = 0;  // paragraph index of the first character of its cluster
  float advance = 0, xOffset = 0, yOffset = 0;  // pixels; y up
  bool unsafeToBreak = false;
};

class Shaper {
 public:
  Shaper();
  ~Shaper();
  Shaper(const Shaper&) = delete;
  Shaper& operator=(const Shaper&) = delete;

  // Glyphs in visual order (right to left runs come out reversed).
  std::vector<Glyph> Shape(const FontFace& face, std::u32string_view paragraph, int start,
                           int length, bool rightToLeft, hb_script_t script, float size);

 private:
  hb_buffer_t* buffer_;
  hb_language_t persian_;
};

// The script of each character, with common and inherited characters (digits,
// spaces, marks) taking their neighbour's script.
std::vector<hb_script_t> ResolveScripts(std::u32string_view paragraph, bool rightToLeft);

}  // namespace engine::text::detail
