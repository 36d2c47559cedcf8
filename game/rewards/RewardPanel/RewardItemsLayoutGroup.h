#pragma once
// One row of the reward panel (the panel uses two): the templates of the
// item views, the spot of the gift box or chest, and the views made in it.
//
//   auto* view = row->InstantiteItem(row->diceRewardItem);   // last child of the row
//   row->ResetItems();                                         // every view gone

#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Template.h"
#include "game/rewards/RewardPanel/RewardItemsLayoutGroupItems.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

// A template whose copy carries a view of type View on its root.
template <typename View>
struct RewardViewTemplate {
  engine::ui::Template build;
};

class RewardItemsLayoutGroup : public engine::Component {
 public:
  RewardViewTemplate<RewardItemsLayoutGroupItems> moenyRewardItem;
  RewardViewTemplate<RewardItemsLayoutGroupItems> diceRewardItem;
  RewardViewTemplate<RewardItemsLayoutGroupItems> powerupRewardItem;
  RewardViewTemplate<RewardItemsLayoutGroupItems> quickWinRewardItem;
  RewardViewTemplate<RewardItemsLayoutGroupItems> liveOpsRewardItem;
  RewardViewTemplate<RewardItemsLayoutGroupItemsAlbumPack> albumPackRewardItem;
  RewardViewTemplate<RewardItemsLayoutGroupItemsAlbumCard> albumCardRewardItem;
  RewardViewTemplate<RewardItemsLayoutGroupItemsPawn> pawnRewardItem;
  // Where the gift box or the chest stands for this row.
  engine::ui::RectTransform* boxTransform = nullptr;

  // Destroys every view made in the row, last first.
  void ResetItems();
  // A copy of the template as the row's last child; nothing (logged) when the
  // template builds no view of its type.
  template <typename View>
  View* InstantiteItem(const RewardViewTemplate<View>& item) {
    engine::GameObject* copy = Instantiate(item.build);
    View* view = copy ? copy->GetComponent<View>() : nullptr;
    if (copy != nullptr && view == nullptr) Discard(copy);
    return view;
  }
  // Moves an item's view to the box spot.
  void SetItemsToBoxPosition(engine::ui::RectTransform* itemTransform);

  // The views made so far, oldest first.
  const std::vector<engine::GameObject*>& items() const { return items_; }

 private:
  engine::GameObject* Instantiate(const engine::ui::Template& build);
  void Discard(engine::GameObject* copy);

  std::vector<engine::GameObject*> items_;
};

}  // namespace game
