#pragma once
// The address of a web quote request: the service's base address (a
// setting, empty while the service is off), "/table.csv" and the query of
// the symbol and the two dates.
#include <string>

namespace pendrel {

struct TQuoteDate {
  int Year = 1990, Month = 1, Day = 1;
};

// base + "/table.csv?s=" symbol "&a=" MM "&b=" DD "&c=" YYYY (from) "&d=" MM
// "&e=" DD "&f=" YYYY (till) "&g=d", months 01..12. The symbol, with
// characters below 33 removed from both ends, is percent-encoded, so no
// character of it can change the query. The address is cut at 255
// characters. Empty when the base is empty or not an http or https address.
std::string WebQuoteAddress(const std::string& base, const std::string& symbol,
                            const TQuoteDate& from, const TQuoteDate& till);

}  // namespace pendrel
