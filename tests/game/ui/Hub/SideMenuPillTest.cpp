// The right side menu with every icon showing at once: the board rush, the
// next heist (or the mega heist in its place) and the premium contest. Their
// pills never meet one another nor a neighbour's icon, and every countdown
// sits at the same offset under its icon.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Types.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/Hub/RightMenu.h"
#include "game/ui/Hub/UiManager.h"
#include "tests/support/GameWorld.h"

namespace gametest {
namespace {

struct Pill {
  std::string what;
  engine::GameObject* icon;
  engine::GameObject* pill;
  bool countdown;
};

engine::Rect RectOf(engine::GameObject* object) {
  return object->GetComponent<engine::ui::RectTransform>()->WorldRect();
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return !a.Intersect(b).Empty();
}

class SideMenuPillTest : public GameWorld {
 protected:
  engine::GameObject* Child(engine::GameObject* parent, const char* name) {
    engine::Transform* found = parent->transform().Find(name);
    EXPECT_NE(found, nullptr) << name << " under " << parent->name();
    return found ? &found->gameObject() : nullptr;
  }
  void Show(engine::GameObject* object, const char* text = nullptr) {
    object->SetActive(true);
    if (text == nullptr) return;
    for (engine::Transform* child : object->transform().children())
      if (auto* label = child->gameObject().GetComponent<engine::ui::Text>()) label->SetText(text);
  }
};

TEST_F(SideMenuPillTest, NoTwoPillsMeetAndEveryCountdownSitsAtOneOffsetUnderItsIcon) {
  // A rush that runs two more hours, as a saved game has it.
  StartGame([](platform::PlayerPrefs& prefs) {
    prefs.SetString("BoardRushTimer", "2026-01-01 14:00:00");
    prefs.SetString("BoardRushLastSeen", "2026-01-01 12:00:00");
  });
  RunFor(3);
  game::RightMenu& menu = *ui().rightMenu;
  engine::GameObject* rush = &menu.boardRushBtn->gameObject();
  engine::GameObject* heist = &menu.nextHeistBtn->gameObject();
  engine::GameObject* premium = &menu.tournamentPremiumIcon->gameObject();
  engine::GameObject* mega = Child(&menu.gameObject(), "megaHeistBtn");
  ASSERT_NE(mega, nullptr);
  ASSERT_TRUE(rush->activeInHierarchy()) << "the saved rush runs";

  // The other features' icons as they look while they run, with the widest
  // texts they show.
  Show(premium);
  Show(Child(premium, "timerPill"), "23:59:59");
  Show(Child(premium, "normalRankBg"));
  Show(Child(premium, "rankText"), "1000");
  Show(Child(heist, "RewardTextPill"), "999.9 M");
  Show(Child(mega, "RewardTextPill"), "999.9 M");
  Show(Child(mega, "TimerTextPill"), "23:59:59");

  for (bool megaRuns : {false, true}) {
    SCOPED_TRACE(megaRuns ? "the mega heist" : "the next heist");
    heist->SetActive(!megaRuns);
    mega->SetActive(megaRuns);
    engine::GameObject* heistIcon = megaRuns ? mega : heist;
    std::vector<Pill> pills = {
        {"rush countdown", rush, Child(rush, "TimerPill"), true},
        {"contest countdown", premium, Child(premium, "timerPill"), true},
        {"contest rank", premium, Child(premium, "normalRankBg"), false},
        {"heist reward", heistIcon, Child(heistIcon, "RewardTextPill"), false},
    };
    if (megaRuns) pills.push_back({"mega countdown", mega, Child(mega, "TimerTextPill"), true});
    Frame();

    const engine::Vector2 firstCountdown =
        RectOf(pills[0].pill).Center() - RectOf(pills[0].icon).Center();
    for (std::size_t i = 0; i < pills.size(); ++i) {
      const Pill& a = pills[i];
      SCOPED_TRACE(a.what);
      ASSERT_TRUE(a.pill->activeInHierarchy());
      const engine::Rect rect = RectOf(a.pill);
      if (a.countdown) {
        const engine::Vector2 offset = rect.Center() - RectOf(a.icon).Center();
        EXPECT_NEAR(offset.x, firstCountdown.x, 0.5f);
        EXPECT_NEAR(offset.y, firstCountdown.y, 0.5f);
        EXPECT_GE(rect.Top(), RectOf(a.icon).Bottom() - 0.5f) << "under its icon";
      }
      for (engine::GameObject* icon : {rush, premium, heistIcon}) {
        if (icon != a.icon) {
          EXPECT_FALSE(Overlap(rect, RectOf(icon))) << "over " << icon->name();
        }
      }
      for (std::size_t j = i + 1; j < pills.size(); ++j)
        EXPECT_FALSE(Overlap(rect, RectOf(pills[j].pill))) << "and the " << pills[j].what;
    }
  }
}

}  // namespace
}  // namespace gametest
