#pragma once
// Building blocks shared by the preference-key accessors of DataManager: the
// saving rules, the text forms of dates, money, ticks and tile lists, and the
// names of the keys that are built from parts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"

namespace platform {
class PlayerPrefs;
}

namespace game::prefkeys {

// Whether a setter leaves its write in the store's buffer (flushed by the save
// cycle) or flushes the store itself right after writing.
enum class Saving { Buffered, AtOnce };

// The value a date key gives while it is missing.
enum class DateDefault { Now, NowMinusOneDay, MinValue };

inline constexpr std::string_view kDateFormat = "yyyy-MM-dd HH:mm:ss";

// Flushes the store when the rule says so.
void Commit(platform::PlayerPrefs& prefs, Saving saving);

// "yyyy-MM-dd HH:mm:ss" of the date as it stands (local time in the store).
std::string FormatDate(const engine::DateTime& date);
// The exact format above, as a local date of the given offset; nothing when
// the text does not match.
std::optional<engine::DateTime> ParseDate(std::string_view text, int utcOffsetMinutes);
// A date cut to whole seconds, as it reads back from the store.
engine::DateTime ToStoredPrecision(const engine::DateTime& date);
engine::DateTime DefaultDate(DateDefault which, const engine::Clock& clock);

// The date a key holds: nothing while the key is missing, and nothing when its
// text does not parse, which is logged as "Preference KEY holds no date
// ("TEXT"); " followed by `whenUnparsed`, what the caller does instead.
std::optional<engine::DateTime> ReadStoredDate(const platform::PlayerPrefs& prefs,
                                               const engine::Clock& clock, const std::string& key,
                                               std::string_view whenUnparsed);
// Reads a date key; a missing key or one whose text does not parse gets the
// default written first (a corrupt text is logged), so later reads agree.
engine::DateTime ReadDateStoringDefault(platform::PlayerPrefs& prefs, const engine::Clock& clock,
                                        const std::string& key, DateDefault fallback);
void WriteDate(platform::PlayerPrefs& prefs, const std::string& key, const engine::DateTime& date);

// Decimal digits only, the whole text, within the unsigned 64-bit range.
std::optional<uint64_t> ParseUnsigned64(std::string_view text);
// The signed 64-bit tick count of a date, in decimal.
std::string FormatTicks(const engine::DateTime& date);

// Tile lists: decimal integers joined by "_" (for example 3_17_28).
std::string JoinTiles(const std::vector<int>& tiles);
// Nothing when any part is not a whole 32-bit integer.
std::optional<std::vector<int>> SplitTiles(std::string_view text);

// city + "_" + building + suffix, suffix one of the three below.
inline constexpr std::string_view kLevelSuffix = "_Level";
inline constexpr std::string_view kDamagedSuffix = "_Damaged";
inline constexpr std::string_view kRivalIndexSuffix = "_RivalIndex";
std::string BuildingKey(std::string_view cityName, std::string_view buildingName,
                        std::string_view suffix);

// The name of a colour-tile colour by its value (Brown 0 ... DarkBlue 7); a
// value outside the eight is written as its number.
std::string ColorName(int colorValue);
// "Level" + colour name + index, for example LevelDarkBlue0.
std::string ColorTileKey(int colorValue, int index);
// "FinishedSurvey" + number, for example FinishedSurvey3.
std::string FinishedSurveyKey(int surveyNumber);
// "RollMatchNumber_" + number, for example RollMatchNumber_2.
std::string RollMatchNumberKey(int number);

// A calendar date as one integer yyyymmdd, for example 20260105.
int DateStamp(const engine::DateTime& date);

}  // namespace game::prefkeys

namespace game::prefkeys {

// The value of a key only when it is stored with that type (a key stored as
// another type, or missing, gives nothing).
std::optional<int> ReadStoredInt(const platform::PlayerPrefs& prefs, const std::string& key);
std::optional<std::string> ReadStoredText(const platform::PlayerPrefs& prefs,
                                          const std::string& key);

}  // namespace game::prefkeys

namespace game::prefkeys {

// Walks the weights in order, adding each one's share of their total to a
// running sum, and gives the index of the first entry at which `r` lies below
// the sum (or, when `inclusive`, at or below it). Nothing when no entry
// qualifies or the total is not positive.
std::optional<std::size_t> PickByRunningShare(const std::vector<float>& weights, float r,
                                              bool inclusive);

// a + b held within the 32-bit range.
int SaturatingAdd(int a, int64_t b);
// `value` read from `what` (a key or a record's field), held within
// [min, max]: a value outside (a damaged or edited save) is logged and
// clamped.
int64_t InRange(int64_t value, int64_t min, int64_t max, const std::string& what);
// Adds `amount` to an integer key (0 while missing), held within the 32-bit
// range.
void AddTo(platform::PlayerPrefs& prefs, const std::string& key, int64_t amount);

}  // namespace game::prefkeys
