#pragma once
// Texts kept scrambled in the program (the time server's host name), so that
// they do not stand as plain words in the executable. Not a protection: the
// scheme is a fixed exclusive-or by position and is its own inverse.
#include <string>
#include <string_view>

namespace pendrel {

// Each byte is combined with a value that depends only on its position; the
// result has the same length. Applying it twice gives the text back.
std::string UnscrambleText(std::string_view scrambled);

// The scrambled host name of the time server the chart-data dialog queries.
std::string TimeServerHost();

}  // namespace pendrel
