/*
 * Checks loading a shared library by a list of candidate names and looking up its functions by
 * symbol name. Find fills a typed function pointer, or sets it to null, and error() keeps the
 * reason for the failure.
 */
#include "engine/core/SharedLibrary.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SharedLibrary, FindsFunctionsAndNamesWhatIsMissing) {
  SharedLibrary math({"libno-such-math.so.9", "libm.so.6"});
  ASSERT_TRUE(math.opened()) << "the first name that opens is taken";
  double (*cosine)(double) = nullptr;
  math.Find(cosine, "cos");
  ASSERT_NE(cosine, nullptr);
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);

  // The first function missing is the one named; what follows still resolves.
  void (*missing)() = nullptr;
  math.Find(missing, "no_such_function_here");
  math.Find(cosine, "cos");
  EXPECT_EQ(missing, nullptr);
  EXPECT_NE(cosine, nullptr);
  EXPECT_EQ(math.error(), "libm.so.6 lacks no_such_function_here");

  SharedLibrary absent({"libno-such-library.so.0"});
  EXPECT_FALSE(absent.opened());
  // The pointer still holds the function from the other library, so this also shows that a failed
  // Find overwrites it.
  absent.Find(cosine, "cos");
  EXPECT_EQ(cosine, nullptr);
  // Only the prefix is compared, since the loader's own message follows it.
  EXPECT_EQ(absent.error().rfind("libno-such-library.so.0 cannot be loaded: ", 0), 0u)
      << absent.error();
}

}  // namespace
}  // namespace engine
