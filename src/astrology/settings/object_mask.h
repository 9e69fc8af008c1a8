#pragma once
// Object masks as the object mask dialog edits them: 40 words, one per chart
// object, 0 not used, 1 and 9 the two roles a user can give an object (other
// values pass through untouched). The three groups of the dialog's group
// buttons, applying a group, and the rule that objects needing houses go
// when no house cusp is used.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/chart/object_set.h"

namespace pendrel {

using TObjectMask = ObjectFlags;

// 0..9 with 1.
const TObjectMask& ObjectGroupPlanets();
// 18 and 27 with 1, the other ten cusps 19..26, 28, 29 with 9.
const TObjectMask& ObjectGroupCusps();
// 30 with 1, 31 with 9.
const TObjectMask& ObjectGroupNodes();

// A group's button went down (an unused member takes the group's value, a
// used one keeps its own) or up (every member is cleared).
void ApplyObjectGroup(TObjectMask& mask, const TObjectMask& group, bool down);

// With none of the cusps 18..29 in use, the lots and points that need houses
// (35, 36, 38, 39) are cleared too.
void ApplyHouseRule(TObjectMask& mask);

// The status button's caption of an object's name: " " + name + 27 blanks,
// at most 42 characters; " reserved" for the empty entry "***".
std::string ObjectMaskCaption(const std::string& name);
bool IsReservedObjectName(const std::string& name);

}  // namespace pendrel
