#pragma once
// The hooks through which the computing layers reach code above them: the
// price histories make, name and store their figures through the figures
// library, figure steps and price keywords evaluate their texts with the
// formula language of the event model, and the program options files keep
// the figures' charting options. Registered once at start,
// before any history is loaded; tests of the whole stack call it too.
// RegisterComputationHooks registers them.
namespace pendrel {

void RegisterComputationHooks();

}  // namespace pendrel
