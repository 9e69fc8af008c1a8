#pragma once
// The "Magnifying Window" RUR_S2 (form SS_S2): a small stay-on-top window
// that shows, for a bar range of the main chart, the balance of the astro
// events recorded per bar of the per-bar table, one column per bar over a
// time scale of the range. The start-up makes it hidden; it paints only its
// light-yellow ground until a caller switches it on and gives it a range.
// 1342 (the per-bar weights viewer changed its view) repaints it.
#include <cstdint>

#include "foundation/ui/base_forms.h"
#include "shell/state_rules/event_balance.h"

namespace pendrel {
class TFindDynamic;
class TFlickerFreePaintBox;
namespace platform {
class TCanvas;
}
}  // namespace pendrel

class RUR_S2 : public TQoraFontForm {
  Q_OBJECT

 public:
  static constexpr int kWeightsViewChangedMessage = 1342;
  static constexpr std::uint32_t kGroundColor = 0xFFFFDC;

  explicit RUR_S2(QWidget* parent = nullptr);

  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  // The per-bar table the range lies on, and the strengths it recorded for a
  // bar (none unless the table records events).
  pendrel::TFindDynamic* Table = nullptr;
  pendrel::TBarEventStrengths EventStrengths;
  // Off, and no range, at start.
  bool Switch = false;
  std::int32_t FirstBar = 0;
  std::int32_t LastBar = 0;

  pendrel::TFlickerFreePaintBox* PaintBox2;  // the columns
  pendrel::TFlickerFreePaintBox* PaintBox1;  // the time scale, 81 pixels

  void PaintBox2Paint(pendrel::platform::TCanvas& canvas);
  void PaintBox1Paint(pendrel::platform::TCanvas& canvas);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool RangeShown() const { return Switch && FirstBar + LastBar != 0; }
};
