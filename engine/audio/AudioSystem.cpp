#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>

#include "engine/app/AssetDirectory.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

namespace engine::audio {

namespace {

bool SafeClipName(const std::string& name) {
  if (name.empty() || name.size() > 200 || name.front() == '/') return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.' || c == '/';
    if (!ok) return false;
  }
  return name.find("..") == std::string::npos && name.find("//") == std::string::npos;
}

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
  const double pitch = 220 + double(h % 660);
  return AudioClip::Tone(name, pitch, seconds, music ? 11025 : 22050, music ? 0.12 : 0.25);
}

// SDL_mixer, with the decoders' libraries it brings, is opened with the
// sound device rather than when the program starts.
struct MixerLibrary {
  SharedLibrary lib{"libSDL2_mixer-2.0.so.0"};
  decltype(&Mix_OpenAudio) openAudio = nullptr;
  decltype(&Mix_CloseAudio) closeAudio = nullptr;
  decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
  decltype(&Mix_LoadWAV_RW) loadWav = nullptr;
  decltype(&Mix_FreeChunk) freeChunk = nullptr;
  decltype(&Mix_PlayChannel) playChannel = nullptr;
  decltype(&Mix_HaltChannel) haltChannel = nullptr;
  decltype(&Mix_Pause) pause = nullptr;
  decltype(&Mix_Resume) resume = nullptr;
  decltype(&Mix_Volume) volume = nullptr;
  std::string error;

  MixerLibrary() {
    lib.Find(openAudio, "Mix_OpenAudio");
    lib.Find(closeAudio, "Mix_CloseAudio");
    lib.Find(allocateChannels, "Mix_AllocateChannels");
    lib.Find(loadWav, "Mix_LoadWAV_RW");
    lib.Find(freeChunk, "Mix_FreeChunk");
    lib.Find(playChannel, "Mix_PlayChannel");
    lib.Find(haltChannel, "Mix_HaltChannel");
    lib.Find(pause, "Mix_Pause");
    lib.Find(resume, "Mix_Resume");
    lib.Find(volume, "Mix_Volume");
    error = lib.error();
  }
};

// Loaded once; only a device that opened uses it.
const MixerLibrary& Mixer() {
  static const MixerLibrary library;
  return library;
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
  music_.reset(new AudioSource(*this, options_.effectChannels));
  hook_ = engine_.AddFrameHook(FramePhase::BeforeUpdate, [this] { Tick(); });
  // The device opens once the first frame is on screen (or when first asked
  // about); what plays meanwhile joins it then.
  deviceDue_ = !options_.silent;
}

AudioSystem::~AudioSystem() {
  engine_.RemoveFrameHook(hook_);
  if (!silent_) {
    const MixerLibrary& mix = Mixer();
    mix.haltChannel(-1);
    for (auto& [clip, entry] : chunks_) mix.freeChunk(entry.second);
    mix.closeAudio();
  }
  chunks_.clear();
  if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info("audio: no sound device (", SDL_GetError(), "); sounds play silently");
    return;
  }
  audioInitialised_ = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  const std::string name = driver ? driver : "";
  // The disk driver (asked for by name only) writes the mix to a file, so it
  // plays for real; the dummy one has nothing to play to.
  if (name == "dummy") {
    Log::Info("audio: the '", name, "' driver has no speakers; sounds play silently");
    return;
  }
  const MixerLibrary& mix = Mixer();
  if (!mix.error.empty()) {
    Log::Info("audio: ", mix.error, "; sounds play silently");
    return;
  }
  if (mix.openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Info("audio: cannot open the sound device (", Mix_GetError(), "); sounds play silently");
    return;
  }
  mix.allocateChannels(options_.effectChannels + 1);
  silent_ = false;
}

bool AudioSystem::silent() {
  OpenDueDevice();
  return silent_;
}

void AudioSystem::OpenDueDevice() {
  if (!deviceDue_) return;
  deviceDue_ = false;
  OpenDevice();
  if (silent_) return;
  auto join = [this](AudioSource& source) {
    ApplyVolume(source);
    if (!source.playing_) return;
    MixPlay(source);
    if (source.paused_) MixPause(source, true);
  };
  for (auto& e : effects_) join(*e);
  join(*music_);
}

AudioSource& AudioSystem::effect(int index) {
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
  SetMasterVolume(master_);
}

void AudioSystem::Tick() {
  // The first tick comes before the first frame is drawn, the second after it.
  if (deviceDue_ && ++ticks_ >= 2) OpenDueDevice();
  const double dt = engine_.clock().unscaledDeltaTime();
  for (auto& e : effects_) e->Advance(dt);
  music_->Advance(dt);
}

Mix_Chunk* AudioSystem::ChunkFor(const AudioClipPtr& clip) {
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.second;
  const auto& bytes = clip->wavBytes();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  Mix_Chunk* chunk = rw ? Mixer().loadWav(rw, 1) : nullptr;
  if (!chunk) {
    Log::Warning("audio: cannot play ", clip->name(), " (", Mix_GetError(), ")");
    return nullptr;
  }
  chunks_[clip.get()] = {clip, chunk};
  return chunk;
}

void AudioSystem::ApplyVolume(const AudioSource& source) {
  if (silent_) return;
  const float v = muted_ ? 0 : source.volume() * master_;
  Mixer().volume(source.channel(), int(v * MIX_MAX_VOLUME + 0.5f));
}

void AudioSystem::MixPlay(AudioSource& source) {
  if (silent_) return;
  Mix_Chunk* chunk = ChunkFor(source.clip());
  if (!chunk) return;
  ApplyVolume(source);
  Mixer().playChannel(source.channel(), chunk, source.loop() ? -1 : 0);
}

void AudioSystem::MixPause(const AudioSource& source, bool pause) {
  if (silent_) return;
  if (pause) {
    Mixer().pause(source.channel());
  } else {
    Mixer().resume(source.channel());
  }
}

void AudioSystem::MixStop(const AudioSource& source) {
  if (!silent_) Mixer().haltChannel(source.channel());
}

}  // namespace engine::audio
