/*
 * Turns a template into a live panel and records it, so that a later lookup by type finds that
 * instance before it tries a template; it also shortens C++ type names for the log.
 */
#include "game/ui/Panels/PanelLoadManager.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/app/Engine.h"

namespace game {

BasePanel* PanelLoadManager::Create(const PanelTemplate& t) {
  engine::GameObject* root = engine::ui::Instantiate(engine(), t.build, panelParentTransform);
  BasePanel* panel = root ? root->GetComponent<BasePanel>() : nullptr;
  if (panel == nullptr) {
    engine::Log::Error("PanelLoadManager: the template of ", t.typeName, " built no panel");
    if (root) engine().Destroy(root);
    return nullptr;
  }
  instantiatedPanels.push_back(panel);
  return panel;
}

std::string PanelLoadManager::ShortTypeName(const char* mangled) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  // __cxa_demangle allocates its result with malloc, so free must release it; after a failure it
  // frees null, which does nothing.
  std::free(demangled);
  if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

}  // namespace game
