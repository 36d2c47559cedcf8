/*
 * Parses a JSON text after a quick scan of its nesting; either refusal leaves a null value and a
 * reason.
 */
#include "platform/json/JsonDocument.h"

namespace platform::json {

bool JsonDepthWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With maxDepth 1, "[1]" passes and "[[1]]" stops at its second bracket.
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      // Bracket kinds are not matched here; unbalanced text is left for the parser to reject.
      --depth;
    }
  }
  return true;
}

JsonDocument ParseJsonDocument(std::string_view text, int maxDepth) {
  JsonDocument document;
  if (!JsonDepthWithin(text, maxDepth)) {
    document.error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    return document;
  }
  try {
    document.value = Json::parse(text);
  } catch (const Json::exception& e) {
    document.value = nullptr;
    document.error = e.what();
  }
  return document;
}

}  // namespace platform::json
