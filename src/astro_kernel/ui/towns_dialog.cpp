/*
 * Runs the modal atlas dialog in which the user picks a country, then a state, then a town, and
 * hands the town's name, coordinates and zone back to SelectTownFromAtlas. Each choice clears and
 * refills the lists below it: states come from the index held in Countries, while towns are read
 * from the atlas container as text lines and parsed when a town is chosen or accepted. List rows
 * double as positions in Countries and TownLines, so a list and its vector must change together.
 * Selections made by code block the list's signals and call the matching handler directly where it
 * is wanted.
 */
#include "astro_kernel/ui/towns_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdint>

#include "foundation/files/multi_file.h"
#include "foundation/files/program_files.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/glyph_bitmaps.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/busy_animation.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/window_services.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"

using pendrel::platform::Cp1251;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// Half the length of the cross that marks a town, and the dot's radius.
constexpr int kMarkArm = 17;
constexpr int kMarkDot = 3;

QString Russian(const char8_t* text) {
  return ToQt(Cp1251(text));
}

// The Qt parent owns the frame, as it does the other widgets built here, so none of them is
// deleted by hand.
QFrame* NewPanel(QWidget* parent, const char* name) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  return panel;
}

// A "Find" row: label, search edit and its "Find Next" button.
QFrame* NewFindRow(QWidget* parent, const char* panel_name, QLabel*& label, const char* label_name,
                   QLineEdit*& edit, const char* edit_name, QToolButton*& next,
                   const char* next_name) {
  // The label, edit and button go back through the reference parameters into the form's fields, so
  // a row must be built before the constructor connects its signals.
  QFrame* panel = NewPanel(parent, panel_name);
  label = new QLabel(Russian(u8"Найти"), panel);
  label->setObjectName(label_name);
  edit = new QLineEdit(panel);
  edit->setObjectName(edit_name);
  next = new QToolButton(panel);
  next->setObjectName(next_name);
  next->setText(">");
  next->setToolTip("Find Next");
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(label);
  row->addWidget(edit, 1);
  row->addWidget(next);
  return panel;
}

QListWidget* NewList(QWidget* parent, const char* name) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  return list;
}

// Callers take an empty result to mean that there is no map: the constructor then loads no picture
// and SelectTownFromAtlas hides the map group.
std::string MapFile() {
  return pendrel::platform::FindFileIgnoringCase(pendrel::ProgramFilePath("") +
                                                 pendrel::kAtlasMapFile);
}

}  // namespace

// Builds the widgets, connects them and opens the container, but leaves the lists empty.
// LoadAtlasIndex has to be called before the form is shown.
TDD_Towns::TDD_Towns(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("TDD_Towns");
  setWindowTitle(Russian(u8"Атлас"));

  GroupBox1 = new QGroupBox(Russian(u8"Страны"), this);
  GroupBox1->setObjectName("GroupBox1");
  Splitter1 = new QSplitter(Qt::Vertical, GroupBox1);
  Splitter1->setObjectName("Splitter1");
  Splitter1->setStyleSheet("QSplitter::handle { background: red; }");
  Panel4 = NewPanel(Splitter1, "Panel4");
  Panel5 =
      NewFindRow(Panel4, "Panel5", Label1, "Label1", Edit2, "Edit2", SpeedButton1, "SpeedButton1");
  ListBox2 = NewList(Panel4, "ListBox2");
  auto* countries = new QVBoxLayout(Panel4);
  countries->setContentsMargins(0, 0, 0, 0);
  countries->addWidget(Panel5);
  countries->addWidget(ListBox2);
  Panel3 = NewPanel(Splitter1, "Panel3");
  Panel8 =
      NewFindRow(Panel3, "Panel8", Label3, "Label3", Edit3, "Edit3", SpeedButton3, "SpeedButton3");
  ListBox3 = NewList(Panel3, "ListBox3");
  Animate1 = new pendrel::TBusyAnimation(Panel3);
  Animate1->setObjectName("Animate1");
  Animate1->hide();
  auto* states = new QVBoxLayout(Panel3);
  states->setContentsMargins(0, 0, 0, 0);
  states->addWidget(Panel8);
  states->addWidget(ListBox3);
  states->addWidget(Animate1);
  (new QVBoxLayout(GroupBox1))->addWidget(Splitter1);

  GroupBox2 = new QGroupBox(Russian(u8"Города"), this);
  GroupBox2->setObjectName("GroupBox2");
  Panel6 = NewFindRow(GroupBox2, "Panel6", Label2, "Label2", Edit1, "Edit1", SpeedButton2,
                      "SpeedButton2");
  ListBox1 = NewList(GroupBox2, "ListBox1");
  auto* towns = new QVBoxLayout(GroupBox2);
  towns->addWidget(Panel6);
  towns->addWidget(ListBox1);

  GroupBox3 = new QGroupBox(Russian(u8"Атлас"), this);
  GroupBox3->setObjectName("GroupBox3");
  PaintBox1 = new pendrel::TFlickerFreePaintBox(GroupBox3);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box,
                              pendrel::platform::TCanvas& canvas) { PaintMap(box, canvas); };
  // PaintBox1 sits in no layout, so nothing would resize it with its group box. The filter catches
  // the group's resize events and calls FitMap.
  GroupBox3->installEventFilter(this);

  Panel1 = NewPanel(this, "Panel1");
  Panel7 = new QLabel(Panel1);
  Panel7->setObjectName("Panel7");
  Panel7->setFrameShape(QFrame::StyledPanel);
  CheckBox1 = new QCheckBox(Russian(u8"Читаем часовой пояс"), Panel1);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox1->setChecked(true);
  // The tick is set but the box stays disabled until TownChosen meets a town whose zone is known.
  CheckBox1->setEnabled(false);
  BitBtn1 = new QPushButton(Panel1);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setFixedSize(24, 24);
  BitBtn2 = new QPushButton("OK", Panel1);
  BitBtn2->setObjectName("BitBtn2");
  BitBtn2->setDefault(true);
  BitBtn2->setEnabled(false);
  BitBtn3 = new QPushButton("Cancel", Panel1);
  BitBtn3->setObjectName("BitBtn3");
  auto* bottom = new QHBoxLayout(Panel1);
  bottom->setContentsMargins(0, 0, 0, 0);
  bottom->addWidget(Panel7, 1);
  bottom->addWidget(CheckBox1);
  bottom->addWidget(BitBtn1);
  bottom->addWidget(BitBtn2);
  bottom->addWidget(BitBtn3);

  auto* lists = new QHBoxLayout;
  lists->addWidget(GroupBox1, 1);
  lists->addWidget(GroupBox2, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists, 3);
  layout->addWidget(GroupBox3, 2);
  layout->addWidget(Panel1);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(300);
  // Polling every 300 ms keeps the OK button in step with the town list even after selections made
  // with signals blocked, such as those of the town "Find Next" button.
  connect(Timer1, &QTimer::timeout, this, &TDD_Towns::UpdateOk);
  Timer1->start();

  // The row sent with the signal is dropped because the handlers read the current row themselves.
  // That lets other code call them directly after a quiet selection.
  connect(ListBox2, &QListWidget::currentRowChanged, this, [this] { CountryChosen(); });
  connect(ListBox3, &QListWidget::currentRowChanged, this, [this] { StateChosen(); });
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { TownChosen(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { AcceptTown(); });

  // Typing selects the first entry from the top that begins with the text.
  connect(Edit2, &QLineEdit::textEdited, this, [this](const QString& text) {
    // SelectByPrefix changes the row without a signal, so the handler has to be called here or the
    // states of the previous country would stay listed.
    if (SelectByPrefix(*ListBox2, 0, text)) CountryChosen();
  });
  connect(Edit3, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (SelectByPrefix(*ListBox3, 0, text)) StateChosen();
  });
  connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (SelectByPrefix(*ListBox1, 0, text)) TownChosen();
  });
  // "Find Next" goes on after the selected entry; for towns it only moves
  // the selection.
  const auto find_next = [](QListWidget& list, const QLineEdit& edit) {
    const int row = list.currentRow();
    // The search neither wraps round nor starts without a selection. In a list of 5, row 2
    // searches from row 3, while row 4 fails the test 4 < 4 and nothing moves.
    return row >= 0 && row < list.count() - 1 && SelectByPrefix(list, row + 1, edit.text());
  };
  connect(SpeedButton1, &QToolButton::clicked, this, [this, find_next] {
    if (find_next(*ListBox2, *Edit2)) CountryChosen();
  });
  connect(SpeedButton3, &QToolButton::clicked, this, [this, find_next] {
    if (find_next(*ListBox3, *Edit3)) StateChosen();
  });
  connect(SpeedButton2, &QToolButton::clicked, this,
          [this, find_next] { find_next(*ListBox1, *Edit1); });

  connect(BitBtn1, &QPushButton::clicked, this, &TDD_Towns::RebuildIndex);
  connect(BitBtn2, &QPushButton::clicked, this, &TDD_Towns::AcceptTown);
  connect(BitBtn3, &QPushButton::clicked, this, [this] { Finish(pendrel::platform::mrCancel); });

  // Opened once and kept for the life of the form: StateChosen reads single sections from it and
  // RebuildIndex goes through it to collect the index.
  AtlasFile = std::make_unique<pendrel::TMultiFile>(
      pendrel::TMultiFile::IndexedKind{},
      pendrel::ProgramFilePath("") + pendrel::kAtlasContainerFile);
  const std::string map = MapFile();
  std::string bytes;
  // A map that is absent, unreadable or not decoded leaves MapBitmap null. PaintMap then skips the
  // picture, and the dialog still works.
  if (!map.empty() && pendrel::platform::ReadFileBytes(map, bytes)) {
    std::size_t pos = 0;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (auto image = pendrel::ReadBmpImage({data, bytes.size()}, pos)) MapBitmap = *image;
  }
  resize(640, 520);
}

TDD_Towns::~TDD_Towns() = default;

// Leaves the result in a property and hides the form instead of destroying it, since
// SelectTownFromAtlas still reads the Result fields afterwards. Requests made during an index
// rebuild are dropped, because the rebuild is still running further up the call stack.
void TDD_Towns::Finish(int result) {
  if (rebuilding_) return;
  Timer1->stop();
  setProperty("modalResult", result);
  hide();
}

void TDD_Towns::closeEvent(QCloseEvent* event) {
  // The index rebuild reads the container while the event loop runs.
  if (rebuilding_) {
    event->ignore();
    return;
  }
  TQoraFontForm::closeEvent(event);
}

// Ignores case by comparing upper-case copies, so "mo" finds "Moscow". Empty text is a prefix of
// everything and selects row `from` if it exists. When nothing matches, the selection stays as it
// was and the result is false.
bool TDD_Towns::SelectByPrefix(QListWidget& list, int from, const QString& text) {
  const QString wanted = text.toUpper();
  for (int i = from; i < list.count(); ++i)
    if (list.item(i)->text().toUpper().startsWith(wanted)) {
      // Without the blocker currentRowChanged would run the handler, and the caller would run it a
      // second time, reading a state's section twice.
      const QSignalBlocker quiet(&list);
      list.setCurrentRow(i);
      return true;
    }
  return false;
}

// The list and both vectors are emptied together, since a row of ListBox1 is used as an index into
// TownLines. Blocking the signal keeps TownChosen from running while they are out of step.
void TDD_Towns::ClearTowns() {
  const QSignalBlocker quiet(ListBox1);
  ListBox1->clear();
  TownLines.clear();
  TimeLines.clear();
}

// Missing coordinates stand for "no mark". The repaint is needed to take an earlier cross off the
// map.
void TDD_Towns::RemoveMark() {
  Panel7->clear();
  MarkLatitude = MarkLongitude = pendrel::kMissing;
  PaintBox1->update();
}

void TDD_Towns::UpdateOk() {
  BitBtn2->setEnabled(ListBox1->currentRow() >= 0);
}

// Fills the country list and then restores the last choice from the top down. The order matters
// because CountryChosen and StateChosen clear the lists below them. The first level that is not
// found ends the search and leaves the rest unselected.
void TDD_Towns::LoadAtlasIndex() {
  Countries.clear();
  pendrel::ReadAtlasIndex(pendrel::ProgramFilePath("") + pendrel::kAtlasIndexFile, Countries);
  {
    // Rows are added in the order of Countries, which lets CountryChosen use the row as an index.
    const QSignalBlocker quiet(ListBox2);
    ListBox2->clear();
    for (const pendrel::TAtlasCountry& country : Countries) ListBox2->addItem(ToQt(country.Name));
  }
  const pendrel::TAtlasChoice& choice = pendrel::AtlasChoice();
  int country = -1;
  for (std::size_t i = 0; i < Countries.size() && country < 0; ++i)
    if (Countries[i].Name == choice.Country) country = static_cast<int>(i);
  if (country < 0) return;
  {
    const QSignalBlocker quiet(ListBox2);
    ListBox2->setCurrentRow(country);
  }
  CountryChosen();
  // These are the unsplit index lines, name and key together, because the stored state holds both
  // parts as well.
  const std::vector<std::string>& states = Countries[static_cast<std::size_t>(country)].States;
  int state = -1;
  for (std::size_t i = 0; i < states.size() && state < 0; ++i)
    // The stored state is kept to its first 50 characters.
    if (pendrel::LeftShort(states[i], pendrel::kAtlasStateMax) == choice.State)
      state = static_cast<int>(i);
  if (state < 0) return;
  {
    const QSignalBlocker quiet(ListBox3);
    ListBox3->setCurrentRow(state);
  }
  StateChosen();
  // The stored town is the text shown in the list, while TownLines holds whole lines, so only the
  // beginning of each line is compared. The first line that begins with the stored text wins.
  for (std::size_t i = 0; i < TownLines.size(); ++i)
    if (TownLines[i].compare(0, choice.Town.size(), choice.Town) == 0) {
      const QSignalBlocker quiet(ListBox1);
      ListBox1->setCurrentRow(static_cast<int>(i));
      break;
    }
  UpdateOk();
}

// Refills the states for the current country. With no country selected the row is -1 and the state
// list just stays empty.
void TDD_Towns::CountryChosen() {
  {
    const QSignalBlocker quiet(ListBox3);
    ListBox3->clear();
    const int row = ListBox2->currentRow();
    if (row >= 0 && row < static_cast<int>(Countries.size()))
      for (const std::string& line : Countries[static_cast<std::size_t>(row)].States) {
        const pendrel::TAtlasState state = pendrel::SplitAtlasState(line);
        auto* item = new QListWidgetItem(ToQt(state.Name), ListBox3);
        // The key travels with the item out of sight. StateChosen uses it to find the container
        // section, and AcceptTown stores it with the name.
        item->setData(Qt::UserRole, ToQt(state.Key));
      }
  }
  // The towns listed belong to the state of the country before.
  ClearTowns();
  RemoveMark();
  UpdateOk();
}

// Replaces the listed towns with those of the current state, adding one row per entry of TownLines
// in the same order. With no country or state selected the town list is left empty.
void TDD_Towns::StateChosen() {
  Animate1->show();
  Animate1->Start();
  ClearTowns();
  QListWidgetItem* state = ListBox3->currentItem();
  if (ListBox2->currentRow() >= 0 && state != nullptr) {
    pendrel::ReadAtlasSection(*AtlasFile, FromQt(state->data(Qt::UserRole).toString()), TownLines,
                              TimeLines);
    const QSignalBlocker quiet(ListBox1);
    for (const std::string& line : TownLines)
      ListBox1->addItem(ToQt(pendrel::TownDisplayName(line)));
  }
  RemoveMark();
  Animate1->Stop();
  Animate1->hide();
  UpdateOk();
}

// Shows the details of the current town and moves the mark to it. OK is updated before the range
// check, so it is also disabled when the selection has gone.
void TDD_Towns::TownChosen() {
  UpdateOk();
  const int row = ListBox1->currentRow();
  if (row < 0 || row >= static_cast<int>(TownLines.size())) return;
  // TimeLines and ZoneMoment are passed along because the zone of a town is worked out for the
  // moment the caller asked about, not for today.
  const pendrel::TTownValues town =
      pendrel::ParseTownLine(TownLines[static_cast<std::size_t>(row)], TimeLines, ZoneMoment);
  CheckBox1->setEnabled(!pendrel::IsMissing(town.Zone));
  Panel7->setText(ToQt(pendrel::TownInfoLine(town)));
  MarkLatitude = town.Latitude;
  MarkLongitude = town.Longitude;
  PaintBox1->update();
}

// Serves both the OK button and a double click. The line is parsed afresh instead of reusing what
// TownChosen displayed, as a town reached by "Find Next" has not passed through that handler.
void TDD_Towns::AcceptTown() {
  const int row = ListBox1->currentRow();
  if (rebuilding_ || row < 0 || row >= static_cast<int>(TownLines.size())) return;
  const pendrel::TTownValues town =
      pendrel::ParseTownLine(TownLines[static_cast<std::size_t>(row)], TimeLines, ZoneMoment);
  ResultLatitude = town.Latitude;
  ResultLongitude = town.Longitude;
  ResultName = pendrel::LeftShort(town.Name, pendrel::kAtlasTownNameMax);
  // A disabled box can still show its tick, so both states are tested. Otherwise the caller
  // receives kMissing and has to be ready for it.
  ResultZone = CheckBox1->isEnabled() && CheckBox1->isChecked() ? town.Zone : pendrel::kMissing;
  pendrel::TAtlasChoice& choice = pendrel::AtlasChoice();
  if (QListWidgetItem* country = ListBox2->currentItem())
    choice.Country = pendrel::LeftShort(FromQt(country->text()), pendrel::kAtlasCountryMax);
  // Puts name and key back together as "name@key" and cuts the result to the same length that
  // LoadAtlasIndex applies to its lines, otherwise the two would not compare equal.
  if (QListWidgetItem* state = ListBox3->currentItem())
    choice.State = pendrel::LeftShort(
        FromQt(state->text()) + "@" + FromQt(state->data(Qt::UserRole).toString()),
        pendrel::kAtlasStateMax);
  choice.Town = FromQt(ListBox1->currentItem()->text());
  Finish(pendrel::platform::mrOk);
}

// Collects a new index from the container and writes it to disk. The lists on screen keep the
// index they were loaded with, and the new file is read by the next LoadAtlasIndex.
void TDD_Towns::RebuildIndex() {
  if (rebuilding_) return;
  // Must be set before collecting starts, because the progress callback handles pending events.
  // Finish, closeEvent, AcceptTown and this method test the flag, so the form cannot be closed or
  // a second rebuild begun in the middle.
  rebuilding_ = true;
  std::vector<std::string> left_out;
  const auto countries = pendrel::CollectAtlasIndex(
      *AtlasFile,
      [this](const std::string& name) {
        Panel7->setText(ToQt(name));
        // Lets the name just set in Panel7 appear while the loop is busy, at the price that clicks
        // and close requests are delivered here too.
        QApplication::processEvents();
      },
      &left_out);
  Panel7->clear();
  rebuilding_ = false;
  const std::string file = pendrel::ProgramFilePath("") + pendrel::kAtlasIndexFile;
  // A failed write is reported and ends the method, so the list of omitted sections is shown only
  // for an index that was really saved.
  if (!pendrel::platform::WriteFileAtomic(file, pendrel::AtlasIndexText(countries))) {
    pendrel::platform::ShowMessage("The file " + file + " could not be written.");
    return;
  }
  if (left_out.empty()) return;
  std::string names;
  for (const std::string& name : left_out) names += "\n" + name;
  pendrel::platform::ShowMessage("The index leaves out these sections of " +
                                 pendrel::ProgramFilePath("") + pendrel::kAtlasContainerFile +
                                 ", as their names hold \"[\":" + names);
}

std::optional<QPoint> TDD_Towns::MapPoint(int width, int height, double latitude,
                                          double longitude) {
  const auto p = pendrel::AtlasMapPixel(width, height, latitude, longitude);
  if (!p) return std::nullopt;
  return QPoint(p->X, p->Y);
}

void TDD_Towns::PaintMap(pendrel::TFlickerFreePaintBox* box, pendrel::platform::TCanvas& canvas) {
  const QRect area(0, 0, box->width(), box->height());
  // The picture is stretched to the whole box and the mark is computed from the same width and
  // height, so the two agree at any size.
  if (!MapBitmap.isNull()) canvas.StretchDraw(area, MapBitmap);
  // A place off the globe has no point on the map (its arms would reach
  // past the range of a pixel).
  const std::optional<QPoint> at =
      MapPoint(area.width(), area.height(), MarkLatitude, MarkLongitude);
  if (!at) return;
  const QPoint p = *at;
  // For a point at (100, 50) the arms run from y 33 to 67 and from x 83 to 117, and the dot fills
  // the box from (97, 47) to (103, 53). The dot is drawn last so that it covers the crossing.
  canvas.pen = {pendrel::platform::clRed, 1};
  canvas.MoveTo(p.x(), p.y() - kMarkArm);
  canvas.LineTo(p.x(), p.y() + kMarkArm);
  canvas.MoveTo(p.x() - kMarkArm, p.y());
  canvas.LineTo(p.x() + kMarkArm, p.y());
  canvas.brush = {pendrel::platform::clYellow};
  canvas.Ellipse(p.x() - kMarkDot, p.y() - kMarkDot, p.x() + kMarkDot, p.y() + kMarkDot);
}

// The event is passed on to the base class after the map is fitted, so the group box still handles
// its own resize.
bool TDD_Towns::eventFilter(QObject* watched, QEvent* event) {
  if (watched == GroupBox3 && event->type() == QEvent::Resize) FitMap();
  return TQoraFontForm::eventFilter(watched, event);
}

// The map keeps its 2 : 1 shape inside its group box.
void TDD_Towns::FitMap() {
  // Starts from the full width and falls back to the full height when that would be too tall. A
  // 300 x 200 area gives a 300 x 150 map; a 500 x 200 area has 500 > 400 and gives 400 x 200. The
  // map stays at the top left of the area.
  const QRect client = GroupBox3->contentsRect();
  int width = client.width();
  int height = width / 2;
  if (client.width() > 2 * client.height()) {
    height = client.height();
    width = 2 * height;
  }
  PaintBox1->setGeometry(client.left(), client.top(), width, height);
}

namespace pendrel {

// Runs the dialog and returns whether a town was accepted. On cancel the name comes back empty and
// the zone as 0, while latitude and longitude keep the values passed in.
bool SelectTownFromAtlas(const QFont* font, const std::string& /*place*/, std::string& name,
                         double moment, double& zone, double& longitude, double& latitude,
                         int max_name_length) {
  // Has to come before LoadAtlasIndex, which looks up this choice in the lists.
  ReadAtlasChoice(AtlasChoice());
  // The files are opened by their full paths; the current folder is left
  // as it is.
  TDD_Towns form(QApplication::activeWindow());
  if (font != nullptr) form.setFont(*font);
  form.LoadAtlasIndex();
  // Seeding the results with the caller's coordinates is what makes a cancelled dialog return them
  // unchanged.
  form.ResultLatitude = latitude;
  form.ResultLongitude = longitude;
  // Needed before the dialog runs, since TownChosen and AcceptTown both use it. LoadAtlasIndex can
  // go first because it parses no town.
  form.ZoneMoment = moment;
  form.GroupBox3->setVisible(!MapFile().empty());
  PlaceNearCursor(form, true, true);
  const bool accepted = platform::ExecModal(form) == platform::mrOk;
  // A negative limit is raised to 0 before the cast; -1 converted directly to std::size_t would
  // become an enormous limit. The name has already been cut to kAtlasTownNameMax in AcceptTown.
  name = accepted ? LeftShort(form.ResultName,
                              static_cast<std::size_t>(max_name_length < 0 ? 0 : max_name_length))
                  : std::string();
  latitude = form.ResultLatitude;
  longitude = form.ResultLongitude;
  zone = accepted ? form.ResultZone : 0;
  // Also runs after a cancel. AcceptTown has not touched the choice then, so the one read at the
  // start is written back.
  WriteAtlasChoice(AtlasChoice());
  return accepted;
}

}  // namespace pendrel
