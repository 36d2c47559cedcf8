/*
 * Reads and writes the survey's finished flag in DataManager under the configured survey number;
 * without a DataManager or a configuration it reads as unfinished and writes do nothing.
 */
#include "game/rewards/Survey/SurveyModel.h"

#include "game/core/GamePlay/Management/DataManager.h"

namespace game {

bool SurveyModel::FinishedSurvey() const {
  DataManager* data = DataManager::Instance();
  return DataSO && data && data->GetFinishedSurvey(DataSO->SurveyNumber) == 1;
}

void SurveyModel::SetFinishedSurvey(bool finished) {
  if (DataManager* data = DataManager::Instance(); data && DataSO)
    data->SetFinishedSurvey(DataSO->SurveyNumber, finished ? 1 : 0);
}

}  // namespace game
