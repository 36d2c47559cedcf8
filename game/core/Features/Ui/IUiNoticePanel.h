#pragma once
// The one-button notice as the UI hub hands it out. None by default.

namespace game {

class NoticeManager;

class IUiNoticePanel {
 public:
  virtual ~IUiNoticePanel() = default;
  virtual NoticeManager* noticeManager() { return nullptr; }

  // The notice's holder registered in the engine registry, else one that
  // holds none.
  static IUiNoticePanel& Current();
};

}  // namespace game
