#include "tools/backend/src/LocalBackend.h"

namespace localbackend {

std::vector<std::unique_ptr<Feature>> DefaultFeatures() {
  std::vector<std::unique_ptr<Feature>> features;
  // The endpoint groups of the game's backend contract are added here.
  return features;
}

}  // namespace localbackend
