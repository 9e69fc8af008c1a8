// The main window's first show (FormShow) and its close (FormClose), with
// the settings files they read and write.
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <filesystem>
#include <system_error>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/time/planetary_time.h"
#include "events/knowledge/knowledge_base.h"
#include "figures/primitive.h"
#include "figures/ui/charting_panel.h"
#include "foundation/chart/chart_record.h"
#include "foundation/files/program_files.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/glyph_bitmaps.h"
#include "foundation/text/number_text.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/wrapping_row.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/history/price_history.h"
#include "price/ui/data_feed_window.h"
#include "shell/solution_style.h"
#include "shell/ui/command_items.h"
#include "shell/ui/main_window.h"
#include "shell/ui/main_window_hooks.h"

using pendrel::platform::Cp1251;
using pendrel::platform::ToQt;

namespace {

// The window's state as "PD_View1.ini" keeps it.
int StateCode(Qt::WindowStates state) {
  if (state & Qt::WindowMinimized) return 1;
  if (state & Qt::WindowMaximized) return 2;
  return 0;
}

QString Russian(const char8_t* utf8) {
  return ToQt(Cp1251(utf8));
}

}  // namespace

void TForm1::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // The commands of every subsystem have put their buttons on the upper
  // bar by now; one left off its row would hide the row's first button.
  pendrel::AdoptLooseWidgets(*Panel3);
  FormShow();
}

void TForm1::FormShow() {
  // 1. The data-feed window downloads into the main history.
  CustomizeObjects1->setEnabled(false);
  if (TWW_DataFeed* feed = pendrel::DataFeedWindow()) feed->TimeSet = MainHistory();
  // 2, 3.
  pendrel::PrepareWorkFolders();
  // 4. Eight events are marked until the ZAR page says otherwise.
  SpinEditMarkEvents->setValue(8);
  // 5, 6.
  pendrel::LoadGlyphLibrary();
  SetRussianCaptions();
  // 7. No portfolio page.
  PageControl1->setTabVisible(2, false);
  delete ListView1->takeItem(2);
  // 8.
  SecondPoint.X = -10000;
  setWindowTitle(windowTitle() +
                 " (Max=" + ToQt(pendrel::FloatToAdaptive(false, pendrel::MaxBars() / 1000.0)) +
                 "K bars) " + ToQt(BuildText()));
  // 9.
  MouseMode = 0;
  CompanionWindow = 0;
  ToolbarHeight = Panel3->maximumHeight();
  // 10.
  LowerPanelMode = 1;
  CheckBox1->setChecked(true);
  // 11 to 13.
  ReadLastWorksheetAndOptions();
  UleStripShown = 0;
  PressPoint.X = -10000;
  RecomputeDefaultChart();
  // 14. The table spans the year after chart 2's moment, at its place.
  pendrel::TFindDynamic& table = *bar_table_;
  table.ActiveObjects.fill(0);
  for (int object = 0; object <= 14; ++object)
    table.ActiveObjects[static_cast<std::size_t>(object)] = 1;
  const pendrel::TBirthData& place = pendrel::ProgramCharts()[2].BirthData;
  const double first = pendrel::ChartUTCenturies(place);
  table.SetTimeRange(first, first + 366 * pendrel::DayInCenturies);
  pendrel::TTime_Set& history = table.History();
  history.StandardOffset = pendrel::ChartTimeZone(place);
  history.DLatitude = place.Latitude;
  history.DLongitude = place.Longitude;
  // 15, 16.
  if (const auto& set_up = pendrel::MainWindowHooks().SetUpStrategyWindow) set_up(table, font());
  knowledge_ = std::make_unique<pendrel::TKnowledgeDB>(nullptr);
  knowledge_->Load();
  // 17, 18.
  ViewFirstMoment = table.FirstMoment();
  ViewLastMoment = table.LastMoment();
  ViewFirstSlot = 1;
  ViewLastSlot = BarCount;
  ViewFirstIndex = 1;
  ViewLastIndex = history.TimeAxis.Count() - 1;
  PressAnchor = 1e10;
  lbc_profile_ = std::make_unique<pendrel::TPredictorProfile>(table);
  // 19 to 21. The layout follows the window's size by itself.
  ApplyViewSwitches(pendrel::ReadViewSwitches(CurrentViewSwitches()));
  ApplyPanels();
  // 22, 23.
  ShowFreeMemory();
  SelectPageListEntry(0);
  pendrel::Program().VerificationShare = 0;
  // 24.
  delete Splash.data();
  // 25. Rising and setting of the disc's centre.
  Timer5->SetInterval(pendrel::Program().Mouse_Speed_Screen1);
  pendrel::Calculation().RisingAlgorithmKind = 0;
  MouseMovementCrossHair1->setChecked(pendrel::Program().CrossHairCursor != 0);
  CheckBox6->setChecked(pendrel::Program().PD_Use_Fast_Ephemeris);
  // 26.
  if (const auto& set_up = pendrel::MainWindowHooks().SetUpNaturalCycles) set_up(*this);
  // 27.
  pendrel::TPlanetary_T& scale = pendrel::ProgramPlanetaryTime();
  if (!scale.Loaded())
    scale.LoadCache(history.IsIntraday() ? 1 : 0, pendrel::ChartLongitude(place),
                    pendrel::ChartLatitude(place));
  // 28.
  Pattern1->setVisible(true);
  // 29, 30. The zone files are found by their path: the current directory
  // stays what it was.
  FillTimeZoneMenu();
  ApplyFeatureSet();
  // 31.
  DefaultChartMoment = pendrel::ProgramCharts()[0].Moment;
  panel_->SetChart(PaintBoxM, TimePerPixel(), PricePerPixel());
}

void TForm1::SetRussianCaptions() {
  SpeedButton25->setText(Russian(u8"Индикатор"));
  Solutions1->setTitle(Russian(u8"&Инструментарий"));
  SpeedButton3->setText(Russian(u8"Готовые Решения"));
  Pendrels1->setText(Russian(u8"Готовые Решения"));
  View1->setTitle(Russian(u8"&Вид"));
  GroupBox1->setTitle(Russian(u8"Нажмите на кнопку \"Вычислить\""));
  // The box floats over the chart at the size of its contents: the longer
  // caption needs a wider box (a group box's caption counts only in its
  // minimum size).
  GroupBox1->resize(GroupBox1->sizeHint().expandedTo(GroupBox1->minimumSizeHint()));
  BitBtn1->setText(Russian(u8"Вычислить"));
  BitBtn7->setText(Russian(u8"Вычислить"));
  PageControl1->setTabText(0, Russian(u8"Инструментарий"));
  SpeedButton18->setText(Russian(u8"Астрономия"));
  SpeedButton14->setText(Russian(u8"Спектрум"));
  Spectrum->setText(Russian(u8"Спектрум"));
  SpeedButton13->setText(Russian(u8"Нейросеть"));
  NeuralNet1->setText(Russian(u8"Нейросеть"));
  BitBtn6->setText(Russian(u8"Редактор"));
  BitBtn12->setText(Russian(u8"Документ"));
  BitBtn46->setText(Russian(u8"Диспетчер"));
  BitBtn13->setText(Russian(u8"Информация"));
  BitBtn14->setText(Russian(u8"Быстрый просм."));
  CheckBox11->setText(Russian(u8"Орбис"));
  CheckBox1->setText(Russian(u8"цвет"));
  PageControl1->setTabText(2, Russian(u8"Портфель"));
  File1->setTitle(Russian(u8"&Файл"));
  OpenProject1->setText(Russian(u8"Открыть файл котировок"));
  AddPriceData1->setText(Russian(u8"Добавление котировок"));
  FirstTradeData1->setText(Russian(u8"Время первых сделок"));
  Close1->setText(Russian(u8"Закрыть"));
  MainWindowView1->setText(Russian(u8"Вид Главного Окна"));
  PriceDataInformation1->setText(Russian(u8"Информация о цене"));
  AstronomyComposite1->setText(Russian(u8"Астрономия (Композит)"));
  RunBackTestingScenario1->setText(Russian(u8"Запустить сценарий тестирования"));
  CreateBackTestingSceanario1->setText(Russian(u8"Создать/Редактировать Сценарий Тестирования"));
  BackTestinOptions1->setText(Russian(u8"Опции тестирования"));
  PrintSetup1->setText(Russian(u8"Настройки печати"));
  Help1->setTitle(Russian(u8"&Справка"));
  Help2->setText(Russian(u8"Справка"));
  SupportingLine1->setText(Russian(u8"Онлайн-поддержка"));
  About1->setText(Russian(u8"О программе..."));
  OrderSoftware1->setText(Russian(u8"Заказать Программу"));
}

void TForm1::FillTimeZoneMenu() {
  PopupMenu11->clear();
  CurrenExchaneTimeZoe1 =
      pendrel::CommandMenuItem(PopupMenu11, "CurrenExchaneTimeZoe1", "Current Exchange Time Zone");
  connect(CurrenExchaneTimeZoe1, &QAction::triggered, this,
          [this] { CurrenExchaneTimeZoe1Click(); });
  PopupMenu11->addSeparator();
  for (const std::string& path : pendrel::TimeZoneFiles()) {
    QAction* item = PopupMenu11->addAction(ToQt(pendrel::TimeZoneCaption(path)));
    connect(item, &QAction::triggered, this, [this, path] { ChangeTSMenu(path); });
  }
}

pendrel::TViewSwitches TForm1::CurrentViewSwitches() const {
  pendrel::TViewSwitches s;
  s.MainPanel = MainPanael1->isChecked();
  s.AdditionalPanel = AdditionalPanel1->isChecked();
  s.SolutionPanel = SolutionPanel1->isChecked();
  s.PricePointer = PricePointer1->isChecked();
  s.DataPointer = DataPointer1->isChecked();
  // The bounds of the normal window, also while it is maximised.
  const QRect bounds = normalGeometry().isValid() ? normalGeometry() : geometry();
  s.Width = bounds.width();
  s.Height = bounds.height();
  s.Left = bounds.x();
  s.Top = bounds.y();
  s.State = StateCode(windowState());
  s.NaturalCycles = CheckBox7->isChecked();
  return s;
}

void TForm1::ApplyViewSwitches(const pendrel::TViewSwitches& s) {
  MainPanael1->setChecked(s.MainPanel);
  AdditionalPanel1->setChecked(s.AdditionalPanel);
  SolutionPanel1->setChecked(s.SolutionPanel);
  PricePointer1->setChecked(s.PricePointer);
  DataPointer1->setChecked(s.DataPointer);
  // Panels the last run had hidden do not hold the window at their size.
  ApplyPanels();
  if (layout() != nullptr) layout()->activate();
  const Qt::WindowStates state = s.State == 1   ? Qt::WindowMinimized
                                 : s.State == 2 ? Qt::WindowMaximized
                                                : Qt::WindowNoState;
  // A window of no size could not be found again on the screen.
  if (s.Width > 0 && s.Height > 0) {
    setWindowState(Qt::WindowNoState);
    setGeometry(s.Left, s.Top, s.Width, s.Height);
  }
  setWindowState(state);
  CheckBox7->setChecked(s.NaturalCycles);
}

void TForm1::ReadLastWorksheetAndOptions() {
  ReadProgramOptionsFiles();
  // The user's default solution style, for every model built from a style.
  pendrel::LoadDefaultAllOptions(pendrel::CurrentSolutionStyle());
  LastWorksheetName = pendrel::ReadLastWorksheetName(LastWorksheetName);
  for (int i = 0; i < 4; ++i) pendrel::ProcessPendingMessages();
  pendrel::TChartRec& chart0 = pendrel::ProgramCharts()[0];
  pendrel::ComputeChart(chart0, 0);
  pendrel::SetChartTimeZone(pendrel::ProgramCharts()[2].BirthData,
                            pendrel::Program().TimeZoneHours);
  pendrel::StoreCurrentChartHeaders();
}

void TForm1::WriteLastWorksheetAndOptions() {
  WriteProgramOptionsFiles();
  pendrel::WriteLastWorksheetName(LastWorksheetName);
}

void TForm1::RecomputeDefaultChart() {
  pendrel::RecomputeDefaultChart(pendrel::ProgramCharts()[0], default_aspects_);
  if (const auto& refresh = pendrel::MainWindowHooks().RefreshNatalWheel) refresh();
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!FormClose()) {
    event->ignore();
    return;
  }
  TQoraFontForm::closeEvent(event);
}

bool TForm1::FormClose() {
  // 1. The exit was confirmed before: the program ends.
  if (Closing) return true;
  // 2, 3.
  Pause1->setChecked(false);
  pendrel::ProcessPendingMessages();
  if (const auto& training = pendrel::MainWindowHooks().NeuralNetTraining; training && training())
    return false;
  // 6 before 4 and 5: a No leaves the settings unwritten and the model
  // windows open.
  if (pendrel::platform::MessageBox(Cp1251(u8"Вы действительно выходите из программы (Да/Нет)"), "",
                                    pendrel::platform::MsgButtons::YesNo) !=
      pendrel::platform::mrYes)
    return false;
  if (const auto& confirmed = pendrel::MainWindowHooks().ExitConfirmed) confirmed();
  // 4, 5.
  WriteLastWorksheetAndOptions();
  pendrel::BroadcastToFormsAndWait(kModelDataInvalidMessage, 1, 0);
  // 7.1 to 7.3: every model window goes, kept open or not.
  ClearKeepOpenMarks();
  pendrel::ProcessPendingMessages();
  pendrel::BroadcastToForms(kModelWindowMessage, kCloseAllCode, 0);
  hide();
  pendrel::ProcessPendingMessages();
  // 7.4, 7.5.
  closing_notice_ = new TWWPD_Closing;
  closing_notice_->show();
  Closing = 1;
  // 7.6. A changed base is saved into "DYN", made when it is missing.
  if (knowledge_ && knowledge_->Changed) {
    const std::string question =
        "The Knoweledge DB file " + knowledge_->FileName + " was changed. Do your want save it ?";
    if (pendrel::platform::MessageBox(question, "Pendrel", pendrel::platform::MsgButtons::YesNo) ==
        pendrel::platform::mrYes) {
      // The user's own data, saved as asked even by a copy that writes
      // back none of its settings.
      const pendrel::platform::TGuardLifted asked;
      std::error_code error;
      std::filesystem::create_directories(
          std::filesystem::path(pendrel::platform::NativePath(knowledge_->FileName)).parent_path(),
          error);
      knowledge_->Save();
    }
  }
  knowledge_.reset();
  // 7.7 to 7.9.
  pendrel::BroadcastToFormsAndWait(kModelDataInvalidMessage, 1, 0);
  lbc_profile_.reset();
  pendrel::WriteViewSwitches(CurrentViewSwitches());
  // 8, 9.
  setEnabled(false);
  FigureUnderConstruction.reset();
  delete closing_notice_.data();
  return true;
}
