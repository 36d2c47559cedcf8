#pragma once
// The album pack's information popup that the offers' pack items open. Every
// operation does nothing by default.

namespace game {

class IAlbumInfoPanel {
 public:
  virtual ~IAlbumInfoPanel() = default;
  // Shows the pack of an album type: its picture, stars, card count and description.
  virtual void SetAlbumInfo(int /*albumType*/) {}
};

}  // namespace game
