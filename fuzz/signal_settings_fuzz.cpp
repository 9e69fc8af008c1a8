// The text form of the trading-signal settings (the "OutBSS" value of a
// neural-net output): the input is that text. Whatever it holds, the
// settings read have a kind of 0, 1 or 2 and finite numbers, and their text
// form is stable: written, read and written again it is the same text. The
// confirmation fields read from any word do the same.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "models/neural/signals/signal_texts.h"

using pendrel::fuzz::Check;

namespace {

void CheckSettings(const pendrel::TBSS_Params& p) {
  Check(p.Kind >= 0 && p.Kind <= 2, "a kind of no meaning was read");
  Check(std::isfinite(p.MinimumSwing) && std::isfinite(p.Min) && std::isfinite(p.Max),
        "a number that is no number was read");
  const std::string text = pendrel::BSSParamsToText(p);
  const pendrel::TBSS_Params again = pendrel::BSSParamsFromText(text);
  Check(pendrel::BSSParamsToText(again) == text, "the text form changed on a second reading");
  Check(again.Kind == p.Kind && again.Period == p.Period, "the integers read back otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(pendrel::fuzz::Bytes(data, size));
  CheckSettings(pendrel::BSSParamsFromText(text));
  pendrel::TBSS_Params confirmation;
  confirmation.MinimumSwing = 3;
  pendrel::ConfirmationFromText(text, 1 + static_cast<std::int32_t>(size % 4), confirmation);
  Check(confirmation.MinimumSwing == 3, "the confirmation changed the minimum swing");
  CheckSettings(confirmation);
  return 0;
}
