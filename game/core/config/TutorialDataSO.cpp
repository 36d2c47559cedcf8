/*
 * Fills the tutorials from an ObjectReader: the asset holds a list of tutorials, each tutorial a
 * type and its steps, and each step its text, offsets and two flags.
 */
#include "game/core/config/TutorialDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, TutorialDataSO::TutorialSteps& v);
void ReadFields(ObjectReader& r, TutorialDataSO::TutorialInfo& v);

void ReadFields(ObjectReader& r, TutorialDataSO::TutorialSteps& v) {
  r.Field("Dialogue", v.Dialogue);
  r.Field("BoxOffset", v.BoxOffset);
  r.Field("HandOffset", v.HandOffset);
  r.Field("hasSkip", v.hasSkip);
  r.Field("hasHand", v.hasHand);
}

void ReadFields(ObjectReader& r, TutorialDataSO::TutorialInfo& v) {
  r.Field("name", v.name);
  r.Field("tutorialType", v.tutorialType);
  // List order is step order, so reordering entries changes the tutorial.
  r.Field("StepsData", v.StepsData);
}

void ReadFields(ObjectReader& r, TutorialDataSO& v) {
  r.Field("TutorialData", v.TutorialData);
}

}  // namespace game::config
