#pragma once
// Cryptography over OpenSSL 3 EVP. Byte strings are std::string.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::crypto {

// AES-256-CBC with PKCS7 padding. key: 32 bytes, iv: 16 bytes. Nothing on bad
// sizes or (for decryption) a bad padding or wrong key.
std::optional<std::string> Aes256CbcEncrypt(std::string_view key, std::string_view iv,
                                            std::string_view plain);
std::optional<std::string> Aes256CbcDecrypt(std::string_view key, std::string_view iv,
                                            std::string_view cipher);
// Raw 32-byte HMAC-SHA256.
std::string HmacSha256(std::string_view key, std::string_view data);
std::string Sha256(std::string_view data);
std::string ToHex(std::string_view bytes);
std::string Base64Encode(std::string_view bytes);
std::optional<std::string> Base64Decode(std::string_view text);
std::string RandomBytes(std::size_t count);
// A random (version 4) GUID in the 36-character lower-case text form.
std::string NewGuid();
// True for text in that form: lower-case hex digits grouped 8-4-4-4-12 by dashes.
bool LooksLikeGuid(std::string_view text);

}  // namespace platform::crypto
