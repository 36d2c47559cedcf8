/*
 * Turns dates, numbers and tile lists into preference values and back, and builds the names of
 * composed keys. The readers give an empty optional for a missing or malformed value, which leaves
 * the fallback to the caller; ReadDateStoringDefault instead writes its default and returns it.
 * Nothing here keeps state: the store and the clock are passed in. Writes stay unflushed until
 * Commit is called with AtOnce or the caller saves.
 */
#include "game/core/GamePlay/Management/DataManagerKeysStore.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "engine/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game::prefkeys {

void Commit(platform::PlayerPrefs& prefs, Saving saving) {
  if (saving == Saving::AtOnce) prefs.Save();
}

std::string FormatDate(const engine::DateTime& date) {
  return date.ToString(kDateFormat);
}

// The text carries no zone, so the caller's offset is attached to the result. A save read under
// another offset keeps its wall-clock time.
std::optional<engine::DateTime> ParseDate(std::string_view text, int utcOffsetMinutes) {
  auto parsed = engine::DateTime::ParseExact(text, kDateFormat);
  if (!parsed) return std::nullopt;
  return parsed->WithKind(engine::DateTimeKind::Local, utcOffsetMinutes);
}

engine::DateTime ToStoredPrecision(const engine::DateTime& date) {
  // Dropping the remainder cuts to the whole second: 12:00:05.75 becomes 12:00:05.
  const int64_t ticks = date.Ticks() - date.Ticks() % engine::TimeSpan::TicksPerSecond;
  // The date is rebuilt from bare ticks, so its offset has to be attached again.
  return engine::DateTime::FromTicks(ticks, date.Kind())
      .WithKind(date.Kind(), date.OffsetMinutes());
}

engine::DateTime DefaultDate(DateDefault which, const engine::Clock& clock) {
  switch (which) {
    case DateDefault::Now:
      return clock.Now();
    case DateDefault::NowMinusOneDay:
      return clock.Now().AddDays(-1);
    case DateDefault::MinValue:
      break;
  }
  return engine::DateTime::MinValue().WithKind(engine::DateTimeKind::Local,
                                               clock.UtcOffsetMinutes());
}

// A missing key gives nothing silently; a key that is present with unreadable text, even empty
// text, also logs a warning.
std::optional<engine::DateTime> ReadStoredDate(const platform::PlayerPrefs& prefs,
                                               const engine::Clock& clock, const std::string& key,
                                               std::string_view whenUnparsed) {
  if (!prefs.HasKey(key)) return std::nullopt;
  const std::string text = prefs.GetString(key, "");
  auto stored = ParseDate(text, clock.UtcOffsetMinutes());
  if (!stored) {
    engine::Log::Warning("Preference ", key, " holds no date (\"", text, "\"); ", whenUnparsed);
  }
  return stored;
}

engine::DateTime ReadDateStoringDefault(platform::PlayerPrefs& prefs, const engine::Clock& clock,
                                        const std::string& key, DateDefault fallback) {
  if (auto stored = ReadStoredDate(prefs, clock, key, "it starts again from its default")) {
    return *stored;
  }
  // Cut before writing, so this first call returns the same second that later reads parse from the
  // text.
  const engine::DateTime value = ToStoredPrecision(DefaultDate(fallback, clock));
  WriteDate(prefs, key, value);
  return value;
}

void WriteDate(platform::PlayerPrefs& prefs, const std::string& key, const engine::DateTime& date) {
  prefs.SetString(key, FormatDate(date));
}

std::optional<uint64_t> ParseUnsigned64(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // Signs, spaces and other non-digits are refused here; leading zeros pass, so "007" gives 7.
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Digits alone can still overflow: 18446744073709551616 is one past the limit and gives nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string FormatTicks(const engine::DateTime& date) {
  return std::to_string(date.Ticks());
}

// An empty list gives an empty text, which SplitTiles refuses, so callers must handle that case
// themselves.
std::string JoinTiles(const std::vector<int>& tiles) {
  std::string text;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    if (i > 0) text += '_';
    text += std::to_string(tiles[i]);
  }
  return text;
}

std::optional<std::vector<int>> SplitTiles(std::string_view text) {
  std::vector<int> tiles;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('_', start);
    const std::string_view part =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    int value = 0;
    auto [last, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // An empty part fails the whole text, so "3__28" and "3_17_" give nothing rather than a
    // shorter list.
    if (part.empty() || error != std::errc() || last != part.data() + part.size()) {
      return std::nullopt;
    }
    tiles.push_back(value);
    // The last part has no separator after it; the check comes after the push so that this part is
    // kept.
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return tiles;
}

std::string BuildingKey(std::string_view cityName, std::string_view buildingName,
                        std::string_view suffix) {
  std::string key;
  key.reserve(cityName.size() + buildingName.size() + suffix.size() + 1);
  key.append(cityName).append("_").append(buildingName).append(suffix);
  return key;
}

std::string ColorName(int colorValue) {
  // The order is part of the saved key names: moving an entry would make ColorTileKey look up
  // another colour's tiles.
  static constexpr std::array<std::string_view, 8> kNames = {
      "Brown", "LightBlue", "Pink", "Orange", "Red", "Yellow", "Green", "DarkBlue"};
  if (colorValue >= 0 && colorValue < static_cast<int>(kNames.size())) {
    return std::string(kNames[static_cast<std::size_t>(colorValue)]);
  }
  return std::to_string(colorValue);
}

std::string ColorTileKey(int colorValue, int index) {
  return "Level" + ColorName(colorValue) + std::to_string(index);
}

std::string FinishedSurveyKey(int surveyNumber) {
  return "FinishedSurvey" + std::to_string(surveyNumber);
}

std::string RollMatchNumberKey(int number) {
  return "RollMatchNumber_" + std::to_string(number);
}

// Month and day take two decimal places each, so stamps sort by date: 5 January 2026 is 20260000 +
// 100 + 5 = 20260105.
int DateStamp(const engine::DateTime& date) {
  return date.Year() * 10000 + date.Month() * 100 + date.Day();
}

}  // namespace game::prefkeys

namespace game::prefkeys {

// The store gives the default for a missing key or one of another type; two
// different defaults that come back alike prove a stored value.
std::optional<int> ReadStoredInt(const platform::PlayerPrefs& prefs, const std::string& key) {
  // A stored 0 comes back as 0 from both reads, while a missing key gives 0 and then 1; this tells
  // the two apart.
  const int first = prefs.GetInt(key, 0);
  if (first != prefs.GetInt(key, 1)) return std::nullopt;
  return first;
}

std::optional<std::string> ReadStoredText(const platform::PlayerPrefs& prefs,
                                          const std::string& key) {
  std::string first = prefs.GetString(key, "0");
  if (first != prefs.GetString(key, "1")) return std::nullopt;
  return first;
}

}  // namespace game::prefkeys

namespace game::prefkeys {

std::optional<std::size_t> PickByRunningShare(const std::vector<float>& weights, float r,
                                              bool inclusive) {
  float total = 0;
  for (float weight : weights) total += weight;
  // Written as a negation so that a NaN total is refused too, before it is used as a divisor.
  if (!(total > 0)) return std::nullopt;
  float running = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    running += weights[i] / total;
    // The flag matters only on a boundary: with weights 1 and 3 and r = 0.25, the sum after the
    // first entry is 0.25, so inclusive picks index 0 and exclusive picks index 1.
    if (inclusive ? r <= running : r < running) return i;
  }
  return std::nullopt;
}

// Requires min <= max, as std::clamp does.
int64_t InRange(int64_t value, int64_t min, int64_t max, const std::string& what) {
  if (value >= min && value <= max) return value;
  const int64_t held = std::clamp(value, min, max);
  engine::Log::Warning("Saved ", what, " = ", value, " lies outside ", min, " to ", max, "; ", held,
                       " is used");
  return held;
}

// Stops at the limit instead of wrapping: 2147483000 + 1000 gives 2147483647. The first clamp
// allows the full distance between the two int limits, so it does not change the result.
int SaturatingAdd(int a, int64_t b) {
  constexpr int64_t kMax = std::numeric_limits<int>::max();
  constexpr int64_t kMin = std::numeric_limits<int>::min();
  // Clamp b first so the 64-bit sum itself cannot overflow.
  const int64_t sum = int64_t(a) + std::clamp(b, kMin - kMax, kMax - kMin);
  return static_cast<int>(std::clamp(sum, kMin, kMax));
}

// Reads, adds and writes back without flushing. A key of another type reads as 0, so its old value
// is replaced.
void AddTo(platform::PlayerPrefs& prefs, const std::string& key, int64_t amount) {
  prefs.SetInt(key, SaturatingAdd(prefs.GetInt(key, 0), amount));
}

}  // namespace game::prefkeys
