/*
 * Lets the user choose a target, size, format and header for a picture, and turns the choice into
 * a pixel rectangle and a file name; drawing and saving are left to the caller. The two per cent
 * fields hold the size: a drag on the preview, a row of the size history and the caller's start
 * size all go into them through SetPercentages. UpdateStates then carries them to the preview and
 * sets what is enabled for the chosen target. File name, folder, last target and used sizes live
 * in the shared PictureExport() memory, and page settings in the shared ProgramPrinter(), so both
 * outlast one dialog.
 */
#include "foundation/ui/picture_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "foundation/files/program_files.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/picture_files.h"
#include "foundation/ui/text_printing.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"

using pendrel::platform::Cp1251;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// The fallback keeps both sides above zero when there is no primary screen, because ExportPicture
// divides by them.
QSize ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->size() : QSize(1024, 768);
}

// The lower bound of 1 equals the minimum of the per cent fields, so a clamped value passes their
// range check. A click without a drag, which gives 0 per cent, becomes 1.
double ClampPercent(double p) {
  return std::clamp(p, 1.0, 100.0);
}

// The folder of a path, ending with "/"; empty for a bare name.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// ---- Preview ------------------------------------------------------------------

TPicturePreview::TPicturePreview(QWidget* parent) : QWidget(parent) {
  // With this attribute Qt does not clear the background, so paintEvent has to cover the whole
  // widget itself; its first grey fill does that.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPicturePreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(Qt::gray));
  // The white part is anchored at the top left corner: in a box 240 wide, 50 per cent fills 120
  // pixels.
  const int w = static_cast<int>(std::lround(width() * WidthPercent / 100));
  const int h = static_cast<int>(std::lround(height() * HeightPercent / 100));
  p.fillRect(QRect(0, 0, w, h), Qt::white);
  p.setPen(Qt::black);
  // A one pixel pen draws the right and bottom lines just outside the given size, so 1 is taken
  // off to keep the frame on the white area. The max keeps a zero size from going negative.
  p.drawRect(QRect(0, 0, std::max(0, w - 1), std::max(0, h - 1)));
  if (SizeText) {
    p.setFont(QFont("Arial", 9));
    p.drawText(rect(), Qt::AlignCenter, SizeText());
  }
  if (dragging_) {
    QPen pen(Qt::black);
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    // The drag may run up or to the left; normalized() swaps the corners so that the frame still
    // has a positive size.
    p.drawRect(QRect(from_, to_).normalized());
  }
}

void TPicturePreview::mousePressEvent(QMouseEvent* event) {
  dragging_ = true;
  from_ = to_ = event->position().toPoint();
  update();
}

void TPicturePreview::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  to_ = event->position().toPoint();
  update();
}

// Ends the drag and reports its extent. The size is the plain distance between the two points:
// from x = 10 to x = 130 gives 120, where a QRect built from two corners would count both ends and
// give 121. dragging_ is cleared first, so the repaint no longer shows the dotted frame.
void TPicturePreview::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_) return;
  dragging_ = false;
  to_ = event->position().toPoint();
  // The dragged extent: from the press to the release point.
  const QRect chosen(QPoint(std::min(from_.x(), to_.x()), std::min(from_.y(), to_.y())),
                     QSize(std::abs(to_.x() - from_.x()), std::abs(to_.y() - from_.y())));
  if (OnRectChosen) OnRectChosen(chosen);
  update();
}

// ---- Dialog ------------------------------------------------------------------

TDD_Picture::TDD_Picture(QWidget* parent) : TForm(parent, Qt::Dialog) {
  setWindowTitle("Save picture as ...");
  resize(540, 350);

  GroupBox1 = new QGroupBox("To ...", this);
  GroupBox1->setObjectName("GroupBox1");
  GroupBox1->setGeometry(8, 8, 120, 90);
  RadioButton1 = new QRadioButton("File", GroupBox1);
  RadioButton2 = new QRadioButton("Clipboard", GroupBox1);
  RadioButton3 = new QRadioButton("Printer", GroupBox1);
  QRadioButton* radios[] = {RadioButton1, RadioButton2, RadioButton3};
  for (int i = 0; i < 3; ++i) {
    radios[i]->setObjectName(QString("RadioButton%1").arg(i + 1));
    radios[i]->setGeometry(8, 20 + i * 22, 104, 20);
    connect(radios[i], &QRadioButton::toggled, this, [this](bool on) {
      if (on) UpdateStates();
    });
  }

  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->addItems({"bmp", "jpg", "gif"});
  ComboBox1->setCurrentIndex(pendrel::pfGif);
  ComboBox1->setGeometry(136, 14, 70, 22);
  // Connected after the start index is set, because UpdateFileCaption writes to Button1, which is
  // created only below.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { UpdateFileCaption(); });

  Button1 = new QPushButton(this);
  Button1->setObjectName("Button1");
  Button1->setGeometry(212, 14, 320, 22);
  connect(Button1, &QPushButton::clicked, this, [this] { ChooseFile(); });

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  Edit1->setGeometry(136, 44, 396, 22);

  Label1 = new QLabel(ToQt(Cp1251(u8"Ширина")), this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(136, 76, 60, 20);
  Label2 = new QLabel(ToQt(Cp1251(u8"Высота")), this);
  Label2->setObjectName("Label2");
  Label2->setGeometry(136, 100, 60, 20);
  auto make_field = [this](const char* name, int y) {
    auto* field = new TNumInp(this);
    field->setObjectName(name);
    field->SetNumericType(TNumericType::ntFixed);
    field->SetDatatype(TNumDataType::dtDouble);
    field->SetDigits(6);
    field->SetDecimals(2);
    field->SetMin(1);
    field->SetMax(10000);
    field->setGeometry(200, y, 70, 20);
    // The connection comes after the setters because PaintBox1 does not exist yet, and a text
    // change during setup would reach it too early. It only asks for a repaint; the percentages
    // stored in PaintBox1 change in UpdateStates.
    connect(field, &QLineEdit::textChanged, this, [this] { PaintBox1->update(); });
    return field;
  };
  NumInp1 = make_field("NumInp1", 76);
  NumInp2 = make_field("NumInp2", 100);
  SpeedButton1 = new QPushButton("ok", this);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setGeometry(276, 88, 30, 22);
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { UpdateStates(); });

  Label3 = new QLabel(this);
  Label3->setObjectName("Label3");
  Label3->setGeometry(136, 126, 396, 20);

  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setGeometry(8, 106, 120, 200);
  // Row numbers match the indexes of Sizes because FillSizeList adds the rows in that order. The
  // row is -1 when nothing is current. The stored pairs have the height first, while
  // SetPercentages takes the width first.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
    const auto& sizes = pendrel::PictureExport().Sizes;
    if (row < 0 || row >= static_cast<int>(sizes.size())) return;
    const auto [height_percent, width_percent] = sizes[static_cast<std::size_t>(row)];
    SetPercentages(width_percent, height_percent);
  });

  PaintBox1 = new TPicturePreview(this);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->setGeometry(136, 150, 240, 156);
  // Computes the size from the fields at each paint, so it also follows values above 100 per cent,
  // which the drawn area cannot show. On a 1920x1080 base, 50 and 50 give "960x540".
  PaintBox1->SizeText = [this] {
    const QSize base = BaseSize();
    const long w = std::lround(base.width() * WidthPercent() / 100);
    const long h = std::lround(base.height() * HeightPercent() / 100);
    return QString("%1x%2").arg(w).arg(h);
  };
  // Only the size of the dragged rectangle counts, not its position. In the 240x156 box a drag of
  // 120x78 gives 50 and 50 per cent; one that ends outside the box is cut to 100 by
  // SetPercentages.
  PaintBox1->OnRectChosen = [this](QRect r) {
    const double w = PaintBox1->width();
    const double h = PaintBox1->height();
    SetPercentages(r.width() * 100.0 / w, r.height() * 100.0 / h);
  };

  Button2 = new QPushButton("Options", this);
  Button2->setObjectName("Button2");
  Button2->setGeometry(384, 150, 148, 24);
  connect(Button2, &QPushButton::clicked, this, [this] { PrinterOptions(); });
  ComboBox2 = new QComboBox(this);
  ComboBox2->setObjectName("ComboBox2");
  ComboBox2->addItems({"Portrait", "Landscape"});
  ComboBox2->setGeometry(384, 180, 148, 22);
  ComboBox2->setCurrentIndex(
      pendrel::ProgramPrinter().pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0);
  // activated fires only on a choice by the user, so the setCurrentIndex in PrinterOptions does
  // not write back to the printer. The orientation goes straight into the shared printer and stays
  // there even if this dialog is cancelled.
  connect(ComboBox2, &QComboBox::activated, this, [this](int index) {
    pendrel::ProgramPrinter().setPageOrientation(index == 1 ? QPageLayout::Landscape
                                                            : QPageLayout::Portrait);
    UpdateStates();
  });

  auto* buttons = new QWidget(this);
  buttons->setGeometry(300, 310, 240, 40);
  // This call has to come before the first use of BitBtn1, as nothing else here sets the two
  // button pointers.
  buttons->setLayout(pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2));
  BitBtn1->setDefault(true);

  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->SetInterval(300);
  // Brings a newly accepted number into the preview without a press on "ok", since the signal of
  // the fields only repaints.
  Timer1->OnTimer = [this] { UpdateStates(); };
  Timer1->SetEnabled(true);

  FillSizeList();
  UpdateFileCaption();
  UpdateStates();
}

void TDD_Picture::SetTargets(std::uint8_t targets, int preferred) {
  QRadioButton* radios[] = {RadioButton1, RadioButton2, RadioButton3};
  int first = -1;
  // Finds the lowest enabled target as the fallback. With targets = 6 (clipboard and printer) and
  // preferred = 0, first becomes 1 and the clipboard is chosen.
  for (int i = 0; i < 3; ++i) {
    const bool on = (targets & pendrel::PictureTargetBit(i)) != 0;
    radios[i]->setEnabled(on);
    if (on && first < 0) first = i;
  }
  // The range is tested before the bit, so that a preferred value outside 0..2 never reaches the
  // shift in PictureTargetBit.
  const bool preferred_on =
      preferred >= 0 && preferred < 3 && (targets & pendrel::PictureTargetBit(preferred)) != 0;
  const int chosen = preferred_on ? preferred : first;
  if (chosen >= 0) radios[chosen]->setChecked(true);
  // Needed although the radio buttons call it too: checking a button that is already checked emits
  // no toggled signal.
  UpdateStates();
}

// File is also the answer while no button is checked, as during the constructor's own
// UpdateStates.
int TDD_Picture::Target() const {
  if (RadioButton3->isChecked()) return pendrel::ptPrinter;
  if (RadioButton2->isChecked()) return pendrel::ptClipboard;
  return pendrel::ptFile;
}

QSize TDD_Picture::BaseSize() const {
  if (Target() == pendrel::ptPrinter) {
    QPrinter& printer = pendrel::ProgramPrinter();
    // The printable area is measured in dots at the printer's resolution, so the same percentages
    // give other pixel counts than on the screen. An empty area falls through to the screen size.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    if (page.width() > 0 && page.height() > 0) return page.size();
  }
  return ScreenSize();
}

bool TDD_Picture::HeaderShown() const {
  // isHidden tells only whether the box itself was hidden, so the answer is already right before
  // the dialog is shown; isVisible would be false until then.
  return !Edit1->isHidden();
}

void TDD_Picture::SetPercentages(double width_percent, double height_percent) {
  NumInp1->SetValue(ClampPercent(width_percent));
  NumInp2->SetValue(ClampPercent(height_percent));
  UpdateStates();
}

double TDD_Picture::WidthPercent() const {
  return NumInp1->Value();
}
double TDD_Picture::HeightPercent() const {
  return NumInp2->Value();
}

void TDD_Picture::UpdateStates() {
  const int target = Target();
  Button1->setEnabled(target == pendrel::ptFile);
  ComboBox1->setEnabled(target == pendrel::ptFile);
  Button2->setEnabled(target == pendrel::ptPrinter);
  ComboBox2->setEnabled(target == pendrel::ptPrinter);
  ListBox1->setEnabled(ListBox1->count() > 0);
  const QSize base = BaseSize();
  std::string label;
  // BaseSize returns the screen size when the printer reports no page, and the label then names
  // the monitor.
  if (target == pendrel::ptPrinter && base != ScreenSize())
    label = pendrel::StrFormat("Your printer: %dx%d (", base.width(), base.height()) +
            FromQt(pendrel::ProgramPrinter().printerName()) + ")";
  else
    label = pendrel::StrFormat("Your monitor: %dx%d", base.width(), base.height());
  Label3->setText(ToQt(label));
  // The fields accept up to 10000 per cent. The clamp keeps only the drawn area inside the box;
  // the exported size uses the field values as they are.
  PaintBox1->WidthPercent = std::clamp(WidthPercent(), 0.0, 100.0);
  PaintBox1->HeightPercent = std::clamp(HeightPercent(), 0.0, 100.0);
  PaintBox1->update();
}

void TDD_Picture::UpdateFileCaption() {
  const std::string& name = pendrel::PictureExport().FileName;
  Button1->setText(ToQt("File: " + name.substr(0, name.find('.'))));
}

void TDD_Picture::FillSizeList() {
  ListBox1->clear();
  for (const auto& [height_percent, width_percent] : pendrel::PictureExport().Sizes)
    ListBox1->addItem(ToQt("W=" + pendrel::FloatToAdaptive(false, width_percent) + "  " +
                           "H=" + pendrel::FloatToAdaptive(false, height_percent)));
}

void TDD_Picture::ChooseFile() {
  auto& memory = pendrel::PictureExport();
  static const char* const filters[] = {"BMP File (*.bmp)", "JPG File (*.jpg)", "GIF File (*.gif)"};
  // The index selects the filter here and the extension below, so both must keep the order of
  // ComboBox1. The clamp covers -1, which means no current item.
  const int format = std::clamp(ComboBox1->currentIndex(), 0, 2);
  // FolderOf keeps the trailing slash, so a folder it stored in LastFolder joins a bare name
  // without a separator.
  const std::string start =
      FolderOf(memory.FileName).empty() ? memory.LastFolder + memory.FileName : memory.FileName;
  const auto chosen =
      pendrel::platform::SaveFileDialog("Save picture as ...", start, filters[format]);
  if (!chosen) return;
  // Goes into the shared memory at once, so the chosen file stays even if the main dialog is
  // cancelled later.
  memory.FileName = pendrel::ChangeFileExt(*chosen, pendrel::PictureExtension(format));
  if (!FolderOf(*chosen).empty()) memory.LastFolder = FolderOf(*chosen);
  UpdateFileCaption();
}

void TDD_Picture::PrinterOptions() {
  QPrinter& printer = pendrel::ProgramPrinter();
  pendrel::platform::PrintDialog(printer);
  // The print dialog may have changed the orientation, so the box is read back from the printer.
  ComboBox2->setCurrentIndex(printer.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0);
  UpdateStates();
}

// ---- ExportPicture -------------------------------------------------------------

namespace pendrel {

bool ExportPicture(std::uint8_t targets, TRect& rect, bool fixed_size, int& target,
                   std::string& file_name, std::string& header, int max_header_length, int& format,
                   int width, int height) {
  // Bits outside the three known targets are ignored. On this return all reference parameters keep
  // their values.
  if ((targets & kAllPictureTargets) == 0) return false;
  PictureExportMemory& memory = PictureExport();
  TDD_Picture dialog;
  dialog.SetTargets(targets, memory.LastTarget);
  const bool no_header = UpperAscii(header) == "NO_HEADER";
  dialog.Edit1->setText(ToQt(header));
  dialog.Edit1->setVisible(!no_header);
  const QSize screen = ScreenSize();
  const int w_source = fixed_size ? rect.Right : width;
  const int h_source = fixed_size ? rect.Bottom : height;
  // A source 960 wide on a 1920 screen starts at 50 per cent; one larger than the screen starts at
  // 100 because of the clamp.
  dialog.SetPercentages(w_source * 100.0 / screen.width(), h_source * 100.0 / screen.height());

  const int result = platform::ExecModal(dialog);
  // Read before the result is tested, so the target is also returned and remembered on Cancel. The
  // other outputs and the size history change only on OK.
  target = dialog.Target();
  memory.LastTarget = target;
  if (result != platform::mrOk) return false;

  const double width_percent = dialog.WidthPercent();
  const double height_percent = dialog.HeightPercent();
  memory.AddSize(height_percent, width_percent);
  const QSize base = dialog.BaseSize();
  // In the default rounding mode nearbyint takes halves to the even number, so 500.5 becomes 500.
  const int w = static_cast<int>(std::nearbyint(base.width() * width_percent / 100));
  const int h = static_cast<int>(std::nearbyint(base.height() * height_percent / 100));
  rect = TRect{0, 0, w, h};
  if (target == ptPrinter) {
    // On a page of 4800x6800 with 50 and 50 per cent, w is 2400 and h is 3400, so Left is 1200,
    // Top 136, Right 3600 and Bottom 3536.
    rect.Left = (base.width() - w) / 2;
    rect.Top = base.height() / 50;
    rect.Right = rect.Left + w;
    rect.Bottom = rect.Top + h;
  }
  format = std::clamp(dialog.ComboBox1->currentIndex(), 0, 2);
  // A bare name lies in the remembered folder, never in whatever folder the
  // process happens to run in.
  const std::string name =
      FolderOf(memory.FileName).empty() ? memory.LastFolder + memory.FileName : memory.FileName;
  // The extension is set again here because the format may have been changed after the file was
  // chosen.
  file_name = ChangeFileExt(name, PictureExtension(format));
  header = no_header ? std::string() : FromQt(dialog.Edit1->text());
  // A negative maximum means no cut. The length is counted in chars of the std::string.
  if (max_header_length >= 0 && static_cast<int>(header.size()) > max_header_length)
    header.resize(static_cast<std::size_t>(max_header_length));
  return true;
}

bool ExportControlPicture(std::uint8_t targets, TRect& rect, bool fixed_size, int& target,
                          std::string& file_name, const QWidget& control) {
  // This text takes the path without a header box, and the header comes back empty, so the limit
  // of 255 has no effect. format is only a place for the output and is dropped on return.
  std::string header = "NO_HEADER";
  int format = pfGif;
  return ExportPicture(targets, rect, fixed_size, target, file_name, header, 255, format,
                       control.width(), control.height());
}

}  // namespace pendrel
