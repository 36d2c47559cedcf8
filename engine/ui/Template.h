#pragma once
// A template ("prefab") is a function that builds a subtree under a parent
// and returns its root; Instantiate builds one copy with the whole copy
// complete before any of its components wakes (one lifecycle batch):
//
//   ui::Template row = [](GameObject* parent) {
//     auto* rowButton = ui::CreateButton(parent, "Row", "");
//     ...
//     return &rowButton->gameObject();
//   };
//   for (int i = 0; i < n; ++i) ui::Instantiate(engine, row, content);

#include <functional>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace engine::ui {

using Template = std::function<GameObject*(GameObject* parent)>;

GameObject* Instantiate(Engine& engine, const Template& buildCopy, GameObject* parent);

}  // namespace engine::ui
