/*
 * Reads, writes, rebuilds and orders the list of content bundles. Parse checks each entry before
 * Add puts it into the key-sorted map; Scan builds the same kind of map from the files in a
 * folder, taking keys and dependencies from an earlier catalog. Closure then walks the
 * dependencies to give an order for fetching. Each of these returns nothing on the first failure
 * and puts the reason into `error` when the caller passed one.
 */
#include "platform/content/ContentCatalog.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "platform/crypto/Crypto.h"
#include "platform/fs/AtomicFile.h"

namespace platform::content {
namespace {

// Lowers A-F in place while checking, so a catalog may use either case and the stored hash still
// has the one form that is compared as text later. After a false result the text may be partly
// lowered; Parse drops the entry then.
bool IsHex64(std::string& text) {
  if (text.size() != 64) return false;
  for (char& c : text) {
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

bool ContentCatalog::IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  std::size_t start = 0;
  // For "a/b" (size 3) the parts are [0,1) and [2,3); then start becomes 4 and the loop ends. The
  // last part has no slash after it, so its end is clamped to the size.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    // An empty part comes from a doubled slash, as in "a//b". Only a whole part of ".." is
    // refused; "a..b" passes.
    if (part.empty() || part == "." || part == "..") return false;
    // The ASCII ranges are spelled out, so the result does not depend on the locale; backslashes,
    // colons and spaces are refused.
    for (char c : part) {
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '_' || c == '-';
      if (!ok) return false;
    }
    start = end + 1;
  }
  return true;
}

std::optional<ContentCatalog> ContentCatalog::Parse(std::string_view text, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<ContentCatalog> {
    if (error != nullptr) *error = std::move(why);
    return std::nullopt;
  };
  // With exceptions turned off, malformed text gives a discarded value instead of a throw.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return fail("the catalog is not a JSON object");
  const auto bundles = root.find("bundles");
  if (bundles == root.end() || !bundles->is_array()) return fail("the catalog has no bundle list");
  ContentCatalog catalog;
  for (std::size_t i = 0; i < bundles->size(); ++i) {
    const nlohmann::json& item = (*bundles)[i];
    const std::string where = "bundle " + std::to_string(i);
    if (!item.is_object()) return fail(where + " is not an object");
    BundleEntry entry;
    const auto key = item.find("key");
    const auto file = item.find("file");
    const auto size = item.find("size");
    const auto sha = item.find("sha256");
    if (key == item.end() || !key->is_string() || key->get<std::string>().empty())
      return fail(where + ": missing key");
    entry.key = key->get<std::string>();
    const std::string named = where + " (" + entry.key + ")";
    if (file == item.end() || !file->is_string() || !IsSafeRelativePath(file->get<std::string>()))
      return fail(named + ": missing or unsafe file name");
    entry.file = file->get<std::string>();
    // Negative numbers, fractions and quoted numbers fail this test, so the conversion below
    // cannot wrap.
    if (size == item.end() || !size->is_number_unsigned()) return fail(named + ": bad size");
    entry.size = size->get<std::uint64_t>();
    if (sha == item.end() || !sha->is_string()) return fail(named + ": missing sha256");
    entry.sha256 = sha->get<std::string>();
    if (!IsHex64(entry.sha256)) return fail(named + ": sha256 is not 64 hex digits");
    // The list is optional. Whether the named keys exist is not checked here, since a dependency
    // may be listed further down; Closure finds the unknown ones.
    if (const auto deps = item.find("dependencies"); deps != item.end()) {
      if (!deps->is_array()) return fail(named + ": dependencies must be a list");
      for (const auto& dep : *deps) {
        if (!dep.is_string() || dep.get<std::string>().empty())
          return fail(named + ": a dependency is not a key");
        entry.dependencies.push_back(dep.get<std::string>());
      }
    }
    // Checked before Add, which would silently replace the first entry.
    if (catalog.Find(entry.key) != nullptr) return fail(named + ": key listed twice");
    catalog.Add(std::move(entry));
  }
  return catalog;
}

std::optional<ContentCatalog> ContentCatalog::Load(const std::filesystem::path& file,
                                                   std::string* error) {
  auto bytes = ReadFileBytes(file);
  if (!bytes) {
    if (error != nullptr) *error = "cannot read " + file.string();
    return std::nullopt;
  }
  return Parse(*bytes, error);
}

std::string ContentCatalog::ToJson() const {
  // The ordered type keeps the fields in the order written, and the map yields the entries by key,
  // so equal catalogs give equal text.
  nlohmann::ordered_json bundles = nlohmann::ordered_json::array();
  for (const auto& [key, e] : entries_)
    bundles.push_back({{"key", e.key},
                       {"file", e.file},
                       {"size", e.size},
                       {"sha256", e.sha256},
                       {"dependencies", e.dependencies}});
  return nlohmann::ordered_json{{"version", 1}, {"bundles", bundles}}.dump(2);
}

std::optional<ContentCatalog> ContentCatalog::Scan(const std::filesystem::path& folder,
                                                   const ContentCatalog& previous,
                                                   std::string* error) {
  namespace fs = std::filesystem;
  auto fail = [&](std::string why) -> std::optional<ContentCatalog> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // The pointers lead into `previous`, which has to stay unchanged during the scan.
  std::map<std::string, const BundleEntry*> byFile;
  for (const auto& [key, entry] : previous.Entries()) byFile[entry.file] = &entry;

  std::vector<std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string file = fs::relative(it->path(), folder, ec).generic_string();
    // Only the catalog at the top of the folder is left out; a "sub/catalog.json" counts as a
    // bundle.
    if (file != "catalog.json") files.push_back(file);
  }
  if (ec) return fail("cannot list " + folder.string() + ": " + ec.message());
  // Directory order is unspecified; sorting makes the outcome repeatable, including which of two
  // files with one key is reported.
  std::sort(files.begin(), files.end());

  ContentCatalog catalog;
  for (const std::string& file : files) {
    if (!IsSafeRelativePath(file)) return fail(file + ": not a plain relative file name");
    auto bytes = ReadFileBytes(folder / file);
    if (!bytes) return fail(file + ": cannot be read");
    BundleEntry entry;
    if (auto known = byFile.find(file); known != byFile.end()) {
      // The old entry supplies the key and the dependencies; its size and hash are replaced below.
      entry = *known->second;
    } else {
      // The folder is not part of the key: "boards/city0.json" becomes "city0", so "a/x.json" and
      // "b/x.png" would clash.
      entry.key = fs::path(file).stem().string();
    }
    entry.file = file;
    entry.size = bytes->size();
    entry.sha256 = crypto::ToHex(crypto::Sha256(*bytes));
    if (catalog.Find(entry.key) != nullptr)
      return fail(file + ": a second file of key " + entry.key);
    catalog.Add(std::move(entry));
  }
  return catalog;
}

void ContentCatalog::Add(BundleEntry entry) {
  // Copied first, because the entry is moved from in the next statement. An entry already under
  // the key is replaced, which lets a server entry override a shipped one.
  std::string key = entry.key;
  entries_[key] = std::move(entry);
}

const BundleEntry* ContentCatalog::Find(std::string_view key) const {
  // The pointer given out leads into the map and holds until the entry is removed or the catalog
  // is assigned or destroyed; adding other keys does not move it.
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

std::optional<std::vector<std::string>> ContentCatalog::Closure(
    const std::vector<std::string>& keys, std::string* error) const {
  auto fail = [&](std::string why) -> std::optional<std::vector<std::string>> {
    if (error != nullptr) *error = std::move(why);
    return std::nullopt;
  };
  // A depth-first walk with its own stack, so a long chain of dependencies
  // needs no deeper call stack. A key is "visiting" while it is on the stack;
  // meeting it again there is a cycle.
  struct Frame {
    const BundleEntry* entry;
    std::size_t next = 0;  // the next dependency to visit
  };
  std::vector<std::string> order;
  std::set<std::string, std::less<>> done;
  std::set<std::string, std::less<>> visiting;
  std::vector<Frame> stack;
  for (const auto& root : keys) {
    if (done.count(root) != 0) continue;
    const BundleEntry* rootEntry = Find(root);
    if (rootEntry == nullptr) return fail("unknown content key " + root);
    stack.push_back({rootEntry});
    visiting.insert(root);
    while (!stack.empty()) {
      Frame& top = stack.back();
      // A key is written out once its last dependency is done. With A needing B and C, and B
      // needing C, the order is C, B, A.
      if (top.next == top.entry->dependencies.size()) {
        visiting.erase(top.entry->key);
        done.insert(top.entry->key);
        order.push_back(top.entry->key);
        stack.pop_back();
        continue;
      }
      // The index moves on before the push, so the frame resumes with the following dependency.
      // `dep` refers into the catalog entry, not the frame, and survives growth of the stack.
      const std::string& dep = top.entry->dependencies[top.next++];
      if (done.count(dep) != 0) continue;
      if (visiting.count(dep) != 0) return fail("dependency cycle through " + dep);
      const BundleEntry* entry = Find(dep);
      if (entry == nullptr)
        return fail("unknown content key " + dep + " (needed by " + top.entry->key + ")");
      visiting.insert(dep);
      stack.push_back({entry});  // `top` is not used after this
    }
  }
  return order;
}

}  // namespace platform::content
