// Standings as others see them: a player's name without markup or control
// characters, capped, and ranks counted through the index agreeing with a
// plain sort of everyone.

#include "tools/backend/src/Standings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace localbackend::standings {
namespace {

// Each row pairs a stored name with what other players should see. Only the tags go and the text
// between them stays, so the script row still shows "alert(1)". The last row repeats a six-letter
// word six times and expects four, which puts the cap at 24 letters, not bytes.
TEST(Standings, NamesLoseMarkupAndControlsAndAreCapped) {
  struct Case {
    const char* raw;
    const char* shown;
  } cases[] = {
      {"آرش", "آرش"},
      {"<b>Bold</b> <color=red>X</color>", "Bold X"},
      {"a\nb\tc\x7f", "abc"},
      {"<script>alert(1)</script>", "alert(1)"},
      {"بازیکنبازیکنبازیکنبازیکنبازیکنبازیکن", "بازیکنبازیکنبازیکنبازیکن"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(CleanName(c.raw), c.shown);
  }
}

TEST(Standings, RanksThroughTheIndexMatchASortOfEveryone) {
  BackendStore store;
  ASSERT_TRUE(store.Open({}));
  constexpr ScoreTable kTable = {"scores", "period", "points"};
  ASSERT_TRUE(
      store.Apply({"CREATE TABLE scores (period TEXT, account_id TEXT, points INTEGER, "
                   "updated_ms INTEGER)",
                   "CREATE TABLE game_data (account_id TEXT, info TEXT)", RankingIndex(kTable)}));
  // 300 players with many equal scores, and two bots.
  store.With([](platform::db::Database& db) {
    // 37 and 50 share no factor, so each value from 0 to 49 falls to exactly six players. The
    // update time drops as i grows, so among equals the higher number ranks first: a277 leads the
    // six players on 49 points.
    for (int i = 0; i < 300; ++i)
      db.Prepare("INSERT INTO scores VALUES ('p', ?1, ?2, ?3)")
          .Bind(1, "a" + std::to_string(i))
          .Bind(2, int64_t((i * 37) % 50))
          .Bind(3, int64_t(1000 - i))
          .Run();
    return true;
  });
  std::vector<Entry> bots(2);
  // bot-0 ties with the best six players and must come seventh. bot-1 stands behind 180 players
  // and bot-0, so it counts towards ranks without showing in the top 100.
  bots[0] = {"bot-0", "b", 0, 0, 0, 49, true};
  bots[1] = {"bot-1", "b", 0, 0, 0, 20, true};
  // Everyone by hand: points, then players before bots, then earlier first.
  struct Row {
    std::string id;
    int64_t points;
    int64_t updated;
    bool bot;
  };
  std::vector<Row> all;
  for (int i = 0; i < 300; ++i)
    all.push_back({"a" + std::to_string(i), (i * 37) % 50, 1000 - i, false});
  all.push_back({"bot-0", 49, 0, true});
  all.push_back({"bot-1", 20, 0, true});
  // Player times are all different and the bots' points differ, so no two rows compare equal and
  // the expected order is unambiguous.
  std::stable_sort(all.begin(), all.end(), [](const Row& a, const Row& b) {
    if (a.points != b.points) return a.points > b.points;
    if (a.bot != b.bot) return !a.bot;
    return a.updated < b.updated;
  });
  for (const std::string account : {"a0", "a7", "a123", "a299", "nobody"}) {
    SCOPED_TRACE(account);
    const auto body = Ranked(store, kTable, "p", bots, account);
    ASSERT_EQ(body["top100"].size(), 100u);
    for (std::size_t i = 0; i < 100; ++i) EXPECT_EQ(body["top100"][i]["userId"], all[i].id);
    const auto it = std::find_if(all.begin(), all.end(),
                                 [&](const Row& r) { return !r.bot && r.id == account; });
    if (it != all.end()) {
      EXPECT_EQ(body["current"]["rank"], (it - all.begin()) + 1);
      EXPECT_EQ(body["current"]["tokenAmount"], it->points);
    } else {
      const auto scored =
          std::count_if(all.begin(), all.end(), [](const Row& r) { return r.points > 0; });
      // An account without a row ranks just behind everyone above zero: 49 values times six
      // players plus two bots is 296, so 297. a0 has a row with 0 points and takes its sorted
      // place instead, which is the last, 302.
      EXPECT_EQ(body["current"]["rank"], scored + 1);
    }
  }
}

}  // namespace
}  // namespace localbackend::standings
