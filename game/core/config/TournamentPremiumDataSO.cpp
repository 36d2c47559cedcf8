/*
 * Loads the crown contest prizes from an ObjectReader and can rebuild them from the authoring
 * text. FillData cuts the text into lines, each line into three parts at '+', and each part into
 * words, then turns the numbers found there into one cash, one dice and one album reward. The
 * small helpers below do the cutting and the strict number parsing.
 */
#include "game/core/config/TournamentPremiumDataSO.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, TournamentPremiumDataSO::RankReward& v);

void ReadFields(ObjectReader& r, TournamentPremiumDataSO::RankReward& v) {
  r.Field("rank", v.rank);
  r.Field("rewards", v.rewards);
}

void ReadFields(ObjectReader& r, TournamentPremiumDataSO& v) {
  r.Field("rankRewards", v.rankRewards);
  r.Field("text", v.text);
}

namespace {

// Also strips '\r', so lines cut at '\n' from text with Windows line ends compare cleanly; blank
// input gives an empty string.
std::string Trim(std::string_view s) {
  const auto begin = s.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  const auto end = s.find_last_not_of(" \t\r");
  return std::string(s.substr(begin, end - begin + 1));
}

// Keeps empty parts: "a\n" gives "a" and "", and an empty input gives one empty part.
std::vector<std::string> Split(std::string_view s, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto pos = s.find(separator, start);
    parts.push_back(Trim(s.substr(start, pos == std::string_view::npos ? pos : pos - start)));
    if (pos == std::string_view::npos) break;
    start = pos + 1;
  }
  return parts;
}

// Accepts a number only if it uses up the whole text: "12x", an empty text and a value too large
// for int all give nullopt.
std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  const auto* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Drops the empty parts Split yields for runs of spaces.
std::vector<std::string> Tokens(const std::string& part) {
  std::vector<std::string> tokens;
  for (auto& t : Split(part, ' '))
    if (!t.empty()) tokens.push_back(t);
  return tokens;
}

}  // namespace

void TournamentPremiumDataSO::FillData() {
  rankRewards.clear();
  const auto lines = Split(text, '\n');
  for (std::size_t i = 0; i < lines.size(); ++i) {
    RankReward rank;
    rank.rank = std::to_string(i + 1);
    const std::string& line = lines[i];
    if (line != "_") {
      const auto parts = Split(line, '+');
      std::optional<int> percent, package, dice, album;
      if (parts.size() == 3) {
        const auto cash = Tokens(parts[0]);
        const auto diceTokens = Tokens(parts[1]);
        const auto albumTokens = Tokens(parts[2]);
        if (!cash.empty() && !cash.front().empty()) {
          // Cuts the last character, the percent sign, off the first word: "120% pack 3" gives
          // percent 120 and package 3.
          percent = ParseInt(cash.front().substr(0, cash.front().size() - 1));
          package = ParseInt(cash.back());
        }
        if (!diceTokens.empty()) dice = ParseInt(diceTokens.front());
        if (!albumTokens.empty()) album = ParseInt(albumTokens.front());
      }
      // The ranges guard the casts below: package 3 becomes enum value 2, and album 1 becomes 0.
      if (percent && package && dice && album && *package >= 1 && *package <= 6 && *album >= 1 &&
          *album <= 4) {
        engine::Log::Error("cashMulti: ", *percent / 100.0f, ", cashPacakge: ", *package,
                           ", diceAmount: ", *dice, ", albumIndex: ", *album);
        rank.rewards.push_back(CashReward{0, static_cast<StoreCashPackage>(*package - 1),
                                          static_cast<float>(*percent) / 100.0f});
        rank.rewards.push_back(DiceReward{*dice});
        rank.rewards.push_back(AlbumReward{static_cast<AlbumType>(*album - 1)});
      } else {
        engine::Log::Error("TournamentPremiumDataSO::FillData: cannot read line ", i + 1, ": ",
                           line);
      }
    }
    // Added even when the line gave no rewards, so later lines keep their rank.
    rankRewards.push_back(std::move(rank));
  }
}

}  // namespace game::config
