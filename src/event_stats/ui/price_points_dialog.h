#pragma once
// "Algorithm to calculate price points": the modal dialog of the four
// program options that choose, for the two moments of a price move, the bar
// (nearest left, nearest, nearest right) and its price field. An
// illustration shows which points of a sample price line the choice joins.
#include <string>

#include "foundation/math/rect.h"
#include "foundation/ui/base_forms.h"
#include "platform/canvas.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace pendrel {
class TFlickerFreePaintBox;
}

class TDD_Involved_Prices : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit TDD_Involved_Prices(QWidget* parent = nullptr);

  QLabel* Label1;         // "Left Price"
  QLabel* Label2;         // "Right Price"
  QListWidget* ListBox1;  // bar of the left price
  QListWidget* ListBox2;  // bar of the right price
  QListWidget* ListBox3;  // field of the left price
  QListWidget* ListBox4;  // field of the right price
  pendrel::TFlickerFreePaintBox* PaintBox1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

  void PaintBox1Paint(pendrel::platform::TCanvas& canvas);
};

namespace pendrel {

// Loads the four "GetInvolvedPrices_..." options into the dialog, runs it
// modally and writes back on OK each list that shows a selection. With
// `FixedToClose` both field lists show "Close", are off, and the field
// options are neither shown nor changed (for statistics that always use
// Close prices).
void ShowPricePointsDialog(bool FixedToClose);

// The illustration inside `box`: a sample price line with the begin and
// end moments and the arrow from the chosen left point (1 for the nearest
// left bar, else 2) to the chosen right point (5 for the nearest right
// bar, else 4), labelled with the field texts.
void DrawPricePointsIllustration(platform::TCanvas& canvas, const TRect& box,
                                 bool left_nearest_left, bool right_nearest_right,
                                 const std::string& left_field, const std::string& right_field);

// Fills the Options window's entry to the dialog.
void RegisterPricePointsDialog();

}  // namespace pendrel
