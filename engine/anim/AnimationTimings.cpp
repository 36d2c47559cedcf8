/*
 * Turns JSON text into clip lengths filed under controller and skeleton names, and holds one
 * shared table for the whole process. Small typed readers check each value and throw an error that
 * names its place in the document; Parse catches it and answers with nullopt and a message. Load
 * feeds a file's text to Parse. Current does this on first use and keeps the result until
 * SetCurrent or the reset hook replaces or clears it.
 */
#include "engine/anim/AnimationTimings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app/AssetDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace engine::anim {

namespace {

using nlohmann::json;

// Not derived from std::exception, so Parse needs its own catch for it. The message already
// carries the path of the bad value.
struct ParseError {
  std::string message;
};

// Returns a reference into the parsed document, valid only while Parse's root lives. An item that
// is not an object is reported as a missing member too.
const json& Member(const json& object, const char* name, const std::string& path) {
  if (!object.is_object() || !object.contains(name))
    throw ParseError{path + "." + name + ": missing"};
  return object.at(name);
}

double Seconds(const json& v, const std::string& path) {
  if (!v.is_number()) throw ParseError{path + ": not a number"};
  double d = v.get<double>();
  // Written as a negation so that NaN fails as well. Zero and exactly 1e6 pass.
  if (!(d >= 0) || d > 1e6) throw ParseError{path + ": not a length in seconds"};
  return d;
}

std::string Name(const json& v, const std::string& path) {
  if (!v.is_string() || v.get<std::string>().empty()) throw ParseError{path + ": not a name"};
  return v.get<std::string>();
}

// An absent flag means false, but a present null or number is an error.
bool Flag(const json& object, const char* name, const std::string& path) {
  if (!object.contains(name)) return false;
  if (!object.at(name).is_boolean()) throw ParseError{path + "." + name + ": not true/false"};
  return object.at(name).get<bool>();
}

// Shared by both sections, which differ only in key names. Keeps list order and lets duplicate
// names through. One bad item throws, which rejects the whole table.
std::vector<ClipTiming> Clips(const json& list, const std::string& path, const char* nameKey,
                              const char* lengthKey) {
  if (!list.is_array()) throw ParseError{path + ": not a list"};
  std::vector<ClipTiming> out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = path + "[" + std::to_string(i) + "]";
    const json& item = list[i];
    ClipTiming clip;
    clip.name = Name(Member(item, nameKey, at), at + "." + nameKey);
    clip.length = Seconds(Member(item, lengthKey, at), at + "." + lengthKey);
    clip.loop = Flag(item, "loop", at);
    out.push_back(clip);
  }
  return out;
}

std::shared_ptr<const AnimationTimings>& Slot() {
  static std::shared_ptr<const AnimationTimings> slot;
  static bool hooked = false;
  if (!hooked) {
    // Set before registering, so a nested Slot() call cannot add the hook twice.
    hooked = true;
    Registry::AddResetHook([] { Slot().reset(); });
  }
  return slot;
}

}  // namespace

std::optional<AnimationTimings> AnimationTimings::Parse(const std::string& text,
                                                        std::string* error) {
  try {
    json root = json::parse(text);
    if (!root.is_object()) throw ParseError{"root: not an object"};
    AnimationTimings t;
    // Both sections are optional: {} parses to an empty table, not to an error.
    if (root.contains("controllers")) {
      const json& controllers = root.at("controllers");
      if (!controllers.is_object()) throw ParseError{"controllers: not an object"};
      for (auto it = controllers.begin(); it != controllers.end(); ++it)
        t.controllers[it.key()] = Clips(it.value(), "controllers." + it.key(), "clip", "length");
    }
    if (root.contains("skeletons")) {
      const json& skeletons = root.at("skeletons");
      if (!skeletons.is_object()) throw ParseError{"skeletons: not an object"};
      for (auto it = skeletons.begin(); it != skeletons.end(); ++it) {
        const std::string path = "skeletons." + it.key();
        SkeletonTiming s;
        // Animations are required, skins are not. Member also proves that the value is an object
        // before it is asked for skins.
        s.animations =
            Clips(Member(it.value(), "animations", path), path + ".animations", "name", "duration");
        if (it.value().contains("skins")) {
          const json& skins = it.value().at("skins");
          if (!skins.is_array()) throw ParseError{path + ".skins: not a list"};
          for (std::size_t i = 0; i < skins.size(); ++i)
            s.skins.push_back(Name(skins[i], path + ".skins[" + std::to_string(i) + "]"));
        }
        t.skeletons[it.key()] = std::move(s);
      }
    }
    return t;
  } catch (const ParseError& e) {
    if (error) *error = e.message;
  } catch (const json::exception& e) {
    if (error) *error = std::string("not valid JSON: ") + e.what();
  }
  return std::nullopt;
}

std::optional<AnimationTimings> AnimationTimings::Load(const std::string& path,
                                                       std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read the file";
    return std::nullopt;
  }
  std::stringstream text;
  // An empty file leaves the text empty, which Parse then reports as invalid JSON.
  text << in.rdbuf();
  return Parse(text.str(), error);
}

std::string AnimationTimings::DefaultPath() {
  return AssetDirectory() + "/animation/timings.json";
}

// The reference lasts only until the shared table is replaced or reset. A failed load is stored as
// an empty table, so the error is logged once and the file is not read again on each call.
const AnimationTimings& AnimationTimings::Current() {
  auto& slot = Slot();
  if (!slot) {
    const std::string path = DefaultPath();
    std::string error;
    auto loaded = Load(path, &error);
    if (!loaded) {
      Log::Error("animation: timing table ", path, ": ", error, "; every clip has length 0");
      loaded = AnimationTimings{};
    }
    slot = std::make_shared<const AnimationTimings>(std::move(*loaded));
  }
  return *slot;
}

// Passing null empties the slot, and the next Current() loads the file again.
void AnimationTimings::SetCurrent(std::shared_ptr<const AnimationTimings> timings) {
  Slot() = std::move(timings);
}

const std::vector<ClipTiming>* AnimationTimings::Controller(const std::string& name) const {
  auto it = controllers.find(name);
  return it == controllers.end() ? nullptr : &it->second;
}

// Returns a copy, which stays valid after the table is swapped. Of duplicate clip names the first
// wins.
std::optional<ClipTiming> AnimationTimings::Clip(const std::string& controller,
                                                 const std::string& clip) const {
  if (const auto* clips = Controller(controller))
    for (const ClipTiming& c : *clips)
      if (c.name == clip) return c;
  return std::nullopt;
}

const SkeletonTiming* AnimationTimings::Skeleton(const std::string& name) const {
  auto it = skeletons.find(name);
  return it == skeletons.end() ? nullptr : &it->second;
}

}  // namespace engine::anim
