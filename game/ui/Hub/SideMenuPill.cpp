/*
 * Places and builds the pills below an icon: PillOffset turns a row into a distance from the
 * icon's centre, CreatePill applies it, and CreatePillText puts a label on that pill.
 */
#include "game/ui/Hub/SideMenuPill.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/ui/Panels/PanelLook.h"

namespace game::sidemenu {

namespace ui = engine::ui;

namespace {

// The rows start just clear of the icon's lower edge.
constexpr float kGap = 4;
constexpr float kRowPitch = kPillSize.y + kGap;

}  // namespace

engine::Vector2 PillOffset(PillRow row) {
  // Icon radius, gap and half a pill make 50 + 4 + 17 = 71 for the first row; the second adds the
  // pitch of 38, giving 109.
  const float first = kIconDiameter / 2 + kGap + kPillSize.y / 2;
  return {0, first + (row == PillRow::Second ? kRowPitch : 0)};
}

ui::Image* CreatePill(engine::GameObject* icon, const std::string& name, PillRow row,
                      engine::Color back) {
  ui::Image* pill = ui::CreatePanel(icon, name, kPillSize, back, int(kPillSize.y / 2));
  pill->raycastTarget = false;
  ui::OffsetFromParent(pill, PillOffset(row));
  return pill;
}

ui::Text* CreatePillText(engine::GameObject* icon, const std::string& pillName,
                         const std::string& textName, PillRow row, engine::Color ink,
                         engine::Color back) {
  ui::Image* pill = CreatePill(icon, pillName, row, back);
  return CenteredLabel(&pill->gameObject(), textName, "", 22, {kPillSize.x - 8, kPillSize.y - 4},
                       ink);
}

}  // namespace game::sidemenu
