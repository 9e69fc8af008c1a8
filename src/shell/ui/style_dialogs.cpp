/*
 * Runs small modal dialogs for the picture size, a curve's name and colour, the line style and the
 * saving of a time series, and offers three of them as plain functions. A dialog loads its
 * controls when shown and takes them over on OK; the line-style functions at the end copy the
 * result to their arguments only then. Some state lives outside the dialogs: the picture sizes,
 * the next curve colour and the program's time order. RegisterStyleDialogs must run before the
 * functions that sit behind hooks can be reached.
 */
#include "shell/ui/style_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "astro_kernel/time/time_zone_history.h"
#include "figures/editing/time_series_export.h"
#include "figures/line_drawing.h"
#include "figures/ui/line_style_edit.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/window_services.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/ui/form_parts.h"
#include "price/ui/indicator_dialogs.h"
#include "shell/style_export.h"

namespace platform = pendrel::platform;
using pendrel::Named;
using pendrel::NamedSpin;
using platform::Cp1251;
using platform::FromQt;
using platform::ToQt;

namespace {

using pendrel::NewNamedLabel;

QComboBox* NewCombo(QWidget* parent, const char* name, std::initializer_list<const char*> items) {
  auto* box = Named(new QComboBox(parent), name);
  for (const char* item : items) box->addItem(item);
  box->setCurrentIndex(0);
  return box;
}

// The OK and Cancel row, Esc cancelling too; `on_ok` takes the controls'
// values as OK ends the run (every handler of the click runs before the
// modal run returns).
QHBoxLayout* OkCancelRow(QWidget& form, QPushButton*& ok, QPushButton*& cancel,
                         std::function<void()> on_ok) {
  QHBoxLayout* row = pendrel::NewOkCancelRow(form, ok, cancel);
  cancel->setShortcut(QKeySequence(Qt::Key_Escape));
  QObject::connect(ok, &QPushButton::clicked, &form, std::move(on_ok));
  return row;
}

TLongEditMask* SizeEdit(QWidget* parent, const char* name) {
  auto* edit = Named(new TLongEditMask(parent), name);
  edit->SetMinValue(pendrel::TPictureSizes::kLeast);
  edit->SetMaxValue(pendrel::TPictureSizes::kMost);
  return edit;
}

}  // namespace

// ---- TDD_BMP2 ---------------------------------------------------------------

TDD_BMP2::TDD_BMP2(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("DD_BMP2");
  setWindowTitle("BMP Format");
  Label1 = NewNamedLabel(this, "Label1", "Width");
  LongEditMask1 = SizeEdit(this, "LongEditMask1");
  Label2 = NewNamedLabel(this, "Label2", "Height");
  LongEditMask2 = SizeEdit(this, "LongEditMask2");
  ComboBox1 = Named(new QComboBox(this), "ComboBox1");
  auto* grid = new QGridLayout(this);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(LongEditMask1, 0, 1);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(LongEditMask2, 1, 1);
  grid->addWidget(ComboBox1, 2, 0, 1, 2);
  grid->addLayout(OkCancelRow(*this, BitBtn1, BitBtn2, [this] { BitBtn1Click(); }), 3, 0, 1, 2);
  // This signal comes from the user's choice alone, so filling the list in FormShow does not
  // overwrite the two edits.
  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox1Click(); });
  resize(240, 140);
}

// Only a show made by the program loads the controls; one from the window system, as after
// minimizing, would undo what the user has typed.
void TDD_BMP2::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TDD_BMP2::FormShow() {
  Label1->setText(ToQt(Cp1251(u8"Ширина")));
  Label2->setText(ToQt(Cp1251(u8"Высота")));
  const pendrel::TPictureSizes& sizes = pendrel::PictureSizes();
  LongEditMask1->SetValue(sizes.PictureWidth);
  LongEditMask2->SetValue(sizes.PictureHeight);
  ComboBox1->clear();
  for (const pendrel::TPictureSizes::TSize& size : sizes.Recent)
    ComboBox1->addItem(ToQt(pendrel::PictureSizeText(size)));
  // With no recent sizes the index is -1. Setting the entry does not change the edits, which keep
  // the current picture size.
  ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
}

void TDD_BMP2::ComboBox1Click() {
  // The entries were added in the order of Recent, so the combo's index serves as an index into
  // it; the test covers an empty combo, whose index is -1.
  const int i = ComboBox1->currentIndex();
  const auto& recent = pendrel::PictureSizes().Recent;
  if (i < 0 || i >= static_cast<int>(recent.size())) return;
  LongEditMask1->SetValue(recent[static_cast<std::size_t>(i)].Width);
  LongEditMask2->SetValue(recent[static_cast<std::size_t>(i)].Height);
}

void TDD_BMP2::BitBtn1Click() {
  // A text outside 10..10000 still in an edit goes back to its last value.
  LongEditMask1->AcceptInput();
  LongEditMask2->AcceptInput();
  pendrel::PictureSizes().Confirm(LongEditMask1->Value(), LongEditMask2->Value());
}

// ---- RUR_S31 ----------------------------------------------------------------

RUR_S31::RUR_S31(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("RUR_S31");
  setWindowTitle("Strategy");
  Label1 = NewNamedLabel(this, "Label1", "Strategy Name");
  Edit1 = Named(new QLineEdit(this), "Edit1");
  QFont bold = Edit1->font();
  bold.setBold(true);
  Edit1->setFont(bold);
  Label2 = NewNamedLabel(this, "Label2", "Color");
  ColorGrid1 = Named(new TColorGrid(this), "ColorGrid1");
  Label3 = NewNamedLabel(this, "Label3", "Width");
  SpinEdit1 = NamedSpin(this, "SpinEdit1", 1, 10, 2);
  auto* grid = new QGridLayout(this);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Edit1, 0, 1);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(ColorGrid1, 1, 1);
  grid->addWidget(Label3, 2, 0);
  grid->addWidget(SpinEdit1, 2, 1);
  grid->addLayout(OkCancelRow(*this, BitBtn1, BitBtn2, [this] { BitBtn1Click(); }), 3, 0, 1, 2);
  resize(320, 150);
}

void RUR_S31::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

// Runs for OK and Cancel alike, since either hides the window. A spontaneous hide, as on
// minimizing, is passed over because the dialog is still in use.
void RUR_S31::hideEvent(QHideEvent* event) {
  TQoraFontForm::hideEvent(event);
  if (!event->spontaneous()) FormClose();
}

// Expects the name to be in Edit1 already. A plain name stays editable; a name with
// kGlyphNameMarker is reduced to its glyphs and shown in the glyph font.
void RUR_S31::FormShow() {
  ColorGrid1->SetSelected(pendrel::NextCurveColorIndex());
  const std::string name = FromQt(Edit1->text());
  const std::size_t marker = name.find(kGlyphNameMarker);
  if (marker == std::string::npos) return;
  // The glyphs are the text after the marker, up to a further "@".
  std::string glyphs = name.substr(marker + std::char_traits<char>::length(kGlyphNameMarker));
  // If no "@" follows, find gives npos and substr keeps the whole text; "AB@C" becomes "AB".
  glyphs = glyphs.substr(0, glyphs.find('@'));
  QFont font = Edit1->font();
  font.setFamily(platform::kGlyphFontName);
  Edit1->setFont(font);
  Edit1->setText(ToQt(glyphs));
  // The glyphs are shown but cannot be typed over. The font set on the edit is also what tells
  // FormClose to restore the marker.
  Edit1->setEnabled(false);
}

void RUR_S31::BitBtn1Click() {
  Width = SpinEdit1->value();
  Color = ColorGrid1->SelectedColor();
}

// Moves the shared colour index on from the cell chosen, after Cancel too, and the next show
// starts from there. It then puts the marker back before a glyph name; the startsWith test keeps
// it from being added twice.
void RUR_S31::FormClose() {
  pendrel::NextCurveColorIndex() = pendrel::CurveColorIndexAfter(ColorGrid1->Selected());
  if (Edit1->font().family() == QLatin1String(platform::kGlyphFontName) &&
      !Edit1->text().startsWith(QLatin1String(kGlyphNameMarker)))
    Edit1->setText(QLatin1String(kGlyphNameMarker) + Edit1->text());
}

// ---- TStylePaletteGrid ------------------------------------------------------

TStylePaletteGrid::TStylePaletteGrid(QWidget* parent) : QWidget(parent) {
  setFixedSize(8 * kCell + 1, 8 * kCell + 1);
}

// A cell outside the palette counts as no selection, -1. OnClick is not called from here, so
// setting the selection in code does not pass for a click.
void TStylePaletteGrid::SetSelected(int cell) {
  selected_ = cell >= 0 && cell < pendrel::kStylePaletteCells ? cell : -1;
  update();
}

void TStylePaletteGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (int k = 0; k < pendrel::kStylePaletteCells; ++k) {
    // Cells run row by row: cell 19 lies in column 3 of row 2, both counted from 0.
    const QRect cell((k % 8) * kCell, (k / 8) * kCell, kCell, kCell);
    painter.fillRect(cell, platform::ToQColor(pendrel::StylePaletteColor(k)));
  }
  if (selected_ >= 0) {
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect((selected_ % 8) * kCell + 1, (selected_ / 8) * kCell + 1, kCell - 2,
                     kCell - 2);
  }
}

void TStylePaletteGrid::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const int col = p.x() / kCell, row = p.y() / kCell;
  // The widget is one pixel larger than its cells, and a press on that edge gives column or row 8,
  // which is no cell.
  if (col < 0 || col >= 8 || row < 0 || row >= 8) return;
  SetSelected(row * 8 + col);
  if (OnClick) OnClick();
}

// ---- TDD_Line_Style ---------------------------------------------------------

namespace {

// The preview box paints through its dialog.
class TPreviewBox : public QWidget {
 public:
  TPreviewBox(TDD_Line_Style* form, QWidget* parent) : QWidget(parent), form_(form) {}

 protected:
  // Qt wants a widget painted within its own paint event, so the painter is made here and handed
  // to the form, which knows the controls' values.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    form_->PaintBox1Paint(painter);
  }

 private:
  TDD_Line_Style* form_;
};

QGroupBox* PaletteBox(QWidget* parent, const char* name, const char* title,
                      TStylePaletteGrid*& grid, const char* grid_name) {
  auto* box = Named(new QGroupBox(title, parent), name);
  grid = Named(new TStylePaletteGrid(box), grid_name);
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(grid);
  return box;
}

}  // namespace

TDD_Line_Style::TDD_Line_Style(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("DD_Line_Style");
  setWindowTitle("Line Style");
  Panel1 = PaletteBox(this, "Panel1", "Line Color", DrawGrid1, "DrawGrid1");
  Panel2 = PaletteBox(this, "Panel2", "Background", DrawGrid2, "DrawGrid2");
  Label1 = NewNamedLabel(this, "Label1", "Thickness");
  SpinEdit2 = NamedSpin(this, "SpinEdit2", 1, 10, 1);
  Label2 = NewNamedLabel(this, "Label2", "Style");
  // The order of the entries matters: the index is stored as TLineStyle::PenStyle, so Dash is 1
  // and Dash-Dot-Dot is 4. Reordering them would give existing styles another look in this dialog.
  ComboBox1 = NewCombo(this, "ComboBox1", {"Solid", "Dash", "Dot", "Dash-Dot", "Dash-Dot-Dot"});
  PaintBox1 = Named(new TPreviewBox(this, this), "PaintBox1");
  PaintBox1->setMinimumSize(160, 30);
  Label3 = NewNamedLabel(this, "Label3", "Header");
  Edit1 = Named(new QLineEdit(this), "Edit1");
  Label3->hide();
  Edit1->hide();
  Timer1 = new platform::TTimer(this);
  Timer1->SetInterval(300);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer1->SetEnabled(true);

  auto* grid = new QGridLayout(this);
  grid->addWidget(Panel1, 0, 0, 1, 2);
  grid->addWidget(Panel2, 0, 2, 1, 2);
  grid->addWidget(Label1, 1, 0);
  grid->addWidget(SpinEdit2, 1, 1);
  grid->addWidget(Label2, 1, 2);
  grid->addWidget(ComboBox1, 1, 3);
  grid->addWidget(Label3, 2, 0);
  grid->addWidget(Edit1, 2, 1, 1, 3);
  grid->addWidget(PaintBox1, 3, 0, 1, 4);
  grid->addLayout(OkCancelRow(*this, BitBtn1, BitBtn2, [this] { BitBtn1Click(); }), 4, 0, 1, 4);

  DrawGrid1->OnClick = [this] { PaintBox1->update(); };
  DrawGrid2->OnClick = [this] { PaintBox1->update(); };
  connect(SpinEdit2, qOverload<int>(&QSpinBox::valueChanged), this,
          [this] { PaintBox1->update(); });
  connect(ComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { PaintBox1->update(); });
}

void TDD_Line_Style::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

// Style must be set before the dialog is shown. A colour outside the palette selects its nearest
// cell, so after OK the style holds the palette's colour even if the user touched nothing.
void TDD_Line_Style::FormShow() {
  DrawGrid1->SetSelected(
      pendrel::NearestStylePaletteCell(static_cast<std::uint32_t>(Style.PenColor)));
  DrawGrid2->SetSelected(
      pendrel::NearestStylePaletteCell(static_cast<std::uint32_t>(Style.BrushColor)));
  SpinEdit2->setValue(Style.PenWidth);
  // Keeps an unknown style within the list: with five entries, 7 becomes 4 and -1 becomes 0.
  ComboBox1->setCurrentIndex(std::clamp(Style.PenStyle, 0, ComboBox1->count() - 1));
  Timer1Timer();
}

// Polled by Timer1 and also called by FormShow, so the state is right before the first tick. A
// disabled combo keeps its entry, and OK still stores that style along with the wider line.
void TDD_Line_Style::Timer1Timer() {
  // The toolkit draws only solid lines wider than one pixel.
  ComboBox1->setEnabled(SpinEdit2->value() == 1);
}

// Builds the style from the controls and leaves Style alone, so Cancel has nothing to undo.
// Without a selection the colour of cell 0 is drawn, since -1 is no cell.
void TDD_Line_Style::PaintBox1Paint(QPainter& painter) {
  platform::TCanvas canvas(painter);
  const int w = PaintBox1->width(), h = PaintBox1->height();
  canvas.brush.color = platform::clWhite;
  canvas.FillRect(0, 0, w, h);
  pendrel::TLineStyle shown;
  shown.PenColor =
      static_cast<std::int32_t>(pendrel::StylePaletteColor(std::max(DrawGrid1->Selected(), 0)));
  shown.BrushColor =
      static_cast<std::int32_t>(pendrel::StylePaletteColor(std::max(DrawGrid2->Selected(), 0)));
  shown.PenWidth = SpinEdit2->value();
  shown.PenStyle = ComboBox1->currentIndex();
  pendrel::DrawLabeledLine(canvas, pendrel::TRect{0, 0, w, h}, shown, 0, 15, w - 1, 15, "");
}

// A grid without a selection leaves that colour of Style as the caller gave it; width and line
// style are taken over in either case.
void TDD_Line_Style::BitBtn1Click() {
  if (DrawGrid1->Selected() >= 0)
    Style.PenColor = static_cast<std::int32_t>(pendrel::StylePaletteColor(DrawGrid1->Selected()));
  if (DrawGrid2->Selected() >= 0)
    Style.BrushColor = static_cast<std::int32_t>(pendrel::StylePaletteColor(DrawGrid2->Selected()));
  Style.PenWidth = SpinEdit2->value();
  Style.PenStyle = ComboBox1->currentIndex();
}

// ---- TDD_SaveTimeSeries -----------------------------------------------------

TDD_SaveTimeSeries::TDD_SaveTimeSeries(int mode, const std::string& caption, QWidget* parent)
    : TQoraFontForm(parent), Mode(mode), kept_time_order_(pendrel::Program().TimeOrder) {
  setObjectName("DD_SaveTimeSeries");
  setWindowTitle("Save ...");
  Panel1 = NewNamedLabel(this, "Panel1", ToQt(caption));
  Panel1->setVisible(!caption.empty());
  Panel2 = NewNamedLabel(this, "Panel2", "");
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  // Tens of thousands of lines stay quick to show.
  ListBox1->setUniformItemSizes(true);

  Panel3 = Named(new QWidget(this), "Panel3");
  ComboBox1 = NewCombo(Panel3, "ComboBox1",
                       {"04.05.1912 16:26;24", "04.05.1912 16:26", "16:26", "04.05 16:26",
                        "04.05.1912", "16:26;24", "12 jan 1912"});
  ComboBox2 = NewCombo(Panel3, "ComboBox2", {"Military", "AM/PM"});
  ComboBox2->setCurrentIndex(kept_time_order_ == 1 ? 1 : 0);
  ComboBox3 =
      NewCombo(Panel3, "ComboBox3", {"Use all points", "Exclude weekends", "Mark weekends"});
  auto* options = new QGridLayout(Panel3);
  options->addWidget(NewNamedLabel(Panel3, "Label1", "Data"), 0, 0);
  options->addWidget(NewNamedLabel(Panel3, "Label2", "Time Format"), 0, 1);
  options->addWidget(NewNamedLabel(Panel3, "Label3", "Weekends"), 0, 2);
  options->addWidget(ComboBox2, 1, 0);
  options->addWidget(ComboBox1, 1, 1);
  options->addWidget(ComboBox3, 1, 2);
  Panel3->setVisible(Mode == 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Panel1);
  layout->addWidget(Panel2);
  layout->addWidget(ListBox1, 1);
  layout->addWidget(Panel3);
  // Save ends the run itself, only once the file is written.
  BitBtn1 = Named(new QPushButton("Save", this), "BitBtn1");
  BitBtn2 = Named(new QPushButton("Cancel", this), "BitBtn2");
  BitBtn2->setShortcut(QKeySequence(Qt::Key_Escape));
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  layout->addLayout(buttons);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, platform::mrCancel); });
  // Connected last, after ComboBox2 got its entry, so that FillPreview does not run before
  // ShowSaveDialog has set Zone and Pairs.
  for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox3})
    connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { FillPreview(); });
  resize(420, 400);
}

// FillPreview changes the program-wide time order for its lines. The value kept at construction
// comes back here however the dialog ended, so the choice does not reach the rest of the program.
TDD_SaveTimeSeries::~TDD_SaveTimeSeries() {
  pendrel::Program().TimeOrder = kept_time_order_;
}

void TDD_SaveTimeSeries::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TDD_SaveTimeSeries::FormShow() {
  {
    // Blocked so that resetting the combo does not fill the preview a second time; FillPreview
    // follows in either case.
    const QSignalBlocker block(ComboBox3);
    ComboBox3->setCurrentIndex(0);
  }
  FillPreview();
  Panel2->setVisible(Zone != nullptr);
  if (Zone != nullptr) Panel2->setText(ToQt("Time Zone: " + Zone->Place));
}

// Makes the lines anew from the options and keeps them in lines_, which is also what BitBtn1Click
// writes, so the file matches the list shown.
void TDD_SaveTimeSeries::FillPreview() {
  ListBox1->clear();
  // Set before the lines are made, so that they follow the order just chosen; an empty choice, -1,
  // counts as 0.
  pendrel::Program().TimeOrder = static_cast<std::uint8_t>(std::max(ComboBox2->currentIndex(), 0));
  pendrel::TTimeSeriesExport series;
  series.mode = Mode;
  series.zone = Zone;
  series.pairs = Pairs;
  lines_ = pendrel::TimeSeriesLines(
      series, ComboBox1->currentIndex(),
      static_cast<pendrel::TWeekendRule>(std::clamp(ComboBox3->currentIndex(), 0, 2)));
  QStringList items;
  items.reserve(static_cast<qsizetype>(lines_.size()));
  for (const std::string& line : lines_) items << ToQt(line);
  ListBox1->addItems(items);
}

// If the user gives no name or the write fails, the dialog stays open with its lines, so another
// try is possible.
void TDD_SaveTimeSeries::BitBtn1Click() {
  const std::optional<std::string> name =
      platform::SaveFileDialog(FromQt(windowTitle()), "", "Text File (*.txt)");
  if (!name) return;
  const std::string path = pendrel::WithTxtExtension(*name);
  if (!platform::WriteFileAtomic(path, pendrel::TimeSeriesFileText(lines_))) {
    platform::MessageBox("I/O error: cannot write " + path, "Save ...", platform::MsgButtons::Ok,
                         platform::MsgIcon::Error);
    return;
  }
  pendrel::FinishModal(*this, platform::mrOk);
}

// ---- entry points -----------------------------------------------------------

namespace pendrel {

// True on OK; the size itself is then found in PictureSizes(), where the OK handler put it.
bool AskPictureSize(const QFont& font) {
  TDD_BMP2 form;
  form.setFont(font);
  return platform::ExecModal(form) == platform::mrOk;
}

namespace {

// Which parts of the line-style dialog an entry point shows.
enum class TStyleFields { All, WithHeader, WidthColor, CurveStyle, CurveWithBackground };

// Runs the dialog on the style; the header edit holds `header` where shown.
// True on OK, with the dialog's style in `style` and the edit in `header`.
bool RunLineStyleDialog(TStyleFields fields, TLineStyle& style, std::string* header) {
  // All shows everything but the header, and WithHeader adds that. WidthColor leaves the line
  // colour, thickness and preview; CurveStyle adds the header to these, and CurveWithBackground
  // the background palette as well.
  TDD_Line_Style form;
  const bool with_header = fields == TStyleFields::WithHeader ||
                           fields == TStyleFields::CurveStyle ||
                           fields == TStyleFields::CurveWithBackground;
  const bool narrow = fields == TStyleFields::WidthColor || fields == TStyleFields::CurveStyle ||
                      fields == TStyleFields::CurveWithBackground;
  form.Label3->setVisible(with_header);
  form.Edit1->setVisible(with_header);
  form.Panel2->setVisible(!narrow || fields == TStyleFields::CurveWithBackground);
  form.Label2->setVisible(!narrow);
  form.ComboBox1->setVisible(!narrow);
  if (with_header && header != nullptr) form.Edit1->setText(ToQt(*header));
  // Style goes in before ExecModal because FormShow loads the controls from it.
  form.Style = style;
  // Done after parts are hidden, so the window shrinks to what is left, and before it is placed
  // near the cursor.
  form.adjustSize();
  PlaceNearCursor(form, true, true);
  if (platform::ExecModal(form) != platform::mrOk) return false;
  style = form.Style;
  if (with_header && header != nullptr) *header = FromQt(form.Edit1->text());
  return true;
}

bool EditWholeLineStyle(TLineStyle& style) {
  return RunLineStyleDialog(TStyleFields::All, style, nullptr);
}

// Wraps the two values in a TLineStyle for the dialog; its other fields keep their defaults, and
// their controls are hidden.
bool EditColorAndWidth(std::int32_t& color, std::int32_t& width) {
  TLineStyle style;
  style.PenColor = color;
  style.PenWidth = width;
  if (!RunLineStyleDialog(TStyleFields::WidthColor, style, nullptr)) return false;
  color = style.PenColor;
  width = style.PenWidth;
  return true;
}

// The dialog writes the file itself, so the result of the run is not needed. Zone and Pairs must
// be set before ExecModal, as showing the form fills the preview.
void ShowSaveDialog(const TTimeSeriesExport& series) {
  TDD_SaveTimeSeries form(series.mode, series.caption);
  form.Zone = series.zone;
  form.Pairs = series.pairs;
  platform::ExecModal(form);
}

}  // namespace

// Works on a copy, so Cancel leaves header alone. On OK the text is cut to max_length bytes: with
// 5, "Trend line" becomes "Trend".
bool EditLineStyleWithHeader(TLineStyle& style, std::string& header, std::size_t max_length) {
  std::string text = header;
  if (!RunLineStyleDialog(TStyleFields::WithHeader, style, &text)) return false;
  header = text.substr(0, max_length);
  return true;
}

// The name is edited in the dialog's header field and cut to max_length like a header. Colour,
// width and name change together on OK or not at all.
bool EditCurveStyle(std::int32_t& color, std::int32_t& width, std::string& name,
                    std::size_t max_length) {
  TLineStyle style;
  style.PenColor = color;
  style.PenWidth = width;
  std::string text = name;
  if (!RunLineStyleDialog(TStyleFields::CurveStyle, style, &text)) return false;
  color = style.PenColor;
  width = style.PenWidth;
  name = text.substr(0, max_length);
  return true;
}

// This overload shows the second palette too and carries its colour through BrushColor.
bool EditCurveStyle(std::int32_t& color, std::int32_t& background, std::int32_t& width,
                    std::string& name, std::size_t max_length) {
  TLineStyle style;
  style.PenColor = color;
  style.BrushColor = background;
  style.PenWidth = width;
  std::string text = name;
  if (!RunLineStyleDialog(TStyleFields::CurveWithBackground, style, &text)) return false;
  color = style.PenColor;
  background = style.BrushColor;
  width = style.PenWidth;
  name = text.substr(0, max_length);
  return true;
}

// The three functions set here are local to this file, so callers elsewhere reach them through
// these hooks. AskPictureSize, EditLineStyleWithHeader and EditCurveStyle are called by name and
// do not depend on this.
void RegisterStyleDialogs() {
  SetEditLineStyleHook(&EditWholeLineStyle);
  LineWidthColorEditor() = &EditColorAndWidth;
  SaveTimeSeriesWindow() = &ShowSaveDialog;
}

}  // namespace pendrel
