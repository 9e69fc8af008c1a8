#pragma once
// The turning points picture: the stations of one object that the graphical
// ephemeris found, as lettered marks on a wheel of the natal chart, with
// their dates and positions, the arcs and times between neighbours, and the
// aspects the stations make with each other and with the natal objects
// within the orb set at the bottom. A station opens as a chart of its own in
// the chart wheel window.
#include <QPointer>
#include <string>

#include "astrology/ephemeris/graphical_ephemeris.h"
#include "astrology/wheel/technique_wheel.h"
#include "foundation/ui/base_forms.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class THEditMask;
class TWW_TabGr;

namespace pendrel {
class TFlickerFreePaintBox;
}

class TWW_TabGr_1 : public TQoraFontForm {
  Q_OBJECT

 public:
  // A wheel design or the wheel colours changed.
  static constexpr int kWheelDesignMessage = 2147;
  // The aspects looked for between stations and with the natal objects.
  static constexpr int kFirstAspect = 1;
  static constexpr int kLastAspect = 5;

  explicit TWW_TabGr_1(QWidget* parent = nullptr);

  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  // The three lists from the stations (in this order on show).
  void FillStationLists();
  // Both aspect lists for the orb field's orb.
  void ComputeTurningAspects();
  void DrawPicture(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect);
  void BitBtn1Click();  // "Create Window"

  // 'A' + (i mod 25).
  static char TurningPointLetter(int i);

  pendrel::TSpecialPointList SpecialPoints;
  int TurningObject = 0;
  pendrel::TBirthData BirthData;
  pendrel::TChartRec Chart;
  pendrel::TTechniqueWheelState WheelState;

  pendrel::TFlickerFreePaintBox* FlickerFreePaintBox1;
  QGroupBox* GroupBox1;  // "Turning Points"
  QListWidget* ListBox1;
  QListWidget* ListBox4;
  QPushButton* BitBtn1;
  QGroupBox* GroupBox2;  // "Turning/Turning Points Aspects"
  QListWidget* ListBox3;
  QGroupBox* GroupBox3;  // "Natal/Turning Points Aspects"
  QListWidget* ListBox2;
  QLabel* Label1;
  THEditMask* HEditMask1;
  QPushButton* SWYIUYI;

 protected:
  void showEvent(QShowEvent* event) override;
};

namespace pendrel {

// The picture last opened (null once closed).
QPointer<TWW_TabGr_1>& TurningPointsWindow();

// Opens the picture for the stations (the special points with a value) of
// the graphical ephemeris window, in its font.
TWW_TabGr_1* OpenTurningPointsPicture(const TWW_TabGr& source);

// Gives the graphical ephemeris window's picture button this picture.
void RegisterTurningPointsPicture();

}  // namespace pendrel
