#pragma once
// Builds the album's panels under the scene's panels: the album panel with
// its set titles, the set page with its card cells and the large card, the
// chest panel, the information panel and the welcome panel of a new album.
//
//   BuildAlbumViews(scene, panels, *album);   // sets album->_viewPanel, ...

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class AlbumController;
class AlbumViewSet;
class AlbumViewWelcome;

// Every album panel, wired to `album`.
void BuildAlbumViews(engine::Scene& scene, engine::GameObject* panels, AlbumController& album);

AlbumViewWelcome* BuildAlbumViewWelcome(engine::Scene& scene, engine::GameObject* panels);
// The set page with its large card view (in AlbumSetBuild.cpp).
AlbumViewSet* BuildAlbumViewSet(engine::Scene& scene, engine::GameObject* panels);

}  // namespace game
