#pragma once
// The header a caller gives a reward set. Every variant first hides every
// header of the panel, then shows its own.
//
//   panel->GetMultipleRewards(items, "DailyReward",
//                             std::make_shared<DefaultRewardHeaderConfig>(), ...);

#include <string>

namespace game {

class RewardManager;

class RewardHeaderConfig {
 public:
  virtual ~RewardHeaderConfig() = default;
  virtual void SetUpHeader(RewardManager& panel) = 0;
};

// Every header stays hidden.
class EmptyRewardHeaderConfig : public RewardHeaderConfig {
 public:
  void SetUpHeader(RewardManager& panel) override;
};

// The single-image header with the panel's default picture.
class DefaultRewardHeaderConfig : public RewardHeaderConfig {
 public:
  void SetUpHeader(RewardManager& panel) override;
};

class CustomRewardHeaderConfig : public RewardHeaderConfig {
 public:
  explicit CustomRewardHeaderConfig(std::string sprite) : customHeaderSprite(std::move(sprite)) {}
  void SetUpHeader(RewardManager& panel) override;
  std::string customHeaderSprite;
};

class CustomRewardHeaderConfigWithText : public RewardHeaderConfig {
 public:
  CustomRewardHeaderConfigWithText(std::string sprite, std::string text)
      : customHeaderSprite(std::move(sprite)), headerTextString(std::move(text)) {}
  void SetUpHeader(RewardManager& panel) override;
  std::string customHeaderSprite;
  std::string headerTextString;
};

// The completed-album header.
class AlbumRewardHeaderConfig : public RewardHeaderConfig {
 public:
  explicit AlbumRewardHeaderConfig(std::string sprite) : headerSprite(std::move(sprite)) {}
  void SetUpHeader(RewardManager& panel) override;
  std::string headerSprite;
};

// The completed-set header with the set's logo.
class SetRewardHeaderConfig : public RewardHeaderConfig {
 public:
  SetRewardHeaderConfig(std::string sprite, std::string logo)
      : headerSprite(std::move(sprite)), headerLogoType(std::move(logo)) {}
  void SetUpHeader(RewardManager& panel) override;
  std::string headerSprite;
  std::string headerLogoType;
};

}  // namespace game
