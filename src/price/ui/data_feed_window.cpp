/*
 * Keeps the data source of one price history and fetches bars for it. TFFr_DF edits a source
 * description, TWW_DataFeed keeps it in step with TimeSet->DataSource and runs the real-time
 * refresh, and TWW_DataFeed_Open asks for a symbol and downloads it through that window. Timer1
 * does the matching, Timer4 polls the feed's status, and Timer2 asks for a refresh while real time
 * is on. Codes from an outside feeder come through the socket server or UserMessage into
 * FeederMessage. ConnectFeed must have made Downloader before a download can give lines.
 */
#include "price/ui/data_feed_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <filesystem>

#include "foundation/chart/chart_record.h"
#include "foundation/files/line_reader.h"
#include "foundation/files/program_files.h"
#include "foundation/ui/advisor.h"
#include "foundation/ui/shared_dialogs.h"
#include "foundation/ui/window_services.h"
#include "platform/dialogs.h"
#include "platform/message_socket.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/feeds/data_feed.h"
#include "price/feeds/esignal_client.h"
#include "price/history/price_history.h"
#include "price/source/download_choices.h"
#include "price/ui/download_dialog.h"
#include "price/ui/form_parts.h"
#include "price/ui/price_chart.h"

using pendrel::Named;
using pendrel::NamedSpin;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// Index in ProgramCharts() of the record whose place EditTimeZone asks for.
constexpr int kChartOfMarket = 2;

QPushButton* Button(QWidget* parent, const char* name, const QString& caption,
                    const QString& hint = {}) {
  auto* button = Named(new QPushButton(caption, parent), name);
  if (!hint.isEmpty()) button->setToolTip(hint);
  return button;
}

// With the slashes made uniform first, one search for "/" is enough: "data/day.txt" gives
// "day.txt", a name without a slash comes back whole, and a path that ends in a slash gives an
// empty name.
std::string BareName(const std::string& path) {
  const std::string normal = pendrel::platform::NormalizeSlashes(path);
  const std::size_t slash = normal.rfind('/');
  return slash == std::string::npos ? normal : normal.substr(slash + 1);
}

void BringApplicationToFront() {
  // The list also holds hidden top-level windows, which are passed over.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) window->raise();
}

// The lines of a text file (each cut to 255 bytes); none when it is missing.
std::vector<std::string> FileLines(const std::string& file) {
  std::vector<std::string> lines;
  pendrel::TLineReader reader;
  reader.Open(file);
  while (!reader.Eof()) {
    std::string line;
    reader.ReadLine(line, 255);
    lines.push_back(std::move(line));
  }
  reader.Close();
  return lines;
}

// One round handles what is pending and returns without waiting. Several rounds give events posted
// by the handlers of an earlier round their turn too.
void LetEventsRun(int times) {
  for (int i = 0; i < times; ++i) QCoreApplication::processEvents();
}

}  // namespace

TFFr_DF::TFFr_DF(QWidget* parent) : QWidget(parent) {
  setObjectName("FFr_DF1");
  auto* root = new QVBoxLayout(this);
  ComboBox1 = Named(new QComboBox(this), "ComboBox1");
  // The position of an entry is the source kind itself: GetInfo stores the index as Kind and other
  // code compares it with kSourceFile and kSourceESignal. Entries must therefore keep their
  // places, the reserved ones included, and match the pages below one for one.
  ComboBox1->addItems(
      {"None", "from File", "eSignal", "Reserved", "Reserved", "Reserved", "from Clipboard"});
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  const char* pages[] = {"None",     "From File", "eSignal",       "Reserved",
                         "Reserved", "Reserved",  "from Clibboard"};
  std::array<QWidget*, 7> sheets{};
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    sheets[i] = new QWidget;
    PageControl1->addTab(sheets[i], pages[i]);
  }
  // The kind box chooses the page; the tabs only show which one it is.
  PageControl1->tabBar()->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* file_page = new QHBoxLayout(sheets[1]);
  BitBtn1 = Button(sheets[1], "BitBtn1", "Data Feed File");
  SpeedButton1 = Button(sheets[1], "SpeedButton1", "TZ", "Time Zone");
  Panel3 = Named(new QLabel(sheets[1]), "Panel3");
  file_page->addWidget(BitBtn1);
  file_page->addWidget(SpeedButton1);
  file_page->addWidget(Panel3);
  auto* feed_page = new QHBoxLayout(sheets[2]);
  BitBtn2 = Button(sheets[2], "BitBtn2", "Data Manager");
  feed_page->addWidget(BitBtn2);

  Panel2 = Named(new QWidget(this), "Panel2");
  auto* symbol = new QGridLayout(Panel2);
  Edit1 = Named(new QLineEdit(Panel2), "Edit1");
  ComboBox2 = Named(new QComboBox(Panel2), "ComboBox2");
  Label5 = Named(new QLabel(Panel2), "Label5");
  Label4 = Named(new QLabel("Amount of Bars", Panel2), "Label4");
  SpinEdit1 = NamedSpin(Panel2, "SpinEdit1", 1, 500'000, 1000);
  symbol->addWidget(new QLabel("Symbol", Panel2), 0, 0);
  symbol->addWidget(Edit1, 0, 1);
  symbol->addWidget(new QLabel("Bar", Panel2), 1, 0);
  symbol->addWidget(ComboBox2, 1, 1);
  symbol->addWidget(Label5, 1, 2);
  symbol->addWidget(Label4, 2, 0);
  symbol->addWidget(SpinEdit1, 2, 1);
  root->addWidget(ComboBox1);
  root->addWidget(PageControl1);
  root->addWidget(Panel2);

  // The frame sets its own parts first and calls the owner afterwards, so the owner's settings for
  // the same parts have the last word.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int kind) {
    KindChanged(kind);
    if (OnKindChange) OnKindChange();
  });
  // textEdited comes from the user's typing and not from setText, so this handler does not call
  // itself. The cursor is put back because setText moves it to the end, which would disturb typing
  // in the middle of a symbol.
  connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& text) {
    const int at = Edit1->cursorPosition();
    Edit1->setText(text.toUpper());
    Edit1->setCursorPosition(at);
  });
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] {
    // While FillIntervals empties the box the text is empty too; a negative index then clears the
    // caption instead of reading outside the table.
    const int index = pendrel::FeedIntervalIndex(FromQt(ComboBox2->currentText()));
    Label5->setText(index >= 0
                        ? ToQt(pendrel::BarSizeTable()[static_cast<std::size_t>(index)].Caption)
                        : QString());
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { ChooseFeedFile(); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { EditTimeZone(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    if (OnDataManager) OnDataManager();
  });
  // Called after the connections, so that choosing "D" also fills Label5. The kind box had its
  // first entry before it was connected, and so KindChanged is called by hand.
  FillIntervals();
  KindChanged(0);
}

// The kind is forced into the page range, so -1 (no selection) shows page 0. The symbol panel
// needs both the owner's permission and the eSignal source.
void TFFr_DF::KindChanged(int kind) {
  PageControl1->setCurrentIndex(std::clamp(kind, 0, PageControl1->count() - 1));
  Panel2->setVisible(symbol_panel_visible_ && kind == pendrel::kSourceESignal);
}

// Table entries without a feed code are left out, so a position in the box is not a position in
// the table; look-ups go by text for that reason. Refilling also puts the choice back to "D".
void TFFr_DF::FillIntervals() {
  ComboBox2->clear();
  for (const auto& size : pendrel::BarSizeTable())
    if (*size.FeedCode != '\0') ComboBox2->addItem(size.FeedCode);
  ComboBox2->setCurrentIndex(ComboBox2->findText("D"));
}

void TFFr_DF::LoadInfo(const pendrel::TDataFeed_Info& info) {
  // The whole description is kept, because some of its fields, such as FromFile, have no control
  // here; GetInfo starts from this copy and hands them back unchanged.
  Info = info;
  // Signals are held back so that loading does not count as a choice by the user and OnKindChange
  // is not called; the frame's own update is made directly afterwards.
  ComboBox1->blockSignals(true);
  ComboBox1->setCurrentIndex(std::clamp(info.Kind, 0, ComboBox1->count() - 1));
  ComboBox1->blockSignals(false);
  KindChanged(ComboBox1->currentIndex());
  Edit1->setText(ToQt(info.Symbol));
  const int interval = ComboBox2->findText(ToQt(info.Interval));
  // An interval that the box does not offer falls back to "D".
  ComboBox2->setCurrentIndex(interval >= 0 ? interval : ComboBox2->findText("D"));
  SpinEdit1->setValue(info.BarAmount);
  ShowFileName();
}

pendrel::TDataFeed_Info TFFr_DF::GetInfo() const {
  pendrel::TDataFeed_Info info = Info;
  info.Kind = ComboBox1->currentIndex();
  // Symbol and interval are cut to the length limit of a source description, whatever was typed.
  info.Symbol = FromQt(Edit1->text()).substr(0, pendrel::kDataSourceShortMax);
  info.Interval = FromQt(ComboBox2->currentText()).substr(0, pendrel::kDataSourceShortMax);
  info.BarAmount = SpinEdit1->value();
  return info;
}

// The flags are kept as well as applied, because KindChanged asks again for the symbol panel's
// permission at each change of kind.
void TFFr_DF::SetVisibleParts(bool data_manager, bool symbol_panel) {
  data_manager_visible_ = data_manager;
  symbol_panel_visible_ = symbol_panel;
  BitBtn2->setVisible(data_manager);
  Panel2->setVisible(symbol_panel && ComboBox1->currentIndex() == pendrel::kSourceESignal);
}

void TFFr_DF::ShowFileName() {
  const std::string name = BareName(Info.FromFile.FileName);
  Panel3->setText(name.empty() ? QString("No file") : ToQt(name));
  Panel3->setStyleSheet(name.empty() ? "color: silver;" : "color: green;");
}

std::string TFFr_DF::SourceShortText() const {
  const pendrel::TDataFeed_Info info = GetInfo();
  if (info.Kind == pendrel::kSourceFile) return BareName(info.FromFile.FileName);
  if (info.Kind == pendrel::kSourceESignal) return info.Symbol;
  return {};
}

// The hook may be unset, and it returns false when nothing was chosen; in both cases the present
// file stays. Only the file part is taken over, so symbol and interval keep their values.
void TFFr_DF::ChooseFeedFile() {
  const auto& choose = pendrel::MainWindowPriceHooks().ChooseDataSource;
  if (!choose || !choose()) return;
  Info.FromFile = pendrel::ChosenDataSource().FromFile;
  ShowFileName();
}

void TFFr_DF::EditTimeZone() {
  if (!TimeSet) return;
  // A reference to the program's own chart record, not a copy. The history takes its latitude and
  // longitude from there, but not before the questions were accepted.
  pendrel::TBirthData& place = pendrel::ProgramCharts()[kChartOfMarket].BirthData;
  // The same questions and answers as the price importers ask them; the
  // trading start matters only for intraday bars.
  if (!TimeSet->AskMarketLocation(place, !TimeSet->IsIntraday())) return;
  TimeSet->DLatitude = place.Latitude;
  TimeSet->DLongitude = place.Longitude;
}

TWW_DataFeed::TWW_DataFeed(QWidget* parent) : TForm(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("TWW_DataFeed");
  setWindowTitle("Data Feeding");
  auto* root = new QVBoxLayout(this);
  Gauge1 = Named(new QProgressBar(this), "Gauge1");
  Gauge1->setStyleSheet("QProgressBar::chunk { background-color: red; }");
  Gauge1->setRange(0, 100);
  GroupBox1 = Named(new QGroupBox("Status", this), "GroupBox1");
  auto* status = new QHBoxLayout(GroupBox1);
  BitBtn1 = Button(GroupBox1, "BitBtn1", "Break");
  BitBtn1->hide();
  Panel4 = Named(new QLabel(GroupBox1), "Panel4");
  status->addWidget(Panel4);
  status->addWidget(BitBtn1);
  GroupBox2 = Named(new QGroupBox("Real Time", this), "GroupBox2");
  auto* real_time = new QGridLayout(GroupBox2);
  SpeedButton1 = Button(GroupBox2, "SpeedButton1", "Active");
  SpeedButton2 = Button(GroupBox2, "SpeedButton2", "Non Active");
  for (QPushButton* b : {SpeedButton1, SpeedButton2}) {
    b->setCheckable(true);
    // The two buttons share a parent, so checking one releases the other.
    b->setAutoExclusive(true);
  }
  SpeedButton2->setChecked(true);
  SpinEdit1 = NamedSpin(GroupBox2, "SpinEdit1", 0, 10'000, 5);
  CheckBox_LBC_Last_Bar =
      Named(new QCheckBox("Set LBC on last bar", GroupBox2), "CheckBox_LBC_Last_Bar");
  CheckBox1 = Named(new QCheckBox("Auto scale", GroupBox2), "CheckBox1");
  GroupBox4 = Named(new QGroupBox("Margins (in bar)", GroupBox2), "GroupBox4");
  auto* margins = new QHBoxLayout(GroupBox4);
  SpinEdit2 = NamedSpin(GroupBox4, "SpinEdit2", 1, 10'000, 100);
  SpinEdit3 = NamedSpin(GroupBox4, "SpinEdit3", 1, 10'000, 100);
  margins->addWidget(new QLabel("left", GroupBox4));
  margins->addWidget(SpinEdit2);
  margins->addWidget(new QLabel("right", GroupBox4));
  margins->addWidget(SpinEdit3);
  real_time->addWidget(SpeedButton1, 0, 0);
  real_time->addWidget(SpeedButton2, 0, 1);
  real_time->addWidget(new QLabel("Interval", GroupBox2), 1, 0);
  real_time->addWidget(SpinEdit1, 1, 1);
  real_time->addWidget(CheckBox_LBC_Last_Bar, 2, 0, 1, 2);
  real_time->addWidget(CheckBox1, 3, 0, 1, 2);
  real_time->addWidget(GroupBox4, 4, 0, 1, 2);
  FFr_DF1 = new TFFr_DF(this);
  CheckBox2 = Named(new QCheckBox("Close eSignal", this), "CheckBox2");
  BitBtnStop = Button(this, "BitBtnStop", "Stop", "Close e-Signal data feed");
  BitBtnPreviewDFFile = Button(this, "BitBtnPreviewDFFile", "?", "Preview Data Feed File");
  auto* feed_row = new QHBoxLayout;
  feed_row->addWidget(CheckBox2);
  feed_row->addWidget(BitBtnStop);
  feed_row->addWidget(BitBtnPreviewDFFile);
  root->addWidget(Gauge1);
  root->addWidget(GroupBox1);
  root->addWidget(GroupBox2);
  root->addWidget(FFr_DF1);
  root->addLayout(feed_row);

  // Timer2 starts switched off, because SetRealTime turns it on. Timer1 may tick before a history
  // is set; Timer1Timer then returns at once.
  auto timer = [this](const char* name, int interval, bool enabled) {
    auto* t = Named(new pendrel::platform::TTimer(this), name);
    t->SetInterval(interval);
    t->SetEnabled(enabled);
    return t;
  };
  Timer1 = timer("Timer1", 500, true);
  Timer2 = timer("Timer2", 5000, false);
  Timer3 = timer("Timer3", 5000, true);
  Timer4 = timer("Timer4", 500, true);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer2->OnTimer = [this] { Timer2Timer(); };
  Timer4->OnTimer = [this] { Timer4Timer(); };

  // Window creation.
  FFr_DF1->SetVisibleParts(true, true);
  FFr_DF1->FillIntervals();
  // Begins with the frame's present description, so the fields not named here keep their defaults.
  // FormShow replaces it when a history is set.
  pendrel::TDataFeed_Info start = FFr_DF1->GetInfo();
  start.Kind = pendrel::kSourceESignal;
  start.Symbol = "$INDU";
  start.Interval = "D";
  FFr_DF1->LoadInfo(start);
  FFr_DF1->OnKindChange = [this] { KindChanged(); };
  FFr_DF1->OnDataManager = [this] { DataManager(); };
  // Both files are removed before this window writes its own: FormShow and ConnectFeed write the
  // command file, SetRealTime and the destructor the hide file.
  pendrel::DeleteFileIfExists(pendrel::FeederCommandFile());
  pendrel::DeleteFileIfExists(pendrel::FeederHideFile());
  // The feeder's codes arrive from the event loop like posted messages.
  feeder_ = std::make_unique<pendrel::platform::TMessageSocketServer>(
      "feeder", [this](std::int64_t code, std::int64_t value) {
        // Only the feeder's own codes; the value is an int-sized argument.
        if (!pendrel::IsFeederCode(code)) return;
        // A value outside the 32-bit range is held at its end: 5,000,000,000 becomes
        // 2,147,483,647.
        FeederMessage(code, std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
      });
  feeder_->Listen();
  pendrel::DataFeedWindowState() = 1;

  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SetRealTime(true); });
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { SetRealTime(false); });
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] {
    // A new interval takes effect at once on a running real-time refresh and, for eSignal, on the
    // downloader's own pacing.
    Timer2->SetInterval(RefreshPeriod());
    if (Downloader && FFr_DF1->ComboBox1->currentIndex() == pendrel::kSourceESignal)
      Downloader->ThrottleMs = RefreshPeriod();
  });
  // Reports changes only; FormShow sets the state the group starts with.
  connect(CheckBox1, &QCheckBox::toggled, GroupBox4, &QWidget::setVisible);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BreakFlag = 1; });
  connect(BitBtnStop, &QPushButton::clicked, this, [this] { DisconnectFeed(); });
  connect(BitBtnPreviewDFFile, &QPushButton::clicked, this, [this] { PreviewFeedFile(); });
}

// The window pointer still names this window here, since a QPointer is cleared in the base
// destructors. Events get their turn while feeder_ and Downloader still exist, as a waiting feeder
// code may use the window's members; both are released after that.
TWW_DataFeed::~TWW_DataFeed() {
  // The price-file window's feed items go off with the program's window.
  if (pendrel::DataFeedWindow() == this) pendrel::DataFeedHooks() = {};
  pendrel::WriteFeederHideFile();
  LetEventsRun(2);
  pendrel::DataFeedWindowState() = 2;
  feeder_.reset();
  Downloader.reset();
}

std::string TWW_DataFeed::FeederAddress() const {
  return feeder_ ? feeder_->SocketName() : std::string();
}

void TWW_DataFeed::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  FormShow();
}

void TWW_DataFeed::FormShow() {
  GroupBox4->setVisible(CheckBox1->isChecked());
  BreakFlag = 0;
  // The loaded description is also noted as the last one written, so the next tick of Timer1 does
  // not take it for a change from elsewhere.
  if (TimeSet) {
    FFr_DF1->LoadInfo(TimeSet->DataSource);
    written_ = TimeSet->DataSource;
    has_written_ = true;
  }
  // Written at each showing, so the file holds the name of the socket this window listens on.
  pendrel::WriteFeederCommandFile(FeederAddress());
  KindChanged();
}

// The preview button needs a file source of FileKind 0; PreviewFeedFile applies the same test
// again before it opens anything.
void TWW_DataFeed::KindChanged() {
  const int kind = FFr_DF1->ComboBox1->currentIndex();
  FFr_DF1->Panel2->setVisible(kind == pendrel::kSourceESignal);
  BitBtnStop->setVisible(kind == pendrel::kSourceESignal);
  CheckBox2->setVisible(kind == pendrel::kSourceESignal);
  BitBtnPreviewDFFile->setVisible(kind == pendrel::kSourceFile &&
                                  FFr_DF1->Info.FromFile.FileKind == 0);
}

// Matches in two directions. If DataSource differs from written_, somebody else has changed it,
// and the frame loads it first; then the frame's content is written back. With written_ at symbol
// "A" and DataSource now at "B", the frame turns to "B". With both at "A" and "C" typed in the
// frame, DataSource turns to "C".
void TWW_DataFeed::Timer1Timer() {
  if (!TimeSet) return;
  // Connecting is offered while the feed is not ready, and stopping once it is.
  FFr_DF1->BitBtn2->setEnabled(FeedReady == 0);
  BitBtnStop->setEnabled(FeedReady == 1);
  pendrel::TDataFeed_Info& source = TimeSet->DataSource;
  // A description set elsewhere (before the first tick, or since the last
  // one) is not overwritten by the frame's older one: the frame follows it.
  if (!has_written_ || !(source == written_)) {
    FFr_DF1->LoadInfo(source);
    KindChanged();
  }
  source = FFr_DF1->GetInfo();
  source.FeedFileName =
      pendrel::ProgramFilePath("Temp") + pendrel::FeedTextFileName(source.Symbol, source.Interval);
  // Noted after the file name has been set, since the comparison at the next tick covers the whole
  // description.
  written_ = source;
  has_written_ = true;
  const std::string text = pendrel::DataSourceText(source);
  setWindowTitle(ToQt("Data Feeding :(" + text + ")"));
  // A file source needs just a description that is not empty; eSignal must also be ready and
  // connected.
  const bool usable = !pendrel::DataSourceIsEmpty(source) &&
                      (source.Kind != pendrel::kSourceESignal || (FeedReady && FeedConnected));
  TimeSet->SourceUsable = usable;
  // A pressed button alone does not turn real time on: when the source stops being usable, the
  // history is told "RT OFF" though the button stays down.
  TimeSet->RealTimeOn = usable && SpeedButton1->isChecked();
  TimeSet->RealTimeStatus =
      ((TimeSet->RealTimeOn ? "RT ON " : "RT OFF ") + text).substr(0, pendrel::kDataSourceShortMax);
  // Real time continues an existing history, so the buttons stay disabled until there are bars.
  const bool switchable = usable && TimeSet->BarCount() > 0;
  SpeedButton1->setEnabled(switchable);
  SpeedButton2->setEnabled(switchable);
  FFr_DF1->ShowFileName();
}

// Asks for the status twice a second, and just while eSignal is the chosen source. State 1 sets
// both flags, and other states except -1 clear them.
void TWW_DataFeed::Timer4Timer() {
  if (FFr_DF1->ComboBox1->currentIndex() != pendrel::kSourceESignal) return;
  std::string text;
  const std::int32_t state = pendrel::TEsignalDownloader::StatusText(text, 255);
  Panel4->setText(ToQt(text));
  // Without a status server (no eSignal back end) only the outside
  // feeder's codes say whether the feed is ready.
  if (state == -1) return;
  FeedReady = FeedConnected = state == 1 ? 1 : 0;
}

// The percentage comes from outside and is brought into the gauge's range, so -5 shows as 0. The
// gauge is hidden at 100.
void TWW_DataFeed::ShowProgress(std::int64_t percent) {
  Gauge1->setValue(static_cast<int>(std::clamp<std::int64_t>(percent, 0, 100)));
  Gauge1->setVisible(percent != 100);
}

// First passes the code on as kFeedProgressMessage, which lets an open symbol dialog follow the
// download, and then updates this window's own state.
void TWW_DataFeed::FeederMessage(std::int64_t code, std::int64_t value) {
  pendrel::platform::BroadcastUserMessage(pendrel::kFeedProgressMessage,
                                          static_cast<std::intptr_t>(code),
                                          static_cast<std::intptr_t>(value));
  switch (code) {
    case pendrel::kFeederStarted: {
      FeedReady = 1;
      // The start code's value says whether the feed is connected: 0 means ready but not
      // connected.
      FeedConnected = value != 0 ? 1 : 0;
      std::string text;
      const bool ready = pendrel::TEsignalDownloader::StatusText(text, 255) == 1;
      if (!ready && FeedReady && FeedConnected) BringApplicationToFront();
      // CloseDone makes this happen once: later start codes do not try to close the window again,
      // even if the box is checked afterwards.
      if (ready && CloseDone == 0) {
        // Only a window of this program can be asked to close.
        if (CheckBox2->isChecked()) pendrel::CloseWindowByTitle("eSignal");
        CloseDone = 1;
      }
      break;
    }
    case pendrel::kFeederProgress:
      ShowProgress(value);
      break;
    case pendrel::kFeederFinished:
      Finished = 1;
      break;
    case pendrel::kFeederNewData:
      // New data matters only for this window's own feed number and while real time is on; it then
      // asks for a refresh without waiting for Timer2.
      if (value == FeedNumber && SpeedButton1->isChecked())
        pendrel::platform::BroadcastUserMessage(pendrel::kRefreshFromSourceMessage, 0, 0);
      break;
    case pendrel::kFeederNotReady:
      FeedReady = FeedConnected = 0;
      break;
    default:
      break;
  }
}

// The two messages must stay apart. kFeederMessage brings a new code and goes to FeederMessage,
// while kFeedProgressMessage is what FeederMessage itself broadcasts. Sending the second one there
// too would make it broadcast without end.
bool TWW_DataFeed::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == pendrel::kFeederMessage) {
    if (pendrel::IsFeederCode(arg1)) FeederMessage(arg1, arg2);
    return true;
  }
  if (message == pendrel::kFeedProgressMessage) {
    if (arg1 == pendrel::kFeederProgress) {
      ShowProgress(arg2);
      Panel4->setText(QString("Downloaded %1%").arg(static_cast<qint64>(arg2)));
    }
    return true;
  }
  return TForm::UserMessage(message, arg1, arg2);
}

std::int32_t TWW_DataFeed::RefreshPeriod() const {
  return pendrel::RefreshPeriodMs(SpinEdit1->value());
}

// Falls back to 1000 bars without a history. The pendrel:: in the call is needed: the bare name
// would find this method and not the free function.
std::int32_t TWW_DataFeed::BarsToRequest() const {
  if (!TimeSet) return 1000;
  return pendrel::BarsToRequest(CountMode, FFr_DF1->SpinEdit1->value(), *TimeSet,
                                FromQt(FFr_DF1->ComboBox2->currentText()), pendrel::ChartNow());
}

// Lines and file_name are emptied before anything can return, so a caller sees an empty name when
// there was no download. CountMode must be set before BarsToRequest, which reads it.
void TWW_DataFeed::DownloadFromList(std::uint8_t mode, std::string& file_name) {
  Lines.clear();
  file_name.clear();
  CountMode = mode;
  if (!Downloader || FFr_DF1->ComboBox1->currentIndex() != pendrel::kSourceESignal) return;
  const auto& program = pendrel::PriceProgram();
  // Without a specific time window, the flag is 0 and both time limits are passed as -1.
  const bool window = program.ESignalUseSpecificTime;
  Downloader->Setup(FromQt(FFr_DF1->Edit1->text()), FromQt(FFr_DF1->ComboBox2->currentText()),
                    RefreshPeriod(), window ? 1 : 0, window ? program.ESignalTimeFrom : -1,
                    window ? program.ESignalTimeTill : -1);
  Downloader->Request(BarsToRequest());
  // Lets events that are already waiting run before the live data is released and the bars are
  // read.
  LetEventsRun(9);
  Downloader->ReleaseLive();
  Lines = pendrel::FeedBarLines(Downloader->Bars);
  // The marker stands in for a file name and tells the caller that the text is in Lines, not on
  // disk.
  if (!Lines.empty()) file_name = pendrel::kFeedLinesMarker;
}

// Switching on notes the bar count of that moment and, for eSignal, requests the bars at once
// instead of waiting for the first tick. Switching off sets the count to -1, writes the hide file
// and releases live data.
void TWW_DataFeed::SetRealTime(bool active) {
  const bool esignal = FFr_DF1->ComboBox1->currentIndex() == pendrel::kSourceESignal;
  if (active) {
    ActiveBarCount = TimeSet ? TimeSet->BarCount() : 0;
    CountMode = 1;
    if (esignal && Downloader) {
      Panel4->setText("Downloading...");
      Downloader->Request(BarsToRequest());
      Panel4->clear();
    }
  } else {
    ActiveBarCount = -1;
    pendrel::WriteFeederHideFile();
    if (Downloader) Downloader->ReleaseLive();
  }
  // The period is set before the timer starts, so the first tick already follows the chosen
  // interval.
  Timer2->SetInterval(RefreshPeriod());
  Timer2->SetEnabled(active);
}

// Checking a button from code does not raise clicked, so SetRealTime has to be called here
// directly.
void TWW_DataFeed::StopRealTime() {
  Timer2->SetEnabled(false);
  SpeedButton2->setChecked(true);
  SetRealTime(false);
}

// Makes the next refresh start afresh: the feed's text file is deleted before the windows are
// asked to reload, so they cannot read the old text again.
void TWW_DataFeed::Timer2Timer() {
  if (!TimeSet) return;
  pendrel::TDataFeed_Info& source = TimeSet->DataSource;
  if (source.Kind != pendrel::kSourceFile && source.Kind != pendrel::kSourceESignal) return;
  // The name keeps only "$", digits, letters and "_": it stays in "Temp".
  source.FeedFileName =
      pendrel::ProgramFilePath("Temp") + pendrel::FeedTextFileName(source.Symbol, source.Interval);
  // The file name may just have changed; without this, Timer1Timer would take the difference for a
  // description set elsewhere and load it.
  if (has_written_) written_ = source;
  pendrel::DeleteFileIfExists(source.FeedFileName);
  pendrel::platform::BroadcastUserMessage(pendrel::kRefreshFromSourceMessage, 0, 2);
}

// An old downloader is released before the status server and the new downloader are made, so two
// do not exist side by side.
void TWW_DataFeed::ConnectFeed() {
  if (FFr_DF1->ComboBox1->currentIndex() != pendrel::kSourceESignal) return;
  Downloader.reset();
  pendrel::TEsignalDownloader::CreateStatusServer();
  Downloader = std::make_unique<pendrel::TEsignalDownloader>();
  Downloader->Connect();
  pendrel::WriteFeederCommandFile(FeederAddress());
  BringApplicationToFront();
}

// Undoes ConnectFeed in reverse order. Real time stops first, because that still uses Downloader
// to release live data; then the downloader goes, and the status server last.
void TWW_DataFeed::DisconnectFeed() {
  StopRealTime();
  if (FFr_DF1->ComboBox1->currentIndex() != pendrel::kSourceESignal) return;
  Downloader.reset();
  pendrel::TEsignalDownloader::FreeStatusServer();
  BringApplicationToFront();
}

void TWW_DataFeed::DataManager() {
  // Must come first, since ConnectFeed does nothing for another source.
  FFr_DF1->ComboBox1->setCurrentIndex(pendrel::kSourceESignal);
  QPointer<TWW_MergeText1> note;
  pendrel::ShowAdvisorNote("Wait a bit while Data Manager being downloaded...", note);
  ConnectFeed();
  pendrel::CloseAdvisorNote(note);
}

void TWW_DataFeed::PreviewFeedFile() {
  const pendrel::TDataFeed_Info info = FFr_DF1->GetInfo();
  if (info.Kind != pendrel::kSourceFile || info.FromFile.FileKind != 0) return;
  const std::string& file = info.FromFile.FileName;
  std::error_code ec;
  // With an error code passed in, a file system error gives false instead of an exception, and a
  // missing file simply shows nothing.
  if (file.empty() || !std::filesystem::is_regular_file(pendrel::platform::NativePath(file), ec))
    return;
  pendrel::ShowInfoPopup("File: " + file, FileLines(file), "");
}

TWW_DataFeed_Open::TWW_DataFeed_Open(QWidget* parent) : TQoraFontForm(parent, Qt::Dialog) {
  setObjectName("TWW_DataFeed_Open");
  setWindowTitle("Get Symbol");
  auto* root = new QVBoxLayout(this);
  auto* status = Named(new QGroupBox("Status", this), "GroupBox1");
  auto* status_box = new QVBoxLayout(status);
  RichEdit1 = Named(new QTextEdit(status), "RichEdit1");
  RichEdit1->setReadOnly(true);
  status_box->addWidget(RichEdit1);
  Panel1 = Named(new QWidget(this), "Panel1");
  auto* wait = new QHBoxLayout(Panel1);
  Gauge1 = Named(new QProgressBar(Panel1), "Gauge1");
  Gauge1->setRange(0, 100);
  BitBtn3 = Button(Panel1, "BitBtn3", "Break");
  Panel2 = Named(new QLabel("Wait 1-20 sec ...", Panel1), "Panel2");
  wait->addWidget(Gauge1);
  wait->addWidget(BitBtn3);
  wait->addWidget(Panel2);
  Panel1->hide();
  FFr_DF1 = new TFFr_DF(this);
  // Only the symbol panel: the source stays the data-feed window's.
  FFr_DF1->SetVisibleParts(false, true);
  FFr_DF1->ComboBox1->hide();
  FFr_DF1->PageControl1->hide();
  // Starts with the data-feed window's description; without that window the frame keeps its own
  // defaults.
  if (TWW_DataFeed* feed = pendrel::DataFeedWindow()) FFr_DF1->LoadInfo(feed->FFr_DF1->GetInfo());
  auto* buttons = new QHBoxLayout;
  OkButton = Button(this, "BitBtn1", "OK");
  CancelButton = Button(this, "BitBtn2", "Cancel");
  buttons->addStretch();
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  root->addWidget(status);
  root->addWidget(Panel1);
  root->addWidget(FFr_DF1);
  root->addLayout(buttons);
  connect(OkButton, &QPushButton::clicked, this, [this] {
    // The whole download runs before the dialog ends, so Result is filled by the time
    // GetSymbolLines reads it.
    OkClick();
    pendrel::FinishModal(*this, pendrel::platform::mrOk);
  });
  connect(CancelButton, &QPushButton::clicked, this, [this] {
    Result.clear();
    pendrel::FinishModal(*this, pendrel::platform::mrCancel);
  });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BreakClick(); });
}

// Not tied to the show event: GetSymbolLines calls it before the modal run and after HideAmount is
// set. The description is read before FillIntervals refills the box, which sets the interval to
// "D".
void TWW_DataFeed_Open::FormShow() {
  const pendrel::TDataFeed_Info info = FFr_DF1->GetInfo();
  FFr_DF1->FillIntervals();
  FFr_DF1->Edit1->setText(ToQt(info.Symbol));
  FFr_DF1->Label4->setVisible(HideAmount == 0);
  FFr_DF1->SpinEdit1->setVisible(HideAmount == 0);
  Result.clear();
}

// Without a data-feed window Result stays empty; the dialog still ends with OK, and the caller
// gets no lines.
void TWW_DataFeed_Open::OkClick() {
  Panel1->show();
  RichEdit1->clear();
  Result.clear();
  TWW_DataFeed* feed = pendrel::DataFeedWindow();
  if (feed) {
    // DownloadFromList reads symbol, interval and bar amount from the feed window's own frame, so
    // the choices made here must be copied there first.
    feed->FFr_DF1->LoadInfo(FFr_DF1->GetInfo());
    std::string file_name;
    feed->DownloadFromList(0, file_name);
    // The marker means that the lines are in the feed window's memory; another name that is not
    // empty is read as a text file.
    if (file_name == pendrel::kFeedLinesMarker) {
      Result = feed->Lines;
    } else if (!file_name.empty()) {
      Result = FileLines(file_name);
    }
  }
  Panel1->hide();
}

// Just leaves a request to stop with the downloader; the lines are still collected by
// DownloadFromList.
void TWW_DataFeed_Open::BreakClick() {
  BreakFlag = 1;
  if (TWW_DataFeed* feed = pendrel::DataFeedWindow())
    if (feed->Downloader) feed->Downloader->StopRequested = 1;
}

// Follows the codes that FeederMessage broadcasts, which lets the gauge move while OkClick is
// still at work. Other messages go to the base form.
bool TWW_DataFeed_Open::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message != pendrel::kFeedProgressMessage)
    return TQoraFontForm::UserMessage(message, arg1, arg2);
  if (arg1 == pendrel::kFeederProgress)
    Gauge1->setValue(static_cast<int>(std::clamp<std::intptr_t>(arg2, 0, 100)));
  if (arg1 == 10) RichEdit1->append("Try to download " + FFr_DF1->Edit1->text());
  if (arg1 == pendrel::kFeederFinished) {
    FinishedFlag = 1;
    RichEdit1->append("Finished!");
  }
  return true;
}

namespace pendrel {

// The pointer turns null by itself when the window is deleted, so the functions below test it
// before each use instead of being told.
QPointer<TWW_DataFeed>& DataFeedWindow() {
  static QPointer<TWW_DataFeed> window;
  return window;
}

// 0 until a window has been made, 1 while it exists, 2 once it has been destroyed.
std::uint8_t& DataFeedWindowState() {
  static std::uint8_t state = 0;
  return state;
}

TWW_DataFeed* CreateDataFeedWindow(TTime_Set* history) {
  // The window is made once; a later call gives the existing one another history.
  if (!DataFeedWindow()) DataFeedWindow() = new TWW_DataFeed();
  DataFeedWindow()->TimeSet = history;
  // What the price-file window's feed items ask of this window.
  TDataFeedHooks& hooks = DataFeedHooks();
  hooks.Ready = [] { return DataFeedReady(); };
  hooks.RequestLines = [](bool update, TDataFeedTransfer& transfer) {
    if (!DataFeedWindow()) return false;
    // This runs the symbol dialog. The source is read afterwards, because OkClick has by then put
    // the user's choice into the feed window's frame.
    transfer.Lines = GetSymbolLines(update);
    transfer.Source = DataFeedWindow()->FFr_DF1->GetInfo();
    transfer.SourceText = DataFeedWindow()->FFr_DF1->SourceShortText();
    return !transfer.Lines.empty();
  };
  hooks.RunDataManager = [] {
    if (DataFeedWindow()) DataFeedWindow()->DataManager();
  };
  return DataFeedWindow();
}

// Asks the status server directly and not FeedReady, which the window's timer and feeder codes set
// and which may lag behind.
bool DataFeedReady() {
  if (!DataFeedWindow()) return false;
  std::string text;
  return TEsignalDownloader::StatusText(text, 255) == 1;
}

// An empty result has several causes: no data-feed window, a cancelled dialog, or a download
// without bars. Callers cannot tell them apart.
std::vector<std::string> GetSymbolLines(bool hide_amount) {
  if (!DataFeedWindow()) return {};
  TWW_DataFeed_Open dialog;
  // Set before FormShow, which uses it to show or hide the bar amount.
  dialog.HideAmount = hide_amount ? 1 : 0;
  dialog.FormShow();
  if (platform::ExecModal(dialog) != platform::mrOk) return {};
  return dialog.Result;
}

}  // namespace pendrel
