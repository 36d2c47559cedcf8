// content-catalog FOLDER: writes FOLDER/catalog.json anew from the files in
// FOLDER, keeping the keys and dependencies the old catalog gave them. Run it
// on assets/content after changing a shipped bundle.

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/content/ContentCatalog.h"
#include "platform/fs/AtomicFile.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: content-catalog FOLDER\n");
    return 2;
  }
  namespace fs = std::filesystem;
  using platform::content::ContentCatalog;
  const fs::path folder = argv[1];
  const fs::path catalogFile = folder / "catalog.json";
  std::string error;
  ContentCatalog previous;
  if (fs::exists(catalogFile)) {
    auto loaded = ContentCatalog::Load(catalogFile, &error);
    if (!loaded) {
      std::fprintf(stderr, "error: %s: %s\n", catalogFile.c_str(), error.c_str());
      return 1;
    }
    previous = std::move(*loaded);
  }
  auto scanned = ContentCatalog::Scan(folder, previous, &error);
  if (!scanned) {
    std::fprintf(stderr, "error: %s\n", error.c_str());
    return 1;
  }
  if (!platform::WriteFileAtomic(catalogFile, scanned->ToJson() + "\n", &error)) {
    std::fprintf(stderr, "error: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s: %zu bundles\n", catalogFile.c_str(), scanned->Size());
  return 0;
}
