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

// SDL_mixer, with the many decoder and synthesiser libraries it brings, is
// loaded when a sound device opens rather than when the program starts.
struct MixerLibrary {
  decltype(&Mix_OpenAudio) openAudio = nullptr;
  decltype(&Mix_CloseAudio) closeAudio = nullptr;
  decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
  decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
  decltype(&Mix_FreeChunk) freeChunk = nullptr;
  decltype(&Mix_Volume) volume = nullptr;
  decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
  decltype(&Mix_Pause) pause = nullptr;
  decltype(&Mix_Resume) resume = nullptr;
  decltype(&Mix_HaltChannel) haltChannel = nullptr;
  std::string error;

  MixerLibrary() {
    SharedLibrary lib("libSDL2_mixer-2.0.so.0", "SDL_mixer");
    lib.Find(openAudio, "Mix_OpenAudio");
    lib.Find(closeAudio, "Mix_CloseAudio");
    lib.Find(allocateChannels, "Mix_AllocateChannels");
    lib.Find(loadWavRw, "Mix_LoadWAV_RW");
    lib.Find(freeChunk, "Mix_FreeChunk");
    lib.Find(volume, "Mix_Volume");
    lib.Find(playChannelTimed, "Mix_PlayChannelTimed");
    lib.Find(pause, "Mix_Pause");
    lib.Find(resume, "Mix_Resume");
    lib.Find(haltChannel, "Mix_HaltChannel");
    error = lib.error();
  }
};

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
  if (!options_.silent) OpenDevice();
  for (int i = 0; i < options_.effectChannels; ++i)
    effects_.emplace_back(new AudioSource(*this, i));
  music_.reset(new AudioSource(*this, options_.effectChannels));
  hook_ = engine_.AddFrameHook(FramePhase::BeforeUpdate, [this] { Tick(); });
}

AudioSystem::~AudioSystem() {
  engine_.RemoveFrameHook(hook_);
  if (!silent_) {
    Mixer().haltChannel(-1);
    for (auto& [clip, entry] : chunks_) Mixer().freeChunk(entry.second);
    Mixer().closeAudio();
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
  const MixerLibrary& mixer = Mixer();
  if (!mixer.error.empty()) {
    Log::Info("audio: ", mixer.error, "; sounds play silently");
    return;
  }
  if (mixer.openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Info("audio: cannot open the sound device (", Mix_GetError(), "); sounds play silently");
    return;
  }
  mixer.allocateChannels(options_.effectChannels + 1);
  silent_ = false;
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
  const double dt = engine_.clock().unscaledDeltaTime();
  for (auto& e : effects_) e->Advance(dt);
  music_->Advance(dt);
}

Mix_Chunk* AudioSystem::ChunkFor(const AudioClipPtr& clip) {
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.second;
  const auto& bytes = clip->wavBytes();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  Mix_Chunk* chunk = rw ? Mixer().loadWavRw(rw, 1) : nullptr;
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
  Mixer().playChannelTimed(source.channel(), chunk, source.loop() ? -1 : 0, -1);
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
