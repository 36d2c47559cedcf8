/*
 * Fills the shelf's slots from parallel lists of themes and types, then opens the panel. A tap
 * comes back from the slot to SetPawnActive, which redraws the selection before it hands the pawn
 * type to the caller's action.
 */
#include "game/board/CharacterPawn/PawnShelfView.h"

#include "engine/ui/Text.h"
#include "game/board/CharacterPawn/PawnShelfItem.h"

namespace game {

void PawnShelfView::SetPanel(const std::vector<const config::PawnDataSO::PawnTheme*>& pawnThemes,
                             const std::vector<config::PawnType>& pawnTypes, int activePawnIndex,
                             SelectAction selectPawn) {
  OnSelectPawnAction = std::move(selectPawn);
  for (std::size_t i = 0; i < shelfItems.size(); ++i) {
    PawnShelfItem* slot = shelfItems[i];
    if (i < pawnThemes.size() && i < pawnTypes.size()) {
      const auto* theme = pawnThemes[i];
      slot->SetPawnSprites(
          int(i), theme ? theme->pawnSprite : "", normalUnderPawnSP, pawnTypes[i],
          [this](int index, config::PawnType type) { SetPawnActive(index, type); });
      if (slot->pawnName) slot->pawnName->SetText(theme ? theme->persianName : "");
    } else {
      slot->SetItemDeactive();
    }
  }
  // This index is a place on the shelf, not a pawn value. It is marked after the loop, since
  // filling a slot clears its tick.
  if (activePawnIndex >= 0 && activePawnIndex < int(shelfItems.size()))
    shelfItems[std::size_t(activePawnIndex)]->SelectedItem(selectedUnderPawnSp);
  // Counts the pawns passed in, not the slots: 12 pawns on 9 slots show 12.
  if (pawnCountText) pawnCountText->SetText(std::to_string(pawnTypes.size()));
  OpenPanel();
}

void PawnShelfView::SetPawnActive(int ItemIndex, config::PawnType type) {
  for (PawnShelfItem* slot : shelfItems) slot->DeSelectItem(normalUnderPawnSP);
  if (ItemIndex >= 0 && ItemIndex < int(shelfItems.size()))
    shelfItems[std::size_t(ItemIndex)]->SelectedItem(selectedUnderPawnSp);
  if (OnSelectPawnAction) OnSelectPawnAction(type);
}

}  // namespace game
