#pragma once
// The builder crew of a landmark: while the landmark is upgraded or
// repaired, its figures pop into view one by one in a new random order,
// 0.02 to 0.05 s apart. A second start while a reveal runs hides them all
// and starts over.

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class BuildersScript : public engine::Component {
 public:
  static constexpr float kMinGap = 0.02f;
  static constexpr float kMaxGap = 0.05f;

  // The figures, in scene order; each reveal reorders the array.
  std::vector<engine::GameObject*> Characters;
  engine::RoutineHandle dowork;
  // Its own draws (seeded from the engine's seed and its name when it wakes).
  engine::Random random;

  void CrewWork();
  // Fisher-Yates from the end with a generator made for it from `seed`.
  static void Shuffle(std::vector<engine::GameObject*>& array, uint64_t seed);

 protected:
  void Awake() override;

 private:
  engine::Routine Reveal();
};

}  // namespace game
