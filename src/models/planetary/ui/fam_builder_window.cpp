/*
 * Runs a modal window where the user marks pairs of objects in four square grids, and turns the
 * marked pairs into an event list for the caller. The object order of each grid lives in Lists and
 * the cell text lives in the table widgets, so reading or writing a model joins the two.
 * RunFamBuilder links the bar table, profile and event list, then fills the grids, prepares the
 * previews, runs the window and saves its state, in that order. Clicking a cell sets ChosenPeriod,
 * which the spectrum painting marks on its ruler.
 */
#include "models/planetary/ui/fam_builder_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/models/event_models.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/chart/object_set.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/price_index_frame.h"
#include "foundation/ui/progress_windows.h"
#include "foundation/ui/window_services.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"
#include "price/ui/form_parts.h"
#include "shell/composite_preview.h"
#include "shell/criteria_sources.h"
#include "shell/lbc_profile.h"
#include "shell/run_options.h"
#include "shell/ui/window_registry.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// Cycle periods and bar steps are held in centuries of 36525 days, so a period of 0.01 becomes
// 365.25 days when multiplied by this.
constexpr double kDaysPerCentury = 36525.0;
// The coordinate of each grid's cycle periods; the Dynamic grid's pairs
// repeat with their geocentric cycle.
constexpr std::array<int, pendrel::kFamGridCount> kPeriodCoordinate = {0, 2, 8, 0};
// The words of the clicked cycle's caption by coordinate.
constexpr std::array<const char*, pendrel::kFamGridCount> kCoordinateWords = {
    "Geo", "Helio", " In Mundo", " Dynamic Term"};
// Ground of the diagonal, where row and column name the same object. It takes precedence over the
// colour of a filled cell.
constexpr pendrel::platform::TColor kSameObjectColor = pendrel::platform::RGBColor(255, 128, 128);
constexpr pendrel::platform::TColor kUsedCellColor = pendrel::platform::RGBColor(128, 255, 128);

// The packed colour keeps red in the lowest byte, then green, then blue. For example 0x8080FF
// gives red 255, green 128 and blue 128.
QColor ToQColor(pendrel::platform::TColor c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

using pendrel::Named;

QPushButton* Button(QWidget* parent, const char* name, const char* text) {
  return pendrel::NewNamedButton(parent, name, text);
}

// Every cell of a grid is drawn by the window's cell painting.
class FamCellDelegate : public QStyledItemDelegate {
 public:
  // One delegate class serves all four grids, so each instance carries the number of its grid and
  // hands it back when painting.
  FamCellDelegate(TWWEv_FAM* window, int grid, QObject* parent)
      : QStyledItemDelegate(parent), window_(window), grid_(grid) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // The guarded pointer turns null once the window is destroyed, so a late paint request draws
    // nothing instead of reaching a dead window.
    if (window_ == nullptr) return;
    window_->StringGridGeoDrawCell(grid_, *painter, option.rect, index.column(), index.row());
  }

 private:
  QPointer<TWWEv_FAM> window_;
  int grid_;
};

// The object number indexes the name table directly without a range check, so callers pass only
// numbers taken from a grid's object list. Trailing padding is cut so that names join cleanly in a
// caption.
std::string TrimmedName(int object) {
  return pendrel::TrimRightShort(pendrel::ObjectNames()[static_cast<std::size_t>(object)]);
}

}  // namespace

// Builds the widgets only. Dynamic, Profile and Events are assigned by RunFamBuilder after
// construction, so nothing that depends on the price history may be done here; that work belongs
// in PrepareTables and FormShow.
TWWEv_FAM::TWWEv_FAM(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("WWEv_FAM");
  setWindowTitle("Astronomical Cycles (Floating Angle Model - FAM)");
  auto* root = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  root->addLayout(top, 1);
  auto* grids = new QWidget(this);
  BuildGrids(grids);
  top->addWidget(grids, 3);
  auto* side = new QWidget(this);
  auto* side_layout = new QVBoxLayout(side);
  side_layout->setContentsMargins(0, 0, 0, 0);
  BuildOptionControls(side);
  BuildPreviews(side);
  top->addWidget(side, 2);
  auto* buttons = new QWidget(this);
  BuildButtons(buttons);
  root->addWidget(buttons);

  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->SetInterval(kTimerInterval);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  resize(980, 640);
  // Needs the finished controls, because it may change the edit triggers of every grid and hide
  // Label1 and NumInp1.
  FormCreate();
  LoadDefaultLibrary();
}

TWWEv_FAM::~TWWEv_FAM() {
  // The preview is created without a parent, so no widget tree frees it. After FormClose the
  // pointer is already null and this delete does nothing.
  delete composite_.data();
}

void TWWEv_FAM::BuildGrids(QWidget* host) {
  auto* layout = new QGridLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  static constexpr std::array<const char*, pendrel::kFamGridCount> kGridNames = {
      "StringGridGeo", "StringGridHelio", "StringGridPhase", "StringGridDynamic"};
  static constexpr std::array<const char*, pendrel::kFamGridCount> kBoxNames = {
      "GroupBoxGeo", "GroupBoxHelio", "GroupBoxPhase", "GroupBoxDynamic"};
  static constexpr std::array<const char*, pendrel::kFamGridCount> kClearNames = {
      "BitBtn3", "BitBtn4", "BitBtn5", "BitBtn7"};
  // The handlers capture g by value, so each grid keeps its own number after the loop has moved
  // on.
  for (int g = 0; g < pendrel::kFamGridCount; ++g) {
    const auto i = static_cast<std::size_t>(g);
    auto* box = Named(new QGroupBox(ToQt(pendrel::FamGridCaptions()[i]), host), kBoxNames[i]);
    auto* box_layout = new QVBoxLayout(box);
    // One cell is a placeholder; FillGrid sets the real size once the active objects are known.
    auto* grid = Named(new QTableWidget(1, 1, box), kGridNames[i]);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setDefaultSectionSize(30);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // A double click fills or empties a cell; typing edits it.
    grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    // A Qt view does not take ownership of its delegate, so the grid is passed as the parent that
    // frees it.
    grid->setItemDelegate(new FamCellDelegate(this, g, grid));
    auto* clear = Button(box, kClearNames[i], "Clear");
    box_layout->addWidget(grid, 1);
    box_layout->addWidget(clear, 0, Qt::AlignRight);
    // Places the grids two by two: g = 2 goes to row 1, column 0, and g = 3 to row 1, column 1.
    layout->addWidget(box, g / 2, g % 2);
    Grids[i] = grid;
    GridBoxes[i] = box;
    ClearButtons[i] = clear;
    connect(grid, &QTableWidget::cellClicked, this, [this, g] { ShowCellCycle(g); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this, g] { StringGridGeoDblClick(g); });
    // The whole view is repainted because the current row and column are drawn in yellow along
    // their full length, not just in the old and new cells.
    connect(grid, &QTableWidget::currentCellChanged, grid, [grid] { grid->viewport()->update(); });
    connect(clear, &QPushButton::clicked, this, [this, g] { ClearCycleGrid(g); });
  }
  StringGridGeo = Grids[pendrel::kFamGeo];
  StringGridHelio = Grids[pendrel::kFamHelio];
  StringGridPhase = Grids[pendrel::kFamInMundo];
  StringGridDynamic = Grids[pendrel::kFamDynamic];
  GroupBoxPhase = GridBoxes[pendrel::kFamInMundo];

  // The library panel covers the grids while "Library" is down.
  GroupBox5 = Named(new QGroupBox("Library", host), "GroupBox5");
  // Spans both rows and both columns of the layout, and is created after the four boxes so that it
  // stacks above them.
  layout->addWidget(GroupBox5, 0, 0, 2, 2);
  GroupBox5->hide();
  BuildLibraryPanel();
}

void TWWEv_FAM::BuildOptionControls(QWidget* host) {
  // The cast is valid only because the constructor gives this host a QVBoxLayout first.
  // BuildPreviews relies on the same layout and appends below these controls.
  auto* layout = static_cast<QVBoxLayout*>(host->layout());
  Panel2 = Named(new QLabel("Make double click to choose cycle", host), "Panel2");
  Panel2->setFrameShape(QFrame::Panel);
  // Without this the label would not paint its own background, and the colour that ShowCellCycle
  // puts in its palette would not show.
  Panel2->setAutoFillBackground(true);
  layout->addWidget(Panel2);

  auto* orb_row = new QHBoxLayout;
  Label1 = Named(new QLabel("Double click orb", host), "Label1");
  NumInp1 = Named(new TNumInp(host), "NumInp1");
  NumInp1->SetMin(1);
  NumInp1->SetMax(100);
  NumInp1->SetDecimals(2);
  NumInp1->SetValue(10);
  orb_row->addWidget(Label1);
  orb_row->addWidget(NumInp1);
  orb_row->addStretch();
  layout->addLayout(orb_row);

  GroupBox6 = Named(new QGroupBox("Harmonics", host), "GroupBox6");
  auto* harmonics = new QHBoxLayout(GroupBox6);
  SpinEdit1 = pendrel::NamedSpin(GroupBox6, "SpinEdit1", 1, 100, 12);
  SpinEdit2 = pendrel::NamedSpin(GroupBox6, "SpinEdit2", 2, 100, 5);
  harmonics->addWidget(new QLabel("H", GroupBox6));
  harmonics->addWidget(SpinEdit1);
  harmonics->addWidget(new QLabel("Min Cycle", GroupBox6));
  harmonics->addWidget(SpinEdit2);
  layout->addWidget(GroupBox6);

  CheckBox1 = Named(new QCheckBox("Add To List", host), "CheckBox1");
  CheckBox2 = Named(new QCheckBox("Use Composite", host), "CheckBox2");
  CheckBox2->setChecked(true);
  layout->addWidget(CheckBox1);
  layout->addWidget(CheckBox2);
  // The clicked signal comes from the user's clicks and not from setChecked, so code that changes
  // the box must call CheckBox2Click itself to bring the tabs in line, as FormShow does.
  connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
}

void TWWEv_FAM::BuildPreviews(QWidget* host) {
  auto* layout = static_cast<QVBoxLayout*>(host->layout());
  PageControl1 = Named(new QTabWidget(host), "PageControl1");
  TabSheet1 = Named(new QWidget(PageControl1), "TabSheet1");
  TabSheet2 = Named(new QWidget(PageControl1), "TabSheet2");
  TabSheet3 = Named(new QWidget(PageControl1), "TabSheet3");
  PaintBox1 = Named(new pendrel::TFlickerFreePaintBox(TabSheet1), "PaintBox1");
  PaintBox2 = Named(new pendrel::TFlickerFreePaintBox(TabSheet2), "PaintBox2");
  for (auto* box : {PaintBox1, PaintBox2}) {
    box->setMinimumSize(200, 150);
    box->Color = pendrel::platform::clWhite;
  }
  // The size is read at every paint, so the drawing follows the box when the window is resized.
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box,
                              pendrel::platform::TCanvas& canvas) {
    PaintBox1Paint(canvas, pendrel::TRect{0, 0, box->width(), box->height()});
  };
  PaintBox2->OnPaint = [this](pendrel::TFlickerFreePaintBox* box,
                              pendrel::platform::TCanvas& canvas) {
    PaintBox2Paint(canvas, pendrel::TRect{0, 0, box->width(), box->height()});
  };
  (new QVBoxLayout(TabSheet1))->addWidget(PaintBox1);
  (new QVBoxLayout(TabSheet2))->addWidget(PaintBox2);
  auto* options = new QVBoxLayout(TabSheet3);
  Frame_Stock_Index1 = Named(new TFrame_Stock_Index(TabSheet3), "Frame_Stock_Index1");
  BitBtn6 = Button(TabSheet3, "BitBtn6", "Recalculate Periodogram");
  options->addWidget(Frame_Stock_Index1, 1);
  options->addWidget(BitBtn6);
  PageControl1->addTab(TabSheet1, "Spectrum");
  PageControl1->addTab(TabSheet2, "Composite");
  PageControl1->addTab(TabSheet3, "Spectrum Options");
  layout->addWidget(PageControl1, 1);
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
}

void TWWEv_FAM::BuildButtons(QWidget* host) {
  auto* row = new QHBoxLayout(host);
  row->setContentsMargins(0, 0, 0, 0);
  SpeedButton1 = Named(new QToolButton(host), "SpeedButton1");
  SpeedButton1->setText("Save as Events File");
  SpeedButton2 = Named(new QToolButton(host), "SpeedButton2");
  SpeedButton2->setText("Library");
  SpeedButton2->setCheckable(true);
  BitBtn16 = Button(host, "BitBtn16", "Add Model to Library");
  BitBtnSed = Button(host, "BitBtnSed", "Send Style by e-mail");
  BitBtnFromEMail = Button(host, "BitBtnFromEMail", "get Style");
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
  connect(BitBtn16, &QPushButton::clicked, this, [this] { BitBtn12Click(); });
  connect(BitBtnSed, &QPushButton::clicked, this, [this] { BitBtnSedClick(); });
  connect(BitBtnFromEMail, &QPushButton::clicked, this, [this] { BitBtnFromEMailClick(); });
  BitBtn8 = Button(host, "BitBtn8", "Clear All");
  BitBtn1 = Button(host, "BitBtn1", "OK");
  BitBtn2 = Button(host, "BitBtn2", "Cancel");
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, SpeedButton2, BitBtn16, BitBtnSed,
                                                    BitBtnFromEMail, BitBtn8})
    row->addWidget(w);
  row->addStretch();
  row->addWidget(BitBtn1);
  row->addWidget(BitBtn2);
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  // Goes through the same clearing as the single Clear buttons, so the header glyphs stay.
  connect(BitBtn8, &QPushButton::clicked, this, [this] {
    for (int g = 0; g < pendrel::kFamGridCount; ++g) ClearCycleGrid(g);
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    // The spectrum lets the event loop run; the window stays until it ends.
    if (!Calculating) pendrel::FinishModal(*this, pendrel::platform::mrCancel);
  });
}

void TWWEv_FAM::FormCreate() {
  // Missing means that no cycle is chosen, and the spectrum is then painted without a marker line.
  ChosenPeriod = pendrel::kMissing;
  // In the second version the cells only say "use": their numbers are not
  // read, so they are filled by double clicks alone.
  if (pendrel::RunOptions().FamModelVersion == 1) {
    for (QTableWidget* grid : Grids) grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Label1->hide();
    NumInp1->hide();
  }
}

std::string TWWEv_FAM::ProfileFileName() {
  return pendrel::ProgramFilePath("") + kProfileFile;
}

// Gives 0 without a bar table, which FormShow and ComputeSeries treat like an empty history.
std::int32_t TWWEv_FAM::BarCount() const {
  return Dynamic != nullptr ? Dynamic->History().BarCount() : 0;
}

bool TWWEv_FAM::Intraday() const {
  return Dynamic != nullptr && Dynamic->History().IsIntraday();
}

// Length of one bar in days. The fixed tick is preferred, and the mean step stands in when the
// tick is not positive. A step of 1/36525 century gives 1 day; without a table the result is 0.
double TWWEv_FAM::BarDays() const {
  if (Dynamic == nullptr) return 0;
  const pendrel::TTime_Set& history = Dynamic->History();
  return (history.TimeTick > 0 ? history.TimeTick : history.MeanStep) * kDaysPerCentury;
}

// Gives null when there is no preview, when it has been destroyed, or when the stored window is of
// another class, so callers need only this one test.
pendrel::TCompositePreview* TWWEv_FAM::Composite() const {
  return dynamic_cast<pendrel::TCompositePreview*>(composite_.data());
}

// Rebuilds one table from its object list. Row 0 and column 0 hold the object glyphs, so a list of
// n objects needs n + 1 rows and columns; the in mundo grid has a fixed size instead and may have
// cells beyond its list.
void TWWEv_FAM::FillGrid(int g) {
  QTableWidget* grid = Grids[static_cast<std::size_t>(g)];
  const pendrel::TFamGrid& list = Lists[static_cast<std::size_t>(g)];
  const int size = g == pendrel::kFamInMundo ? pendrel::kInMundoGridSize : list.Size() + 1;
  // Keeps the grid's own signals, such as a change of the current cell, from reaching the handlers
  // while the cells are replaced.
  const QSignalBlocker quiet(grid);
  grid->clear();
  grid->setRowCount(size);
  grid->setColumnCount(size);
  const auto& glyphs = pendrel::ObjectGlyphs();
  for (int r = 0; r < size; ++r)
    for (int c = 0; c < size; ++c) {
      auto* item = new QTableWidgetItem;
      // Position along the header, or -1 for an inner cell. Row 0, column 3 gives 3 and so shows
      // Objects[2]; the corner gives 0 and stays blank.
      const int header = r == 0 ? c : c == 0 ? r : -1;
      if (header >= 0 || c > list.Size() || r > list.Size()) {
        // Headers and cells beyond the list are enabled only, so they can be neither selected nor
        // edited.
        item->setFlags(Qt::ItemIsEnabled);
        if (header > 0 && header <= list.Size())
          item->setText(ToQt(glyphs[static_cast<std::size_t>(
              list.Objects[static_cast<std::size_t>(header - 1)])]));
      }
      grid->setItem(r, c, item);
    }
}

// Must run before FormShow, since the profile text is read against these lists and written into
// the cells made here. Without a bar table the active set stays empty.
void TWWEv_FAM::PrepareTables() {
  pendrel::ObjectSet active;
  if (Dynamic != nullptr) Dynamic->GetActiveObjects(active);
  Lists = pendrel::FamGridsFor(active);
  for (int g = 0; g < pendrel::kFamGridCount; ++g) FillGrid(g);
}

pendrel::TFamGrids TWWEv_FAM::GridsFromControls() const {
  // Starting from Lists keeps the object order of each grid; only the cell texts are then replaced
  // by what the tables show.
  pendrel::TFamGrids grids = Lists;
  for (int g = 0; g < pendrel::kFamGridCount; ++g) {
    pendrel::TFamGrid& list = grids[static_cast<std::size_t>(g)];
    const QTableWidget* grid = Grids[static_cast<std::size_t>(g)];
    for (int c = 0; c < list.Size(); ++c)
      for (int r = 0; r < list.Size(); ++r) {
        // List positions start at 0 while the table keeps row 0 and column 0 for headers, hence
        // the shift by one. Cell takes the column first, item takes the row first.
        const QTableWidgetItem* item = grid->item(r + 1, c + 1);
        list.Cell(c, r) = item != nullptr ? FromQt(item->text()) : std::string();
      }
  }
  return grids;
}

// The counterpart of GridsFromControls. The grids passed in should come from a copy of Lists,
// because the sizes of the tables follow those lists.
void TWWEv_FAM::GridsToControls(const pendrel::TFamGrids& grids) {
  for (int g = 0; g < pendrel::kFamGridCount; ++g) {
    const pendrel::TFamGrid& list = grids[static_cast<std::size_t>(g)];
    QTableWidget* grid = Grids[static_cast<std::size_t>(g)];
    const QSignalBlocker quiet(grid);
    for (int c = 0; c < list.Size(); ++c)
      for (int r = 0; r < list.Size(); ++r)
        if (QTableWidgetItem* item = grid->item(r + 1, c + 1); item != nullptr)
          item->setText(ToQt(list.Cell(c, r)));
    grid->viewport()->update();
  }
}

std::string TWWEv_FAM::GridText() const {
  return pendrel::GridsToText(GridsFromControls());
}

void TWWEv_FAM::SetGridText(const std::string& text) {
  // The text is read into a copy, so Lists stays as PrepareTables made it and only the tables
  // change.
  pendrel::TFamGrids grids = Lists;
  pendrel::TextToGrids(text, grids);
  GridsToControls(grids);
}

// Derives the series from PriceIndex, so that must be set first. Every value starts as missing,
// and bars the indicator does not write remain so.
void TWWEv_FAM::ComputeSeries() {
  const std::int32_t bars = BarCount();
  // Sized for the larger of the two limits plus one: with a maximum of 3000 bars and a history of
  // 5000, the array gets 5001 values.
  Series = std::make_unique<pendrel::TTempArray>(std::max(pendrel::MaxBars() + 1, bars + 1));
  Series->Fill(pendrel::kMissing);
  if (Dynamic != nullptr && bars > 0) Dynamic->History().ComputeIndicator(PriceIndex, Series.get());
}

// Prepares everything that depends on the history. The order matters: the price index precedes the
// series, the series and Range precede the spectrum, and the profile is read after the default
// states have been set.
void TWWEv_FAM::FormShow() {
  const std::int32_t bars = BarCount();
  // 1, 2.
  const bool previews = bars < kNoPreviewBars;
  // A history of kNoPreviewBars bars or more hides all the tabs, and neither the composite nor the
  // spectrum is computed below.
  PageControl1->setVisible(previews);
  GroupBox6->setVisible(pendrel::RunOptions().FamModelVersion == 1);
  // 3. The composite preview needs the table's bar data and a history.
  if (Dynamic != nullptr && Dynamic->BarsFilled && bars > 0 && previews) {
    pendrel::TWindowHandOver hand_over;
    hand_over.Font = font();
    hand_over.Links.BarTable = Dynamic;
    hand_over.Links.Profile = Profile;
    hand_over.FromControl = false;
    composite_ = pendrel::CreateWindowOfClass(pendrel::kCompositePreviewClass, hand_over, nullptr);
    // A window of another class cannot serve as the preview. It is deleted at once, so that from
    // here on a null Composite() simply means there is none.
    if (Composite() == nullptr) {
      delete composite_.data();
      composite_ = nullptr;
    }
  }
  if (pendrel::TCompositePreview* preview = Composite(); preview != nullptr) {
    preview->StartPreview();
    PageControl1->setCurrentWidget(TabSheet2);
    CheckBox2->setEnabled(true);
  } else {
    PageControl1->setCurrentWidget(TabSheet1);
    CheckBox2->setEnabled(false);
    // Without a preview the tab is hidden and its check box disabled, so the user cannot bring up
    // an empty page.
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet2), false);
  }
  // 4.
  Range =
      Dynamic != nullptr ? pendrel::SpectrumRangeOf(Dynamic->History()) : pendrel::TSpectrumRange{};
  // 5.
  Frame_Stock_Index1->Init(-1, 0, Dynamic != nullptr ? &Dynamic->History() : nullptr,
                           pendrel::AllPriceIndexKinds());
  // The frame is loaded from PriceIndex here; BitBtn6Click later writes the user's choice back
  // into it.
  PriceIndex = pendrel::DefaultPriceIndex();
  Frame_Stock_Index1->LoadIndex(PriceIndex);
  ComputeSeries();
  // 6.
  if (previews) ComputeSpectrum();
  // 7.
  ReadProfile();
  // A long history keeps the composite off whatever the profile held: each
  // click would recompute it over every bar.
  if (Composite() != nullptr && bars > kCompositeBars) CheckBox2->setChecked(false);
  // Both the profile and the line above can change the check box without a click, so the tabs are
  // matched to it here.
  if (Composite() != nullptr) CheckBox2Click();
  // 8.
  GroupBoxPhase->setVisible(Intraday());
}

// A missing profile file leaves the defaults of all the controls in place.
void TWWEv_FAM::ReadProfile() {
  const std::string file = pendrel::platform::FindFileIgnoringCase(ProfileFileName());
  if (file.empty()) return;
  pendrel::TSpecIniFile ini(file);
  const std::string text = ini.ReadString("OPTIONS", "INI_STR", "");
  // An empty string leaves the cells as they are.
  if (!text.empty()) SetGridText(text);
  ini.ReadControls("WIN_CONTROLS", {SpinEdit1, SpinEdit2, CheckBox2, NumInp1});
}

// Runs after OK and after Cancel alike, so the marked cells and control values are kept for the
// next time in both cases.
void TWWEv_FAM::FormClose() {
  AskSaveLibrary();
  const std::string file = ProfileFileName();
  // A profile reported as read-only is left untouched, and the rest of the closing still goes on.
  if (!pendrel::CheckReadOnly(file, true)) {
    pendrel::TSpecIniFile ini(file);
    ini.WriteString("OPTIONS", "INI_STR", GridText());
    ini.WriteControls("WIN_CONTROLS", {SpinEdit1, SpinEdit2, CheckBox2, NumInp1});
    if (!ini.UpdateFile())
      pendrel::platform::ShowMessage("The file " + file + " cannot be written.");
  }
  delete composite_.data();
  composite_ = nullptr;
}

void TWWEv_FAM::closeEvent(QCloseEvent* event) {
  // ComputeSpectrum may be running further up the call stack and still uses this window's members,
  // so closing waits until it has ended, just as for Cancel.
  if (Calculating) {
    event->ignore();
    return;
  }
  TQoraFontForm::closeEvent(event);
}

pendrel::TFamBuildOptions TWWEv_FAM::BuildOptions() const {
  pendrel::TFamBuildOptions options;
  options.Version = pendrel::RunOptions().FamModelVersion;
  options.Intraday = Intraday();
  options.Harmonics = SpinEdit1->value();
  // The shortest cycle is entered in bars and converted to days: 5 with daily bars gives 5 days,
  // and 5 with hourly bars about 0.21 days.
  options.ShortestDays = SpinEdit2->value() * BarDays();
  return options;
}

// Shared by OK and by saving to a file. The cells are checked before anything is built, so a false
// result leaves Events and FamLines unchanged.
bool TWWEv_FAM::BuildEvents() {
  if (Events == nullptr) return false;
  const pendrel::TFamGrids grids = GridsFromControls();
  const pendrel::TFamBuildOptions options = BuildOptions();
  // A step of zero or less would give a FAM line without events.
  if (const auto bad = pendrel::FindBadStep(grids, options)) {
    pendrel::platform::MessageBox(pendrel::BadStepMessage(*bad), "Astronomical Cycles",
                                  pendrel::platform::MsgButtons::Ok,
                                  pendrel::platform::MsgIcon::Warning);
    return false;
  }
  pendrel::BuildFamEvents(grids, options, *Events, FamLines);
  return true;
}

void TWWEv_FAM::BitBtn1Click() {
  // After a rejected step the window stays open, so the user can correct the cell.
  if (Calculating || !BuildEvents()) return;
  pendrel::FinishModal(*this, pendrel::platform::mrOk);
}

void TWWEv_FAM::ShowCellCycle(int g) {
  // Cleared first, so a click on a header or on a cell beyond the list removes the previous
  // caption and marker.
  ChosenPeriod = pendrel::kMissing;
  Panel2->setText("");
  const QTableWidget* grid = Grids[static_cast<std::size_t>(g)];
  const pendrel::TFamGrid& list = Lists[static_cast<std::size_t>(g)];
  const int c = grid->currentColumn(), r = grid->currentRow();
  if (c >= 1 && r >= 1 && c <= list.Size() && r <= list.Size()) {
    // The row names the first object of the pair and the column the second, both shifted by the
    // header.
    const int a = list.Objects[static_cast<std::size_t>(r - 1)];
    const int b = list.Objects[static_cast<std::size_t>(c - 1)];
    QPalette palette = Panel2->palette();
    palette.setColor(QPalette::Window,
                     ToQColor(a == b ? kSameObjectColor : pendrel::platform::clWhite));
    Panel2->setPalette(palette);
    ChosenPeriod = pendrel::PairCyclePeriod(a, b, kPeriodCoordinate[static_cast<std::size_t>(g)]);
    std::string caption =
        a == b ? TrimmedName(a) + "  " : TrimmedName(a) + " - " + TrimmedName(b) + "   ";
    caption += kCoordinateWords[static_cast<std::size_t>(g)];
    caption += " cycle (Period=";
    // An unknown period leaves the place after "Period=" blank instead of printing the missing
    // value as a number.
    if (!pendrel::IsMissing(ChosenPeriod))
      caption += pendrel::PeriodToStr(0, static_cast<long double>(ChosenPeriod) * kDaysPerCentury);
    caption += ")";
    Panel2->setText(ToQt(caption));
    if (pendrel::TCompositePreview* preview = Composite();
        preview != nullptr && CheckBox2->isChecked()) {
      // Only the geocentric and heliocentric grids pass a coordinate of their own, 0 and 2; the
      // other two pass -1.
      const int coordinate_item = g == pendrel::kFamGeo ? 0 : g == pendrel::kFamHelio ? 2 : -1;
      preview->PreviewTerm(a, b, coordinate_item);
      // Each click flips the summary view, so clicking the same cell again switches between the
      // two views.
      preview->SetViewSummary(!preview->ViewSummaryEnabled());
      PaintBox2->update();
    }
  }
  // Outside the branch on purpose of the reset above: a click that chooses no cycle must also wipe
  // the old marker line.
  PaintBox1->update();
}

void TWWEv_FAM::StringGridGeoDblClick(int g) {
  QTableWidget* grid = Grids[static_cast<std::size_t>(g)];
  const pendrel::TFamGrid& list = Lists[static_cast<std::size_t>(g)];
  const int c = grid->currentColumn(), r = grid->currentRow();
  // Headers and the spare cells of the in mundo grid must stay empty of step values, since
  // GridsFromControls does not read them.
  if (c < 1 || r < 1 || c > list.Size() || r > list.Size()) return;
  QTableWidgetItem* item = grid->item(r, c);
  if (item == nullptr) return;
  // Toggles the cell. NumInp1 supplies the text even when it is hidden in the second version,
  // where being non-empty is what marks the pair as used.
  item->setText(item->text().isEmpty() ? NumInp1->text() : QString());
  grid->viewport()->update();
}

void TWWEv_FAM::ClearCycleGrid(int g) {
  QTableWidget* grid = Grids[static_cast<std::size_t>(g)];
  // Starts at 1 to keep the glyphs in the header row and column.
  for (int r = 1; r < grid->rowCount(); ++r)
    for (int c = 1; c < grid->columnCount(); ++c)
      if (QTableWidgetItem* item = grid->item(r, c); item != nullptr) item->setText(QString());
  grid->viewport()->update();
}

// The old spectrum is cleared before the checks, so when there is no history, series or valid
// range the box is repainted blank rather than with stale data.
void TWWEv_FAM::ComputeSpectrum() {
  if (Calculating) return;
  Spectrum.Clear();
  if (Dynamic == nullptr || !Series || pendrel::IsMissing(Range.Shortest)) {
    PaintBox1->update();
    return;
  }
  // Set before the progress window appears, because the event loop may run during the work. The
  // flag then turns away a second calculation, OK, Cancel, closing and saving.
  Calculating = true;
  pendrel::ShowProgress("Spectrum", "Calculate Spectrum ...", false);
  // With a profile the calculation ends at its LBC bar; otherwise it takes the whole history.
  const std::int32_t last_bar = Profile != nullptr ? Profile->LbcBarIndex() : BarCount();
  pendrel::ComputeSpectrum(
      Dynamic->History(), *Series, last_bar, Range, Spectrum,
      [](std::int32_t percent) { pendrel::SetProgress(static_cast<std::uint8_t>(percent)); });
  pendrel::CreateProgressWindow();
  Calculating = false;
  PaintBox1->update();
}

void TWWEv_FAM::BitBtn6Click() {
  if (Calculating) return;
  // Each step feeds the next: the frame's choice goes into PriceIndex, that yields the series, and
  // the series yields the spectrum. Range depends on the history alone and is kept.
  Frame_Stock_Index1->SaveIndex(PriceIndex);
  ComputeSeries();
  ComputeSpectrum();
}

void TWWEv_FAM::CheckBox2Click() {
  const int composite_tab = PageControl1->indexOf(TabSheet2);
  if (CheckBox2->isChecked()) {
    // The tab is made visible before it becomes current. The other branch works the other way
    // round, leaving the tab before hiding it, so that a hidden page is never the current one.
    PageControl1->setTabVisible(composite_tab, true);
    PageControl1->setCurrentWidget(TabSheet2);
  } else {
    PageControl1->setCurrentWidget(TabSheet1);
    PageControl1->setTabVisible(composite_tab, false);
  }
}

void TWWEv_FAM::SpeedButton1Click() {
  if (Calculating || !BuildEvents()) return;
  // Decides both the dialog's filter and the final extension, whatever the user types:
  // "cycles.txt" is saved as "cycles.hyp", or as "cycles.hpp" for a protected list.
  const bool protected_list = Events->ProtectedModel;
  const std::string folder = pendrel::ProgramFilePath("Lib");
  // Creates the folder if needed, so the dialog can open in it.
  QDir().mkpath(ToQt(folder));
  const std::optional<std::string> chosen = pendrel::platform::SaveFileDialog(
      "Save as Events File", folder,
      protected_list ? "Events File (*.hpp)" : "Events File (*.hyp)");
  // A cancelled dialog writes no file.
  if (!chosen || chosen->empty()) return;
  // A protected list is written only in its protected form.
  Events->SaveToFile(pendrel::ChangeFileExt(*chosen, protected_list ? ".hpp" : ".hyp"), "");
}

void TWWEv_FAM::Timer1Timer() {
  // Asks for isHidden and not for isVisible, because RunFamBuilder calls this before the window is
  // on screen, when no child counts as visible yet.
  const bool library_hidden = GroupBox5->isHidden();
  BitBtn1->setEnabled(library_hidden);
  BitBtn16->setVisible(library_hidden);
}

void TWWEv_FAM::PaintBox1Paint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& box) {
  canvas.brush.color = pendrel::platform::clWhite;
  canvas.brush.style = pendrel::platform::BrushStyle::Solid;
  // The ground is painted before the test below, so an emptied spectrum also erases the old curve.
  canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
  if (Spectrum.Count() == 0) return;
  // The box is treated as 100 by 100 units: the curve takes roughly the upper 60 and the period
  // ruler the rest, at any window size.
  const pendrel::TRect cells{0, 0, 100, 100};
  pendrel::TRect curve, ruler;
  pendrel::MapRect(cells, pendrel::TRect{1, 1, 100, 61}, box, curve);
  pendrel::MapRect(cells, pendrel::TRect{1, 61, 100, 100}, box, ruler);
  canvas.pen.color = pendrel::platform::clRed;
  canvas.pen.style = pendrel::platform::PenStyle::Solid;
  Spectrum.DrawCurve(canvas, curve);
  canvas.pen.color = pendrel::platform::clBlack;
  canvas.font.color = pendrel::platform::clBlack;
  pendrel::DrawPeriodAxis(canvas, ruler, 0, "", Range.Shortest, Range.Longest);
  if (pendrel::IsMissing(ChosenPeriod)) return;
  // The chosen period is converted from centuries to days and placed with the same Range as the
  // ruler, so the line meets the axis at the right point.
  const std::int32_t x =
      pendrel::PeriodToX(ruler.Left, ruler.Right, ChosenPeriod * kDaysPerCentury, Range);
  canvas.pen.color = pendrel::platform::RGBColor(0, 128, 128);
  canvas.pen.style = pendrel::platform::PenStyle::DashDot;
  canvas.MoveTo(x, box.Top);
  canvas.LineTo(x, box.Bottom);
  // Puts the solid style back so that later drawing on this canvas is not dashed.
  canvas.pen.style = pendrel::platform::PenStyle::Solid;
}

void TWWEv_FAM::PaintBox2Paint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& box) {
  if (pendrel::TCompositePreview* preview = Composite(); preview != nullptr)
    preview->DrawPreview(canvas, box);
}

// Draws a whole cell by itself. The ground is chosen by overriding: header or white first, then
// yellow for the current row and column, then the diagonal or filled colour. A filled cell
// therefore stays green in the current row, and a filled diagonal cell shows its use only by its
// text.
void TWWEv_FAM::StringGridGeoDrawCell(int g, QPainter& painter, const QRect& rect, int column,
                                      int row) {
  const QTableWidget* grid = Grids[static_cast<std::size_t>(g)];
  const pendrel::TFamGrid& list = Lists[static_cast<std::size_t>(g)];
  const QTableWidgetItem* item = grid->item(row, column);
  const QString text = item != nullptr ? item->text() : QString();
  const bool header = row == 0 || column == 0;
  const bool data = !header && column <= list.Size() && row <= list.Size();
  QColor ground = header ? palette().color(QPalette::Button) : QColor(Qt::white);
  if (row == grid->currentRow() || column == grid->currentColumn()) ground = Qt::yellow;
  if (data && row == column)
    ground = ToQColor(kSameObjectColor);
  else if (data && !text.isEmpty())
    ground = ToQColor(kUsedCellColor);
  // The view uses one painter for many cells, so pen and font changes must not leak into the next
  // one.
  painter.save();
  painter.fillRect(rect, ground);
  if (row == grid->currentRow() && column == grid->currentColumn()) {
    painter.setPen(Qt::red);
    // Qt draws an outline one pixel wider and taller than the rectangle, so it is shrunk by one to
    // stay inside the cell.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
  }
  painter.setPen(Qt::black);
  if (header) {
    // Glyphs are centred by their measured size: in a cell 30 wide, a glyph 12 wide starts 9 from
    // the left edge.
    const std::string glyphs = FromQt(text);
    QFont glyph_font(pendrel::platform::kGlyphFontName);
    glyph_font.setPointSize(10);
    const QSizeF size = pendrel::platform::GlyphTextSize(glyph_font, glyphs);
    pendrel::platform::DrawGlyphText(painter, glyph_font,
                                     QPointF(rect.left() + (rect.width() - size.width()) / 2,
                                             rect.top() + (rect.height() - size.height()) / 2),
                                     glyphs);
  } else if (!text.isEmpty()) {
    // The second version uses a cell's pair, not its number.
    const bool use_only = pendrel::RunOptions().FamModelVersion == 1 && g != pendrel::kFamDynamic;
    // Cells of the dynamic grid keep showing their own text in both versions.
    painter.setFont(QFont("Arial", 8));
    painter.drawText(rect, Qt::AlignCenter, use_only ? QString("use") : text);
  }
  painter.restore();
}

namespace pendrel {

// Returns true only after OK. An add_to_list of -1 hides the check box and is left alone; any
// other value is replaced by 0 or 1, even after Cancel. The lines are copied only on OK and only
// if the caller passed a place for them.
bool RunFamBuilder(TFindDynamic* dynamic, TPredictorProfile* profile, TEvList& events,
                   int& add_to_list, std::vector<std::string>* lines) {
  auto* window = new TWWEv_FAM;
  window->Dynamic = dynamic;
  window->Profile = profile;
  window->Events = &events;
  window->setFont(QApplication::font());
  window->CheckBox1->setHidden(add_to_list == -1);
  window->PrepareTables();
  PlaceNearCursor(*window, true, true);
  window->FormShow();
  // Sets the button states once before the window appears, instead of waiting for the first tick.
  window->Timer1Timer();
  window->Timer1->SetEnabled(true);
  const int result = platform::ExecModal(*window);
  // The timer is stopped before FormClose, which may open dialogs of its own and then takes the
  // preview down.
  window->Timer1->SetEnabled(false);
  window->FormClose();
  const bool ok = result == platform::mrOk;
  if (ok && lines != nullptr) *lines = window->FamLines;
  if (add_to_list != -1) add_to_list = window->CheckBox1->isChecked() ? 1 : 0;
  delete window;
  return ok;
}

// Stores the function in the shared table of sources, so callers can open this window through that
// table without knowing its class.
void RegisterFamBuilder() {
  CriteriaSources().RunFamBuilder = &RunFamBuilder;
}

}  // namespace pendrel
