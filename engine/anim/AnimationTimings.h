#pragma once
// The timing table of the animation stand-ins (assets/animation/timings.json):
// for each animator controller its clips in order with their lengths, and
// for each skeleton its animations with durations and its skins.
//
//   { "controllers": { "Panel": [ {"clip": "open", "length": 0.35},
//                                 {"clip": "idle", "length": 1.0, "loop": true} ] },
//     "skeletons": { "Clouds": { "skins": ["default"],
//                                "animations": [ {"name": "open", "duration": 0.8} ] } } }
//
// Current() loads the shipped table from AssetDirectory() on first use;
// tests may install their own with SetCurrent. A broken or missing table is
// logged and behaves as an empty one.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::anim {

struct ClipTiming {
  std::string name;
  double length = 0;
  bool loop = false;
};

struct SkeletonTiming {
  std::vector<ClipTiming> animations;
  std::vector<std::string> skins;
};

class AnimationTimings {
 public:
  // nullopt with `error` set ("controllers.Panel[1].length: ...") on bad input.
  static std::optional<AnimationTimings> Parse(const std::string& json, std::string* error);
  static std::optional<AnimationTimings> Load(const std::string& path, std::string* error);
  static std::string DefaultPath();

  static const AnimationTimings& Current();
  static void SetCurrent(std::shared_ptr<const AnimationTimings> timings);

  // The clips of a controller in table order (null when the controller is unknown).
  const std::vector<ClipTiming>* Controller(const std::string& name) const;
  std::optional<ClipTiming> Clip(const std::string& controller, const std::string& clip) const;
  const SkeletonTiming* Skeleton(const std::string& name) const;

  std::map<std::string, std::vector<ClipTiming>> controllers;
  std::map<std::string, SkeletonTiming> skeletons;
};

}  // namespace engine::anim
