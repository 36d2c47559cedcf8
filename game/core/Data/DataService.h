#pragma once
// Encrypted JSON documents in the data folder. A document is one file
// "<name>.json": the record as indented JSON (two spaces, UTF-8 without a
// byte-order mark), encrypted with AES-256-CBC and PKCS7 padding, written raw
// (no header, no stored IV). The key and IV are build settings.
//
// Writes go through the atomic file write, so a crash leaves the old or the new
// document. A save whose JSON text is what the file already holds (as this
// service last wrote or read it) writes nothing. A file that fails to decrypt or parse is moved
// aside (kept with the suffix ".corrupt"), logged, and loads as missing. Errors are logged, never
// thrown, except ArgumentError for a bad document name.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/json/Json.h"

namespace platform {
class BackgroundWriter;
}

namespace game {

// The raw AES-256 key (32 bytes) and IV (16 bytes).
struct DataServiceKeys {
  std::string key;
  std::string iv;
};

// Decodes a Base64 key (44 characters) and IV (24 characters). Nothing, with an
// error log that never shows the values, when either is not valid.
std::optional<DataServiceKeys> DecodeDataServiceKeys(std::string_view keyBase64,
                                                     std::string_view ivBase64);
// The key and IV this build was configured with (see game/CMakeLists.txt).
std::optional<DataServiceKeys> BuildDataServiceKeys();

// Raised to the caller for an empty document name (or one that is not a plain
// file name); every other failure is logged and reported by the result.
class ArgumentError : public std::invalid_argument {
 public:
  ArgumentError(const std::string& message, std::string paramName)
      : std::invalid_argument(message), paramName_(std::move(paramName)) {}
  const std::string& paramName() const { return paramName_; }

 private:
  std::string paramName_;
};

class DataService {
 public:
  // Suffix of a document file that could not be read and was kept aside.
  static constexpr const char* kCorruptSuffix = ".corrupt";

  explicit DataService(std::filesystem::path folder,
                       std::optional<DataServiceKeys> keys = BuildDataServiceKeys());
  ~DataService();
  DataService(const DataService&) = delete;
  DataService& operator=(const DataService&) = delete;

  // With a writer set, SaveJson takes a copy of the document and returns; the
  // JSON text, the encryption and the write run on the writer, in the order
  // the saves were made (the frame does neither the serialising nor the disk
  // work). A failure there is logged.
  void SetBackgroundWriter(platform::BackgroundWriter* writer) { writer_ = writer; }
  platform::BackgroundWriter* backgroundWriter() const { return writer_; }

  const std::filesystem::path& folder() const { return folder_; }

  // Writes `data` (the JSON text null when it holds nothing) as the file of
  // `fileName`, unless the file holds that text already. True when written,
  // unchanged (or queued); false after a logged failure. The document type
  // must be copyable (it is copied when a writer is set).
  template <typename T>
  bool SaveJson(const std::shared_ptr<T>& data, const std::string& fileName);

  // Reads the file of `fileName`: nothing when it is missing (no log), holds
  // the JSON text null or empty text, or cannot be read (logged; the file is
  // kept aside when it fails to decrypt or parse).
  template <typename T>
  std::shared_ptr<T> LoadJson(const std::string& fileName);

  // Deletes temporaries a crash left behind during a write; call at start-up.
  int RemoveLeftovers() const;

  // Text encrypted with the document key, as Base64, for a document that has to
  // live outside its file for a while (the commit journal); nothing (logged)
  // without a key. OpenSealedText reverses it; nothing (logged) for text that
  // is not such a seal.
  std::optional<std::string> SealText(std::string_view plain) const;
  std::optional<std::string> OpenSealedText(std::string_view sealed) const;

  // The full path of a document; raises ArgumentError for a bad name.
  std::filesystem::path GetPath(const std::string& fileName) const;

  // Files written since the service was made (a queued save counts once it
  // has been written).
  std::size_t DocumentsWritten() const;

 private:
  struct KnownTexts;
  // Writes `json` as `path` unless the file holds it already; what went
  // wrong, if anything.
  static std::optional<std::string> WriteIfChanged(const DataServiceKeys& keys,
                                                   const std::string& json,
                                                   const std::filesystem::path& path,
                                                   KnownTexts& known);

  bool EncryptData(const std::string& json, const std::filesystem::path& path);
  // Runs `makeText`, the encryption and the write on the background writer.
  bool QueueSave(const std::filesystem::path& path, std::function<std::string()> makeText);
  // The decrypted text; nothing when missing or unreadable (logged, kept aside).
  std::optional<std::string> DecryptData(const std::filesystem::path& path);
  static void LogSaveError(const std::filesystem::path& path, const std::string& message);
  void RejectUnreadable(const std::filesystem::path& path, const std::string& message);
  static std::string Serialize(const platform::json::OrderedJson& json);
  static platform::json::Json Parse(std::string_view text);

  std::filesystem::path folder_;
  std::optional<DataServiceKeys> keys_;
  platform::BackgroundWriter* writer_ = nullptr;
  // Shared with the saves queued on the writer.
  std::shared_ptr<KnownTexts> known_;
};

template <typename T>
bool DataService::SaveJson(const std::shared_ptr<T>& data, const std::string& fileName) {
  const std::filesystem::path path = GetPath(fileName);
  if (writer_ != nullptr) {
    std::shared_ptr<const T> snapshot = data ? std::make_shared<const T>(*data) : nullptr;
    return QueueSave(path, [snapshot] {
      return snapshot ? Serialize(platform::json::OrderedJson(*snapshot)) : std::string("null");
    });
  }
  std::string text;
  try {
    text = data ? Serialize(platform::json::OrderedJson(*data)) : std::string("null");
  } catch (const std::exception& e) {
    LogSaveError(path, e.what());
    return false;
  }
  return EncryptData(text, path);
}

template <typename T>
std::shared_ptr<T> DataService::LoadJson(const std::string& fileName) {
  const std::filesystem::path path = GetPath(fileName);
  std::optional<std::string> text = DecryptData(path);
  if (!text) return nullptr;
  try {
    platform::json::Json json = Parse(*text);
    if (json.is_null()) return nullptr;
    auto document = std::make_shared<T>();
    platform::json::ReadValue(json, *document);
    return document;
  } catch (const std::exception& e) {
    RejectUnreadable(path, e.what());
    return nullptr;
  }
}

}  // namespace game
