// The number readers: the input is a number text as a user or a file gives
// it. A number that reads is written again and reads back as itself.
#include <cmath>
#include <cstdint>
#include <string>

#include "foundation/text/number_text.h"
#include "fuzz_support.h"

using pendrel::fuzz::Check;
using pendrel::fuzz::SameDouble;

// One text is given to each reader in turn. Starting values and defaults that are easy to
// recognise show what a failed read did to its result.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(pendrel::fuzz::Bytes(data, size));

  std::int32_t i = 0;
  if (pendrel::StrToIntCheck(text, i)) {
    std::int32_t back = 0;
    Check(pendrel::StrToIntCheck(std::to_string(i), back) && back == i,
          "integer reads back otherwise");
  } else {
    // On failure i holds a position counted from 1, which may lie one past the end: 1 to 4 for
    // "12x", only 1 for an empty text.
    Check(i >= 1 && static_cast<std::size_t>(i) <= text.size() + 1,
          "integer error position outside the text");
  }

  double x = 0;
  if (pendrel::StrToFloatCheck(text, x)) {
    Check(std::isfinite(x), "a float text read as no number");
    double back = 0;
    // Plain equality will do because x is finite here; a NaN would never equal itself.
    Check(pendrel::StrToFloatCheck(pendrel::FloatToShortest(x), back) && back == x,
          "float reads back otherwise");
    (void)pendrel::FloatToFixed(12, 4, x);
    (void)pendrel::FloatToAdaptive(true, x);
    (void)pendrel::FloatToShortKMB(x);
    (void)pendrel::FloatToStrPoint(x);
  }
  double pair = -3;
  if (!pendrel::StrToFloatPair(text, pair)) Check(pair == -3, "a failed read changed the value");
  double any = 0;
  const bool read_any = pendrel::TryStrToFloatAnySep(text, any, -5.5);
  // Unlike the pair reader above, this one must overwrite its result on failure, replacing the 0
  // with -5.5.
  Check(read_any || any == -5.5, "a failed read did not give the default");
  Check(SameDouble(pendrel::StrToFloatDefault(text, -5.5), any), "two readers of one text differ");
  (void)pendrel::ColorFromName(text, 0x123456);
  return 0;
}
