/*
 * Adds one indicator to a price history: it finds a free slot, asks for the parameters, computes
 * the series and records how the slot is named and scaled. ComputeMainIndicator drives the work
 * and calls one helper for the menu choice; the helper returns an Outcome with the settings, scale
 * group and text. The helpers store the user's values for the next use only after OK. The slot
 * counts as free until its name is written, so the name comes after the dialog and the
 * computation. The zigzag differs, because the owner window writes its values.
 */
#include "price/ui/main_indicator.h"

#include <QComboBox>
#include <QSpinBox>
#include <string>

#include "foundation/program/program_flags.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/window_services.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_memory.h"
#include "price/indicators/indicator_settings.h"
#include "price/series/field_ranges.h"
#include "price/ui/indicator_dialogs.h"

namespace pendrel {

namespace {

constexpr std::int32_t kFirstIndicatorSlot = 7;
constexpr std::int32_t kLastIndicatorSlot = 15;
constexpr std::size_t kParameterTextLength = 30;
constexpr std::size_t kFieldNameLength = 50;

// A modal run of one of the plain indicator windows, beside the cursor and
// in the owner's font; true on OK.
bool RunNearCursor(QWidget& form, QWidget* owner) {
  if (owner != nullptr) form.setFont(owner->font());
  PlaceNearCursor(form, true, true);
  return platform::ExecModal(form) == platform::mrOk;
}

// One choice's dialog and record; false when the user cancelled.
struct Outcome {
  bool accepted = false;
  TIndicatorSettings settings;
  // Copied to the slot's ScaleGroup after acceptance; helpers that do not set it leave the slot in
  // group 0.
  std::uint8_t scale_group = 0;
  std::string text;  // after the menu name
};

Outcome Smoothing(TTime_Set& h, QWidget* owner, std::size_t k, std::int32_t choice) {
  Outcome o;
  std::int32_t window = IndicatorMemory().MaWindow;
  // Field and method are shared with the relative oscillator, so a choice accepted in one window
  // presets the other. The window length is kept apart, in IndicatorMemory.
  std::int32_t field = Program().RpoSmoothField, method = Program().RpoSmoothMethod;
  o.accepted =
      EditSmoothingSettings(owner, h.FieldNames[k], window, field, method,
                            choice == 0 ? "Moving Average" : "Oscillator=Price-Moving Average");
  if (!o.accepted) return o;
  IndicatorMemory().MaWindow = window;
  Program().RpoSmoothField = field;
  Program().RpoSmoothMethod = method;
  if (choice == 0) {
    o.settings.SetKind(kIndexMovingAverage);
    o.settings.SetMaWindow(window);
    o.settings.SetMaMethod(method);
    o.settings.SetMaField(field);
    // Fields 0 to 3 put the average in scale group 1, field 4 and above in group 0. The oscillator
    // branch keeps the default 0.
    o.scale_group = field < 4 ? 1 : 0;
  } else {
    o.settings.SetKind(kIndexOscillator);
    o.settings.SetOscWindow(window);
    o.settings.SetOscMethod(method);
    o.settings.SetOscField(field);
  }
  o.text = IndicatorParameterText(h, o.settings);
  return o;
}

Outcome RelativeOscillator(TTime_Set& h, QWidget* owner, std::size_t k) {
  Outcome o;
  ProgramFlags& p = Program();
  std::int32_t w1 = p.RpoWindow1, w2 = p.RpoWindow2, w3 = p.RpoWindow3;
  std::int32_t field = p.RpoSmoothField, method = p.RpoSmoothMethod;
  platform::TColor colour = h.Slots.NormalColour[k];
  // A slot whose stored width is 0 opens the dialog with 1; a stored 3 stays 3.
  std::int32_t width = std::max<std::int32_t>(1, h.Slots.LineWidth[k]);
  o.accepted = EditRelativeOscillatorSettings(owner, h.FieldNames[k], w1, w2, w3, field, method,
                                              colour, width);
  if (!o.accepted) return o;
  p.RpoWindow1 = w1, p.RpoWindow2 = w2, p.RpoWindow3 = w3;
  p.RpoSmoothField = field, p.RpoSmoothMethod = method;
  // Colour and width go straight into the slot instead of through Outcome, so this must stay
  // behind the test for a cancelled dialog.
  h.Slots.NormalColour[k] = colour;
  h.Slots.LineWidth[k] = static_cast<std::uint8_t>(width);
  o.settings.SetKind(kIndexRelativeOscillator);
  o.settings.SetRpoWindow1(w1);
  o.settings.SetRpoWindow2(w2);
  o.settings.SetRpoWindow3(w3);
  o.settings.SetRpoMethod(method);
  o.settings.SetRpoField(field);
  o.text = IndicatorParameterText(h, o.settings);
  return o;
}

// RSI, ADX and Hurst ask for their period alone.
Outcome Period(TTime_Set& h, QWidget* owner, std::size_t k, std::int32_t kind, std::int32_t preset,
               const char* panel) {
  Outcome o;
  // The -1 in field and method hides those two rows, which leaves the period as the one value the
  // dialog can change. The preset comes from the caller each time, so the last period is not
  // remembered here.
  std::int32_t window = preset, field = -1, method = -1;
  o.accepted = EditSmoothingSettings(owner, h.FieldNames[k], window, field, method, panel);
  if (!o.accepted) return o;
  o.settings.SetKind(kind);
  if (kind == kIndexRsi) {
    o.settings.SetRsiPeriod(window);
    // RSI and ADX share scale group 100, while Hurst stays in group 0. RSI also leaves the text
    // empty, so its slot name is the menu name alone.
    o.scale_group = 100;
  } else if (kind == kIndexAdx) {
    o.settings.SetAdxPeriod(window);
    o.scale_group = 100;
    o.text = " (" + std::to_string(window) + ")";
  } else {
    o.settings.SetHurstWindow(window);
    o.settings.SetHurstKind(0);
    o.text = "Hurst (" + std::to_string(window) + ")";
  }
  return o;
}

Outcome Volatility(QWidget* owner) {
  Outcome o;
  TII_I4 form(owner);
  o.accepted = RunNearCursor(form, owner);
  if (!o.accepted) return o;
  o.settings.SetKind(kIndexVolatility);
  o.settings.SetVolKind(form.ComboBox2->currentIndex());
  o.settings.SetVolMethod(form.ComboBox1->currentIndex());
  o.settings.SetVolAlpha(form.NumInp1->Value());
  o.settings.SetVolThreshold(form.NumInp3->Value());
  // The number in the text is the smoothing constant the user chose.
  const std::string alpha = StrFormat("%f", form.NumInp1->Value());
  // With %f an alpha of 0.1 becomes "0.100000", so method 1 gives "(relative,a=0.100000)", 21
  // characters and inside the limit of 30. A method other than 0 or 1 adds no text.
  if (o.settings.VolMethod() == 0) o.text = "(C=" + alpha + ")";
  if (o.settings.VolMethod() == 1) o.text = "(relative,a=" + alpha + ")";
  return o;
}

Outcome BigChanges(QWidget* owner) {
  Outcome o;
  TII_I5 form(owner);
  o.accepted = RunNearCursor(form, owner);
  if (!o.accepted) return o;
  o.settings.SetKind(kIndexBigChanges);
  o.settings.SetBigInPercent(static_cast<std::uint8_t>(form.ComboBox1->currentIndex()));
  o.settings.SetBigMinChange(form.NumInp1->Value());
  return o;
}

Outcome SmoothMomentum(QWidget* owner) {
  Outcome o;
  TII_I_Sm_RCO form(owner);
  o.accepted = RunNearCursor(form, owner);
  if (!o.accepted) return o;
  o.settings.SetKind(kIndexSmoothMomentum);
  o.settings.SetSmField(form.ComboBox12->currentIndex());
  o.settings.SetSmWindow(form.SpinEdit4->value());
  o.settings.SetSmMethod(form.ComboBox13->currentIndex());
  o.settings.SetSmLag(form.SpinEdit6->value());
  IndicatorCaption(o.settings, o.text);
  return o;
}

Outcome Plain(std::int32_t kind) {
  Outcome o;
  o.accepted = true;
  o.settings.SetKind(kind);
  // MACD has no dialog here, so its averaging method is fixed at 1; the intraday change needs the
  // kind alone.
  if (kind == kIndexMacd) o.settings.SetMaMethod(1);
  return o;
}

// The filtered-wave window, run by the main window, writes its zigzag into
// the slot; the slot takes the shared record and the price scale, or the
// fixed range of the detrended forms.
Outcome Zigzag(const TTime_Set& h, QWidget* owner) {
  // The owner has to handle the message before the shared record is read below, since its window
  // edits that record. When the owner is null or not a TForm, no window runs and the record is
  // used as it stands.
  if (auto* form = qobject_cast<TForm*>(owner))
    platform::SendUserMessage(form, kZigzagDialogMessage, 100, 0);
  Outcome o;
  o.accepted = true;
  o.settings = SharedZigzagSettings();
  o.settings.SetKind(kIndexZigzag);
  o.scale_group = h.Slots.ScaleGroup[kClose];
  // The width of 6 pads short numbers and TrimShort takes the blanks off: 5 is printed as "  5.00"
  // and the text becomes " (5.00%)".
  o.text = " (" + TrimShort(StrFormat("%6.2f", o.settings.ZigPercent())) + "%)";
  return o;
}

}  // namespace

std::int32_t ComputeMainIndicator(TTime_Set& history, QWidget* owner, std::int32_t choice) {
  std::int32_t slot = -1;
  // An empty name marks a free slot, and the search stops at the first one: with 7 and 8 named and
  // 9 empty, the slot is 9.
  for (std::int32_t s = kFirstIndicatorSlot; s <= kLastIndicatorSlot && slot < 0; ++s)
    if (history.FieldNames[static_cast<std::size_t>(s)].empty()) slot = s;
  if (slot < 0) return -1;
  const auto k = static_cast<std::size_t>(slot);
  // Bars are numbered from 1. The old values are wiped before any dialog runs, which leaves a
  // cancelled slot blank; wiping later would erase the zigzag that the owner window writes.
  for (std::int32_t i = 1; i <= history.BarCount(); ++i) history.Bar(i)->Fields[k] = kMissing;
  Outcome o;
  switch (choice) {
    case 0:
    case 1:
      o = Smoothing(history, owner, k, choice);
      break;
    case 2:
      o = RelativeOscillator(history, owner, k);
      break;
    case 3:
      o = Plain(kIndexMacd);
      break;
    case 4:
      o = Zigzag(history, owner);
      break;
    case 5:
      o = Plain(kIndexIntradayChange);
      break;
    case 6:
      o = Volatility(owner);
      break;
    case 7:
      o = Period(history, owner, k, kIndexRsi, 14, "RSI");
      break;
    case 8:
      o = BigChanges(owner);
      break;
    case 9:
      o = Period(history, owner, k, kIndexAdx, 14, "ADX");
      break;
    case 10:
      o = Period(history, owner, k, kIndexHurst, 28, "Hurst Exponent");
      break;
    case 11:
      o = SmoothMomentum(owner);
      break;
    default:
      return slot;
  }
  if (!o.accepted) return slot;
  // The zigzag is already in the slot by now, so only the other kinds are computed from their
  // settings.
  if (o.settings.Kind() != kIndexZigzag)
    history.ComputeIntoSlot(static_cast<std::uint8_t>(k), o.settings);
  history.Slots.IndicatorSettings[k] = o.settings;
  history.Slots.ScaleGroup[k] = o.scale_group;
  const std::string& menu = IndicatorMenuNames()[static_cast<std::size_t>(choice)];
  // The parameter text is cut to 30 characters first and the whole name to 50 afterwards: a menu
  // name of 25 with a text of 34 makes 25 + 30 = 55, and the last 5 are dropped. Writing the name
  // is also what marks the slot as taken.
  history.FieldNames[k] =
      (menu + o.text.substr(0, kParameterTextLength)).substr(0, kFieldNameLength);
  history.ShownSlots.set(k);
  ComputeFieldRanges(history);
  if (o.settings.Kind() == kIndexZigzag) {
    // Forms 1 to 10 are detrended and get a fixed range in scale group 0: form 4 runs from 0 to 1,
    // the others from -1 to 1. Any other form, such as 0, takes the range of the close. This
    // follows ComputeFieldRanges so that the fixed limits are the ones that remain.
    const std::int32_t form = o.settings.ZigForm();
    const bool detrended = form >= 1 && form <= 10;
    if (detrended) history.Slots.ScaleGroup[k] = 0;
    history.FieldMin[k] = detrended ? (form == 4 ? 0 : -1) : history.FieldMin[kClose];
    history.FieldMax[k] = detrended ? 1 : history.FieldMax[kClose];
  }
  return slot;
}

}  // namespace pendrel
