#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "platform/fs/AtomicFile.h"

namespace game {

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

std::string DataManager::GetPath(const std::string& fileName, TempProfile type) {
  const std::filesystem::path folder = dataDir() / GetPicturesFolder(type);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return (folder / (fileName + ".png")).string();
}

void DataManager::ClearTempPictures(TempProfile type) {
  const std::filesystem::path folder = dataDir() / GetPicturesFolder(type);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  if (!ec) std::filesystem::create_directories(folder, ec);
  if (ec) engine::Log::Warning("Failed to clear temp pictures: ", ec.message());
}

std::optional<std::string> DataManager::LoadProfilePictureBytes(TempProfile type) {
  return LoadTextureBytesFromDisk(GetPath(ProfilePictureFileName, type));
}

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

}  // namespace game
