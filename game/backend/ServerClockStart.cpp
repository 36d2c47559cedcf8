/*
 * Sets the clock when the component starts: without a server it loads the offline time unless the
 * clock is already initialized; otherwise a routine awaits the login and then one fetch.
 */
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
  engine::Routine login = APIManager::WaitForLogin(apiManager);
  co_await login;
  engine::Routine fetch = serverTime->GetServerTimeIE(nullptr);
  co_await fetch;
}

}  // namespace game
