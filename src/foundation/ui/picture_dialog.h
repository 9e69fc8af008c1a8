#pragma once
// The picture export dialog "Save picture as ...": where to (file, clipboard
// or printer), how large (in per cent of the screen or of the printer page),
// in which format and with which header line. The caller then draws into a
// picture of the returned size, or onto the printer page, and saves it with
// SavePicture (foundation/picture_files.h).
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/math/rect.h"
#include "platform/forms.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TNumInp;

namespace pendrel::platform {
class TTimer;
}

namespace pendrel {

// Targets of the dialog as a set: bit 0 file, bit 1 clipboard, bit 2 printer.
enum PictureTarget : int { ptFile = 0, ptClipboard = 1, ptPrinter = 2 };
constexpr std::uint8_t PictureTargetBit(int target) {
  return static_cast<std::uint8_t>(1u << target);
}
inline constexpr std::uint8_t kAllPictureTargets = 7;

}  // namespace pendrel

// The preview: the base area with the chosen part; dragging a rectangle on
// it sets the percentages.
class TPicturePreview : public QWidget {
  Q_OBJECT

 public:
  explicit TPicturePreview(QWidget* parent = nullptr);
  std::function<void(QRect)> OnRectChosen;  // the dragged rectangle
  std::function<QString()> SizeText;        // "W x H" in pixels

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 public:
  double WidthPercent = 100;
  double HeightPercent = 100;

 private:
  bool dragging_ = false;
  QPoint from_;
  QPoint to_;
};

class TDD_Picture : public TForm {
  Q_OBJECT

 public:
  explicit TDD_Picture(QWidget* parent = nullptr);

  // Enables the target buttons of the set and chooses `preferred` when it is
  // enabled, else the first enabled one.
  void SetTargets(std::uint8_t targets, int preferred);
  int Target() const;
  // The screen size, or the printable page of the program's printer while
  // "Printer" is chosen (the screen when the printer reports none).
  QSize BaseSize() const;
  bool HeaderShown() const;
  // Puts both percentages (clamped to 1..100) into the fields.
  void SetPercentages(double width_percent, double height_percent);
  double WidthPercent() const;
  double HeightPercent() const;
  // Refreshes the enabled states, the size label and the preview.
  void UpdateStates();

  QGroupBox* GroupBox1;
  QRadioButton* RadioButton1;  // File
  QRadioButton* RadioButton2;  // Clipboard
  QRadioButton* RadioButton3;  // Printer
  QComboBox* ComboBox1;        // bmp, jpg, gif
  QLineEdit* Edit1;            // header
  QLabel* Label1;
  QLabel* Label2;
  TNumInp* NumInp1;           // width %
  TNumInp* NumInp2;           // height %
  QPushButton* SpeedButton1;  // "ok": repaint the preview
  QLabel* Label3;             // "Your monitor: ..." / "Your printer: ..."
  QListWidget* ListBox1;      // size history
  TPicturePreview* PaintBox1;
  QPushButton* Button1;  // "File: ..."
  QPushButton* Button2;  // "Options"
  QComboBox* ComboBox2;  // Portrait, Landscape
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
  pendrel::platform::TTimer* Timer1;

 private:
  void ChooseFile();
  void PrinterOptions();
  void UpdateFileCaption();
  void FillSizeList();
};

namespace pendrel {

// Shows the dialog; false at once, showing nothing, for an empty set of
// targets. `header` goes in as the text to edit ("NO_HEADER", any case,
// hides the header box) and comes back edited, cut to `max_header_length`
// (empty when hidden). The start percentages are `width` and `height` (with
// `fixed_size`, the right and bottom of `rect`) against the screen. On OK:
// `rect` is (0, 0, w, h) of the chosen size, for the printer centred on the
// page one fiftieth of its height from the top; `file_name` the current
// picture file name with the format's extension; `format` 0 BMP, 1 JPEG,
// 2 GIF. `target` receives the chosen target on OK and on Cancel.
bool ExportPicture(std::uint8_t targets, TRect& rect, bool fixed_size, int& target,
                   std::string& file_name, std::string& header, int max_header_length, int& format,
                   int width, int height);
// The same without a header, sized from `control`; the format shows only in
// the extension of `file_name`.
bool ExportControlPicture(std::uint8_t targets, TRect& rect, bool fixed_size, int& target,
                          std::string& file_name, const QWidget& control);

}  // namespace pendrel
