/*
 * Runs tweens and callbacks as items with start times on one timeline, which itself behaves as a
 * tween. The building methods place items and stretch `duration_`; Render then maps the total time
 * into the current cycle and starts, shows or finishes the items that are due. Items may be
 * inserted in any time order, so a pass scans the whole list.
 */
#include "engine/anim/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/TweenRunner.h"
#include "engine/app/Engine.h"

namespace engine::anim {

double Sequence::ItemEnd(const Item& item) const {
  if (!item.tween) return item.start;
  return item.start + item.tween->delay() + item.tween->TotalDuration();
}

void Sequence::Add(double at, const TweenPtr& tween) {
  if (!tween) return;
  tween->nested_ = true;
  if (tween->loops_ < 0) tween->loops_ = 1;  // no endless item inside a timeline
  // A target set after the tween was made may not be watched yet; its destruction must reach the
  // runner, which finds this sequence through Involves.
  if (GameObject* target = tween->target()) target->engine().tweens().Watch(target);
  Item item;
  item.start = std::max(0.0, at);
  item.tween = tween;
  items_.push_back(item);
  lastStart_ = item.start;
  // The end is worked out here, so a tween's delay and loops must be set before it is handed over.
  duration_ = std::max(duration_, ItemEnd(items_.back()));
}

Sequence& Sequence::Append(const TweenPtr& tween) {
  Add(duration_, tween);
  return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
  Add(lastStart_, tween);
  return *this;
}

Sequence& Sequence::Insert(double at, const TweenPtr& tween) {
  Add(at, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
  // `lastStart_` stays, so a Join after the interval still starts with the previous item.
  duration_ += std::max(0.0, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  return InsertCallback(duration_, std::move(callback));
}

Sequence& Sequence::InsertCallback(double at, std::function<void()> callback) {
  Item item;
  item.start = std::max(0.0, at);
  item.callback = std::move(callback);
  items_.push_back(std::move(item));
  lastStart_ = items_.back().start;
  duration_ = std::max(duration_, items_.back().start);
  return *this;
}

bool Sequence::Involves(const GameObject* object) const {
  if (target() == object) return true;
  for (const Item& item : items_)
    if (item.tween && item.tween->Involves(object)) return true;
  return false;
}

void Sequence::Begin() {
  for (Item& item : items_) item.begun = item.done = false;
}

void Sequence::Render(double time) {
  // Time inside the current cycle; a new cycle starts the items over.
  double local = time;
  if (duration_ > 0 && time < TotalDuration()) {
    const double cycle = std::floor(time / duration_);
    // With `duration_` 2 and three loops, time 4.5 is cycle 2, local 0.5.
    local = time - cycle * duration_;
    if (cycle != cycle_) {
      cycle_ = cycle;
      if (cycle > 0) {
        for (Item& item : items_) {
          if (item.tween && !item.done) {
            item.tween->StartIfNeeded();
            item.tween->Render(item.tween->TotalDuration());
          }
          item.begun = item.done = false;
          if (item.tween) item.tween->started_ = item.tween->completed_ = false;
        }
      }
    }
  } else {
    local = duration_;
  }
  for (std::size_t i = 0; i < items_.size(); ++i) {
    Item& item = items_[i];
    if (item.done || local + 1e-9 < item.start) continue;
    if (item.callback) {
      item.done = true;
      // A copy runs, since the callback may add items, and reallocating the list would destroy the
      // function while it executes.
      auto callback = item.callback;
      callback();
      continue;
    }
    Tween& t = *item.tween;
    const double into = local - item.start - t.delay();
    if (into < -1e-9) continue;
    if (t.killed_) {
      item.done = true;
      continue;
    }
    t.StartIfNeeded();
    if (into >= t.TotalDuration() - 1e-9) {
      item.done = true;
      t.Finish();
    } else {
      // `into` can be a hair below zero within the tolerance above.
      t.Render(std::max(0.0, into));
    }
  }
}

std::shared_ptr<Sequence> MakeSequence() {
  auto seq = std::make_shared<Sequence>();
  if (Engine* e = Engine::Current()) e->tweens().Add(seq);
  return seq;
}

}  // namespace engine::anim
