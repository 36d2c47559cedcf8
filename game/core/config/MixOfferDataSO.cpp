/*
 * Fills the mixed offers and their themes from config data and can append a preset offer; an offer
 * points to its theme by index, so reordering the themes changes how existing offers look.
 */
#include "game/core/config/MixOfferDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, MixOfferDataSO::MixOfferReward& v);
void ReadFields(ObjectReader& r, MixOfferDataSO::Theme& v);

void ReadFields(ObjectReader& r, MixOfferDataSO::MixOfferReward& v) {
  r.Field("Price", v.Price);
  r.Field("ThemeIndex", v.ThemeIndex);
  r.Field("time", v.time);
  r.Field("purchaseLimit", v.purchaseLimit);
  r.Field("discount", v.discount);
  r.Field("rewards", v.rewards);
}

void ReadFields(ObjectReader& r, MixOfferDataSO::Theme& v) {
  r.Field("OfferBGSprite", v.OfferBGSprite);
  r.Field("OfferTitleSprite", v.OfferTitleSprite);
  r.Field("OfferIconSprite", v.OfferIconSprite);
  r.Field("OfferIconTimeBG", v.OfferIconTimeBG);
  r.Field("OfferNameImage", v.OfferNameImage);
}

void ReadFields(ObjectReader& r, MixOfferDataSO& v) {
  r.Field("MixOfferData", v.MixOfferData);
  r.Field("MixOfferThemes", v.MixOfferThemes);
}

// Each call appends another copy, with no check for an equal offer already in the list.
void MixOfferDataSO::AddNewMixOffer() {
  MixOfferReward offer;
  offer.Price = 19900;
  // The first theme, so MixOfferThemes needs at least one row for this offer to have a look.
  offer.ThemeIndex = 0;
  offer.time = 24;
  offer.purchaseLimit = 3;
  offer.discount = 70;
  offer.rewards = {DiceReward{180}, AlbumReward{AlbumType::Pro}, AlbumReward{AlbumType::Golden}};
  MixOfferData.push_back(std::move(offer));
}

}  // namespace game::config
