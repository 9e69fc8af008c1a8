#pragma once
// The price-file window: fills a price history from a text price file or a
// security of a MetaStock folder (the CSI, feed and clipboard sources are
// present and off until they are built), shows what was loaded and hands
// back the interval to show. One window exists at a time; each entry point
// makes it, runs it modally through platform::ExecModal and frees it.
//
// The window is TFF_Open; OpenPriceHistory loads through it and
// OpenPriceHistoryFile chooses a source with it. Its remembered sources,
// portfolio entries and outside feeds, with what it asks of the data-feed
// window, are in download_sources.h.
#include <QFont>
#include <QPointer>
#include <QRect>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "astro_kernel/time/trade_time.h"
#include "platform/forms.h"
#include "price/files/import_layouts.h"
#include "price/files/text_price_files.h"
#include "price/source/data_source.h"
#include "price/source/download_choices.h"
#include "price/ui/download_sources.h"

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTreeView;
class QVBoxLayout;
namespace pendrel {
class TCSI_File;
class TTime_Set;
namespace platform {
class TTimer;
}  // namespace platform
}  // namespace pendrel

// Start and end of the interval the main chart shows, in Julian centuries.
struct THistoryRange {
  double Start = 1e10;
  double End = 1e10;
};

class TFF_Open : public TForm, public pendrel::TDownloadWindow {
  Q_OBJECT

 public:
  explicit TFF_Open(QWidget* parent = nullptr);
  ~TFF_Open() override;

  // The entry points set these before FormShow.
  pendrel::TTime_Set* TimeSet = nullptr;
  QPointer<QWidget> RepaintControl;
  std::string FileToOpen;
  std::string FileToLoad;
  bool StartFeeding = false;
  THistoryRange Range;

  std::array<std::uint8_t, 7> ColumnOrder{1, 2, 3, 4, 5, 6, 7};
  pendrel::TLayoutMatrix Layouts{};
  std::array<std::array<std::string, pendrel::kTimeLayoutCount + 1>, pendrel::kDateLayoutCount + 1>
      LayoutMessages{};
  std::string DataFormatHeader;
  std::string TimeFormatHeader;
  bool LayoutFound = false;
  bool Idle = true;
  bool HistoryChanged = false;
  bool AnalyseLayouts = true;
  pendrel::TDataFeed_Info Source;
  // The interval dragged on the preview; x -10000 while no drag runs.
  QPoint DragStart{-10000, 0};
  QPoint DragEnd{-10000, 0};
  std::string TradeKindText;
  pendrel::TTradeTime DetectedTradeTime;
  // The preview's bars (upper 60 per cent) and time scale (the rest), set
  // at each paint.
  QRect PreviewBarsRect;
  QRect PreviewScaleRect;

  // The window's steps, public so the entry points and tests can run them
  // in the order the toolkit would.
  void FormShow();
  void FormActivate();
  void TimerCounterTimer();
  // Load, Add and the buttons that follow the history and the chosen layout
  // take the state at once: a timer tick that came while the state was
  // different leaves them as the state now is, not until the next tick.
  void UpdateButtons();
  // Load and Add of a file, or of `lines` when given (then no file needed).
  void Load(const std::vector<std::string>* lines = nullptr) override;
  void Add(const std::vector<std::string>* lines = nullptr) override;
  void FillSourceInfo();
  void SetIdle(bool flag);
  void UpdateForecastRange();
  void ShowHistoryInfo();
  void ShowHorizonDates();
  // The mouse on the preview: press, move and release at x (pixels).
  void PreviewMouseDown(QPoint point);
  void PreviewMouseMove(QPoint point);
  void PreviewMouseUp(QPoint point);
  // After a load: offers the trading days and hours the bars show.
  void CheckTradeDays();
  // "Ln": the logarithm of the prices.
  void LogarithmOfPrices();
  // The trading-days dialog on the history's record.
  void EditHistoryTradeDays();
  void PaintPreview(QPainter& painter);
  // The step of the selected bar size (a day when none is) in centuries.
  double SelectedStep() const;
  // The moment under x, linear over Range across the preview.
  double MomentAtX(int x) const;
  // The MetaStock page: the reader started (the grid set up), the folder's
  // securities listed (on every folder change), and the selected one loaded
  // into the history (0 on success).
  void InitMetaStock();
  void ListSecurities();
  std::int32_t ReadSecurity();
  // A result of the MetaStock reader other than 0 and 6, in a message box.
  void ShowMsflError(std::int32_t result);
  // The reader of the CSI page.
  std::unique_ptr<pendrel::TCSI_File> CsiFile;
  // The open MetaStock folder, 255 for none.
  std::uint8_t MsflDirectory = 255;
  std::int32_t SecurityCount = 0;
  std::string SecurityName;
  // The folder shown in the folder tree and the file list ("/"-ended).
  void SetDirectory(const std::string& folder) override;
  // The folder typed into EditFolder; the file chosen in the desktop's file
  // dialog (its folder is shown and the file selected).
  void EditFolderEntered();
  void SpeedButtonBrowseClick();
  const std::string& Directory() const override { return directory_; }
  // Selects the file of that name in the list (letter case ignored); false
  // when the list has none.
  bool SelectFile(const std::string& name) override;
  std::string SelectedFile() const override;
  // Fills the preview and the layout matrix from the selected file (or the
  // lines given) and chooses the layouts, bar size and skip mode found.
  void AnalyseSelectedFile(const std::vector<std::string>* lines = nullptr) override;
  // The selected bar size, -1 for none.
  int SelectedBarSize() const;
  void SetCaption();

  // Remembered sources, portfolio entries and outside feeds.
  pendrel::TDownloadSources& Sources() { return *sources_; }
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;
  // What the sources use of the window besides the steps above.
  TForm& Window() override { return *this; }
  pendrel::TTime_Set* History() const override { return TimeSet; }
  bool IsIdle() const override { return Idle; }
  int SourcePage() const override;
  int SourcePageCount() const override;
  void ShowSourcePage(int page) override;
  void RefreshFileList() override;
  bool SelectSecurity(const std::string& name) override;
  void ShowTransferredHistory() override;

  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  QWidget* TabSheet3;
  QLineEdit* Edit1;
  QListWidget* FileListBox1;
  QPushButton* SpeedButton6;  // All
  QLabel* Label6;
  QPlainTextEdit* Memo1;
  QLabel* Panel6;
  // Shown while the layout analysis runs; a click in the file list then
  // starts no second one.
  QLabel* Panel14;
  QGroupBox* GroupBox1;
  QLabel* Label4;
  QComboBox* ComboBox1;  // date layout
  QLabel* Label5;
  QComboBox* ComboBox3;  // time layout
  QGroupBox* GroupBox6;
  QComboBox* ComboBox4;  // skip mode
  QPushButton* BitBtn7;
  QPushButton* BitBtn6;
  QLabel* Label12;
  QPushButton* BitBtn12;
  QCheckBox* CheckBox5;
  QLabel* Label13;
  QPushButton* BitBtn14;
  QCheckBox* CheckBox3;
  QGroupBox* GroupBox2;
  QSpinBox* SpinEdit2;
  QLabel* Label8;
  QListWidget* SCI_ListBox;
  QLineEdit* Edit2;
  QPushButton* BitBtn17;
  QTableWidget* StrGridEquities;
  QFrame* StatusBar1;
  // Counts and "Ready"; the security or "Not active"; the reading.
  std::array<QLabel*, 3> StatusBar1Panels{};
  QGroupBox* GroupBox4;
  QTreeView* DirectoryListBox1;
  QPushButton* SpeedButton1;  // default folder
  QPushButton* BitBtn18;      // Ln
  // The folder shown in the tree, typed or pasted (Enter opens it), and the
  // desktop's file dialog beside the tree.
  QLineEdit* EditFolder;
  QPushButton* SpeedButtonBrowse;
  QGroupBox* GroupBox7;
  QPushButton* SpeedButton2;
  QComboBox* ComboBox5;
  QPushButton* SpeedButton3;
  QComboBox* ComboBox6;
  QFrame* Panel8;
  QLabel* Label1;
  QComboBox* ComboBox2;  // bar size
  QComboBox* ComboBox7;  // all or last
  QSpinBox* SpinEdit1;
  QTabWidget* PageControl2;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QLabel* Label14;
  QPushButton* BitBtn9;
  QGroupBox* RadioGroup1;
  QRadioButton* RadioButton1;  // 5.49
  QRadioButton* RadioButton2;  // 5,49
  QPushButton* SpeedButton5;
  QPushButton* SpeedButton4;
  QGroupBox* GroupBox5;
  QSpinBox* SpinEdit1Bars;
  QLabel* Label7;
  QLabel* Label10;
  QLabel* Label9;
  QFrame* Panel9;
  QPushButton* SpeedButton9;
  QWidget* PaintBox1;
  QLabel* Label3;
  QPushButton* BitBtn5;
  QPushButton* BitBtn8;
  QLabel* Panel5;
  QFrame* StatusBar2;
  std::array<QLabel*, 3> StatusBar2Panels{};
  QLabel* Panel4;
  QPushButton* BitBtn1;   // Load
  QPushButton* BitBtn13;  // more sources
  QLabel* Panel7;
  QPushButton* BitBtn4;   // Add
  QPushButton* BitBtn16;  // more sources
  QPushButton* BitBtn2;   // exit
  QPushButton* BitBtn3;   // Break
  QPushButton* BitBtn11;
  QPushButton* BitBtn15;
  QPushButton* SpeedButton8;
  QFrame* DF_Panel;
  QPushButton* BitBtn10;
  QMenu* PopupMenu1;
  // Keeps the buttons and the format box up to date and blinks the marks;
  // on the platform clock, so a test moves it by hand.
  pendrel::platform::TTimer* TimerCounter;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The constructor's steps, one control group each, then the handlers.
  void BuildSourcePages(QGridLayout* root);
  void BuildTextFormatGroup(QGridLayout* text);
  void BuildSidePanel(QGridLayout* root);
  void BuildFolderGroups(QVBoxLayout* side);
  void BuildBarGroup(QVBoxLayout* side);
  void BuildHorizonGroup(QVBoxLayout* side);
  void BuildLowerPanel(QGridLayout* root);
  void ConnectFileControls();
  void ConnectButtons();
  void FillFileList();
  void ShowPageContents();
  bool LoadCsiSecurity();
  void ReportResult(std::int32_t result, bool adding, const std::string& file,
                    const std::string& last_line, std::int32_t line_count);
  // How the analysis reads the sample: the history's zone and default
  // time, the window's columns and switches.
  pendrel::TLayoutReading SampleReading() const;
  // "Содержание" when the sample reads by the chosen layouts, its dates and
  // its values with the decimal separator chosen, else what does not.
  void ShowSampleValues();
  // After a load or an add that changed the history: how many bars
  // "Exclude double records" left out, in the status bar.
  void ShowRepeatsLeftOut(bool changed);
  pendrel::TLineImportSettings ImportSettings() const;
  const pendrel::TLayoutCell& SelectedCell() const;
  void RepaintAll();
  void SaveAsText();
  void SaveCloseRecords();
  void WriteWww();
  void FormDestroy();
  void Finish(int result);

  std::string directory_;
  // The lines the last analysis tested.
  std::vector<std::string> sample_lines_;
  QFileSystemModel* folders_ = nullptr;
  std::unique_ptr<pendrel::TDownloadSources> sources_;
};

namespace pendrel {

// Set by a portfolio run before it opens the window for an entry: run once
// when the window is activated (a load it starts then goes on without the
// market dialog), then cleared; also cleared when the window goes.
std::function<void(TFF_Open&)>& OpenDialogActivateHook();
// Set by such a run to close the window at its next timer tick; cleared when
// the window is shown.
bool& OpenDialogCloseRequest();

// Not kept in the options file: the file selected when the window last
// closed, selected again at the next opening.
std::string& LastStockFile();

// Writes the WWW file of a history (path, step in centuries); the window's
// WWW button works only while one is registered.
using WwwFileWriter =
    std::function<bool(const TTime_Set& history, const std::string& path, double step)>;
WwwFileWriter& WwwExportWriter();

// Fills `history` through the window. True when the history was changed or
// the bar size or forecast horizon were; `range` always comes back, and is
// recomputed when the result is true.
bool OpenPriceHistory(const std::string& file_to_load, THistoryRange& range, bool start_feeding,
                      QWidget* repaint_control, const QFont* font, TTime_Set& history);
// Chooses a source without loading it for the caller: true on OK, with
// `source` the chosen description (a text file's name with its folder).
bool OpenPriceHistoryFile(THistoryRange& range, TTime_Set& history, const std::string& file_to_open,
                          TDataFeed_Info& source, const QFont* font);

}  // namespace pendrel
