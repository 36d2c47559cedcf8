#pragma once
// The skeletal-animation stand-in: named animations with durations from the
// timing table's "skeletons", played on tracks (looping or once), skins, and
// completion events; drawn as one sprite (or a rounded rectangle tinted by
// the skin).
//
//   auto* clouds = node->AddComponent<anim::SkeletonAnimation>();
//   clouds->SetSkeleton("Clouds");
//   auto entry = clouds->SetAnimation(0, "open", false);
//   entry->onComplete.AddListener([](anim::TrackEntry&) { ... });
//   clouds->AddAnimation(0, "idle", true);   // after "open" completes
//   clouds->SetSkin("night");
//
// A track's entry starts counting in the frame after it was set. A looping
// entry completes at the end of every loop; a single one completes once and
// then holds until replaced. An animation missing from the table lasts 0 s
// and logs a warning.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::anim {

struct TrackEntry {
  int track = 0;
  std::string animation;
  double duration = 0;
  bool loop = false;
  double delay = 0;  // queued entries: seconds after the previous one completes
  double time = 0;   // seconds played
  int completions = 0;
  Event<TrackEntry&> onComplete;
  Event<TrackEntry&> onEnd;  // replaced or cleared
};

class SkeletonAnimation : public ui::Graphic {
 public:
  float timeScale = 1;
  bool unscaledTime = false;
  Drawn<std::optional<Sprite>, Component> sprite{this};

  void SetSkeleton(const std::string& name);
  const std::string& skeleton() const { return skeleton_; }

  std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& animation, bool loop);
  std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& animation, bool loop,
                                           double delay = 0);
  void ClearTrack(int track);
  void ClearTracks();
  std::shared_ptr<TrackEntry> GetCurrent(int track) const;

  // False (and a warning) for a skin the skeleton does not list.
  bool SetSkin(const std::string& skin);
  const std::string& skin() const { return skin_; }
  // Duration from the table; 0 when missing.
  double AnimationDuration(const std::string& animation) const;

  // Every completion and every end, on any track.
  Event<TrackEntry&> complete;
  Event<TrackEntry&> end;

  void Update() override;
  void Draw(const ui::DrawContext& context) override;

 private:
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::vector<std::shared_ptr<TrackEntry>> queue;
    long long setFrame = -1;
    double waited = 0;  // delay waited for the next queued entry
  };
  std::shared_ptr<TrackEntry> MakeEntry(int track, const std::string& animation, bool loop);
  void EndEntry(const std::shared_ptr<TrackEntry>& entry);
  void Advance(Track& track, double dt);

  std::string skeleton_;
  std::string skin_ = "default";
  std::map<int, Track> tracks_;
  mutable std::set<std::string> warned_;
};

}  // namespace engine::anim
