/*
 * Lets the user pick asteroids from a list kept in a file and give each a glyph, then returns the
 * picks as text entries joined by "@". AsteroidLines and ChosenAsteroids hold the data and the two
 * tables mirror them row by row, so a change to either vector has to be followed by its Fill
 * method. A half-second timer keeps the buttons and the count in step with the lists. A rebuild
 * scans for names while serving events now and then, writes the file and then loads it again.
 */
#include "astrology/ui/objects/asteroid_list_dialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QResizeEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include "astrology/objects/asteroid_file.h"
#include "astrology/objects/object_forms.h"
#include "astrology/ui/objects/customize_objects_dialog.h"
#include "astrology/ui/settings/glyph_editor.h"
#include "foundation/text/number_text.h"
#include "foundation/ui/busy_animation.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/window_services.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/ui/form_parts.h"
#include "shell/ui/dialog_hooks.h"

using pendrel::Named;
using pendrel::platform::Cp1251;
using pendrel::platform::ToQt;

namespace {

constexpr int kTimerMs = 500;
constexpr pendrel::platform::TColor kNumberColour = 0x80D8FF;
constexpr pendrel::platform::TColor kSpeedColour = 0xBCBAFF;
constexpr pendrel::platform::TColor kPeriodColour = 0xFFFFB2;
// The event queue is served once per this many numbers of a rebuild, so
// that the run over half a million numbers stays quick and "Break" still
// answers at once.
constexpr int kServeEvery = 64;

// Headers and colours run in parallel, so colours needs at least one entry per header. White
// (0xFFFFFF) means that no brush is set and the header keeps the widget's own background.
QTableWidget* NewTable(QWidget* parent, const char* name, const std::vector<std::string>& headers,
                       const std::vector<pendrel::platform::TColor>& colours) {
  auto* table = Named(new QTableWidget(0, static_cast<int>(headers.size()), parent), name);
  table->verticalHeader()->hide();
  table->verticalHeader()->setDefaultSectionSize(18);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (std::size_t c = 0; c < headers.size(); ++c) {
    auto* item = new QTableWidgetItem(ToQt(headers[c]));
    if (colours[c] != 0xFFFFFF) item->setBackground(pendrel::platform::ToQColor(colours[c]));
    table->setHorizontalHeaderItem(static_cast<int>(c), item);
  }
  return table;
}

QTableWidgetItem* Cell(const std::string& text, pendrel::platform::TColor colour) {
  auto* item = new QTableWidgetItem(ToQt(text));
  if (colour != 0xFFFFFF) item->setBackground(pendrel::platform::ToQColor(colour));
  return item;
}

// A table can keep a current row with nothing selected, so the selection is asked first; -1 stands
// for none.
int SelectedRow(const QTableWidget* table) {
  return table->selectedItems().isEmpty() ? -1 : table->currentRow();
}

// The value of a field as the list shows it: width 5, 3 decimals and its
// unit, or nothing without a value.
std::string ValueText(const std::string& line, int field, const char* unit) {
  // For example, 0.25 with the unit " y" gives "0.250 y".
  const std::optional<double> v = pendrel::AsteroidValue(line, field);
  return v ? pendrel::FloatToFixed(5, 3, *v) + unit : std::string();
}

}  // namespace

TDD_AsteroidFind::TDD_AsteroidFind(QWidget* parent) : TQoraFontForm(parent, Qt::Dialog) {
  setObjectName("DD_AsteroidFind");
  setWindowTitle("Asteroid List");
  LabelFind = Named(new QLabel(ToQt(Cp1251(u8"Поиск")), this), "LabelFind");
  EditFind = Named(new QLineEdit(this), "EditFind");
  ComboBoxMode = Named(new QComboBox(this), "ComboBoxMode");
  ComboBoxMode->addItems(
      {ToQt(Cp1251(u8"Имя начинается с ...")), ToQt(Cp1251(u8"Содержит фрагмент"))});
  ComboBoxMode->setCurrentIndex(0);
  SpeedButtonNext = pendrel::NewNamedButton(this, "SpeedButtonNext", ">");
  SpeedButtonNext->setToolTip("Find Next");
  LabelSort = Named(new QLabel(ToQt(Cp1251(u8"Критерий")), this), "LabelSort");
  ComboBoxKey = Named(new QComboBox(this), "ComboBoxKey");
  // The index of the entry is passed on as the sort key: 0 name, 1 number, 2 speed, 3 period.
  // Timer1Timer() also relies on name being 0, so the order of these texts must not change alone.
  ComboBoxKey->addItems({ToQt(Cp1251(u8"Имя")), ToQt(Cp1251(u8"Номер")), ToQt(Cp1251(u8"Скорость")),
                         ToQt(Cp1251(u8"Период"))});
  ComboBoxKey->setCurrentIndex(0);
  ComboBoxOrder = Named(new QComboBox(this), "ComboBoxOrder");
  ComboBoxOrder->addItems({ToQt(Cp1251(u8"Возрастание")), ToQt(Cp1251(u8"Убывание"))});
  ComboBoxOrder->setCurrentIndex(0);
  BitBtnSort = pendrel::NewNamedButton(this, "BitBtnSort", ToQt(Cp1251(u8"Сорт.")));
  ListAvailable =
      NewTable(this, "ListAvailable",
               {Cp1251(u8"Астероид"), Cp1251(u8"Номер"), Cp1251(u8"Скорость"), Cp1251(u8"Период")},
               {0xFFFFFF, kNumberColour, kSpeedColour, kPeriodColour});
  SpeedButtonChoose = pendrel::NewNamedButton(this, "SpeedButtonChoose", ">>");
  SpeedButtonChoose->setToolTip("To Choosen List");
  ListChosen =
      NewTable(this, "ListChosen", {Cp1251(u8"Астероид"), Cp1251(u8"Номер"), Cp1251(u8"Символ")},
               {0xFFFFFF, kNumberColour, kSpeedColour});
  BitBtnDelete = pendrel::NewNamedButton(this, "BitBtnDelete", ToQt(Cp1251(u8"Удалить")));
  BitBtnClear = pendrel::NewNamedButton(this, "BitBtnClear", ToQt(Cp1251(u8"Очистка")));
  SpeedButtonGlyph = pendrel::NewNamedButton(this, "SpeedButtonGlyph", "Glyph");
  SpeedButtonGlyph->setToolTip("Edit Glyph");
  PanelHint = Named(new QLabel(ToQt(Cp1251(u8"Двойной щелчок для выбора")), this), "PanelHint");
  PanelCount = Named(new QLabel(this), "PanelCount");
  PanelProgress = Named(new QLabel(this), "PanelProgress");
  PanelProgress->hide();
  Animate1 = Named(new pendrel::TBusyAnimation(this), "Animate1");
  Animate1->setFixedSize(Animate1->sizeHint());
  Animate1->hide();
  ProgressBar1 = Named(new QProgressBar(this), "ProgressBar1");
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setFixedHeight(8);
  ProgressBar1->hide();
  BitBtnRecreate =
      pendrel::NewNamedButton(this, "BitBtnRecreate", ToQt(Cp1251(u8"Пересоздать Список")));
  BitBtnRefresh = pendrel::NewNamedButton(this, "BitBtnRefresh", ToQt(Cp1251(u8"Обновить Список")));
  BitBtnBreak = pendrel::NewNamedButton(this, "BitBtnBreak", "Break");
  BitBtnBreak->hide();
  QHBoxLayout* buttons = pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2);
  BitBtn2->setText(ToQt(Cp1251(u8"Отмена")));

  auto* search = new QHBoxLayout;
  for (QWidget* w :
       std::initializer_list<QWidget*>{LabelFind, EditFind, ComboBoxMode, SpeedButtonNext,
                                       LabelSort, ComboBoxKey, ComboBoxOrder, BitBtnSort})
    search->addWidget(w);
  auto* middle = new QVBoxLayout;
  middle->addStretch();
  middle->addWidget(SpeedButtonChoose);
  middle->addStretch();
  auto* chosen_buttons = new QHBoxLayout;
  for (QWidget* w : {BitBtnDelete, BitBtnClear, SpeedButtonGlyph}) chosen_buttons->addWidget(w);
  auto* chosen = new QVBoxLayout;
  chosen->addWidget(new QLabel(ToQt(Cp1251(u8"Выбранные Астероиды")), this));
  chosen->addWidget(ListChosen, 1);
  chosen->addLayout(chosen_buttons);
  chosen->addWidget(PanelCount);
  auto* available = new QVBoxLayout;
  available->addWidget(new QLabel("Available Asteroids", this));
  available->addWidget(ListAvailable, 1);
  available->addWidget(PanelHint);
  auto* lists = new QHBoxLayout;
  lists->addLayout(available, 3);
  lists->addLayout(middle);
  lists->addLayout(chosen, 2);
  auto* rebuild = new QHBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(Animate1), static_cast<QWidget*>(BitBtnRecreate),
                     static_cast<QWidget*>(BitBtnRefresh), static_cast<QWidget*>(BitBtnBreak),
                     static_cast<QWidget*>(PanelProgress)})
    rebuild->addWidget(w);
  rebuild->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(search);
  layout->addWidget(ProgressBar1);
  layout->addLayout(lists, 1);
  layout->addLayout(rebuild);
  layout->addLayout(buttons);
  resize(860, 520);
  FitColumns();

  connect(EditFind, &QLineEdit::textEdited, this, [this] { SearchChange(); });
  connect(SpeedButtonNext, &QPushButton::clicked, this, [this] { SearchChange(); });
  connect(ListAvailable, &QTableWidget::cellDoubleClicked, this, [this] { Choose(); });
  connect(SpeedButtonChoose, &QPushButton::clicked, this, [this] { Choose(); });
  connect(ListChosen, &QTableWidget::cellDoubleClicked, this, [this] { EditChosenGlyph(true); });
  connect(SpeedButtonGlyph, &QPushButton::clicked, this, [this] { EditChosenGlyph(true); });
  connect(BitBtnDelete, &QPushButton::clicked, this, [this] { DeleteClick(); });
  connect(BitBtnClear, &QPushButton::clicked, this, [this] { ClearClick(); });
  connect(BitBtnSort, &QPushButton::clicked, this, [this] { SortClick(); });
  connect(BitBtnRecreate, &QPushButton::clicked, this, [this] { RecreateClick(); });
  connect(BitBtnRefresh, &QPushButton::clicked, this, [this] { RefreshClick(); });
  // Just raises a flag. RunRebuild() is still on the stack at that moment and ends once its Stop
  // callback has returned the flag to the scan.
  connect(BitBtnBreak, &QPushButton::clicked, this, [this] { BreakRequested = true; });

  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->SetInterval(kTimerMs);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer1->SetEnabled(true);
}

// With the left table 532 wide, a share is (532 - 32) / 5 = 100: the name gets 200 and the other
// three columns 100 each. The right table has three columns and so divides by 4. Below a width of
// 32 the shares become 0 rather than negative.
void TDD_AsteroidFind::FitColumns() {
  // The name takes two shares, every other column one.
  const int w = std::max(0, ListAvailable->width() - 32) / 5;
  for (int c = 0; c < 4; ++c) ListAvailable->setColumnWidth(c, c == 0 ? 2 * w : w);
  const int v = std::max(0, ListChosen->width() - 32) / 4;
  for (int c = 0; c < 3; ++c) ListChosen->setColumnWidth(c, c == 0 ? 2 * v : v);
}

void TDD_AsteroidFind::resizeEvent(QResizeEvent* event) {
  TQoraFontForm::resizeEvent(event);
  FitColumns();
}

void TDD_AsteroidFind::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  FitColumns();
  // The file is read on the first show only; showing the window again keeps the lines and their
  // order. The direct Timer1Timer() call sets the buttons without waiting for a tick.
  if (!shown_) {
    shown_ = true;
    LoadAsteroidList();
    Timer1Timer();
  }
}

void TDD_AsteroidFind::LoadAsteroidList() {
  AsteroidLines = pendrel::ReadAsteroidFile();
  FillAvailable();
  setWindowTitle(ToQt(Cp1251(u8"Список Астероидов (") + std::to_string(AsteroidLines.size()) +
                      Cp1251(u8" астероидов)")));
}

// Row r must show AsteroidLines[r], because Choose() and SearchChange() use the row number as an
// index into the lines. Whatever reorders or replaces the lines has to call this afterwards.
void TDD_AsteroidFind::FillAvailable() {
  ListAvailable->setRowCount(static_cast<int>(AsteroidLines.size()));
  for (std::size_t i = 0; i < AsteroidLines.size(); ++i) {
    const std::string& line = AsteroidLines[i];
    const int r = static_cast<int>(i);
    ListAvailable->setItem(r, 0, Cell(pendrel::AsteroidField(line, 1), 0xFFFFFF));
    ListAvailable->setItem(r, 1, Cell(pendrel::AsteroidField(line, 2), kNumberColour));
    ListAvailable->setItem(r, 2, Cell(ValueText(line, 3, " \xB0/d"), kSpeedColour));
    ListAvailable->setItem(r, 3, Cell(ValueText(line, 4, " y"), kPeriodColour));
  }
}

void TDD_AsteroidFind::FillChosen() {
  ListChosen->setRowCount(static_cast<int>(ChosenAsteroids.size()));
  const QFont glyph_font = pendrel::platform::GlyphControlFont(font());
  for (std::size_t i = 0; i < ChosenAsteroids.size(); ++i) {
    const std::string& entry = ChosenAsteroids[i];
    const int r = static_cast<int>(i);
    ListChosen->setItem(r, 0, Cell(pendrel::AsteroidField(entry, 1), 0xFFFFFF));
    ListChosen->setItem(r, 1, Cell(pendrel::AsteroidField(entry, 2), kNumberColour));
    // Field 5 is the glyph, which Choose() and EditChosenGlyph() append behind the fields of the
    // list line. It may be empty, and then the cell gets no tint.
    const std::string glyph = pendrel::AsteroidField(entry, 5);
    auto* cell = new QTableWidgetItem(pendrel::platform::GlyphTextForControl(glyph));
    QFont bold = glyph_font;
    bold.setBold(true);
    cell->setFont(bold);
    if (!glyph.empty()) cell->setBackground(pendrel::platform::ToQColor(kSpeedColour));
    ListChosen->setItem(r, 2, cell);
  }
}

void TDD_AsteroidFind::ShowBusy(bool running) {
  Animate1->setVisible(running);
  if (running)
    Animate1->Start();
  else
    Animate1->Stop();
}

// Serves the rebuilds; a sort uses ShowBusy() alone, as it cannot be broken off. Clearing the flag
// at the start keeps a Break from an earlier run from ending the new one at once.
void TDD_AsteroidFind::SetProgress(bool running) {
  ShowBusy(running);
  PanelProgress->setVisible(running);
  BitBtnBreak->setVisible(running);
  if (running) BreakRequested = false;
}

// The scan holds up the event loop, so this is where the progress text gets painted and a click on
// Break is delivered.
void TDD_AsteroidFind::ServeEvents(int processed) {
  PanelProgress->setText(QString::number(processed) + " asteroids processed");
  QApplication::processEvents();
}

// Runs the scan and writes its result to the file, but leaves AsteroidLines and the table in a
// provisional state. The caller has to run LoadAsteroidList() afterwards to get complete rows.
void TDD_AsteroidFind::RunRebuild(bool from_scratch) {
  // Without the Swiss Ephemeris function for names nothing is scanned and the file stays
  // untouched.
  if (!pendrel::SwissBinding().functions.get_planet_name) return;
  SetProgress(true);
  if (from_scratch) {
    AsteroidLines.clear();
    ListAvailable->setRowCount(0);
  }
  int numbers = 0, processed = 0;
  pendrel::TAsteroidScan scan;
  // Each name found shows as progress; the window reloads the file after.
  scan.Found = [&](const std::string& name, int count) {
    processed = count;
    // During a recreation the bare name takes the place of the full line, so that rows and lines
    // stay matched. A refresh leaves the vector alone, since it was handed to the scan as input.
    if (from_scratch) AsteroidLines.push_back(name);
    const int r = ListAvailable->rowCount();
    ListAvailable->insertRow(r);
    ListAvailable->setItem(r, 0, Cell(name, 0xFFFFFF));
  };
  // Counts its own calls, so events are served at call 64, 128 and so on. A click on Break is
  // delivered only then, and that same call returns true.
  scan.Stop = [&] {
    if (++numbers % kServeEvery == 0) ServeEvents(processed);
    return BreakRequested;
  };
  const std::vector<std::string> lines = from_scratch
                                             ? pendrel::RecreateAsteroidLines(scan)
                                             : pendrel::RefreshAsteroidLines(AsteroidLines, scan);
  // The lines the scan returned are written after a Break as well. A failed write is reported, and
  // the progress display is still taken down below.
  if (!pendrel::WriteAsteroidFile(lines))
    pendrel::platform::ShowFileError(pendrel::AsteroidFilePath(),
                                     pendrel::platform::FileAccess::Write);
  SetProgress(false);
}

void TDD_AsteroidFind::RecreateAsteroidList() {
  RunRebuild(true);
}

void TDD_AsteroidFind::RefreshAsteroidList() {
  RunRebuild(false);
}

bool TDD_AsteroidFind::AskToStart() {
  return pendrel::platform::MessageBox(Cp1251(u8"Расчет займет определенное время. Начинать?"), "",
                                       pendrel::platform::MsgButtons::YesNo) ==
         pendrel::platform::mrYes;
}

void TDD_AsteroidFind::RecreateClick() {
  if (!AskToStart()) return;
  RecreateAsteroidList();
  LoadAsteroidList();
}

void TDD_AsteroidFind::RefreshClick() {
  if (!AskToStart()) return;
  RefreshAsteroidList();
  LoadAsteroidList();
}

// Typing and the ">" button both come here. The search is given the selected row, or -1 with
// nothing selected, and a miss leaves the selection as it was.
void TDD_AsteroidFind::SearchChange() {
  const int found = pendrel::FindAsteroidLine(
      AsteroidLines, pendrel::platform::FromQt(EditFind->text()),
      std::max(0, ComboBoxMode->currentIndex()), SelectedRow(ListAvailable));
  if (found >= 0) ListAvailable->selectRow(found);
}

void TDD_AsteroidFind::Choose() {
  const int row = SelectedRow(ListAvailable);
  // The second test covers rows with no line behind them, such as the names a refresh adds to the
  // table while it runs.
  if (row < 0 || row >= static_cast<int>(AsteroidLines.size())) return;
  if (static_cast<int>(ChosenAsteroids.size()) >= FreePlaces) return;
  const std::string& line = AsteroidLines[static_cast<std::size_t>(row)];
  // An entry starts with the line it was made from, so the comparison leaves the glyph out and
  // finds the same asteroid even under another symbol.
  for (const std::string& entry : ChosenAsteroids)
    if (entry.starts_with(line)) {
      pendrel::platform::MessageBox(Cp1251(u8"Этот астероид уже выбран!"), "",
                                    pendrel::platform::MsgButtons::Ok,
                                    pendrel::platform::MsgIcon::Information);
      return;
    }
  ChosenAsteroids.push_back(line + "@" + ChoiceGlyph.glyph);
  // Suggests the name in capitals to the editor, cut to 12 characters: "Schwassmannia" gives
  // "SCHWASSMANNI". The suggestion stays in ChoiceGlyph even if the editor is cancelled, while the
  // entry just added is then removed again.
  ChoiceGlyph.glyph = pendrel::UpperCase1251(pendrel::AsteroidField(line, 1)).substr(0, 12);
  FillChosen();
  Timer1Timer();
  // EditChosenGlyph() works on the selected row, so the new entry must be selected before the
  // call.
  ListChosen->selectRow(static_cast<int>(ChosenAsteroids.size()) - 1);
  if (!EditChosenGlyph(false)) {
    ChosenAsteroids.pop_back();
    FillChosen();
  }
}

// Opens the glyph editor for the selected chosen entry and rewrites its field 5; false means no
// valid row or an editor that was not accepted. With from_user the editor starts from the glyph of
// the entry, otherwise from the suggestion Choose() left in ChoiceGlyph.
bool TDD_AsteroidFind::EditChosenGlyph(bool from_user) {
  const int row = SelectedRow(ListChosen);
  if (row < 0 || row >= static_cast<int>(ChosenAsteroids.size())) return false;
  std::string& entry = ChosenAsteroids[static_cast<std::size_t>(row)];
  // The editor works on a copy of which only the glyph text is used, so other style changes made
  // there do not reach ChoiceGlyph.
  pendrel::TGlyphStyle copy = ChoiceGlyph;
  if (from_user) copy.glyph = pendrel::AsteroidField(entry, 5).substr(0, 12);
  GlyphAccepted = pendrel::EditGlyph(copy);
  if (!GlyphAccepted) return false;
  std::string fields;
  for (int f = 1; f <= 4; ++f) fields += pendrel::AsteroidField(entry, f) + "@";
  entry = fields + copy.glyph;
  FillChosen();
  return true;
}

void TDD_AsteroidFind::DeleteClick() {
  const int row = SelectedRow(ListChosen);
  if (row < 0 || row >= static_cast<int>(ChosenAsteroids.size())) return;
  ChosenAsteroids.erase(ChosenAsteroids.begin() + row);
  FillChosen();
}

void TDD_AsteroidFind::ClearClick() {
  ChosenAsteroids.clear();
  FillChosen();
}

void TDD_AsteroidFind::SortClick() {
  const int key = std::max(0, ComboBoxKey->currentIndex());
  ShowBusy(true);
  ProgressBar1->setRange(0, 1);
  ProgressBar1->setValue(0);
  ProgressBar1->show();
  // Painted now and after each pass: the sort serves no events, so no
  // second click comes in.
  layout()->activate();
  // repaint() draws at once, whereas update() would wait for the event loop, which gets no turn
  // until the sort ends.
  Animate1->repaint();
  ProgressBar1->repaint();
  pendrel::SortAsteroidLines(AsteroidLines, key, ComboBoxOrder->currentIndex() == 1,
                             [this](int done, int passes) {
                               ProgressBar1->setRange(0, passes);
                               ProgressBar1->setValue(done);
                               ProgressBar1->repaint();
                             });
  // The sort moved only the lines; until this refill the rows do not match them.
  FillAvailable();
  ProgressBar1->hide();
  ShowBusy(false);
}

void TDD_AsteroidFind::Timer1Timer() {
  const int count = static_cast<int>(ChosenAsteroids.size());
  BitBtn1->setEnabled(count > 0);
  // With FreePlaces at 5 and 3 chosen, the panel reports 3 chosen and 2 free in black. At 5 chosen
  // the text turns red, and both ways of adding, the button and the double click in the list, are
  // switched off.
  const bool room = count < FreePlaces;
  SpeedButtonChoose->setEnabled(room);
  ListAvailable->setEnabled(room);
  const bool selected = SelectedRow(ListChosen) >= 0;
  SpeedButtonGlyph->setEnabled(selected);
  BitBtnDelete->setEnabled(selected);
  BitBtnClear->setEnabled(count > 0);
  PanelCount->setText(ToQt(std::to_string(count) + Cp1251(u8" выбрано ") +
                           std::to_string(FreePlaces - count) + Cp1251(u8" свободно")));
  QPalette palette = PanelCount->palette();
  palette.setColor(QPalette::WindowText, room ? Qt::black : Qt::red);
  PanelCount->setPalette(palette);
  ComboBoxOrder->setVisible(ComboBoxKey->currentIndex() != 0);
}

namespace pendrel {

// Runs the window modally with room for free_places asteroids. OK returns the entries as name,
// number, speed, period and glyph; any other result gives nullopt and leaves the caller's glyph
// untouched. After OK, glyph carries the suggestion Choose() stored for the last asteroid tried,
// if there was one.
std::optional<std::vector<std::string>> ShowAsteroidList(int free_places, TGlyphStyle& glyph) {
  TDD_AsteroidFind window;
  window.setFont(MainWindowFont());
  window.FreePlaces = free_places;
  window.ChoiceGlyph = glyph;
  PlaceNearCursor(window, true, true);
  if (platform::ExecModal(window) != platform::mrOk) return std::nullopt;
  glyph = window.ChoiceGlyph;
  return window.ChosenAsteroids;
}

void RegisterAsteroidList() {
  AsteroidListChooser() = [](int free_places, TGlyphStyle& glyph) {
    return ShowAsteroidList(free_places, glyph);
  };
  // The limit takes the role of free_places, and the caption is not used. Being static, the glyph
  // starts from the default once and then carries over from each accepted window to the next.
  ShellDialogs().ChooseAsteroids = [](const std::string& /*caption*/, int limit) {
    // The events editor keeps a glyph record of its own for its choice.
    static TGlyphStyle glyph = DefaultObjectGlyph();
    return ShowAsteroidList(limit, glyph);
  };
}

}  // namespace pendrel
