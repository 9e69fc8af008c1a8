// Price-change targets and wave records as event settings store them: the
// input is read as either text. Whatever it holds, the record's own text
// reads back to the same whole-number fields, and the display texts stay
// short strings.
#include <cstdint>
#include <string>

#include "events/targets/price_change_targets.h"
#include "events/waves/wave_records.h"
#include "fuzz_support.h"

using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(pendrel::fuzz::Bytes(data, size));

  const pendrel::TPriceChangeTarget target = pendrel::TextToTarget(text);
  // The text is a short string: a value of some 240 digits and more pushes
  // the later fields past its end.
  const std::string target_text = pendrel::TargetToText(target);
  const pendrel::TPriceChangeTarget again = pendrel::TextToTarget(target_text);
  Check(target_text.size() == 255 || (again.Kind == target.Kind && again.Level == target.Level &&
                                      again.Count == target.Count),
        "a target's text does not read back");
  Check(pendrel::TargetChangeText(target, text, text, 0).size() <= 255,
        "target text longer than a short string");
  pendrel::PriceChangeText(target.Count, target.Level);

  const pendrel::TWaveRecord wave = pendrel::TextToWaveRecord(text);
  const pendrel::TWaveRecord back = pendrel::TextToWaveRecord(pendrel::WaveRecordToText(wave));
  Check(back.Type == wave.Type && back.Form == wave.Form && back.Coordinate == wave.Coordinate &&
            back.Multipliers == wave.Multipliers && back.Objects == wave.Objects,
        "a wave record's text does not read back");
  Check(pendrel::WaveEventText(wave).size() <= 255, "wave text longer than a short string");
  pendrel::WaveOfAngle(wave, 123.4);
  pendrel::WaveOfTime(wave, 17, 1.2);
  pendrel::WaveOfMetricTime(wave, 0.3);
  return 0;
}
