#pragma once
// The endpoint groups of the game's backend contract that the local backend serves.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "tools/backend/src/Feature.h"

namespace localbackend {

// Guest login, token revalidation, the user record and the avatar pictures.
std::unique_ptr<Feature> MakeAccountFeature();
// Phone sign-up: a code per number (written to the log) and its verification.
std::unique_ptr<Feature> MakeSignUpFeature();
// The profile summary push and the pending-events pull.
std::unique_ptr<Feature> MakeGameDataFeature();
// Friends between accounts, their requests, the global leaderboard and the timeline.
std::unique_ptr<Feature> MakeFriendsFeature();
// Invite codes: each player's own code and a newcomer's one use of another's.
std::unique_ptr<Feature> MakeInviteFeature();
// The backend's clock.
std::unique_ptr<Feature> MakeTimeFeature();
// The daily leaderboard tournament: one a day (UTC), its standings with bot
// players of its own, signed score submissions checked with `signingKey`, and
// the standings of a finished one by id. `clockMs` (empty: the system clock)
// says what time it is.
std::unique_ptr<Feature> MakeTournamentFeature(std::string signingKey,
                                               std::function<int64_t()> clockMs);
// The premium crown contest: one a week (UTC), its standings, rank and
// history, and the signed crown submissions of purchases and the community
// chest, each counted once.
std::unique_ptr<Feature> MakePremiumFeature(std::string signingKey,
                                            std::function<int64_t()> clockMs);
// The studio analytics server and its hub, and the session record; the hub
// keeps its traffic for tests when `recordTraffic` is set.
std::unique_ptr<Feature> MakeAnalyticsFeature(bool recordTraffic = false);
// The content bundles of `folder` (its catalog.json and the files it lists);
// an empty folder serves none.
std::unique_ptr<Feature> MakeContentFeature(std::filesystem::path folder);
// The version check, answered from `configFile` (none: every version plays).
std::unique_ptr<Feature> MakeVersionFeature(std::filesystem::path configFile);
// The online offers, answered from `configFile` (none: one pack a segment).
std::unique_ptr<Feature> MakeSpecialOffersFeature(std::filesystem::path configFile);
// Gift codes answered from `configFile` (none: no code is valid), each once per account.
std::unique_ptr<Feature> MakeVoucherFeature(std::filesystem::path configFile);
// Survey answers, once per account.
std::unique_ptr<Feature> MakeSurveyFeature();

}  // namespace localbackend
