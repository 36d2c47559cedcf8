/*
 * Keeps the chest's configuration together with its saved document. The constructor checks the
 * configuration first and loads the document only if it passes; otherwise both pointers stay null
 * and Enabled() is false. The step lookups accept a bad index and answer with a neutral value.
 */
#include "game/social/CommunityChest/CommunityChestModel.h"

#include "engine/core/Log.h"
#include "game/core/GamePlay/Management/DataManager.h"

namespace game {

namespace {
const config::RewardList kNoRewards;
}

CommunityChestModel::CommunityChestModel(DataManager& data) : data_(data) {
  const config::CommunityChestDataSO* asset = data.CommunityChestDataSO;
  if (asset == nullptr) {
    engine::Log::Error("CommunityChestDataSO is not initialized.");
    return;
  }
  if (const std::string why = Invalid(*asset); !why.empty()) {
    engine::Log::Error("CommunityChestDataSO cannot be played: ", why);
    return;
  }
  DataSO = asset;
  LoadData();
}

std::string CommunityChestModel::Invalid(const config::CommunityChestDataSO& data) {
  if (int(data.stepsData.size()) < kMinSteps) return "fewer than two steps";
  int crowns = 0;
  for (const auto& step : data.stepsData)
    for (const auto& reward : step.rewards)
      if (reward.As<config::LiveOpsReward>() != nullptr) ++crowns;
  // Crowns are counted over all steps together, so one step with two and another with one are
  // enough.
  if (crowns < kMinCrowns) return "fewer than three crown rewards";
  if (data.botCommunityChests.empty()) return "no bot-chest row";
  return {};
}

void CommunityChestModel::LoadData() {
  DataJson = data_.CommunityChestJson;
  if (!DataJson) CreateData();
}

void CommunityChestModel::SaveData() {
  // Hands the store the same shared document, not a copy.
  data_.CommunityChestJson = DataJson;
}

void CommunityChestModel::CreateData() {
  DataJson = std::make_shared<CommunityChestJsonData>();
  SaveData();
}

int CommunityChestModel::GetMultiplier(int index) const {
  // A factor of 1 also answers a request for the step after the last, which the scene view makes
  // when it shows the next multiplier.
  if (!DataSO || index < 0 || index >= StepCount()) return 1;
  return DataSO->stepsData[std::size_t(index)].Multiplier;
}

bool CommunityChestModel::IsLastMultiplier(int index) const {
  return StepCount() == index + 1;
}

const config::RewardList& CommunityChestModel::StepRewards(int index) const {
  if (!DataSO || index < 0 || index >= StepCount()) return kNoRewards;
  return DataSO->stepsData[std::size_t(index)].rewards;
}

}  // namespace game
