// The local backend's content folder and version check: only what the
// catalog lists is served, never a path outside the folder nor a file that is
// not the size its catalog says; the version answer comes from the backend's
// configuration file.

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/content/ContentCatalog.h"
#include "tests/support/BackendFixture.h"
#include "tests/support/TempDir.h"

namespace backendtest {
namespace {

namespace fs = std::filesystem;

TEST(ContentAndVersionTest, OnlyCatalogedBundlesOfTheFolderAreServed) {
  testsupport::TempDir folder{"served-content"};
  fs::create_directories(folder.path() / "cities");
  std::ofstream(folder.path() / "cities" / "City_A.json") << R"({"name":"A"})";
  // Listed, then grown behind the catalog's back.
  std::ofstream(folder.path() / "cities" / "City_B.json") << R"({"name":"B"})";
  auto withB = platform::content::ContentCatalog::Scan(folder.path(), {});
  ASSERT_TRUE(withB);
  std::ofstream(folder.path() / "catalog.json") << withB->ToJson();
  std::ofstream(folder.path() / "cities" / "City_B.json", std::ios::app) << "padding";
  // In the folder but not in the catalog.
  std::ofstream(folder.path() / "secret.txt") << "not listed";

  testsupport::TestBackend::Options options;
  options.contentDir = folder.path();
  testsupport::TestBackend backend(options);
  ASSERT_TRUE(backend.Start());
  httplib::Client client("127.0.0.1", backend.Server().Port());
  struct Case {
    const char* path;
    int status;
  };
  const Case cases[] = {
      {"/content/catalog.json", 200},
      {"/content/cities/City_A.json", 200},
      {"/content/cities/City_B.json", 404},  // not the listed size
      {"/content/secret.txt", 404},
      {"/content/../CMakeLists.txt", 404},
      {"/content/%2e%2e/%2e%2e/etc/passwd", 404},
      {"/content/cities/Missing.json", 404},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto res = client.Get(c.path);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status);
  }
  EXPECT_EQ(client.Get("/content/cities/City_A.json")->body, R"({"name":"A"})");
}

TEST(ContentAndVersionTest, TheVersionAnswerComesFromTheConfiguration) {
  testsupport::TestBackend backend;
  ASSERT_TRUE(backend.Start());
  httplib::Client client("127.0.0.1", backend.Server().Port());
  auto read = [&](int* status) {
    auto res = client.Get("/v0/version");
    *status = res ? res->status : 0;
    return res ? nlohmann::json::parse(res->body, nullptr, false) : nlohmann::json();
  };
  int status = 0;
  EXPECT_EQ(read(&status)["MinVersion"], 0) << "without a file every version plays";
  EXPECT_EQ(status, 200);
  std::ofstream(backend.DataDir() / "version.json")
      << R"({"MinVersion": 42, "MaxVersion": 45, "PackageName": "ir.example.game"})";
  const auto reply = read(&status);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(reply["MinVersion"], 42);
  EXPECT_EQ(reply["MaxVersion"], 45);
  EXPECT_EQ(reply["PackageName"], "ir.example.game");
  EXPECT_FALSE(reply.contains("succeed")) << "a plain object, not the envelope";
  std::ofstream(backend.DataDir() / "version.json", std::ios::trunc) << R"({"MinVersion": "x"})";
  read(&status);
  EXPECT_EQ(status, 503);
}

}  // namespace
}  // namespace backendtest
