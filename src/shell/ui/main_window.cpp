#include "shell/ui/main_window.h"

#include <QToolBar>
#include <QToolButton>

#include "astro_events/options/program_options.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "figures/ui/charting_panel.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/window_services.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"

using pendrel::ProgramPerBarTable;
using pendrel::TTime_Set;

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName("Form1");
  setWindowTitle("Pendrel");
  resize(906, 747);

  // Its history has daily bars until a loaded file says otherwise, and
  // takes its bar limit from the program's settings.
  bar_table_ = std::make_unique<pendrel::TFindDynamic>();
  if (ProgramPerBarTable() == nullptr) ProgramPerBarTable() = bar_table_.get();

  Panel3 = addToolBar("Main Panel");
  Panel3->setObjectName("Panel3");
  Panel3->setMovable(false);
  SpeedButtonChartPanel = new QToolButton(Panel3);
  SpeedButtonChartPanel->setObjectName("SpeedButtonChartPanel");
  SpeedButtonChartPanel->setText("Charting Panel");
  SpeedButtonChartPanel->setToolTip("Charting Panel");
  Panel3->addWidget(SpeedButtonChartPanel);
  connect(SpeedButtonChartPanel, &QToolButton::clicked, this, &TForm1::SpeedButtonChartPanelClick);

  TWW_Primitive_Panel::SetMainHistoryHook(&TForm1::MainHistory);
  // A tool window of this one: it stays above the main window and goes
  // with it.
  panel_ = new TWW_Primitive_Panel(this);
}

TForm1::~TForm1() {
  // The panel goes before the history it lists.
  delete panel_;
  TWW_Primitive_Panel::SetMainHistoryHook(nullptr);
  if (ProgramPerBarTable() == bar_table_.get()) ProgramPerBarTable() = nullptr;
}

TTime_Set* TForm1::MainHistory() {
  pendrel::TPerBarTable* table = ProgramPerBarTable();
  return table != nullptr ? &table->History() : nullptr;
}

void TForm1::StoreFontRecord() const {
  pendrel::ProgramFlags::MainWindowFont& record = pendrel::Program().MainFont;
  record.Name = pendrel::platform::FromQt(font().family());
  record.Size = font().pointSize();
  record.Bold = font().bold();
}

void TForm1::ReadProgramOptionsFiles() {
  StoreFontRecord();
  pendrel::ReadProgramOptions(*bar_table_);
  const pendrel::ProgramFlags::MainWindowFont& record = pendrel::Program().MainFont;
  if (record.Name.empty() || record.Size <= 0) return;
  // Bold or no style at all.
  QFont chosen(pendrel::platform::ToQt(record.Name), record.Size);
  chosen.setBold(record.Bold);
  setFont(chosen);
}

bool TForm1::WriteProgramOptionsFiles() {
  StoreFontRecord();
  return pendrel::WriteProgramOptions(*bar_table_);
}

void TForm1::SpeedButtonChartPanelClick() {
  panel_->setFont(font());
  panel_->RebuildList();
  pendrel::PlaceNearCursor(*panel_, true, true);
  panel_->show();
  panel_->raise();
}
