// The pictures as a player sees them: the HUD's icons, the dice faces, pawns
// free and locked, a landmark through its five build stages and damaged,
// album cards of one set, a joined emoji, a city's map picture, a background
// slot's plate and a picture keeping its shape in a wide slot, drawn through
// the sprite keys and compared with the golden sheet.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/ui/Pictures/SpriteKey.h"
#include "tests/engine/GoldenImage.h"
#include "tests/engine/ui/UiFixture.h"

namespace game {
namespace {

namespace ui = engine::ui;

class PictureSheetGoldenTest : public testsupport::UiFixture {
 protected:
  bool Draws() const override { return true; }
};

TEST_F(PictureSheetGoldenTest, SpriteKeysDrawRecognisablePictures) {
  engine::GameObject* root = &ui::CreateCanvas(engine(), "canvas")->gameObject();
  const std::vector<std::vector<std::string>> rows = {
      {"hud/coin", "hud/cash", "hud/dice", "hud/shield", "hud/shield_empty", "hud/xp", "hud/crown",
       "hud/gift"},
      {"dice/face_1", "dice/face_2", "dice/face_3", "dice/face_4", "dice/face_5", "dice/face_6",
       "hud/token", "hud/star"},
      {"pawns/Car", "pawns/Car_locked", "pawns/Iron", "pawns/Thimble", "pawns/Cannon",
       "pawns/WheelBarrow", "pawns/Penguin", "pawns/TeaPot"},
      {"build/Tehran/Milad_Tower_1", "build/Tehran/Milad_Tower_2", "build/Tehran/Milad_Tower_3",
       "build/Tehran/Milad_Tower_4", "build/Tehran/Milad_Tower_5", "album/pack_golden",
       "levelup/MaxShield_locked", "friends/medal1"},
      {"build/Tehran/Milad_Tower_2_damaged", "build/Tehran/Milad_Tower_5_damaged",
       "album/IranWonders/set4_card1", "album/IranWonders/set4_card2", "avatars/avatar_18",
       "Tehran_Active", "hud/shop", "heist/diamond"},
  };
  std::vector<ui::Image*> images;
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      ui::Image* image = ui::CreateImage(root, rows[r][c], engine::Color::White(), {120, 120});
      ui::PlaceOnCanvas(&image->gameObject(), {80.0f + 130.0f * c, 80.0f + 140.0f * r});
      EXPECT_TRUE(SetSpriteKey(image, rows[r][c])) << rows[r][c];
      images.push_back(image);
    }
  // A background slot takes its plate, stretched; a picture in a wide slot
  // keeps its shape.
  ui::Image* plate = ui::CreatePanel(root, "plate", {500, 120}, engine::Color::White(), 24);
  ui::PlaceOnCanvas(&plate->gameObject(), {270, 780});
  EXPECT_TRUE(SetSpriteKey(plate, "offers/mix_gold_bg"));
  ui::Image* wide = ui::CreateImage(root, "wide", engine::Color::White(), {460, 120});
  ui::PlaceOnCanvas(&wide->gameObject(), {790, 780});
  EXPECT_TRUE(SetSpriteKey(wide, "hud/coin"));
  Frame();
  engine::RgbaImage full = DrawFrame();
  engine::RgbaImage sheet(1080, 860);
  for (int y = 0; y < sheet.height; ++y)
    for (int x = 0; x < sheet.width; ++x) sheet.Set(x, y, full.At(x, y));

  // One atlas page holds them all.
  for (ui::Image* image : images) EXPECT_EQ(image->sprite->texture, images[0]->sprite->texture);
  // The wide slot's coin is square: clear at the slot's ends, drawn in its middle.
  EXPECT_EQ(sheet.At(790 - 220, 780), (engine::Color{18, 22, 28, 255}));
  EXPECT_NE(sheet.At(790, 780), (engine::Color{18, 22, 28, 255}));
  EXPECT_TRUE(
      testsupport::MatchesGolden(sheet, "tests/game/ui/Pictures/golden", "picture_sheet", 12, 600));
}

}  // namespace
}  // namespace game
