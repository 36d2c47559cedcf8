// The rules of the shop's special packs, free reward and slider that need no
// game: the season of a date, the free reward's album pack, a swipe's page,
// the countdown texts.

#include <gtest/gtest.h>

#include "game/shop/Shop/ShopSpecialOfferController.h"
#include "game/shop/Shop/ShopSpecialOfferView.h"
#include "game/shop/SpecialOffer/MixedOffer/MixedOfferView.h"

namespace gametest {
namespace {

using game::ShopSpecialOfferController;
using game::ShopSpecialOfferView;
using game::config::AlbumType;
using game::config::SeasonType;
using Theme = game::config::ShopDataSO::SeasonTheme;

// Only the season and its start are set, since the season lookup is tested on nothing else; the
// theme's other fields keep their defaults.
Theme ThemeOf(SeasonType season, int month, int day) {
  Theme theme;
  theme.season = season;
  theme.seasonDateRange = {month, day};
  return theme;
}

engine::DateTime Day(int month, int day) {
  return engine::DateTime(2027, month, day, 10, 0, 0);
}

TEST(ShopSeasonTest, TheSeasonIsTheLatestStartOnOrBeforeTodayElseTheLastTheme) {
  // Winter is last in the asset's order though its start is not the latest.
  const std::vector<Theme> themes = {ThemeOf(SeasonType::Nowruz, 3, 21),
                                     ThemeOf(SeasonType::Spring, 4, 5),
                                     ThemeOf(SeasonType::Winter, 12, 22)};
  // Each start is tried on its own day and on the day before. 21 December still gives Spring,
  // whose start of 5 April is the latest one reached. 1 January and 20 March come before all three
  // starts of the year, so they take the last theme, Winter, which began the December before.
  const std::vector<std::tuple<int, int, SeasonType>> table = {
      {3, 21, SeasonType::Nowruz},  {4, 4, SeasonType::Nowruz},   {4, 5, SeasonType::Spring},
      {12, 21, SeasonType::Spring}, {12, 22, SeasonType::Winter}, {1, 1, SeasonType::Winter},
      {3, 20, SeasonType::Winter},
  };
  for (const auto& [month, day, season] : table)
    EXPECT_EQ(ShopSpecialOfferController::SetupActiveSeason(themes, Day(month, day)), season)
        << month << "/" << day;

  // The asset's order does not decide among the starts.
  const std::vector<Theme> shuffled = {ThemeOf(SeasonType::Spring, 4, 5),
                                       ThemeOf(SeasonType::Winter, 12, 22),
                                       ThemeOf(SeasonType::Nowruz, 3, 21)};
  EXPECT_EQ(ShopSpecialOfferController::SetupActiveSeason(shuffled, Day(4, 4)), SeasonType::Nowruz);
  // The fallback goes by position, not by date: the same 1 January gave Winter above and gives
  // Nowruz here. For January to look right, the asset has to end with the season that runs over
  // the new year.
  EXPECT_EQ(ShopSpecialOfferController::SetupActiveSeason(shuffled, Day(1, 1)), SeasonType::Nowruz)
      << "before every start: the asset's last theme";
}

TEST(ShopFreeRewardAlbumTest, TheDrawsPickThePackKindByTheRunningSumsOfTheWeights) {
  ShopSpecialOfferController::FreeRewardItem item;
  item.containAlbumChance = 1;
  // The running sums are 0.5, 0.8, 0.95 and 1.0, and a draw takes the first kind whose sum it does
  // not exceed: 0.5 is still Basic, 0.6 is Standard, 0.82 is Pro, 0.99 and 1.0 are Golden.
  item.albumTypeChance = {0.5f, 0.3f, 0.15f, 0.05f};
  const std::vector<std::pair<float, std::optional<AlbumType>>> table = {
      {0.0f, AlbumType::Basic}, {0.5f, AlbumType::Basic},   {0.6f, AlbumType::Standard},
      {0.82f, AlbumType::Pro},  {0.99f, AlbumType::Golden}, {1.0f, AlbumType::Golden},
  };
  for (const auto& [r2, kind] : table)
    EXPECT_EQ(ShopSpecialOfferController::PickFreeRewardAlbum(item, 0.5f, r2), kind) << r2;

  item.containAlbumChance = 0.3f;
  EXPECT_EQ(ShopSpecialOfferController::PickFreeRewardAlbum(item, 0.31f, 0.1f), std::nullopt)
      << "r1 above the chance: no pack";
  // The chance is inclusive: a first draw of exactly 0.3 still gets a pack, where 0.31 got none.
  EXPECT_EQ(ShopSpecialOfferController::PickFreeRewardAlbum(item, 0.3f, 0.1f), AlbumType::Basic);
  // These weights add up to 0.6 and are not scaled up to 1, so a second draw of 0.7 passes the
  // last sum and finds no kind.
  item.albumTypeChance = {0.2f, 0.2f, 0.1f, 0.1f};
  EXPECT_EQ(ShopSpecialOfferController::PickFreeRewardAlbum(item, 0.1f, 0.7f), std::nullopt)
      << "r2 above the weights' total: no pack";
}

TEST(ShopSliderTest, PagesSitAtEqualStepsAndASwipeMovesOnePageByDistanceOrSpeed) {
  for (const auto& [i, position] :
       std::vector<std::pair<int, float>>{{0, 0.0f}, {1, 1.0f / 3}, {2, 2.0f / 3}, {3, 1.0f}})
    EXPECT_FLOAT_EQ(ShopSpecialOfferView::PagePosition(i, 4), position);
  // With one page there are no steps to divide the slider by, so the position must come out as 0
  // and not as a division by zero.
  EXPECT_EQ(ShopSpecialOfferView::PagePosition(3, 1), 0.0f);

  // From page 1 of 4 (a page is a third of the slider).
  const float w = 1.0f / 3;
  // A swipe turns the page from 0.15 of a page or a speed of 300. With an offset, its sign gives
  // the direction: 0.05 at 400 goes on to page 2. With no offset the speed decides, with the
  // opposite sign: 400 goes back to page 0 and -400 on to page 2.
  struct Swipe {
    float offset;  // in page widths
    float velocity;
    int page;
  };
  const std::vector<Swipe> table = {
      {0.10f, 0, 1},     {-0.10f, 0, 1}, {0.20f, 0, 2},   {-0.20f, 0, 0}, {0.05f, 400, 2},
      {-0.05f, -400, 0}, {0.0f, 400, 0}, {0.0f, -400, 2}, {0.0f, 100, 1}, {0.10f, 299, 1},
  };
  for (const Swipe& s : table)
    EXPECT_EQ(ShopSpecialOfferView::DragTarget(4, 1, w * (1 + s.offset), s.velocity, 0.15f, 300),
              s.page)
        << s.offset << " " << s.velocity;
  // 1.2 lies 0.6 of a page past the last page's position of 1.0, far enough to turn, so only the
  // clamp keeps the result at 3.
  EXPECT_EQ(ShopSpecialOfferView::DragTarget(4, 3, 1.2f, 0, 0.15f, 300), 3) << "held at the last";
  EXPECT_EQ(ShopSpecialOfferView::DragTarget(4, 0, -0.2f, 0, 0.15f, 300), 0) << "held at the first";
  EXPECT_EQ(ShopSpecialOfferView::DragTarget(1, 0, 0.5f, 900, 0.15f, 300), 0);
}

TEST(ShopCountdownTextTest, TheFreeRewardShowsHoursAndMinutesRoundedToTheNextTick) {
  using engine::TimeSpan;
  auto hms = [](int h, int m, int s) { return TimeSpan::FromSeconds(h * 3600 + m * 60 + s); };
  // Seconds round the minutes up: 2:30:20 reads 31 minutes and changes in 20 s, while a whole
  // minute holds for 60 s. 1:59:40 carries into a full 2 hours, and a part that is zero is left
  // out.
  const std::vector<std::tuple<TimeSpan, std::string, double>> table = {
      {hms(2, 30, 20), "2س 31د", 20},
      {hms(1, 59, 40), "2س", 40},
      {hms(0, 45, 0), "45د", 60},
      {hms(2, 0, 0), "2س", 60},
      {hms(0, 0, 50), "1د", 50},
      // A wait of a day or more keeps its days as hours.
      {hms(26, 10, 0), "26س 10د", 60},
      {hms(24, 0, 0), "24س", 60},
  };
  for (const auto& [remaining, text, tick] : table) {
    double next = 0;
    EXPECT_EQ(ShopSpecialOfferView::FreeRewardCountdownText(remaining, &next), text) << text;
    EXPECT_EQ(next, tick) << text;
  }
}

TEST(MixedOfferCountdownTest, HoursAndMinutesWhileThereAreHoursElseMinutesAndSeconds) {
  using engine::TimeSpan;
  // Here the seconds are cut off, not rounded up: 1:04:59 reads 4 minutes. Zero minutes stay in
  // the text, as the 25 hours below show.
  EXPECT_EQ(game::MixedOfferView::PanelTimeText(TimeSpan::FromSeconds(3600 + 4 * 60 + 59)),
            "1 ساعت 4 دقیقه");
  EXPECT_EQ(game::MixedOfferView::PanelTimeText(TimeSpan::FromSeconds(5 * 60 + 30)),
            "5 دقیقه 30 ثانیه");
  EXPECT_EQ(game::MixedOfferView::PanelTimeText(TimeSpan::FromHours(25)), "25 ساعت 0 دقیقه")
      << "a day or more keeps its days as hours";
}

}  // namespace
}  // namespace gametest
