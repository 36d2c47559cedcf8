#pragma once
// Builds the album's panels that the album lifecycle opens (the welcome
// panel of a new album) under the scene's panels.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class AlbumViewWelcome;

AlbumViewWelcome* BuildAlbumViewWelcome(engine::Scene& scene, engine::GameObject* panels);

}  // namespace game
