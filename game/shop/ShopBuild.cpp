#include "game/shop/ShopBuild.h"

#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/GameplaySceneBuild.h"
#include "game/shop/Shop/ShopManager.h"
#include "game/shop/Shop/ShopSpecialOfferController.h"
#include "game/shop/SpecialOffer/MixedOffer/MixedOfferController.h"
#include "game/shop/SpecialOffer/OnlineOffer/OnlineOfferController.h"
#include "game/shop/SpecialOffer/PiggyBank/PiggyBankController.h"
#include "game/shop/SpecialOffer/ShieldToDice/ShieldToDiceController.h"
#include "game/shop/SpecialOffer/Timeless/FinishedCurrencySpecialOfferManager.h"

namespace game {

void BuildShopFeatures(GameplaySceneBuild& build) {
  GameManager& hub = build.hub;
  hub.mixedOfferController = build.Add<MixedOfferController>("MixedOfferController");
  hub.piggyBankController = build.Add<PiggyBankController>("PiggyBankController");
  hub.shieldToDiceController = build.Add<ShieldToDiceController>("ShieldToDiceController");
  hub.shopSpecialOfferController =
      build.Add<ShopSpecialOfferController>("ShopSpecialOfferController");
  hub.onlineOfferController = build.Add<OnlineOfferController>("OnlineOfferController");
  build.ui.shop = build.Add<ShopManager>("ShopManager");
  build.ui.timelessOffers =
      build.Add<FinishedCurrencySpecialOfferManager>("FinishedCurrencySpecialOfferManager");
}

}  // namespace game
