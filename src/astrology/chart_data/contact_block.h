#pragma once
// The contact block of a natal chart: 141 bytes inside its chart record and
// its chart-database record, so chart files carry it. An address line at
// byte 0 (a length byte and at most 70 characters) and at byte 71 the
// e-mail text, at most 69 characters ended by a NUL byte, whose lines are
// joined with carriage returns (code 13).
#include <cstddef>
#include <string>

#include "astrology/chart_data/chart_data_fields.h"
#include "foundation/chart/note_record.h"

namespace pendrel {

inline constexpr std::size_t kContactAddressMax = 70;
inline constexpr std::size_t kContactMailAt = 71;
inline constexpr std::size_t kContactMailMax = 69;

// The address into `name` and the e-mail text (up to its NUL) into `note`.
// A length byte beyond the field reads as the whole field.
TNoteRecord UnpackContactBlock(const TContactBlock& block);
// The block of an address (cut to 70) and an e-mail text (cut to 69, then
// its NUL); the bytes after it are zero.
TContactBlock PackContactBlock(const TNoteRecord& record);

// The e-mail text of the block as the e-mail button sends it: up to its
// first NUL and at most 70 characters, carriage returns included.
std::string ContactMailText(const TContactBlock& block);

}  // namespace pendrel
