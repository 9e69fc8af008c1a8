// The newer composite window's controls: one builder per page or group, the
// Russian captions and the wiring of the controls that recalculate.
#include "models/composite/ui/newer_composite_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/chart/name_tables.h"
#include "foundation/chart/object_set.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/price_index_record.h"
#include "foundation/text/angle_text.h"
#include "foundation/ui/caption_table.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/shared_dialogs.h"
#include "models/composite/composite_settings.h"
#include "models/composite/newer/newer_composite.h"
#include "models/composite/ui/box_optimization_window.h"
#include "models/composite/ui/composite_report_options.h"
#include "models/composite/ui/composite_spectrum.h"
#include "models/composite/ui/smoothing_orb_window.h"
#include "platform/check_list_box.h"
#include "platform/shape.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "shell/run_options.h"
#include "shell/ui/main_window.h"

namespace {

using pendrel::platform::TCanvas;

using pendrel::Make;
using pendrel::NewNamedLabel;
using pendrel::NewSpeedButton;

// A caption panel: a framed label.
QLabel* Caption(QWidget* parent, const char* name, const char* text) {
  QLabel* panel = NewNamedLabel(parent, name, text);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Raised);
  return panel;
}

using pendrel::NamedSpin;
using pendrel::NewNamedButton;
using pendrel::NewNamedCheck;
using pendrel::NewNamedCombo;
using pendrel::NewNumInp;

// A degree-minute-second edit of 0..360 degrees.
THEditMask* Orb(QWidget* parent, const char* name, double degrees) {
  THEditMask* edit = Make<THEditMask>(parent, name);
  edit->SetEditMaskType(TEditMaskType::L360);
  edit->SetValue(degrees);
  return edit;
}

// Puts the widgets side by side as a new row of the column, which takes over the layout. The row
// is returned so that a caller can add to it, as BuildZoneRows does with a stretch.
QHBoxLayout* Line(QVBoxLayout* column, std::initializer_list<QWidget*> widgets) {
  auto* line = new QHBoxLayout;
  for (QWidget* w : widgets) line->addWidget(w);
  column->addLayout(line);
  return line;
}

// Adds a tab and installs a vertical layout on it. The layout comes back through column, and stays
// reachable as the page's own layout, which is how the option page builders get it.
QWidget* Page(QTabWidget* pages, const char* name, const char* caption, QVBoxLayout*& column) {
  QWidget* page = Make<QWidget>(pages, name);
  column = new QVBoxLayout(page);
  pages->addTab(page, caption);
  return page;
}

// One caption the window sets at creation: on the control of that name
// (the window itself for an empty name), or on its list item.
struct TCaptionRow {
  // The object name given when the control was made. Renaming a control means changing its row
  // here too.
  const char* Name;
  int Item;  // -1: the control's own caption
  // UTF-8 text, converted when the table is applied.
  const char8_t* Text;
};

// Set once at creation, in this order; list items beyond a row keep their
// English text.
constexpr TCaptionRow kRussianCaptions[] = {
    {"", -1, u8"Астрономия (Композит)"},
    {"GroupBox3", -1, u8"Композит (черная линия)"},
    {"CheckBox4", -1, u8"Точки покупки/продажи"},
    {"GroupBox10", -1, u8"Отчет"},
    {"BitBtn3", -1, u8"Создать отчет"},
    {"BitBtn8", -1, u8"Прервать"},
    {"Panel14", -1, u8"Результаты"},
    {"Panel15", -1, u8"Результаты"},
    {"GroupBox7", -1, u8"Опции"},
    {"CheckBox2", -1, u8"Перерисовать автоматически"},
    {"CheckBox5", -1, u8"Выборочный тест"},
    {"TabSheet3", -1, u8"Базовый интервал"},
    {"Label31", -1, u8"Циклы"},
    {"ComboBox11", 0, u8"Исп. все точки"},
    {"ComboBox11", 1, u8"В зависимости от периода"},
    {"TabSheet4", -1, u8"Сглаживающий орб"},
    {"Label3", -1, u8"Гео- и Гелио долгота, Прямое восхождение, Фаза"},
    {"Label9", -1, u8"Луна(Гео), Гр. прям. восхождения, Фаза"},
    {"Label5", -1, u8"Склонение"},
    {"Label7", -1, u8"Точность"},
    {"Label21", -1, u8"Мунданный"},
    {"Label6", -1, u8"Гео-широта"},
    {"TabSheet5", -1, u8"Целевой индикатор"},
    {"Label15", -1, u8"Детрендовый осцилятор (Целевой индикатор)=астропериод *"},
    {"CheckBox17", -1, u8"Сгладить целевой индикатор"},
    {"CheckBox13", -1, u8"Исп. оба мидпойнта (чтобы исключить скачки на 180 гр)"},
    {"TabSheet6", -1, u8"Стратегия покупки/продажи"},
    {"Label20", -1, u8"Сглаживающий фактор"},
    {"Label8", -1, u8"Min спрэд"},
    {"TabSheet7", -1, u8"Вид"},
    {"Label11", -1, u8"Выравнивание"},
    {"CheckBox3", -1, u8"Использовать цвет"},
    {"TabSheet8", -1, u8"Статистика (вычислить активные зоны"},
    {"Label24", -1, u8"Min объем выборки"},
    {"Label25", -1, u8"Критическое значение Chi Sq"},
    {"Label28", -1, u8"Вероятность=88.60%"},
    {"Label27", -1, u8"Величина контрольных групп"},
    {"TabSheet1", -1, u8"Угол между ..."},
    {"Label4", -1, u8"Зодиак"},
    {"ComboBox5", 0, u8"Гео"},
    {"ComboBox5", 1, u8"Прямое восхождение"},
    {"ComboBox5", 2, u8"Гелио"},
    {"ComboBox5", 3, u8"Склонение"},
    {"ComboBox5", 4, u8"Гео-широта"},
    {"ComboBox5", 5, u8"Фаза"},
    {"ComboBox5", 6, u8"Мунданный"},
    {"Panel18", -1, u8"Термы"},
    {"Label2", -1, u8"Анализируемый индикатор"},
    {"Label1", -1, u8"Алгоритм"},
    {"Panel21", -1, u8"Алгоритм"},
    {"ComboBox8", 0, u8"Синодический алгоритм"},
    {"ComboBox8", 1, u8"Автонастройка"},
    {"ComboBox8", 2, u8"Простой индекс"},
    {"ComboBox8", 3, u8"Случайное значение (для тестирования)"},
    {"BitBtn9", -1, u8"Редактировать"},
    {"Panel29", -1, u8"Закрыть"},
    {"Panel19", -1, u8"Вид"},
    {"CheckBox7", -1, u8"Отобразить цену"},
    {"CheckBox6", -1, u8"Отобразить индик."},
    {"Panel23", -1, u8"Прогнозируемые зоны (ПЗ)"},
    {"Label14", -1, u8"Использ."},
    {"Label22", -1, u8"инт."},
    {"CheckBox1", -1, u8"интервалов"},
    {"CheckBox8", -1, u8"Суммировать"},
    {"CheckBox9", -1, u8"Вычислить"},
    {"CheckBox12", -1, u8"Прогноз"},
    {"Panel25", -1, u8"Активные зоны (АЗ)"},
    {"Label30", -1, u8"Показ"},
    {"ComboBox7", 0, u8"Ничего"},
    {"ComboBox7", 1, u8"Верх./Нижн. поворотн. тчк."},
    {"ComboBox7", 2, u8"Скачки цен"},
    {"Label13", -1, u8"Min Изменения"},
    {"BitBtn6", -1, u8"Опции Зигзага"},
    {"Panel17", -1, u8"Представление АЗ"},
    {"CheckBox10", -1, u8"точек"},
    {"CheckBox11", -1, u8"АЗ"},
    {"Save1", -1, u8"Сохранить по умолчанию"},
    {"SaveasPDComponent1", -1, u8"Сохранить как компонент PD"},
};

}  // namespace

// Builds the window in a fixed order: controls, captions, start values, stored options, and the
// wiring last. Setting values before the wiring keeps the recalculating handlers from running on a
// window that has no data yet.
RUR_S22_NewNew::RUR_S22_NewNew(QWidget* parent) : TPredictorForm(parent) {
  setObjectName("RUR_S22_NewNew");
  setWindowTitle("Astronomy (Composite)");
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(2, 2, 2, 2);
  auto* top = new QHBoxLayout;
  root->addLayout(top);
  // The builders create the controls as children of this window; the layout lines below then place
  // them. The widgets must exist before they are added.
  BuildTermPage();
  BuildOptionPages();
  BuildOptionsColumn();
  // The two tab sets and the options share the width as 3 : 3 : 2.
  top->addWidget(PageControl1, 3);
  top->addWidget(PageControl2, 3);
  top->addWidget(GroupBox7, 2);
  auto* zones = new QWidget(this);
  // Has to run before BuildCompositePanel, which connects CheckBox6 and CheckBox7 made here.
  BuildZoneRows(zones);
  root->addWidget(zones);
  auto* results = new QWidget(this);
  BuildResults(results);
  root->addWidget(results);
  // Connects CheckBox3 from the view page and the two drawing checks from the zone rows, so those
  // builders come first.
  BuildCompositePanel();
  root->addWidget(PaintBox1, 1);
  root->addWidget(GroupBox3, 1);
  StatusBar1 = NewNamedLabel(this, "StatusBar1", "");
  StatusBar1->setFrameShape(QFrame::Panel);
  StatusBar1->setFrameShadow(QFrame::Sunken);
  root->addWidget(StatusBar1);

  // Creation: no table and no profile yet (the creator hands them over
  // afterwards), so nothing is computed here.
  pendrel::CompositeSettings().SpecialCyclePeriod = pendrel::kTropicalYearDays;
  // Captions are looked up by object name, so this follows the builders. Controls made later, as
  // in BuildCommandControls, are not reached by it.
  SetRussianCaptions();
  // Replaces the 12 cycles the field was built with by the value held in the shared settings.
  NumInp8->SetValue(pendrel::CompositeSettings().MemoryCycles);
  TargetSettings = pendrel::DefaultPriceIndex();
  SpinEdit4->setValue(30);
  // The count is kept beside the spin box; both must start with the same number.
  ControlGroupCount = 30;
  // Brings the probability label in line with the critical value the field starts with.
  ShowCriticalProbability(NumInp2->Value());
  ComboBox11->setCurrentIndex(pendrel::kUseAllPoints);
  // Comes after the built-in start values, so that stored options override them.
  LoadOptions(DefaultOptionsPath());
  ShowTargetCaption();
  ReportOptionsWindow = new RUR_S22_AddSum1A(this);
  // The report window works on this window's own object set through a pointer, so nothing has to
  // be copied back after the user's choice there.
  ReportOptionsWindow->Objects = &ReportObjects;
  OptimizeWindow = new TS_S22NNN_SumNew3_Opt_WW(this);
  // A widget with a parent would otherwise be drawn inside it. The flag makes it a window of its
  // own while the parent still owns and deletes it.
  OptimizeWindow->setWindowFlag(Qt::Window);
  OptimizeWindow->LoadOptimizationSettings("\tCOMPOSITE");
  ComboBoxOrbRPO->setCurrentIndex(0);
  // The level is set although the box and its label are hidden next: the hidden box still holds
  // the value, and CurrentComposite2Click sets it to 0 for a committee and back.
  ComboBox13->setCurrentIndex(pendrel::CompositeSettings().EmphasisLevel);
  ComboBox13->hide();
  Label29->hide();

  // Makes the remaining controls, ahead of the two wiring calls that follow.
  BuildCommandControls();
  WireRecalculation();
  WireCommands();
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  // Started at the end of the constructor; the first tick can come only when the event loop runs,
  // by which time the controls are there.
  Timer1->setInterval(kTimerInterval);
  connect(Timer1, &QTimer::timeout, this, &RUR_S22_NewNew::Timer1Timer);
  Timer1->start();
  resize(900, 700);
}

// The page that defines the term: two bodies, coordinate, harmonic and target algorithm. The lists
// of bodies and harmonics start empty and are filled by FillObjectBoxes and FillHarmonics.
void RUR_S22_NewNew::BuildTermPage() {
  PageControl1 = Make<QTabWidget>(this, "PageControl1");
  QVBoxLayout* column = nullptr;
  QWidget* page = Page(PageControl1, "TabSheet1", "Angle Between ...", column);
  Panel18 = Caption(page, "Panel18", "Terms");
  column->addWidget(Panel18);
  // The term reads second body, sign, first body.
  ComboBox2 = NewNamedCombo(page, "ComboBox2", {}, -1);
  // A button that stays down: it switches between the difference of the two bodies and their
  // midpoint.
  SpeedButton16 = NewSpeedButton(page, "SpeedButton16", "-", true);
  SpeedButton16->setToolTip("- planets difference: / mid-point ");
  ComboBox1 = NewNamedCombo(page, "ComboBox1", {}, -1);
  Line(column, {ComboBox2, SpeedButton16, ComboBox1});
  Label4 = NewNamedLabel(page, "Label4", "Zodiac");
  // The positions are used as numbers elsewhere: as the coordinate index of the smoothing orb
  // table, as item 6 for the daily cycle, and by the caption rows. New kinds belong at the end.
  ComboBox5 = NewNamedCombo(page, "ComboBox5",
                            {"Geo", "Right Asc", "Helio", "Decl", "Geo Lat", "Phase", "In Mundo",
                             "Helio Lat", "Sidereal"},
                            0);
  // Filled by FillHarmonics, whose item order the standard cycles depend on.
  ComboBox6 = NewNamedCombo(page, "ComboBox6", {}, -1);
  Line(column, {Label4, ComboBox5, ComboBox6});
  // The lower limit above zero matters: the period shown beside the field is the year divided by
  // this value.
  NumInp4 =
      NewNumInp(page, "NumInp4", 0.0001, 1000, 4, pendrel::CompositeSettings().ManualHarmonic);
  NumInp4->setToolTip("Manually defined H");
  SpeedButton1 = NewSpeedButton(page, "SpeedButton1", "OK", false);
  // Only the beginning of the text; SetSpecialCycle and NumInp4Change write it again with the
  // period added.
  Label17 = NewNamedLabel(page, "Label17", "Period for Sun harmonic=");
  Line(column, {NumInp4, SpeedButton1, Label17});
  Label2 = NewNamedLabel(page, "Label2", "Analyzed Index");
  Panel29 = Caption(page, "Panel29", "Close");
  BitBtn9 = NewNamedButton(page, "BitBtn9", "Edit");
  Line(column, {Label2, Panel29, BitBtn9});
  Panel21 = Caption(page, "Panel21", "Algorithm");
  Label1 = NewNamedLabel(page, "Label1", "Algorithm");
  // The algorithm is known by its position in this list, and the Russian captions address the same
  // positions.
  ComboBox8 = NewNamedCombo(
      page, "ComboBox8",
      {"Synodic algorithm", "Auto Adjust", "Index Itself", "Random Value (for testing)"},
      pendrel::kAutoAdjustTarget);
  Line(column, {Panel21, Label1, ComboBox8});
  // The stretch takes the spare height, so the rows stay together at the top of the page.
  column->addStretch();
}

// Makes the six option tabs. Each Page call overwrites column, which is not read here: the
// builders take the layout from the page they are given.
void RUR_S22_NewNew::BuildOptionPages() {
  PageControl2 = Make<QTabWidget>(this, "PageControl2");
  QVBoxLayout* column = nullptr;
  BuildBasicIntervalPage(Page(PageControl2, "TabSheet3", "Basic Interval", column));
  BuildOrbPage(Page(PageControl2, "TabSheet4", "Smoothing Orb", column));
  BuildTargetPage(Page(PageControl2, "TabSheet5", "Target Function", column));
  BuildStrategyPage(Page(PageControl2, "TabSheet6", "Buy/Sell Strategy", column));
  BuildViewPage(Page(PageControl2, "TabSheet7", "View", column));
  BuildStatisticsPage(Page(PageControl2, "TabSheet8", "Statistics (Active Zones)", column));
}

void RUR_S22_NewNew::BuildBasicIntervalPage(QWidget* page) {
  // The cast holds because Page installs a QVBoxLayout on the pages it makes.
  auto* column = static_cast<QVBoxLayout*>(page->layout());
  // The order must match the constants kUseAllPoints and kDependingOnPeriod, which are compared
  // with the current index.
  ComboBox11 = NewNamedCombo(page, "ComboBox11", {"Use All Points", "Depending on Period"}, 0);
  column->addWidget(ComboBox11);
  Label31 = NewNamedLabel(page, "Label31", "Cycles (stock market memory)");
  // Length of the memory in cycles of the term, with decimals, since the committee's shortest
  // member needs 1.1. The field is enabled and disabled by the choice in ComboBox11.
  NumInp8 = NewNumInp(page, "NumInp8", 1, 10000, 2, 12);
  Line(column, {Label31, NumInp8});
  Label29 = NewNamedLabel(page, "Label29", "Emphasize the last cycle");
  // Item 0 means no emphasis, and the committee search selects it by that number.
  ComboBox13 = NewNamedCombo(page, "ComboBox13",
                             {"No", "100%", "200%", "500%", "1000%", "2000%", "5000%"}, 0);
  Line(column, {Label29, ComboBox13});
  // Applies the page: WireRecalculation connects it to SpeedButton1Click, like the OK buttons of
  // several other pages.
  BitBtn15 = NewNamedButton(page, "BitBtn15", "OK");
  column->addWidget(BitBtn15);
  column->addStretch();
}

// One row for each group of coordinates with its start orb in degrees, then the accuracy and the
// way to the special cases.
void RUR_S22_NewNew::BuildOrbPage(QWidget* page) {
  auto* column = static_cast<QVBoxLayout*>(page->layout());
  // Takes the label and edit members by reference and fills them in, so that one call makes a
  // whole row and both controls stay reachable by name.
  const auto row = [&](QLabel*& label, const char* label_name, const char* text, THEditMask*& edit,
                       const char* edit_name, double degrees) {
    label = NewNamedLabel(page, label_name, text);
    edit = Orb(page, edit_name, degrees);
    Line(column, {label, edit});
  };
  row(Label3, "Label3", "Geo,Helio Longitude, Right Asc,Phase", HEditMask1, "HEditMask1", 10);
  row(Label9, "Label9", "Moon Geo,Right ASc,Phase", HEditMask4, "HEditMask4", 60);
  row(Label5, "Label5", "Declination; Merc.,Venus-Sun geo; N. Node-Jup. helio", HEditMask2,
      "HEditMask2", 6);
  row(Label6, "Label6", "Geo Latitude", HEditMask3, "HEditMask3", 1);
  row(Label21, "Label21", "In Mundo", HEditMask6, "HEditMask6", 30);
  row(Label10, "Label10", "Numeric Circle ", HEditMask5, "HEditMask5", 15);
  Label7 = NewNamedLabel(page, "Label7", "Accuracy");
  ComboBox4 = Make<QComboBox>(page, "ComboBox4");
  // Called while the page is being built, so the box has its items, and the first one chosen,
  // before options are loaded.
  FillAccuracies();
  Line(column, {Label7, ComboBox4});
  // Opens the window of the special smoothing orbs; the term is recalculated after it, as
  // WireRecalculation arranges.
  BitBtn17 = NewNamedButton(page, "BitBtn17", "Special Cases");
  BitBtn2 = NewNamedButton(page, "BitBtn2", "OK");
  Line(column, {BitBtn17, BitBtn2});
  column->addStretch();
}

// The page of the target function: the factor alpha, the smoothing and the handling of midpoints.
void RUR_S22_NewNew::BuildTargetPage(QWidget* page) {
  auto* column = static_cast<QVBoxLayout*>(page->layout());
  Label15 = NewNamedLabel(page, "Label15",
                          "Alpha=Detrended oscillator period (Target Function)=astro period *");
  Label15->setWordWrap(true);
  // Limited to 0 to 1 with four decimals. Both alpha searches write their trials into this field,
  // so its limits must hold their range of 0.01 to 1.0.
  NumInp3 = NewNumInp(page, "NumInp3", 0, 1, 4, pendrel::CompositeSettings().Alpha);
  Line(column, {Label15, NumInp3});
  CheckBox17 = NewNamedCheck(page, "CheckBox17", "Smooth Target Function", false);
  // Starts checked, and a click recalculates the term at once without the page's OK.
  CheckBox13 = NewNamedCheck(page, "CheckBox13",
                             "Middle point moves twice as fast (to exclude 180 deg jumps)", true);
  column->addWidget(CheckBox17);
  column->addWidget(CheckBox13);
  BitBtn11 = NewNamedButton(page, "BitBtn11", "OK");
  column->addWidget(BitBtn11);
  column->addStretch();
}

// Swing and smallest spread for the buy and sell points. Of the two buttons at the bottom,
// BitBtn12 is the one that WireRecalculation connects to SpeedButton1Click.
void RUR_S22_NewNew::BuildStrategyPage(QWidget* page) {
  auto* column = static_cast<QVBoxLayout*>(page->layout());
  Label20 = NewNamedLabel(page, "Label20", "Swing");
  // No decimals: the field takes whole numbers from 2 to 90 and starts with 30.
  NumInp10 = NewNumInp(page, "NumInp10", 2, 90, 0, 30);
  Line(column, {Label20, NumInp10});
  Label8 = NewNamedLabel(page, "Label8", "Min Spread");
  NumInp1 = NewNumInp(page, "NumInp1", 0, 100, 2, 0);
  Line(column, {Label8, NumInp1});
  BitBtn21 = NewNamedButton(page, "BitBtn21", "Ok");
  BitBtn12 = NewNamedButton(page, "BitBtn12", "OK");
  Line(column, {BitBtn21, BitBtn12});
  column->addStretch();
}

void RUR_S22_NewNew::BuildViewPage(QWidget* page) {
  auto* column = static_cast<QVBoxLayout*>(page->layout());
  // A matter of drawing: the click handler in BuildCompositePanel repaints and does not
  // recalculate.
  CheckBox3 = NewNamedCheck(page, "CheckBox3", "Colored Style", false);
  column->addWidget(CheckBox3);
  Label11 = NewNamedLabel(page, "Label11", "Alignment");
  // Unlike the colour check above, a new choice here recalculates, because WireRecalculation lists
  // this box.
  ComboBox9 = NewNamedCombo(page, "ComboBox9", {"Min / Max", "0 / Max"}, 0);
  Line(column, {Label11, ComboBox9});
  CheckBox14 =
      NewNamedCheck(page, "CheckBox14", "Recalculate Composite Box when LBC changed", false);
  CheckBox15 = NewNamedCheck(page, "CheckBox15", "Point Natal Positions", false);
  CheckBox16 = NewNamedCheck(page, "CheckBox16", "use data scale for Annual cycle", false);
  // Three independent checks; they are not among those wired to a recalculation.
  for (QCheckBox* box : {CheckBox14, CheckBox15, CheckBox16}) column->addWidget(box);
  column->addStretch();
}

void RUR_S22_NewNew::BuildStatisticsPage(QWidget* page) {
  auto* column = static_cast<QVBoxLayout*>(page->layout());
  Label24 = NewNamedLabel(page, "Label24", "Min Sample Size");
  // At least 5 and at most 1000, starting with 30.
  SpinEdit3 = NamedSpin(page, "SpinEdit3", 5, 1000, 30);
  Line(column, {Label24, SpinEdit3});
  Label25 = NewNamedLabel(page, "Label25", "Critical Chi Sq.");
  // The start value and the next label belong together: 2.5 is the 88.6 percent point of chi
  // square with one degree of freedom. The constructor refreshes the label from this field.
  NumInp2 = NewNumInp(page, "NumInp2", 1, 10, 2, 2.5);
  Label28 = NewNamedLabel(page, "Label28", "Probab=88.60%");
  Line(column, {Label25, NumInp2, Label28});
  Label27 = NewNamedLabel(page, "Label27", "Amount of Control Groups");
  // The constructor sets this to 30 again together with ControlGroupCount.
  SpinEdit4 = NamedSpin(page, "SpinEdit4", 1, 100, 30);
  Line(column, {Label27, SpinEdit4});
  // 'Cycles (stock market memory)' of the active zones: kept with the
  // window; the events are collected from the first bar whatever they hold.
  ComboBox3 = NewNamedCombo(page, "ComboBox3", {"Use All Points", "Depending on Period"}, 1);
  NumInp9 = NewNumInp(page, "NumInp9", 2, 100, 0, 7);
  // Goes to SpeedButton1Click like the other pages' OK.
  BitBtn13 = NewNamedButton(page, "BitBtn13", "OK");
  Line(column, {ComboBox3, NumInp9, BitBtn13});
  column->addStretch();
}

// The column at the right: redrawing options, the list of views, the buttons for box, spectrum and
// saving, and the report. It also connects the spectrum and report buttons, which need nothing
// from later builders.
void RUR_S22_NewNew::BuildOptionsColumn() {
  GroupBox7 = Make<QGroupBox>(this, "GroupBox7");
  GroupBox7->setTitle("Options");
  auto* column = new QVBoxLayout(GroupBox7);
  // Starts on, while the random test below starts off.
  CheckBox2 = NewNamedCheck(GroupBox7, "CheckBox2", "Redraw automatically", true);
  CheckBox5 = NewNamedCheck(GroupBox7, "CheckBox5", "Random Test", false);
  BitBtn22 = NewNamedButton(GroupBox7, "BitBtn22", "Recalculate");
  column->addWidget(CheckBox2);
  column->addWidget(CheckBox5);
  column->addWidget(BitBtn22);
  CheckListBox1 = Make<TCheckListBox>(GroupBox7, "CheckListBox1");
  // Lines are addressed by position through constants such as kOptimizeLine, so the order must not
  // change without them.
  for (const char* item :
       {"Composite Box", "Target for Comp. Box", "Current Composite", "Target for Composite",
        "Fast Access", "Full Size", "Optimize Composite"})
    CheckListBox1->AddItem(item);
  column->addWidget(CheckListBox1);
  SpeedButtonColor = NewSpeedButton(GroupBox7, "SpeedButtonColor", "Color", false);
  SpeedButtonColor1 = NewSpeedButton(GroupBox7, "SpeedButtonColor1", "Set Color", false);
  Shape1 = Make<TShape>(GroupBox7, "Shape1");
  // A fixed size, because the layout would otherwise be free to stretch the shape along the row.
  Shape1->setFixedSize(16, 16);
  Line(column, {Shape1, SpeedButtonColor, SpeedButtonColor1});
  SpeedButton4 = NewSpeedButton(GroupBox7, "SpeedButton4", "+", false);
  SpeedButton4->setToolTip("Add ONE Term to Composite Box");
  SpeedButtonSaveDeafult =
      NewSpeedButton(GroupBox7, "SpeedButtonSaveDeafult", "Save as Default", false);
  // The group box owns the menu; setMenu does not take it over from the parent.
  PopupMenu1 = new QMenu(GroupBox7);
  PopupMenu1->setObjectName("PopupMenu1");
  Save1 = PopupMenu1->addAction("Save these options as Default");
  // The actions need object names because the caption table finds them by name, as it does the
  // widgets.
  Save1->setObjectName("Save1");
  SaveasPDComponent1 = PopupMenu1->addAction("Save these options into file");
  SaveasPDComponent1->setObjectName("SaveasPDComponent1");
  Readthesoptionsfromfile1 = PopupMenu1->addAction("Read these options from file");
  Readthesoptionsfromfile1->setObjectName("Readthesoptionsfromfile1");
  SpeedButtonSaveDeafult->setMenu(PopupMenu1);
  // A plain click opens the menu at once, so the button has no action of its own.
  SpeedButtonSaveDeafult->setPopupMode(QToolButton::InstantPopup);
  Animate1 = NewNamedLabel(GroupBox7, "Animate1", "...");
  // Hidden from the start, but already in its place in the row.
  Animate1->hide();
  BitBtn1 = NewNamedButton(GroupBox7, "BitBtn1", "Sum");
  BitBtn1->setToolTip("Composite Box");
  CheckBox19 = NewNamedCheck(GroupBox7, "CheckBox19", "AutoOptimization", false);
  SpeedButton14 = NewSpeedButton(GroupBox7, "SpeedButton14", "Picture", false);
  SpeedButtonSpectrum = NewSpeedButton(GroupBox7, "SpeedButtonSpectrum", "Spectrum", false);
  SpeedButtonSpectrum->setToolTip("Spectrum of the target");
  // The table and the profile are asked for at the click and not stored here: at creation neither
  // has been handed over yet.
  connect(SpeedButtonSpectrum, &QToolButton::clicked, this,
          [this] { pendrel::ShowCompositeSpectrum(SpectrumWindow, *this, Dynamic(), Profile()); });
  Line(column, {SpeedButton4, BitBtn1, CheckBox19, SpeedButton14, SpeedButtonSpectrum,
                SpeedButtonSaveDeafult, Animate1});
  GroupBox10 = Make<QGroupBox>(GroupBox7, "GroupBox10");
  GroupBox10->setTitle("Report");
  auto* report = new QVBoxLayout(GroupBox10);
  BitBtn3 = NewNamedButton(GroupBox10, "BitBtn3", "Report");
  // While a run goes this row takes the place of 'Report'.
  Panel13 = Make<QWidget>(GroupBox10, "Panel13");
  auto* running = new QHBoxLayout(Panel13);
  running->setContentsMargins(0, 0, 0, 0);
  // Text on a yellow ground beside the break button; it starts at 0.
  Panel34 = NewNamedLabel(Panel13, "Panel34", "0");
  Panel34->setStyleSheet("background-color: yellow");
  BitBtn8 = NewNamedButton(Panel13, "BitBtn8", "Break");
  running->addWidget(Panel34, 1);
  running->addWidget(BitBtn8);
  // Both the report button and this row sit in the layout; hiding one gives its space to the
  // other.
  Panel13->hide();
  ListBox1 = Make<QListWidget>(GroupBox10, "ListBox1");
  report->addWidget(BitBtn3);
  report->addWidget(Panel13);
  report->addWidget(ListBox1);
  column->addWidget(GroupBox10);
  // The handlers are called through lambdas, so the button's checked argument does not reach them.
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
}

// Two rows: the predictable zones above, the active zones and the drawing checks below.
void RUR_S22_NewNew::BuildZoneRows(QWidget* host) {
  auto* rows = new QVBoxLayout(host);
  rows->setContentsMargins(0, 0, 0, 0);
  Panel23 = Caption(host, "Panel23", "Predictable Zones (PZ)");
  // A click on this check recalculates the term, as it does for "Proj." further on; the others in
  // this row are not wired there.
  CheckBox9 = NewNamedCheck(host, "CheckBox9", "Use", false);
  Label14 = NewNamedLabel(host, "Label14", "Split on");
  // At least two parts, because one interval would split nothing.
  SpinEdit2 = NamedSpin(host, "SpinEdit2", 2, 300, 3);
  Label22 = NewNamedLabel(host, "Label22", "int.");
  CheckBox1 = NewNamedCheck(host, "CheckBox1", "Dates", false);
  CheckBox8 = NewNamedCheck(host, "CheckBox8", "View Summary", false);
  CheckBox12 = NewNamedCheck(host, "CheckBox12", "Proj.", false);
  Panel11 = Caption(host, "Panel11", "Predictable");
  Image4 = NewNamedLabel(host, "Image4", "PZ");
  // The stretch at the end keeps the controls at the left instead of spreading them over the
  // window's width.
  Line(rows, {Panel23, CheckBox9, Label14, SpinEdit2, Label22, CheckBox1, CheckBox8, CheckBox12,
              Panel11, Image4})
      ->addStretch();
  Panel25 = Caption(host, "Panel25", "Active Zones (AZ)");
  Label30 = NewNamedLabel(host, "Label30", "Show");
  // The caption table has rows for the first three items; the fourth keeps its English text.
  ComboBox7 = NewNamedCombo(host, "ComboBox7",
                            {"None", "Turning Points", "Strong Up/Down", "Fundamentals"}, 0);
  // Label and field share one widget, so that a single call can show or hide both.
  Panel27 = Make<QWidget>(host, "Panel27");
  auto* changes = new QHBoxLayout(Panel27);
  changes->setContentsMargins(0, 0, 0, 0);
  Label13 = NewNamedLabel(Panel27, "Label13", "Min Changes");
  NumInp5 = NewNumInp(Panel27, "NumInp5", 0, 100, 2, 5);
  changes->addWidget(Label13);
  changes->addWidget(NumInp5);
  BitBtn6 = NewNamedButton(host, "BitBtn6", "Zigzag");
  BitBtn23 = NewNamedButton(host, "BitBtn23", "Fundamentals");
  Panel17 = Caption(host, "Panel17", "AZ Present");
  Image3 = NewNamedLabel(host, "Image3", "AZ");
  CheckBox10 = NewNamedCheck(host, "CheckBox10", "Points", false);
  CheckBox11 = NewNamedCheck(host, "CheckBox11", "AZ", false);
  Panel19 = Caption(host, "Panel19", "View");
  // This check and the next decide what is drawn. Their handlers are set in BuildCompositePanel
  // and only repaint.
  CheckBox7 = NewNamedCheck(host, "CheckBox7", "Draw Price", true);
  CheckBox6 = NewNamedCheck(host, "CheckBox6", "Draw Index", true);
  Line(rows, {Panel25, Label30, ComboBox7, Panel27, BitBtn6, BitBtn23, Panel17, Image3, CheckBox10,
              CheckBox11, Panel19, CheckBox7, CheckBox6})
      ->addStretch();
  // The caption and the mark beside it start hidden together.
  Panel17->hide();
  Image3->hide();
}

// The result line, with two groups to its right that stay hidden until they are asked for: the
// composite optimization and the fast access grid.
void RUR_S22_NewNew::BuildResults(QWidget* host) {
  auto* line = new QHBoxLayout(host);
  line->setContentsMargins(0, 0, 0, 0);
  Panel14 = Caption(host, "Panel14", "Results");
  Panel8 = Caption(host, "Panel8", "");
  // The positions stand for the interval constants, and the list starts with B. The wave scan
  // switches it to A for its run and then back.
  ComboBox10 =
      NewNamedCombo(host, "ComboBox10", {"A", "B", "A+B", "C", "B+C"}, pendrel::kIntervalB);
  Image1 = NewNamedLabel(host, "Image1", "+");
  Image2 = NewNamedLabel(host, "Image2", "-");
  // Neither mark is shown before there is a result.
  Image1->hide();
  Image2->hide();
  Panel15 = Caption(host, "Panel15", "Results");
  for (QWidget* w :
       std::initializer_list<QWidget*>{Panel14, Panel8, ComboBox10, Image1, Image2, Panel15})
    line->addWidget(w);
  // The result text takes all the width the other controls in this row leave.
  line->setStretchFactor(Panel8, 1);

  GroupBoxCompOpt = Make<QGroupBox>(host, "GroupBoxCompOpt");
  GroupBoxCompOpt->setTitle("Composite Optimization");
  auto* opt = new QHBoxLayout(GroupBoxCompOpt);
  // The first position means the orb search, and BitBtnOptClick and BitBtn19Click test for index
  // 0; swapping the items would swap the searches.
  ComboBoxOrbRPO = NewNamedCombo(GroupBoxCompOpt, "ComboBoxOrbRPO", {"Orb", "RPO"}, 0);
  // Its rows run parallel to OptimisationResults, so nothing else may insert lines here.
  ListBox4 = Make<QListWidget>(GroupBoxCompOpt, "ListBox4");
  BitBtnOpt = NewNamedButton(GroupBoxCompOpt, "BitBtnOpt", "Optimize Composite");
  BitBtn19 = NewNamedButton(GroupBoxCompOpt, "BitBtn19", "Set");
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBoxOrbRPO, ListBox4, BitBtnOpt, BitBtn19})
    opt->addWidget(w);
  line->addWidget(GroupBoxCompOpt);
  GroupBoxCompOpt->hide();

  GroupBox5 = Make<QGroupBox>(host, "GroupBox5");
  GroupBox5->setTitle("Fast Access");
  auto* grid = new QVBoxLayout(GroupBox5);
  // Has no rows or columns yet; FillObjectBoxes sizes it by the number of active objects.
  StringGrid1 = Make<QTableWidget>(GroupBox5, "StringGrid1");
  grid->addWidget(StringGrid1);
  line->addWidget(GroupBox5);
  GroupBox5->hide();
}

// The two diagrams and the tools between them. Painting and mouse handlers are set here as well,
// and these read the model and the drag rectangle at the time of the event, so the panel can be
// built before there is any data.
void RUR_S22_NewNew::BuildCompositePanel() {
  PaintBox1 = Make<pendrel::TFlickerFreePaintBox>(this, "PaintBox1");
  PaintBox1->setMinimumHeight(120);
  PaintBox1->Color = pendrel::platform::clWhite;
  // With tracking on, moves arrive without a button held down, which the position read-out under
  // the pointer needs.
  PaintBox1->setMouseTracking(true);
  PaintBox1->OnMouseMove = [this](auto*, const auto& m) { PaintBox1MouseMove(m.X); };
  // The rectangle is taken from the box at each paint, so a resized window needs no further
  // handling.
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, TCanvas& canvas) {
    DrawCompositeDiagram(canvas, pendrel::TRect{0, 0, box->width(), box->height()}, true, true,
                         false);
  };
  GroupBox3 = Make<QGroupBox>(this, "GroupBox3");
  GroupBox3->setTitle("Composite (black line)");
  auto* column = new QVBoxLayout(GroupBox3);
  // The drag modes of the panel, one of them down.
  auto* modes = new QButtonGroup(GroupBox3);
  // Pressing one mode releases the one before, so the mouse handlers can rely on a single mode.
  modes->setExclusive(true);
  // Makes one checkable mode button and joins it to the group; a button left out of the group
  // would stay down beside another.
  const auto mode = [&](const char* name, const char* text, const char* hint) {
    QToolButton* b = NewSpeedButton(GroupBox3, name, text, true);
    b->setToolTip(hint);
    modes->addButton(b);
    return b;
  };
  SpeedButton5 = mode("SpeedButton5", "Sel", "Select a moment or a range on the charts");
  SpeedButton6 = mode("SpeedButton6", "Zoom", "Zoom");
  SpeedButton2 = mode("SpeedButton2", "$", "Set the buy/sell range");
  SpeedButton13 = mode("SpeedButton13", "Z$", "Zoom and set the buy/sell range");
  // Zoom is the mode at the start, set after all four are in the group.
  SpeedButton6->setChecked(true);
  // The buttons from here on act once per click and are no modes.
  SpeedButton8 = NewSpeedButton(GroupBox3, "SpeedButton8", "All", false);
  SpeedButton7 = NewSpeedButton(GroupBox3, "SpeedButton7", "<>", false);
  SpeedButton9 = NewSpeedButton(GroupBox3, "SpeedButton9", "><", false);
  SpeedButton10 = NewSpeedButton(GroupBox3, "SpeedButton10", ">>", false);
  SpeedButton11 = NewSpeedButton(GroupBox3, "SpeedButton11", "<<", false);
  SpeedButton12 = NewSpeedButton(GroupBox3, "SpeedButton12", "Print", false);
  // Checkable, but outside the group, so it keeps its state when the mode changes.
  SpeedButtonFlip = NewSpeedButton(GroupBox3, "SpeedButtonFlip", "Inverse Diagram", true);
  CheckBox4 = NewNamedCheck(GroupBox3, "CheckBox4", "Buy/Sell", true);
  StaticText1 = NewNamedLabel(GroupBox3, "StaticText1", "");
  Panel6 = NewNamedLabel(GroupBox3, "Panel6", "");
  PaintBox3 = Make<pendrel::TFlickerFreePaintBox>(GroupBox3, "PaintBox3");
  PaintBox3->setFixedHeight(18);
  // Paints nothing more than its ground while there is no model.
  PaintBox3->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, TCanvas& canvas) {
    // The buy/sell result, with its profit, loss and normal colour codes.
    if (model_ != nullptr)
      pendrel::DrawStyledLine(canvas, pendrel::TRect{0, 0, box->width(), box->height()},
                              model_->BuySellText);
  };
  Line(column, {SpeedButton5, SpeedButton6, SpeedButton2, SpeedButton13, SpeedButton8, SpeedButton7,
                SpeedButton9, SpeedButton10, SpeedButton11, SpeedButton12, SpeedButtonFlip,
                CheckBox4, StaticText1, Panel6});
  column->addWidget(PaintBox3);
  PaintBox2 = Make<pendrel::TFlickerFreePaintBox>(GroupBox3, "PaintBox2");
  PaintBox2->setMinimumHeight(120);
  PaintBox2->Color = pendrel::platform::clWhite;
  PaintBox2->setMouseTracking(true);
  // Press, move and release pass on the position alone; the mode buttons decide what the drag
  // does.
  PaintBox2->OnMouseDown = [this](auto*, const auto& m) { PaintBox2MouseDown(m.X, m.Y); };
  PaintBox2->OnMouseMove = [this](auto*, const auto& m) { PaintBox2MouseMove(m.X, m.Y); };
  PaintBox2->OnMouseUp = [this](auto*, const auto& m) { PaintBox2MouseUp(m.X, m.Y); };
  // Paints the composite first and the drag rectangle over it, so the frame is not covered.
  PaintBox2->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, TCanvas& canvas) {
    DrawCompositePanel(canvas, pendrel::TRect{0, 0, box->width(), box->height()}, true);
    // -1000 in the first element means that no drag is under way.
    if (DragRect[0] == -1000) return;
    // The rectangle of the drag under way, dotted.
    canvas.pen =
        pendrel::platform::TPen{pendrel::platform::clBlack, 1, pendrel::platform::PenStyle::Dot};
    canvas.brush.style = pendrel::platform::BrushStyle::Clear;
    // The corners are kept in the order of the drag, start and then current position. Normalizing
    // makes a drag to the left or upwards give a proper rectangle too.
    const QRect band =
        QRect(QPoint(DragRect[0], DragRect[1]), QPoint(DragRect[2], DragRect[3])).normalized();
    // QRect's right and bottom name the last pixel inside, while the canvas is given the edge one
    // past it, hence the + 1.
    canvas.Rectangle(band.left(), band.top(), band.right() + 1, band.bottom() + 1);
    // Pen and brush go back to their defaults, so nothing drawn later on this canvas is dotted or
    // left unfilled.
    canvas.pen = pendrel::platform::TPen{};
    canvas.brush = pendrel::platform::TBrush{};
  };
  column->addWidget(PaintBox2, 1);
  PaintBox4 = Make<pendrel::TFlickerFreePaintBox>(GroupBox3, "PaintBox4");
  // A thin strip of fixed height; the handlers below repaint it together with the diagram above
  // it.
  PaintBox4->setFixedHeight(8);
  column->addWidget(PaintBox4);
  // The buttons that move and scale the view are connected here, next to the diagram they act on.
  connect(SpeedButton8, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
  connect(SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
  connect(SpeedButton9, &QToolButton::clicked, this, [this] { SpeedButton9Click(); });
  connect(SpeedButton10, &QToolButton::clicked, this, [this] { SpeedButton10Click(); });
  connect(SpeedButton11, &QToolButton::clicked, this, [this] { SpeedButton11Click(); });
  connect(SpeedButton12, &QToolButton::clicked, this, [this] { SpeedButton12Click(); });
  // Switching the points on computes them first and shows the new results. Switching them off
  // needs a repaint alone, as does switching on without a model.
  connect(CheckBox4, &QCheckBox::clicked, this, [this](bool on) {
    if (on && model_ != nullptr) {
      model_->ComputeBuySellPoints();
      ShowResults();
    }
    PaintBox2->update();
    PaintBox4->update();
  });
  // What is drawn changes, not what is computed, so a repaint is enough.
  for (QCheckBox* box : {CheckBox6, CheckBox7})
    connect(box, &QCheckBox::clicked, this, [this] {
      PaintBox2->update();
      PaintBox4->update();
    });
  // The colour style concerns the upper diagram too, so all three boxes are repainted.
  connect(CheckBox3, &QCheckBox::clicked, this, [this] {
    PaintBox1->update();
    PaintBox4->update();
    PaintBox2->update();
  });
}

// Connects the controls whose change makes the composite out of date. It runs after the options
// are loaded, so that loading does not start recalculations.
void RUR_S22_NewNew::WireRecalculation() {
  const auto click = [this] { ComboBox1Click(); };
  // The activated signal comes from the user's choice and not from code, so filling these boxes or
  // setting their index does not recalculate.
  for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox6, ComboBox8, ComboBox9})
    connect(box, QOverload<int>::of(&QComboBox::activated), this, click);
  // This box reports changes made by code as well. Code that sets it together with other controls
  // therefore blocks its signals and recalculates once itself, as SetSpecialCycle does.
  connect(ComboBox5, QOverload<int>::of(&QComboBox::currentIndexChanged), this, click);
  // The clicked signal likewise leaves out changes made with setChecked.
  for (QCheckBox* box : {CheckBox5, CheckBox9, CheckBox12, CheckBox13})
    connect(box, &QCheckBox::clicked, this, click);
  connect(BitBtn22, &QPushButton::clicked, this, click);
  // Fields on these pages take effect with OK, not while the user is still typing.
  for (QPushButton* ok : {BitBtn2, BitBtn11, BitBtn12, BitBtn13, BitBtn15})
    connect(ok, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
  connect(SpeedButton14, &QToolButton::clicked, this, [this] { SpeedButton14Click(); });
  // "Special Cases": the special smoothing orbs, then the term again.
  connect(BitBtn17, &QPushButton::clicked, this, [this] {
    // The window gets the main window's font, or this window's own font when there is no main
    // window.
    const TForm1* main = TForm1::Instance();
    ShowSmoothingOrbWindow(main != nullptr ? main->font() : font());
    // Runs after the call has returned, so that the composite is computed with the special orbs as
    // they are then.
    Recalculate(false);
  });
  // The toggled signal also follows a change made by code, unlike clicked.
  connect(SpeedButton16, &QToolButton::toggled, this, [this] { SpeedButton16Click(); });
  // The number of cycles matters in one of the two modes alone. Changes made by code count too, so
  // a committee run that switches the mode enables the field as well.
  connect(ComboBox11, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          [this](int mode) { NumInp8->setEnabled(mode == pendrel::kDependingOnPeriod); });
  // Follows any change of a line, including the one BitBtn18Click makes, and repaints the main
  // chart without recalculating.
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { RepaintMainChart(); });
}

// Applies the rows in the order of the table. A row with an empty name addresses the window
// itself, and one with an item number of 0 or more a single list entry.
void RUR_S22_NewNew::SetRussianCaptions() {
  for (const TCaptionRow& row : kRussianCaptions)
    pendrel::ApplyCaption(*this, row.Name, row.Item,
                          pendrel::platform::ToQt(pendrel::platform::Cp1251(row.Text)));
}

void RUR_S22_NewNew::FillAccuracies() {
  ComboBox4->clear();
  // The position in the list is the accuracy number handed to AccuracyCellWidth, so the entries
  // must stay in this order.
  for (std::int32_t item = 0; item < 11; ++item)
    ComboBox4->addItem(
        pendrel::platform::ToQt(pendrel::AngleToStr(1, pendrel::AccuracyCellWidth(item))));
  ComboBox4->setCurrentIndex(0);
}

// The list has 112 entries whose positions have a meaning: 0 to 99 hold 1H to 100H, 100 to 110 the
// fractions from "1/2H" to "1/12H", and 111 the manual harmonic. The standard cycles select 103
// for "1/4H" and 109 for "1/10H", so a new entry in the middle would shift them.
void RUR_S22_NewNew::FillHarmonics() {
  // Clearing and refilling changes the current index several times; none of these steps should
  // reach a handler.
  const QSignalBlocker quiet(ComboBox6);
  ComboBox6->clear();
  for (int n = 1; n <= 100; ++n) ComboBox6->addItem(QString::number(n) + "H");
  for (const char* fraction :
       {"1/2H", "1/3H", "2/3H", "1/4H", "3/4H", "1/5H", "2/5H", "3/5H", "4/5H", "1/10H", "1/12H"})
    ComboBox6->addItem(fraction);
  // Its position must agree with kNewerManualHarmonic, by which the code selects it.
  ComboBox6->addItem("Manual 1");
  ComboBox6->setCurrentIndex(0);
}

// Offers the objects that the price table holds, in both boxes alike, and sizes the fast access
// grid to match. It has to run again when another table is handed over. It does not recalculate:
// signals are blocked, so that is left to the caller.
void RUR_S22_NewNew::FillObjectBoxes() {
  pendrel::ObjectSet active;
  // Without a table no object is marked active, and both boxes end up empty.
  if (Dynamic() != nullptr) Dynamic()->GetActiveObjects(active);
  for (QComboBox* box : {ComboBox1, ComboBox2}) {
    const QSignalBlocker quiet(box);
    box->clear();
    // Object numbers run from 0 to 39, and the boxes list them in that order.
    for (int object = 0; object < 40; ++object) {
      if (!active.Contains(object)) continue;
      std::string name = pendrel::ObjectNames()[static_cast<std::size_t>(object)];
      // Removes the blanks that pad the name. For a name of blanks alone, find_last_not_of returns
      // npos, and npos + 1 wraps to 0, so the whole text is erased and nothing goes out of range.
      name.erase(name.find_last_not_of(' ') + 1);
      // The object number travels as item data, because the position in the box shifts when
      // objects are inactive. The searches read it with currentData and the templates look it up
      // with findData.
      box->addItem(pendrel::platform::ToQt(name), object);
    }
    // An earlier choice is not kept: both boxes return to their first object, or to none when
    // there are no objects.
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
  }
  // "Fast Access": a header row and column of the objects.
  const int objects = ComboBox1->count();
  // One more than the number of objects in each direction, for the header row and column. The top
  // left cell stays empty.
  StringGrid1->setColumnCount(objects + 1);
  StringGrid1->setRowCount(objects + 1);
  for (int k = 0; k < objects; ++k) {
    // The grid takes ownership of the items and deletes those they replace, so refilling does not
    // leak. Both boxes have the same objects, which is why one count serves for the two.
    StringGrid1->setItem(0, k + 1, new QTableWidgetItem(ComboBox2->itemText(k)));
    StringGrid1->setItem(k + 1, 0, new QTableWidgetItem(ComboBox1->itemText(k)));
  }
}
