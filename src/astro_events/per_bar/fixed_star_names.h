#pragma once
// The texts under which a fixed star of the program's star table is found
// in the Swiss Ephemeris star catalogue: its name and its catalogue
// designation ("Aldebaran", "alTau") joined by a comma.
#include <string>

#include "astro_kernel/ephemeris/swiss_ephemeris.h"

namespace pendrel {

// A row of the star table: the name (at most 20 characters, sometimes with
// trailing blanks), the designation (at most 20) and the visual magnitude.
struct TFixedStarRecord {
  std::string Name;
  std::string Designation;
  double Magnitude = 0;
};

// The name without any blank, "," and the designation, at most 255
// characters: "DenebAlgedi,deCap". The key of the star in lists.
std::string FixedStarLookupName(const TFixedStarRecord& star);

// The catalogue's position of the star at moment T (UT centuries): the name
// without its trailing blanks and control characters, "," and the
// designation ("Deneb Algedi,deCap"), cut to 255 characters, asked of the
// library's fixed-star routine. False when the library is not loaded or
// does not know the star.
bool FixedStarPositionByRecord(const TFixedStarRecord& star, double T, SwissPosition& out);

}  // namespace pendrel
