/*
 * Maps the sticker album asset from its keyed fields to the structs, one ReadFields overload per
 * record type. Reading starts at the overload for the whole asset and goes down through albums and
 * sets to single cards. The quoted keys are separate from the member names, so renaming a member
 * alone leaves the data format as it was.
 */
#include "game/core/config/AlbumDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

// The header declares just the overload for the whole asset, so the nested records' overloads are
// declared here, ahead of their use.
void ReadFields(ObjectReader& r, AlbumDataSO::AlbumCard& v);
void ReadFields(ObjectReader& r, AlbumDataSO::AlbumSet& v);
void ReadFields(ObjectReader& r, AlbumDataSO::AlbumTheme& v);
void ReadFields(ObjectReader& r, AlbumDataSO::Album& v);

void ReadFields(ObjectReader& r, AlbumDataSO::AlbumCard& v) {
  r.Field("name", v.name);
  r.Field("sprite", v.sprite);
  // Both indices count from zero: the third card of the second set has setIndex 1 and cardIndex 2.
  // They are stored as given, not derived from the position.
  r.Field("setIndex", v.setIndex);
  r.Field("cardIndex", v.cardIndex);
  r.Field("rarity", v.rarity);
}

void ReadFields(ObjectReader& r, AlbumDataSO::AlbumSet& v) {
  r.Field("setName", v.setName);
  r.Field("setTitleSprite", v.setTitleSprite);
  r.Field("setNameSprite", v.setNameSprite);
  r.Field("setCoverSprite", v.setCoverSprite);
  r.Field("cards", v.cards);
  r.Field("rewards", v.rewards);
}

void ReadFields(ObjectReader& r, AlbumDataSO::AlbumTheme& v) {
  r.Field("albumTopCoverSprite", v.albumTopCoverSprite);
  r.Field("albumTopCoverBGSprite", v.albumTopCoverBGSprite);
  r.Field("albumSetBgSprite", v.albumSetBgSprite);
  r.Field("albumWelcomePageSprite", v.albumWelcomePageSprite);
  r.Field("albumLogoTypeSprite", v.albumLogoTypeSprite);
}

void ReadFields(ObjectReader& r, AlbumDataSO::Album& v) {
  r.Field("albumName", v.albumName);
  r.Field("albumTheme", v.albumTheme);
  r.Field("sets", v.sets);
  r.Field("albumChest", v.albumChest);
  r.Field("notAlbumChest", v.notAlbumChest);
  r.Field("completeAlbumFirstTimeRewards", v.completeAlbumFirstTimeRewards);
  r.Field("completeAlbumSecondTimeRewards", v.completeAlbumSecondTimeRewards);
  r.Field("albumChestRequiredStars", v.albumChestRequiredStars);
  r.Field("notAlbumChestRequiredStars", v.notAlbumChestRequiredStars);
  r.Field("albumDurationInDays", v.albumDurationInDays);
}

void ReadFields(ObjectReader& r, AlbumDataSO& v) {
  r.Field("albums", v.albums);
}

}  // namespace game::config
