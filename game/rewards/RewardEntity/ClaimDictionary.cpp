/*
 * Looks up one typed value in a claim dictionary for a reward's Claim. A missing key and a value
 * of another type both log under the caller's name and give an empty optional.
 */
#include "game/rewards/RewardEntity/ClaimDictionary.h"

#include "engine/core/Log.h"

namespace game {

template <typename T>
std::optional<T> ReadClaimValue(const ClaimDictionary& dictionary, const std::string& key,
                                const char* reader) {
  auto entry = dictionary.find(key);
  if (entry == dictionary.end()) {
    engine::Log::Error(reader, ": the claim dictionary has no \"", key, "\"; nothing is granted");
    return std::nullopt;
  }
  // No conversion takes place: the variant must currently hold exactly T.
  if (const T* value = std::get_if<T>(&entry->second)) return *value;
  engine::Log::Error(reader, ": the claim dictionary's \"", key,
                     "\" has another type; nothing is granted");
  return std::nullopt;
}

// The template body lives in this source file, so a further T needs its own instantiation here or
// callers fail to link.
template std::optional<bool> ReadClaimValue<bool>(const ClaimDictionary&, const std::string&,
                                                  const char*);
template std::optional<engine::Transform*> ReadClaimValue<engine::Transform*>(
    const ClaimDictionary&, const std::string&, const char*);

}  // namespace game
