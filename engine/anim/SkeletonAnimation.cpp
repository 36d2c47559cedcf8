/*
 * Plays named, timed animations on numbered tracks and draws them as one tinted sprite.
 * SetAnimation replaces a track's entry and AddAnimation queues behind it; Update advances the
 * tracks, and Advance counts completions and moves on to the next queued entry. Listeners may
 * change tracks from inside an event, so a track's state is settled before its events go out, and
 * Update looks each track up again by id.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <functional>

#include "engine/anim/AnimationTimings.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/GeneratedSprites.h"

namespace engine::anim {

void SkeletonAnimation::SetSkeleton(const std::string& name) {
  skeleton_ = name;
  if (!AnimationTimings::Current().Skeleton(name))
    Log::Warning("animation: no skeleton '", name, "' in the timing table");
}

double SkeletonAnimation::AnimationDuration(const std::string& animation) const {
  if (const SkeletonTiming* s = AnimationTimings::Current().Skeleton(skeleton_))
    for (const ClipTiming& a : s->animations)
      if (a.name == animation) return a.length;
  // The insert succeeds just the first time, so a missing name asked for repeatedly logs once.
  if (warned_.insert(animation).second)
    Log::Warning("animation: animation '", animation, "' of skeleton '", skeleton_,
                 "' is not in the timing table; it lasts 0 s");
  return 0;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::MakeEntry(int track, const std::string& animation,
                                                         bool loop) {
  auto entry = std::make_shared<TrackEntry>();
  entry->track = track;
  entry->animation = animation;
  entry->loop = loop;
  // Copied now: a later SetSkeleton does not change entries already made.
  entry->duration = AnimationDuration(animation);
  return entry;
}

void SkeletonAnimation::EndEntry(const std::shared_ptr<TrackEntry>& entry) {
  if (!entry) return;
  entry->onEnd.Invoke(*entry);
  end.Invoke(*entry);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, const std::string& animation,
                                                            bool loop) {
  Track& t = tracks_[track];
  auto old = t.current;
  // Taken out before any event, so a listener finds the new entry current and the queue empty.
  // Dropped entries get an end event although they never played.
  auto dropped = std::move(t.queue);
  t.queue.clear();
  t.current = MakeEntry(track, animation, loop);
  t.setFrame = engine().clock().frameCount();
  t.waited = 0;
  // A listener may replace the current entry during EndEntry; the caller still gets the one made
  // here.
  auto entry = t.current;
  EndEntry(old);
  for (const auto& q : dropped) EndEntry(q);
  return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, const std::string& animation,
                                                            bool loop, double delay) {
  Track& t = tracks_[track];
  // An idle track has nothing to wait for, so the entry starts at once and `delay` is not used.
  if (!t.current) return SetAnimation(track, animation, loop);
  auto entry = MakeEntry(track, animation, loop);
  entry->delay = std::max(0.0, delay);
  t.queue.push_back(entry);
  return entry;
}

void SkeletonAnimation::ClearTrack(int track) {
  auto it = tracks_.find(track);
  if (it == tracks_.end()) return;
  // Moved out and erased first, so a listener that starts a new animation on this track does not
  // lose it.
  Track t = std::move(it->second);
  tracks_.erase(it);
  EndEntry(t.current);
  for (const auto& q : t.queue) EndEntry(q);
}

void SkeletonAnimation::ClearTracks() {
  // ClearTrack erases from the map, which would invalidate an iterator held across the call; hence
  // the list of ids.
  std::vector<int> ids;
  for (const auto& [id, t] : tracks_) ids.push_back(id);
  for (int id : ids) ClearTrack(id);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::GetCurrent(int track) const {
  auto it = tracks_.find(track);
  return it == tracks_.end() ? nullptr : it->second.current;
}

bool SkeletonAnimation::SetSkin(const std::string& skin) {
  const SkeletonTiming* s = AnimationTimings::Current().Skeleton(skeleton_);
  // Any name passes when the skeleton is unknown or lists no skins.
  if (s && !s->skins.empty() &&
      std::find(s->skins.begin(), s->skins.end(), skin) == s->skins.end()) {
    Log::Warning("animation: skeleton '", skeleton_, "' has no skin '", skin, "'");
    return false;
  }
  skin_ = skin;
  MarkDrawChanged();
  return true;
}

void SkeletonAnimation::Advance(Track& track, double dt) {
  auto entry = track.current;
  if (!entry) return;
  const bool done = !entry->loop && entry->completions > 0;
  if (!done) {
    entry->time += dt;
    // One completion per finished cycle (a zero-length entry completes once).
    while (entry->time >= entry->duration * (entry->completions + 1) - 1e-9) {
      // Time is not wrapped at a loop: with a 0.5 s loop, reaching 1.2 raises completions to 2,
      // and the next one comes at 1.5.
      ++entry->completions;
      entry->onComplete.Invoke(*entry);
      complete.Invoke(*entry);
      // At zero duration the threshold stays 0, so the loop would never end without this break.
      if (!entry->loop || entry->duration <= 0) break;
    }
    return;
  }
  // Completed once: the next queued entry follows after its delay.
  if (track.queue.empty()) return;
  track.waited += dt;
  if (track.waited + 1e-9 < track.queue.front()->delay) return;
  auto next = track.queue.front();
  track.queue.erase(track.queue.begin());
  track.current = next;
  track.waited = 0;
  track.setFrame = engine().clock().frameCount();
  // Last, because a listener may clear this track and leave `track` dangling.
  EndEntry(entry);
}

void SkeletonAnimation::Update() {
  const Clock& clock = engine().clock();
  const double dt = (unscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime()) * timeScale;
  const long long frame = clock.frameCount();
  std::vector<int> ids;
  for (const auto& [id, t] : tracks_) ids.push_back(id);
  for (int id : ids) {
    auto it = tracks_.find(id);
    if (it == tracks_.end() || it->second.setFrame == frame) continue;
    Advance(it->second, dt);
  }
}

void SkeletonAnimation::Draw(const ui::DrawContext& context) {
  Color tint = DrawColor(context);
  if (skin_ != "default") {
    // A different shade per skin, so skins are told apart without art.
    const std::size_t h = std::hash<std::string>{}(skin_);
    // Each channel falls in 128 to 255: a hash of 66051 gives 131, 130, 129. The shade depends on
    // the standard library's hash.
    tint = ui::Multiply(tint, Color{uint8_t(128 + h % 128), uint8_t(128 + (h >> 8) % 128),
                                    uint8_t(128 + (h >> 16) % 128), 255});
  }
  if (tint.a == 0) return;
  ui::DrawPlacement place = ui::Place(context.matrix, context.rect);
  SpriteStyle style;
  style.tint = tint;
  style.rotationDegrees = place.rotation;
  style.pivot = place.pivot;
  style.mode = SpriteMode::Sliced;
  context.renderer.DrawSprite(sprite ? *sprite : ui::RoundedSprite(24), place.target, style);
}

}  // namespace engine::anim
