#pragma once
// A reference to a scene by the name it is registered and loaded under. The
// scene switcher and the start-up scenes name the scenes they load this way.

#include <string>
#include <utility>

namespace game {

struct SceneField {
  SceneField() = default;
  explicit SceneField(std::string sceneName) : m_SceneName(std::move(sceneName)) {}

  // The scene asset an editor would point at; scenes here are built by code,
  // so only the name is kept.
  std::string m_SceneAsset;
  std::string m_SceneName;

  const std::string& SceneName() const { return m_SceneName; }
  operator const std::string&() const { return m_SceneName; }
};

}  // namespace game
