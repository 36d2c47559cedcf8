/*
 * Builds the offers' small reward widget and fills it either with a plain text amount or with an
 * album pack. The builder creates the stars, particles, animator and info button for albums alone,
 * so the setters test those parts before using them. The album form of SetAmount keeps the pack's
 * info in albumInfo, and SetAnimations reads it from there, so the widget has to be filled before
 * it is animated.
 */
#include "game/shop/SpecialOffer/MixedOffer/MixedOfferItems.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/rewards/RewardPanel/SpriteKey.h"

namespace game {

namespace ui = engine::ui;

void MixedOfferItems::SetAmount(const std::string& amount, const std::string& itemSP) {
  if (amountText != nullptr) amountText->SetText(amount);
  if (amountText2 != nullptr) amountText2->SetText(amount);
  if (!itemSP.empty()) SetSpriteKey(itemImage, itemSP);
}

void MixedOfferItems::SetAmount(int albumSpriteIndex,
                                const config::AlbumPackDataSO::AlbumPackInfo& info) {
  albumInfo = info;
  // An index outside the sprite list leaves the current picture as it is.
  if (albumSpriteIndex >= 0 && albumSpriteIndex < int(albumLevelsSprite.size()))
    SetSpriteKey(itemImage, albumLevelsSprite[std::size_t(albumSpriteIndex)]);
  // Every star goes dark first, since a refilled widget may move to a pack that guarantees fewer.
  for (engine::GameObject* star : stars)
    if (star != nullptr) star->SetActive(false);
  // The guaranteed star counts from zero: a value of 0 lights one star and 3 lights four. The
  // minimum keeps the loop within the stars that exist, so a widget without stars lights none.
  const int shown = std::min(int(stars.size()), int(info.PackGuaranteeCardStar) + 1);
  for (int i = 0; i < shown; ++i)
    if (stars[std::size_t(i)] != nullptr) stars[std::size_t(i)]->SetActive(true);
  if (amountText != nullptr) amountText->SetText(std::to_string(info.CardsCount));
}

void MixedOfferItems::SetAnimations() {
  // Particles stop first, otherwise a widget refilled from pack index 3 to 1 would keep playing
  // them.
  if (particles != nullptr) particles->SetActive(false);
  shine_ = albumInfo.PackIndex >= 2;
  if (animator != nullptr) animator->SetBool("hasShine", shine_);
  if (albumInfo.PackIndex > 2 && particles != nullptr) particles->SetActive(true);
}

MixedOfferItems* BuildMixedOfferItem(engine::GameObject* parent, const std::string& name,
                                     bool album) {
  engine::GameObject* root = ui::CreateUiObject(parent, name, {190, 200});
  auto* item = root->AddComponent<MixedOfferItems>();
  item->itemImage =
      ui::CreateImage(root, "itemImage", engine::Color{255, 255, 255, 255}, {120, 120});
  item->itemImage->raycastTarget = false;
  ui::OffsetFromParent(item->itemImage, {0, -30});
  item->amountText = ui::CreateText(root, "amountText", "", 40, ui::WidgetColors::kText, {190, 56});
  item->amountText->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  item->amountText->raycastTarget = false;
  ui::OffsetFromParent(item->amountText, {0, 66});
  if (album) {
    for (int s = 0; s < 4; ++s) {
      ui::Image* star = ui::CreateImage(root, "Star" + std::to_string(s),
                                        engine::Color{255, 202, 40, 255}, {28, 28});
      star->raycastTarget = false;
      // Four stars in steps of 34 stand at x -51, -17, 17 and 51, which centres them under the
      // picture.
      ui::OffsetFromParent(star, {float(s) * 34.0f - 51.0f, -100});
      item->stars.push_back(&star->gameObject());
    }
    item->albumLevelsSprite = {"album/pack_basic", "album/pack_standard", "album/pack_pro",
                               "album/pack_golden"};
    engine::GameObject* particles = ui::CreateUiObject(root, "particles", {190, 200});
    // Hidden until SetAnimations decides whether this pack plays them.
    particles->SetActive(false);
    item->particles = particles;
    item->animator = root->AddComponent<engine::anim::Animator>();
    // Opens the pack's information popup (wired by whoever fills the item).
    item->albumButton = ui::CreateButton(root, "AlbumPackInfoButton", "؟", {56, 56},
                                         engine::Color{84, 110, 122, 255});
    ui::OffsetFromParent(item->albumButton, {70, -70});
  }
  return item;
}

}  // namespace game
