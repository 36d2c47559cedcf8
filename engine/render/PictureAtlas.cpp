/*
 * Hands out grid cells on texture pages and fills them either at once or from a worker thread. Add
 * writes its cell directly; AddLater reserves the cell, queues a job, and the worker moves the
 * finished picture to a second list. Settle, on the atlas's thread, waits for the worker and
 * writes that list to the pages, so the worker itself writes to no texture. A hook on each page
 * used by AddLater calls Settle when its pixels are needed. The look functions at the end edit
 * plain images and share the compositing helpers at the top.
 */
#include "engine/render/PictureAtlas.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/render/PictureRaster.h"

namespace engine {

namespace {

constexpr int kGap = 2;  // transparent pixels between cells, against bleeding

// Averaging must weight colour by alpha, or the hidden colour of clear pixels would tint the
// edges. The division truncates: 200 at alpha 128 becomes 100.
std::vector<uint8_t> Premultiplied(const RgbaImage& image) {
  std::vector<uint8_t> out(image.pixels);
  for (std::size_t i = 0; i + 3 < out.size(); i += 4)
    for (int c = 0; c < 3; ++c) out[i + c] = uint8_t(out[i + c] * out[i + 3] / 255);
  return out;
}

// Straight alpha in and out: FitPremultiplied divides the alpha back out after scaling.
RgbaImage Resized(const RgbaImage& image, int side) {
  const auto pre = Premultiplied(image);
  return FitPremultiplied(image.width, image.height, pre.data(), side);
}

// Straight-alpha "over".
void Over(RgbaImage& dst, int x, int y, Color src) {
  if (x < 0 || y < 0 || x >= dst.width || y >= dst.height || src.a == 0) return;
  const Color d = dst.At(x, y);
  const float sa = src.a / 255.0f, da = d.a / 255.0f;
  // Colours are stored unmultiplied, so mix divides the weighted sum by the combined alpha; the
  // return below avoids dividing by zero.
  const float oa = sa + da * (1 - sa);
  if (oa <= 0) return;
  auto mix = [&](uint8_t s, uint8_t dd) {
    return uint8_t(std::clamp((s * sa + dd * da * (1 - sa)) / oa, 0.0f, 255.0f));
  };
  dst.Set(x, y, {mix(src.r, d.r), mix(src.g, d.g), mix(src.b, d.b), uint8_t(oa * 255 + 0.5f)});
}

void Paste(RgbaImage& dst, const RgbaImage& src, int ox, int oy) {
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) Over(dst, ox + x, oy + y, src.At(x, y));
}

// The figure shrunk to `fraction` of the side, bottom-centred `bottomMargin` above the edge.
RgbaImage Placed(const RgbaImage& image, float fraction, int bottomMargin) {
  const int side = image.width;
  const int inner = std::max(1, int(side * fraction));
  const RgbaImage small = Resized(image, inner);
  // Drop the transparent rows under the figure so it stands on its ground.
  int lowest = inner - 1;
  // Alpha of 8 or less counts as empty, so a faint fringe does not lift the figure. A wholly clear
  // image stops at row 0.
  while (lowest > 0) {
    bool any = false;
    for (int x = 0; x < inner && !any; ++x) any = small.At(x, lowest).a > 8;
    if (any) break;
    --lowest;
  }
  RgbaImage out(side, image.height);
  // Puts the figure's lowest visible row at height - bottomMargin - 1: row 89 for height 96 and
  // margin 6.
  Paste(out, small, (side - inner) / 2, image.height - bottomMargin - 1 - lowest);
  return out;
}

void Ellipse(RgbaImage& image, float cx, float cy, float rx, float ry, Color color, bool soft) {
  for (int y = int(cy - ry - 1); y <= int(cy + ry + 1); ++y)
    for (int x = int(cx - rx - 1); x <= int(cx + rx + 1); ++x) {
      const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      const float d = std::sqrt(dx * dx + dy * dy);
      // `d` is 0 at the centre and 1 on the outline. Soft fades all the way from the centre;
      // otherwise (1 - d) * rx is roughly the distance to the outline in pixels, which gives an
      // edge about one pixel wide.
      float cover =
          soft ? std::clamp(1.0f - d, 0.0f, 1.0f) : std::clamp((1.0f - d) * rx, 0.0f, 1.0f);
      if (cover <= 0) continue;
      Color c = color;
      c.a = uint8_t(color.a * cover);
      Over(image, x, y, c);
    }
}

}  // namespace

// The page is widened if needed so that at least one cell fits. With cells of 96 on a page of
// 1024, perRow_ is 1024 / 98 = 10, or 100 cells a page.
PictureAtlas::PictureAtlas(int cellSide, int pageSide)
    : cell_(std::max(4, cellSide)),
      pageSide_(std::max(pageSide, cell_ + kGap)),
      perRow_(std::max(1, pageSide_ / (cell_ + kGap))) {}

const Sprite* PictureAtlas::Find(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

// The drawing thread and what passes between it and the atlas's thread: the
// draws to do and the pictures done, each with its page and cell.
struct PictureAtlas::Later {
  // Carries all that Settle needs to place the picture, so neither side has to look anything up in
  // the atlas. The worker fills in `image` and `error`.
  struct Job {
    LaterDraw draw;
    std::function<void(const std::string&)> failed;
    TexturePtr page;
    int x = 0, y = 0;
    RgbaImage image;
    std::string error;
  };
  // Set before the thread starts and not changed after, so the worker reads it without the lock.
  // The queues and flags below are guarded by `mutex`.
  int cell = 0;
  std::mutex mutex;
  std::condition_variable wake, idle;
  std::deque<Job> queue, done;
  bool busy = false, stop = false;
  std::thread thread;

  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return stop || !queue.empty(); });
      // Stopping takes effect only once the queue is empty, so jobs already queued are still
      // drawn.
      if (queue.empty()) return;
      Job job = std::move(queue.front());
      queue.pop_front();
      // Set under the same lock as the pop; otherwise Settle could see an empty queue and miss the
      // picture being drawn.
      busy = true;
      lock.unlock();
      job.image = job.draw(&job.error);
      // Releases whatever the closure captured here on the worker, before the job is handed over.
      job.draw = nullptr;
      const bool fits = job.image.width == cell && job.image.height == cell;
      if (!job.image.Empty() && (!fits || !job.image.Consistent()))
        job.image = Resized(job.image, cell);
      lock.lock();
      busy = false;
      done.push_back(std::move(job));
      if (queue.empty()) idle.notify_all();
    }
  }

  // On the atlas's thread: waits for the queue to empty, then writes.
  void Settle() {
    std::deque<Job> finished;
    {
      std::unique_lock lock(mutex);
      idle.wait(lock, [&] { return queue.empty() && !busy; });
      // Taken under the lock but handled after it is released, so `failed` may call AddLater
      // without deadlocking on `mutex`.
      finished.swap(done);
    }
    for (Job& job : finished) {
      if (!job.image.Empty()) job.page->WriteRegion(job.x, job.y, job.image);
      if (!job.error.empty() && job.failed) job.failed(job.error);
    }
  }

  ~Later() {
    {
      std::lock_guard lock(mutex);
      // Set under the mutex so that the worker cannot miss the wake-up between testing its
      // condition and going to sleep.
      stop = true;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
  }
};

PictureAtlas::~PictureAtlas() {
  Settle();
}

Sprite PictureAtlas::TakeCell(SpriteBorder border) {
  if (pages_.empty() || used_ == std::size_t(perRow_) * perRow_) {
    pages_.push_back(Texture::Create(RgbaImage(pageSide_, pageSide_)));
    used_ = 0;
  }
  // Cell 23 with 10 per row is column 3, row 2, so with 96-pixel cells it starts at x = 1 + 3 * 98
  // = 295, y = 197. Half a gap is left at the page's edge.
  const int col = int(used_ % perRow_), row = int(used_ / perRow_);
  ++used_;
  const int x = kGap / 2 + col * (cell_ + kGap), y = kGap / 2 + row * (cell_ + kGap);
  Sprite sprite;
  sprite.texture = pages_.back();
  sprite.source = {x, y, cell_, cell_};
  sprite.border = border;
  return sprite;
}

const Sprite& PictureAtlas::Add(const std::string& name, const RgbaImage& image,
                                SpriteBorder border) {
  if (const Sprite* known = Find(name)) return *known;
  const Sprite sprite = TakeCell(border);
  const bool fits = image.width == cell_ && image.height == cell_ && image.Consistent();
  sprite.texture->WriteRegion(sprite.source.x, sprite.source.y,
                              fits ? image : Resized(image, cell_));
  // The map's nodes do not move as it grows, so the returned reference stays valid through later
  // additions.
  return sprites_.emplace(name, sprite).first->second;
}

const Sprite& PictureAtlas::AddLater(const std::string& name, LaterDraw draw, SpriteBorder border,
                                     std::function<void(const std::string&)> failed) {
  // For a known name `draw` is dropped without being run. Cells are taken on the caller's thread,
  // so pages_ and used_ need no lock.
  if (const Sprite* known = Find(name)) return *known;
  const Sprite sprite = TakeCell(border);
  if (!later_) {
    later_ = std::make_shared<Later>();
    later_->cell = cell_;
    // The thread gets a raw pointer: a shared one would keep Later alive, and the destructor that
    // stops and joins the thread would never run.
    Later* later = later_.get();
    later_->thread = std::thread([later] { later->Run(); });
  }
  {
    std::lock_guard lock(later_->mutex);
    Later::Job job;
    job.draw = std::move(draw);
    job.failed = std::move(failed);
    job.page = sprite.texture;
    job.x = sprite.source.x;
    job.y = sprite.source.y;
    later_->queue.push_back(std::move(job));
  }
  later_->wake.notify_one();
  // Any read of the page's pixels first places what is owed; the atlas may
  // be gone by then, its pictures placed.
  std::weak_ptr<Later> weak = later_;
  sprite.texture->SetPendingWrites([weak] {
    if (auto later = weak.lock()) later->Settle();
  });
  return sprites_.emplace(name, sprite).first->second;
}

void PictureAtlas::Settle() {
  if (later_) later_->Settle();
}

// Builds the picture from back to front: shadow, rim, then the shaded figure, which covers the
// rim's inner part.
void AddDepth(RgbaImage& image) {
  if (image.Empty()) return;
  const int side = image.width;
  const int rim = std::max(1, side / 40);
  const RgbaImage figure = Placed(image, 0.86f, side / 14);
  RgbaImage out(side, image.height);
  Ellipse(out, side / 2.0f, image.height - side / 14.0f - 1, side * 0.34f, side * 0.06f,
          {0, 0, 0, 110}, true);
  // The rim: the figure's shape grown by `rim` pixels, in a dark brown.
  for (int y = 0; y < figure.height; ++y)
    for (int x = 0; x < figure.width; ++x) {
      int best = 0;
      for (int dy = -rim; dy <= rim; ++dy)
        for (int dx = -rim; dx <= rim; ++dx) {
          const int sx = x + dx, sy = y + dy;
          if (sx < 0 || sy < 0 || sx >= figure.width || sy >= figure.height) continue;
          if (dx * dx + dy * dy > rim * rim) continue;
          // Taking the strongest alpha within a disc of radius `rim` grows the shape while keeping
          // its soft edges soft. For a side of 96 the radius is 96 / 40 = 2.
          best = std::max<int>(best, figure.At(sx, sy).a);
        }
      if (best > 0) Over(out, x, y, {48, 32, 24, uint8_t(best)});
    }
  // Shade: the lower part of the figure a little darker, as lit from above.
  RgbaImage shaded = figure;
  for (int y = 0; y < shaded.height; ++y) {
    // No change in the top 45% of the height, then a steady darkening that is capped at 0.5 *
    // 0.45, or 22.5%.
    const float dark = std::clamp((y - shaded.height * 0.45f) / shaded.height, 0.0f, 0.5f) * 0.45f;
    for (int x = 0; x < shaded.width; ++x) {
      Color c = shaded.At(x, y);
      if (c.a == 0) continue;
      c.r = uint8_t(c.r * (1 - dark));
      c.g = uint8_t(c.g * (1 - dark));
      c.b = uint8_t(c.b * (1 - dark));
      shaded.Set(x, y, c);
    }
  }
  Paste(out, shaded, 0, 0);
  image = std::move(out);
}

void MakeLocked(RgbaImage& image) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      Color c = image.At(x, y);
      // Brightness is squeezed into 40 to 193, so black turns dark grey and white loses its glare;
      // the extra 12 in blue gives a cool tint. Alpha is kept.
      const uint8_t grey = uint8_t((c.r * 30 + c.g * 59 + c.b * 11) / 100 * 0.6f + 40);
      image.Set(x, y, {grey, grey, uint8_t(std::min(255, grey + 12)), c.a});
    }
}

void MakeDamaged(RgbaImage& image) {
  const int side = image.width;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      Color c = image.At(x, y);
      c.r = uint8_t(c.r * 0.55f + 30);
      c.g = uint8_t(c.g * 0.45f);
      c.b = uint8_t(c.b * 0.45f);
      image.Set(x, y, c);
    }
  // A zigzag crack down the middle, only where the figure is.
  const int steps = 6;
  // Each segment starts where the last one ended, swinging between 42% and 58% of the width and
  // running from 12% to 84% of the height.
  for (int i = 0; i < steps; ++i) {
    const float x0 = side * (0.5f + ((i % 2) ? 0.08f : -0.08f));
    const float x1 = side * (0.5f + ((i % 2) ? -0.08f : 0.08f));
    const float y0 = image.height * (0.12f + 0.12f * i),
                y1 = image.height * (0.12f + 0.12f * (i + 1));
    for (int s = 0; s <= side; ++s) {
      const float t = float(s) / side;
      const int x = int(x0 + (x1 - x0) * t), y = int(y0 + (y1 - y0) * t);
      for (int w = -1; w <= 1; ++w)
        if (x + w >= 0 && x + w < image.width && y >= 0 && y < image.height &&
            image.At(x + w, y).a > 40)
          image.Set(x + w, y, {20, 12, 10, 255});
    }
  }
}

void MarkStage(RgbaImage& image, int stage, int stages) {
  if (image.Empty() || stages <= 0) return;
  stage = std::clamp(stage, 0, stages);
  const int side = image.width;
  const float pip = side / 20.0f;
  // The figure grows from 50% of the side at stage 0 to 88% at the last; stage 2 of 4 gives 69%.
  const float fraction = 0.5f + 0.38f * float(stage) / float(stages);
  RgbaImage out = Placed(image, fraction, int(pip * 2.6f));
  const float spacing = pip * 2.6f;
  // Centres the row of pips. For side 96 and 3 stages the spacing is 12.48 and the centres are
  // 35.52, 48 and 60.48.
  const float first = side / 2.0f - spacing * (stages - 1) / 2.0f;
  for (int i = 0; i < stages; ++i) {
    const float cx = first + spacing * i, cy = image.height - pip * 1.3f;
    Ellipse(out, cx, cy, pip, pip, {60, 40, 20, 255}, false);
    Ellipse(out, cx, cy, pip * 0.7f, pip * 0.7f,
            i < stage ? Color{255, 200, 40, 255} : Color{200, 200, 200, 255}, false);
  }
  image = std::move(out);
}

}  // namespace engine
