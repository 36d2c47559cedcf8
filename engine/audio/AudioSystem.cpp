/*
 * Keeps a pool of sources running from an engine frame hook, with or without a device. Tick opens
 * a device still due on its second call, then advances the sources by unscaled time. Sources call
 * back through the Mix methods and ApplyVolume, which do nothing while silent_ is set. LoadClip
 * caches clips by name, and SoundFor caches their decoded form by clip.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

#include "engine/app/AssetDirectory.h"
#include "engine/app/Engine.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine::audio {

namespace {

// The name is joined to the sound folder, and a leading '/' would replace that folder in a
// filesystem path. Two dots in a row are refused anywhere, even inside a word such as "a..b".
bool SafeClipName(const std::string& name) {
  if (name.empty() || name.size() > 200 || name.front() == '/') return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.' || c == '/';
    if (!ok) return false;
  }
  return name.find("..") == std::string::npos && name.find("//") == std::string::npos;
}

// Unsigned 64-bit arithmetic wraps, and bytes are read as unsigned char, so a name hashes alike on
// every run and platform; std::hash does not promise that.
uint64_t Hash(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

// A tone that stands in for a missing file: music runs 6 s, an effect
// 0.15..0.54 s; pitch and length come from the name, so they never change.
AudioClipPtr Placeholder(const std::string& name) {
  const uint64_t h = Hash(name);
  const bool music = name.rfind("music/", 0) == 0;
  const double seconds = music ? 6.0 : 0.15 + double((h >> 12) % 40) / 100.0;
  // Whole pitches from 220 to 879 Hz. The halved sample rate for music keeps 6 s down to 66150
  // samples.
  const double pitch = 220 + double(h % 660);
  return AudioClip::Tone(name, pitch, seconds, music ? 11025 : 22050, music ? 0.12 : 0.25);
}

}  // namespace

std::string AudioSystem::DefaultSoundDirectory() {
  return AssetDirectory() + "/sounds";
}

AudioSystem::AudioSystem(Engine& engine, AudioOptions options)
    : engine_(engine), options_(std::move(options)) {
  options_.effectChannels = std::clamp(options_.effectChannels, 1, 64);
  if (options_.soundDirectory.empty()) options_.soundDirectory = DefaultSoundDirectory();
  for (int i = 0; i < options_.effectChannels; ++i)
    effects_.emplace_back(new AudioSource(*this, i));
  // Music takes the channel after the effects: with 8 effects they are 0 to 7 and music is 8,
  // which is why OpenDevice asks the mixer for one channel more.
  music_.reset(new AudioSource(*this, options_.effectChannels));
  hook_ = engine_.AddFrameHook(FramePhase::BeforeUpdate, [this] { Tick(); });
  // The device opens once the first frame is on screen (or when first asked
  // about); what plays meanwhile joins it then.
  deviceDue_ = !options_.silent;
}

AudioSystem::~AudioSystem() {
  // The hook's lambda holds this object, so it goes before anything it uses.
  engine_.RemoveFrameHook(hook_);
  // The device stops before the sounds it plays go.
  mixer_.reset();
  sounds_.clear();
  if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info("audio: no sound device (", SDL_GetError(), "); sounds play silently");
    return;
  }
  // Set before the checks below, so the destructor quits the subsystem even when no mixer opens.
  audioInitialised_ = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  const std::string name = driver ? driver : "";
  // The disk driver (asked for by name only) writes the mix to a file, so it
  // plays for real; the dummy one has nothing to play to.
  if (name == "dummy") {
    Log::Info("audio: the '", name, "' driver has no speakers; sounds play silently");
    return;
  }
  std::string error;
  mixer_ = Mixer::Open(options_.effectChannels + 1, &error);
  if (!mixer_) {
    Log::Info("audio: cannot open the sound device (", error, "); sounds play silently");
    return;
  }
  // Cleared only here, once mixer_ exists; the methods that use mixer_ rely on this and test
  // silent_ alone.
  silent_ = false;
}

bool AudioSystem::silent() {
  OpenDueDevice();
  return silent_;
}

void AudioSystem::OpenDueDevice() {
  if (!deviceDue_) return;
  // Cleared before the attempt, so a failed open is not tried again.
  deviceDue_ = false;
  OpenDevice();
  if (silent_) return;
  auto join = [this](AudioSource& source) {
    ApplyVolume(source);
    if (!source.playing_) return;
    MixPlay(source);
    // The pause must follow MixPlay, since the mixer ignores a pause on an idle channel and Play
    // clears the flag.
    if (source.paused_) MixPause(source, true);
  };
  for (auto& e : effects_) join(*e);
  join(*music_);
}

AudioSource& AudioSystem::effect(int index) {
  // The constructor keeps at least one effect channel, so the upper bound is never below 0.
  index = std::clamp(index, 0, effectCount() - 1);
  return *effects_[static_cast<std::size_t>(index)];
}

AudioClipPtr AudioSystem::LoadClip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  AudioClipPtr clip;
  if (!SafeClipName(name)) {
    Log::Warning("audio: refused clip name '", name, "'; using a generated tone");
  } else {
    const std::filesystem::path path =
        std::filesystem::path(options_.soundDirectory) / (name + ".wav");
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) clip = AudioClip::LoadWav(path.string(), name);
  }
  if (!clip) clip = Placeholder(name);
  // Placeholders are cached too, so a file added later under this name is not picked up by this
  // system.
  clips_[name] = clip;
  return clip;
}

void AudioSystem::SetMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
  for (auto& e : effects_) ApplyVolume(*e);
  ApplyVolume(*music_);
}

void AudioSystem::SetMuted(bool muted) {
  muted_ = muted;
  // The master volume is unchanged; the call pushes every channel's volume to the device again.
  SetMasterVolume(master_);
}

void AudioSystem::Tick() {
  // The first tick comes before the first frame is drawn, the second after it.
  if (deviceDue_ && ++ticks_ >= 2) OpenDueDevice();
  // Unscaled time keeps sounds advancing when the game's time scale is 0.
  const double dt = engine_.clock().unscaledDeltaTime();
  for (auto& e : effects_) e->Advance(dt);
  music_->Advance(dt);
}

const MixSound* AudioSystem::SoundFor(const AudioClipPtr& clip) {
  if (auto it = sounds_.find(clip.get()); it != sounds_.end()) return it->second.second.get();
  std::string error;
  std::unique_ptr<MixSound> sound = mixer_->Decode(clip->wavBytes(), &error);
  if (!sound) {
    Log::Warning("audio: cannot play ", clip->name(), " (", error, ")");
    return nullptr;
  }
  const MixSound* decoded = sound.get();
  // The stored clip pointer keeps the clip alive, so its address, the map key, cannot pass to
  // another clip. Channels point at the decoded sound, which stays put on the heap.
  sounds_[clip.get()] = {clip, std::move(sound)};
  return decoded;
}

void AudioSystem::ApplyVolume(const AudioSource& source) {
  if (silent_) return;
  const float v = muted_ ? 0 : source.volume() * master_;
  // Adding 0.5 rounds to the nearest step: source 0.7 at master 0.5 gives 0.35 * 128 + 0.5 = 45.3,
  // so 45.
  mixer_->SetVolume(source.channel(), int(v * SDL_MIX_MAXVOLUME + 0.5f));
}

void AudioSystem::MixPlay(AudioSource& source) {
  if (silent_) return;
  const MixSound* sound = SoundFor(source.clip());
  if (!sound) return;
  ApplyVolume(source);
  mixer_->Play(source.channel(), *sound, source.loop());
}

void AudioSystem::MixPause(const AudioSource& source, bool pause) {
  if (silent_) return;
  mixer_->Pause(source.channel(), pause);
}

void AudioSystem::MixStop(const AudioSource& source) {
  if (!silent_) mixer_->Halt(source.channel());
}

}  // namespace engine::audio
