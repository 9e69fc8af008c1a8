#pragma once
// The "Model Profile" window: which pairs of the ten main bodies an event
// list uses, one grid per event family (FAM harmonics in geocentric,
// heliocentric and phase coordinates, aspects, movements towards or away
// from each other). A marked cell is a pair of the family in the list,
// both bodies in the transit chart.
#include <QRect>
#include <array>
#include <string>

#include "foundation/chart/object_set.h"
#include "foundation/ui/base_forms.h"

class QLabel;
class QPainter;
class QPushButton;
class QTableWidget;

namespace pendrel {
class TEvList;
struct TEventDef;

inline constexpr int kProfileGridCount = 5;
inline constexpr int kProfileGridSize = 11;

// The lowest member of a non-empty set.
int FirstInSet(const ObjectSet& set);

// Where an event marks the profile: its grid (0..4), the two bodies and the
// cell's text; false for an event that marks no grid.
struct TProfileMark {
  int grid = 0;
  int first = 0;
  int second = 0;
  std::string text;
};
bool ProfileMarkOf(const TEventDef& def, const ObjectSet& shown, TProfileMark& mark);

}  // namespace pendrel

class TWW_EdEv_W_View : public TAjustXYForm {
  Q_OBJECT

 public:
  explicit TWW_EdEv_W_View(QWidget* parent = nullptr);
  ~TWW_EdEv_W_View() override;

  // The grids' cells from the list (null: only the headers).
  void FillModelProfile();
  // The text of a grid's cell, empty when unmarked.
  std::string CellText(int grid, int column, int row) const;
  void DrawCell(QPainter& painter, const QRect& rect, int grid, int column, int row) const;

  // Not owned.
  const pendrel::TEvList* List = nullptr;
  // Sun to Pluto.
  pendrel::ObjectSet ShownObjects = pendrel::ObjectSet::Range(0, 9);

  // "FAM Geo", "FAM Helio", "FAM Phase", "Aspects", "Move Towards/From".
  std::array<QTableWidget*, pendrel::kProfileGridCount> Grids{};
  // The strips under the "Aspects" and the "Move Towards/From" grids; they
  // show nothing yet.
  QLabel* PanelAspects;
  QLabel* PanelAspectGlyphs;
  QLabel* PanelMove1;
  QLabel* PanelMove2;
  QPushButton* BitBtnOk;
};

namespace pendrel {

// The window on the list, in the main window's font, modally.
void ShowModelProfile(const TEvList& list);

}  // namespace pendrel
