// Fuzz target: the content catalog.
// Input: the text of a catalog. A catalog that reads names only safe relative
// files, writes itself back as the same catalog, and closes over every key
// with dependencies first (or refuses a cycle or an unknown key).

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/content/ContentCatalog.h"

using platform::content::ContentCatalog;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzsupport::Quiet();
  std::string error;
  auto catalog = ContentCatalog::Parse(fuzzsupport::AsText(data, size), &error);
  if (!catalog) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::vector<std::string> keys;
  for (const auto& [key, entry] : catalog->Entries()) {
    if (!ContentCatalog::IsSafeRelativePath(entry.file)) std::abort();
    keys.push_back(key);
  }
  auto again = ContentCatalog::Parse(catalog->ToJson());
  if (!again || again->ToJson() != catalog->ToJson()) std::abort();

  auto order = catalog->Closure(keys, &error);
  if (!order) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::set<std::string> seen;
  for (const auto& key : *order) {
    const auto* entry = catalog->Find(key);
    if (entry == nullptr || !seen.insert(key).second) std::abort();
    for (const auto& dep : entry->dependencies)
      if (seen.count(dep) == 0) std::abort();  // a dependency comes first
  }
  if (seen.size() != keys.size()) std::abort();
  return 0;
}
