/*
 * Encodes pixels to PNG and decodes them again, then feeds both directions input they must refuse.
 * Decoding reports a reason through its error argument, while encoding just returns nothing.
 */
#include "platform/image/Image.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Image, PngRoundTripsEveryPixel) {
  Image image{5, 3, {}};
  // Pixel 0 has alpha 0 but blue 255, so colour under full transparency must survive too.
  for (int i = 0; i < 15; ++i)
    image.rgba.insert(image.rgba.end(),
                      {uint8_t(i), uint8_t(17 * i), uint8_t(255 - i), uint8_t(i * 9)});
  auto png = EncodePng(image);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->substr(1, 3), "PNG");
  auto back = DecodeImage(*png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 5);
  EXPECT_EQ(back->height, 3);
  EXPECT_EQ(back->rgba, image.rgba);
}

TEST(Image, RefusesWhatIsNotAPictureOrTooLarge) {
  std::string hugeHeader = *EncodePng(Image{1, 1, {0, 0, 0, 0}});
  // Claim 100000 x 100000 in the header.
  const char side[4] = {0, 1, char(0x86), char(0xa0)};
  // In a PNG the width starts at byte 16 and the height at byte 20, both big-endian.
  hugeHeader.replace(16, 4, side, 4);
  hugeHeader.replace(20, 4, side, 4);
  std::string truncated = EncodePng(Image{4, 4, std::vector<uint8_t>(64, 9)})->substr(0, 40);
  for (const std::string& bytes : {std::string(), std::string("{\"data\":1}"), hugeHeader,
                                   truncated, std::string("\xff\xd8\xff\xe0\x00\x02", 6)}) {
    std::string error;
    EXPECT_FALSE(DecodeImage(bytes, &error));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_FALSE(EncodePng(Image{}));
  // A 2 x 2 image needs 16 bytes, not 3.
  EXPECT_FALSE(EncodePng(Image{2, 2, {1, 2, 3}}));
}

}  // namespace
}  // namespace platform
