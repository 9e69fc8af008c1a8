/*
 * Proves at compile time that 1e10 counts as missing and 9.99e9 does not.
 */
#include "foundation/math/missing_value.h"

static_assert(pendrel::IsMissing(pendrel::kMissing) && !pendrel::IsMissing(9.99e9));
