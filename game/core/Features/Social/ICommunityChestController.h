#pragma once
// What the other layers call of `ICommunityChestController`. Every operation does nothing by
// default.

namespace game {

class ICommunityChestController {
 public:
  virtual ~ICommunityChestController() = default;
  virtual void Initialize() {}
  // The landing on a community-chest tile; its flow re-opens the roll gate.
  virtual void EnteredCommunityChestTile() {}
  // Builds the mini-game's scene once it has loaded.
  virtual void SetupScene() {}
  // A friend joined while the game runs; `friendCount` friends now.
  virtual void AddedNewFriendInRunTime(int /*friendCount*/) {}
};

}  // namespace game
