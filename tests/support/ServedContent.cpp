/*
 * Fills a data folder's content cache from the source tree, using the catalog to decide which
 * bundles to copy and what to call them.
 */
#include "tests/support/ServedContent.h"

#include "platform/content/ContentCatalog.h"

namespace testsupport {

namespace fs = std::filesystem;

fs::path ServedContentDir() {
  return fs::path(GAME_SOURCE_DIR) / "tools" / "backend" / "content";
}

void PlaceServedContentInCache(const fs::path& dataDir) {
  const fs::path cache = dataDir / "ContentCache";
  fs::create_directories(cache);
  auto catalog = platform::content::ContentCatalog::Load(ServedContentDir() / "catalog.json");
  // Without a readable catalog the cache folder is left as it is, with no error raised.
  if (!catalog) return;
  // Cached bundles are named by hash plus the original extension: a file "a.bin" with sha256
  // "12ef" becomes "12ef.bin". Overwriting lets the same folder be prepared twice.
  for (const auto& [key, entry] : catalog->Entries())
    fs::copy_file(ServedContentDir() / entry.file,
                  cache / (entry.sha256 + fs::path(entry.file).extension().string()),
                  fs::copy_options::overwrite_existing);
  fs::copy_file(ServedContentDir() / "catalog.json", cache / "catalog.json",
                fs::copy_options::overwrite_existing);
}

}  // namespace testsupport
