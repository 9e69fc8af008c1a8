/*
 * Shifts a pitchfork's anchors in place by percentages of the distances between them. Each
 * MoveForkHandle call records one undo entry, which UndoForkHandle takes back newest first;
 * WidenPitchfork records none.
 */
#include "figures/editing/pitchfork_edits.h"

#include <cmath>

#include "figures/primitive.h"

namespace pendrel {

void WidenPitchfork(TPrimitive& figure, bool wider) {
  const double sign = wider ? 1 : -1;
  // Both shifts are computed before any anchor changes, so the two ends move equally: times 100
  // and 200 widen to 99 and 201.
  const double dt = sign * (figure.t_grid - figure.t_max) / 100;
  const double dp = sign * (figure.price_grid - figure.price_max) / 100;
  figure.t_grid += dt;
  figure.price_grid += dp;
  figure.t_max -= dt;
  figure.price_max -= dp;
}

void MoveForkHandle(TPrimitive& figure, int mode, double percent, TQoraDoubleAndDoubleList& undo) {
  undo.Add(figure.t_min, figure.price_min, 0);
  if (mode == kAlongFirstLine) {
    figure.price_min += (figure.price_max - figure.price_min) * percent / 100;
    figure.t_min += (figure.t_max - figure.t_min) * percent / 100;
    return;
  }
  const double d = std::fabs(figure.price_max - figure.price_min) * percent / 100;
  // The handle moves towards the second price from either side: from 100 to 120, 25 per cent gives
  // 105.
  figure.price_min += figure.price_max > figure.price_min ? d : -d;
}

bool UndoForkHandle(TPrimitive& figure, TQoraDoubleAndDoubleList& undo) {
  if (undo.Count() == 0) return false;
  const TDoubleAndDouble last = undo.Get(undo.Count() - 1);
  figure.t_min = last.X;
  figure.price_min = last.Y;
  undo.Delete(undo.Count() - 1);
  return true;
}

}  // namespace pendrel
