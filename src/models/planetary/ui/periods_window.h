#pragma once
// The "Periods" window: for every pair of the per-bar table's active
// objects, the period of the pair's cycle in the chosen coordinate and how
// many such periods fit between the start of the LBC profile and the LBC.
// Cells whose count lies within the two chosen bounds are written in red.
#include <QRect>
#include <vector>

#include "foundation/lists/typed_lists.h"
#include "foundation/ui/base_forms.h"

class QComboBox;
class QLabel;
class QPainter;
class QPushButton;
class QTableWidget;
class TNumInp;

namespace pendrel {
class ObjectSet;
class TFindDynamic;
class TPredictorProfile;

// A cell without a period.
inline constexpr double kNoPeriod = 1e10;
// The coordinate of each choice of the "Zodiac" box as an event kind: Geo 0,
// Helio 2, Phase 7, In Mundo 8 (anything else Geo).
int PeriodCoordinateKind(int item);

}  // namespace pendrel

class TWW_Periods : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit TWW_Periods(QWidget* parent = nullptr);
  ~TWW_Periods() override;

  // Fills both matrices for the chosen coordinate and sizes the grid to
  // one header row and column plus one per object.
  void ComputeTable();
  void DrawGrid1DrawCell(QPainter& painter, const QRect& rect, int column, int row) const;

  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  // The object numbers of the rows and columns, ascending.
  pendrel::TQoraIntegerList PeriodObjects;
  // Not owned; gives the LBC and the start moment.
  pendrel::TPredictorProfile* Profile = nullptr;
  // [i][j]: the pair's period in days and the number of periods between the
  // profile's start and the LBC; kNoPeriod for a pair without one.
  std::vector<std::vector<double>> PeriodMatrix;
  std::vector<std::vector<double>> CycleMatrix;

  QTableWidget* DrawGrid1;
  QLabel* Label1;        // "Zodiac"
  QComboBox* ComboBox1;  // Geo, Helio, Phase, In Mundo
  QLabel* Label2;        // "Selected"
  TNumInp* NumInp1;      // lower bound of the count
  QLabel* Panel2;        // "< Period <"
  TNumInp* NumInp2;      // upper bound
  QPushButton* BitBtn1;  // "OK": repaint with the new bounds

 protected:
  void showEvent(QShowEvent* event) override;
};

namespace pendrel {

// A new Periods window (one per call, freed when closed) on the profile
// and the objects 0..39 of `objects`, in the main window's font, shown.
TWW_Periods* ShowPlanetaryPeriods(TFindDynamic& table, TPredictorProfile* profile,
                                  const ObjectSet& objects);

// Makes ShowPlanetaryPeriods the main window's 'Astro Cycle Periods'.
void RegisterPlanetaryPeriods();

}  // namespace pendrel
