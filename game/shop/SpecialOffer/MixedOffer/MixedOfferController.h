#pragma once
// The mixed offer: retired. The hub still asks it on running out of dice and
// on a new city, and the album on its progress; it answers nothing, and its
// document "MixedOfferInfoJson" is carried along by the player state store
// unchanged. Its panel and icons live on as MixedOfferView.

#include "game/core/Features/ShopFeatures.h"
#include "game/shop/SpecialOffer/SpecialOffer.h"

namespace game {

class MixedOfferController : public SpecialOffer, public IMixedOfferController {
 public:
  void OnOpenEvent() override {}
  void OnClickEvent() override {}
  void MixedOfferCheckForActivation(MixedOfferCondition /*condition*/) override {}
};

}  // namespace game
