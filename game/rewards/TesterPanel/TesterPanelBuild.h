#pragma once
// The tester panel of a tester build and its entry in the settings menu: the
// version label ("versionTxt", seven taps, or one once a tester) asks for the
// build's access code ("TesterCodeInput", "BtnTesterCodeOk") and then opens
// the panel. A release build makes neither.

namespace game {

struct GameplaySceneBuild;
class TestSplashScript;

// Null when the process has no tester tools.
TestSplashScript* BuildTesterPanel(GameplaySceneBuild& build);

}  // namespace game
