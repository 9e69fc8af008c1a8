// "Add Indicator": the kind chosen in its window, previewed on the chart
// while the window is open, then added (or the preview dropped).
#include <QCoreApplication>
#include <QCursor>
#include <QListWidget>
#include <algorithm>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/chart/name_tables.h"
#include "foundation/program/notifications.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/ui/main_indicator.h"
#include "shell/notifications.h"
#include "shell/state_rules/indicator_choice.h"
#include "shell/ui/add_indicator_window.h"
#include "shell/ui/main_window.h"

using pendrel::TTime_Set;

namespace {

constexpr std::size_t kIndicatorCaptionLength = 50;

}  // namespace

// Runs the window modally and commits the result. The chosen rows are read after the modal loop
// ends, which works because the window is a local that lives until this method returns.
void TForm1::SpeedButton25Click() {
  TTime_Set& history = bar_table_->History();
  RUR_AddIndex window(*bar_table_, this);
  window.move(QCursor::pos() - QPoint(20, 20));
  for (const std::string& name : pendrel::IndicatorKindNames())
    window.ListBox1->addItem(pendrel::platform::ToQt(name));
  window.ListBox1->setCurrentRow(pendrel::kDefaultIndicatorKind);
  for (const std::string& name : pendrel::ExtraSeriesNames())
    window.ListBox2->addItem(pendrel::platform::ToQt(name));
  window.ListBox2->setCurrentRow(0);
  // Published only while the modal loop runs, so ApplyIndicatorPreview can reach the window;
  // cleared straight afterwards because the pointer would dangle once this local is destroyed.
  add_indicator_window_ = &window;
  const bool confirmed = pendrel::platform::ExecModal(window) == pendrel::platform::mrOk;
  add_indicator_window_ = nullptr;
  // The preview goes even on OK: the confirmed indicator is computed afresh below, so keeping the
  // preview would leave it on the chart twice. -1 means no preview slot is held.
  if (window.PreviewSlot != -1) history.DeleteIndicator(window.PreviewSlot);
  if (confirmed) {
    const int kind = window.ListBox1->currentRow();
    const std::int32_t slot = pendrel::ComputeMainIndicator(history, this, kind);
    // Slots count from 1, so a smaller result means none was assigned and nothing further is set
    // up.
    if (slot < 1) {
      pendrel::platform::MessageBox(pendrel::platform::Cp1251(u8"Слишком много индексов !"), "",
                                    pendrel::platform::MsgButtons::Ok);
    } else {
      pendrel::ComputeFieldRanges(history);
      RepaintPanels();
      if (kind == pendrel::kMoreIndicatorsKind)
        SetupExtraIndicator(slot, ExtraSeriesCode(*window.ListBox2));
    }
  }
  // Sent on cancel as well, since deleting the preview has already changed the history.
  pendrel::BroadcastToForms(pendrel::kInvisibleAfterLbcMessage, 0, 0);
  pendrel::BroadcastToForms(pendrel::kRepaintMessage, 0, 0);
}

// Qt reports row -1 when nothing is selected; max turns that into row 0, the first extra series.
// Row 3 gives kFirstExtraSeriesField + 3.
int TForm1::ExtraSeriesCode(const QListWidget& list) {
  return std::max(0, list.currentRow()) + pendrel::kFirstExtraSeriesField;
}

void TForm1::ApplyIndicatorPreview() {
  RUR_AddIndex* window = add_indicator_window_;
  // Null whenever the modal loop is not running, including while the lists are being filled.
  if (window == nullptr) return;
  TTime_Set& history = bar_table_->History();
  if (window->PreviewSlot != -1) history.DeleteIndicator(window->PreviewSlot);
  // Reset before computing, so a failed attempt leaves -1 and the old slot is not deleted a second
  // time on close.
  window->PreviewSlot = -1;
  const int kind = window->ListBox1->currentRow();
  const std::int32_t slot = pendrel::ComputeMainIndicator(history, window, kind);
  if (slot >= 1) {
    pendrel::ComputeFieldRanges(history);
    RepaintPanels();
    if (kind == pendrel::kMoreIndicatorsKind)
      SetupExtraIndicator(slot, ExtraSeriesCode(*window->ListBox2));
    window->PreviewSlot = slot;
    window->SyncPreviewControls();
  }
  pendrel::BroadcastToForms(pendrel::kInvisibleAfterLbcMessage, 0, 0);
  pendrel::BroadcastToForms(pendrel::kRepaintMessage, 0, 0);
}

// Turns an already assigned slot into a copy of the price field given by code, which must be a
// valid index into PriceFieldNames.
void TForm1::SetupExtraIndicator(std::int32_t slot, int code) {
  TTime_Set& history = bar_table_->History();
  const auto k = static_cast<std::size_t>(slot);
  history.Slots.ScaleGroup[k] = static_cast<std::uint8_t>(pendrel::FieldPanelKinds(code));
  history.FieldNames[k] =
      pendrel::PriceFieldNames()[static_cast<std::size_t>(code)].substr(0, kIndicatorCaptionLength);
  pendrel::TIndicatorSettings settings;
  settings.SetKind(0);
  settings.SetStdField(code);
  history.Slots.IndicatorSettings[k] = settings;
  // Bars are numbered from 1 to BarCount inclusive; with no bars the loop does nothing.
  for (std::int32_t i = 1; i <= history.BarCount(); ++i)
    history.Bar(i)->Fields[k] = history.Bar(i)->FieldValue(code);
  history.ShownSlots.set(k);
  // The callers computed ranges before these values were overwritten, so they are computed again
  // here.
  pendrel::ComputeFieldRanges(history);
  PaintBoxM->update();
  // update() only queues a repaint; processing events lets it happen before returning.
  QCoreApplication::processEvents();
}
