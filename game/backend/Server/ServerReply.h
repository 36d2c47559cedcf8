#pragma once
// A backend reply as a success callback gets it: the text and its document.
// The pipeline's replies come parsed (once, by the HTTP client's worker, off
// the frame loop); a reply made from a text alone (a test's, a stored one) is
// parsed where it is made. A callback that keeps or logs only the text may
// take it as a `const std::string&`.

#include <memory>
#include <string>
#include <utility>

#include "platform/json/JsonDocument.h"

namespace game {

class ServerReply {
 public:
  // `text` parsed here.
  ServerReply(std::string text);  // NOLINT(google-explicit-constructor)
  ServerReply(const char* text) : ServerReply(std::string(text)) {}  // NOLINT
  // `text` with the document already parsed from it (never null).
  ServerReply(std::string text, std::shared_ptr<const platform::json::JsonDocument> document)
      : text_(std::move(text)), document_(std::move(document)) {}

  const std::string& Text() const { return text_; }
  operator const std::string&() const { return text_; }  // NOLINT(google-explicit-constructor)
  // The parsed document: null when the text did not parse (Error() says why).
  const platform::json::Json& Document() const { return document_->value; }
  bool Parsed() const { return document_->Ok(); }
  const std::string& Error() const { return document_->error; }

 private:
  std::string text_;
  std::shared_ptr<const platform::json::JsonDocument> document_;
};

}  // namespace game
