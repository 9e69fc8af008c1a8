#pragma once
// Lets the planetary chart slice draw its price curves with the price
// chart's own field drawing. Registered at start.

namespace pendrel {

void RegisterSliceCurves();

}  // namespace pendrel
