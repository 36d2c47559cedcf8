#include "game/shop/ShopBuild.h"

#include "engine/ui/Button.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/GameplaySceneBuild.h"
#include "game/core/ProcessServices.h"
#include "game/shop/Shop/PurchaseConfirmPanel.h"
#include "game/shop/Shop/ShopManager.h"
#include "game/shop/Shop/ShopPanelBuild.h"
#include "game/shop/Shop/ShopSpecialOfferController.h"
#include "game/shop/SpecialOffer/MixedOffer/MixedOfferController.h"
#include "game/shop/SpecialOffer/OnlineOffer/OnlineOfferController.h"
#include "game/shop/SpecialOffer/PiggyBank/PiggyBankController.h"
#include "game/shop/SpecialOffer/ShieldToDice/ShieldToDiceController.h"
#include "game/shop/SpecialOffer/Timeless/FinishedCurrencySpecialOfferManager.h"
#include "game/ui/Hub/LeftMenu.h"
#include "game/ui/Hub/TopMenu.h"
#include "game/ui/Hub/UiManager.h"

namespace game {

void BuildShopFeatures(GameplaySceneBuild& build) {
  GameManager& hub = build.hub;
  hub.mixedOfferController = build.Add<MixedOfferController>("MixedOfferController");
  hub.piggyBankController = build.Add<PiggyBankController>("PiggyBankController");
  hub.shieldToDiceController = build.Add<ShieldToDiceController>("ShieldToDiceController");
  hub.shopSpecialOfferController =
      build.Add<ShopSpecialOfferController>("ShopSpecialOfferController");
  hub.onlineOfferController = build.Add<OnlineOfferController>("OnlineOfferController");
  ShopManager* shop = BuildShopPanel(build.scene);
  shop->purchaseProvider = build.process.purchases;
  build.ui.shop = shop;
  build.ui.timelessOffers =
      build.Add<FinishedCurrencySpecialOfferManager>("FinishedCurrencySpecialOfferManager");

  // The desktop's payment step asks the player in a dialog.
  if (build.process.desktopPurchases != nullptr) {
    PurchaseConfirmPanel* dialog = BuildPurchaseConfirmPanel(build.scene);
    dialog->provider = build.process.desktopPurchases;
    dialog->shop = shop;
  }

  // The shop buttons of the top bar and the left menu.
  if (UiManager* ui = UiManager::instance()) {
    if (ui->topMenu != nullptr && ui->topMenu->ShopBtn != nullptr)
      ui->topMenu->ShopBtn->onClick.AddListener([shop] { shop->ClickOnTopMenuShopIcon(); });
    if (ui->leftMenu != nullptr && ui->leftMenu->ShopBtn != nullptr)
      ui->leftMenu->ShopBtn->onClick.AddListener([shop] { shop->ClickOnLeftMenuShopIcon(); });
  }
}

}  // namespace game
