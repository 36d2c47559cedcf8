/*
 * Keeps profile pictures on disk, in folders chosen by TempProfile, and gives callers a
 * PlayerPicture to show. The player's own picture is held in cachedPlayerProfile_, which saving
 * replaces and loading fills from disk. Other players' pictures are looked up by avatar index,
 * then on disk, then by a download that saves the file for the next lookup. Running downloads sit
 * in currentlyDownloadingImages_ under the profile name, so later requests for that name join the
 * first one.
 */
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Pictures/PicturePipeline.h"
#include "game/core/config/AvatarDataSO.h"
#include "platform/crypto/Crypto.h"
#include "platform/fs/AtomicFile.h"

namespace game {

// The folder for None is the parent of the other two, so a path built for None and then removed as
// a whole takes both tournament folders with it.
std::string DataManager::GetPicturesFolder(TempProfile type) {
  switch (type) {
    case TempProfile::TournamentLeaderboard:
      return "Pictures/TournamentLeaderboard";
    case TempProfile::TournamentPremium:
      return "Pictures/TournamentPremium";
    case TempProfile::None:
      break;
  }
  return "Pictures";
}

// Even a lookup creates the folder. An error in doing so is dropped here and shows up later, when
// the file is found missing or cannot be written.
std::string DataManager::GetPath(const std::string& fileName, TempProfile type) {
  const std::filesystem::path folder = dataDir() / GetPicturesFolder(type);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return (folder / (fileName + ".png")).string();
}

void DataManager::ClearTempPictures(TempProfile type) {
  // Downloads still running end without calling anyone back.
  currentlyDownloadingImages_.clear();
  const std::filesystem::path folder = dataDir() / GetPicturesFolder(type);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  // The folder is made again only after a successful removal, so ec still holds the removal error
  // when it is logged. Removing a folder that does not exist is no error.
  if (!ec) std::filesystem::create_directories(folder, ec);
  if (ec) engine::Log::Warning("Failed to clear temp pictures: ", ec.message());
}

std::optional<std::string> DataManager::LoadProfilePictureBytes(TempProfile type) {
  return LoadTextureBytesFromDisk(GetPath(ProfilePictureFileName, type));
}

// Gives the encoded bytes as stored, without decoding them. A missing file is an ordinary outcome
// and logged as information, while an empty path or an unreadable file is logged as an error; all
// three give nullopt.
std::optional<std::string> DataManager::LoadTextureBytesFromDisk(const std::string& filePath) {
  if (filePath.empty()) {
    engine::Log::Error("Texture File path is null or empty");
    return std::nullopt;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(filePath, ec)) {
    engine::Log::Info("Texture File not found: ", filePath);
    return std::nullopt;
  }
  auto bytes = platform::ReadFileBytes(filePath);
  if (!bytes) {
    engine::Log::Error("Could not Load Texture file with error: the file cannot be read");
    return std::nullopt;
  }
  return bytes;
}

// Turns a profile name into a file name without extension. Names of 1 to 64 ASCII letters, digits,
// '_' or '-' stay as they are, so "Ana_7" gives "Ana_7". Others, such as "a/b", an empty name or
// one with accented letters, become '~' and 40 hex digits, so no separator or dot from the name
// reaches the path.
std::string DataManager::PictureFileName(const std::string& profileName) {
  bool plain = !profileName.empty() && profileName.size() <= 64;
  for (char c : profileName) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!allowed) plain = false;
  }
  if (plain) return profileName;
  // '~' never appears in a plain name, so no digest meets a plain name.
  return "~" + platform::crypto::ToHex(platform::crypto::Sha256(profileName)).substr(0, 40);
}

// Encodes before touching the disk, so a picture that cannot be encoded leaves an existing file
// alone. A failure to create the folder is not reported by itself; the write that follows fails
// and logs its own error.
bool DataManager::SaveTextureToDisk(const engine::RgbaImage& texture, const std::string& filePath) {
  const auto png = engine::EncodePng(texture);
  if (!png) {
    engine::Log::Error("Could not Save Texture with error: the picture cannot be encoded");
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(filePath).parent_path(), ec);
  std::string error;
  if (!platform::WriteFileAtomic(filePath, *png, &error)) {
    engine::Log::Error("Could not Save Texture with error: ", error);
    return false;
  }
  return true;
}

std::optional<engine::RgbaImage> DataManager::LoadTextureFromDisk(const std::string& filePath) {
  if (filePath.empty()) {
    engine::Log::Error("Texture path is null or empty");
    return std::nullopt;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(filePath, ec)) {
    engine::Log::Info("File not found: ", filePath);
    return std::nullopt;
  }
  auto bytes = LoadTextureBytesFromDisk(filePath);
  if (!bytes) return std::nullopt;
  std::string error;
  // A file that is read but cannot be decoded gives an empty image here, which is returned as it
  // is after the error is logged.
  auto image = engine::DecodeImage(*bytes, &error);
  if (!image) engine::Log::Error("Could not Load Texture with error: ", error);
  return image;
}

// The cache takes the new picture whatever the write returned, so later loads in this run show it
// without reading the disk.
void DataManager::SaveProfileTexture(const engine::RgbaImage& profilePicture, TempProfile type) {
  SaveTextureToDisk(profilePicture, GetPath(ProfilePictureFileName, type));
  cachedPlayerProfile_ = PlayerPicture::FromImage(profilePicture);
}

std::optional<engine::RgbaImage> DataManager::LoadProfileTexture(TempProfile type) {
  // The disk is read only while the cache is empty. A failed read leaves it empty, so the next
  // call tries the disk again.
  if (!cachedPlayerProfile_) {
    if (auto image = LoadTextureFromDisk(GetPath(ProfilePictureFileName, type)))
      cachedPlayerProfile_ = PlayerPicture::FromImage(std::move(*image));
  }
  if (!cachedPlayerProfile_) return std::nullopt;
  return cachedPlayerProfile_->texture->image();
}

std::optional<PlayerPicture> DataManager::LoadProfilePicture(TempProfile type) {
  // Called for its side effect: when it returns an image, cachedPlayerProfile_ is filled and can
  // be returned.
  if (!LoadProfileTexture(type)) return std::nullopt;
  return cachedPlayerProfile_;
}

PlayerPicture DataManager::GetProfileSprite() {
  const int index = GetAvatarIndex();
  // Index -1 means that the player uses an own picture instead of a listed avatar. If none can be
  // loaded, a default PlayerPicture is returned.
  if (index == -1) return LoadProfilePicture(TempProfile::None).value_or(PlayerPicture{});
  return PlayerPicture::FromKey(avatarDataSO ? avatarDataSO->GetAvatarSprite(index) : "");
}

// Returns at once with something to show. An avatar index other than -1 or a readable file gives
// the final picture, and onDownloaded is then not used. Otherwise the first avatar is returned as
// a placeholder, and onDownloaded delivers the real picture if the download succeeds.
PlayerPicture DataManager::LoadUserProfilePicture(
    const std::string& profileName, int avatarIndex,
    std::function<void(const PlayerPicture&)> onDownloaded, TempProfile type) {
  const std::string firstAvatar = avatarDataSO ? avatarDataSO->GetAvatarSprite(0) : "";
  if (avatarIndex != -1)
    return PlayerPicture::FromKey(avatarDataSO ? avatarDataSO->GetAvatarSprite(avatarIndex) : "");
  const std::string path = GetPath(PictureFileName(profileName), type);
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) {
    // A file that exists but does not decode falls through to the download, whose result is saved
    // to the same path.
    if (auto image = LoadTextureFromDisk(path)) return PlayerPicture::FromImage(std::move(*image));
  }
  DownloadUserProfilePicture(profileName, std::move(onDownloaded), type);
  return PlayerPicture::FromKey(firstAvatar);
}

void DataManager::DownloadUserProfilePicture(const std::string& profileName,
                                             std::function<void(const PlayerPicture&)> onDownloaded,
                                             TempProfile type) {
  // With no name or no download function nothing starts and the callback is dropped, so the caller
  // keeps the placeholder.
  if (profileName.empty() || !downloadPicture) return;
  auto running = currentlyDownloadingImages_.find(profileName);
  if (running != currentlyDownloadingImages_.end()) {
    // One download per name; every caller waiting on it is called back.
    if (onDownloaded) running->second.callbacks.push_back(std::move(onDownloaded));
    return;
  }
  // The entry is created before the coroutine starts, so that finish can find it and a second
  // request for the name joins it.
  PictureDownloadState& state = currentlyDownloadingImages_[profileName];
  if (onDownloaded) state.callbacks.push_back(std::move(onDownloaded));
  const std::string path = GetPath(PictureFileName(profileName), type);
  // Takes the waiting callbacks out and removes the entry, so the name can be requested again. If
  // ClearTempPictures has already emptied the map, the list comes back empty and nobody is called.
  auto finish = [this, profileName]() {
    std::vector<std::function<void(const PlayerPicture&)>> callbacks;
    if (auto it = currentlyDownloadingImages_.find(profileName);
        it != currentlyDownloadingImages_.end()) {
      callbacks = std::move(it->second.callbacks);
      it->second.routine.Reset();
      currentlyDownloadingImages_.erase(it);
    }
    return callbacks;
  };
  state.routine = StartCoroutine(downloadPicture(
      profileName,
      [this, profileName, path, finish](const engine::RgbaImage& texture) {
        engine::Log::Info("Download Avatar ", profileName, " Successful: ", texture.width, "x",
                          texture.height);
        engine::RgbaImage round = PicturePipeline::ResizePhoto(texture, {500, 500});
        // The resized picture is what gets stored and handed out, so callers see the same picture
        // now as after a later load from disk. A failed save does not stop the callbacks.
        SaveTextureToDisk(round, path);
        const PlayerPicture picture = PlayerPicture::FromImage(std::move(round));
        // finish() runs once, before the first callback, and its list lives through the loop. A
        // callback may therefore request pictures again without changing the list being walked.
        for (auto& callback : finish()) callback(picture);
      },
      [profileName, finish](const std::string& error) {
        engine::Log::Error("Download Avatar ", profileName, " Failed: ", error);
        // The returned callbacks are discarded: on failure nobody is told, and a later request
        // starts a new download.
        finish();
      }));
}

// A name is listed from the start of its download until it succeeds, fails or is cleared.
std::vector<std::string> DataManager::DownloadingPictures() const {
  std::vector<std::string> names;
  for (const auto& [name, state] : currentlyDownloadingImages_) names.push_back(name);
  return names;
}

}  // namespace game
