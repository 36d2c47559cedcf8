/*
 * Builds the list of endpoint groups a backend runs with, handing each factory only the options it
 * takes. Config paths are derived from the data folder; when that is empty they stay empty, which
 * the factories take as having no config file.
 */
#include "tools/backend/src/BackendFeatures.h"
#include "tools/backend/src/LocalBackend.h"

namespace localbackend {

std::vector<std::unique_ptr<Feature>> DefaultFeatures(const BackendOptions& options) {
  std::vector<std::unique_ptr<Feature>> features;
  // The endpoint groups of the game's backend contract are added here.
  features.push_back(MakeAccountFeature());
  features.push_back(MakeSignUpFeature());
  features.push_back(MakeGameDataFeature());
  features.push_back(MakeTimeFeature());
  features.push_back(MakeFriendsFeature());
  features.push_back(MakeInviteFeature());
  features.push_back(MakeTournamentFeature(options.signingKey, options.clockMs));
  features.push_back(MakePremiumFeature(options.signingKey, options.clockMs));
  features.push_back(MakeAnalyticsFeature(options.recordHubTraffic));
  // Without a content folder the whole group is left out, so none of its routes exist.
  if (!options.contentDir.empty()) features.push_back(MakeContentFeature(options.contentDir));
  // An explicit version file wins. Otherwise a data folder "data" gives data/version.json, and
  // with neither the path is empty.
  features.push_back(MakeVersionFeature(options.versionFile.empty() && !options.dataDir.empty()
                                            ? options.dataDir / "version.json"
                                            : options.versionFile));
  features.push_back(MakeSpecialOffersFeature(
      options.dataDir.empty() ? std::filesystem::path() : options.dataDir / "special-offers.json"));
  features.push_back(MakeVoucherFeature(
      options.dataDir.empty() ? std::filesystem::path() : options.dataDir / "vouchers.json"));
  features.push_back(MakeSurveyFeature());
  return features;
}

}  // namespace localbackend
