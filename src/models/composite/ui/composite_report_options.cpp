/*
 * Builds the window where the user sets the options of a composite report, and turns its controls
 * into answers and files for the code that makes the report. The constructor creates the controls
 * group by group, puts Russian captions over the English ones and sets the starting choices.
 * Showing the window checks the filter and, unless Silent, reads the saved options. OK and Cancel
 * leave their result in the property "modalResult" and hide the window, so the controls can still
 * be queried. Loading and saving share the list from FileControls(); the object set is reached
 * through a pointer that may be null.
 */
#include "models/composite/ui/composite_report_options.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <optional>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/grid_painters.h"
#include "astro_events/ui/object_set_dialog.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/text/glyph_text.h"
#include "foundation/text/report_frame.h"
#include "foundation/ui/advisor.h"
#include "foundation/ui/help_viewer.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/picture_files.h"
#include "models/composite/older/older_report.h"
#include "models/composite/ui/item_picture_delegate.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"

namespace {

using pendrel::NamedSpin;
using pendrel::NewNamedButton;
using pendrel::NewNamedCheck;
using pendrel::NewNamedCombo;
using pendrel::NewNamedLabel;
using pendrel::NewNumInp;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

constexpr char kOptionsSection[] = "OPTIONS";
// The object set is no control, so it is kept under a key of its own beside the values of
// FileControls().
constexpr char kObjectsKey[] = "OBJECTS";
// Coordinate codes whose terms have no harmonics (Geo Lat, Decl).
constexpr std::int32_t kGeoLatCode = 4, kDeclCode = 5;

// Takes the UTF-8 literal through code page 1251 to a QString, because ToQt expects the program's
// own text encoding.
QString Russian(const char8_t* utf8) {
  return ToQt(pendrel::platform::Cp1251(utf8));
}

// The number holds red in its lowest byte while a style sheet wants red first: 0x0000FF gives
// "#ff0000" and 0xFF0000 gives "#0000ff".
QString HexColor(std::uint32_t bgr) {
  return QString::asprintf("#%02x%02x%02x", bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

}  // namespace

RUR_S22_AddSum1A::RUR_S22_AddSum1A(QWidget* parent)
    : TQoraFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("RUR_S22_AddSum1A");
  setWindowTitle("Report");
  auto* root = new QGridLayout(this);
  // The builders create the group boxes that the grid places below, so they must run before the
  // addWidget calls.
  BuildReportGroup();
  BuildTimingGroup();
  BuildFilterGroup();
  BuildZodiacGroup();
  root->addWidget(GroupBox9, 0, 0, 3, 1);
  root->addWidget(GroupBox8, 0, 1);
  root->addWidget(GroupBox3, 1, 1);
  root->addWidget(GroupBox1, 2, 1);
  auto* buttons = new QHBoxLayout;
  BitBtn1 = NewNamedButton(this, "BitBtn1", "OK");
  BitBtn2 = NewNamedButton(this, "BitBtn2", "Cancel");
  BitBtn4 = NewNamedButton(this, "BitBtn4", "Help");
  BitBtn5 = NewNamedButton(this, "BitBtn5", "Save");
  // Stays hidden until RunTutorial shows it.
  BitBtn4->hide();
  for (QPushButton* b : {BitBtn5, BitBtn4}) buttons->addWidget(b);
  buttons->addStretch();
  for (QPushButton* b : {BitBtn1, BitBtn2}) buttons->addWidget(b);
  root->addLayout(buttons, 3, 0, 1, 2);
  // The result is stored before the window hides, so code that reacts to the hiding already finds
  // it. Hiding instead of destroying keeps the controls readable afterwards.
  const auto end = [this](int result) {
    setProperty("modalResult", result);
    hide();
  };
  connect(BitBtn1, &QPushButton::clicked, this, [end] { end(pendrel::platform::mrOk); });
  connect(BitBtn2, &QPushButton::clicked, this, [end] { end(pendrel::platform::mrCancel); });
  connect(BitBtn4, &QPushButton::clicked, this, &RUR_S22_AddSum1A::BitBtn4Click);
  connect(BitBtn5, &QPushButton::clicked, this, &RUR_S22_AddSum1A::Save1Click);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  // SetRussianTexts finds the two actions by position, 0 for this one and 1 for the component, so
  // a new action belongs after them or the indexes there must change.
  QAction* save = PopupMenu1->addAction("Save as Default");
  save->setObjectName("Save1");
  QAction* component = PopupMenu1->addAction("Save as PD Component");
  component->setObjectName("SaveasPDComponent1");
  connect(save, &QAction::triggered, this, &RUR_S22_AddSum1A::Save1Click);
  connect(component, &QAction::triggered, this, &RUR_S22_AddSum1A::SaveasPDComponent1Click);
  // The window's context menu, so that a component can be saved at all.
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });

  // Has to follow the builders, the buttons and the menu: it writes to controls from each of them
  // and would meet unset pointers earlier.
  SetRussianTexts();
  ComboBox1->setCurrentIndex(pendrel::kFilterCorrelationPositive);
  ComboBox2->setCurrentIndex(pendrel::kReportCreate);
  ComboBox3->setCurrentIndex(0);
  // The builder puts no items into the list, so this selects no row (-1) at first;
  // SetHarmonicItems fills the list and selects again.
  CheckListBox1->setCurrentRow(CheckListBox1->count() > 0 ? 0 : -1);
  // The combo reports only a change of index, and it was created with an item already chosen, so
  // the panel's visibility is set here directly.
  ShowPanel1();
  resize(640, 470);
}

void RUR_S22_AddSum1A::BuildReportGroup() {
  GroupBox8 = new QGroupBox("Report", this);
  GroupBox8->setObjectName("GroupBox8");
  auto* grid = new QGridLayout(GroupBox8);
  Label4 = NewNamedLabel(GroupBox8, "Label4", "Action");
  ComboBox2 =
      NewNamedCombo(GroupBox8, "ComboBox2", {"Do not Create", "Create", "Save into File"}, 1);
  // Groups the options that matter only when a report is made, so that ShowPanel1 can hide them in
  // one step.
  Panel1 = new QWidget(GroupBox8);
  Panel1->setObjectName("Panel1");
  auto* panel = new QGridLayout(Panel1);
  panel->setContentsMargins(0, 0, 0, 0);
  CheckBox2 = NewNamedCheck(Panel1, "CheckBox2", "Comments", true);
  CheckBox3 = NewNamedCheck(Panel1, "CheckBox3", "Predictable Zones", true);
  CheckBox4 = NewNamedCheck(Panel1, "CheckBox4", "Active Zones", true);
  ComboBox3 = NewNamedCombo(Panel1, "ComboBox3",
                            {"No Stat Info", "Brief Stat Info", "Detailed Stat Info"}, 0);
  panel->addWidget(CheckBox2, 0, 0);
  panel->addWidget(CheckBox3, 1, 0);
  panel->addWidget(CheckBox4, 2, 0);
  panel->addWidget(ComboBox3, 3, 0);
  Label13 = NewNamedLabel(GroupBox8, "Label13", "Pictures Quality");
  ScrollBar1 = new QScrollBar(Qt::Horizontal, GroupBox8);
  ScrollBar1->setObjectName("ScrollBar1");
  ScrollBar1->setRange(5, 100);
  ScrollBar1->setValue(90);
  Label5 = NewNamedLabel(GroupBox8, "Label5", "Width");
  SpinEdit1 = NamedSpin(GroupBox8, "SpinEdit1", 50, 2000, 500);
  Label6 = NewNamedLabel(GroupBox8, "Label6", "Height");
  SpinEdit2 = NamedSpin(GroupBox8, "SpinEdit2", 50, 2000, 350);
  grid->addWidget(Label4, 0, 0);
  grid->addWidget(ComboBox2, 0, 1);
  grid->addWidget(Panel1, 1, 0, 1, 2);
  grid->addWidget(Label13, 2, 0);
  grid->addWidget(ScrollBar1, 2, 1);
  grid->addWidget(Label5, 3, 0);
  grid->addWidget(SpinEdit1, 3, 1);
  grid->addWidget(Label6, 4, 0);
  grid->addWidget(SpinEdit2, 4, 1);
  // Connected after the combo got its first index, so building the group does not call ShowPanel1.
  connect(ComboBox2, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          [this] { ShowPanel1(); });
}

void RUR_S22_AddSum1A::BuildTimingGroup() {
  GroupBox3 = new QGroupBox("Timing Model", this);
  GroupBox3->setObjectName("GroupBox3");
  auto* rows = new QVBoxLayout(GroupBox3);
  CheckBox12 = NewNamedCheck(GroupBox3, "CheckBox12", "Add to Composite Box", true);
  CheckBoxNN = NewNamedCheck(GroupBox3, "CheckBoxNN", "Run Neural Net", false);
  // Out of the user's sight but still switchable from code. It is not in FileControls(), so its
  // state is neither saved nor loaded.
  CheckBoxNN->hide();
  Panel2 = new QWidget(GroupBox3);
  Panel2->setObjectName("Panel2");
  auto* panel = new QHBoxLayout(Panel2);
  panel->setContentsMargins(0, 0, 0, 0);
  CheckBox7 = NewNamedCheck(Panel2, "CheckBox7", "PZ Only", false);
  NumInp1 = NewNumInp(Panel2, "NumInp1", 0.1, 1, 2, 0.5);
  panel->addWidget(CheckBox7);
  panel->addWidget(NewNamedLabel(Panel2, "Label2", "XF"));
  panel->addWidget(NumInp1);
  // Matches the unchecked CheckBoxNN: the toggled signal comes only with a change, so the starting
  // state has to be set by hand.
  Panel2->hide();
  rows->addWidget(CheckBox12);
  rows->addWidget(CheckBoxNN);
  rows->addWidget(Panel2);
  // The scripts check it in code: the panel follows every change.
  connect(CheckBoxNN, &QCheckBox::toggled, Panel2, &QWidget::setVisible);
}

void RUR_S22_AddSum1A::BuildFilterGroup() {
  GroupBox1 = new QGroupBox("Filters Options", this);
  GroupBox1->setObjectName("GroupBox1");
  auto* grid = new QGridLayout(GroupBox1);
  Label3 = NewNamedLabel(GroupBox1, "Label3", "Filter");
  // The item's index is passed on as the filter number to the pendrel filter functions, so the
  // order of the items is part of the logic, not just of the display.
  ComboBox1 = NewNamedCombo(
      GroupBox1, "ComboBox1",
      {"All Terms", "Correlation Is Positive", "Predictable Composite ",
       "Correlation is positive and Predictable", "Active Zone Present (AZ)", "Predict and AZ",
       "Corr and AZ", "Corr and Predict and AZ", "Predict OR AZ", "Corr and (Predict OR AZ)"},
      pendrel::kFilterCorrelationPositive);
  Label14 = NewNamedLabel(GroupBox1, "Label14", "Min number Cycles (A)");
  NumInp2 = NewNumInp(GroupBox1, "NumInp2", 0, 100, 2, 1.5);
  Label8 = NewNamedLabel(GroupBox1, "Label8", "Calculates correlation on");
  ComboBox10 = NewNamedCombo(GroupBox1, "ComboBox10", {"A", "B", "A+B", "C", "B+C", "S", "$"}, 0);
  // Shows the interval without letting the user change it; FormShow sets it from IntervalKind.
  ComboBox10->setEnabled(false);
  // The callback paints an item from its index, so the order of the items above has to agree with
  // the interval kinds.
  ComboBox10->setItemDelegate(new pendrel::TItemPictureDelegate(
      ComboBox10,
      [](pendrel::platform::TCanvas& canvas, int index, const pendrel::TRect& r, bool selected) {
        pendrel::DrawIntervalKindItem(canvas, index, r, selected);
      }));
  NumInpMinCorrelation = NewNumInp(GroupBox1, "NumInpMinCorrelation", 0, 100, 3, 0);
  Memo1 = new QPlainTextEdit(GroupBox1);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  grid->addWidget(Label3, 0, 0);
  grid->addWidget(ComboBox1, 0, 1);
  grid->addWidget(Label14, 1, 0);
  grid->addWidget(NumInp2, 1, 1);
  grid->addWidget(Label8, 2, 0);
  grid->addWidget(ComboBox10, 2, 1);
  grid->addWidget(NewNamedLabel(GroupBox1, "Label9", "Min Correlation (0..1)"), 3, 0);
  grid->addWidget(NumInpMinCorrelation, 3, 1);
  grid->addWidget(Memo1, 4, 0, 1, 2);
  // CheckFilter also sets BitBtn1, which the constructor creates after the builders. The filter's
  // index must therefore not change between this connection and the making of that button.
  connect(ComboBox1, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          [this] { CheckFilter(); });
}

void RUR_S22_AddSum1A::BuildZodiacGroup() {
  GroupBox9 = new QGroupBox("Zodiacs", this);
  GroupBox9->setObjectName("GroupBox9");
  auto* grid = new QGridLayout(GroupBox9);
  CheckBox15 = NewNamedCheck(GroupBox9, "CheckBox15", "Angle Difference", true);
  CheckBox16 = NewNamedCheck(GroupBox9, "CheckBox16", "Middle Points", false);
  CheckBox1 = NewNamedCheck(GroupBox9, "CheckBox1", "Geo Longitude", true);
  CheckBox8 = NewNamedCheck(GroupBox9, "CheckBox8", "Helio Longitude", false);
  CheckBox9 = NewNamedCheck(GroupBox9, "CheckBox9", "Declination", false);
  CheckBox18 = NewNamedCheck(GroupBox9, "CheckBox18", "Geo Latitude", false);
  CheckBox10 = NewNamedCheck(GroupBox9, "CheckBox10", "Planetary Phase", true);
  CheckBox6 = NewNamedCheck(GroupBox9, "CheckBox6", "In Mundo", false);
  Label1 = NewNamedLabel(GroupBox9, "Label1", "Use");
  BitBtn3 = NewNamedButton(GroupBox9, "BitBtn3", "");
  QFont bold = BitBtn3->font();
  bold.setBold(true);
  BitBtn3->setFont(bold);
  GroupBox2 = new QGroupBox("Harmonics", GroupBox9);
  GroupBox2->setObjectName("GroupBox2");
  auto* harmonics = new QVBoxLayout(GroupBox2);
  CheckListBox1 = new TCheckListBox(GroupBox2);
  CheckListBox1->setObjectName("CheckListBox1");
  // Three columns: the items run down and wrap to the next column.
  CheckListBox1->setFlow(QListView::TopToBottom);
  CheckListBox1->setWrapping(true);
  CheckListBox1->setResizeMode(QListView::Adjust);
  harmonics->addWidget(CheckListBox1);
  // Counts the grid rows as they are used: the eight check boxes take rows 0 to 7, the label and
  // the object button share row 8, and the harmonics go into row 9.
  int row = 0;
  for (QCheckBox* box :
       {CheckBox15, CheckBox16, CheckBox1, CheckBox8, CheckBox9, CheckBox18, CheckBox10, CheckBox6})
    grid->addWidget(box, row++, 0, 1, 2);
  grid->addWidget(Label1, row, 0);
  grid->addWidget(BitBtn3, row++, 1);
  grid->addWidget(GroupBox2, row, 0, 1, 2);
  connect(BitBtn3, &QPushButton::clicked, this, &RUR_S22_AddSum1A::BitBtn3Click);
}

// Combo texts are replaced item by item instead of being refilled, which keeps the indexes and the
// current choice as they were.
void RUR_S22_AddSum1A::SetRussianTexts() {
  setWindowTitle(Russian(u8"Отчет"));
  GroupBox9->setTitle(Russian(u8"Тип Зодиака"));
  Label1->setText(Russian(u8"Использовать"));
  CheckBox1->setText(Russian(u8"Гео-долгота"));
  CheckBox8->setText(Russian(u8"Гелио-долгота"));
  CheckBox9->setText(Russian(u8"Склонение"));
  CheckBox10->setText(Russian(u8"Планетарная фаза"));
  // A first caption only: ShowObjects later overwrites it with a text made from the object set.
  BitBtn3->setText(Russian(u8"Планеты и с"));
  CheckBox16->setText(Russian(u8"Средние точки"));
  CheckBox18->setText(Russian(u8"Гео-широта"));
  CheckBox6->setText(Russian(u8"Мунданный"));
  GroupBox2->setTitle(Russian(u8"Гармоники"));
  GroupBox8->setTitle(Russian(u8"Отчет"));
  Label4->setText(Russian(u8"Действие"));
  Label13->setText(Russian(u8"Качество изображения"));
  Label5->setText(Russian(u8"Ширина"));
  Label6->setText(Russian(u8"Высота"));
  const char8_t* actions[] = {u8"Не создавать", u8"Создать", u8"Сохранить в файл"};
  for (int i = 0; i < 3; ++i) ComboBox2->setItemText(i, Russian(actions[i]));
  CheckBox2->setText(Russian(u8"Коммернтарии"));
  CheckBox3->setText(Russian(u8"Прогнозируемые области"));
  CheckBox4->setText(Russian(u8"Активные области"));
  const char8_t* stats[] = {u8"Без статистики", u8"Краткая статистика", u8"Подробная статистика"};
  for (int i = 0; i < 3; ++i) ComboBox3->setItemText(i, Russian(stats[i]));
  GroupBox1->setTitle(Russian(u8"Опции фильтра"));
  Label14->setText(Russian(u8"Min число циклов"));
  Label3->setText(Russian(u8"Фильтр"));
  Label8->setText(Russian(u8"Вычислить корреляцию на"));
  const char8_t* filters[] = {u8"Все составляющие",
                              u8"Положительная корреляция (Corr)",
                              u8"Прогнозируемый композит (Прогноз)",
                              u8"Корр. и Прогноз",
                              u8"Вид Активной Зоны",
                              u8"Прогноз и АЗ",
                              u8"Корр и АЗ",
                              u8"Корр, Прогноз и АЗ",
                              u8"Прогноз или АЗ",
                              u8"Корр (Прогноз или АЗ)"};
  // The loop bound comes from the filter table, so kReportFilters may not exceed the ten texts of
  // this array; a new filter needs a text here and an item in BuildFilterGroup.
  for (int i = 0; i < pendrel::kReportFilters; ++i) ComboBox1->setItemText(i, Russian(filters[i]));
  BitBtn2->setText(Russian(u8"Отмена"));
  CheckBox12->setText(Russian(u8"Добавить к Композиту"));
  CheckBox7->setText(Russian(u8"Только прогнозируемые области"));
  BitBtn4->setText(Russian(u8"Справка"));
  PopupMenu1->actions()[0]->setText(Russian(u8"Сохранить по умолчанию"));
  PopupMenu1->actions()[1]->setText(Russian(u8"Сохранить как компонент PD"));
}

void RUR_S22_AddSum1A::ShowPanel1() {
  Panel1->setVisible(ReportWanted());
}

// The one list behind both LoadOptions and WriteDef, so the two cannot drift apart. A new option
// is kept between sessions only if it is added here. ComboBox10 is left out because it follows
// IntervalKind.
std::vector<QObject*> RUR_S22_AddSum1A::FileControls() const {
  return {ComboBox2,  CheckBox2,     CheckBox3,           CheckBox4,  ComboBox3,
          ScrollBar1, SpinEdit1,     SpinEdit2,           CheckBox12, CheckBox7,
          NumInp1,    NumInp2,       ComboBox1,           CheckBox15, CheckBox16,
          CheckBox1,  CheckBox8,     CheckBox10,          CheckBox9,  CheckBox18,
          CheckBox6,  CheckListBox1, NumInpMinCorrelation};
}

// Overwrites the controls with the values of an options file. With `with_objects` false the object
// set and its caption stay as they are, which is how FormShow calls it.
void RUR_S22_AddSum1A::LoadOptions(const std::string& file_name, bool with_objects) {
  std::error_code error;
  // A missing file is no error: the controls keep their present values. The error_code form
  // returns false instead of throwing when the path cannot be examined.
  if (!std::filesystem::is_regular_file(pendrel::platform::NativePath(file_name), error)) return;
  pendrel::ProcessPendingMessages();
  {
    // The inner block ends the life of the ini object before the checks below run.
    pendrel::TSpecIniFile ini(file_name);
    ini.ReadControls(kOptionsSection, FileControls());
    if (with_objects && Objects != nullptr) {
      // The present set is copied because *Objects is also the output: writing to it must not
      // alter the value passed in beside it.
      const pendrel::ObjectSet current = *Objects;
      ini.ReadSet(kOptionsSection, kObjectsKey, current, *Objects);
    }
  }
  // Keeps at least one harmonic ticked when the file has none ticked. With zero, HarmonicCount
  // would return 0 for the coordinates that use the list and nothing would be scanned for them.
  if (CheckedHarmonics() == 0) CheckListBox1->SetChecked(0, true);
  // Called directly because the combos send no signal when the file holds the index they already
  // have.
  CheckFilter();
  ShowPanel1();
  if (with_objects) ShowObjects();
}

// Writes the options and the object set in the form LoadOptions reads; used for the default
// options and for components alike.
void RUR_S22_AddSum1A::WriteDef(const std::string& file_name) {
  std::error_code error;
  // Makes the folder on first use. An existing folder is no error, and the error_code form does
  // not throw.
  std::filesystem::create_directories(
      std::filesystem::path(pendrel::platform::NativePath(file_name)).parent_path(), error);
  pendrel::TSpecIniFile ini(file_name);
  ini.WriteControls(kOptionsSection, FileControls());
  // Without an object set an empty one is written.
  ini.WriteSet(kOptionsSection, kObjectsKey, Objects != nullptr ? *Objects : pendrel::ObjectSet{});
}

// Also false for index -1, when no action is chosen.
bool RUR_S22_AddSum1A::ReportWanted() const {
  const int action = ComboBox2->currentIndex();
  return action == pendrel::kReportCreate || action == pendrel::kReportSaveIntoFile;
}

std::int32_t RUR_S22_AddSum1A::CheckedHarmonics() const {
  std::int32_t count = 0;
  for (int i = 0; i < CheckListBox1->count(); ++i) count += CheckListBox1->Checked(i) ? 1 : 0;
  return count;
}

// The two codes without harmonics count as one pass whatever is ticked. With three harmonics
// ticked, code 4 gives 1 and code 0 gives 3.
std::int32_t RUR_S22_AddSum1A::HarmonicCountByCode(std::int32_t code) const {
  return code == kGeoLatCode || code == kDeclCode ? 1 : CheckedHarmonics();
}

// The same count for a coordinate given by its list item instead of its code. It is the bound for
// `n` in HarmonicIndex, which runs from 0 to this count less one.
std::int32_t RUR_S22_AddSum1A::HarmonicCount(std::int32_t coordinate_item) const {
  return pendrel::CoordinateScansOneHarmonic(coordinate_item) ? 1 : CheckedHarmonics();
}

// Turns the n-th ticked harmonic, counted from 0, into its row in the list. A coordinate that
// scans one harmonic gets row 0 whatever `n` is.
std::int32_t RUR_S22_AddSum1A::HarmonicIndex(std::int32_t coordinate_item, std::int32_t n) const {
  if (pendrel::CoordinateScansOneHarmonic(coordinate_item)) return 0;
  // `n` goes down only on ticked rows, as the second test is skipped on the others. With rows 0, 2
  // and 5 ticked and n = 1, row 0 lowers n to 0 and row 2 is returned.
  for (int i = 0; i < CheckListBox1->count(); ++i)
    if (CheckListBox1->Checked(i) && n-- == 0) return i;
  // Reached when fewer than n + 1 harmonics are ticked; the caller must not use -1 as a row.
  return -1;
}

// The answer depends on the filter alone. CheckBox3 and CheckBox4 play no part: they decide what
// the document is told to show, not what the filter needs.
void RUR_S22_AddSum1A::NeededZones(bool& predictable, bool& active) const {
  predictable = pendrel::FilterUsesPredictableZones(ComboBox1->currentIndex());
  active = pendrel::FilterUsesActiveZones(ComboBox1->currentIndex());
}

// The pointers lead into the table of ReportPairModes(), so the caller frees nothing. Entry 0
// belongs to CheckBox15 and entry 1 to CheckBox16; with neither ticked the result is empty.
std::vector<const pendrel::TReportPairMode*> RUR_S22_AddSum1A::CheckedPairModes() const {
  std::vector<const pendrel::TReportPairMode*> modes;
  if (CheckBox15->isChecked()) modes.push_back(&pendrel::ReportPairModes()[0]);
  if (CheckBox16->isChecked()) modes.push_back(&pendrel::ReportPairModes()[1]);
  return modes;
}

// The result points into `table`, which the caller must keep alive while using it. A temporary
// array would leave dangling pointers.
std::vector<const pendrel::TReportSection*> RUR_S22_AddSum1A::CheckedSections(
    const std::array<pendrel::TReportSection, 6>& table) const {
  // Paired with the table by index, so this order must follow the table's sections. It differs
  // from the order on screen, where CheckBox18 stands before CheckBox10.
  const QCheckBox* options[] = {CheckBox1, CheckBox8, CheckBox9, CheckBox10, CheckBox18, CheckBox6};
  std::vector<const pendrel::TReportSection*> sections;
  for (std::size_t s = 0; s < table.size(); ++s)
    if (options[s]->isChecked() && options[s]->isEnabled()) sections.push_back(&table[s]);
  return sections;
}

bool RUR_S22_AddSum1A::SaveReportPicture(const QImage& bitmap, const std::string& file_name) const {
  // The same limits as the scroll bar's range.
  const int quality = std::clamp(ScrollBar1->value(), 5, 100);
  // An empty result means the encoding failed; the write is then skipped and the user gets the
  // same message as for a failed write.
  const std::optional<std::string> bytes = pendrel::EncodeJpeg(bitmap, quality);
  if (bytes && pendrel::platform::WriteFileAtomic(file_name, *bytes)) return true;
  pendrel::platform::ShowMessage("Cannot write the picture file " + file_name);
  return false;
}

// `document` is taken by value: the fields set here go into a copy, and the caller's document
// stays unchanged. False means the page was not written and the user has been told.
bool RUR_S22_AddSum1A::WriteReportDocument(const std::string& file_name,
                                           pendrel::TReportDocument document,
                                           const pendrel::TFindDynamic& table,
                                           std::int32_t lbc_cell, bool zones_calculated) const {
  const pendrel::TTime_Set& history = table.History();
  const std::string& loaded = history.LoadedFile;
  // Only the name goes into the report, not the folder: "data/prices.txt" becomes "prices.txt",
  // and a name without a slash is taken whole.
  const std::size_t slash = loaded.find_last_of('/');
  document.HistoryName = slash == std::string::npos ? loaded : loaded.substr(slash + 1);
  // The report's period starts at bar 1 and its LBC moment is the time of `lbc_cell`, both read
  // from the same table.
  history.TimeToText(1, false, table.TimeOfBar(1), false, false, false, document.FirstMoment);
  history.TimeToText(1, false, table.TimeOfBar(lbc_cell), false, false, false, document.LbcMoment);
  document.Comments = CheckBox2->isChecked();
  // Comes from the caller, since the two check boxes below tell which zones are wanted but not
  // whether they were calculated.
  document.Calculate = zones_calculated;
  document.PredictableZones = CheckBox3->isChecked();
  document.ActiveZones = CheckBox4->isChecked();
  document.FilterText = FilterDescription();
  document.Footer = pendrel::HtmlReportFooter();
  std::string page;
  // Each line ends with CR LF, the last one too.
  for (const std::string& line : pendrel::ReportDocumentLines(document)) page += line + "\r\n";
  // Written whole or not at all: a failure leaves no half document.
  if (pendrel::platform::WriteFileAtomic(file_name, page)) return true;
  pendrel::platform::ShowMessage("Cannot write the report file " + file_name);
  return false;
}

// Clearing the list drops the earlier ticks, so ticks from an options file survive only if the
// file is loaded after this call. The first harmonic is ticked to start with, so that the count is
// not zero.
void RUR_S22_AddSum1A::SetHarmonicItems(const std::vector<std::string>& items) {
  CheckListBox1->clear();
  for (const std::string& item : items) CheckListBox1->AddItem(item);
  CheckListBox1->SetChecked(0, true);
  CheckListBox1->setCurrentRow(CheckListBox1->count() > 0 ? 0 : -1);
}

// Without an object set the text stays empty and so does the button's caption.
void RUR_S22_AddSum1A::ShowObjects() {
  std::string text;
  if (Objects != nullptr) pendrel::SignGroupsText(*Objects, 0, text);
  BitBtn3->setText(ToQt(text));
}

std::string RUR_S22_AddSum1A::FilterDescription() const {
  // The namespace is needed: inside the class the plain name would find this method itself.
  return pendrel::FilterDescription(ComboBox1->currentIndex(), IntervalName);
}

// Brings the memo, the correlation controls and the OK button into line with the chosen filter. It
// must run again after a change to the availability flags or the interval, as these send no
// signal; FormShow does so at each show by the program.
void RUR_S22_AddSum1A::CheckFilter() {
  const int filter = ComboBox1->currentIndex();
  const bool correlation = pendrel::FilterUsesCorrelation(filter);
  Label8->setVisible(correlation);
  ComboBox10->setVisible(correlation);
  const pendrel::TFilterCheck check = pendrel::CheckFilter(
      filter, CorrelationAvailable, PredictableAvailable, IntervalKind, IntervalName);
  memo_color_ = check.Usable ? kUsableColor : kUnusableColor;
  Memo1->setStyleSheet("color: " + HexColor(memo_color_));
  QStringList lines;
  for (const std::string& line : check.Lines) lines << ToQt(line);
  Memo1->setPlainText(lines.join('\n'));
  // A filter that cannot be used with the data at hand blocks OK, while the memo says why; Cancel
  // stays open.
  BitBtn1->setEnabled(check.Usable);
}

// An empty memo gives one empty line, not an empty list, because split returns a single empty part
// for an empty text.
std::vector<std::string> RUR_S22_AddSum1A::MemoLines() const {
  std::vector<std::string> lines;
  for (const QString& line : Memo1->toPlainText().split('\n')) lines.push_back(FromQt(line));
  return lines;
}

void RUR_S22_AddSum1A::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  // A spontaneous show comes from the window system, for example on restoring a minimised window.
  // Leaving here keeps the user's unsaved changes from being replaced by the saved options.
  if (event->spontaneous()) return;
  // Centres at the first show only, so a place the user moved the window to is kept later.
  if (!centred_) {
    centred_ = true;
    if (const QScreen* screen = QApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      // On a free area of 1920 by 1040 at the origin the centre is (959, 519); a window of 640 by
      // 470 then goes to (639, 284).
      move(area.center() - QPoint(width() / 2, height() / 2));
    }
  }
  FormShow();
}

void RUR_S22_AddSum1A::changeEvent(QEvent* event) {
  TQoraFontForm::changeEvent(event);
  // The event comes both when the window gains and when it loses activation; isActiveWindow()
  // picks out the gain.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

// The filter is checked before loading because LoadOptions returns early without a file and is
// skipped when Silent. Silent thus keeps values set from code, which the saved options would
// otherwise replace.
void RUR_S22_AddSum1A::FormShow() {
  CheckFilter();
  ComboBox10->setCurrentIndex(IntervalKind);
  if (!Silent) LoadOptions(pendrel::ProgramFilePath("Ini") + kOptionsFile, false);
}

// The tutorial goes first, so the cursor ends on OK after its last message. CursorToOk is a
// request for one activation and is cleared once served.
void RUR_S22_AddSum1A::FormActivate() {
  if (TutorialPending) RunTutorial();
  if (CursorToOk) {
    pendrel::AdvisorMoveCursor(nullptr, *BitBtn1);
    CursorToOk = false;
  }
}

void RUR_S22_AddSum1A::RunTutorial() {
  BitBtn4->show();
  // Reads the flag afresh at each call, so a break raised during one message skips the following
  // steps. A null pointer means there is nothing to stop the tutorial.
  const auto stopped = [this] { return OutsideBreak != nullptr && *OutsideBreak; };
  if (AdvisorOn) {
    pendrel::AdvisorMoveCursor(nullptr, *GroupBox3);
    pendrel::ShowAdvisorMessage("Now you can vary the options for the Composite Timing Model",
                                OutsideBreak);
    if (!stopped()) {
      pendrel::AdvisorMoveCursor(nullptr, *BitBtn4);
      pendrel::ShowAdvisorMessage("See Help for details", OutsideBreak);
    }
    if (!stopped()) {
      pendrel::AdvisorMoveCursor(nullptr, *BitBtn1);
      pendrel::ShowAdvisorMessage("When options are set, press \"OK\" button", OutsideBreak);
    }
  }
  // Cleared after a break as well, and with the advisor off, so the tutorial does not start again
  // at the next activation.
  TutorialPending = false;
}

// Edits the set behind Objects in place, so there is nothing to do without one. Without a table
// the chooser is offered an empty set.
void RUR_S22_AddSum1A::BitBtn3Click() {
  if (Objects == nullptr) return;
  pendrel::ObjectSet offered;
  if (Table != nullptr) Table->GetActiveObjects(offered);
  // The chooser knows the kinds 0..3 (0 chart objects) and a limit on the
  // members that may be ticked: all 40 objects may be.
  pendrel::ChooseObjectSet(*Objects, offered, "Objects", 0, 40);
  ShowObjects();
}

// Writes the file that FormShow reads, so these values return at the next show. The Save button
// and the menu both come here.
void RUR_S22_AddSum1A::Save1Click() {
  WriteDef(pendrel::ProgramFilePath("Ini") + kOptionsFile);
}

void RUR_S22_AddSum1A::SaveasPDComponent1Click() {
  const std::string folder = pendrel::ProgramFilePath("Solutions");
  const std::optional<std::string> chosen =
      pendrel::platform::SaveFileDialog("", folder, "PD Component (Comp. Report) (*.in2)");
  // No name means the dialog was cancelled.
  if (!chosen) return;
  // Components are kept in the solutions folder, wherever the dialog was.
  std::filesystem::path name = std::filesystem::path(*chosen).filename();
  // A path that ends in a separator has no file name.
  if (name.empty()) return;
  // Whatever extension was typed is replaced: "my.txt" becomes "my" with kComponentExtension, and
  // a name without one gets it added.
  name.replace_extension(kComponentExtension);
  WriteDef(folder + name.string());
}

void RUR_S22_AddSum1A::BitBtn4Click() {
  pendrel::ShowHtmlHelp(pendrel::ProgramFilePath("Help") + "vary_comp_mod.htm", false, 1);
}
