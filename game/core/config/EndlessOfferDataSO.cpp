/*
 * Maps the endless offer chain from configuration fields to members, one ReadFields overload per
 * structure: the asset holds the cards, and a card holds its price and three reward parts. Values
 * are stored as read, with no range checks here.
 */
#include "game/core/config/EndlessOfferDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, EndlessOfferDataSO::DiceReward& v);
void ReadFields(ObjectReader& r, EndlessOfferDataSO::CashReward& v);
void ReadFields(ObjectReader& r, EndlessOfferDataSO::PowerUpReward& v);
void ReadFields(ObjectReader& r, EndlessOfferDataSO::EndlessReward& v);

void ReadFields(ObjectReader& r, EndlessOfferDataSO::DiceReward& v) {
  r.Field("Active", v.Active);
  r.Field("DiceAmount", v.DiceAmount);
}

// This CashReward is the one nested in EndlessOfferDataSO, as is DiceReward above; the qualified
// name keeps them apart from the namespace's own reward types.
void ReadFields(ObjectReader& r, EndlessOfferDataSO::CashReward& v) {
  r.Field("Active", v.Active);
  r.Field("CashRelatedStore", v.CashRelatedStore);
  r.Field("CashPercentage", v.CashPercentage);
}

void ReadFields(ObjectReader& r, EndlessOfferDataSO::PowerUpReward& v) {
  r.Field("Active", v.Active);
  r.Field("Type", v.Type);
  r.Field("Duration", v.Duration);
}

void ReadFields(ObjectReader& r, EndlessOfferDataSO::EndlessReward& v) {
  r.Field("Price", v.Price);
  r.Field("Dice", v.Dice);
  r.Field("Cash", v.Cash);
  r.Field("PowerUp", v.PowerUp);
}

void ReadFields(ObjectReader& r, EndlessOfferDataSO& v) {
  r.Field("EndlessData", v.EndlessData);
  r.Field("rewardPanelHeaderSprite", v.rewardPanelHeaderSprite);
}

}  // namespace game::config
