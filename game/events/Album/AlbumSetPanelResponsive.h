#pragma once
// Shrinks the set page on screens taller than 1.8 times their width, so its
// card grid keeps clear of the page's edges.

#include "engine/scene/Component.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class AlbumSetPanelResponsive : public engine::Component {
 public:
  engine::ui::RectTransform* fullPageRect = nullptr;
  engine::ui::RectTransform* setPanelRect = nullptr;
  float efficacy = 1;

  // The scale for a page of `ratio` (height over width): 1.77 / ratio times
  // `efficacy` above 1.8, else 1.
  static float ScaleFor(float ratio, float efficacy);

 protected:
  void Start() override;
};

}  // namespace game
