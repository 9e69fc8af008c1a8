#pragma once
// The small modal dialogs that many windows share: the picture size asked
// before a chart is copied as a picture (TDD_BMP2), the name, colour and
// width of a new strategy curve (RUR_S31), the line style with its
// narrower entry points (TDD_Line_Style) and the preview and text file of a
// time series (TDD_SaveTimeSeries). RegisterStyleDialogs makes the last two
// the program's line-style editor and time-series export window.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "figures/line_styles.h"
#include "foundation/ui/base_forms.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class TColorGrid;
class TLongEditMask;

namespace pendrel {
class T_TZ;
namespace platform {
class TTimer;
}
}  // namespace pendrel

// "BMP Format": width and height of a picture, 10 to 10000 pixels each, with
// the recent sizes to pick from. OK stores the size as the one to use and
// remembers it.
class TDD_BMP2 : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit TDD_BMP2(QWidget* parent = nullptr);

  QLabel* Label1;
  TLongEditMask* LongEditMask1;
  QLabel* Label2;
  TLongEditMask* LongEditMask2;
  QComboBox* ComboBox1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

  void FormShow();
  void ComboBox1Click();
  void BitBtn1Click();

 protected:
  void showEvent(QShowEvent* event) override;
};

// "Strategy": the name of a new strategy curve with its colour and width.
// The caller writes the default name into Edit1 and reads Edit1, Color and
// Width after OK. A name "SetQoradineFont@" + glyphs is shown as the glyphs,
// cannot be edited, and comes back marked.
class RUR_S31 : public TQoraFontForm {
  Q_OBJECT

 public:
  static constexpr char kGlyphNameMarker[] = "SetQoradineFont@";

  explicit RUR_S31(QWidget* parent = nullptr);

  QLabel* Label1;
  QLineEdit* Edit1;
  QLabel* Label2;
  TColorGrid* ColorGrid1;
  QLabel* Label3;
  QSpinBox* SpinEdit1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

  std::uint32_t Color = 0;
  std::int32_t Width = 2;

  void FormShow();
  void BitBtn1Click();
  void FormClose();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
};

// An 8 x 8 grid of the 64-colour line-style palette, 12-pixel cells, the
// selected one framed; -1 selects none.
class TStylePaletteGrid : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCell = 12;
  explicit TStylePaletteGrid(QWidget* parent = nullptr);
  int Selected() const { return selected_; }
  void SetSelected(int cell);
  std::function<void()> OnClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int selected_ = -1;
};

// "Line Style": line colour, background colour, thickness and pen style of
// one line style, with a preview; the header edit only where an entry
// point shows it.
class TDD_Line_Style : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit TDD_Line_Style(QWidget* parent = nullptr);

  QGroupBox* Panel1;  // "Line Color"
  TStylePaletteGrid* DrawGrid1;
  QGroupBox* Panel2;  // "Background"
  TStylePaletteGrid* DrawGrid2;
  QLabel* Label1;
  QSpinBox* SpinEdit2;
  QLabel* Label2;
  QComboBox* ComboBox1;
  QWidget* PaintBox1;
  QLabel* Label3;
  QLineEdit* Edit1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  pendrel::platform::TTimer* Timer1;

  pendrel::TLineStyle Style;

  void FormShow();
  void Timer1Timer();
  void PaintBox1Paint(QPainter& painter);
  // OK: the style from the controls.
  void BitBtn1Click();

 protected:
  void showEvent(QShowEvent* event) override;
};

// "Save ...": the (X, Y) pairs as text lines, previewed and written to a
// ".txt" file. Mode 0 plain numbers, mode 1 moments and values with their
// time format and weekend rule. The program's time form follows ComboBox2
// while the dialog lives and comes back when it is destroyed.
class TDD_SaveTimeSeries : public TQoraFontForm {
  Q_OBJECT

 public:
  TDD_SaveTimeSeries(int mode, const std::string& caption, QWidget* parent = nullptr);
  ~TDD_SaveTimeSeries() override;

  QLabel* Panel1;   // the caption
  QLabel* Panel2;   // the time zone
  QWidget* Panel3;  // "Data", "Time Format" and "Weekends"
  QComboBox* ComboBox1;
  QComboBox* ComboBox2;
  QComboBox* ComboBox3;
  QListWidget* ListBox1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

  int Mode;
  const pendrel::T_TZ* Zone = nullptr;
  std::vector<std::pair<double, double>> Pairs;

  void FormShow();
  void FillPreview();
  // Asks for the file; a cancelled file dialog or a failed write keeps the
  // dialog open.
  void BitBtn1Click();
  const std::vector<std::string>& Lines() const { return lines_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::uint8_t kept_time_order_;
  std::vector<std::string> lines_;
};

namespace pendrel {

// The picture-size dialog in the font; true on OK (PictureSizes() then
// holds the size to use).
bool AskPictureSize(const QFont& font);

// The line style and a header of at most `max_length` characters; true on
// OK, which writes both back.
bool EditLineStyleWithHeader(TLineStyle& style, std::string& header, std::size_t max_length);
// Line colour, thickness and a name of at most `max_length` characters;
// true on OK, which writes the three back.
bool EditCurveStyle(std::int32_t& color, std::int32_t& width, std::string& name,
                    std::size_t max_length);
// The same with the background colour of the curve's separate panel,
// offered on the dialog's "Background" palette and written back on OK.
bool EditCurveStyle(std::int32_t& color, std::int32_t& background, std::int32_t& width,
                    std::string& name, std::size_t max_length);

// The line-style dialog as the editor behind EditLineStyle and
// EditLineWidthColor, and the save dialog as the time-series export window.
void RegisterStyleDialogs();

}  // namespace pendrel
