/*
 * Hides a crew and reveals it again in random order: CrewWork stops a running reveal and starts
 * Reveal, which shuffles Characters in place and waits a random gap after each figure.
 */
#include "game/city/BuildScene/BuildersScript.h"

#include <utility>

#include "engine/app/Engine.h"
#include "engine/core/DerivedRandom.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

namespace game {

void BuildersScript::Shuffle(std::vector<engine::GameObject*>& array, uint64_t seed) {
  engine::Random random(seed);
  // With four figures, k is drawn from 0 to 3 and swapped into slot 3, then from 0 to 2 for slot
  // 2.
  for (std::size_t n = array.size(); n >= 2; --n) {
    const std::size_t k = std::size_t(random.Range(0, int(n)));
    std::swap(array[n - 1], array[k]);
  }
}

void BuildersScript::Awake() {
  random = engine::DerivedRandom(engine().random(), gameObject().name());
}

void BuildersScript::CrewWork() {
  for (engine::GameObject* figure : Characters)
    if (figure) figure->SetActive(false);
  dowork.Stop();
  // A crew not shown has nothing to reveal.
  if (isActiveAndEnabled()) StartCoroutine(dowork, Reveal());
}

engine::Routine BuildersScript::Reveal() {
  Shuffle(Characters, random.NextU64());
  for (engine::GameObject* figure : Characters) {
    if (figure) figure->SetActive(true);
    co_await engine::Wait(random.Range(kMinGap, kMaxGap));
  }
}

}  // namespace game
