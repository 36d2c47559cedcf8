/*
 * Compares the glyph pixels stored in the atlas with a direct FreeType render of the same glyph,
 * and checks how font files load or are refused. Rendered and InPage both return tightly packed
 * rows, top to bottom, so their results can be compared as plain vectors.
 */
#include "engine/text/detail/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/text/TextEngine.h"
#include "engine/text/detail/FontFace.h"
#include "tests/support/TempDir.h"

namespace engine::text::detail {
namespace {

std::string RegularFont() {
  return DefaultFontFiles(DefaultFontDirectory()).regular.back();
}

// The glyph's bitmap as FreeType renders it, rows top to bottom.
std::vector<uint8_t> Rendered(FontFace& face, int size, uint32_t glyph) {
  // The size is state on the face, so it is set before the load; the load and render modes must
  // match the atlas's for the bytes to agree.
  face.SetPixelSize(size);
  FT_Face ft = face.ftFace();
  EXPECT_EQ(FT_Load_Glyph(ft, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT), 0);
  EXPECT_EQ(FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL), 0);
  const FT_Bitmap& b = ft->glyph->bitmap;
  std::vector<uint8_t> out;
  // Rows are pitch bytes apart, which can be more than the width: with width 5 and pitch 8, row 1
  // starts at byte 8.
  for (unsigned row = 0; row < b.rows; ++row)
    for (unsigned x = 0; x < b.width; ++x) out.push_back(b.buffer[row * std::abs(b.pitch) + x]);
  return out;
}

std::vector<uint8_t> InPage(const GlyphAtlas& atlas, const CachedGlyph& g) {
  std::vector<uint8_t> out;
  // A page is pageSize bytes wide, one byte a pixel: on a 64 page, x 3 in row 12 is byte 771.
  const uint8_t* page = atlas.PagePixels(g.page);
  for (int row = 0; row < g.height; ++row)
    for (int x = 0; x < g.width; ++x)
      out.push_back(page[static_cast<size_t>(g.y + row) * atlas.pageSize() + g.x + x]);
  return out;
}

TEST(GlyphAtlasTest, GlyphsKeepTheirPixelsOnBlankPagesAndAcrossAStartOver) {
  FontLibrary library;
  std::string error;
  auto face = FontFace::Load(library, RegularFont(), &error);
  ASSERT_TRUE(face) << error;
  // Small pages fill quickly: glyphs spread over both, then the cache starts over.
  GlyphAtlas atlas(64, 2);
  bool startedOver = false;
  for (uint32_t glyph = 30; glyph < 90; ++glyph) {
    const size_t before = atlas.size();
    const CachedGlyph* g = atlas.Get(*face, 0, 28, glyph);
    ASSERT_TRUE(g) << glyph;
    // The glyph indices are all different, so a Get normally raises the count; if it does not, the
    // cache was emptied on the way, say from 20 to 1.
    startedOver |= atlas.size() <= before;
    if (g->width == 0) continue;
    EXPECT_EQ(InPage(atlas, *g), Rendered(*face, 28, glyph)) << "glyph " << glyph;
    // The rows below the shelf are still blank.
    const uint8_t* page = atlas.PagePixels(g->page);
    for (int y = g->y + g->height + 1; y < atlas.pageSize(); ++y)
      ASSERT_EQ(page[static_cast<size_t>(y) * atlas.pageSize() + g->x], 0) << "row " << y;
  }
  EXPECT_TRUE(startedOver) << "the pages never filled";
  EXPECT_LE(atlas.pageCount(), 2);
  // A glyph larger than a page is refused, and the cache keeps working.
  EXPECT_FALSE(atlas.Get(*face, 0, 200, 40));
  EXPECT_TRUE(atlas.Get(*face, 0, 28, 40));
}

TEST(FontFaceTest, AMappedFontOutlivesItsFileAndBadFilesAreRefused) {
  testsupport::TempDir dir("fonts");
  const auto copy = dir.path() / "font.ttf";
  std::filesystem::copy_file(RegularFont(), copy);
  FontLibrary library;
  std::string error;
  auto face = FontFace::Load(library, copy.string(), &error);
  ASSERT_TRUE(face) << error;
  // The glyph is fetched after the removal, so the face must work from what it holds, not from the
  // path.
  std::filesystem::remove(copy);
  GlyphAtlas atlas;
  const CachedGlyph* g = atlas.Get(*face, 0, 32, 40);
  ASSERT_TRUE(g);
  EXPECT_GT(g->width, 0);
  EXPECT_TRUE(face->HasGlyph(U'A'));

  struct Case {
    const char* name;
    std::string bytes;
    const char* why;
  };
  for (const Case& c :
       {Case{"empty.ttf", "", "empty"}, Case{"junk.ttf", "not a font", "not a font"}}) {
    const auto path = dir.path() / c.name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
    std::fclose(f);
    // Cleared so that a message from the previous load cannot satisfy the search below.
    error.clear();
    EXPECT_FALSE(FontFace::Load(library, path.string(), &error)) << c.name;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
  error.clear();
  EXPECT_FALSE(FontFace::Load(library, (dir.path() / "missing.ttf").string(), &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
  error.clear();
  // Opening a folder can succeed where opening a missing file fails, so this case has its own
  // message.
  EXPECT_FALSE(FontFace::Load(library, dir.path().string(), &error)) << "a folder is no font";
  EXPECT_NE(error.find("not a file"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::text::detail
