#pragma once
// Creates panels from their templates on first use and keeps them for reuse.
//
//   panelLoadManager->AddTemplate<PawnSelectPanel>(BuildPawnSelectPanel);
//   PawnSelectPanel* panel = nullptr;
//   panelLoadManager->ShowPanel(panel, true);   // created under panelParentTransform, opened
//
// A template builds the panel's subtree under a parent and returns its root,
// which carries the panel component.

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/ui/Template.h"
#include "game/ui/Panels/BasePanel.h"

namespace game {

class PanelLoadManager : public engine::Component {
 public:
  struct PanelTemplate {
    engine::ui::Template build;
    // An unattached instance of the template's panel type, for type tests only.
    std::shared_ptr<const BasePanel> kind;
    std::string typeName;
  };

  std::vector<PanelTemplate> templates;
  // Where instances are created.
  engine::GameObject* panelParentTransform = nullptr;
  // Created panels, in creation order; never destroyed while the scene lives.
  std::vector<BasePanel*> instantiatedPanels;

  template <typename T>
  void AddTemplate(engine::ui::Template build) {
    templates.push_back({std::move(build), std::make_shared<const T>(), ShortName<T>()});
  }

  // Shows the one panel of type T (or of a type derived from it), creating it
  // from its template on first use; `panelInstance` gets it, or nothing when
  // no template exists.
  template <typename T>
  void ShowPanel(T*& panelInstance, bool hasSound) {
    panelInstance = Find<T>();
    if (panelInstance == nullptr) {
      engine::Log::Error("PanelLoadManager: the template of ", ShortName<T>(), " was not found");
      return;
    }
    panelInstance->OpenPanel(hasSound);
  }
  template <typename T>
  void ShowPanel(bool hasSound) {
    T* ignored = nullptr;
    ShowPanel(ignored, hasSound);
  }

 private:
  template <typename T>
  T* Find() {
    for (BasePanel* panel : instantiatedPanels)
      if (auto* typed = dynamic_cast<T*>(panel)) return typed;
    for (const PanelTemplate& t : templates) {
      if (dynamic_cast<const T*>(t.kind.get()) == nullptr) continue;
      return dynamic_cast<T*>(Create(t));
    }
    return nullptr;
  }
  // An instance of `t` under panelParentTransform; null (logged) when the
  // template builds no panel.
  BasePanel* Create(const PanelTemplate& t);

  template <typename T>
  static std::string ShortName() {
    return ShortTypeName(typeid(T).name());
  }
  static std::string ShortTypeName(const char* mangled);
};

}  // namespace game
