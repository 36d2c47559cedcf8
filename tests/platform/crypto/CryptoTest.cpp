/*
 * Checks the AES, hash, Base64 and random helpers against published vectors, round trips and
 * malformed input. Known answers pin down the exact output, which a round trip alone cannot do, as
 * an encoder and decoder could share a mistake. Functions that can refuse their input return an
 * optional, so a refusal shows as a missing value. Binary data travels in std::string, with
 * FromHex and ToHex turning it into text and back for the comparisons.
 */
#include "platform/crypto/Crypto.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace platform::crypto {
namespace {

// Reads two digits per byte and ignores an odd digit at the end, so "abc" gives the single byte
// 0xab. A pair that does not start with a hex digit makes std::stoi throw.
std::string FromHex(std::string_view hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

// 64 digits make the 32 bytes AES-256 needs; the 32 digits of kIv make one 16 byte block.
const std::string kKey =
    FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const std::string kIv = FromHex("000102030405060708090a0b0c0d0e0f");

TEST(CryptoAes, MatchesTheStandardVectorAndAddsAFullPaddingBlock) {
  // NIST SP 800-38A, CBC-AES256, first block.
  auto cipher = Aes256CbcEncrypt(kKey, kIv, FromHex("6bc1bee22e409f96e93d7e117393172a"));
  ASSERT_TRUE(cipher);
  ASSERT_EQ(cipher->size(), 32u);  // a whole block of PKCS7 padding follows
  // Only the first block is compared, since the published vector has no padding and the second
  // block comes from it.
  EXPECT_EQ(ToHex(cipher->substr(0, 16)), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
}

TEST(CryptoAes, RoundTripsEveryLengthAroundTheBlockSize) {
  for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 1000u, 65536u}) {
    std::string plain(length, '\0');
    // Neighbouring bytes differ (3, 10, 17 and so on, wrapping at 256), so lost or swapped bytes
    // would be noticed.
    for (std::size_t i = 0; i < length; ++i) plain[i] = static_cast<char>(i * 7 + 3);
    auto cipher = Aes256CbcEncrypt(kKey, kIv, plain);
    ASSERT_TRUE(cipher) << length;
    // Padding always adds 1 to 16 bytes: 15 bytes become 16, while 16 become 32 and 0 become 16.
    EXPECT_EQ(cipher->size(), (length / 16 + 1) * 16) << length;
    auto back = Aes256CbcDecrypt(kKey, kIv, *cipher);
    ASSERT_TRUE(back) << length;
    EXPECT_EQ(*back, plain) << length;
  }
}

TEST(CryptoAes, RefusesBadSizesTruncationAndAWrongKey) {
  EXPECT_FALSE(Aes256CbcEncrypt(kKey.substr(0, 16), kIv, "x"));
  EXPECT_FALSE(Aes256CbcEncrypt(kKey, kIv.substr(0, 8), "x"));
  auto cipher = Aes256CbcEncrypt(kKey, kIv, "a document that is longer than one block");
  ASSERT_TRUE(cipher);
  // The 40 characters encrypt to 48 bytes. Cutting one leaves 47, which is not a whole number of
  // blocks.
  EXPECT_FALSE(Aes256CbcDecrypt(kKey, kIv, cipher->substr(0, cipher->size() - 1)));
  // Even an empty text encrypts to one block, so empty input cannot be a valid cipher text.
  EXPECT_FALSE(Aes256CbcDecrypt(kKey, kIv, ""));
  std::string otherKey = kKey;
  // Flips a single bit, the smallest possible difference between two keys.
  otherKey[0] = static_cast<char>(otherKey[0] ^ 1);
  auto wrong = Aes256CbcDecrypt(otherKey, kIv, *cipher);
  // A wrong key almost always breaks the padding; it never yields the text.
  EXPECT_TRUE(!wrong || *wrong != "a document that is longer than one block");
}

TEST(CryptoHash, MatchesPublishedVectors) {
  EXPECT_EQ(ToHex(Sha256("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // RFC 4231, test case 2.
  EXPECT_EQ(ToHex(HmacSha256("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  // An empty key and message are valid input and still give a full 32 byte code.
  EXPECT_EQ(HmacSha256("", "").size(), 32u);
}

TEST(CryptoBase64, EncodesAndDecodesTheRfcVectors) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (auto [plain, text] : vectors) {
    EXPECT_EQ(Base64Encode(plain), text);
    auto decoded = Base64Decode(text);
    ASSERT_TRUE(decoded) << text;
    EXPECT_EQ(*decoded, plain);
  }
  // The length is given because the first byte is zero, where a plain C string would end.
  const std::string binary("\x00\xff\x10\x80", 4);
  EXPECT_EQ(Base64Decode(Base64Encode(binary)), binary);
}

TEST(CryptoBase64, RejectsMalformedText) {
  // Covers wrong lengths, a character outside the alphabet, padding at the start or followed by
  // more text, and a trailing newline, which some decoders skip.
  for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "=Zm9", "Zg==Zg==", "Zm=v", "Zm9v\n"})
    EXPECT_FALSE(Base64Decode(bad)) << bad;
}

TEST(CryptoRandom, GuidsAreVersion4InLowerCaseAndDistinct) {
  // The fixed 4 is the version digit, and 8, 9, a or b carries the variant bits; the other digits
  // are free.
  const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    std::string guid = NewGuid();
    ASSERT_TRUE(std::regex_match(guid, form)) << guid;
    seen.insert(guid);
  }
  // A set drops duplicates, so its size equals the number of rounds only if no value came twice.
  EXPECT_EQ(seen.size(), 1000u);
  EXPECT_TRUE(LooksLikeGuid(*seen.begin()));
  EXPECT_EQ(RandomBytes(37).size(), 37u);
  EXPECT_NE(RandomBytes(32), RandomBytes(32));
}

// Only the form counts, not the version: the all-zero text passes here although it would fail the
// pattern of the test above. One of the refused texts has the right length but a hyphen one place
// too late.
TEST(CryptoRandom, LooksLikeGuidTakesOnlyTheLowerCaseTextForm) {
  const std::pair<const char*, bool> cases[] = {
      {"0f8fad5b-d9cb-469f-a165-70867728950e", true},
      {"00000000-0000-0000-0000-000000000000", true},
      {"0F8FAD5B-D9CB-469F-A165-70867728950E", false},
      {"0f8fad5b-d9cb-469f-a165-70867728950", false},
      {"0f8fad5b-d9cb-469f-a165-70867728950e0", false},
      {"0f8fad5bd-9cb-469f-a165-70867728950e", false},
      {"0f8fad5b-d9cb-469f-a165_70867728950e", false},
      {"0f8fad5b-d9cb-469f-a165-70867728950g", false},
      {"0f8fad5bd9cb469fa16570867728950e", false},
      {"", false},
  };
  for (const auto& [text, ok] : cases) EXPECT_EQ(LooksLikeGuid(text), ok) << text;
}

}  // namespace
}  // namespace platform::crypto
