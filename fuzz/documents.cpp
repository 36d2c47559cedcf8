// Fuzz target: the encrypted player documents.
// Input: a document name on the first line ("AttackReports"), the document's
// JSON text after it. The text is encrypted with the build's key, written as
// that document's file and loaded as the game loads it; a document that loads
// must save and load back the same. An input whose first line names no
// document is written as it is, as an encrypted file that may not decrypt.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/core/Data/AlbumJsonData.h"
#include "game/core/Data/AttackReport.h"
#include "game/core/Data/CommunityChestJsonData.h"
#include "game/core/Data/DataService.h"
#include "game/core/Data/EventCalendarJsonData.h"
#include "game/core/Data/FriendJsonData.h"
#include "game/core/Data/MixedOfferPackData.h"
#include "game/core/Data/OnlineOfferJsonData.h"
#include "game/core/Data/PawnJsonData.h"
#include "game/core/Data/PiggyBankJsonData.h"
#include "game/core/Data/QuickWinJsonData.h"
#include "game/core/Data/RentInfo.h"
#include "game/core/Data/ShopSpecialOfferPackData.h"
#include "game/core/Data/TournamentLeaderboardJsonData.h"
#include "game/core/Data/TournamentPremiumJsonData.h"
#include "game/core/Data/TournamentSingleJsonData.h"
#include "game/core/Data/TutorialInfo.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "platform/crypto/Crypto.h"
#include "platform/json/Json.h"

namespace {

using game::DataManager;

template <typename T>
struct Type {
  using type = T;
};

// Calls f(Type<Document>) for the document named `name`; false for no document.
template <typename F>
bool WithDocument(std::string_view name, F&& f) {
#define GAME_FUZZ_DOCUMENT(index, member)                            \
  if (name == DataManager::kDocumentNames[index]) {                  \
    f(Type<typename decltype(DataManager::member)::element_type>{}); \
    return true;                                                     \
  }
  GAME_FUZZ_DOCUMENT(0, FutureAttacks)
  GAME_FUZZ_DOCUMENT(1, AttackReports)
  GAME_FUZZ_DOCUMENT(2, BoardRentInfoJson)
  GAME_FUZZ_DOCUMENT(3, TutorialInfoJson)
  GAME_FUZZ_DOCUMENT(4, MixedOfferInfoJson)
  GAME_FUZZ_DOCUMENT(5, ShopSpecialOfferInfoJson)
  GAME_FUZZ_DOCUMENT(6, TournamentSingleJson)
  GAME_FUZZ_DOCUMENT(7, TournamentLeaderboardJson)
  GAME_FUZZ_DOCUMENT(8, AlbumJson)
  GAME_FUZZ_DOCUMENT(9, QuickWinJson)
  GAME_FUZZ_DOCUMENT(10, EventCalendarJson)
  GAME_FUZZ_DOCUMENT(11, PawnJson)
  GAME_FUZZ_DOCUMENT(12, FriendJson)
  GAME_FUZZ_DOCUMENT(13, CommunityChestJson)
  GAME_FUZZ_DOCUMENT(14, PiggyBankJson)
  GAME_FUZZ_DOCUMENT(15, TournamentPremiumJson)
  GAME_FUZZ_DOCUMENT(16, OnlineOfferJson)
#undef GAME_FUZZ_DOCUMENT
  return false;
}

template <typename T>
std::string Text(const T& document) {
  return platform::json::OrderedJson(document).dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzsupport::Quiet();
  fuzzsupport::ClearScratch();
  static const auto keys = game::BuildDataServiceKeys();
  if (!keys) std::abort();
  static game::DataService service(fuzzsupport::ScratchDir(), keys);
  const std::string_view input = fuzzsupport::AsText(data, size);
  // Named, not bound: lambdas capture them.
  const auto split = fuzzsupport::SplitFirstLine(input);
  const std::string_view name = split.first;
  const std::string_view text = split.second;
  const bool named = WithDocument(name, [&](auto type) {
    using Document = typename decltype(type)::type;
    const std::string fileName(name);
    auto cipher = platform::crypto::Aes256CbcEncrypt(keys->key, keys->iv, text);
    if (!cipher) std::abort();
    std::ofstream(service.GetPath(fileName), std::ios::binary) << *cipher;
    auto loaded = service.LoadJson<Document>(fileName);
    if (!loaded) return;
    // What loads is what is saved: the second load reads the same document.
    const std::string first = Text(*loaded);
    if (!service.SaveJson(loaded, fileName)) std::abort();
    auto again = service.LoadJson<Document>(fileName);
    if (!again || Text(*again) != first) std::abort();
  });
  if (!named) {
    std::ofstream(service.GetPath("PawnInfo"), std::ios::binary) << input;
    (void)service.LoadJson<typename decltype(DataManager::PawnJson)::element_type>("PawnInfo");
  }
  return 0;
}
