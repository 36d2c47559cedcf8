// The content bundles: a static folder whose catalog.json lists every bundle
// with its file, size and SHA-256.
//   GET /content/catalog.json -> the catalog as it stands in the folder
//   GET /content/<file>       -> a file the catalog lists, nothing else
// The catalog is read again for every request, so a folder changed while the
// backend runs is served as it now is. A path outside the catalog, an unsafe
// path or a file whose size is not the listed one is refused: a request never
// reads outside the folder, and the game never gets bytes the catalog does
// not promise.

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "platform/content/ContentCatalog.h"
#include "platform/fs/AtomicFile.h"
#include "tools/backend/src/BackendFeatures.h"
#include "tools/backend/src/Envelope.h"

namespace localbackend {
namespace {

namespace fs = std::filesystem;
using platform::content::ContentCatalog;

// A catalog larger than this is not served (it lists a few hundred bundles).
constexpr std::uintmax_t kMaxCatalogBytes = 1 << 20;

class ContentFeature : public Feature {
 public:
  explicit ContentFeature(fs::path folder) : folder_(std::move(folder)) {}
  std::string Name() const override { return "content"; }

  void AddRoutes(RouteTable& routes, BackendStore&) override {
    routes.Get("/content/catalog.json", [this](const httplib::Request&, httplib::Response& res) {
      std::string text;
      if (!ReadCatalog(nullptr, &text)) return NotFound(res);
      res.set_content(text, "application/json");
    });
    routes.Get(R"(/content/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string file = req.matches[1];
      ContentCatalog catalog;
      if (!ContentCatalog::IsSafeRelativePath(file) || !ReadCatalog(&catalog, nullptr))
        return NotFound(res);
      const platform::content::BundleEntry* listed = nullptr;
      for (const auto& [key, entry] : catalog.Entries())
        if (entry.file == file) listed = &entry;
      if (listed == nullptr) return NotFound(res);
      const fs::path path = folder_ / file;
      std::error_code ec;
      if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) != listed->size) {
        engine::Log::Warning("Local backend: the bundle ", file,
                             " is missing or not the size its catalog lists");
        return NotFound(res);
      }
      auto bytes = platform::ReadFileBytes(path);
      if (!bytes) return NotFound(res);
      res.set_content(*bytes, "application/octet-stream");
    });
  }

 private:
  static void NotFound(httplib::Response& res) { ReplyJson(res, 404, {{"error", "not found"}}); }

  bool ReadCatalog(ContentCatalog* catalog, std::string* text) const {
    if (folder_.empty()) return false;
    const fs::path file = folder_ / "catalog.json";
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > kMaxCatalogBytes) return false;
    auto bytes = platform::ReadFileBytes(file);
    if (!bytes) return false;
    std::string error;
    auto parsed = ContentCatalog::Parse(*bytes, &error);
    if (!parsed) {
      engine::Log::Error("Local backend: the content catalog is unusable: ", error);
      return false;
    }
    if (catalog != nullptr) *catalog = std::move(*parsed);
    if (text != nullptr) *text = std::move(*bytes);
    return true;
  }

  fs::path folder_;
};

}  // namespace

std::unique_ptr<Feature> MakeContentFeature(std::filesystem::path folder) {
  return std::make_unique<ContentFeature>(std::move(folder));
}

}  // namespace localbackend
