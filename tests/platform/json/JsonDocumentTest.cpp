#include "platform/json/JsonDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::json {
namespace {

std::string Nested(int depth, const std::string& inside = "1") {
  return std::string(depth, '[') + inside + std::string(depth, ']');
}

TEST(JsonDocument, ParsesWhatIsWellFormedAndShallowAndSaysWhyOtherwise) {
  struct Case {
    std::string text;
    bool ok;
    const char* why;  // a part of the error
  };
  const Case cases[] = {
      {R"({"succeed":true,"data":{"a":[1,2]}})", true, ""},
      {Nested(kMaxDocumentDepth), true, ""},
      {Nested(kMaxDocumentDepth + 1), false, "nested deeper than 64"},
      // Objects count as arrays do.
      {std::string(kMaxDocumentDepth + 1, '{') + "}", false, "nested deeper"},
      // A bracket in a string is text, an escaped quote does not end the string.
      {R"({"a":")" + std::string(200, '[') + R"(\"[[["})", true, ""},
      // A hostile text too deep is refused before any parse, even when it is cut.
      {Nested(100000).substr(0, 150000), false, "nested deeper"},
      {"{\"a\":", false, "parse error"},
      {"<html>oops</html>", false, "parse error"},
      {"", false, "parse error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    const JsonDocument document = ParseJsonDocument(c.text);
    EXPECT_EQ(document.Ok(), c.ok) << document.error;
    EXPECT_NE(document.error.find(c.why), std::string::npos) << document.error;
    if (!c.ok) {
      EXPECT_TRUE(document.value.is_null());
    }
  }
  EXPECT_EQ(ParseJsonDocument(R"({"a":[1,{"b":"c"}]})").value["a"][1]["b"], "c");
}

}  // namespace
}  // namespace platform::json
