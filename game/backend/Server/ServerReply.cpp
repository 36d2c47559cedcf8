/*
 * Parses the stored text_, as `text` is already moved from; text_ must be declared first.
 */
#include "game/backend/Server/ServerReply.h"

namespace game {

ServerReply::ServerReply(std::string text)
    : text_(std::move(text)),
      document_(std::make_shared<const platform::json::JsonDocument>(
          platform::json::ParseJsonDocument(text_))) {}

}  // namespace game
