/*
 * Checks that an RGBA image survives PNG encoding and decoding, and that bad input is refused with
 * an error text on decoding. Bad bytes are made by damaging real PNG data.
 */
#include "engine/image/Image.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Image, PngRoundTripsEveryPixel) {
  RgbaImage image;
  image.width = 5;
  image.height = 3;
  for (int i = 0; i < 15; ++i)
    image.pixels.insert(image.pixels.end(),
                        {uint8_t(i), uint8_t(17 * i), uint8_t(255 - i), uint8_t(i * 9)});
  auto png = EncodePng(image);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->substr(1, 3), "PNG");
  auto back = DecodeImage(*png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 5);
  EXPECT_EQ(back->height, 3);
  EXPECT_EQ(back->pixels, image.pixels);
}

TEST(Image, RefusesWhatIsNotAPictureOrTooLarge) {
  std::string hugeHeader = *EncodePng(RgbaImage(1, 1));
  // Claim 100000 x 100000 in the header.
  const char side[4] = {0, 1, char(0x86), char(0xa0)};
  // Width and height are big-endian 32-bit numbers at bytes 16 and 20 of a PNG, and 0x000186a0 is
  // 100000.
  hugeHeader.replace(16, 4, side, 4);
  hugeHeader.replace(20, 4, side, 4);
  std::string truncated = EncodePng(RgbaImage(4, 4, {9, 9, 9, 9}))->substr(0, 40);
  // The last sample needs its explicit length, because it contains a NUL byte that would otherwise
  // end the string.
  for (const std::string& bytes : {std::string(), std::string("{\"data\":1}"), hugeHeader,
                                   truncated, std::string("\xff\xd8\xff\xe0\x00\x02", 6)}) {
    std::string error;
    EXPECT_FALSE(DecodeImage(bytes, &error));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_FALSE(EncodePng(RgbaImage()));
  // A 2 x 2 image needs 16 bytes, four per pixel, but gets three.
  EXPECT_FALSE(EncodePng(RgbaImage::FromPixels(2, 2, {1, 2, 3})));
  EXPECT_FALSE(SavePng(RgbaImage::FromPixels(2, 2, {1, 2, 3}), "/nonexistent/never-written.png"));
}

}  // namespace
}  // namespace engine
