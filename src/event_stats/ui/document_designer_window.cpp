/*
 * Lists the dates found for one item of a logical model, previews that item and a whole document,
 * and sends the results to a file, printer, clipboard, spreadsheet or the calendar program.
 * TakeHandOver has to supply the table and the model before the window is shown; FormShow then
 * fills ComboBox1, creates builder_ and builds the first list. builder_ is the shared state:
 * BuildDateList copies the controls' settings into it, ShowBuiltLists displays its result, and the
 * print and export handlers read its Lines or DateList. The two paint methods draw from a new
 * TDocumentView on each call and serve the screen, the bitmap and the printed page alike.
 */
#include "event_stats/ui/document_designer_window.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "astro_events/per_bar/dynamic_table.h"
#include "event_stats/ui/calendar_export.h"
#include "event_stats/zezuduvovuv/calendar_file.h"
#include "event_stats/zezuduvovuv/list_exports.h"
#include "events/names/event_display_names.h"
#include "foundation/files/program_files.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/main_window_refs.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/picture_files.h"
#include "foundation/ui/text_printing.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/os.h"
#include "platform/spreadsheet.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "shell/ui/table_progress.h"

using pendrel::platform::Cp1251;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

constexpr int kClientWidth = 605;
constexpr int kClientHeight = 501;
constexpr int kGlyphListPixels = 15;

using pendrel::NewNamedButton;
using pendrel::NewNamedCheck;
using pendrel::NewNamedLabel;

TLongEditMask* NewSizeEdit(QWidget* parent, const char* name, std::int32_t value) {
  auto* edit = new TLongEditMask(parent);
  edit->setObjectName(name);
  // These bounds are repeated in SizeOf, which clamps the value again when a picture is made.
  // Change both places together.
  edit->SetMinValue(50);
  edit->SetMaxValue(3000);
  edit->SetValue(value);
  edit->setMaximumWidth(60);
  return edit;
}

QFont GlyphListFont() {
  QFont font(pendrel::platform::kGlyphFontName);
  // A pixel size keeps the list's text the same height in pixels whatever the screen's point
  // scaling is.
  font.setPixelSize(kGlyphListPixels);
  return font;
}

QString Russian(const char8_t* text) {
  // The UTF-8 literal is first turned into Cp1251, the form that ToQt decodes for the program's
  // other texts.
  return ToQt(Cp1251(text));
}

// The W and H boxes' values, held to their bounds.
std::int32_t SizeOf(const TLongEditMask& edit) {
  // Reads the text as it stands in the box, and falls back on the edit's own value when that text
  // is not valid. The clamp covers both sources: a value of 20 becomes 50 and 4000 becomes 3000.
  return std::clamp(edit.ValidValue(edit.Text()).value_or(edit.Value()), std::int32_t{50},
                    std::int32_t{3000});
}

}  // namespace

RUR_S16::RUR_S16(QWidget* parent) : TQoraFontForm(parent, Qt::Dialog) {
  setObjectName("RUR_S16");
  setWindowTitle("ZezudUvovuv Document Designer");
  resize(kClientWidth, kClientHeight);
  // The root layout must exist before the Build methods run, because they add to layout(). Their
  // order is the order of the rows from top to bottom.
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(4, 4, 4, 4);
  root->setSpacing(3);
  BuildItemsRow();
  BuildPreviewBox();
  BuildListBox();
  BuildDocumentBox();

  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName("PopupMenu2");
  HTMLfile1 = PopupMenu2->addAction("Text file");
  HTMLfile1->setObjectName("HTMLfile1");
  Excelfile1 = PopupMenu2->addAction("Excel file");
  Excelfile1->setObjectName("Excelfile1");
  SCalendarfile1 = PopupMenu2->addAction("PD Calendar file");
  SCalendarfile1->setObjectName("SCalendarfile1");
  connect(SCalendarfile1, &QAction::triggered, this, [this] { SCalendarfile1Click(); });
  connect(HTMLfile1, &QAction::triggered, this, [this] { HTMLfile1Click(); });
  connect(Excelfile1, &QAction::triggered, this, [this] { Excelfile1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });

  // Wraps ProgressBar1, which BuildItemsRow has created, so this has to follow the Build calls.
  sort_progress_ = std::make_unique<pendrel::TProgressBarRef>(ProgressBar1);
  progress_ = std::make_unique<pendrel::TProgramTableProgress>();
}

RUR_S16::~RUR_S16() = default;

void RUR_S16::BuildItemsRow() {
  auto* row = new QHBoxLayout;
  Label1 = NewNamedLabel(this, "Label1", "Logical Items");
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setFont(GlyphListFont());
  // The activated signal comes from a choice by the user and not from setCurrentIndex. Code that
  // changes the index itself, such as FormShow and BitBtn9Click, therefore has to start the build
  // explicitly.
  connect(ComboBox1, QOverload<int>::of(&QComboBox::activated), this, [this] { ComboBox1Click(); });
  BitBtn1 = NewNamedButton(this, "BitBtn1", "OK");
  connect(BitBtn1, &QPushButton::clicked, this, [this] { ComboBox1Click(); });
  row->addWidget(Label1);
  row->addWidget(ComboBox1, 1);
  row->addWidget(BitBtn1);
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
  // Over the top strip while the date list is sorted.
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->hide();
  layout()->addWidget(ProgressBar1);
}

// Makes one set of size boxes and picture buttons around a paint function and stores the controls
// in the members that `c` points to. The preview and the document box share it, so both offer the
// same outputs.
QGridLayout* RUR_S16::BuildPictureControls(const TPictureControlNames& names, TPictureControls& c,
                                           const TPainter& paint) {
  auto* side = new QGridLayout;
  *c.WidthLabel = NewNamedLabel(this, names.WidthLabel, "W=");
  *c.Width = NewSizeEdit(this, names.Width, 1000);
  *c.HeightLabel = NewNamedLabel(this, names.HeightLabel, "H=");
  *c.Height = NewSizeEdit(this, names.Height, 700);
  *c.Bmp = NewNamedButton(this, names.Bmp, "Make BMP File");
  *c.Clipboard = NewNamedButton(this, names.Clipboard, "->Clipboard");
  *c.Print = NewNamedButton(this, names.Print, "Print");
  side->addWidget(*c.WidthLabel, 0, 0);
  side->addWidget(*c.Width, 0, 1);
  side->addWidget(*c.HeightLabel, 1, 0);
  side->addWidget(*c.Height, 1, 1);
  side->addWidget(*c.Bmp, 2, 0, 1, 2);
  side->addWidget(*c.Clipboard, 3, 0, 1, 2);
  side->addWidget(*c.Print, 4, 0, 1, 2);
  // The lambdas live longer than `c`, which is a local of the caller, so they capture copies of
  // the edit pointers and of `paint`. The sizes are read at the click, not now.
  TLongEditMask* width = *c.Width;
  TLongEditMask* height = *c.Height;
  connect(*c.Bmp, &QPushButton::clicked, this,
          [this, width, height, paint] { SavePicture(SizeOf(*width), SizeOf(*height), paint); });
  connect(*c.Clipboard, &QPushButton::clicked, this,
          [this, width, height, paint] { CopyPicture(SizeOf(*width), SizeOf(*height), paint); });
  // Printing takes its size from the page, so W and H have no effect on it.
  connect(*c.Print, &QPushButton::clicked, this, [this, paint] { PrintPicture(paint); });
  return side;
}

void RUR_S16::BuildPreviewBox() {
  auto* row = new QHBoxLayout;
  PaintBox1 = new pendrel::TFlickerFreePaintBox(this);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->setFixedSize(433, 141);
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box,
                              pendrel::platform::TCanvas& canvas) {
    PaintBox1Paint(canvas, pendrel::TRect{0, 0, box->width(), box->height()});
  };
  // The members are filled by position: width label and box, height label and box, then the BMP,
  // clipboard and print buttons. The names below must follow the same order, or a control gets
  // another one's object name.
  TPictureControls controls{&Label3,  &LongEditMask1, &Label4, &LongEditMask2,
                            &BitBtn3, &BitBtn7,       &BitBtn4};
  QGridLayout* side = BuildPictureControls(
      {"Label3", "LongEditMask1", "Label4", "LongEditMask2", "BitBtn3", "BitBtn7", "BitBtn4"},
      controls, [this](pendrel::platform::TCanvas& canvas, const pendrel::TRect& r) {
        PaintBox1Paint(canvas, r);
      });
  row->addWidget(PaintBox1);
  row->addLayout(side);
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void RUR_S16::BuildListBox() {
  auto* row = new QHBoxLayout;
  Memo1 = new QListWidget(this);
  Memo1->setObjectName("Memo1");
  Memo1->setFont(GlyphListFont());
  Memo1->setFixedSize(432, 134);
  auto* side = new QVBoxLayout;
  BitBtn10 = NewNamedButton(this, "BitBtn10", "Report");
  // Stays disabled until ShowBuiltLists takes over the builder's ReportEnabled.
  BitBtn10->setEnabled(false);
  connect(BitBtn10, &QPushButton::clicked, this, [this] { BitBtn10Click(); });
  BitBtn2 = NewNamedButton(this, "BitBtn2", "Print");
  BitBtn9 = NewNamedButton(this, "BitBtn9", "Save to File ALL");
  ComboBox2 = new QComboBox(this);
  ComboBox2->setObjectName("ComboBox2");
  // The order matters: BuildDateList and Excelfile1Click take index 1 to mean plain text. A new
  // choice here rebuilds nothing by itself; the list follows at the next build.
  ComboBox2->addItems({"With astro glyphs", "As text"});
  ComboBox2->setCurrentIndex(0);
  Panel7 = NewNamedLabel(this, "Panel7", "");
  Panel7->setFrameShape(QFrame::Panel);
  Panel7->setAlignment(Qt::AlignCenter);
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtn10, BitBtn2, BitBtn9, ComboBox2, Panel7})
    side->addWidget(w);
  row->addWidget(Memo1);
  row->addLayout(side);
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void RUR_S16::BuildDocumentBox() {
  Label2 = NewNamedLabel(this, "Label2", "Logical Condition");
  layout()->addWidget(Label2);
  auto* row = new QHBoxLayout;
  PaintBox2 = new pendrel::TFlickerFreePaintBox(this);
  PaintBox2->setObjectName("PaintBox2");
  PaintBox2->setMinimumSize(300, 60);
  // The same paint method serves the box and the picture buttons, so the rectangle comes in as an
  // argument and is not read from the widget there.
  PaintBox2->OnPaint = [this](pendrel::TFlickerFreePaintBox* box,
                              pendrel::platform::TCanvas& canvas) {
    PaintBox2Paint(canvas, pendrel::TRect{0, 0, box->width(), box->height()});
  };
  TPictureControls controls{&Label5,  &LongEditMask3, &Label6, &LongEditMask4,
                            &BitBtn5, &BitBtn8,       &BitBtn6};
  QGridLayout* side = BuildPictureControls(
      {"Label5", "LongEditMask3", "Label6", "LongEditMask4", "BitBtn5", "BitBtn8", "BitBtn6"},
      controls, [this](pendrel::platform::TCanvas& canvas, const pendrel::TRect& r) {
        PaintBox2Paint(canvas, r);
      });
  CheckBox1 = NewNamedCheck(this, "CheckBox1", "Logical Items", true);
  CheckBox2 = NewNamedCheck(this, "CheckBox2", "Logical Condition", true);
  CheckBox3 = NewNamedCheck(this, "CheckBox3", "Data Set", false);
  // The check boxes go into the third column of the grid that BuildPictureControls returned, whose
  // first two columns hold the size boxes and buttons.
  side->addWidget(CheckBox1, 0, 2);
  side->addWidget(CheckBox2, 1, 2);
  side->addWidget(CheckBox3, 2, 2);
  row->addWidget(PaintBox2, 1);
  row->addLayout(side);
  static_cast<QVBoxLayout*>(layout())->addLayout(row, 1);
  for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3})
    connect(box, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
}

// Must run before the window is shown, since FormShow works with what is stored here. The table,
// price events and model are kept as links without being copied, so they have to stay alive as
// long as the window uses them.
void RUR_S16::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  Dynamic = hand_over.Links.BarTable;
  PriceEvents = hand_over.Links.PriceEvents;
  Model = hand_over.Links.ModelEvents;
  // The formula edit may be absent; the model then has an empty name. Otherwise the text is cut to
  // the program's short string length.
  ModelName = hand_over.FormulaEdit ? pendrel::CutToShort(FromQt(hand_over.FormulaEdit->text()))
                                    : std::string();
  CalendarOnly = hand_over.Mode == pendrel::kCalendarOnlyMode;
  setFont(hand_over.Font);
}

void RUR_S16::SetRussianCaptions() {
  setWindowTitle(Russian(u8"Дизайнер Документов"));
  Label1->setText(Russian(u8"Условия"));
  BitBtn2->setText(Russian(u8"Печать"));
  BitBtn3->setText(Russian(u8"BMP Файл"));
  Label2->setText(Russian(u8"Логич. Модель"));
  CheckBox1->setText(Russian(u8"Условия"));
  CheckBox2->setText(Russian(u8"Логич. Модель"));
  CheckBox3->setText(Russian(u8"Временной Ряд"));
  // These copy captions assigned above, so BitBtn2 and BitBtn3 have to be translated first;
  // otherwise the English texts would be copied.
  BitBtn4->setText(BitBtn2->text());
  BitBtn6->setText(BitBtn2->text());
  BitBtn5->setText(BitBtn3->text());
}

void RUR_S16::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  // A spontaneous show comes from the window system, for example on restoring a minimised window.
  // Running FormShow again then would throw away the user's selection and build the list anew.
  if (event->spontaneous()) return;
  // Centred on the screen.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  FormShow();
}

void RUR_S16::FormShow() {
  SetRussianCaptions();
  ComboBox1->clear();
  // Without a table or a model the combo box stays empty and no builder is made here. That is why
  // the handlers test builder_ before they use it.
  if (Dynamic == nullptr || Model == nullptr) return;
  std::vector<std::string> names;
  Model->FillNames(names, true);
  for (const std::string& name : names) ComboBox1->addItem(ToQt(name));
  // The formula follows the single items, and the entry for all culminations comes last when it
  // exists. With three item names they take indexes 0 to 2, the formula 3 and kAllCulminations 4.
  ComboBox1->addItem(ToQt(ModelName));
  HasYesNoEvents = Model->HasStateEvent();
  if (HasYesNoEvents) ComboBox1->addItem(pendrel::kAllCulminations);
  // Preselects the last entry, kAllCulminations, if the model has a state event, and the first
  // item if not. With five entries that is index 4.
  ComboBox1->setCurrentIndex(HasYesNoEvents ? ComboBox1->count() - 1 : 0);
  SCalendarfile1->setEnabled(ComboBox1->currentText() == pendrel::kAllCulminations);
  picture_ = std::make_unique<QImage>();
  // A new builder is made at each show and is bound to the present model and table, so results of
  // an earlier show do not carry over.
  builder_ = std::make_unique<pendrel::TDateListBuilder>(*Model, *Dynamic);
  builder_->CurrentIndex = 0;
  BuildDateList();
  // Here the export is called directly, after the list has been built, so it runs whether or not
  // the menu action is enabled.
  if (CalendarOnly) SCalendarfile1Click();
}

void RUR_S16::BuildDateList() {
  if (!builder_) return;
  pendrel::TDateListBuilder& b = *builder_;
  // The settings are copied before each build, because the controls may have changed since the
  // last one and the builder does not see them itself.
  b.PriceEvents = PriceEvents;
  b.ModelName = ModelName;
  b.HasYesNoEvents = HasYesNoEvents;
  b.AsText = ComboBox2->currentIndex() == 1;
  b.CalendarOnly = CalendarOnly;
  // The builder only borrows the two progress objects; the window's members own them and must stay
  // set while a build runs.
  b.Progress = progress_.get();
  b.SortProgress = sort_progress_.get();
  b.ShowSortProgress = [this](bool shown) { ProgressBar1->setVisible(shown); };
  b.Build(ComboBox1->currentIndex(), ComboBox1->count());
  ShowBuiltLists();
}

void RUR_S16::ShowBuiltLists() {
  const pendrel::TDateListBuilder& b = *builder_;
  // The builder decides whether its lines need the glyph font. Shown in the wrong font, the glyph
  // codes would appear as ordinary letters.
  QFont font = b.GlyphFont ? GlyphListFont() : QFont("Arial");
  Memo1->setFont(font);
  Memo1->clear();
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(b.Lines.size()));
  for (const std::string& line : b.Lines) lines << ToQt(line);
  // The converted lines are added in one call, so the widget handles one insertion and not one for
  // each line.
  Memo1->addItems(lines);
  // In calendar-only mode the count and the 'Report' button are left as they were.
  if (CalendarOnly) return;
  Panel7->setText(ToQt(b.CountCaption));
  BitBtn10->setEnabled(b.ReportEnabled);
}

void RUR_S16::ComboBox1Click() {
  BuildDateList();
  PaintBox1->update();
  // Keeps the rule set in FormShow: the calendar file is offered in the menu for the
  // kAllCulminations entry and no other.
  SCalendarfile1->setEnabled(ComboBox1->currentText() == pendrel::kAllCulminations);
}

void RUR_S16::CheckBox1Click() {
  PaintBox2->update();
}

void RUR_S16::BitBtn10Click() {
  PopupMenu2->popup(QCursor::pos());
}

void RUR_S16::closeEvent(QCloseEvent* event) {
  FormClose();
  TQoraFontForm::closeEvent(event);
}

// Frees the picture and the hits but keeps the builder. PaintPicture makes a new image object when
// it finds none.
void RUR_S16::FormClose() {
  picture_.reset();
  if (builder_) builder_->Hits.Clear();
}

// Gathers a snapshot of the controls and links for one paint. As it is made anew each time, a
// changed check box needs just a repaint to take effect.
pendrel::TDocumentView RUR_S16::View() const {
  pendrel::TDocumentView view;
  view.Table = Dynamic;
  view.Model = Model;
  view.ModelName = ModelName;
  view.CurrentIndex = CurrentIndex();
  // An empty combo box reports index -1, and the painters then learn that no item is chosen.
  view.ItemChosen = ComboBox1->currentIndex() >= 0;
  view.ItemText = FromQt(ComboBox1->currentText());
  view.ResultLines = static_cast<std::size_t>(Memo1->count());
  view.ShowItems = CheckBox1->isChecked();
  view.ShowCondition = CheckBox2->isChecked();
  view.ShowDataSet = CheckBox3->isChecked();
  return view;
}

void RUR_S16::PaintBox1Paint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& r) {
  canvas.brush = {pendrel::platform::clWhite, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(r.Left, r.Top, r.Right, r.Bottom);
  const pendrel::TDocumentView view = View();
  // A list with kDocumentDrawLimit lines or more leaves the box white. The count is that of the
  // rows shown in Memo1.
  if (view.ResultLines < pendrel::kDocumentDrawLimit) pendrel::DrawEventPreview(canvas, r, view);
}

void RUR_S16::PaintBox2Paint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& r) {
  canvas.brush = {pendrel::platform::clWhite, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(r.Left, r.Top, r.Right, r.Bottom);
  pendrel::DrawDocument(canvas, r, View());
}

// Renders into picture_ at the wanted size, replacing the previous image. Callers may use picture_
// only when the result is true.
bool RUR_S16::PaintPicture(std::int32_t width, std::int32_t height, const TPainter& paint) {
  if (!picture_) picture_ = std::make_unique<QImage>();
  *picture_ = QImage(width, height, QImage::Format_RGB32);
  // QImage is null when its memory could not be had, which can happen at large sizes. Painting on
  // it would be pointless, so the callers are told not to go on.
  if (picture_->isNull()) return false;
  pendrel::platform::TCanvas canvas(picture_.get());
  canvas.brush = {pendrel::platform::clWhite, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(0, 0, width - 1, height - 1);
  paint(canvas, pendrel::TRect{0, 0, width - 1, height - 1});
  return true;
}

void RUR_S16::SavePicture(std::int32_t width, std::int32_t height, const TPainter& paint) {
  const std::optional<std::string> name =
      pendrel::platform::SaveFileDialog("", "", "BMP File (*.BMP)");
  // The conditions run from left to right, so a cancelled dialog ends the work before anything is
  // drawn.
  if (!name || name->empty() || !PaintPicture(width, height, paint)) return;
  // The name as typed: no extension is added.
  const std::optional<std::string> bytes = pendrel::EncodeBmp(*picture_);
  // The whole file is encoded in memory before the disk is touched, so a failed encoding writes
  // nothing. Both kinds of failure lead to the same message.
  if (!bytes || !pendrel::platform::WriteFileAtomic(*name, *bytes))
    pendrel::platform::ShowMessage("Cannot write the picture file " + *name);
}

void RUR_S16::CopyPicture(std::int32_t width, std::int32_t height, const TPainter& paint) {
  if (PaintPicture(width, height, paint)) QGuiApplication::clipboard()->setImage(*picture_);
}

void RUR_S16::PrintPicture(const TPainter& paint) {
  QPrinter& printer = pendrel::ProgramPrinter();
  QPainter painter;
  // If the printer cannot be opened the method returns without printing and without a message.
  if (!painter.begin(&printer)) return;
  // The printable area in the printer's own pixels. Only its width and height are used, as the
  // drawing starts at 0, 0.
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  {
    // The inner block makes the canvas go away before painter.end(), since it draws through that
    // painter.
    pendrel::platform::TCanvas canvas(painter);
    // Leaves a margin of 5 percent on each side: a page 2001 pixels wide is drawn on from 100 to
    // 1900.
    paint(canvas, pendrel::PercentBand(pendrel::TRect{0, 0, page.width() - 1, page.height() - 1}, 5,
                                       5, 95, 95));
  }
  painter.end();
}

void RUR_S16::SCalendarfile1Click() {
  if (Dynamic == nullptr || !builder_) return;
  // A reference, not a copy: RunCalendarExport calls the lambda below after a file has been
  // chosen, and the dates are read at that moment. On Cancel no lines are made.
  const pendrel::TQoraDoubleAndStringList& dates = builder_->DateList;
  pendrel::RunCalendarExport(*Dynamic, {"", "Arial@QoraFont", "ULE_DD", "Date@Event@"}, [&dates] {
    // The lines are copied out in full before the writer begins to serve the event queue, so a
    // list rebuilt during the writing cannot alter them.
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(dates.Count()));
    for (std::int32_t i = 0; i < dates.Count(); ++i) {
      const pendrel::TDoubleAndString& item = dates.Get(i);
      // The event's part of the text; an item without a NUL has none.
      const std::size_t nul = item.Text.find('\0');
      // For a text made of "abc", a NUL and "xyz" the NUL is at 3, and substr(4) yields "xyz".
      lines.push_back(pendrel::CalendarDateLine(
          item.Value, 19, {nul == std::string::npos ? std::string() : item.Text.substr(nul + 1)}));
    }
    return lines;
  });
}

namespace {

// The list file chosen in the dialog ("Info File"); none on Cancel.
std::optional<std::string> ChooseListFile() {
  std::optional<std::string> name = pendrel::platform::SaveFileDialog("", "", "Info File (*.txt)");
  // An empty name is treated like Cancel, so the callers have one condition to test.
  if (name && name->empty()) name.reset();
  return name;
}

void SaveListFile(const std::string& name, const std::vector<std::string>& lines) {
  if (!pendrel::SaveTextLines(name, lines))
    pendrel::platform::ShowMessage("Cannot write the file " + name);
}

}  // namespace

void RUR_S16::BitBtn2Click() {
  if (!builder_) return;
  QFont font(pendrel::platform::kGlyphFontName);
  // A point size this time, because a pixel size chosen for the screen would come out tiny at a
  // printer's resolution.
  font.setPointSize(10);
  pendrel::PrintTextLines(pendrel::ListLinesCut(builder_->Lines), font);
}

void RUR_S16::BitBtn9Click() {
  // The name is asked for before the loop, so Cancel leaves the current selection and list
  // untouched.
  const std::optional<std::string> name = ChooseListFile();
  if (!name || !builder_) return;
  std::vector<std::string> all;
  // The builder holds one list at a time, so each entry is selected, built and appended in turn.
  // Five entries give five lists one after another in the file, and the combo box is left on the
  // last one.
  for (int i = 0; i < ComboBox1->count(); ++i) {
    ComboBox1->setCurrentIndex(i);
    ComboBox1Click();
    for (std::string& line : pendrel::ListLinesCut(builder_->Lines)) all.push_back(std::move(line));
  }
  SaveListFile(*name, all);
}

// Writes the current list alone as tabbed text, in contrast to BitBtn9Click, which goes through
// all entries.
void RUR_S16::HTMLfile1Click() {
  const std::optional<std::string> name = ChooseListFile();
  if (!name || !builder_) return;
  SaveListFile(*name, pendrel::TabbedListLines(builder_->Lines));
}

void RUR_S16::Excelfile1Click() {
  if (Dynamic == nullptr || !builder_) return;
  const bool as_text = ComboBox2->currentIndex() == 1;
  // The rows are made from DateList and not from the lines on show. The present choice in
  // ComboBox2 therefore counts, even if the list was built under the other one.
  const std::vector<pendrel::TSpreadsheetRow> rows =
      pendrel::SpreadsheetRows(builder_->DateList, Dynamic->History(), as_text);
  pendrel::platform::TSpreadsheetSheet sheet;
  const auto n = static_cast<std::int32_t>(rows.size());
  // The events go into column 2 and carry the glyphs, so that column gets the glyph font; the
  // dates in column 1 do not need it.
  if (!as_text) sheet.SetRangeFont(2, 1, n, pendrel::platform::kGlyphFontName);
  for (std::int32_t i = 0; i < n; ++i) {
    const pendrel::TSpreadsheetRow& row = rows[static_cast<std::size_t>(i)];
    // Sheet rows and columns count from 1 and there is no heading, so rows[0] lands in row 1.
    sheet.SetCell(i + 1, 1, row.Date);
    sheet.SetCell(i + 1, 2, row.Event);
  }
  if (!pendrel::platform::ShowSpreadsheet(sheet))
    pendrel::platform::ShowMessage("The spreadsheet application could not be started");
}

namespace pendrel {

void RegisterDocumentDesignerWindow() {
  // The factory just constructs the window. Its data come later through TakeHandOver, which has to
  // precede the show.
  RegisterWindowClass("RUR_S16", [](QWidget* parent) { return new RUR_S16(parent); });
}

}  // namespace pendrel
