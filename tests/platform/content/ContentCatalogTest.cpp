/*
 * Checks how a bundle catalog is parsed, written back and ordered by dependency. Catalogs are
 * built either as JSON text for Parse or entry by entry through Add, and no bundle file is opened,
 * so the sizes and hashes only need the right form. Closure is the main subject: it turns the
 * wanted keys into a load order, or refuses with a reason in the error text.
 */
#include "platform/content/ContentCatalog.h"

#include <gtest/gtest.h>

namespace platform::content {
namespace {

// Sixty-four hex digits, the length of a SHA-256 in text form.
const std::string kSha(64, 'a');

std::string Bundle(const std::string& fields) {
  return R"({"bundles":[{)" + fields + "}]}";
}

TEST(ContentCatalog, ParsesAndWritesTheFormat) {
  auto catalog = ContentCatalog::Parse(
      R"({"version":1,"bundles":[
        {"key":"Board_City0","file":"boards/city0.json","size":12,"sha256":")" +
      std::string(64, 'A') + R"(","dependencies":["Common"]},
        {"key":"Common","file":"common.png","size":0,"sha256":")" +
      kSha + R"("}]})");
  ASSERT_TRUE(catalog);
  ASSERT_EQ(catalog->Size(), 2u);
  const BundleEntry* board = catalog->Find("Board_City0");
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->sha256, kSha) << "hex is kept in lower case";
  EXPECT_EQ(board->dependencies, std::vector<std::string>{"Common"});
  // The two written texts are compared with each other, not with the input, whose spacing and
  // upper case hash need not come back.
  auto again = ContentCatalog::Parse(catalog->ToJson());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->ToJson(), catalog->ToJson());
}

TEST(ContentCatalog, RejectsEntriesThatBreakTheRules) {
  // Leaves out "file", so that each case can append its own path and break one rule only.
  const std::string good = R"("key":"k","size":1,"sha256":")" + kSha + R"(")";
  const std::pair<std::string, std::string> cases[] = {
      {"not json", "{"},
      {"no list", R"({"bundles":{}})"},
      {"no key", Bundle(R"("file":"a.json","size":1,"sha256":")" + kSha + R"(")")},
      {"climbing out", Bundle(good + R"(,"file":"../secrets.json")")},
      {"absolute", Bundle(good + R"(,"file":"/etc/passwd")")},
      {"url in name", Bundle(good + R"(,"file":"http://evil/x")")},
      {"backslash", Bundle(good + R"(,"file":"a\\b.json")")},
      {"query", Bundle(good + R"(,"file":"a.json?x=1")")},
      {"negative size", Bundle(R"("key":"k","file":"a","size":-1,"sha256":")" + kSha + R"(")")},
      {"short hash", Bundle(R"("key":"k","file":"a","size":1,"sha256":"abc")")},
      {"bad deps", Bundle(good + R"(,"file":"a","dependencies":"b")")},
      {"twice", R"({"bundles":[{"key":"k","file":"a","size":1,"sha256":")" + kSha +
                    R"("},{"key":"k","file":"b","size":1,"sha256":")" + kSha + R"("}]})"},
  };
  for (const auto& [name, text] : cases) {
    // A new string for each case, so the check for a reason cannot pass on text left by the case
    // before.
    std::string error;
    EXPECT_FALSE(ContentCatalog::Parse(text, &error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

// A key comes after all its dependencies and appears once, even when several bundles need it. For
// city1 the walk gives common, then city1_tex, whose own need for common is already met, then
// city1; city2 adds only itself.
TEST(ContentCatalog, ClosurePutsDependenciesFirstOnceAndFindsProblems) {
  ContentCatalog catalog;
  auto add = [&](std::string key, std::vector<std::string> deps) {
    catalog.Add({key, key + ".json", 1, kSha, std::move(deps)});
  };
  add("city1", {"common", "city1_tex"});
  add("city2", {"common"});
  add("city1_tex", {"common"});
  add("common", {});
  add("loop_a", {"loop_b"});
  add("loop_b", {"loop_a"});
  add("broken", {"missing"});
  auto order = catalog.Closure({"city1", "city2"});
  ASSERT_TRUE(order);
  EXPECT_EQ(*order, (std::vector<std::string>{"common", "city1_tex", "city1", "city2"}));
  std::string error;
  EXPECT_FALSE(catalog.Closure({"loop_a"}, &error));
  EXPECT_NE(error.find("cycle"), std::string::npos);
  EXPECT_FALSE(catalog.Closure({"broken"}, &error));
  EXPECT_NE(error.find("missing (needed by broken)"), std::string::npos) << error;
  EXPECT_FALSE(catalog.Closure({"nope"}, &error));
}

TEST(ContentCatalog, ClosureWalksAChainFarDeeperThanTheCallStack) {
  // A catalog from outside can chain any number of bundles.
  constexpr int kDepth = 200000;
  auto key = [](int i) { return "b" + std::to_string(i); };
  ContentCatalog chain;
  // Each bundle needs the one after it and the last needs none, so the order has to come out
  // reversed: b199999 first, b0 last.
  for (int i = 0; i < kDepth; ++i)
    chain.Add({key(i), key(i) + ".json", 1, kSha,
               i + 1 < kDepth ? std::vector<std::string>{key(i + 1)} : std::vector<std::string>{}});
  auto order = chain.Closure({key(0)});
  ASSERT_TRUE(order);
  ASSERT_EQ(order->size(), std::size_t(kDepth));
  EXPECT_EQ(order->front(), key(kDepth - 1));
  EXPECT_EQ(order->back(), key(0));

  // The same chain closed into a loop at its end is refused.
  chain.Add({key(kDepth - 1), "last.json", 1, kSha, {key(0)}});
  // Adding a key again replaces its entry, so b199999 now needs b0. From b5 the walk runs up to
  // b199999, on to b0 and through b4 back to b5, which is the key the message names.
  std::string error;
  EXPECT_FALSE(chain.Closure({key(5)}, &error));
  EXPECT_NE(error.find("dependency cycle through b5"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform::content
