#pragma once
// Reads the backend's clock once the gameplay scene starts: after the login's
// start sequence has ended (the clock is read with the bearer token), one
// fetch; with no backend address, the saved reading. This is the server-clock
// step of start-up until the splash sequence runs it.

#include "engine/scene/Component.h"

namespace game {

class APIManager;
class ApiEndpoints;
class ServerTime;

class ServerClockStart : public engine::Component {
 public:
  ServerTime* serverTime = nullptr;
  const ApiEndpoints* endpoints = nullptr;
  // The login whose start sequence the fetch waits for (may be absent).
  APIManager* apiManager = nullptr;

 protected:
  void Start() override;

 private:
  engine::Routine FetchAfterLogin();
  engine::RoutineHandle fetch_;
};

}  // namespace game
