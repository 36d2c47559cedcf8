#pragma once
// The list of content bundles: for each key its file, size, SHA-256 and the keys
// it depends on. Stored as JSON:
//   {"version": 1, "bundles": [{"key": "Board_City0", "file": "boards/city0.json",
//     "size": 1234, "sha256": "<64 hex digits>", "dependencies": ["Board_Common"]}]}
// File names are relative paths of plain characters; bundles are data
// (pictures, board and city descriptions), never code.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::content {

struct BundleEntry {
  std::string key;
  std::string file;
  std::uint64_t size = 0;
  std::string sha256;  // lower-case hex
  std::vector<std::string> dependencies;
};

class ContentCatalog {
 public:
  // Nothing (and `error` set) for malformed text or an entry that breaks the rules.
  static std::optional<ContentCatalog> Parse(std::string_view text, std::string* error = nullptr);
  static std::optional<ContentCatalog> Load(const std::filesystem::path& file,
                                            std::string* error = nullptr);
  std::string ToJson() const;
  // The catalog of the files in `folder` as they are now: every file below it
  // but catalog.json, with its size and SHA-256. A file listed in `previous`
  // keeps its key and dependencies; a new one is keyed by its name without the
  // extension. Nothing (and `error` set) for an unreadable file, an unsafe
  // name or two files of one key.
  static std::optional<ContentCatalog> Scan(const std::filesystem::path& folder,
                                            const ContentCatalog& previous,
                                            std::string* error = nullptr);

  void Add(BundleEntry entry);
  const BundleEntry* Find(std::string_view key) const;
  // The keys and everything they depend on, each once, dependencies before
  // their dependants. Nothing for an unknown key or a dependency cycle.
  std::optional<std::vector<std::string>> Closure(const std::vector<std::string>& keys,
                                                  std::string* error = nullptr) const;
  std::size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  const std::map<std::string, BundleEntry, std::less<>>& Entries() const { return entries_; }

  // A relative path of letters, digits, '.', '_', '-' and '/', without "..".
  static bool IsSafeRelativePath(std::string_view path);

 private:
  std::map<std::string, BundleEntry, std::less<>> entries_;
};

}  // namespace platform::content
