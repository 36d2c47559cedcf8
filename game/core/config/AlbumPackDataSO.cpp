/*
 * Loads the album pack table and looks packs up by position. The index into the list is the album
 * type, so the order of the entries in the data matters.
 */
#include "game/core/config/AlbumPackDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, AlbumPackDataSO::AlbumPackInfo& v);

void ReadFields(ObjectReader& r, AlbumPackDataSO::AlbumPackInfo& v) {
  r.Field("PackName", v.PackName);
  r.Field("PackIndex", v.PackIndex);
  r.Field("CardsCount", v.CardsCount);
  r.Field("PackGuaranteeCardStar", v.PackGuaranteeCardStar);
  r.Field("OneStarChance", v.OneStarChance);
  r.Field("TwoStarChance", v.TwoStarChance);
  r.Field("ThreeStarChance", v.ThreeStarChance);
  r.Field("FourStarChance", v.FourStarChance);
  r.Field("Description", v.Description);
}

AlbumPackDataSO::AlbumPackInfo AlbumPackDataSO::GetAlbumInfo(int albumType) const {
  if (albumType >= 0 && albumType < int(AlbumPacksData.size()))
    return AlbumPacksData[std::size_t(albumType)];
  // With 5 packs, types -1 and 5 both land here and get an entry with no cards and zero chances,
  // carrying just the requested index.
  AlbumPackInfo bare;
  bare.PackIndex = albumType;
  return bare;
}

void ReadFields(ObjectReader& r, AlbumPackDataSO& v) {
  r.Field("AlbumPacksData", v.AlbumPacksData);
}

}  // namespace game::config
