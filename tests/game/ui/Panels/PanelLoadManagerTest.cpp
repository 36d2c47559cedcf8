/*
 * Registers panel templates with a loader and asks for panels by the type of the pointer passed to
 * ShowPanel. The first request builds a copy from a matching template, later ones reuse that copy,
 * and a request without a match sets the pointer to null. Counters in the templates tell how often
 * each one was built.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Widgets.h"
#include "game/ui/Panels/PanelLoadManager.h"
#include "tests/game/ui/UiShellFixture.h"

namespace {

class PawnSelectPanel : public game::BasePanel {};
class GoldenPawnSelectPanel : public PawnSelectPanel {};
class ShopPanel : public game::BasePanel {};

// The template keeps a reference to the counter, so the counter must outlive the template's use.
// The tests declare it as a local before registering.
template <typename T>
engine::ui::Template PanelTemplate(int& built) {
  return [&built](engine::GameObject* parent) {
    ++built;
    engine::GameObject* root = engine::ui::CreateUiObject(parent, "Copy");
    auto* panel = root->AddComponent<T>();
    panel->PanelObject = engine::ui::CreateUiObject(root, "PanelObject");
    // The content starts inactive, so a fresh copy is not on display until ShowPanel opens it.
    panel->PanelObject->SetActive(false);
    return root;
  };
}

class PanelLoadManagerTest : public uishelltest::UiShellFixture {
 protected:
  void SetUp() override {
    UiShellFixture::SetUp();
    engine::GameObject* parent = engine::ui::CreateUiObject(nullptr, "Panels");
    loader = parent->AddComponent<game::PanelLoadManager>();
    loader->panelParentTransform = parent;
  }
  game::PanelLoadManager* loader = nullptr;
};

TEST_F(PanelLoadManagerTest, APanelIsCreatedFromItsTemplateOnFirstUseAndReused) {
  int shopBuilt = 0, pawnBuilt = 0;
  loader->AddTemplate<ShopPanel>(PanelTemplate<ShopPanel>(shopBuilt));
  // Registered under the derived type although the test asks for PawnSelectPanel, so the lookup
  // has to accept a subclass and not only the exact type.
  loader->AddTemplate<GoldenPawnSelectPanel>(PanelTemplate<GoldenPawnSelectPanel>(pawnBuilt));

  PawnSelectPanel* first = nullptr;
  loader->ShowPanel(first, true);  // a template of a derived type serves
  ASSERT_NE(first, nullptr);
  EXPECT_NE(dynamic_cast<GoldenPawnSelectPanel*>(first), nullptr);
  EXPECT_TRUE(first->IsShown());
  EXPECT_EQ(&first->transform().parent()->gameObject(), loader->panelParentTransform);
  EXPECT_EQ(sound.played.size(), 1u);
  CloseNow(first);

  PawnSelectPanel* again = nullptr;
  // The flag asks for a silent opening, which is why the sound count below is still 1.
  loader->ShowPanel(again, false);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->IsShown());
  EXPECT_EQ(pawnBuilt, 1);
  EXPECT_EQ(shopBuilt, 0);
  EXPECT_EQ(sound.played.size(), 1u);
  EXPECT_EQ(loader->instantiatedPanels.size(), 1u);
}

TEST_F(PanelLoadManagerTest, AMissingTemplateIsLoggedAndOpensNothing) {
  int built = 0;
  loader->AddTemplate<ShopPanel>(PanelTemplate<ShopPanel>(built));
  // Starting from a non-null pointer shows that a failed lookup really writes null and does not
  // just leave the argument alone.
  PawnSelectPanel* panel = MakePanel<PawnSelectPanel>("NotFromALoader");  // overwritten
  loader->ShowPanel(panel, true);
  EXPECT_EQ(panel, nullptr);
  EXPECT_TRUE(LogContains("the template of PawnSelectPanel was not found"));
  EXPECT_TRUE(Open().empty());
  EXPECT_EQ(built, 0);
}

}  // namespace
