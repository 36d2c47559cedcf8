// Playing a recorded frame to the back end: the whole frame, or only the
// part of the output where it differs from the frame shown.

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/detail/SdlCommon.h"

namespace engine {

namespace {

// A repaint larger than this share of the output costs about what a whole
// redraw does: the whole frame is drawn instead.
constexpr double kLargestRepaint = 0.6;
// Rounds of widening the repainted area to whole triangle meshes.
constexpr int kWideningRounds = 8;

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  return {left, top, std::max(a.Right(), b.Right()) - left, std::max(a.Bottom(), b.Bottom()) - top};
}

bool Contains(const PixelRect& outer, const PixelRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom();
}

double Area(const PixelRect& r) {
  return double(r.w) * r.h;
}

// Joins changed rectangles that overlap or whose union is hardly larger
// (by `slack` pixels) than the two, then the closest pairs until few are left: each is a pass over
// the frame's commands.
void MergeAreas(std::vector<PixelRect>& areas, double slack) {
  constexpr std::size_t kMostAreas = 6;
  bool merged = true;
  while (merged) {
    merged = false;
    for (std::size_t i = 0; i < areas.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < areas.size() && !merged; ++j) {
        const PixelRect joined = Union(areas[i], areas[j]);
        if (!areas[i].Intersect(areas[j]).Empty() ||
            Area(joined) <= 1.25 * (Area(areas[i]) + Area(areas[j])) + slack) {
          areas[i] = joined;
          areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
      }
  }
  while (areas.size() > kMostAreas) {
    std::size_t bestI = 0, bestJ = 1;
    double bestGrowth = -1;
    for (std::size_t i = 0; i < areas.size(); ++i)
      for (std::size_t j = i + 1; j < areas.size(); ++j) {
        const double growth = Area(Union(areas[i], areas[j])) - Area(areas[i]) - Area(areas[j]);
        if (bestGrowth < 0 || growth < bestGrowth) {
          bestGrowth = growth;
          bestI = i;
          bestJ = j;
        }
      }
    areas[bestI] = Union(areas[bestI], areas[bestJ]);
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestJ));
  }
}

// Whether opaque rectangles `covers[from...]` together hold every pixel of
// `r`; `budget` bounds the pieces looked at, and running out answers no.
bool Covered(const PixelRect& r, const std::vector<PixelRect>& covers, std::size_t from,
             int& budget) {
  if (r.Empty()) return true;
  for (std::size_t k = from; k < covers.size(); ++k) {
    const PixelRect in = r.Intersect(covers[k]);
    if (in.Empty()) continue;
    if (--budget < 0) return false;
    // What this one leaves of `r`: the bands above and below it, and the
    // parts beside it.
    const PixelRect rest[4] = {{r.x, r.y, r.w, in.y - r.y},
                               {r.x, in.Bottom(), r.w, r.Bottom() - in.Bottom()},
                               {r.x, in.y, in.x - r.x, in.h},
                               {in.Right(), in.y, r.Right() - in.Right(), in.h}};
    for (const PixelRect& part : rest)
      if (!Covered(part, covers, k + 1, budget)) return false;
    return true;
  }
  return false;
}

}  // namespace

// The clip each command of a frame draws under.
struct Renderer::FrameClips {
  std::vector<std::optional<PixelRect>> clips;
  explicit FrameClips(const FrameRecord& frame) {
    clips.reserve(frame.commands.size());
    std::optional<PixelRect> clip;
    for (const Command& c : frame.commands) {
      if (c.kind == Command::Kind::Clip) clip = c.source;
      if (c.kind == Command::Kind::NoClip) clip.reset();
      clips.push_back(clip);
    }
  }
};

PixelRect Renderer::Reach(const FrameRecord& frame, const Command& c,
                          const std::optional<PixelRect>& clip) const {
  const PixelRect output{0, 0, frame.outputWidth, frame.outputHeight};
  PixelRect r;
  switch (c.kind) {
    case Command::Kind::Clear:
      return output;
    case Command::Kind::Fill:
    case Command::Kind::Copy:
      r = detail::Snap(c.area);
      break;
    case Command::Kind::Geometry: {
      if (c.vertexCount == 0) return {};
      float left = frame.vertices[c.firstVertex].x, right = left;
      float top = frame.vertices[c.firstVertex].y, bottom = top;
      for (uint32_t i = c.firstVertex; i < c.firstVertex + c.vertexCount; ++i) {
        const detail::Vertex& v = frame.vertices[i];
        left = std::min(left, v.x);
        right = std::max(right, v.x);
        top = std::min(top, v.y);
        bottom = std::max(bottom, v.y);
      }
      // A pixel of margin for the rasteriser's edge rule.
      constexpr float kLimit = 1 << 24;
      auto lo = [&](float v) {
        return static_cast<int>(std::floor(std::clamp(v, -kLimit, kLimit))) - 1;
      };
      auto hi = [&](float v) {
        return static_cast<int>(std::ceil(std::clamp(v, -kLimit, kLimit))) + 1;
      };
      r = {lo(left), lo(top), hi(right) - lo(left), hi(bottom) - lo(top)};
      break;
    }
    case Command::Kind::Clip:
    case Command::Kind::NoClip:
      return {};
  }
  r = r.Intersect(output);
  return clip ? r.Intersect(*clip) : r;
}

bool Renderer::SameDrawing(const FrameRecord& a, const Command& x, const FrameRecord& b,
                           const Command& y) {
  if (x.kind != y.kind || x.color != y.color || !(x.area == y.area) || !(x.source == y.source) ||
      x.textureVersion != y.textureVersion || x.vertexCount != y.vertexCount ||
      x.indexCount != y.indexCount)
    return false;
  return std::equal(a.vertices.begin() + x.firstVertex,
                    a.vertices.begin() + x.firstVertex + x.vertexCount,
                    b.vertices.begin() + y.firstVertex) &&
         std::equal(a.indices.begin() + x.firstIndex,
                    a.indices.begin() + x.firstIndex + x.indexCount,
                    b.indices.begin() + y.firstIndex);
}

std::optional<std::vector<PixelRect>> Renderer::ChangedArea() const {
  if (!backend_->KeepsPixels() || shown_.commands.empty() ||
      shown_.outputWidth != frame_.outputWidth || shown_.outputHeight != frame_.outputHeight)
    return std::nullopt;
  const FrameClips oldClips(shown_), newClips(frame_);
  const std::size_t n = shown_.commands.size(), m = frame_.commands.size();
  // Commands alike at the start and at the end (under the same clip) draw
  // the same pixels in both frames; only those between them differ.
  std::size_t prefix = 0;
  while (prefix < n && prefix < m &&
         SameDrawing(shown_, shown_.commands[prefix], frame_, frame_.commands[prefix]))
    ++prefix;
  std::size_t suffix = 0;
  while (
      suffix < n - prefix && suffix < m - prefix &&
      oldClips.clips[n - 1 - suffix] == newClips.clips[m - 1 - suffix] &&
      SameDrawing(shown_, shown_.commands[n - 1 - suffix], frame_, frame_.commands[m - 1 - suffix]))
    ++suffix;
  std::vector<PixelRect> changed;
  // Two areas this close cost less as one.
  const double slack = double(frame_.outputWidth) * frame_.outputHeight / 256;
  auto add = [&](const PixelRect& r) {
    if (!r.Empty()) changed.push_back(r);
  };
  for (std::size_t i = prefix; i < n - suffix; ++i)
    add(Reach(shown_, shown_.commands[i], oldClips.clips[i]));
  for (std::size_t i = prefix; i < m - suffix; ++i)
    add(Reach(frame_, frame_.commands[i], newClips.clips[i]));
  MergeAreas(changed, slack);
  // Triangles are rasterised by SDL, whose result under a clip that cuts
  // them is not promised to match the unclipped one: an area grows to hold
  // every mesh it reaches whole.
  for (int round = 0;; ++round) {
    if (round == kWideningRounds) return std::nullopt;
    bool grown = false;
    for (std::size_t i = 0; i < m; ++i) {
      const Command& c = frame_.commands[i];
      if (c.kind != Command::Kind::Geometry) continue;
      const PixelRect reach = Reach(frame_, c, newClips.clips[i]);
      for (PixelRect& area : changed) {
        if (reach.Intersect(area).Empty() || Contains(area, reach)) continue;
        area = Union(area, reach);
        grown = true;
      }
    }
    if (!grown) break;
    MergeAreas(changed, slack);
  }
  double total = 0;
  for (const PixelRect& area : changed) total += double(area.w) * area.h;
  if (total > kLargestRepaint * double(frame_.outputWidth) * frame_.outputHeight)
    return std::nullopt;
  return changed;
}

void Renderer::Repaint(const std::vector<PixelRect>& areas) {
  lastRepaintedPixels_ = 0;
  for (const PixelRect& area : areas) {
    Play(0, frame_.commands.size(), area);
    lastRepaintedPixels_ += static_cast<long long>(area.w) * area.h;
  }
  played_ = frame_.commands.size();
  ++framesRepainted_;
}

void Renderer::MarkOverdrawn() {
  overdrawn_.clear();
  if (!backend_->OpaqueFillsReplace()) return;
  // The largest opaque rectangles drawn after the command looked at.
  constexpr std::size_t kMostCovers = 4;
  constexpr int kBudget = 32;
  std::vector<PixelRect> covers;
  const FrameClips clips(frame_);
  const std::size_t n = frame_.commands.size();
  overdrawn_.assign(n, false);
  for (std::size_t i = n; i-- > 0;) {
    const Command& c = frame_.commands[i];
    if (c.kind == Command::Kind::Clip || c.kind == Command::Kind::NoClip) continue;
    const PixelRect reach = Reach(frame_, c, clips.clips[i]);
    int budget = kBudget;
    if (!covers.empty() && Covered(reach, covers, 0, budget)) {
      overdrawn_[i] = true;
      continue;
    }
    const bool opaque =
        c.kind == Command::Kind::Clear || (c.kind == Command::Kind::Fill && c.color.a == 255);
    if (!opaque || reach.Empty()) continue;
    if (covers.size() < kMostCovers) {
      covers.push_back(reach);
      continue;
    }
    auto smallest =
        std::min_element(covers.begin(), covers.end(),
                         [](const PixelRect& a, const PixelRect& b) { return Area(a) < Area(b); });
    if (Area(*smallest) < Area(reach)) *smallest = reach;
  }
}

void Renderer::PlayRecorded() {
  Play(played_, frame_.commands.size(), std::nullopt);
  played_ = frame_.commands.size();
}

void Renderer::Play(std::size_t first, std::size_t end, const std::optional<PixelRect>& repaint) {
  std::vector<detail::Vertex> vertices;
  std::vector<int> indices;
  std::vector<detail::CopyQuad> run;
  const Texture* runTexture = nullptr;
  auto flush = [&] {
    if (runTexture && !run.empty()) backend_->CopyRun(*runTexture, run);
    run.clear();
    runTexture = nullptr;
  };
  // Under a repaint the recorded clip is kept here and the back end gets it
  // narrowed to the repainted area when something draws.
  std::optional<PixelRect> clip;
  std::optional<std::optional<PixelRect>> applied;
  auto applyClip = [&] {
    std::optional<PixelRect> wanted = repaint;
    if (repaint && clip) wanted = clip->Intersect(*repaint);
    if (applied && *applied == wanted) return;
    flush();
    backend_->SetClip(wanted);
    applied = wanted;
  };
  for (std::size_t i = first; i < end; ++i) {
    const Command& c = frame_.commands[i];
    if (!overdrawn_.empty() && overdrawn_[i]) continue;
    if (repaint) {
      if (c.kind == Command::Kind::Clip || c.kind == Command::Kind::NoClip) {
        clip = c.kind == Command::Kind::Clip ? std::optional<PixelRect>(c.source) : std::nullopt;
        continue;
      }
      if (c.kind == Command::Kind::Clear) {
        flush();
        backend_->ClearArea(*repaint, c.color);
        continue;
      }
      if (Reach(frame_, c, clip).Intersect(*repaint).Empty()) continue;
      applyClip();
    }
    if (c.kind == Command::Kind::Copy) {
      if (runTexture != c.unowned) flush();
      runTexture = c.unowned;
      run.push_back({c.source, c.area, c.color});
      continue;
    }
    flush();
    switch (c.kind) {
      case Command::Kind::Clear:
        backend_->Clear(c.color);
        break;
      case Command::Kind::Fill:
        backend_->FillRect(c.area, c.color);
        break;
      case Command::Kind::Copy:
        break;
      case Command::Kind::Geometry:
        vertices.assign(frame_.vertices.begin() + c.firstVertex,
                        frame_.vertices.begin() + c.firstVertex + c.vertexCount);
        indices.assign(frame_.indices.begin() + c.firstIndex,
                       frame_.indices.begin() + c.firstIndex + c.indexCount);
        backend_->Geometry(c.unowned, vertices, indices);
        break;
      case Command::Kind::Clip:
        backend_->SetClip(c.source);
        break;
      case Command::Kind::NoClip:
        backend_->SetClip(std::nullopt);
        break;
    }
  }
  flush();
  if (repaint) backend_->SetClip(clip);
}

}  // namespace engine
