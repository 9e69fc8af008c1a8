// The main window's commands that open a window and act on its answer:
// "TMin / TMax", "Options" and "First Trade Date". The buttons of these and
// of "Main Screen as picture" and "Add Indicator" are made and connected
// here. So are those of "Add Price Data", "Main Window View", "Price Data
// Information", the natal wheel, the daily aspects, the events model editor
// and the companion programs, with the rules that offer them, for their
// places on the tool bars; their commands come with the commands library.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <initializer_list>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/price_events/price_event_source.h"
#include "foundation/program/notifications.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "shell/main_window_rules.h"
#include "shell/notifications.h"
#include "shell/ui/command_items.h"
#include "shell/ui/dialog_hooks.h"
#include "shell/ui/event_editor_hooks.h"
#include "shell/ui/main_window.h"
#include "shell/ui/options_dialog.h"
#include "shell/ui/time_frame_window.h"
#include "shell/ui/window_registry.h"

namespace {

constexpr int kOptionsChangedMessage = 1422;
constexpr char kNatalWheelClass[] = "RUR_Natal";
constexpr char kDailyAspectsClass[] = "TD_History";

}  // namespace

void TForm1::SpeedButton12Click() {
  if (!ConfirmCloseStrategies()) return;
  pendrel::ShowTimeFrameWindow(*bar_table_, font(), this);
  // Whatever the window answered, the table may span other moments now.
  PrepareForNewPriceHistory();
  pendrel::BroadcastToFormsAndWait(kModelDataInvalidMessage, 1, 0);
  CloseAllSolutions();
  bar_table_->BarsFilled = false;
  SpeedButton8Click();
  PaintBoxM->update();
  QCoreApplication::processEvents();
  FlickerFreePaintBox1->update();
  pendrel::BroadcastToFormsAndWait(kModelDataInvalidMessage, 1, 0);
  ViewWholeTable(*this);
  if (lbc_profile_) lbc_profile_->SetLbcPercent(85.0);
}

void TForm1::BitBtn4Click() {
  const pendrel::TOptionsOutcome outcome =
      pendrel::ShowOptionsDialog(*this, PaintBoxM, *bar_table_);
  if (!outcome.Accepted) return;
  if (outcome.AstroSettingsChanged) {
    if (bar_table_->BarsFilled)
      ShowCalculateReason("The astro options were changed: calculate the table again.");
    pendrel::BroadcastToFormsAndWait(kModelDataInvalidMessage, 1, 0);
    SpeedButton37Click();
  } else {
    pendrel::BroadcastToForms(pendrel::kRepaintMessage, 0, 0);
  }
  ComputePriceEvents();
  pendrel::BroadcastToForms(kOptionsChangedMessage, 0, 0);
  RefreshPlanetaryTimeCache();
}

void TForm1::SpeedButton4Click() {
  const auto& edit = pendrel::ShellDialogs().EditChartData;
  if (!edit || !ConfirmCloseStrategies()) return;
  // The natal chart is program chart 0, which is recomputed below.
  constexpr int kNatalChart = 0;
  constexpr int kNatalFlags = pendrel::kChartDataOfferDataBank | pendrel::kChartDataIgnoredFlag |
                              pendrel::kChartDataContactButton |
                              pendrel::kChartDataComputerLocation;
  if (!edit(kNatalChart, font(), "Natal", kNatalFlags)) return;
  if (bar_table_->BarsFilled)
    ShowCalculateReason("The first trade date was changed: calculate the table again.");
  bar_table_->BarsFilled = false;
  RecomputeDefaultChart();
  RepaintPanels();
  FirstTradeDateSet = 1;
}

void TForm1::BuildWindowCommands() {
  // "Add Price Data", "Main Window View" and "Options" follow "Open" on
  // the upper tool bar.
  SpeedButton2 = MainWindowToolButton(Panel3, "SpeedButton2", "Add", "Add Price Data");
  SpeedButton26 = MainWindowToolButton(Panel3, "SpeedButton26", "View", "Main Window View");
  SpeedButton4 = MainWindowToolButton(Panel3, "SpeedButton4", "1st", "First Trade Date");
  SpeedButton17 = MainWindowToolButton(Panel3, "SpeedButton17", "Info", "Price Data Information");
  SpeedButton33 = MainWindowToolButton(Panel3, "SpeedButton33", "Pic", "Main Screen as picture");
  BitBtn4 = new QPushButton("Options", Panel3);
  BitBtn4->setObjectName("BitBtn4");
  if (auto* row = qobject_cast<QHBoxLayout*>(Panel3->layout())) {
    int at = row->indexOf(SpeedButton1);
    for (QWidget* b : std::initializer_list<QWidget*>{SpeedButton2, SpeedButton4, SpeedButton26,
                                                      SpeedButton33, BitBtn4})
      row->insertWidget(++at, b);
  }
  MinTmax1 = pendrel::CommandMenuItem(View1, "MinTmax1", "TMin / TMax", ChartingPanel1);
  MTOptions1 =
      pendrel::CommandMenuItem(Options1, "MTOptions1", "Options ...", Options1->actions().value(0));

  connect(SpeedButton12, &QToolButton::clicked, this, [this] { SpeedButton12Click(); });
  connect(MinTmax1, &QAction::triggered, this, [this] { SpeedButton12Click(); });
  connect(MTOptions1, &QAction::triggered, this, [this] { BitBtn4Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
  connect(FirstTradeData1, &QAction::triggered, this, [this] { SpeedButton4Click(); });
  connect(SpeedButton33, &QToolButton::clicked, this, [this] { SpeedButton33Click(); });
  connect(SpeedButton25, &QToolButton::clicked, this, [this] { SpeedButton25Click(); });
  // The natal wheel and the events model editor, offered once their
  // subsystems have registered them.
  SpeedButton34 = MainWindowToolButton(Panel3, "SpeedButton34", "Natal", "Natal Wheel");
  SpeedButtonDailyAspects = MainWindowToolButton(
      Panel3, "SpeedButtonDailyAspects", "Day", reinterpret_cast<const char*>(u8"Аспекты на день"));
  SpeedButton19 =
      MainWindowToolButton(Panel3, "SpeedButton19", "ULE", "Universal Language of Events");
  if (auto* row = qobject_cast<QHBoxLayout*>(Panel3->layout()))
    for (QToolButton* b : {SpeedButton34, SpeedButtonDailyAspects, SpeedButton19})
      row->insertWidget(row->count() - 1, b);
  SpeedButton34->setEnabled(false);
  pendrel::SetCommandAvailability(*SpeedButton34,
                                  [] { return pendrel::WindowClassRegistered(kNatalWheelClass); });
  SpeedButtonDailyAspects->setEnabled(false);
  pendrel::SetCommandAvailability(
      *SpeedButtonDailyAspects, [] { return pendrel::WindowClassRegistered(kDailyAspectsClass); });
  const auto editor = [] {
    return static_cast<bool>(pendrel::EventEditorHooks().OpenEventsModelEditor);
  };
  for (QAbstractButton* b :
       std::initializer_list<QAbstractButton*>{BitBtn6, SpeedButton19, SpeedButton59})
    pendrel::SetCommandAvailability(*b, editor);
  // The companion programs from the tool bar's own menu.
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  AstrologyProgram1 =
      pendrel::CommandMenuItem(PopupMenu1, "AstrologyProgram1", "Astrology Program");
  AstrologyProgram2 =
      pendrel::CommandMenuItem(PopupMenu1, "AstrologyProgram2", "Astrology Program (Server)");
  Panel3->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Panel3, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(Panel3->mapToGlobal(at)); });
  // Their commands are here, or (those of "Add Price Data", "Main Window
  // View" and "Price Data Information") bound with the commands library
  // right after the window is made: the state timer's rules decide.
  for (QAction* a : {MainWindowView1, AddPriceData1, FirstTradeData1, PriceDataInformation1})
    a->setProperty(pendrel::kPendingCommand, {});
  SpeedButton25->setProperty(pendrel::kPendingCommand, {});
}
