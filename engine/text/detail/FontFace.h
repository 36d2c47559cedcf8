#pragma once
// One font file opened for shaping (HarfBuzz, in font units) and for
// rasterising (FreeType, at a pixel size). The file is mapped read-only, not
// read: both libraries share the one mapping, and only the tables and glyphs
// used are ever paged in (a shipped font is mostly glyphs no text draws).

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::text::detail {

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
  FT_Library get() const { return library_; }
  bool ok() const { return library_ != nullptr; }

 private:
  FT_Library library_ = nullptr;
};

class FontFace {
 public:
  // Null with `error` set when the file is missing or not a font.
  static std::unique_ptr<FontFace> Load(const FontLibrary& library, const std::string& path,
                                        std::string* error);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& path() const { return path_; }
  hb_font_t* hbFont() const { return hbFont_; }
  FT_Face ftFace() const { return ftFace_; }
  int unitsPerEm() const { return unitsPerEm_; }
  bool HasGlyph(char32_t c) const;

  // Metrics at a pixel size: ascent above and descent below the baseline,
  // and the distance between baselines.
  float Ascent(float size) const { return ascender_ * size / unitsPerEm_; }
  float Descent(float size) const { return descender_ * size / unitsPerEm_; }
  float LineHeight(float size) const { return lineHeight_ * size / unitsPerEm_; }

  // Sets FreeType's pixel size (cheap when unchanged).
  bool SetPixelSize(int size);

 private:
  FontFace() = default;

  // The font's bytes: the file's mapping, or a copy read into memory where
  // it cannot be mapped.
  const unsigned char* data_ = nullptr;
  size_t size_ = 0;
  void* mapping_ = nullptr;
  std::vector<unsigned char> copy_;

  std::string path_;
  FT_Face ftFace_ = nullptr;
  hb_blob_t* blob_ = nullptr;
  hb_face_t* hbFace_ = nullptr;
  hb_font_t* hbFont_ = nullptr;
  int unitsPerEm_ = 1000;
  float ascender_ = 800, descender_ = 200, lineHeight_ = 1200;
  int pixelSize_ = 0;
};

}  // namespace engine::text::detail
