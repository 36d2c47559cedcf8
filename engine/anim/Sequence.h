#pragma once
// Tweens and callbacks placed on one timeline and run as one tween:
//
//   auto seq = anim::MakeSequence();
//   seq->Append(anim::ScaleTo(&icon->transform(), 1.2f, 0.2))
//       .Join(anim::FadeTo(icon, 1, 0.2))          // together with the last one
//       .AppendInterval(0.5)
//       .AppendCallback([] { ... })
//       .Append(anim::MoveTo(iconRect, target, 0.4));
//   seq->OnComplete([] { ... });
//
// A tween handed to a sequence is run only by it. Items at the same time run
// in the order added.

#include <functional>
#include <vector>

#include "engine/anim/Tween.h"

namespace engine::anim {

class Sequence : public Tween {
 public:
  Sequence() : Tween(0) {}

  Sequence& Append(const TweenPtr& tween);
  // At the start time of the item appended or inserted last.
  Sequence& Join(const TweenPtr& tween);
  Sequence& Insert(double at, const TweenPtr& tween);
  Sequence& AppendInterval(double seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(double at, std::function<void()> callback);

  bool Involves(const GameObject* object) const override;

 protected:
  void Begin() override;
  void Render(double time) override;

 private:
  struct Item {
    double start = 0;
    TweenPtr tween;
    std::function<void()> callback;
    bool begun = false;
    bool done = false;
  };
  void Add(double at, const TweenPtr& tween);
  double ItemEnd(const Item& item) const;
  std::vector<Item> items_;
  double lastStart_ = 0;
  double cycle_ = 0;
};

std::shared_ptr<Sequence> MakeSequence();

}  // namespace engine::anim
