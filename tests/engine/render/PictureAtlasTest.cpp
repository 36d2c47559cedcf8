// The atlas pictures: colour emoji from the colour font, the project's SVGs,
// refusal of broken or oversized documents, packing into shared pages, the
// looks (depth, locked, build stage) and an image keeping a picture's shape.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/render/PictureAtlas.h"
#include "engine/render/PictureRaster.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

int Opaque(const RgbaImage& image) {
  int n = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) n += image.At(x, y).a > 128;
  return n;
}

// Pixels whose channels differ clearly: a colour picture, not a grey mask.
int Coloured(const RgbaImage& image) {
  int n = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const Color c = image.At(x, y);
      n += c.a > 128 && (std::abs(c.r - c.b) > 40 || std::abs(c.g - c.b) > 40);
    }
  return n;
}

std::string ReadAsset(const std::string& name) {
  std::ifstream in(std::string(GAME_ASSET_DIR) + "/pictures/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(EmojiFontTest, DrawsColourGlyphsFittedToTheCell) {
  std::string error;
  auto font = EmojiFont::Open(kEmojiFont, &error);
  ASSERT_TRUE(font) << error;
  for (const char* emoji : {"\U0001FA99", "\U0001F3B2", "\U0001F6E1\uFE0F", "\u2B50"}) {
    auto image = font->Draw(emoji, 96, &error);
    ASSERT_TRUE(image) << emoji << ": " << error;
    EXPECT_EQ(image->width, 96);
    EXPECT_EQ(image->height, 96);
    EXPECT_GT(Opaque(*image), 96 * 96 / 5) << emoji;
    EXPECT_GT(Coloured(*image), 200) << emoji;
    EXPECT_EQ(image->At(0, 0).a, 0) << "corners stay clear";
  }
  EXPECT_FALSE(font->Draw("", 96, &error));
  EXPECT_FALSE(font->Draw("a", 96, &error)) << "a letter is no colour picture";
  EXPECT_FALSE(EmojiFont::Open("/nonexistent/font.ttf", &error));
  EXPECT_FALSE(error.empty());
}

TEST(EmojiFontTest, JoinedSequencesDrawAsOneGlyph) {
  std::string error;
  auto font = EmojiFont::Open(kEmojiFont, &error);
  ASSERT_TRUE(font) << error;
  // Each sequence draws its own picture, not the picture of its first code
  // point drawn alone.
  const struct {
    const char* what;
    const char* sequence;
    const char* first;
  } joined[] = {
      {"ZWJ family", "👨‍👩‍👧", "👨"},
      {"ZWJ profession", "🧑‍🍳", "🧑"},
      {"skin tone", "👍🏽", "👍"},
      {"flag", "🇮🇷", "🇮"},
      {"keycap", "1️⃣", "1"},
  };
  for (const auto& j : joined) {
    auto whole = font->Draw(j.sequence, 96, &error);
    ASSERT_TRUE(whole) << j.what << ": " << error;
    EXPECT_GT(Opaque(*whole), 96 * 96 / 6) << j.what;
    auto first = font->Draw(j.first, 96, &error);
    if (first) {
      EXPECT_GT(CompareImages(*whole, *first, 30).differingPixels, 300) << j.what;
    }
  }
  // Two flags differ from each other (the pair is read, not only its start).
  auto iran = font->Draw("🇮🇷", 96, &error);
  auto italy = font->Draw("🇮🇹", 96, &error);
  ASSERT_TRUE(iran && italy);
  EXPECT_GT(CompareImages(*iran, *italy, 30).differingPixels, 300);
  // A sequence the font has no joined glyph for shows its first picture.
  auto unjoined = font->Draw("🪙‍🎲", 96, &error);
  auto coin = font->Draw("🪙", 96, &error);
  ASSERT_TRUE(unjoined && coin);
  EXPECT_EQ(CompareImages(*unjoined, *coin, 0).differingPixels, 0);
}

TEST(SvgRasterTest, DrawsTheProjectsSvgsAndRefusesBrokenOnes) {
  std::string error;
  for (const char* name : {"iron.svg", "thimble.svg", "cannon.svg", "wheelbarrow.svg"}) {
    const std::string svg = ReadAsset(name);
    ASSERT_FALSE(svg.empty()) << name;
    auto image = DrawSvg(svg, 96, &error);
    ASSERT_TRUE(image) << name << ": " << error;
    EXPECT_GT(Opaque(*image), 96 * 96 / 8) << name;
    EXPECT_GT(Coloured(*image), 50) << name;
  }
  const struct {
    const char* what;
    std::string text;
  } bad[] = {
      {"empty", ""},
      {"not XML", "this is not a picture"},
      {"truncated", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect"},
      {"too large",
       "<svg xmlns=\"http://www.w3.org/2000/svg\">" + std::string(kMaxSvgBytes, ' ') + "</svg>"},
  };
  for (const auto& b : bad) {
    error.clear();
    EXPECT_FALSE(DrawSvg(b.text, 96, &error)) << b.what;
    EXPECT_FALSE(error.empty()) << b.what;
  }
}

TEST(PictureAtlasTest, PacksPicturesIntoSharedPages) {
  PictureAtlas atlas(32, 102);  // three cells a row, nine a page
  RgbaImage red(32, 32, Color{255, 0, 0, 255}), blue(64, 64, Color{0, 0, 255, 255});
  const Sprite& a = atlas.Add("red", red);
  const Sprite& b = atlas.Add("blue", blue);  // scaled into its cell
  EXPECT_EQ(a.texture, b.texture);
  EXPECT_FALSE(a.source.Intersect(b.source).w > 0 && a.source.Intersect(b.source).h > 0);
  EXPECT_EQ(a.texture->image().At(a.source.x + 5, a.source.y + 5), (Color{255, 0, 0, 255}));
  EXPECT_EQ(b.texture->image().At(b.source.x + 5, b.source.y + 5), (Color{0, 0, 255, 255}));
  EXPECT_EQ(b.source.w, 32);
  // A name added again keeps its first picture.
  EXPECT_EQ(&atlas.Add("red", blue), &a);
  EXPECT_EQ(atlas.Find("red"), &a);
  EXPECT_EQ(atlas.Find("green"), nullptr);
  for (int i = 0; i < 7; ++i) atlas.Add("filler" + std::to_string(i), red);
  EXPECT_EQ(atlas.pageCount(), 1u);
  const Sprite& tenth = atlas.Add("tenth", blue);
  EXPECT_EQ(atlas.pageCount(), 2u);
  EXPECT_NE(tenth.texture, a.texture);
}

// Pictures drawn on the atlas's thread: the cell is taken at once, the
// page's pixels (and their version, which a draw records) wait for them, a
// failed draw is told on the asking thread, and an atlas dropped with draws
// still queued waits for them.
TEST(PictureAtlasTest, PicturesDrawnLaterAreInTheirCellsBeforeThePageIsRead) {
  const std::thread::id caller = std::this_thread::get_id();
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> offThread{true};
  std::vector<std::string> failures;
  const Sprite* red = nullptr;
  const Sprite* broken = nullptr;
  TexturePtr page;
  {
    PictureAtlas atlas(32, 102);
    const Sprite& first = atlas.Add("first", RgbaImage(32, 32, Color{0, 255, 0, 255}));
    red = &atlas.AddLater("red", [&, released](std::string*) {
      offThread = offThread && std::this_thread::get_id() != caller;
      released.wait();  // still drawing while the caller goes on
      return RgbaImage(64, 64, Color{255, 0, 0, 255});
    });
    broken = &atlas.AddLater(
        "broken",
        [&](std::string* error) {
          offThread = offThread && std::this_thread::get_id() != caller;
          *error = "no such glyph";
          return RgbaImage();
        },
        {},
        [&](const std::string& error) {
          EXPECT_EQ(std::this_thread::get_id(), caller);
          failures.push_back(error);
        });
    EXPECT_EQ(red->texture, first.texture) << "one page for both";
    EXPECT_EQ(&atlas.AddLater("red", nullptr), red) << "a name asked again keeps its cell";
    EXPECT_TRUE(failures.empty()) << "told when the page is read, not before";
    release.set_value();
    page = red->texture;
    const uint64_t version = page->version();
    EXPECT_EQ(page->image().At(red->source.x + 5, red->source.y + 5), (Color{255, 0, 0, 255}));
    EXPECT_EQ(page->image().At(first.source.x + 5, first.source.y + 5), (Color{0, 255, 0, 255}));
    EXPECT_EQ(page->image().At(broken->source.x + 5, broken->source.y + 5).a, 0) << "left clear";
    EXPECT_EQ(failures, std::vector<std::string>{"no such glyph"});
    EXPECT_EQ(page->version(), version) << "placed once";

    std::promise<void> late;
    std::shared_future<void> lateDone = late.get_future().share();
    atlas.AddLater("late", [lateDone](std::string*) {
      lateDone.wait();
      return RgbaImage(32, 32, Color{0, 0, 255, 255});
    });
    late.set_value();
  }
  EXPECT_TRUE(offThread);
  // The atlas is gone; the page it left keeps every picture.
  EXPECT_EQ(page->image().At(page->width() - 1, 0).a, 0);
  bool blue = false;
  for (int y = 0; y < page->height(); ++y)
    for (int x = 0; x < page->width(); ++x) blue = blue || page->image().At(x, y).b == 255;
  EXPECT_TRUE(blue) << "a draw queued when the atlas went is placed";
}

TEST(PictureLooksTest, DepthLockAndStagesChangeTheFigureVisibly) {
  RgbaImage square(96, 96);
  for (int y = 10; y < 86; ++y)
    for (int x = 10; x < 86; ++x) square.Set(x, y, {230, 60, 40, 255});

  RgbaImage deep = square;
  AddDepth(deep);
  // A dark rim at the figure's edge and a shadow on the ground under it.
  bool rim = false;
  for (int x = 0; x < 96 && !rim; ++x) {
    const Color c = deep.At(x, 48);
    rim = c.a > 128 && c.r < 90 && c.g < 90;
  }
  EXPECT_TRUE(rim);
  EXPECT_GT(deep.At(48, 95 - 96 / 14).a, 0) << "ground shadow";
  EXPECT_EQ(deep.At(2, 2).a, 0);

  RgbaImage locked = square;
  MakeLocked(locked);
  const Color l = locked.At(48, 48);
  EXPECT_LT(std::abs(l.r - l.g), 10) << "grey";
  EXPECT_EQ(l.a, 255);

  // Each stage looks different from the others.
  std::vector<RgbaImage> stages;
  for (int s = 1; s <= 5; ++s) {
    RgbaImage staged = square;
    MarkStage(staged, s, 5);
    stages.push_back(staged);
  }
  for (std::size_t i = 0; i + 1 < stages.size(); ++i) {
    EXPECT_GT(CompareImages(stages[i], stages[i + 1], 20).differingPixels, 100) << i;
    EXPECT_LT(Opaque(stages[i]), Opaque(stages[i + 1])) << "the figure grows with the stage";
  }
}

}  // namespace
}  // namespace engine
