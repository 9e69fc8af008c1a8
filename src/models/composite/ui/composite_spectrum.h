#pragma once
// The small "Spectrum" window of the astro composite windows: one value per
// point of an evenly spaced frequency scale (in cycles per day), drawn as a
// red curve with a value axis and a frequency axis; the period under the
// mouse is read out in days. It computes nothing: "Calculate" asks the owner
// by notification 1382 (0, 0), and a click in a marker mode stores the
// frequency under the mouse and tells the owner by 1382 with 1 or 2. The
// zoom mode and the view buttons choose the shown index range.
#include <QPoint>
#include <QPointer>
#include <cstdint>

#include "foundation/lists/typed_lists.h"
#include "foundation/math/rect.h"
#include "foundation/ui/base_forms.h"
#include "models/composite/view_range.h"

class QLabel;
class QPushButton;
class QToolButton;
class TLongEditMask;
class TNumInp;

namespace pendrel {
class TDArray;
class TFindDynamic;
class TFlickerFreePaintBox;
class TPredictorProfile;
}  // namespace pendrel

inline constexpr int kCompositeSpectrumMessage = 1382;
inline constexpr int kSpectrumNoDrag = -10000;

class RUR_S22_New_Spectrum : public TQoraFontForm {
  Q_OBJECT
 public:
  explicit RUR_S22_New_Spectrum(QWidget* parent = nullptr);

  // Set by the owner when it makes the window.
  QPointer<TForm> Owner;
  const pendrel::TPredictorProfile* Profile = nullptr;
  pendrel::TFindDynamic* Table = nullptr;

  // The spectrum over indexes 0..count-1 and the frequencies of its first
  // and last index.
  pendrel::TQoraDoubleList Spectrum;
  double FirstFrequency = 0;
  double LastFrequency = 0;
  // The shown index range: nothing is drawn or moved while they are equal.
  std::int32_t FirstIndex = 0;
  std::int32_t LastIndex = 0;
  double MarkedFrequency = 0;

  // Top panel: the marker modes and zoom (one group), the view buttons.
  QToolButton* SpeedButton5;
  QToolButton* SpeedButton6;  // zoom
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton8;   // all
  QToolButton* SpeedButton7;   // zoom out
  QToolButton* SpeedButton9;   // zoom in
  QToolButton* SpeedButton10;  // later
  QToolButton* SpeedButton11;  // earlier
  pendrel::TFlickerFreePaintBox* PaintBox1;
  // Bottom panel, read by the owner when it calculates.
  TNumInp* NumInp1;              // "Min=", days
  TNumInp* NumInp2;              // "Max=", days
  TLongEditMask* LongEditMask1;  // points
  QLabel* Label3;                // "Quality="
  QLabel* Panel2;                // the period under the mouse
  QPushButton* BitBtn1;          // "Calculate"

  bool HasData() const { return FirstIndex < LastIndex; }
  void ViewStep(pendrel::TViewStep step);
  void Paint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& box);
  // The mouse in the paint box's pixels.
  void MousePress(int x, int y);
  void MouseMove(int x, int y);
  void MouseRelease(int x, int y);
  // The frequency at a pixel of the plot as last painted.
  double FrequencyAt(int x) const;

 private:
  void BuildTopPanel();
  void BuildBottomPanel();
  double FrequencyOfIndex(double index) const;
  std::int32_t IndexAt(int x) const;
  void SendToOwner(std::intptr_t what);

  QPoint drag_start_{kSpectrumNoDrag, 0};
  QPoint drag_now_{kSpectrumNoDrag, 0};
  // The plot's horizontal pixels and shown frequencies of the last paint.
  int plot_left_ = 0, plot_right_ = 1;
  double shown_first_ = 0, shown_last_ = 0;
};

namespace pendrel {

// "Spectrum" of a composite window: its spectrum window, made on the first
// use as the owner's own window (freed with it) with the owner's font,
// table and profile, then shown again.
RUR_S22_New_Spectrum* ShowCompositeSpectrum(QPointer<RUR_S22_New_Spectrum>& kept, TForm& owner,
                                            TFindDynamic* table, const TPredictorProfile* profile);
// The owner's answer to 1382 with 0 ("Calculate"): the amplitude spectrum
// (TargetSpectrum) of `target`, the composite's target function over the
// table's points up to the LBC, between the window's "Min=" and "Max="
// periods in its number of points, all of it shown, and the points it took
// as "Quality=". A message of the window's when there is no target yet or
// the periods cannot be used; the spectrum it showed stays.
void CalculateCompositeSpectrum(RUR_S22_New_Spectrum& window, const TDArray* target);

}  // namespace pendrel
