/*
 * Lets the user put together the list of neural net inputs in a modal window, and pick a ready
 * model from the "Lib" folder in a second dialog. RunCriteriaMaster copies the caller's list into
 * the window's InputList, and copies it back only when the window ends with mrOk. The category
 * handlers run a dialog or a registered hook, change InputList and finish in CategoryDone. The
 * list box is just a picture of InputList, matched by row number, so code that changes InputList
 * has to call FillList afterwards. Dynamic and Profile have to be set before the window runs,
 * since the handlers pass them on.
 */
#include "models/neural/ui/criteria_master.h"

#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/program_files.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/window_services.h"
#include "models/neural/ui/input_generator_dialogs.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/series/per_bar_table.h"
#include "price/ui/form_parts.h"
#include "shell/criteria_sources.h"
#include "shell/run_options.h"
#include "shell/shell_entry_points.h"

using pendrel::Named;
using pendrel::platform::Cp1251;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// The model text handed to the clipboard is cut to this many characters.
constexpr std::size_t kClipboardTextLimit = 5'000'000;

// The literal is turned into code page 1251 bytes first, because ToQt is used here on the
// program's byte strings, not on UTF-8.
QString Ru(std::u8string_view text) {
  return ToQt(Cp1251(text));
}

// Callers join a file name straight onto this result, so it has to end with a separator.
std::string LibraryFolder() {
  return pendrel::ProgramFilePath("Lib");
}

// The library's two pictures: a plain model (0) and a protected one (1).
QIcon ModelPicture(int mark) {
  QPixmap pixmap(16, 16);
  // A new QPixmap has undefined pixels, so it is cleared before the square is drawn.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.setBrush(mark == 1 ? QColor(200, 40, 40) : QColor(40, 160, 40));
  painter.drawRect(2, 2, 11, 11);
  if (mark == 1) painter.drawLine(4, 7, 11, 7);
  return QIcon(pixmap);
}

using pendrel::NewNamedButton;

}  // namespace

// Looks for the first newline-ended line that holds "HEADER=" and returns its text. An unreadable
// file, an empty one and one without such a line all give "No Info".
std::string ModelFileHeader(const std::string& path) {
  std::string bytes;
  if (!pendrel::platform::ReadFileBytes(path, bytes)) return "No Info";
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = bytes.find('\n', start);
    // The last line is read without being looked at.
    if (end == std::string::npos || end + 1 >= bytes.size()) break;
    std::string line = bytes.substr(start, end - start);
    if (line.find("HEADER=") != std::string::npos) {
      // Splitting at the newline leaves the carriage return of a CRLF file on the line. The line
      // cannot be empty here, since the mark was found in it, so back() is valid.
      if (line.back() == '\r') line.pop_back();
      // The mark is 7 characters long: "HEADER=Trend" gives "Trend", while a bare "HEADER=" gives
      // an empty string and not "No Info".
      return line.size() > 7 ? line.substr(7) : std::string();
    }
    start = end + 1;
  }
  return "No Info";
}

// ---- Standard models library -------------------------------------------

TTPD_NN_StandLib::TTPD_NN_StandLib(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("TTPD_NN_StandLib");
  setWindowTitle("Standard Models Library");
  resize(520, 420);
  auto* layout = new QVBoxLayout(this);
  Panel1 = Named(new QLabel(this), "Panel1");
  Panel1->setFrameShape(QFrame::Panel);
  layout->addWidget(Panel1);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Action", this));
  ComboBox1 = Named(new QComboBox(this), "ComboBox1");
  ComboBox1->addItems({"Replace Events", "Add these Events to current list"});
  row->addWidget(ComboBox1, 1);
  layout->addLayout(row);
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  ListBox1->setStyleSheet(
      "QListWidget::item:selected { background: rgb(0, 0, 255); color: white; }");
  layout->addWidget(ListBox1, 1);
  layout->addWidget(new QLabel("Description", this));
  Memo1 = Named(new QPlainTextEdit(this), "Memo1");
  Memo1->setReadOnly(true);
  layout->addWidget(Memo1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  BitBtn1 = NewNamedButton(this, "BitBtn1", "OK");
  BitBtn2 = NewNamedButton(this, "BitBtn2", "Cancel");
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  layout->addLayout(buttons);
  // A click on the row that is already current does not change the row, and a move by keyboard is
  // not a click, so both signals are needed to keep the description in step.
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(BitBtn2, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrCancel); });
  // Comes last because it writes to the panel, the action box and the list made above.
  LoadLibrary();
}

// FileNames, Headers and ProtectedMarks run parallel to the list rows: entry i of each describes
// row i. They have to be filled together and the list box must not be sorted on its own. With two
// *.HPP and three *.HYP files, rows 0 and 1 are the protected models and rows 2 to 4 the plain
// ones.
void TTPD_NN_StandLib::LoadLibrary() {
  const std::string folder = LibraryFolder();
  Panel1->setText(ToQt(folder + "..."));
  ComboBox1->setCurrentIndex(0);
  // The vectors are emptied before the list box, so a row change sent out by ListBox1->clear()
  // finds no header in ListBox1Click and returns.
  FileNames.clear();
  Headers.clear();
  ProtectedMarks.clear();
  ListBox1->clear();
  for (const std::string& name : pendrel::platform::FindFiles(folder, "*.HPP")) {
    FileNames.push_back(name);
    // A protected model gets a fixed text; its file is not opened for a header.
    Headers.push_back("Protected Model");
    ProtectedMarks.push_back(1);
  }
  for (const std::string& name : pendrel::platform::FindFiles(folder, "*.HYP")) {
    FileNames.push_back(name);
    Headers.push_back(ModelFileHeader(folder + name));
    ProtectedMarks.push_back(0);
  }
  for (std::size_t i = 0; i < FileNames.size(); ++i)
    ListBox1->addItem(new QListWidgetItem(ModelPicture(ProtectedMarks[i]), ToQt(FileNames[i])));
}

// Without a current row the description keeps its last text.
void TTPD_NN_StandLib::ListBox1Click() {
  const int i = ListBox1->currentRow();
  if (i < 0 || i >= static_cast<int>(Headers.size())) return;
  QString text = ToQt(Headers[static_cast<std::size_t>(i)]);
  // A header takes up one line in the file, so its line breaks are written as '^': "Gold^Daily" is
  // shown on two lines.
  text.replace('^', '\n');
  Memo1->setPlainText(text);
}

// Relies on "Replace Events" being the first entry added to the action box; reordering the entries
// would turn replacing into adding.
bool TTPD_NN_StandLib::ReplaceEvents() const {
  return ComboBox1->currentIndex() == 0;
}

void TTPD_NN_StandLib::OkClick() {
  const int i = ListBox1->currentRow();
  // Emptied first, so that Result holds no more than the chosen file. With no current row it stays
  // empty and the dialog still ends with mrOk, which is why ChooseLibraryModel checks the row
  // again.
  Result.Clear();
  if (i >= 0 && i < static_cast<int>(FileNames.size()))
    Result.LoadFromFile(LibraryFolder() + FileNames[static_cast<std::size_t>(i)], "", 0);
  pendrel::FinishModal(*this, pendrel::platform::mrOk);
}

// ---- Criteria master ----------------------------------------------------

TTPD_NN_Inputs::TTPD_NN_Inputs(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("TTPD_NN_Inputs");
  setWindowTitle("Neural Net Criteria Master (NN Inputs)");
  resize(760, 520);
  auto* layout = new QHBoxLayout(this);
  BuildListGroup();
  BuildCategories();
  layout->addWidget(GroupBox1, 3);
  layout->addWidget(GroupBox2, 2);
  Timer1 = new QTimer(this);
  // The poll reads InputList afresh, so a change that sends no signal still reaches the buttons
  // and the counter within half a second.
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer1->start();
  // Has to follow both builders, since it writes to the controls they create.
  ApplyRussianCaptions();
  // Sets the buttons at once instead of leaving them all enabled until the first tick.
  Timer1Timer();
}

void TTPD_NN_Inputs::BuildListGroup() {
  GroupBox1 = Named(new QGroupBox("NN Inputs", this), "GroupBox1");
  auto* box = new QVBoxLayout(GroupBox1);
  ListBox1 = Named(new QListWidget(GroupBox1), "ListBox1");
  // Several rows can be marked together; DeleteClick removes them in one go.
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  box->addWidget(ListBox1, 1);
  Panel1 = Named(new QLabel(GroupBox1), "Panel1");
  Panel1->setFrameShape(QFrame::Panel);
  box->addWidget(Panel1);
  auto* row = new QGridLayout;
  box->addLayout(row);
  ButtonOpen = NewNamedButton(GroupBox1, "ButtonOpen", "Open");
  ButtonSave = NewNamedButton(GroupBox1, "ButtonSave", "Save");
  ButtonDelete = NewNamedButton(GroupBox1, "ButtonDelete", "Delete");
  ButtonDeleteAll = NewNamedButton(GroupBox1, "ButtonDeleteAll", "Del. All");
  ButtonFromClipboard = NewNamedButton(GroupBox1, "ButtonFromClipboard", "from Cl.");
  ButtonFromClipboard->setToolTip("from Events Clipboard");
  ButtonToClipboard = NewNamedButton(GroupBox1, "ButtonToClipboard", "cl->");
  BitBtn1 = NewNamedButton(GroupBox1, "BitBtn1", "OK");
  BitBtn2 = NewNamedButton(GroupBox1, "BitBtn2", "Cancel");
  int i = 0;
  for (QPushButton* b : {ButtonOpen, ButtonSave, ButtonDelete, ButtonDeleteAll, ButtonFromClipboard,
                         ButtonToClipboard, BitBtn1, BitBtn2}) {
    // Four buttons to a row: number 4, ButtonFromClipboard, goes to row 1, column 0, and number 7,
    // BitBtn2, to row 1, column 3.
    row->addWidget(b, i / 4, i % 4);
    ++i;
  }
  SaveMenu = new QMenu(this);
  SaveMenu->setObjectName("SaveMenu");
  SaveMenu->addAction("Save as Events File (*.hyp)", this, [this] { SaveAsEventsFile(false); });
  SaveMenu->addAction("Save as PROTECTED Events File (*.hpp)", this,
                      [this] { SaveAsEventsFile(true); });

  connect(ButtonOpen, &QPushButton::clicked, this, [this] { OpenClick(); });
  connect(ButtonSave, &QPushButton::clicked, this, [this] { SaveClick(); });
  connect(ButtonDelete, &QPushButton::clicked, this, [this] { DeleteClick(); });
  connect(ButtonDeleteAll, &QPushButton::clicked, this, [this] { DeleteAllClick(); });
  connect(ButtonFromClipboard, &QPushButton::clicked, this, [this] { FromClipboardClick(); });
  connect(ButtonToClipboard, &QPushButton::clicked, this, [this] { ToClipboardClick(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(BitBtn2, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrCancel); });
  // The Delete button follows the selection right away, without waiting for the timer.
  connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] { Timer1Timer(); });
}

void TTPD_NN_Inputs::BuildCategories() {
  GroupBox2 = Named(new QGroupBox("NN Inputs Categories", this), "GroupBox2");
  auto* box = new QVBoxLayout(GroupBox2);
  auto group = [&](const char* name, const char* title) {
    auto* g = Named(new QGroupBox(title, GroupBox2), name);
    // The layout installs itself on the group box; the add helper below gets it back through
    // g->layout(), so a group made without it would crash there.
    new QVBoxLayout(g);
    box->addWidget(g);
    return g;
  };
  // Makes a button, puts it at the end of its group and ties it to a member function. The window
  // is passed as self because the lambda captures nothing, and it is also the connection's
  // context, so the connection ends with the window.
  auto add = [](QGroupBox* g, const char* name, const char* text, void (TTPD_NN_Inputs::*click)(),
                TTPD_NN_Inputs* self) {
    QPushButton* b = NewNamedButton(g, name, text);
    g->layout()->addWidget(b);
    QObject::connect(b, &QPushButton::clicked, self, [self, click] { (self->*click)(); });
    return b;
  };
  GroupBoxLibrary = group("GroupBoxLibrary", "Model Library");
  ButtonStandardLibrary = add(GroupBoxLibrary, "ButtonStandardLibrary", "Standard Models Library",
                              &TTPD_NN_Inputs::StandardLibraryClick, this);
  GroupBoxPrice = group("GroupBoxPrice", "Price related events (Fuzzy Logic + OONN) ");
  ButtonAutoregression = add(GroupBoxPrice, "ButtonAutoregression", "Autoregression",
                             &TTPD_NN_Inputs::AutoregressionClick, this);
  ButtonPriceBar = add(GroupBoxPrice, "ButtonPriceBar", "Price Bar Proportions",
                       &TTPD_NN_Inputs::PriceBarClick, this);
  ButtonDivisors =
      add(GroupBoxPrice, "ButtonDivisors", "Divisors", &TTPD_NN_Inputs::DivisorsClick, this);
  ButtonDivisors->setToolTip("Fractal Dynamic");
  ButtonWavelet =
      add(GroupBoxPrice, "ButtonWavelet", "Wavelets", &TTPD_NN_Inputs::WaveletClick, this);
  ButtonWavelet->setToolTip("Regular Wavelet");
  GroupBoxCycles = group("GroupBoxCycles", "Cycles");
  ButtonSpectrum = add(GroupBoxCycles, "ButtonSpectrum", "Extract Cycles from Spectrum",
                       &TTPD_NN_Inputs::SpectrumClick, this);
  ButtonNaturalCycles = add(GroupBoxCycles, "ButtonNaturalCycles", "Natural Cycles",
                            &TTPD_NN_Inputs::NaturalCyclesClick, this);
  ButtonFamModel = add(GroupBoxCycles, "ButtonFamModel", "Astronomical Cycles (FAM Model)",
                       &TTPD_NN_Inputs::FamModelClick, this);
  ButtonFamDetailed = add(GroupBoxCycles, "ButtonFamDetailed", "FAM Detailed",
                          &TTPD_NN_Inputs::FamDetailedClick, this);
  GroupBoxAstrology = group("GroupBoxAstrology", "Astrology");
  ButtonAstrology =
      add(GroupBoxAstrology, "ButtonAstrology", "Astrology", &TTPD_NN_Inputs::AstrologyClick, this);
  GroupBoxFundamentals = group("GroupBoxFundamentals", "Fundamentals");
  // Made without the add helper, which needs a click handler; this button has none and is kept
  // disabled.
  ButtonFundamentals = NewNamedButton(GroupBoxFundamentals, "ButtonFundamentals", "Fundamentals");
  GroupBoxFundamentals->layout()->addWidget(ButtonFundamentals);
  ButtonFundamentals->setEnabled(false);
  box->addStretch();
}

// Writes over the English texts given by the builders. A control not named here keeps its English
// text, as the Divisors, Wavelets and FAM Detailed buttons do, so a new button needs a line here
// as well.
void TTPD_NN_Inputs::ApplyRussianCaptions() {
  setWindowTitle(Ru(u8"Мастер критерий для нейросети"));
  ButtonPriceBar->setToolTip(Ru(u8"Структура ценового бара"));
  GroupBox1->setTitle(Ru(u8"События нейросети"));
  ButtonOpen->setText(Ru(u8"Открыть"));
  ButtonSave->setText(Ru(u8"Сохранить"));
  ButtonDelete->setText(Ru(u8"Удалить"));
  ButtonDeleteAll->setText(Ru(u8"Удалить все"));
  ButtonFromClipboard->setText(Ru(u8"Из буфф. зоны"));
  BitBtn2->setText(Ru(u8"Отмена"));
  GroupBox2->setTitle(Ru(u8"Категории событий нейросети"));
  GroupBoxLibrary->setTitle(Ru(u8"Библиотека моделей"));
  ButtonStandardLibrary->setText(Ru(u8"Библиотека стандартных моделей"));
  GroupBoxPrice->setTitle(Ru(u8"События цены (Fuzzy Logic + Нейросеть) "));
  ButtonAutoregression->setText(Ru(u8"Авторегрессия"));
  ButtonPriceBar->setText(Ru(u8"Пропорции ценового бара"));
  GroupBoxCycles->setTitle(Ru(u8"Циклы"));
  ButtonSpectrum->setText(Ru(u8"Извлечь циклы из Спектрума"));
  ButtonNaturalCycles->setText(Ru(u8"Сезонные циклы"));
  ButtonFamModel->setText(Ru(u8"Астрономические циклы"));
  GroupBoxAstrology->setTitle(Ru(u8"Астрология"));
  ButtonAstrology->setText(Ru(u8"Астрология"));
  GroupBoxFundamentals->setTitle(Ru(u8"Фундаментальные факторы"));
  ButtonFundamentals->setText(Ru(u8"Фундаментальные факторы"));
}

// Runs at each showing, so the run options and the list are read again even if the window is
// reused.
void TTPD_NN_Inputs::showEvent(QShowEvent* event) {
  TAjustXYForm::showEvent(event);
  PrepareShow();
}

// Can be called repeatedly: RunCriteriaMaster calls it before the window opens and showEvent calls
// it again. It sets visibility from the current options and rebuilds the rows, which drops the
// selection.
void TTPD_NN_Inputs::PrepareShow() {
  const bool astro = pendrel::UseAstro();
  ButtonFamModel->setVisible(astro);
  ButtonFamDetailed->setVisible(astro);
  GroupBoxAstrology->setVisible(astro);
  ButtonWavelet->setVisible(pendrel::RunOptions().ShowRegularWaveletInput);
  FillList();
}

// Rebuilds the rows from InputList. DeleteClick passes row numbers on as list indices, so there
// must be one row for each list item, in the same order.
void TTPD_NN_Inputs::FillList() {
  std::vector<std::string> lines;
  InputList.ItemText(lines, ' ');
  ListBox1->clear();
  // The names hold the glyph font's marks (the yes/no mark after a price
  // regression's bars): shown as read in the code page they are letters.
  for (const std::string& line : lines)
    pendrel::platform::SetGlyphCaption(new QListWidgetItem(ListBox1), ListBox1->font(), line);
  // The count may have changed, so the buttons and the counter are brought up to date without
  // waiting for the timer.
  Timer1Timer();
}

void TTPD_NN_Inputs::Timer1Timer() {
  const bool any = InputList.Count() > 0;
  // Deleting depends on the selection alone and stays open for a protected list; saving and
  // copying out do not.
  ButtonDelete->setEnabled(!ListBox1->selectedItems().isEmpty());
  ButtonDeleteAll->setEnabled(any);
  ButtonSave->setEnabled(any && !InputList.ProtectedModel);
  // The clipboard text is the plain model: it would show what the list
  // hides.
  ButtonToClipboard->setEnabled(!InputList.ProtectedModel);
  Panel1->setText(QString::number(InputList.Count()));
}

void TTPD_NN_Inputs::OpenClick() {
  const std::optional<std::string> chosen =
      pendrel::platform::OpenFileDialog("Open", LibraryFolder(), "Events File (*.HYP)");
  if (!chosen || chosen->empty()) return;
  // Cleared only after a file has been chosen, so a cancelled dialog leaves the list alone. The
  // opened file replaces the list and is not added to it.
  InputList.Clear();
  InputList.LoadFromFile(*chosen, "", 0);
  FillList();
}

void TTPD_NN_Inputs::SaveClick() {
  // The button state comes from a poll and may be out of date, so the same conditions are tested
  // again before the menu opens.
  if (InputList.ProtectedModel || InputList.Count() == 0) return;
  SaveMenu->popup(QCursor::pos());
}

// Serves both entries of the save menu. A protected list is refused, as a plain copy would reveal
// the items that the list hides.
void TTPD_NN_Inputs::SaveAsEventsFile(bool protected_form) {
  if (InputList.ProtectedModel) return;
  const std::string folder = LibraryFolder();
  // Creates the folder with any missing parents, so the dialog has a place to start in; an
  // existing folder is left as it is.
  QDir().mkpath(ToQt(folder));
  const std::optional<std::string> chosen = pendrel::platform::SaveFileDialog(
      protected_form ? "Save as PROTECTED Events File" : "Save as Events File", folder,
      protected_form ? "Protected Events File (*.HPP)" : "Events File (*.HYP)");
  if (!chosen || chosen->empty()) return;
  // Asked for only once a file is chosen. The header stays in InputList and is offered again at
  // the next save.
  InputList.HEADER = pendrel::platform::InputBox("Type Model Header", "Header", InputList.HEADER);
  // The extension follows the menu entry and not what was typed: "trend.txt" becomes "trend.HPP"
  // in the protected form. LoadLibrary tells the two kinds apart by extension alone.
  const std::string name = pendrel::ChangeFileExt(*chosen, protected_form ? ".HPP" : ".HYP");
  const bool was_protected = InputList.ProtectedModel;
  // The flag is raised only while the file is written and then put back. If it stayed set, the
  // user's own open list would lose Save and the clipboard after one protected save.
  if (protected_form) InputList.ProtectedModel = true;
  InputList.SaveToFile(name, "");
  InputList.ProtectedModel = was_protected;
}

void TTPD_NN_Inputs::DeleteClick() {
  std::vector<int> rows;
  for (const QListWidgetItem* item : ListBox1->selectedItems()) rows.push_back(ListBox1->row(item));
  if (rows.empty()) return;
  // The row numbers all refer to the list before anything is removed, so they go over in one call.
  // Removing rows 1 and 3 one at a time would move the old row 3 to 2 after the first step.
  InputList.DeleteIndices(rows);
  FillList();
}

void TTPD_NN_Inputs::DeleteAllClick() {
  InputList.Clear();
  FillList();
}

void TTPD_NN_Inputs::FromClipboardClick() {
  // CheckCycleItems is not run here or after opening a file; OkClick does it for both.
  pendrel::PasteFromEventsClipboard(InputList);
  FillList();
}

void TTPD_NN_Inputs::ToClipboardClick() {
  if (InputList.ProtectedModel) return;
  std::string text = InputList.ToText("");
  // The limit is applied to the byte string, before it is converted for the clipboard.
  if (text.size() > kClipboardTextLimit) text.resize(kClipboardTextLimit);
  QGuiApplication::clipboard()->setText(ToQt(text));
}

void TTPD_NN_Inputs::OkClick() {
  // Run once more before closing, since items that were opened or pasted have not been through
  // CategoryDone.
  InputList.CheckCycleItems();
  pendrel::FinishModal(*this, pendrel::platform::mrOk);
}

// The common end of the category handlers. The flag says whether the category finished with a
// result; the rows are rebuilt in either case.
void TTPD_NN_Inputs::CategoryDone(bool added) {
  // A cancelled category leaves the list as it was.
  if (added) InputList.CheckCycleItems();
  FillList();
}

void TTPD_NN_Inputs::StandardLibraryClick() {
  TTPD_NN_StandLib library(this);
  library.setFont(font());
  const bool ok = pendrel::platform::ExecModal(library) == pendrel::platform::mrOk;
  if (ok) {
    // Replacing is clearing followed by the same append that adding uses. The clear waits for
    // mrOk, so Cancel keeps the old list.
    if (library.ReplaceEvents()) InputList.Clear();
    InputList.AppendFrom(library.Result);
  }
  CategoryDone(ok);
}

void TTPD_NN_Inputs::AutoregressionClick() {
  RUR_S50_AddPrice3_PD dialog(this);
  dialog.setFont(font());
  // Set before Execute, so the limit already holds when the dialog opens.
  dialog.SpinEdit2->setMaximum(2);
  CategoryDone(dialog.Execute(InputList));
}

void TTPD_NN_Inputs::PriceBarClick() {
  RUR_S50_AddPrice1_PD dialog(this);
  dialog.setFont(font());
  CategoryDone(dialog.Execute(InputList));
}

void TTPD_NN_Inputs::DivisorsClick() {
  RUR_S50_AddPrice10_PD dialog(this);
  dialog.setFont(font());
  // Without a table the dialog keeps its own MaxBarOfDay.
  if (Dynamic != nullptr) dialog.MaxBarOfDay = Dynamic->History().LongestSessionBars();
  CategoryDone(dialog.Execute(InputList));
}

// TimeTick is the bar length in units of 36525 days, so multiplying by 36525 gives days: a daily
// bar of 1/36525 becomes 1.0, and an hourly one of 1/876600 becomes about 0.0417. Without a table,
// or with a tick of zero or less, the dialog keeps its own BarDays.
void TTPD_NN_Inputs::WaveletClick() {
  RUR_S50_InteractCycles dialog(this);
  dialog.setFont(font());
  // One bar in days, for the shortest overtone of the committee's cycles.
  if (Dynamic != nullptr && Dynamic->History().TimeTick > 0)
    dialog.BarDays = Dynamic->History().TimeTick * 36525.0;
  CategoryDone(dialog.Execute(InputList));
}

void TTPD_NN_Inputs::SpectrumClick() {
  const auto& extract = pendrel::CriteriaSources().ExtractSpectrumCycles;
  pendrel::TEvList extracted;
  // The hook may not be registered, and calling an empty one would fail, so it is tested first; a
  // missing hook counts as a cancel. The result is collected in a separate list, so InputList is
  // touched only on success.
  const bool ok = extract && extract(Dynamic, Profile, extracted);
  if (ok) InputList.AppendFrom(extracted);
  CategoryDone(ok);
}

void TTPD_NN_Inputs::NaturalCyclesClick() {
  TPD_NN_Inputs_Sesonal dialog(this);
  dialog.setFont(font());
  // With no table the data is taken as not intraday.
  dialog.Intraday = Dynamic != nullptr && Dynamic->History().IsIntraday();
  CategoryDone(dialog.Execute(InputList));
}

void TTPD_NN_Inputs::FamModelClick() {
  const auto& run = pendrel::CriteriaSources().RunFamBuilder;
  pendrel::TEvList built;
  // Appending keeps the list protected when either list was.
  int add_to_list = -1;
  const bool ok = run && run(Dynamic, Profile, built, add_to_list, nullptr);
  if (ok) InputList.AppendFrom(built);
  CategoryDone(ok);
}

void TTPD_NN_Inputs::FamDetailedClick() {
  const auto& choose = pendrel::CriteriaSources().RunCriteriaChooser;
  pendrel::TEvList chosen;
  // The same chooser as in AstrologyClick; just the second argument differs, {8} here and empty
  // there.
  const bool ok = choose && choose(chosen, {8});
  if (ok) InputList.AppendFrom(chosen);
  CategoryDone(ok);
}

void TTPD_NN_Inputs::AstrologyClick() {
  const auto& choose = pendrel::CriteriaSources().RunCriteriaChooser;
  pendrel::TEvList chosen;
  const bool ok = choose && choose(chosen, {});
  if (ok) InputList.AppendFrom(chosen);
  CategoryDone(ok);
}

namespace pendrel {

// Works on a copy, so any end other than OK returns false and leaves the caller's inputs
// unchanged. The table and profile may be null as far as Divisors, Wavelets and Natural Cycles go;
// the spectrum and FAM hooks get them as they are.
bool RunCriteriaMaster(TEvList& inputs, TFindDynamic* table, TPredictorProfile* profile,
                       const QFont& font) {
  TTPD_NN_Inputs window;
  window.setFont(font);
  PlaceNearCursor(window, true, true);
  window.Dynamic = table;
  window.Profile = profile;
  window.InputList.Assign(inputs);
  window.PrepareShow();
  if (platform::ExecModal(window) != platform::mrOk) return false;
  inputs.Assign(window.InputList);
  // Applied to the caller's list after the copy, because an Assign coming later could undo it.
  inputs.SetOrbShiftMode(1);
  return true;
}

// Returns the bare file name with its extension, without the folder. An empty string stands for
// both a cancel and an OK with no row chosen. The action box has no effect here.
std::string ChooseLibraryModel(const QFont& font) {
  TTPD_NN_StandLib library;
  library.setFont(font);
  PlaceNearCursor(library, true, true);
  if (platform::ExecModal(library) != platform::mrOk) return {};
  // The dialog object outlives its modal run, so its controls can still be read.
  const int i = library.ListBox1->currentRow();
  if (i < 0 || i >= static_cast<int>(library.FileNames.size())) return {};
  return library.FileNames[static_cast<std::size_t>(i)];
}

// Has to run before the shell uses this entry point; it stores just the function's address, so no
// window is made here.
void RegisterLibraryModelChooser() {
  ShellEntryPoints().ChooseLibraryModel = &ChooseLibraryModel;
}

}  // namespace pendrel
