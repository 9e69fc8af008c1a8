// The zone searches of the older composite. Until the searches of the
// active and the predictable zones are built, a calculation finds no zone:
// the mask stays empty (the curve is not masked), the flag clear and both
// texts empty.
#include "models/composite/older/older_composite.h"

namespace pendrel {

void TOlderCompositeModel::FindPredictableZones() {
  ZonesMask.Clear();
  PredictableZones = false;
  PredictableZonesText.clear();
}

void TOlderCompositeModel::FindActiveZones() {
  ActiveZonesPresent = false;
  ActiveZonesText.clear();
}

}  // namespace pendrel
