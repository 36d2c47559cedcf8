#pragma once
// The pawn shelf: a slot for each owned pawn, the active one ticked, and
// the number of owned pawns. A tap on a slot selects it and hands its pawn
// to the shelf's select action.

#include <functional>
#include <string>
#include <vector>

#include "game/core/config/PawnDataSO.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Text;
}

namespace game {

class PawnShelfItem;

class PawnShelfView : public BasePanel {
 public:
  using SelectAction = std::function<void(config::PawnType)>;

  std::vector<PawnShelfItem*> shelfItems;
  std::string normalUnderPawnSP = "pawns/shelf_plate";
  std::string selectedUnderPawnSp = "pawns/shelf_plate_selected";
  engine::ui::Text* pawnCountText = nullptr;
  SelectAction OnSelectPawnAction;

  void SetPanel(const std::vector<const config::PawnDataSO::PawnTheme*>& pawnThemes,
                const std::vector<config::PawnType>& pawnTypes, int activePawnIndex,
                SelectAction selectPawn);
  void SetPawnActive(int ItemIndex, config::PawnType type);
};

}  // namespace game
