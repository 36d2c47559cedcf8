#pragma once
// A JSON text parsed once, to be handed on whole: a reply is parsed on the
// HTTP client's worker and read on the frame loop. Once made, a document is
// never changed, so it may be read from any thread that holds it.

#include <memory>
#include <string>
#include <string_view>

#include "platform/json/Json.h"

namespace platform::json {

// The deepest nesting of arrays and objects a parsed document may have: more
// is refused before parsing, so nothing walking a document recurses deeper.
constexpr int kMaxDocumentDepth = 64;

struct JsonDocument {
  Json value;         // null when the text did not parse
  std::string error;  // why the text did not parse ("" when it did)

  bool Ok() const { return error.empty(); }
};

// Whether the arrays and objects of JSON `text` nest at most `maxDepth` deep
// (brackets inside strings do not count). A scan of the text, not a parse.
bool JsonDepthWithin(std::string_view text, int maxDepth);

// `text` parsed, or the reason it was refused: malformed, or nested deeper
// than `maxDepth`.
JsonDocument ParseJsonDocument(std::string_view text, int maxDepth = kMaxDocumentDepth);

}  // namespace platform::json
