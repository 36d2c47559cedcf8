/*
 * Turns document text into encrypted files and back, and remembers the plain text of those files
 * so that unchanged saves cost no write. A save reaches WriteIfChanged either directly through
 * EncryptData or as a job that QueueSave posts to the background writer. A load goes through
 * DecryptData, which first waits for the writer and then records what it read. Both directions
 * share one KnownTexts object, which must be updated whenever a file is written, read or rejected,
 * because a stale entry would make a later save skip its write.
 */
#include "game/core/Data/DataService.h"

#include <atomic>
#include <mutex>
#include <system_error>
#include <unordered_map>

#include "engine/core/Log.h"
#include "platform/crypto/Crypto.h"
#include "platform/fs/AtomicFile.h"
#include "platform/fs/BackgroundWriter.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kKeySize = 32;
// Also the AES block length, which is why DecryptData uses it to test the size of a file.
constexpr std::size_t kIvSize = 16;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

}  // namespace

// The sizes are checked after decoding, so text that is valid Base64 but of the wrong length is
// refused too. The key is tested first, so when both settings are bad only the key error is
// logged.
std::optional<DataServiceKeys> DecodeDataServiceKeys(std::string_view keyBase64,
                                                     std::string_view ivBase64) {
  auto key = platform::crypto::Base64Decode(keyBase64);
  auto iv = platform::crypto::Base64Decode(ivBase64);
  if (!key || key->size() != kKeySize) {
    engine::Log::Error("The document key setting is not Base64 of 32 bytes");
    return std::nullopt;
  }
  if (!iv || iv->size() != kIvSize) {
    engine::Log::Error("The document IV setting is not Base64 of 16 bytes");
    return std::nullopt;
  }
  return DataServiceKeys{std::move(*key), std::move(*iv)};
}

// The plain text each document file holds, as far as this service wrote or
// read it, and how many files it wrote. Used on the main thread and on the
// background writer.
struct DataService::KnownTexts {
  // Guards byPath only; the counter is atomic, so DocumentsWritten can read it without the lock.
  std::mutex mutex;
  std::unordered_map<std::string, std::string> byPath;
  std::atomic<std::size_t> written{0};

  // The file holds `text` already (and is still there).
  bool Holds(const fs::path& path, const std::string& text) {
    {
      std::lock_guard lock(mutex);
      auto it = byPath.find(path.string());
      if (it == byPath.end() || it->second != text) return false;
    }
    // The lock is already released here, so the disk check does not hold up the other thread. A
    // file deleted from outside, or an error while checking, gives false and leads to a fresh
    // write.
    std::error_code ec;
    return fs::exists(path, ec);
  }
  void Remember(const fs::path& path, std::string text) {
    std::lock_guard lock(mutex);
    byPath[path.string()] = std::move(text);
  }
  void Forget(const fs::path& path) {
    std::lock_guard lock(mutex);
    byPath.erase(path.string());
  }
};

DataService::DataService(fs::path folder, std::optional<DataServiceKeys> keys)
    : folder_(std::move(folder)), keys_(std::move(keys)), known_(std::make_shared<KnownTexts>()) {
  if (keys_) {
    // Never printable, in any of its forms.
    engine::Log::RegisterSecret(keys_->key);
    engine::Log::RegisterSecret(platform::crypto::Base64Encode(keys_->key));
    engine::Log::RegisterSecret(platform::crypto::Base64Encode(keys_->iv));
  }
}

DataService::~DataService() = default;

std::size_t DataService::DocumentsWritten() const {
  return known_->written.load();
}

fs::path DataService::GetPath(const std::string& fileName) const {
  if (fileName.empty()) throw ArgumentError("File name cannot be null or empty.", "fileName");
  // Document names are plain words; anything that could leave the data folder
  // is refused the same way.
  if (fileName == "." || fileName == ".." || fileName.find_first_of("/\\") != std::string::npos ||
      fileName.find('\0') != std::string::npos)
    throw ArgumentError("File name must be a plain name without folders.", "fileName");
  // With the name "PawnInfo" the result is "PawnInfo.json" inside the folder.
  return folder_ / (fileName + ".json");
}

// A data folder that does not exist yet, as on a first start, counts as nothing to delete and
// gives 0.
int DataService::RemoveLeftovers() const {
  std::error_code ec;
  if (!fs::is_directory(folder_, ec)) return 0;
  return platform::RemoveAtomicLeftovers(folder_);
}

std::string DataService::Serialize(const platform::json::OrderedJson& json) {
  // Text from outside (player names) may hold broken UTF-8; it is replaced
  // rather than failing the whole save.
  return json.dump(2, ' ', false, platform::json::OrderedJson::error_handler_t::replace);
}

// Blank text becomes JSON null, which LoadJson treats as a missing document. Malformed text
// throws, and LoadJson catches that and sets the file aside.
platform::json::Json DataService::Parse(std::string_view text) {
  if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return nullptr;
  return platform::json::Json::parse(text);
}

void DataService::LogSaveError(const fs::path& path, const std::string& message) {
  engine::Log::Error("Error saving JSON data to ", path.string(), ": ", message,
                     "\nStack Trace: DataService::SaveJson");
}

namespace {

// Encrypts `json` and writes it atomically as `path`, creating the folder
// when it is missing. Nothing on success, else what went wrong.
std::optional<std::string> WriteEncrypted(const DataServiceKeys& keys, const std::string& json,
                                          const fs::path& path) {
  std::error_code ec;
  const fs::path folder = path.parent_path();
  if (!fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    if (ec) return "cannot create the folder: " + ec.message();
  }
  // The whole cipher text is built in memory before the file is touched, so a failed encryption
  // leaves the previous document in place.
  auto cipher = platform::crypto::Aes256CbcEncrypt(keys.key, keys.iv, json);
  if (!cipher) return std::string("encryption failed");
  std::string error;
  if (!platform::WriteFileAtomic(path, *cipher, &error)) return error;
  return std::nullopt;
}

}  // namespace

// Static and handed all it needs, so a queued job can run it without the service object.
std::optional<std::string> DataService::WriteIfChanged(const DataServiceKeys& keys,
                                                       const std::string& json,
                                                       const fs::path& path, KnownTexts& known) {
  if (known.Holds(path, json)) return std::nullopt;
  if (auto error = WriteEncrypted(keys, json, path)) {
    // After a failed write the remembered text is no longer relied on. The next save therefore
    // tries the disk again, even if its text equals the one remembered before.
    known.Forget(path);
    return error;
  }
  known.Remember(path, json);
  ++known.written;
  return std::nullopt;
}

bool DataService::EncryptData(const std::string& json, const fs::path& path) {
  if (!keys_) {
    LogSaveError(path, "the document key is not set up");
    return false;
  }
  if (auto error = WriteIfChanged(*keys_, json, path, *known_)) {
    LogSaveError(path, *error);
    return false;
  }
  return true;
}

// Needs a writer to be set; SaveJson checks that before calling. True means only that the job was
// queued, since a later failure shows up in the log and not in the result.
bool DataService::QueueSave(const fs::path& path, std::function<std::string()> makeText) {
  if (!keys_) {
    LogSaveError(path, "the document key is not set up");
    return false;
  }
  // The job owns copies of the key, path and text maker and shares the known texts, so it uses
  // nothing through `this` and stays valid if the service is destroyed first.
  writer_->Post([keys = *keys_, path, makeText = std::move(makeText), known = known_] {
    try {
      // makeText runs here, on the writer, so an exception from serialising has to be caught
      // inside the job; no caller is left to receive it.
      if (auto error = WriteIfChanged(keys, makeText(), path, *known)) LogSaveError(path, *error);
    } catch (const std::exception& e) {
      LogSaveError(path, e.what());
    }
  });
  return true;
}

std::optional<std::string> DataService::SealText(std::string_view plain) const {
  if (!keys_) {
    engine::Log::Error("Cannot seal a document: the document key is not set up");
    return std::nullopt;
  }
  auto cipher = platform::crypto::Aes256CbcEncrypt(keys_->key, keys_->iv, plain);
  if (!cipher) {
    engine::Log::Error("Cannot seal a document: encryption failed");
    return std::nullopt;
  }
  return platform::crypto::Base64Encode(*cipher);
}

std::optional<std::string> DataService::OpenSealedText(std::string_view sealed) const {
  if (!keys_) {
    engine::Log::Error("Cannot open a sealed document: the document key is not set up");
    return std::nullopt;
  }
  auto cipher = platform::crypto::Base64Decode(sealed);
  // Bad Base64 skips the decryption and ends as the same empty result, so one check below covers
  // both failures.
  auto plain =
      cipher ? platform::crypto::Aes256CbcDecrypt(keys_->key, keys_->iv, *cipher) : std::nullopt;
  if (!plain) engine::Log::Error("A sealed document does not open (not Base64 or another key)");
  return plain;
}

void DataService::RejectUnreadable(const fs::path& path, const std::string& message) {
  // When parsing fails, DecryptData has already remembered the text. Dropping it matters most if
  // the move fails: the bad file then still exists, and a save of equal text would be taken as
  // already done.
  known_->Forget(path);
  auto aside = platform::MoveAside(path, kCorruptSuffix);
  engine::Log::Error("could not read due to: ", message,
                     "\nAnd with stack trace: DataService::LoadJson(", path.string(), ")",
                     aside ? "\nThe file was kept as " + aside->string()
                           : std::string("\nThe file could not be moved aside"));
}

std::optional<std::string> DataService::DecryptData(const fs::path& path) {
  // A write still queued for this file must land before it is read back.
  if (writer_ != nullptr) writer_->WaitIdle();
  std::error_code ec;
  if (!fs::exists(path, ec)) return std::nullopt;
  // A missing key says nothing about the file itself, so the document stays where it is instead of
  // being set aside; the same holds for a failed read below.
  if (!keys_) {
    engine::Log::Error("could not read due to: the document key is not set up",
                       "\nAnd with stack trace: DataService::LoadJson(", path.string(), ")");
    return std::nullopt;
  }
  auto bytes = platform::ReadFileBytes(path);
  if (!bytes) {
    engine::Log::Error("could not read due to: the file cannot be read",
                       "\nAnd with stack trace: DataService::LoadJson(", path.string(), ")");
    return std::nullopt;
  }
  auto plain = platform::crypto::Aes256CbcDecrypt(keys_->key, keys_->iv, *bytes);
  if (!plain) {
    // CBC output with padding is a multiple of 16 bytes. A file of 40 bytes leaves 8 over and is
    // reported by its length, while one of 48 bytes gets the padding or key message.
    RejectUnreadable(path, bytes->size() % kIvSize != 0
                               ? "the file length is not a whole number of cipher blocks"
                               : "the file does not decrypt (bad padding or another key)");
    return std::nullopt;
  }
  // A document saved unchanged after loading need not be written again.
  known_->Remember(path, *plain);
  return plain;
}

}  // namespace game
