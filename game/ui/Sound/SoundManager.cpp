/*
 * Plays effects on a pool of channels and music on a source of its own. Awake claims the service,
 * and the playing and switching methods return early on an instance that did not get it. Ready
 * then sets up the sources and clip tables on first use, whichever call comes first. An effect
 * goes through TakeChannel, which picks the source, and starts a clean-up routine that empties the
 * source when the clip ends. channels_ and sfxSource share their indexes, so a channel number
 * found in one is valid in the other.
 */
#include "game/ui/Sound/SoundManager.h"

#include "engine/app/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/config/SFXDataSO.h"
#include "game/ui/Sound/SoundTypeNames.h"

namespace game {

SoundManager::SoundManager() = default;

SoundManager::~SoundManager() {
  // OnDestroy clears the flag after the same steps, so this acts only when the object goes without
  // it.
  if (registered_) {
    engine::Registry::ClearIf<ISoundManager>(this);
    engine::Registry::ClearIf<SoundManager>(this);
  }
}

SoundManager* SoundManager::instance() {
  return engine::Registry::Get<SoundManager>();
}

void SoundManager::Awake() {
  if (engine::Registry::Get<ISoundManager>() != nullptr) {
    // The process has its sound service already.
    return;
  }
  engine::Registry::Set<ISoundManager>(this);
  engine::Registry::Set<SoundManager>(this);
  registered_ = true;
}

void SoundManager::OnDestroy() {
  // The routines stop before the clips are dropped, so no clean-up or fade resumes on a source
  // that is being emptied.
  for (auto& channel : channels_) {
    channel.clearAudioSource.Stop();
    channel.fade.Stop();
  }
  // Null when Ready never ran, as on an instance that did not register.
  if (mainMusicSource) mainMusicSource->Stop();
  for (auto* source : sfxSource) source->SetClip(nullptr);
  if (registered_) {
    engine::Registry::ClearIf<ISoundManager>(this);
    engine::Registry::ClearIf<SoundManager>(this);
    registered_ = false;
  }
}

void SoundManager::Start() {
  if (!registered_ || !Ready()) return;
  // The stored switch holds from the first sound on, not only once the
  // settings panel has applied it.
  DataManager* data = DataManager::Instance();
  if (data && data->GetGameSoundIsMute() == 1) {
    for (auto* source : sfxSource) source->SetEnabled(false);
  }
  PlayMusic(MusicType::Main_Scene);
}

bool SoundManager::Ready() {
  // The sources are appended below, so a second pass would list each channel twice.
  if (ready_) return true;
  if (audio == nullptr) audio = engine().audio();
  if (audio == nullptr) {
    engine::audio::AudioOptions options;
    options.silent = true;
    ownAudio_ = std::make_unique<engine::audio::AudioSystem>(engine(), options);
    audio = ownAudio_.get();
  }
  if (sfxData == nullptr) {
    if (DataManager* data = DataManager::Instance()) sfxData = data->SFXDataSO;
  }
  ready_ = true;
  mainMusicSource = &audio->music();
  mainMusicSource->SetLoop(true);
  for (int i = 0; i < audio->effectCount(); ++i) sfxSource.push_back(&audio->effect(i));
  channels_.resize(sfxSource.size());

  static const std::vector<std::string> kNone;
  // Without a configuration both lists are empty, so each value is warned about here and has no
  // table entry when it is played.
  const auto& sfxClips = sfxData ? sfxData->sfxClip : kNone;
  const auto& musics = sfxData ? sfxData->Music : kNone;
  for (std::size_t i = 0; i < kSoundTypeCount; ++i) {
    const auto type = static_cast<SoundType>(i);
    // The position in the list is the enum value: entry 3 becomes the clip of the SoundType with
    // value 3. Inserting an entry in the middle therefore shifts the sounds after it. An empty
    // entry is still stored, and is reported only when it is played.
    if (i < sfxClips.size()) {
      audioClips[type] = sfxClips[i];
    } else {
      engine::Log::Warning("No audio clip assigned for ", SoundTypeName(type));
    }
  }
  for (std::size_t i = 0; i < kMusicTypeCount; ++i) {
    const auto type = static_cast<MusicType>(i);
    if (i < musics.size()) {
      musicSounds[type] = musics[i];
    } else {
      engine::Log::Warning("No audio clip assigned for ", MusicTypeName(type));
    }
  }
  // Only the first call reports an empty pool; later ones return true at the top, which is why
  // PlayAudioClip tests sfxSource again.
  return !sfxSource.empty();
}

engine::audio::AudioClipPtr SoundManager::ClipOf(SoundType soundType) const {
  auto it = audioClips.find(soundType);
  if (it == audioClips.end() || it->second.empty() || audio == nullptr) return nullptr;
  return audio->LoadClip(it->second);
}

// Needs at least one channel, since the modulo below divides by the pool size. A channel is free
// when it holds no clip, so a paused one counts as busy.
int SoundManager::TakeChannel() {
  for (std::size_t i = 0; i < sfxSource.size(); ++i) {
    if (!sfxSource[i]->hasClip()) return int(i);
  }
  // With 4 busy channels and replacedIndex 3, channel 3 is taken and the index wraps to 0 for the
  // next call.
  const int index = replacedIndex % int(sfxSource.size());
  replacedIndex = (index + 1) % int(sfxSource.size());
  return index;
}

void SoundManager::PlayAudioClip(SoundType soundType) {
  if (!registered_ || !Ready() || sfxSource.empty()) return;
  const int index = TakeChannel();
  auto it = audioClips.find(soundType);
  if (it == audioClips.end()) {
    engine::Log::Warning("Sound type not found.");
    return;
  }
  if (it->second.empty()) {
    engine::Log::Warning("Audio clip is null.");
    return;
  }
  engine::audio::AudioSource* source = sfxSource[std::size_t(index)];
  ChannelRoutines& routines = channels_[std::size_t(index)];
  // The channel's earlier clip is cut off: its clean-up and fade end with it,
  // so neither frees nor fades the new one.
  routines.clearAudioSource.Stop();
  routines.fade.Stop();
  source->SetClip(audio->LoadClip(it->second));
  // A fade may have left this source at volume 0.
  source->SetVolume(1);
  source->Play();
  StartCoroutine(routines.clearAudioSource, ClearAudioSourceAfterClip(source));
}

void SoundManager::PlayAudioClip(SoundType soundType, float delay) {
  if (!registered_) return;
  StartCoroutine(PlayAfter(soundType, delay));
}

engine::Routine SoundManager::PlayAfter(SoundType soundType, float delay) {
  // Nothing is reserved during the wait: the channel is chosen, and the registration tested again,
  // when the delay is over.
  co_await engine::Wait(delay);
  PlayAudioClip(soundType);
}

engine::Routine SoundManager::ClearAudioSourceAfterClip(engine::audio::AudioSource* audioSource) {
  // The clip's own playing time: a paused clip keeps its channel.
  co_await engine::WaitWhile(
      [audioSource] { return audioSource->isPlaying() || audioSource->isPaused(); });
  audioSource->SetClip(nullptr);
}

void SoundManager::PlayMusic(MusicType musicType) {
  if (!registered_ || !Ready()) return;
  DataManager* data = DataManager::Instance();
  // Returns before the clip is set, so a request made while muted is dropped and not remembered.
  if (data && data->GetGameSoundIsMute() == 1) return;
  auto it = musicSounds.find(musicType);
  if (it == musicSounds.end()) {
    engine::Log::Warning("Music ", MusicTypeName(musicType),
                         " not found in musicSounds dictionary.");
    return;
  }
  mainMusicSource->SetClip(it->second.empty() ? nullptr : audio->LoadClip(it->second));
  mainMusicSource->Play();
}

// Compares clips and not sound types, so it relies on LoadClip giving an equal pointer for a name
// it has loaded before. When an effect plays on several channels, the lowest index wins.
int SoundManager::FindChannel(SoundType soundType, bool playing, bool paused) const {
  const auto clip = ClipOf(soundType);
  if (!clip) return -1;
  for (std::size_t i = 0; i < sfxSource.size(); ++i) {
    const engine::audio::AudioSource& source = *sfxSource[i];
    if (source.clip() == clip && ((playing && source.isPlaying()) || (paused && source.isPaused())))
      return int(i);
  }
  return -1;
}

int SoundManager::ChannelPlaying(SoundType soundType) const {
  return FindChannel(soundType, true, true);
}

void SoundManager::PauseAudioClip(SoundType soundType) {
  if (!registered_ || !Ready()) return;
  // Asks for playing channels only, so with one copy paused and another playing, the playing one
  // is paused.
  const int channel = FindChannel(soundType, true, false);
  if (channel < 0) {
    engine::Log::Warning("No playing audio clip found for the given sound type.");
    return;
  }
  sfxSource[std::size_t(channel)]->Pause();
}

void SoundManager::UnPauseAudioClip(SoundType soundType) {
  if (!registered_ || !Ready()) return;
  const int channel = FindChannel(soundType, false, true);
  if (channel < 0) {
    engine::Log::Warning("No paused audio clip found for the given sound type.");
    return;
  }
  sfxSource[std::size_t(channel)]->UnPause();
}

void SoundManager::FadeAudioClip(SoundType soundType, float fadeLength) {
  if (!registered_ || !Ready()) return;
  const int channel = FindChannel(soundType, true, false);
  if (channel < 0) return;
  const auto i = std::size_t(channel);
  StartCoroutine(channels_[i].fade, FadeSoundIE(sfxSource[i], fadeLength));
}

// Lowers the volume in a straight line from 1, using unscaled time so that a changed time scale
// does not stretch it. The clip is not stopped: it runs on at volume 0 and keeps its channel until
// its clean-up frees it.
engine::Routine SoundManager::FadeSoundIE(engine::audio::AudioSource* audioSource,
                                          float fadeLength) {
  const float start = fadeLength;
  float remaining = fadeLength;
  while (audioSource->volume() > 0) {
    remaining -= float(engine().clock().unscaledDeltaTime());
    // With a length of 2 seconds and half a second per frame, the volume goes 0.75, 0.5, 0.25, 0.
    // A length of zero or less silences the clip in the first step and avoids the division.
    audioSource->SetVolume(start > 0 ? remaining / start : 0);
    if (audioSource->volume() <= 0) break;
    co_await engine::NextFrame();
  }
}

void SoundManager::ToggleGameSounds(bool mute) {
  if (!registered_ || !Ready()) return;
  // Stored before the music restarts, because PlayMusic reads this value and would return early on
  // the old mute.
  if (DataManager* data = DataManager::Instance()) data->SetGameSoundIsMute(mute ? 1 : 0);
  if (mute) {
    mainMusicSource->Stop();
    for (auto* source : sfxSource) source->SetEnabled(false);
    return;
  }
  mainMusicSource->Play();
  PlayMusic(MusicType::Main_Scene);
  for (auto* source : sfxSource) source->SetEnabled(true);
}

}  // namespace game
