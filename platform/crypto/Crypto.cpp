/*
 * Wraps OpenSSL's EVP and HMAC calls as free functions that take byte views and return new
 * strings, keeping no state between calls. Encryption and decryption share RunAes, which differs
 * only by a direction flag, and NewGuid builds on RandomBytes and ToHex. Failures come back as an
 * empty optional from the AES functions and Base64Decode, but as an empty string from the hashes
 * and Base64Encode.
 */
#include "platform/crypto/Crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <memory>
#include <random>

#include "engine/core/Log.h"

namespace platform::crypto {
namespace {

constexpr std::size_t kKeySize = 32;
constexpr std::size_t kIvSize = 16;

struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

const unsigned char* Bytes(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

std::optional<std::string> RunAes(bool encrypt, std::string_view key, std::string_view iv,
                                  std::string_view input) {
  // OpenSSL gets bare pointers and reads 32 and 16 bytes from them, so the lengths have to be
  // checked here.
  if (key.size() != kKeySize || iv.size() != kIvSize) return std::nullopt;
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return std::nullopt;
  // PKCS7 padding is the EVP default for block ciphers.
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, Bytes(key), Bytes(iv),
                        encrypt ? 1 : 0) != 1)
    return std::nullopt;
  // Encrypting adds 1 to 16 padding bytes, so one extra block is enough: 16 bytes in give 32 out,
  // and so do 20. The resize at the end trims the surplus.
  std::string out(input.size() + kIvSize, '\0');
  int written = 0;
  int total = 0;
  // EVP lengths are int; feed large inputs in pieces.
  constexpr std::size_t kChunk = 1 << 30;
  for (std::size_t offset = 0; offset < input.size(); offset += kChunk) {
    const std::size_t n = std::min(kChunk, input.size() - offset);
    // written is what this call produced, not what it read: an incomplete block, or the last block
    // when decrypting, is held back. Hence output advances by total and input by offset.
    if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + total, &written,
                         Bytes(input) + offset, static_cast<int>(n)) != 1)
      return std::nullopt;
    total += written;
  }
  // Emits the held-back block. When decrypting, bad padding shows up only here, after plaintext
  // has already gone into out, so out is dropped.
  if (EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + total,
                         &written) != 1)
    return std::nullopt;
  total += written;
  out.resize(static_cast<std::size_t>(total));
  return out;
}

}  // namespace

std::optional<std::string> Aes256CbcEncrypt(std::string_view key, std::string_view iv,
                                            std::string_view plain) {
  return RunAes(true, key, iv, plain);
}

std::optional<std::string> Aes256CbcDecrypt(std::string_view key, std::string_view iv,
                                            std::string_view cipher) {
  // Padded CBC output is a whole number of blocks and at least one, even for empty plaintext, so
  // other lengths cannot be valid.
  if (cipher.empty() || cipher.size() % kIvSize != 0) return std::nullopt;
  return RunAes(false, key, iv, cipher);
}

std::string HmacSha256(std::string_view key, std::string_view data) {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // HMAC() with a null key pointer misbehaves for empty keys; give it a valid one.
  static const unsigned char kEmpty = 0;
  const unsigned char* keyBytes = key.empty() ? &kEmpty : Bytes(key);
  if (HMAC(EVP_sha256(), keyBytes, static_cast<int>(key.size()), Bytes(data), data.size(), mac,
           &length) == nullptr)
    return {};
  return std::string(reinterpret_cast<const char*>(mac), length);
}

std::string Sha256(std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
  return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string ToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 0x0f]);
  }
  return out;
}

std::string Base64Encode(std::string_view bytes) {
  if (bytes.empty()) return {};
  // Each started group of 3 bytes takes 4 characters, plus one for the NUL that EVP_EncodeBlock
  // appends: 4 bytes need 9, and resizing to the returned 8 drops the NUL.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(bytes),
                          static_cast<int>(bytes.size()));
  out.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  // Strict standard Base64: whole 4-character groups, '=' only as the final padding.
  if (text.size() % 4 != 0) return std::nullopt;
  if (text.empty()) return std::string();
  std::size_t padding = 0;
  if (text.back() == '=') ++padding;
  if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
  // Scans all but the counted padding, so a misplaced '=' is caught: "ab=c" counts one padding,
  // yet its '=' at index 2 is still scanned and rejected.
  for (std::size_t i = 0; i < text.size() - padding; ++i) {
    const char c = text[i];
    const bool valid = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '+' || c == '/';
    if (!valid) return std::nullopt;
  }
  // Sized before padding is dropped: "TQ==" decodes to 3 bytes, loses 2 and leaves "M".
  std::string out(text.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(text),
                          static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  // EVP_DecodeBlock counts padding as zero bytes; drop them.
  out.resize(static_cast<std::size_t>(n) - padding);
  return out;
}

std::string RandomBytes(std::size_t count) {
  std::string out(count, '\0');
  if (count == 0) return out;
  if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) == 1)
    return out;
  // Practically unreachable; still never hand out predictable bytes silently.
  engine::Log::Error("RAND_bytes failed; using the system random device");
  std::random_device device;
  for (auto& c : out) c = static_cast<char>(device() & 0xff);
  return out;
}

std::string NewGuid() {
  std::string b = RandomBytes(16);
  // Byte 6 opens the third text group and byte 8 the fourth. Only their top bits are replaced, the
  // rest stay random: 0xff becomes 0x4f here and 0xbf below.
  b[6] = static_cast<char>((static_cast<unsigned char>(b[6]) & 0x0f) | 0x40);  // version 4
  b[8] = static_cast<char>((static_cast<unsigned char>(b[8]) & 0x3f) | 0x80);  // RFC 4122 variant
  const std::string hex = ToHex(b);
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
         hex.substr(16, 4) + "-" + hex.substr(20, 12);
}

// Checks the shape only; the version and variant digits may be any hex digit.
bool LooksLikeGuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace platform::crypto
