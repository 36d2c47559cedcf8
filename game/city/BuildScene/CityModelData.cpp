/*
 * Turns a city bundle's JSON text into a CityModelData and puts it into the art slots. The Read
 * helpers throw a Problem at the first bad field, and ParseCityModel catches it and returns
 * nothing plus a message, so no half-read model gets out. FillCityArtSlots loads the bundles that
 * are on the device, parses them and stores the results. A slot is a std::any, and CityModelOf
 * finds the model only if it was stored as exactly a shared pointer to const CityModelData.
 */
#include "game/city/BuildScene/CityModelData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/core/config/ArtDataSO.h"
#include "platform/content/ContentSystem.h"

namespace game {
namespace {

// Carries the JSON path and the complaint from a reader to the catch in ParseCityModel, for
// example "$.landmarks[2].x" and "must be a number".
struct Problem {
  std::string path;
  std::string what;
};

engine::Color ReadColor(const nlohmann::json& object, const char* field, const std::string& path) {
  const auto it = object.find(field);
  if (it == object.end() || !it->is_string())
    throw Problem{path + "." + field, "must be a colour \"#rrggbb\""};
  const std::string text = it->get<std::string>();
  // Gives -1 for a character that is no hex digit. It does not check the index, so the length test
  // below has to come before the first call.
  auto hex = [&](std::size_t at) -> int {
    const char c = text[at];
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (text.size() != 7 || text[0] != '#')
    throw Problem{path + "." + field, "must be a colour \"#rrggbb\""};
  uint8_t parts[3];
  for (int i = 0; i < 3; ++i) {
    // Digit pairs start at index 1, after the '#'. In "#90a4ae" the second pair is 'a' and '4',
    // which gives 10 * 16 + 4 = 164.
    const int hi = hex(1 + 2 * std::size_t(i)), lo = hex(2 + 2 * std::size_t(i));
    if (hi < 0 || lo < 0) throw Problem{path + "." + field, "must be a colour \"#rrggbb\""};
    parts[i] = uint8_t(hi * 16 + lo);
  }
  return engine::Color{parts[0], parts[1], parts[2], 255};
}

float ReadNumber(const nlohmann::json& object, const char* field, const std::string& path,
                 float min, float max) {
  const auto it = object.find(field);
  if (it == object.end() || !it->is_number()) throw Problem{path + "." + field, "must be a number"};
  const double value = it->get<double>();
  // Both bounds are allowed. Written as a negated test, so that a NaN, which fails both
  // comparisons, is refused too.
  if (!(value >= min && value <= max))
    throw Problem{path + "." + field,
                  "must lie in " + std::to_string(int(min)) + ".." + std::to_string(int(max))};
  return float(value);
}

std::string ReadText(const nlohmann::json& object, const char* field, const std::string& path) {
  const auto it = object.find(field);
  if (it == object.end() || !it->is_string() || it->get<std::string>().empty())
    throw Problem{path + "." + field, "must be a non-empty text"};
  return it->get<std::string>();
}

}  // namespace

CityModelData CityModelData::Fallback(const std::string& name, std::size_t count) {
  CityModelData model;
  model.name = name;
  for (std::size_t i = 0; i < count; ++i) {
    Landmark landmark;
    landmark.name = "Landmark" + std::to_string(i + 1);
    const std::size_t perRow = 3;
    const std::size_t row = i / perRow, column = i % perRow;
    // Three landmarks to a row, odd rows shifted by half a column. Index 4 is row 1, column 1: x =
    // 200 + 340 + 170 = 710 and y = 760 + 280 = 1040.
    landmark.x = 200.0f + 340.0f * float(column) + (row % 2 ? 170.0f : 0.0f);
    landmark.y = 760.0f + 280.0f * float(row);
    landmark.width = 170;
    model.landmarks.push_back(landmark);
  }
  return model;
}

std::optional<CityModelData> ParseCityModel(std::string_view text, std::string* error) {
  // With exceptions switched off, malformed text yields a discarded value. That is not an object,
  // so a syntax error is reported by the first check below as "$: must be a JSON object".
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  try {
    if (!root.is_object()) throw Problem{"$", "must be a JSON object"};
    CityModelData model;
    model.name = ReadText(root, "name", "$");
    model.sky = ReadColor(root, "sky", "$");
    model.ground = ReadColor(root, "ground", "$");
    const auto landmarks = root.find("landmarks");
    if (landmarks == root.end() || !landmarks->is_array() || landmarks->empty())
      throw Problem{"$.landmarks", "must be a non-empty list"};
    for (std::size_t i = 0; i < landmarks->size(); ++i) {
      const nlohmann::json& item = (*landmarks)[i];
      const std::string path = "$.landmarks[" + std::to_string(i) + "]";
      if (!item.is_object()) throw Problem{path, "must be an object"};
      CityModelData::Landmark landmark;
      landmark.name = ReadText(item, "name", path);
      landmark.x = ReadNumber(item, "x", path, 0, 1080);
      landmark.y = ReadNumber(item, "y", path, 0, 1920);
      landmark.width = ReadNumber(item, "width", path, 40, 400);
      landmark.body = ReadColor(item, "body", path);
      landmark.roof = ReadColor(item, "roof", path);
      model.landmarks.push_back(landmark);
    }
    return model;
  } catch (const Problem& problem) {
    // Callers may pass a null error when they only need to know whether the text parsed.
    if (error) *error = problem.path + ": " + problem.what;
    return std::nullopt;
  }
}

std::any DecodeCityModelSlot(const platform::content::ContentAsset& asset, std::string* error) {
  auto model = ParseCityModel(asset.bytes, error);
  if (!model) return {};
  // The conversion to a pointer to const matters: std::any remembers the exact type, and a pointer
  // to a non-const model would not be found by CityModelOf.
  return std::shared_ptr<const CityModelData>(std::make_shared<CityModelData>(std::move(*model)));
}

std::shared_ptr<const CityModelData> CityModelOf(const std::any& cityPrefab) {
  // The pointer form of any_cast gives null for an empty slot or another type, where the reference
  // form would throw.
  if (const auto* model = std::any_cast<std::shared_ptr<const CityModelData>>(&cityPrefab))
    return *model;
  return nullptr;
}

namespace {

// A shipped bundle is read and checked within a few pumps.
std::shared_ptr<const platform::content::ContentAsset> LoadNow(
    platform::content::ContentSystem& content, const std::string& key, std::string* error) {
  // The number of pumps is bounded, so a bundle that is not ready is given up instead of waited
  // for. The error pointer is written without a check and must not be null.
  platform::content::ContentHandle handle = content.Load(key);
  for (int pump = 0; pump < 3 && !handle.IsDone(); ++pump) content.Pump();
  std::shared_ptr<const platform::content::ContentAsset> asset;
  if (!handle.IsDone()) {
    *error = "the bundle is not on the device";
  } else if (handle.Status() != platform::content::OperationStatus::Succeeded) {
    *error = handle.Error();
  } else {
    asset = handle.Result();
  }
  // The result is taken before the handle is released; the shared pointer then holds it for the
  // caller.
  handle.Release();
  return asset;
}

}  // namespace

void FillCityArtSlots(const config::ArtDataSO& art, platform::content::ContentSystem& content) {
  for (const auto& city : art.cityArtDatas) {
    // Only what is on the device: the rest is downloaded by the content
    // bundles' look-ahead and panel.
    if (!city.cityPrefab.has_value() && !city.cityAssetReference.empty() &&
        content.IsOnDevice(city.cityAssetReference)) {
      std::string error;
      if (auto asset = LoadNow(content, city.cityAssetReference, &error)) {
        if (auto model = ParseCityModel(asset->bytes, &error)) {
          city.cityPrefab = std::shared_ptr<const CityModelData>(
              std::make_shared<CityModelData>(std::move(*model)));
        }
      }
      // Reached by a failed load as well as a failed parse; both leave their reason in error. It
      // also covers slots that were skipped above only in so far as they were filled already.
      if (!city.cityPrefab.has_value())
        engine::Log::Error("City content: ", city.cityAssetReference, ": ", error, "; the city ",
                           city.cityName, " counts as not loaded");
    }
    // A board environment is a board bundle the board reads by its key.
    if (!city.cityBoardEnvironment.has_value() && !city.cityBoardAssetReference.empty() &&
        content.IsOnDevice(city.cityBoardAssetReference))
      city.cityBoardEnvironment = city.cityBoardAssetReference;
  }
  // Looks at the slot and not at the cause, so the built-in text steps in both for a first city
  // whose bundle is absent and for one whose bundle failed.
  if (!art.cityArtDatas.empty() && !art.cityArtDatas.front().cityPrefab.has_value()) {
    std::string error;
    if (auto model = ParseCityModel(ShippedFirstCityText(), &error)) {
      art.cityArtDatas.front().cityPrefab =
          std::shared_ptr<const CityModelData>(std::make_shared<CityModelData>(std::move(*model)));
      engine::Log::Warning("City content: the first city's model is the one built in");
    } else {
      engine::Log::Error("City content: the built-in first city is unreadable: ", error);
    }
  }
}

}  // namespace game
