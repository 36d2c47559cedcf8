#include "game/backend/ServerClockStart.h"

#include "game/backend/Server/APIManager.h"
#include "game/backend/Server/ApiEndpoints.h"
#include "game/backend/Server/ServerTime.h"

namespace game {

void ServerClockStart::Start() {
  if (serverTime == nullptr) return;
  if (endpoints == nullptr || !endpoints->HasServer()) {
    if (!serverTime->isInitialized) serverTime->LoadOfflineTime();
    return;
  }
  StartCoroutine(fetch_, FetchAfterLogin());
}

engine::Routine ServerClockStart::FetchAfterLogin() {
  // One frame, so the login's start sequence has begun.
  co_await engine::NextFrame();
  if (apiManager != nullptr) {
    engine::RoutineHandle login = apiManager->startSequence;
    co_await login;
  }
  co_await serverTime->GetServerTimeIE(nullptr);
}

}  // namespace game
