// The main window's controls and its creation (FormCreate).
#include "shell/ui/main_window.h"
#include "foundation/ui/named_controls.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "astro_events/options/program_options.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/price_events/price_event_source.h"
#include "astro_events/techniques/technique.h"
#include "astro_kernel/time/planetary_time.h"
#include "astro_kernel/time/time_zone_history.h"
#include "events/knowledge/knowledge_base.h"
#include "figures/primitive.h"
#include "figures/ui/charting_panel.h"
#include "figures/ui/choose_figure_dialog.h"
#include "foundation/files/program_files.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/number_text.h"
#include "foundation/ui/busy_animation.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/main_window_refs.h"
#include "foundation/ui/window_services.h"
#include "foundation/ui/wrapping_row.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/message_socket.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/history/price_history.h"
#include "price/source/data_source.h"
#include "shell/main_window_rules.h"
#include "shell/ui/about_box.h"
#include "shell/ui/command_items.h"
#include "shell/ui/event_editor_hooks.h"
#include "shell/ui/info_windows.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/metrics_dialog.h"

using pendrel::ProgramPerBarTable;
using pendrel::TTime_Set;
namespace platform = pendrel::platform;

namespace {

// One shared slot keeps the main window's address. The constructor and destructor write to it
// through the returned reference, and TForm1::Instance reads it. It starts as null, so Instance
// gives null until a window is almost fully built.
TForm1*& InstanceStorage() {
  static TForm1* instance = nullptr;
  return instance;
}

using pendrel::CommandCheckItem;
using pendrel::CommandMenuItem;
using pendrel::kPendingCommand;
using pendrel::PendingCommandItem;

// Makes a flat button owned by its parent, so no caller deletes it. The object name is set apart
// from the caption because several buttons share a caption: "X" stands on SpeedButton60,
// SpeedButton61 and SpeedButton62, and only the name tells them apart.
QToolButton* ToolButton(QWidget* parent, const char* name, const char* text, const char* hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(text);
  b->setToolTip(hint);
  b->setAutoRaise(true);
  return b;
}

using pendrel::NewNamedButton;

// The page control's tabs: the active one red, the others violet.
class TColoredTabBar : public QTabBar {
 public:
  using QTabBar::QTabBar;

 protected:
  // Replaces the whole painting of the bar and does not call the base class. A tab therefore shows
  // only its fill and its centred caption; an icon or a close button set on a tab would not
  // appear.
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    for (int i = 0; i < count(); ++i) {
      QStyleOptionTab option;
      initStyleOption(&option, i);
      // A TColor has red in its lowest byte and blue in its highest, the reverse of the usual
      // RRGGBB order. 0x0000FF is thus pure red, and 0xD458AB is red 0xAB, green 0x58, blue 0xD4.
      // ToQColor does the swap.
      const platform::TColor fill = i == currentIndex() ? 0x0000FF : 0xD458AB;
      painter.fillRect(option.rect, platform::ToQColor(fill));
      painter.drawText(option.rect, Qt::AlignCenter, option.text);
    }
  }
};

// Installs the coloured bar in its constructor because Qt wants a replacement tab bar set before
// the first tab is added. The tab widget takes ownership of the bar.
class TPageControl : public QTabWidget {
 public:
  explicit TPageControl(QWidget* parent) : QTabWidget(parent) {
    setTabBar(new TColoredTabBar(this));
  }
};

// A small picture of a service-panel button.
QIcon ButtonGlyph(bool window_glyph) {
  QImage image(16, 16, QImage::Format_ARGB32);
  // A new QImage has undefined pixels, so the ground must be cleared before anything is drawn on
  // it.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setPen(Qt::black);
  if (window_glyph) {
    p.setBrush(Qt::white);
    // With a pen one pixel wide, drawRect covers one pixel more than the given size: width 11 from
    // x 2 reaches x 13. The title strip in the next call is therefore 12 wide, since fillRect
    // covers exactly its width and must also end at x 13.
    p.drawRect(2, 3, 11, 10);
    p.fillRect(2, 3, 12, 3, Qt::darkBlue);
  } else {
    // The two frames stand one above the other: the first covers rows 2 to 7, the second rows 9 to
    // 14, which leaves row 8 free between them.
    p.drawRect(1, 2, 13, 5);
    p.drawRect(1, 9, 13, 5);
  }
  return QIcon(QPixmap::fromImage(image));
}

// The buy and sell marks as the lower layers' signal drawers reach them.
class TBuySellMarks : public pendrel::TImageListRef {
 public:
  // Must agree with the size of the array from ImageList_Buy_Sell_Main, because Draw checks its
  // index against this number before it reads the array.
  std::int32_t Count() const override { return 2; }
  void Draw(platform::TCanvas& canvas, int x, int y, std::int32_t index) const override {
    // An index outside 0 and 1 draws nothing. Index 0 is the buy mark, index 1 the sell mark.
    if (index >= 0 && index < Count())
      canvas.Draw(x, y, ImageList_Buy_Sell_Main()[static_cast<std::size_t>(index)]);
  }
};

// One static object, so its address stays the same for the whole run. PublishControls hands out
// that address, and the destructor of TForm1 compares against it to see whether the published
// pointer is still this one.
const TBuySellMarks& BuySellMarks() {
  static const TBuySellMarks marks;
  return marks;
}

}  // namespace

// Opens the file-local ToolButton helper to other source files, so that buttons made elsewhere get
// the same settings as those made here.
QToolButton* MainWindowToolButton(QWidget* parent, const char* name, const char* text,
                                  const char* hint) {
  return ToolButton(parent, name, text, hint);
}

// The text starts with a space and stands in parentheses, ready to be put behind another text. The
// splash takes the parentheses out again but leaves the leading space.
std::string BuildText() {
  return std::string(" (Built ") + PENDREL_BUILD_DATE + ")";
}

const std::array<QImage, 2>& ImageList_Buy_Sell_Main() {
  // The pictures are drawn once, on the first call, and every later call returns the same array.
  // Callers may keep the reference, but they must not change the images.
  static const std::array<QImage, 2> marks = [] {
    std::array<QImage, 2> made;
    for (int i = 0; i < 2; ++i) {
      QImage image(9, 12, QImage::Format_ARGB32);
      image.fill(Qt::transparent);
      QPainter p(&image);
      // Without smoothing, each pixel is either fully coloured or fully transparent, so the edges
      // stay sharp at this small size.
      p.setRenderHint(QPainter::Antialiasing, false);
      const QColor colour = i == 0 ? QColor(0, 128, 0) : QColor(255, 0, 0);
      p.setPen(colour);
      p.setBrush(colour);
      // The buy mark points up from under the bar, the sell mark down onto
      // it.
      const QPoint buy[] = {{4, 0}, {8, 5}, {6, 5}, {6, 11}, {2, 11}, {2, 5}, {0, 5}};
      // The sell outline is the buy outline mirrored from top to bottom, each y becoming 11 - y:
      // the tip (4, 0) becomes (4, 11) and the corner (8, 5) becomes (8, 6). Both lists need
      // exactly seven points, the count given to drawPolygon.
      const QPoint sell[] = {{4, 11}, {8, 6}, {6, 6}, {6, 0}, {2, 0}, {2, 6}, {0, 6}};
      p.drawPolygon(i == 0 ? buy : sell, 7);
      made[static_cast<std::size_t>(i)] = image;
    }
    return made;
  }();
  return marks;
}

// A frameless notice that stays on top, with one label filling it. It has no title bar and no
// button, so the code that shows it must also take it away; the main window's destructor deletes
// one that is still there.
TWWPD_Closing::TWWPD_Closing(QWidget* parent)
    : TForm(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("WWPD_Closing");
  resize(418, 66);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Panel1 = new QLabel("Saving Parameters ...", this);
  Panel1->setObjectName("Panel1");
  Panel1->setAlignment(Qt::AlignCenter);
  QFont bold("Arial", 14);
  bold.setBold(true);
  Panel1->setFont(bold);
  // A label normally lets its parent show through. Only with the automatic fill does the Window
  // colour set in the palette below become visible.
  Panel1->setAutoFillBackground(true);
  QPalette palette = Panel1->palette();
  palette.setColor(QPalette::Window, platform::ToQColor(0x80FFFF));
  palette.setColor(QPalette::WindowText, Qt::red);
  Panel1->setPalette(palette);
  layout->addWidget(Panel1);
  // Without a primary screen the notice simply stays at its default place.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // Moves the top left corner so that both centres meet. In a free area of 1920 by 1040 at the
    // origin the centre is (959, 519), the notice's own centre is (208, 32), and it lands at (751,
    // 487).
    move(area.center() - rect().center());
  }
}

// ---- Creation ----

TForm1::TForm1(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("Form1");
  // The window opens maximized, so this is the size it has when the user restores it.
  resize(906, 747);
  setWindowState(Qt::WindowMaximized);
  setFocusPolicy(Qt::StrongFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The Build methods run in a fixed order, each before the line that uses its result: MainMenu1,
  // Panel3, Panel5, Panel2 and StatusBar1 must exist before the layout takes them.
  // BuildSolutionColumn also connects CheckBox1, which BuildChartArea makes, so these two cannot
  // change places.
  BuildMenus();
  layout->setMenuBar(MainMenu1);
  BuildUpperToolBar();
  layout->addWidget(Panel3);
  auto* body = new QHBoxLayout;
  body->setSpacing(0);
  BuildChartArea();
  body->addWidget(Panel5, 1);
  BuildSolutionColumn();
  body->addWidget(Panel2);
  layout->addLayout(body, 1);
  BuildStatusBar();
  layout->addWidget(StatusBar1);
  Timer5 = new platform::TTimer(this);
  // The timer stays off until other code enables it; here it only gets its handler.
  Timer5->SetEnabled(false);
  Timer5->OnTimer = [this] { Timer5Timer(); };
  ImageList1 = {ButtonGlyph(true), ButtonGlyph(false)};

  // 1. The marker shape hidden; the gauge and its stop button published.
  Shape1->hide();
  // Wraps widgets that BuildSolutionColumn has made, so it can only run after that method.
  PublishControls();
  // 2.
  setWindowTitle("Pendrel");
  qApp->setApplicationName("Pendrel");
  // 3.
  ViewMode = 0;
  ViewModeSecond = 0;
  // Index 0 is "Time" and matches the two view modes set to 0 above. The box and the modes have to
  // start on the same choice.
  ComboBoxViewTime->setCurrentIndex(0);
  // 4. The about box as the splash, painted once before the long steps.
  {
    pendrel::TAboutTexts texts;
    texts.ProductName = "Pendrel";
    texts.Version = BuildText();
    std::erase(texts.Version, '(');
    std::erase(texts.Version, ')');
    TTPD_About* splash = pendrel::ShowAboutBox(texts);
    // The same box serves as the about box and as the splash. As a splash it has no use for its
    // button, and Splash keeps the pointer so that the window can be taken away later.
    splash->BitBtn1->hide();
    Splash = splash;
    // Lets the splash paint before the long steps. Pending events are handled while bar_table_,
    // price_events_ and panel_ do not exist yet, so a handler that can run at this point must not
    // use them.
    pendrel::ProcessPendingMessages();
  }
  // 5.
  Closing = 0;
  pendrel::ResetMarker2(CursorLines);
  // 6. The buy and sell marks are made on their first use.
  BarCount = 300;
  // 7. Its history has daily bars until a loaded file says otherwise, and
  // takes its bar limit from the program's settings.
  bar_table_ = std::make_unique<pendrel::TFindDynamic>();
  // The table is published only when none is yet. MainHistory reads the published table, so with
  // an earlier one in place it returns that table's history and not that of bar_table_.
  if (ProgramPerBarTable() == nullptr) ProgramPerBarTable() = bar_table_.get();
  price_events_ = std::make_unique<pendrel::TPrice_Ev_TTime_Set>(bar_table_->History());
  // The hook may be unset, and BradleyTerms then stays empty. BlackBoxWeights below is made in the
  // same way, so code that uses either one must check for null.
  if (const auto& make = pendrel::MainWindowHooks().MakeBradleyTerms)
    BradleyTerms = make(*bar_table_);
  // 8.
  SearchFileName = pendrel::ProgramFilePath("") + "Search.fin";
  MouseUpHook = MouseDownHook = MouseMoveHook = nullptr;
  // 9.
  if (const auto& make = pendrel::MainWindowHooks().MakeBlackBoxWeights)
    BlackBoxWeights = make(*bar_table_);
  // 10.
  platform::EnsureGlyphFont(this);
  // 11. The neural-net information view fills the window when shown.
  PD_NN_InfoWindow1->hide();
  // 12. IntervalStack is made with its depth of 15.
  // 13. The file dialogs start in the program folder and its "TIME_SET";
  // ProgramFilePath gives both.
  // 14.
  StaticTextPricePointer->clear();
  StaticTextDataPointer->clear();
  MouseIndex = -1;
  FigureUnderConstruction.reset();
  SelectedFigures.clear();
  // 15.
  pendrel::LoadProgramTechniques();

  // Set before the panel is made, so that the panel can already ask for the main history while it
  // is being constructed. The hook is a static method and needs no window.
  TWW_Primitive_Panel::SetMainHistoryHook(&TForm1::MainHistory);
  // A tool window of this one: it stays above the main window and goes
  // with it.
  panel_ = new TWW_Primitive_Panel(this);
  InstanceStorage() = this;
  // The data-feed window asks this window for a price-history source.
  pendrel::TMainWindowPriceHooks price_hooks = pendrel::MainWindowPriceHooks();
  // Starts from a copy of the current hooks and replaces three of them, so whatever else the set
  // holds is kept when it is stored back. The new entries capture this window and must be cleared
  // before it goes, which the destructor does.
  price_hooks.ChooseDataSource = [this] { return ChoosePriceDataSource(); };
  // The data source is read from the history at each call, so a refresh follows a source chosen
  // after this line has run.
  price_hooks.RefreshFromSource = [this] { RealTimeUpdate(bar_table_->History().DataSource); };
  // A planetary time cache asked for before it exists is built for the
  // place of the main history, in the dialog that shows the build.
  const auto build_cache = [this] {
    // Also read only when the build is asked for. The dialog thus gets the place and the bar kind
    // of the history as loaded then, not as they were at start.
    const TTime_Set& history = bar_table_->History();
    pendrel::ShowMetricsCreateDialog(this, history.IsIntraday(), history.DLongitude,
                                     history.DLatitude);
  };
  price_hooks.BuildMetricsCache = build_cache;
  pendrel::PlanetaryTimeHooks().BuildMissingCache = build_cache;
  pendrel::SetMainWindowPriceHooks(std::move(price_hooks));
  BuildChartMouse();
  BuildStateTimers();
  BuildCommands();
}

// Takes back first what other code can still reach, then deletes the windows that use the table,
// then releases the objects built on it. bar_table_ itself is not reset here: as a member it is
// destroyed after this body, so everything that refers to it has to be gone by the end.
TForm1::~TForm1() {
  // Only the registered window clears the hooks. If a second window has been made since, the slot
  // and the hooks belong to that one and are left alone.
  if (InstanceStorage() == this) {
    InstanceStorage() = nullptr;
    pendrel::TMainWindowPriceHooks price_hooks = pendrel::MainWindowPriceHooks();
    price_hooks.ChooseDataSource = nullptr;
    price_hooks.RefreshFromSource = nullptr;
    price_hooks.BuildMetricsCache = nullptr;
    pendrel::SetMainWindowPriceHooks(std::move(price_hooks));
    pendrel::PlanetaryTimeHooks().BuildMissingCache = nullptr;
  }
  pendrel::MainWindowControls& controls = pendrel::MainControls();
  // Each published pointer is cleared only if it is still this window's own. The wrappers it
  // points to are members and die with the window, so a pointer left behind would dangle.
  if (controls.Gauge1 == gauge_ref_.get()) controls.Gauge1 = nullptr;
  if (controls.BitBtn18 == stop_ref_.get()) controls.BitBtn18 = nullptr;
  if (controls.ProgressSecondGauge == second_gauge_ref_.get())
    controls.ProgressSecondGauge = nullptr;
  if (controls.ImageList_Buy_Sell_Main == &BuySellMarks())
    controls.ImageList_Buy_Sell_Main = nullptr;
  // Windows made on the table go before it.
  delete price_data_information_.data();
  delete closing_notice_.data();
  // The pointer is null when the splash has already gone, and deleting null does nothing. The same
  // holds for the two windows above.
  delete Splash.data();
  // The panel goes before the history it lists.
  delete panel_;
  // Cleared only after the panel is deleted, so that the panel can still ask for the history
  // during its own destruction.
  TWW_Primitive_Panel::SetMainHistoryHook(nullptr);
  // The profile and the sources on the table go before it.
  bar_table_->History().ViewZone = nullptr;
  // The history's ViewZone was set to null just before, so it does not keep a pointer to a zone
  // that is freed here.
  viewed_zone_.reset();
  lbc_profile_.reset();
  knowledge_.reset();
  price_events_.reset();
  BradleyTerms.reset();
  BlackBoxWeights.reset();
  if (ProgramPerBarTable() == bar_table_.get()) ProgramPerBarTable() = nullptr;
}

// Publishes the gauges, the stop button and the marks so that lower layers can use them without
// knowing this window. The global record keeps plain pointers while the window owns the wrappers;
// that is why the destructor has to withdraw them.
void TForm1::PublishControls() {
  gauge_ref_ = std::make_unique<pendrel::TProgressBarRef>(Gauge1);
  second_gauge_ref_ = std::make_unique<pendrel::TProgressBarRef>(ProgressSecondGauge);
  stop_ref_ = std::make_unique<pendrel::TStopButtonWidgetRef>(BitBtn18);
  pendrel::MainWindowControls& controls = pendrel::MainControls();
  controls.Gauge1 = gauge_ref_.get();
  controls.BitBtn18 = stop_ref_.get();
  controls.ProgressSecondGauge = second_gauge_ref_.get();
  controls.ImageList_Buy_Sell_Main = &BuySellMarks();
}

// Gives null when no table is published, for instance after the window that published it has gone.
// Callers must check.
TTime_Set* TForm1::MainHistory() {
  pendrel::TPerBarTable* table = ProgramPerBarTable();
  return table != nullptr ? &table->History() : nullptr;
}

TForm1* TForm1::Instance() {
  return InstanceStorage();
}

void TForm1::PlaceBusyAnimation() {
  // The animation is a child of the window and not of the chart, so the chart's point is first
  // turned into window coordinates. With the chart's corner at (28, 60) it goes to (32, 64). It
  // must then be raised, or widgets made later would cover it.
  Animate1->move(PaintBoxM->mapTo(this, QPoint(4, 4)));
  Animate1->raise();
}

// Collects what a model window needs in order to work on this chart. The links own nothing and
// must not outlive this window. Profile is the pointer held at the time of the call, null while
// there is no profile, so links taken earlier do not notice a later change.
TModelWindowLinks TForm1::ModelWindowLinks() {
  TModelWindowLinks links;
  links.BarTable = bar_table_.get();
  links.Profile = lbc_profile_.get();
  links.MainWindow = this;
  links.PanelHost = ScrollBoxM1->widget();
  links.Glyphs = ImageList1;
  links.ChartPaintBox = PaintBoxM;
  PlaceBusyAnimation();
  links.Animation = Animate1;
  // Here and below the addresses of the view fields are passed, not their values. A model window
  // therefore sees the range now in view, and what it writes there changes the range for the main
  // window and for every other holder of links.
  links.ViewFirstSlot = &ViewFirstSlot;
  links.ViewLastSlot = &ViewLastSlot;
  links.ViewFirstIndex = &ViewFirstIndex;
  links.ViewLastIndex = &ViewLastIndex;
  links.ViewFirstMoment = &ViewFirstMoment;
  links.ViewLastMoment = &ViewLastMoment;
  links.PriceEvents = price_events_.get();
  links.ModelEvents = &ModelEvents;
  links.ViewTimeChoice = ComboBoxViewTime;
  links.ViewPriceLow = &ViewPriceLow;
  links.ViewPriceHigh = &ViewPriceHigh;
  return links;
}

// ---- Controls ----

void TForm1::BuildMenus() {
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName("MainMenu1");
  // Some platforms would move the menu to a bar outside the window. It has to stay inside, since
  // the constructor gives it to the window's layout.
  MainMenu1->setNativeMenuBar(false);

  File1 = MainMenu1->addMenu("&File");
  File1->setObjectName("File1");
  OpenProject1 = PendingCommandItem(File1, "OpenProject1", "Open Price History File");
  AddPriceData1 = PendingCommandItem(File1, "AddPriceData1", "Add Price Data");
  FirstTradeData1 = PendingCommandItem(File1, "FirstTradeData1", "First Trade Data");
  File1->addSeparator();
  Close1 = CommandMenuItem(File1, "Close1", "Close");
  // Goes through QWidget::close, the same path as the window's own close button, so a close event
  // is sent and can still be refused.
  connect(Close1, &QAction::triggered, this, &QWidget::close);

  View1 = MainMenu1->addMenu("&View");
  View1->setObjectName("View1");
  MainPanael1 = CommandCheckItem(View1, "MainPanael1", "Main Panel", true);
  AdditionalPanel1 = CommandCheckItem(View1, "AdditionalPanel1", "Additional Panel", true);
  SolutionPanel1 = CommandCheckItem(View1, "SolutionPanel1", "Solutions Panel", true);
  for (QAction* a : {MainPanael1, AdditionalPanel1, SolutionPanel1})
    connect(a, &QAction::triggered, this, [this] { ApplyPanels(); });
  View1->addSeparator();
  PricePointer1 = CommandCheckItem(View1, "PricePointer1", "Mouse Movement - Price Pointer", true);
  DataPointer1 = CommandCheckItem(View1, "DataPointer1", "Mouse Movement - Data Pointer", true);
  MouseMovementCrossHair1 =
      CommandCheckItem(View1, "MouseMovementCrossHair1", "Mouse Movement - Cross Hair", true);
  PriceChartOnly1 = CommandCheckItem(View1, "PriceChartOnly1", "Price Chart Only", false);
  // The lambda looks up PaintBoxM only when the item is used. That matters because the menus are
  // built before the chart, and the pointer is not set yet at this point. The signal comes from
  // the user's choice; setChecked in code does not send it and so does not repaint.
  connect(PriceChartOnly1, &QAction::triggered, this, [this] { PaintBoxM->update(); });
  View1->addSeparator();
  MainWindowView1 = PendingCommandItem(View1, "MainWindowView1", "Main Window View");
  ChartingPanel1 = CommandCheckItem(View1, "ChartingPanel1", "Charting Panel", true);
  connect(ChartingPanel1, &QAction::triggered, this, [this] { ApplyPanels(); });
  PriceDataInformation1 =
      PendingCommandItem(View1, "PriceDataInformation1", "Price Data Information");

  Solutions1 = MainMenu1->addMenu("&Solutions");
  Solutions1->setObjectName("Solutions1");
  Pendrels1 = PendingCommandItem(Solutions1, "Pendrels1", "Pendrels");
  Spectrum = PendingCommandItem(Solutions1, "Spectrum", "Spectrum");
  NeuralNet1 = PendingCommandItem(Solutions1, "NeuralNet1", "Neural Net");
  AstronomyComposite1 =
      PendingCommandItem(Solutions1, "AstronomyComposite1", "Astronomy (Composite)");

  Tools1 = MainMenu1->addMenu("&Tools");
  Tools1->setObjectName("Tools1");
  Pattern1 = PendingCommandItem(Tools1, "Pattern1", "Pattern");
  Pattern1->setVisible(false);
  // The events model editor on the simple model; it is registered at start.
  QAction* model_editor = CommandMenuItem(Tools1, "ZARModelEditor1", "ZAR Model Editor");
  model_editor->setShortcut(QKeySequence("Ctrl+Alt+E"));
  connect(model_editor, &QAction::triggered, this, [this] {
    // The hook is looked up at each use, so an editor registered after the window was built is
    // still found. With none registered the item does nothing.
    if (const auto& open = pendrel::EventEditorHooks().OpenEventsModelEditor) open(*this);
  });

  BackTesting1 = MainMenu1->addMenu("&Back Testing");
  BackTesting1->setObjectName("BackTesting1");
  RunBackTestingScenario1 =
      PendingCommandItem(BackTesting1, "RunBackTestingScenario1", "Run Back Testing Scenario");
  CreateBackTestingSceanario1 = PendingCommandItem(BackTesting1, "CreateBackTestingSceanario1",
                                                   "Create/Edit Back Testing Sceanario");
  BackTestinOptions1 =
      PendingCommandItem(BackTesting1, "BackTestinOptions1", "Back Testing Options");

  Options1 = MainMenu1->addMenu("&Options");
  Options1->setObjectName("Options1");
  CustomizeObjects1 = PendingCommandItem(Options1, "CustomizeObjects1", "Customize Objects");
  PrintSetup1 = PendingCommandItem(Options1, "PrintSetup1", "Print Setup");
  Pause1 = CommandCheckItem(Options1, "Pause1", "Pause", false);
  // A submenu that is still empty here; its entries are added elsewhere.
  PopupMenu11 = Options1->addMenu("Time Zone");
  PopupMenu11->setObjectName("PopupMenu11");

  Help1 = MainMenu1->addMenu("&Help");
  Help1->setObjectName("Help1");
  Help2 = PendingCommandItem(Help1, "Help2", "Documentation");
  SupportingLine1 = PendingCommandItem(Help1, "SupportingLine1", "Supporting Line");
  About1 = CommandMenuItem(Help1, "About1", "About ...");
  OrderSoftware1 = PendingCommandItem(Help1, "OrderSoftware1", "Order Software");
}

void TForm1::BuildUpperToolBar() {
  Panel3 = new QWidget(this);
  Panel3->setObjectName("Panel3");
  // Each button keeps the width of its caption; a row that does not fit the
  // window goes on in a second line rather than cut captions.
  QSizePolicy bar(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Lets the layout ask how high the bar must be for a given width. A fixed height taken from the
  // size hint would cut off the second line.
  bar.setHeightForWidth(true);
  Panel3->setSizePolicy(bar);
  auto* row = new pendrel::TWrappingRowLayout(Panel3);
  row->setContentsMargins(2, 1, 2, 1);
  row->setSpacing(1);
  SpeedButton1 = ToolButton(Panel3, "SpeedButton1", "Open", "Open Price History File");
  SpeedButton25 = ToolButton(Panel3, "SpeedButton25", "Indicator", "Indicator");
  SpeedButton3 =
      ToolButton(Panel3, "SpeedButton3", "Solutions", "Use Ready Pendrels (prepared models)");
  SpeedButton18 = ToolButton(Panel3, "SpeedButton18", "Astronomy", "Revealing Astro Cycles");
  SpeedButton14 = ToolButton(Panel3, "SpeedButton14", "Spectrum", "Revealing Fixed Cycles");
  SpeedButton13 = ToolButton(Panel3, "SpeedButton13", "Neural Net", "Create Neural Net Solutions");
  SpeedButtonChartPanel =
      ToolButton(Panel3, "SpeedButtonChartPanel", "Charting Panel", "Charting Panel");
  connect(SpeedButtonChartPanel, &QToolButton::clicked, this, &TForm1::SpeedButtonChartPanelClick);
  connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
  SpeedButton57 = ToolButton(Panel3, "SpeedButton57", "0", "Charting Panel");
  // The count button opens the same panel as the "Charting Panel" button, so both share one
  // handler.
  connect(SpeedButton57, &QToolButton::clicked, this, &TForm1::SpeedButtonChartPanelClick);
  SpeedButton60 = ToolButton(Panel3, "SpeedButton60", "X", "Clear Charting Tools");
  SpeedButton58 = ToolButton(Panel3, "SpeedButton58", "0", "Strategy");
  SpeedButton61 = ToolButton(Panel3, "SpeedButton61", "X", "Clear Strategy");
  SpeedButton59 = ToolButton(Panel3, "SpeedButton59", "ZAR", "ZAR");
  SpeedButton62 = ToolButton(Panel3, "SpeedButton62", "X", "Delete ZAR Event");
  CheckBoxMarkEvents = new QCheckBox("Mark", Panel3);
  CheckBoxMarkEvents->setObjectName("CheckBoxMarkEvents");
  Label1 = new QLabel("Events", Panel3);
  Label1->setObjectName("Label1");
  SpinEditMarkEvents = new QSpinBox(Panel3);
  SpinEditMarkEvents->setObjectName("SpinEditMarkEvents");
  SpinEditMarkEvents->setRange(1, 1000);
  Panel10 = new QLabel(Panel3);
  Panel10->setObjectName("Panel10");
  Panel10->setMinimumWidth(110);
  Shape1 = new TShape(Panel3);
  Shape1->setObjectName("Shape1");
  // The order of this list is the order on the bar, which is not the order of creation everywhere:
  // the hidden strip lies between the command buttons and the marker shape with its label.
  for (QWidget* w : std::initializer_list<QWidget*>{
           SpeedButton1, SpeedButton25, SpeedButton3, SpeedButton18, SpeedButton14, SpeedButton13,
           SpeedButtonChartPanel, SpeedButton57, SpeedButton60, SpeedButton58, SpeedButton61,
           SpeedButton59, SpeedButton62, CheckBoxMarkEvents, Label1, SpinEditMarkEvents})
    row->addWidget(w);
  row->addStretch(1);
  row->addWidget(Shape1);
  row->addWidget(Panel10);
  for (QToolButton* b : {SpeedButton25, SpeedButton3, SpeedButton18, SpeedButton14, SpeedButton13,
                         SpeedButton60, SpeedButton58, SpeedButton61, SpeedButton59, SpeedButton62})
    b->setEnabled(false);
  for (QToolButton* b : {SpeedButton25, SpeedButton3, SpeedButton18, SpeedButton14, SpeedButton13})
    b->setProperty(kPendingCommand, true);
  // Shown while there is something to count or a ZAR strip.
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton57, SpeedButton60, SpeedButton58,
                                                    SpeedButton61, SpeedButton59, SpeedButton62,
                                                    CheckBoxMarkEvents, Label1, SpinEditMarkEvents})
    w->hide();
  // The counts take the room of three digits, so a new count moves nothing.
  for (QToolButton* count : {SpeedButton57, SpeedButton58})
    count->setMinimumWidth(count->sizeHint().width() +
                           count->fontMetrics().horizontalAdvance("999") -
                           count->fontMetrics().horizontalAdvance("0"));
}

// Every change of visibility for the strip's controls should go through here. A control that has
// never been shown takes no room; from its first showing on, its place is kept, until
// FreeToolBarRoom gives it back.
void TForm1::ShowOnToolBar(QWidget* control, bool shown) {
  // Once shown, hidden again it keeps its room: an edit that frees the
  // strategy or ends the ZAR strip would otherwise move every button after
  // it (and may change the bar's line count) under the user's mouse.
  if (shown && !control->sizePolicy().retainSizeWhenHidden()) {
    QSizePolicy kept = control->sizePolicy();
    kept.setRetainSizeWhenHidden(true);
    control->setSizePolicy(kept);
  }
  control->setVisible(shown);
}

// Undoes the reservation made by ShowOnToolBar for the whole strip. It does not hide anything:
// visible controls stay, and hidden ones stop taking room. The next showing reserves the place
// again.
void TForm1::FreeToolBarRoom() {
  for (QWidget* w : std::initializer_list<QWidget*>{
           SpeedButton57, SpeedButton60, SpeedButton58, SpeedButton61, SpeedButton59, SpeedButton62,
           CheckBoxMarkEvents, Label1, SpinEditMarkEvents}) {
    QSizePolicy freed = w->sizePolicy();
    freed.setRetainSizeWhenHidden(false);
    w->setSizePolicy(freed);
  }
}

void TForm1::BuildChartArea() {
  Panel5 = new QWidget(this);
  Panel5->setObjectName("Panel5");
  auto* column = new QVBoxLayout(Panel5);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  Panel6 = new QWidget(Panel5);
  Panel6->setObjectName("Panel6");
  Panel6->setFixedHeight(26);
  Panel6->setMinimumWidth(1);
  auto* row = new QHBoxLayout(Panel6);
  row->setContentsMargins(2, 1, 2, 1);
  ComboBoxViewTime = new QComboBox(Panel6);
  ComboBoxViewTime->setObjectName("ComboBoxViewTime");
  ComboBoxViewTime->addItems({"Time", "Bar"});
  ComboBoxViewTime->setEnabled(false);
  SpeedButton70 = ToolButton(Panel6, "SpeedButton70", "LBC|", "Invisible after LBC");
  SpeedButton70->setCheckable(true);
  SpeedButton70->setEnabled(false);
  CheckBox1 = new QCheckBox("Colored", Panel6);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox6 = new QCheckBox("Fast Ephemeris", Panel6);
  CheckBox6->setObjectName("CheckBox6");
  CheckBox6->setEnabled(false);
  // The read-outs float over the chart and follow the mouse.
  StaticTextPricePointer = new QLabel(Panel5);
  StaticTextPricePointer->setObjectName("StaticTextPricePointer");
  StaticTextDataPointer = new QLabel(Panel5);
  StaticTextDataPointer->setObjectName("StaticTextDataPointer");
  row->addWidget(ComboBoxViewTime);
  row->addWidget(SpeedButton70);
  row->addWidget(CheckBox1);
  row->addWidget(CheckBox6);
  row->addStretch(1);
  column->addWidget(Panel6);

  auto* middle = new QHBoxLayout;
  middle->setSpacing(0);
  Panel11 = new QWidget(Panel5);
  Panel11->setObjectName("Panel11");
  Panel11->setFixedWidth(28);
  auto* tools = new QVBoxLayout(Panel11);
  tools->setContentsMargins(1, 1, 1, 1);
  SpeedButtonPrimiteveEdit =
      ToolButton(Panel11, "SpeedButtonPrimiteveEdit", "E", "Edit charting figures");
  SpeedButtonPrimiteveEdit->setCheckable(true);
  tools->addWidget(SpeedButtonPrimiteveEdit);
  // The chart's own mouse tools.
  SpeedButton5 = ToolButton(Panel11, "SpeedButton5", "P", "Pointer");
  SpeedButton6 = ToolButton(Panel11, "SpeedButton6", "M", "Magnify Cursor");
  for (QToolButton* b : {SpeedButton5, SpeedButton6}) {
    b->setCheckable(true);
    tools->addWidget(b);
  }
  // The pointer is the tool at start. The two buttons are checkable but not auto-exclusive, so the
  // code that switches tools has to release the other one itself.
  SpeedButton5->setChecked(true);
  tools->addStretch(1);
  middle->addWidget(Panel11);
  PaintBoxM = new pendrel::TFlickerFreePaintBox(Panel5);
  PaintBoxM->setObjectName("PaintBoxM");
  // Without tracking, Qt reports mouse moves only while a button is held down, and the read-outs
  // could not follow a free mouse.
  PaintBoxM->setMouseTracking(true);
  PaintBoxM->OnPaint = [this](pendrel::TFlickerFreePaintBox* sender, platform::TCanvas& canvas) {
    PaintBoxMPaint(sender, canvas);
  };
  middle->addWidget(PaintBoxM, 1);
  // Outside every layout, so that showing it moves nothing; it is placed
  // over the chart's corner when it is handed out or started (the chart
  // itself may be hidden while a history loads).
  Animate1 = new pendrel::TBusyAnimation(this);
  Animate1->setObjectName("Animate1");
  Animate1->resize(Animate1->sizeHint());
  Animate1->hide();
  PD_NN_InfoWindow1 = new QWidget(Panel5);
  PD_NN_InfoWindow1->setObjectName("PD_NN_InfoWindow1");
  // Shares the row with the chart at the same stretch. The constructor hides it, which gives the
  // chart the full width; with both visible they would divide the row.
  middle->addWidget(PD_NN_InfoWindow1, 1);
  column->addLayout(middle, 1);

  FlickerFreePaintBox1 = new pendrel::TFlickerFreePaintBox(Panel5);
  FlickerFreePaintBox1->setObjectName("FlickerFreePaintBox1");
  FlickerFreePaintBox1->setFixedHeight(40);
  column->addWidget(FlickerFreePaintBox1);
}

void TForm1::BuildSolutionColumn() {
  Panel2 = new QWidget(this);
  Panel2->setObjectName("Panel2");
  Panel2->setFixedWidth(173);
  auto* column = new QVBoxLayout(Panel2);
  column->setContentsMargins(1, 1, 1, 1);
  ListView1 = new QListWidget(Panel2);
  ListView1->setObjectName("ListView1");
  // The entries repeat the captions and the order of the three tabs added below. Keep both lists
  // in step, so that a row number and a page number mean the same thing.
  ListView1->addItems({"Solutions", "ZezudUvovuv", "Portfolio"});
  ListView1->setFixedHeight(60);
  // ListView1Change.
  connect(ListView1, &QListWidget::currentRowChanged, this,
          [this](int row) { SelectPageListEntry(row); });
  column->addWidget(ListView1);

  PageControl1 = new TPageControl(Panel2);
  PageControl1->setObjectName("PageControl1");
  TabSheet1 = new QWidget;
  TabSheet1->setObjectName("TabSheet1");
  TabSheet2 = new QWidget;
  TabSheet2->setObjectName("TabSheet2");
  TabSheet3 = new QWidget;
  TabSheet3->setObjectName("TabSheet3");
  PageControl1->addTab(TabSheet1, "Solutions");
  PageControl1->addTab(TabSheet2, "ZezudUvovuv");
  PageControl1->addTab(TabSheet3, "Portfolio");
  // Connected after the tabs are added, because adding the first tab already changes the current
  // page and would otherwise send this signal during construction.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PaintBoxM->update(); });
  column->addWidget(PageControl1, 1);

  // The first page: the model windows' service panels, the gauge with its
  // stop button, "Natural Cycles".
  auto* first = new QVBoxLayout(TabSheet1);
  first->setContentsMargins(0, 0, 0, 0);
  ScrollBoxM1 = new QScrollArea(TabSheet1);
  ScrollBoxM1->setObjectName("ScrollBoxM1");
  // The host keeps the size given below and is scrolled when the area is smaller. Service panels
  // are put on it directly through PanelHost in ModelWindowLinks.
  ScrollBoxM1->setWidgetResizable(false);
  auto* host = new QWidget;
  host->setObjectName("ScrollBoxM1Host");
  host->resize(150, 600);
  ScrollBoxM1->setWidget(host);
  first->addWidget(ScrollBoxM1, 1);
  auto* gauge_row = new QHBoxLayout;
  Gauge1 = new QProgressBar(TabSheet1);
  Gauge1->setObjectName("Gauge1");
  Gauge1->setRange(0, 100);
  Gauge1->setMaximumHeight(14);
  Gauge1->hide();
  BitBtn18 = NewNamedButton(TabSheet1, "BitBtn18", "X");
  BitBtn18->setFixedSize(18, 14);
  BitBtn18->hide();
  gauge_row->addWidget(Gauge1, 1);
  gauge_row->addWidget(BitBtn18);
  first->addLayout(gauge_row);
  ProgressSecondGauge = new QProgressBar(TabSheet1);
  ProgressSecondGauge->setObjectName("ProgressSecondGauge");
  ProgressSecondGauge->setRange(0, 100);
  ProgressSecondGauge->setMaximumHeight(8);
  ProgressSecondGauge->setTextVisible(false);
  ProgressSecondGauge->hide();
  first->addWidget(ProgressSecondGauge);
  CheckBox7 = new QCheckBox("Natural Cycles", TabSheet1);
  CheckBox7->setObjectName("CheckBox7");
  // The toggled signal also comes when code changes the box, unlike the triggered signal used for
  // the menu items, so the chart is repainted in both cases.
  connect(CheckBox7, &QCheckBox::toggled, this, [this] { PaintBoxM->update(); });
  first->addWidget(CheckBox7);

  // The second page: the ZezudUvovuv model's commands.
  auto* second = new QVBoxLayout(TabSheet2);
  // Floats over the chart until the table is calculated.
  GroupBox1 = new QGroupBox("Click \"Calculate\" Button", this);
  GroupBox1->setObjectName("GroupBox1");
  // A ground of its own: the title stands above the frame, where the
  // chart's lines would run through it.
  GroupBox1->setAutoFillBackground(true);
  auto* calculate = new QVBoxLayout(GroupBox1);
  BitBtn1 = NewNamedButton(GroupBox1, "BitBtn1", "Calculate");
  calculate->addWidget(BitBtn1);
  LabelCalculateReason = new QLabel(GroupBox1);
  LabelCalculateReason->setObjectName("LabelCalculateReason");
  LabelCalculateReason->setAlignment(Qt::AlignCenter);
  // Readable over the chart's lines, which the box does not cover.
  LabelCalculateReason->setAutoFillBackground(true);
  LabelCalculateReason->hide();
  calculate->addWidget(LabelCalculateReason);
  // No layout holds the box, so it has to be sized by hand. The hidden reason label is not
  // counted; after it is shown, the box needs a new size to make room for it.
  GroupBox1->adjustSize();
  BitBtn7 = NewNamedButton(TabSheet2, "BitBtn7", "Calculate");
  BitBtn6 = NewNamedButton(TabSheet2, "BitBtn6", "Editor");
  BitBtn12 = NewNamedButton(TabSheet2, "BitBtn12", "Document");
  BitBtn46 = NewNamedButton(TabSheet2, "BitBtn46", "Dispatcher");
  BitBtn13 = NewNamedButton(TabSheet2, "BitBtn13", "Information");
  BitBtn14 = NewNamedButton(TabSheet2, "BitBtn14", "Fast View");
  CheckBox11 = new QCheckBox("Orbs", TabSheet2);
  CheckBox11->setObjectName("CheckBox11");
  Edit1 = new QLineEdit(TabSheet2);
  Edit1->setObjectName("Edit1");
  ComboBox2 = new QComboBox(TabSheet2);
  ComboBox2->setObjectName("ComboBox2");
  ComboBox4 = new QComboBox(TabSheet2);
  ComboBox4->setObjectName("ComboBox4");
  CheckBox5 = new QCheckBox("as Diagram", TabSheet2);
  CheckBox5->setObjectName("CheckBox5");
  for (QCheckBox* box : {CheckBox1, CheckBox5})
    connect(box, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
  for (QWidget* w : std::initializer_list<QWidget*>{Edit1, ComboBox2, ComboBox4, CheckBox5})
    second->addWidget(w);
  // Offered once their commands are there and the state allows; "Height=Orb"
  // only switches, so it is offered from the start.
  for (QWidget* w :
       std::initializer_list<QWidget*>{BitBtn7, BitBtn6, BitBtn12, BitBtn46, BitBtn13, BitBtn14}) {
    second->addWidget(w);
    w->setEnabled(false);
  }
  second->addWidget(CheckBox11);
  second->addStretch(1);
}

void TForm1::BuildStatusBar() {
  StatusBar1 = new QWidget(this);
  StatusBar1->setObjectName("StatusBar1");
  auto* row = new QHBoxLayout(StatusBar1);
  row->setContentsMargins(1, 1, 1, 1);
  row->setSpacing(2);
  constexpr std::array<int, 6> kWidths{350, 210, 200, 190, 250, 50};
  for (std::size_t i = 0; i < kWidths.size(); ++i) {
    auto* panel = new QLabel(StatusBar1);
    panel->setObjectName(QString("StatusPanel%1").arg(i));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    // Each number serves as the maximum width and as the stretch factor, while the minimum is at
    // most 60. The first five panels can therefore shrink to 60, and the last, with min(50, 60) =
    // 50 as both limits, stays at 50.
    panel->setMinimumWidth(std::min(kWidths[i], 60));
    panel->setMaximumWidth(kWidths[i]);
    row->addWidget(panel, kWidths[i]);
    StatusPanels[i] = panel;
  }
}

// ---- Small routines the other parts fill in ----

void TForm1::StoreFontRecord() const {
  // Copies the window's current font into the program's flags, where the options code finds it. Qt
  // gives a point size of -1 for a font set in pixels, and that value is stored as it is.
  pendrel::ProgramFlags::MainWindowFont& record = pendrel::Program().MainFont;
  record.Name = platform::FromQt(font().family());
  record.Size = font().pointSize();
  record.Bold = font().bold();
}

void TForm1::ReadProgramOptionsFiles() {
  // The record is filled before reading, so font values that the reading leaves untouched are
  // those the window already has, and setting them again changes nothing.
  StoreFontRecord();
  pendrel::ReadProgramOptions(*bar_table_);
  const pendrel::ProgramFlags::MainWindowFont& record = pendrel::Program().MainFont;
  // A record without a name or with a size of zero or less, such as the -1 of a pixel font, leaves
  // the window's font as it is.
  if (record.Name.empty() || record.Size <= 0) return;
  // Bold or no style at all.
  QFont chosen(platform::ToQt(record.Name), record.Size);
  chosen.setBold(record.Bold);
  setFont(chosen);
}

// Stores the font first, so that a font changed since the start is what gets written. The result
// of the writing goes back to the caller unchanged.
bool TForm1::WriteProgramOptionsFiles() {
  StoreFontRecord();
  return pendrel::WriteProgramOptions(*bar_table_);
}

// Brings the panel up to date on each click, since the font, the chart's scale and the figures may
// have changed since it was last open. All this happens before it is shown, and raise brings
// forward a panel that was already open.
void TForm1::SpeedButtonChartPanelClick() {
  panel_->setFont(font());
  panel_->SetChart(PaintBoxM, TimePerPixel(), PricePerPixel());
  panel_->RebuildList();
  pendrel::PlaceNearCursor(*panel_, true, true);
  panel_->show();
  panel_->raise();
}

bool TForm1::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  // The window's own handling comes first. Only a message it does not take goes on to the base
  // class, whose answer is then returned.
  if (MainWindowNotice(message, arg1, arg2)) return true;
  return TQoraFontForm::UserMessage(message, arg1, arg2);
}
