// The sound service, the local notifications and the currency animations in
// the whole game as the program starts it.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/board/Board/BoardManager.h"
#include "game/board/Board/DiceManager.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/ui/Hub/CurrencyAnimations.h"
#include "game/ui/Hub/TopMenu.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Notification/NotificationManager.h"
#include "game/ui/Sound/SoundManager.h"
#include "platform/notify/DesktopNotifier.h"
#include "platform/notify/LocalNotifications.h"
#include "tests/support/GameWorld.h"

namespace gametest {
namespace {

class SoundNotificationWorldTest : public GameWorld {
 protected:
  platform::LocalNotifications& schedule() { return *process_->services().notifications; }
  platform::DesktopNotifier& desktop() { return *process_->services().desktopNotifier; }
  // The cast is dereferenced unchecked, so these tests need the wallet's view to be a
  // CurrencyAnimations; with another view type the cast gives null.
  game::CurrencyAnimations& animations() {
    return *dynamic_cast<game::CurrencyAnimations*>(hub()->currencyManager->view);
  }
  // Counts exact text matches instead of stopping at the first, so a reminder scheduled twice
  // shows up as 2 and not as a pass.
  int Scheduled(const std::string& text) {
    int n = 0;
    for (const auto& s : schedule().Scheduled()) n += s.text == text;
    return n;
  }
};

TEST_F(SoundNotificationWorldTest, TheGamePlaysThroughItsSoundServiceAndTheMuteSilencesIt) {
  StartGame();
  auto* sound = game::SoundManager::instance();
  ASSERT_NE(sound, nullptr);
  // Game code reaches sound through the interface, so both routes have to lead to the same object,
  // or a mute on one would not silence the other.
  EXPECT_EQ(&game::ISoundManager::Current(), sound);
  EXPECT_TRUE(sound->mainMusicSource->isPlaying());
  sound->PlayAudioClip(game::SoundType::Dice_Rolling);
  // ChannelPlaying answers -1 when no channel plays the clip; any other value is the channel in
  // use.
  EXPECT_NE(sound->ChannelPlaying(game::SoundType::Dice_Rolling), -1);

  // No frame runs between the toggle and the checks, so the saved flag and the music must both
  // change inside the call.
  sound->ToggleGameSounds(true);
  EXPECT_EQ(data().GetGameSoundIsMute(), 1);
  EXPECT_FALSE(sound->mainMusicSource->isPlaying());
  sound->PlayAudioClip(game::SoundType::Dice_Rolling);
  EXPECT_EQ(sound->ChannelPlaying(game::SoundType::Dice_Rolling), -1);
  sound->ToggleGameSounds(false);
  EXPECT_TRUE(sound->mainMusicSource->isPlaying());
}

TEST_F(SoundNotificationWorldTest, TheSettingsSoundButtonSilencesMusicAndEffectsAndBringsThemBack) {
  StartGame();
  RunFor(2);
  auto* sound = game::SoundManager::instance();
  ASSERT_NE(sound, nullptr);
  ASSERT_TRUE(sound->mainMusicSource->isPlaying());
  // The taps lie 0.7 s apart so that the menu is there before its button is looked for, and the 2
  // s run covers both.
  auto tapInMenu = [&](const std::string& name) {
    Script("0.1 tap MenuBtn\n0.8 tap " + name + "\n");
    RunFor(2);
  };
  tapInMenu("SettingSoundBtn");
  EXPECT_EQ(data().GetGameSoundIsMute(), 1);
  EXPECT_FALSE(sound->mainMusicSource->isPlaying());
  sound->PlayAudioClip(game::SoundType::Dice_Rolling);
  EXPECT_EQ(sound->ChannelPlaying(game::SoundType::Dice_Rolling), -1) << "no effect sounds";

  // The menu is still open: a second tap brings the sound back.
  Script("0.1 tap SettingSoundBtn\n");
  RunFor(1);
  EXPECT_EQ(data().GetGameSoundIsMute(), 0);
  EXPECT_TRUE(sound->mainMusicSource->isPlaying());
  sound->PlayAudioClip(game::SoundType::Dice_Rolling);
  EXPECT_NE(sound->ChannelPlaying(game::SoundType::Dice_Rolling), -1);
}

TEST_F(SoundNotificationWorldTest, TheStartSchedulesTheRemindersAndADueOneIsShownOnce) {
  // With 3 dice out of a capacity of 35 there is still something to refill, which gives the
  // full-dice reminder a reason to be scheduled at the start.
  StartGame([](platform::PlayerPrefs& p) {
    p.SetInt("TotalDice", 3);
    p.SetInt("DiceMaxCapacity", 35);
  });
  EXPECT_EQ(Scheduled(game::NotificationManager::kTwentyFourHoursText), 1);
  EXPECT_EQ(Scheduled(game::DiceManager::kFullDiceNotificationText), 1);

  // A minute ahead in virtual time: shown (here logged) once when due.
  const engine::DateTime now = engine().clock().Now();
  hub()->notificationManager->AddNotification(
      game::NotificationType::BankTheft, "سرقت بانک", "کبرا از بانکت 8569 سرقت کرد!",
      game::NotificationIcon::Heist, now.AddMinutes(1), true);
  // Taken after the start, so the checks below count only what is shown from here on.
  const std::size_t before = desktop().shown().size();
  // The notification is due after 60 s, so this runs 65 s past it; the further 60 s below would
  // reveal a repeat.
  RunFor(125);
  ASSERT_EQ(desktop().shown().size(), before + 1);
  EXPECT_EQ(desktop().shown().back().text, "کبرا از بانکت 8569 سرقت کرد!");
  EXPECT_TRUE(LogContains("کبرا از بانکت 8569 سرقت کرد!"));
  RunFor(60);
  EXPECT_EQ(desktop().shown().size(), before + 1);
}

TEST_F(SoundNotificationWorldTest, CollectedCashCountsUpWhileTheSavedAmountIsAlreadyRight) {
  StartGame([](platform::PlayerPrefs& p) {
    p.SetString("TotalMoney", "1000");
    p.SetInt("TotalDice", 40);
  });
  game::CurrencyManager& wallet = *hub()->currencyManager;
  game::TopMenu& top = *ui().topMenu;
  // The counter's text holds its digit groups in reverse order: 1000 reads "000,1", and 201500
  // further down reads "500,201".
  ASSERT_EQ(top.txtMoney->text(), "000,1");

  // The saved total moves to 1000 + 200000 = 201000 inside the call, while the text stays at the
  // old amount until frames run.
  wallet.AddMoney(200000, nullptr, false, false, false, 0);
  EXPECT_EQ(data().GetTotalMoney(), 201000u);
  EXPECT_EQ(top.txtMoney->text(), "000,1");
  // Long enough for the count-up to have begun and too short for it to end, so the value must lie
  // strictly between 1000 and 201000.
  RunFor(1.4);
  const uint64_t shown = wallet.moneyTextValue;
  EXPECT_GT(shown, 1000u);
  EXPECT_LT(shown, 201000u);
  // A second gain continues from what the counter shows.
  wallet.AddMoney(500, nullptr, false, false, false, 0);
  EXPECT_EQ(data().GetTotalMoney(), 201500u);
  // The second gain halts the running count-up: 0.3 s later the counter still holds the value it
  // had, neither jumping to 201000 nor falling back to 1000. It then goes on to 201500 within the
  // next 2.5 s.
  RunFor(0.3);
  EXPECT_EQ(wallet.moneyTextValue, shown);
  RunFor(2.5);
  EXPECT_EQ(top.txtMoney->text(), "500,201");

  // Dice fly to their counter; the saved count is already right.
  wallet.AddDice(30, nullptr, false);
  EXPECT_EQ(data().GetTotalDice(), 70);
  // Checked early, while all icons are still in the air; AmountOfItems turns the 30 dice into the
  // number of icons. By 1.65 s after the gain none may be left.
  RunFor(0.15);
  EXPECT_EQ(animations().FlyingIcons(), game::CurrencyAnimations::AmountOfItems(30));
  RunFor(1.5);
  EXPECT_EQ(animations().FlyingIcons(), 0);
}

TEST_F(SoundNotificationWorldTest, ALossOverATileStopsTheCountUpAndShowsTheTotalAfterItsText) {
  StartGame([](platform::PlayerPrefs& p) { p.SetString("TotalMoney", "1000"); });
  game::CurrencyManager& wallet = *hub()->currencyManager;
  wallet.AddMoney(90000, nullptr, false, false, false, 0);
  // Stops in the middle of the count from 1000 to 91000, so that the loss below has a running
  // count-up to interrupt.
  RunFor(0.8);
  const uint64_t shown = wallet.moneyTextValue;
  ASSERT_GT(shown, 1000u);
  ASSERT_LT(shown, 91000u);
  // The saved total drops at once to 91000 - 500 = 90500, but the counter freezes at its halfway
  // value.
  wallet.LoseMoney(500, "Tax", "tile", &board().transform(), true, 0);
  EXPECT_EQ(data().GetTotalMoney(), 90500u);
  // The two runs bracket the moment of the update: at 2.8 s the counter is still frozen, and by
  // 3.1 s it shows the full 90500.
  RunFor(2.8);
  EXPECT_EQ(wallet.moneyTextValue, shown);
  RunFor(0.3);
  EXPECT_EQ(wallet.moneyTextValue, 90500u);
  EXPECT_EQ(ui().topMenu->txtMoney->text(), "500,90");
}

}  // namespace
}  // namespace gametest
