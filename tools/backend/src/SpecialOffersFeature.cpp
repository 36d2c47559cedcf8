// The online offers: GET /v0/special-offers -> "data": {"specialOffers": [...]},
// the day's packs of every player segment, for a logged-in caller. They come
// from special-offers.json in the backend's data folder (read again for every
// request, so it can be changed while the backend runs), an object with the
// list under "specialOffers"; without the file the backend offers one pack
// for each segment. A file that is too large or not such an object answers
// 503, as a backend that cannot say would.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/fs/AtomicFile.h"
#include "tools/backend/src/Accounts.h"
#include "tools/backend/src/BackendFeatures.h"
#include "tools/backend/src/Envelope.h"

namespace localbackend {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kMaxConfigBytes = 64 * 1024;
constexpr std::size_t kMaxPacks = 64;

// One pack a segment: a cash share of the second shop pack, dice, a quarter
// of an hour of board rush and a standard album pack, four hours at most.
nlohmann::ordered_json DefaultOffers() {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const char* segment : {"F0M0", "F1M1", "F1M2", "F2M1", "F2M2"}) {
    list.push_back({{"userType", segment},
                    {"sku", std::string("online_") + segment},
                    {"rewards",
                     {{"cash", {{"storeIndex", 2}, {"multiplier", 1.0}}},
                      {"dice", 60},
                      {"powerUps", {{{"type", 4}, {"duration", 15}}}},
                      {"albumPacks", {2}}}},
                    {"price", 29000},
                    {"time", 240},
                    {"limit", 2},
                    {"discount", 50},
                    {"theme", 1}});
  }
  return list;
}

class SpecialOffersFeature : public Feature {
 public:
  explicit SpecialOffersFeature(fs::path file) : file_(std::move(file)) {}
  std::string Name() const override { return "special-offers"; }

  void AddRoutes(RouteTable& routes, BackendStore& store) override {
    routes.Get("/v0/special-offers",
               [this, &store](const httplib::Request& req, httplib::Response& res) {
                 if (!RequireAccount(store, req, res)) return;
                 nlohmann::ordered_json offers = DefaultOffers();
                 std::error_code ec;
                 if (!file_.empty() && fs::exists(file_, ec)) {
                   std::string why;
                   if (!Read(offers, &why)) {
                     engine::Log::Error("Local backend: ", file_.string(), ": ", why);
                     return ReplyJson(res, 503, {{"error", "special offers unusable"}});
                   }
                 }
                 ReplyOk(res, {{"specialOffers", offers}});
               });
  }

 private:
  bool Read(nlohmann::ordered_json& offers, std::string* why) const {
    std::error_code ec;
    if (fs::file_size(file_, ec) > kMaxConfigBytes) return *why = "larger than 64 KB", false;
    auto bytes = platform::ReadFileBytes(file_);
    if (!bytes) return *why = "unreadable", false;
    auto json = nlohmann::ordered_json::parse(*bytes, nullptr, false);
    if (!json.is_object() || !json.contains("specialOffers") || !json["specialOffers"].is_array())
      return *why = "not an object with a \"specialOffers\" list", false;
    if (json["specialOffers"].size() > kMaxPacks) return *why = "more than 64 packs", false;
    for (const auto& pack : json["specialOffers"])
      if (!pack.is_object()) return *why = "a pack is not an object", false;
    offers = std::move(json["specialOffers"]);
    return true;
  }

  fs::path file_;
};

}  // namespace

std::unique_ptr<Feature> MakeSpecialOffersFeature(std::filesystem::path configFile) {
  return std::make_unique<SpecialOffersFeature>(std::move(configFile));
}

}  // namespace localbackend
