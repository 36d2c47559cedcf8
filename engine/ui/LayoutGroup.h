#pragma once
// Layout groups place the active children of their object: in a row
// (HorizontalLayoutGroup), a column (VerticalLayoutGroup) or a grid
// (GridLayoutGroup). They rebuild by themselves in LateUpdate when children
// are added, removed, shown, hidden or resized; Rebuild() does it at once.
//
//   auto* column = content->AddComponent<ui::VerticalLayoutGroup>();
//   column->spacing = 12;
//   column->padding = {20, 20, 20, 20};
//   column->controlChildWidth = true;   // children fill the width
//   column->fitContentHeight = true;    // the content grows with its rows
//
// Children keep their own sizes unless the group controls them: on the cross
// axis a controlled child fills the inner size, on the main axis controlled
// children share it equally. Children are anchored to the top-left corner of
// the group and positioned there; their scale does not count.

#include <cstdint>
#include <vector>

#include "engine/render/Types.h"
#include "engine/scene/Component.h"

namespace engine::ui {

class RectTransform;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  // Resize the group's own rectangle to its content (a list in a scroll view).
  bool fitContentWidth = false;
  bool fitContentHeight = false;

  void SetDirty() { dirty_ = true; }
  void Rebuild();

  void OnEnable() override { dirty_ = true; }
  void LateUpdate() override;

 protected:
  // The children's boxes, relative to the top-left corner of the group's
  // rectangle, for an inner area of `inner` size; returns the content size
  // including padding.
  virtual Vector2 Arrange(const std::vector<RectTransform*>& children, Vector2 inner,
                          std::vector<Rect>& boxes) = 0;
  // Alignment fractions (0 left/top .. 1 right/bottom).
  Vector2 AlignmentFraction() const;

 private:
  std::vector<RectTransform*> LayoutChildren() const;
  uint64_t Signature() const;
  bool dirty_ = true;
  uint64_t signature_ = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool controlChildWidth = false;
  bool controlChildHeight = false;
  // Children in reverse sibling order (a right-to-left row).
  bool reverseArrangement = false;

 protected:
  Vector2 ArrangeAxis(const std::vector<RectTransform*>& children, Vector2 inner,
                      std::vector<Rect>& boxes, int axis);
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 protected:
  Vector2 Arrange(const std::vector<RectTransform*>& children, Vector2 inner,
                  std::vector<Rect>& boxes) override {
    return ArrangeAxis(children, inner, boxes, 0);
  }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 protected:
  Vector2 Arrange(const std::vector<RectTransform*>& children, Vector2 inner,
                  std::vector<Rect>& boxes) override {
    return ArrangeAxis(children, inner, boxes, 1);
  }
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{100, 100};
  Vector2 spacing{};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

 protected:
  Vector2 Arrange(const std::vector<RectTransform*>& children, Vector2 inner,
                  std::vector<Rect>& boxes) override;
};

}  // namespace engine::ui
