#pragma once
// "Ephemeris" (TWW_EphemN): the user chooses the transit and natal
// objects, the first moment, the step, the number of lines, a technique, a
// coordinate, a harmonic and a number format, computes the ephemeris
// (astrology/ephemeris/ephemeris_computation.h) and reads it as a table,
// which goes to a tab-separated text, an HTML document or a spreadsheet.
// The second and third pages hold the vertical and the horizontal diagram;
// the horizontal page's module, midpoint and event boxes drive the aspect
// search.
//
// The main window's menu item makes a new window each time with its font,
// the per-bar table and a technique list of its own; the window stays on
// top, keeps no settings file and is freed when closed. While the rows are
// computed the event loop runs after each row so "Break" works; meanwhile
// the window refuses to close and a second "Пересчет", and the run works on
// the inputs it started with.
#include <QPointer>
#include <QRect>
#include <cstdint>
#include <memory>
#include <string>

#include "astrology/ephemeris/ephemeris_computation.h"
#include "astrology/ui/ephemeris/ephemeris_horizontal.h"
#include "astrology/ui/ephemeris/ephemeris_vertical.h"
#include "foundation/ui/base_forms.h"
#include "foundation/ui/cursor_lines.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QToolButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTimer;
class QWidget;

namespace pendrel {
class TFindDynamic;
class TFlickerFreePaintBox;
class TScanList;
}  // namespace pendrel

// The small "Info" window of the horizontal diagram: one glyph-font list.
class TWW_Hint : public TQoraFontForm {
  Q_OBJECT
 public:
  explicit TWW_Hint(QWidget* parent = nullptr);
  QListWidget* ListBox1;
};

class TWW_EphemN : public TAjustXYForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT
 public:
  explicit TWW_EphemN(QWidget* parent = nullptr);
  ~TWW_EphemN() override;

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;

  // The computation and its state; the window owns it.
  pendrel::TEphemerisComputation Ephemeris;
  std::shared_ptr<pendrel::TScanList> Techniques;
  pendrel::TFindDynamic* MainTable = nullptr;
  int FormatIndex = 0;
  bool ShowNatalRow = false;
  // The status line: #0 the font's colour, #1 blue, #2 red.
  std::string StatusText;
  TWW_Hint* HintWindow = nullptr;
  // A run of the rows is under way.
  bool Running() const { return running_; }

  QTabWidget* TabbedNotebook1;
  // The table page.
  QPushButton* BitBtn2;  // "TMin"
  QSpinBox* SpinEdit5;   // line count
  QComboBox* ComboBox1;  // step
  QPushButton* BitBtn3;  // "Пересчет"
  QWidget* Panel11;      // the progress panel over the compute button
  QProgressBar* Gauge10;
  QPushButton* BitBtn6;  // "Break"
  QPushButton* BitBtn1;  // transit objects
  QPushButton* BitBtn7;  // natal objects
  QComboBox* ComboBox2;  // coordinate
  QComboBox* ComboBox8;  // technique
  QComboBox* ComboBox3;  // format
  QSpinBox* SpinEdit3;   // harmonic
  QCheckBox* CheckBox2;  // "Путь"
  QCheckBox* CheckBox3;  // "Угол к наталу"
  QCheckBox* CheckBox4;  // "Point Rx"
  QTableWidget* StringGrid1;
  QWidget* PaintBox2A;  // the status line
  QPushButton* BitBtn5;
  QPushButton* BitBtn8;
  QPushButton* BitBtn9;
  // The top panel: the moment under the pointer, and the zoom buttons of
  // the horizontal page.
  QLabel* Panel12;
  QWidget* Panel10;
  QPushButton* SpeedButton2;   // whole range
  QPushButton* SpeedButton3;   // wider
  QPushButton* SpeedButton4;   // narrower
  QPushButton* SpeedButton12;  // later
  QPushButton* SpeedButton13;  // earlier
  // The vertical page.
  QScrollArea* ScrollBox1;
  pendrel::TFlickerFreePaintBox* PaintBox2;  // the diagram
  pendrel::TFlickerFreePaintBox* PaintBox3;  // the legend
  QWidget* SpinButton1;
  QToolButton* SpinButton1Up;
  QToolButton* SpinButton1Down;
  QLabel* Panel5;         // the conjunctions at the cursor
  QLabel* Label4;         // the read-out under the pointer
  QSpinBox* SpinEdit1;    // "Пропорция Габаритов"
  QSpinBox* SpinEdit4;    // "Модуль" (pen width)
  QCheckBox* CheckBox10;  // "Stretch"
  QCheckBox* CheckBox7;   // "Planets"
  QCheckBox* CheckBox8;   // "Natal"
  QCheckBox* CheckBox9;   // "Verical Grids"
  QCheckBox* CheckBox11;  // "Horiz. Grids"
  // The last vertical drawing's layout and cursor band.
  pendrel::TVerticalDiagramResult VerticalDrawing;
  std::string CursorText;
  // The horizontal page.
  QComboBox* ComboBox6;  // transit midpoint partners
  QComboBox* ComboBox7;  // natal midpoint partners
  QComboBox* ComboBox5;  // module
  QSpinBox* SpinEdit2;   // "Толщина"
  QCheckBox* NatTrsCheckBox;
  QCheckBox* TrsTrsCheckBox;
  QCheckBox* CheckBox1;  // "Показать аспекты"
  QCheckBox* CheckBox6;  // "Natal"
  QCheckBox* CheckBox5;  // "Price"
  QProgressBar* ProgressBar1;
  pendrel::TFlickerFreePaintBox* PaintBox4;  // the diagram
  QListWidget* ListBox1;                     // the events under the pointer
  QPushButton* SpeedButton5;                 // picture export
  // The last on-screen horizontal drawing (plot and mark radius).
  pendrel::THorizontalDiagramResult HorizontalDrawing;
  QTimer* Timer1;

  // Handlers, by control.
  void FormShow();
  void BitBtn3Click();
  void BitBtn6Click();
  void BitBtn2Click();
  void BitBtn1Click();
  void BitBtn7Click();
  void ComboBox1Click();
  void ScrollBar1Change();
  void ComboBox3Click();
  void CheckBox3Click();
  void BitBtn5Click();
  void BitBtn8Click();
  void BitBtn9Click();
  void Timer1Timer();
  // The vertical page.
  void PaintBox2Paint(pendrel::platform::TCanvas& canvas);
  void PaintBox2MouseMove(int x, int y, bool left_button);
  void SpinButton1UpClick();
  void SpinButton1DownClick();
  void PaintBox3Paint(pendrel::platform::TCanvas& canvas);
  void CheckBox7Click();
  void FormResize();
  pendrel::TVerticalDiagramOptions VerticalOptions() const;
  // The horizontal page.
  void PaintBox4Paint(pendrel::platform::TCanvas& canvas);
  // What follows the mouse over the finished diagram: the drag's rectangle
  // and the cursor lines.
  void PaintBox4Overlay(pendrel::platform::TCanvas& canvas);
  void PaintBox4MouseDown(int x, int y);
  void PaintBox4MouseMove(int x, int y);
  void PaintBox4MouseUp(int x, int y);
  void ZoomClick(pendrel::EphemerisZoomButton button);
  void SpeedButton5Click();
  pendrel::THorizontalDiagramOptions HorizontalOptions() const;
  // The aspect search on the rows of the last run with the boxes of the
  // horizontal page.
  void FindAspects();
  void UpdateStatusText();
  void FillEphemerisTable();
  void PaintStatusLine(QWidget& box);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildTablePage(QWidget* page);
  void BuildVerticalPage(QWidget* page);
  void BuildHorizontalPage(QWidget* page);
  void SetRussianCaptions();
  void FillPartnerBoxes();
  void SetSetCaption(QPushButton* button, const pendrel::ObjectSet& set);
  void PageChanged(int index);
  void InputChanged();

  void Repaint();
  QRect DragRectangle() const;
  // Moves a box's cursor lines to (x, y), repainting only the bands they
  // leave and reach.
  void MoveCursorLines(pendrel::TCrossHairMarker& marker, pendrel::TFlickerFreePaintBox& box, int x,
                       int y);

  bool shown_once_ = false;
  bool running_ = false;
  int page_ = 0;
  // The vertical paint box's client rectangle at its last drawing.
  QSize vertical_size_;
  pendrel::TCrossHairMarker vertical_lines_, horizontal_lines_;
  // The horizontal page's drag: start x -1000 while none is under way.
  QPoint drag_start_{-1000, 0}, drag_end_;
  int last_pointer_x_ = -1000000;
  std::int64_t last_move_ms_ = 0;
  bool hint_placed_ = false;
};

namespace pendrel {
// Registers TWW_EphemN under its class name.
void RegisterEphemerisWindow();
}  // namespace pendrel
