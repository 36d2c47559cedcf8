/*
 * Builds one copy of a template; an empty one returns null before the batch opens, leaving none
 * unclosed.
 */
#include "engine/ui/Template.h"

#include "engine/app/Engine.h"

namespace engine::ui {

GameObject* Instantiate(Engine& engine, const Template& buildCopy, GameObject* parent) {
  if (!buildCopy) return nullptr;
  engine.BeginLifecycleBatch();
  GameObject* root = buildCopy(parent);
  engine.EndLifecycleBatch();
  return root;
}

}  // namespace engine::ui
