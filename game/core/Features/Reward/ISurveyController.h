#pragma once
// The survey after a finished city. Every operation does nothing by default.

namespace game {

class ISurveyController {
 public:
  virtual ~ISurveyController() = default;
  virtual void FinishedCity() {}
};

}  // namespace game
