#pragma once
// The customized object sets of the object-set chooser: named sets kept per
// kind of member in "Standard_Set_<kind>_0.ini" of the program folder.
// Despite its extension the file is a plain run of 133-byte records, in list
// order, with no header:
//
//   offset  size  field
//   0       101   the name: a length byte and up to 100 characters
//   101     32    the object set (member n in bit n mod 8 of byte n / 8)
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/chart/object_set.h"

namespace pendrel {

inline constexpr std::size_t kCustomizedSetBytes = 133;
inline constexpr std::size_t kCustomizedSetNameMax = 100;

struct TStandarts {
  std::string Name;  // at most 100 characters
  ObjectSet Set;
  bool operator==(const TStandarts&) const = default;
};

// A longer name is cut to 100 characters; unused name bytes are 0.
void PackCustomizedSet(const TStandarts& entry, std::span<std::uint8_t, kCustomizedSetBytes> out);
// A stored length above 100 reads as 100 characters.
TStandarts UnpackCustomizedSet(std::span<const std::uint8_t, kCustomizedSetBytes> in);

// The program folder + "Standard_Set_" + kind + "_0.ini".
std::string CustomizedSetsFile(int kind);
// Every whole record of the kind's file, in order; a missing file gives none
// and a cut last record is left out.
std::vector<TStandarts> ReadCustomizedSets(int kind);
// Rewrites the kind's file with one record per entry; false when it cannot
// be written (the old file then stays).
bool WriteCustomizedSets(int kind, const std::vector<TStandarts>& sets);

}  // namespace pendrel
