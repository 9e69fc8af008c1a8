// The main window's commands that open a window and act on its answer:
// "TMin / TMax", "Options", "Main Window View" and "Add Price Data".
#include <QAction>
#include <QApplication>
#include <QDir>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/price_events/price_event_source.h"
#include "foundation/files/program_files.h"
#include "foundation/program/notifications.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "price/ui/add_record_window.h"
#include "shell/notifications.h"
#include "shell/ui/main_window.h"
#include "shell/ui/options_dialog.h"
#include "shell/ui/time_frame_window.h"
#include "shell/ui/view_options_window.h"

namespace {

constexpr int kPriceDataAddedMessage = 1389;
constexpr int kOptionsChangedMessage = 1422;

}  // namespace

void TForm1::SpeedButton12Click() {
  // A refusal here leaves the table and all windows untouched, so this must come before the time
  // frame window opens.
  if (!ConfirmCloseStrategies()) return;
  pendrel::ShowTimeFrameWindow(*bar_table_, font(), this);
  // Whatever the window answered, the table may span other moments now.
  PrepareForNewPriceHistory();
  // Sent with waiting, so the forms have handled it before the solutions are closed; it goes out
  // again below after the table was rebuilt and redrawn.
  pendrel::BroadcastToFormsAndWait(kModelDataInvalidMessage, 1, 0);
  CloseAllSolutions();
  bar_table_->BarsFilled = false;
  SpeedButton8Click();
  PaintBoxM->update();
  // update() only schedules a paint; this lets the pending one run before the steps that follow.
  QCoreApplication::processEvents();
  FlickerFreePaintBox1->update();
  pendrel::BroadcastToFormsAndWait(kModelDataInvalidMessage, 1, 0);
  ViewWholeTable(*this);
  if (lbc_profile_) lbc_profile_->SetLbcPercent(85.0);
}

// Cancel returns before anything is sent. Changed astro settings invalidate the model data and run
// SpeedButton37Click; otherwise a repaint is enough.
void TForm1::BitBtn4Click() {
  const pendrel::TOptionsOutcome outcome =
      pendrel::ShowOptionsDialog(*this, PaintBoxM, *bar_table_);
  if (!outcome.Accepted) return;
  if (outcome.AstroSettingsChanged) {
    pendrel::BroadcastToFormsAndWait(kModelDataInvalidMessage, 1, 0);
    SpeedButton37Click();
  } else {
    pendrel::BroadcastToForms(pendrel::kRepaintMessage, 0, 0);
  }
  // The distributions are computed anew before the options message goes out, so its receivers
  // don't meet the old ones.
  price_events_->ComputeDistributions();
  pendrel::BroadcastToForms(kOptionsChangedMessage, 0, 0);
  RefreshPlanetaryTimeCache();
}

void TForm1::SpeedButton26Click() {
  pendrel::ShowMainWindowView(*this);
}

void TForm1::SpeedButton2Click() {
  pendrel::ShowAddPriceRecord(font(), *bar_table_);
  // Sent each time the window returns, without asking whether a record was added.
  pendrel::BroadcastToForms(kPriceDataAddedMessage, 0, 0);
}

// The two menu items are enabled only once their handlers are connected.
void TForm1::BuildWindowCommands() {
  connect(MainWindowView1, &QAction::triggered, this, [this] { SpeedButton26Click(); });
  connect(AddPriceData1, &QAction::triggered, this, [this] { SpeedButton2Click(); });
  MainWindowView1->setEnabled(true);
  AddPriceData1->setEnabled(true);
}
