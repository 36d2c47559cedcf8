// The version check: GET /v0/version -> {"MinVersion": n, "MaxVersion": n,
// "PackageName": "..."}, a plain object without the envelope, answered from
// the backend's configuration file (read again for every request, so it can be
// changed while the backend runs). Without the file every version may play:
// {"MinVersion": 0, "MaxVersion": 0, "PackageName": ""}. A file that is not
// such an object answers 503, as a backend that cannot say would.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/fs/AtomicFile.h"
#include "tools/backend/src/BackendFeatures.h"
#include "tools/backend/src/Envelope.h"

namespace localbackend {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kMaxConfigBytes = 4096;

class VersionFeature : public Feature {
 public:
  explicit VersionFeature(fs::path file) : file_(std::move(file)) {}
  std::string Name() const override { return "version"; }

  void AddRoutes(RouteTable& routes, BackendStore&) override {
    routes.Get("/v0/version", [this](const httplib::Request&, httplib::Response& res) {
      nlohmann::ordered_json reply = {{"MinVersion", 0}, {"MaxVersion", 0}, {"PackageName", ""}};
      std::error_code ec;
      if (!file_.empty() && fs::exists(file_, ec)) {
        std::string why;
        if (!Read(reply, &why)) {
          engine::Log::Error("Local backend: ", file_.string(), ": ", why);
          return ReplyJson(res, 503, {{"error", "version configuration unusable"}});
        }
      }
      res.set_content(reply.dump(), "application/json");
    });
  }

 private:
  bool Read(nlohmann::ordered_json& reply, std::string* why) const {
    std::error_code ec;
    if (fs::file_size(file_, ec) > kMaxConfigBytes) return *why = "larger than 4 KB", false;
    auto bytes = platform::ReadFileBytes(file_);
    if (!bytes) return *why = "unreadable", false;
    const auto json = nlohmann::json::parse(*bytes, nullptr, false);
    if (!json.is_object()) return *why = "not a JSON object", false;
    for (const char* field : {"MinVersion", "MaxVersion"}) {
      if (!json.contains(field)) continue;
      if (!json[field].is_number_integer())
        return *why = std::string(field) + " is no integer", false;
      reply[field] = json[field].get<int>();
    }
    if (json.contains("PackageName")) {
      if (!json["PackageName"].is_string()) return *why = "PackageName is no text", false;
      reply["PackageName"] = json["PackageName"];
    }
    return true;
  }

  fs::path file_;
};

}  // namespace

std::unique_ptr<Feature> MakeVersionFeature(std::filesystem::path configFile) {
  return std::make_unique<VersionFeature>(std::move(configFile));
}

}  // namespace localbackend
