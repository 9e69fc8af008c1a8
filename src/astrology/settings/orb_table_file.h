#pragma once
// Aspect-orb table files (".or3"): the user's aspect set in one settings
// file. It holds the count of aspects in use, the aspects added beyond the
// 24 built-in ones (angle, name, glyph, colour), the per-object orbs of each
// aspect, the kind orbs of coordinate kinds 0..4 and the declination orb.
//
// Sections and keys, in order: "OPTIONS" "MaxNumAspects"; "ADDITIONAL"
// "ADD_ORB" k, "ADD_NAME" k, "ADD_CH" k, "ADD_COLOR" k for k = 25..N;
// "GEO_ASPECTS" "ASPVector_" j for j = 1..N (40 orbs in tenths of a degree);
// "Natal_OrbV" "N_" h "_" k and "Synastry_OrbV" "S_" h "_" k for h = 0, 1 and
// k = 0..4; "GEO_ASPECTS" "DeclinationOrbis".
//
// The family and weight of added aspects are not stored. Keys of a larger
// earlier count stay in a rewritten file; they are not read while the count
// is smaller.
#include <string>

namespace pendrel {

// "Qoradine_39.or3": the default table's name in the program folder, read
// at start and written at exit.
std::string OrbTableFileName();

// Reads a table file into AspectTable(), AspectAbbreviations, the aspect
// glyphs, Orbs() and the kind orbs. The count of aspects in use becomes the
// file's "MaxNumAspects" (24 when missing), held to 0..84; everything else
// keeps its value where the file has no key or no readable number. The
// built-in aspects 1..24, the aspect set and the orb rows beyond the count
// are left alone.
void ReadOrbTable(const std::string& file_name);
// Writes the tables for the count in use, keeping the file's other keys.
// False when the file could not be written (a read-only file is refused and
// keeps its bytes).
bool WriteOrbTable(const std::string& file_name);

}  // namespace pendrel
