/*
 * Positions child rectangles in rows, columns or grids. LateUpdate compares a hash of the group's
 * size and its children's geometry with the one stored after the last rebuild, and rebuilds on a
 * difference or when marked dirty. Rebuild collects the children, asks the subclass's Arrange for
 * boxes, optionally resizes the group to the content, then writes the boxes back. Group settings
 * such as spacing, padding and alignment are not hashed, so changing them after a rebuild needs
 * SetDirty or Rebuild.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Hashes the bit pattern, and the multiplication makes order count, so swapping two siblings
// changes the result.
void Mix(uint64_t& h, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  h = (h ^ bits) * 1099511628211ull;
}

float& At(Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

}  // namespace

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* child : transform().children()) {
    GameObject& go = child->gameObject();
    // Tests the child's own active flag, so a group under an inactive parent still sees its
    // children.
    if (!go.activeSelf() || go.destroyed()) continue;
    if (auto* rt = go.GetComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}

uint64_t LayoutGroup::Signature() const {
  uint64_t h = 1469598103934665603ull;
  if (auto* own = GetComponent<RectTransform>()) {
    Rect r = own->rect();
    Mix(h, r.w);
    Mix(h, r.h);
  }
  for (RectTransform* c : LayoutChildren()) {
    // Identity is cut to 24 bits because a float holds every such integer exactly.
    Mix(h, float(reinterpret_cast<uintptr_t>(c) & 0xffffff));
    Mix(h, c->sizeDelta->x);
    Mix(h, c->sizeDelta->y);
    Mix(h, c->anchorMin->x);
    Mix(h, c->anchorMin->y);
    Mix(h, c->anchorMax->x);
    Mix(h, c->anchorMax->y);
    Mix(h, c->pivot->x);
    Mix(h, c->pivot->y);
    Mix(h, c->anchoredPosition->x);
    Mix(h, c->anchoredPosition->y);
  }
  return h;
}

void LayoutGroup::LateUpdate() {
  if (dirty_ || Signature() != signature_) Rebuild();
}

Vector2 LayoutGroup::AlignmentFraction() const {
  // Relies on the enum running row by row, three per row: MiddleRight is 5, giving 5 % 3 = 2 and 5
  // / 3 = 1, so {1, 0.5}. Reordering TextAnchor would break this.
  const int i = static_cast<int>(childAlignment);
  return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

void LayoutGroup::Rebuild() {
  auto* own = GetComponent<RectTransform>();
  // Leaves dirty_ set, so LateUpdate tries again until there is a RectTransform.
  if (!own) return;
  std::vector<RectTransform*> children = LayoutChildren();
  // Nested groups that size themselves go first, so their sizes are known.
  for (RectTransform* c : children)
    if (auto* nested = c->gameObject().GetComponent<LayoutGroup>();
        nested && (nested->fitContentWidth || nested->fitContentHeight))
      nested->Rebuild();

  Rect r = own->rect();
  Vector2 inner{std::max(0.0f, r.w - padding.left - padding.right),
                std::max(0.0f, r.h - padding.top - padding.bottom)};
  std::vector<Rect> boxes;
  Vector2 content = Arrange(children, inner, boxes);
  // The first pass measures the content. Resizing changes the inner area that controlled sizes and
  // alignment depend on, so the boxes are computed again.
  if (fitContentWidth || fitContentHeight) {
    Vector2 size{fitContentWidth ? content.x : r.w, fitContentHeight ? content.y : r.h};
    own->SetSize(size);
    r = own->rect();
    inner = {std::max(0.0f, r.w - padding.left - padding.right),
             std::max(0.0f, r.h - padding.top - padding.bottom)};
    boxes.clear();
    Arrange(children, inner, boxes);
  }
  for (std::size_t i = 0; i < children.size() && i < boxes.size(); ++i) {
    RectTransform* c = children[i];
    const Rect& b = boxes[i];
    c->SetAnchors({0, 0}, {0, 0});
    c->sizeDelta = {b.w, b.h};
    // The position is that of the child's pivot, not its corner: a box at x 20, 100 wide, with
    // pivot 0.5 gives 70.
    c->anchoredPosition = {b.x + c->pivot->x * b.w, b.y + c->pivot->y * b.h};
  }
  dirty_ = false;
  // Hashed after the writes above, so the group's own changes don't trigger another rebuild next
  // frame.
  signature_ = Signature();
}

// Serves rows (axis 0) and columns (axis 1) with one routine: sizes are settled first, then a
// cursor walks the main axis.
Vector2 HorizontalOrVerticalLayoutGroup::ArrangeAxis(const std::vector<RectTransform*>& children,
                                                     Vector2 inner, std::vector<Rect>& boxes,
                                                     int axis) {
  const int cross = 1 - axis;
  const bool controlMain = axis == 0 ? controlChildWidth : controlChildHeight;
  const bool controlCross = axis == 0 ? controlChildHeight : controlChildWidth;
  const std::size_t n = children.size();
  const float gaps = n > 1 ? spacing * float(n - 1) : 0;
  // Gaps come off before sharing: 320 inner, spacing 10 and three children give (320 - 20) / 3 =
  // 100 each. Gaps wider than the area give 0, not a negative size.
  const float share = n > 0 ? std::max(0.0f, (At(inner, axis) - gaps) / float(n)) : 0;

  std::vector<Vector2> sizes;
  float mainTotal = gaps, crossMax = 0;
  for (RectTransform* c : children) {
    Vector2 s = c->size();
    if (controlMain) At(s, axis) = share;
    if (controlCross) At(s, cross) = At(inner, cross);
    sizes.push_back(s);
    mainTotal += At(s, axis);
    crossMax = std::max(crossMax, At(s, cross));
  }
  const Vector2 align = AlignmentFraction();
  const Vector2 start{padding.left, padding.top};
  // Spare room shifts the whole run by the alignment. Without any, the run starts at the padding
  // and overflows at the far end.
  float cursor = At(start, axis) + std::max(0.0f, At(inner, axis) - mainTotal) * At(align, axis);

  boxes.assign(n, Rect{});
  for (std::size_t k = 0; k < n; ++k) {
    // Only the placing order is reversed; boxes[i] still belongs to children[i], as Rebuild
    // expects.
    const std::size_t i = reverseArrangement ? n - 1 - k : k;
    const Vector2 s = sizes[i];
    Vector2 pos;
    At(pos, axis) = cursor;
    // Not clamped, so a centred child larger than the inner size sticks out equally on both sides.
    At(pos, cross) = At(start, cross) + (At(inner, cross) - At(s, cross)) * At(align, cross);
    boxes[i] = {pos.x, pos.y, s.x, s.y};
    cursor += At(s, axis) + spacing;
  }
  Vector2 content;
  At(content, axis) = mainTotal;
  At(content, cross) = crossMax;
  return {content.x + padding.left + padding.right, content.y + padding.top + padding.bottom};
}

Vector2 GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children, Vector2 inner,
                                 std::vector<Rect>& boxes) {
  const int n = static_cast<int>(children.size());
  const float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
  int columns = 1, rows = 1;
  if (constraint == Constraint::FixedColumnCount) {
    columns = std::max(1, constraintCount);
    // Division rounded up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
    rows = std::max(1, (n + columns - 1) / columns);
  } else if (constraint == Constraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
    columns = std::max(1, (n + rows - 1) / rows);
  } else if (startAxis == Axis::Horizontal) {
    // One spacing is added because the last cell has none after it: 320 inner, cells of 100 and
    // spacing 10 give 330 / 110 = 3. The 0.001 stops rounding error from losing a column that just
    // fits.
    columns = stepX > 0 ? std::max(1, int(std::floor((inner.x + spacing.x) / stepX + 0.001f))) : 1;
    rows = std::max(1, (n + columns - 1) / columns);
  } else {
    rows = stepY > 0 ? std::max(1, int(std::floor((inner.y + spacing.y) / stepY + 0.001f))) : 1;
    columns = std::max(1, (n + rows - 1) / rows);
  }
  // Without this, a part-filled single line would be aligned as if its empty cells were occupied.
  if (n > 0 && startAxis == Axis::Horizontal) columns = std::min(columns, n);
  if (n > 0 && startAxis == Axis::Vertical) rows = std::min(rows, n);

  const Vector2 block{columns * cellSize.x + (columns - 1) * spacing.x,
                      rows * cellSize.y + (rows - 1) * spacing.y};
  const Vector2 align = AlignmentFraction();
  const float originX = padding.left + std::max(0.0f, inner.x - block.x) * align.x;
  const float originY = padding.top + std::max(0.0f, inner.y - block.y) * align.y;
  const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

  boxes.assign(children.size(), Rect{});
  for (int i = 0; i < n; ++i) {
    int col = startAxis == Axis::Horizontal ? i % columns : i / rows;
    int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
    // Mirrors within the block, so an incomplete line leaves its gap on the side opposite the
    // start corner.
    if (fromRight) col = columns - 1 - col;
    if (fromBottom) row = rows - 1 - row;
    boxes[i] = {originX + col * stepX, originY + row * stepY, cellSize.x, cellSize.y};
  }
  return {block.x + padding.left + padding.right, block.y + padding.top + padding.bottom};
}

}  // namespace engine::ui
