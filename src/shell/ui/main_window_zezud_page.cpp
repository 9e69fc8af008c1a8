// The ZezudUvovuv page's "Calculate": the event model over the table's bars.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <optional>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/price_events/price_event_source.h"
#include "events/definitions/event_operations.h"
#include "events/models/event_models.h"
#include "events/names/event_display_names.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "shell/shell_entry_points.h"
#include "shell/state_rules/zar_layout.h"
#include "shell/ui/event_editor_hooks.h"
#include "shell/ui/main_window.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/model_window.h"
#include "shell/ui/table_progress.h"

void TForm1::BuildZezudUvovuvCommands() {
  ComboBox1 = new QComboBox(TabSheet2);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->addItems({"Calculate all", "After LBC only", "After LBC + 50% prior"});
  ComboBox1->setCurrentIndex(0);
  if (TabSheet2->layout() != nullptr) TabSheet2->layout()->addWidget(ComboBox1);
  connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
  SpeedButton28 = MainWindowToolButton(TabSheet2, "SpeedButton28", "ET", "Efficiency Test");
  SpeedButton29 = MainWindowToolButton(TabSheet2, "SpeedButton29", "E1", "Efficiency Test");
  for (QToolButton* b : {SpeedButton28, SpeedButton29}) {
    b->setEnabled(false);
    if (TabSheet2->layout() != nullptr) TabSheet2->layout()->addWidget(b);
  }
  // What the page's diagram draws besides the model; the price needs a
  // calculated table.
  CheckBox2 = new QCheckBox("Price Chart", TabSheet2);
  CheckBox2->setObjectName("CheckBox2");
  CheckBox2->setChecked(true);
  CheckBox2->setEnabled(false);
  CheckBox4 = new QCheckBox("Strategy, Neural Net", TabSheet2);
  CheckBox4->setObjectName("CheckBox4");
  CheckBox4->setChecked(true);
  for (QCheckBox* box : {CheckBox2, CheckBox4})
    if (TabSheet2->layout() != nullptr) TabSheet2->layout()->addWidget(box);
  for (QCheckBox* box : {CheckBox2, CheckBox3, CheckBox11, CheckBox7, CheckBoxMarkEvents})
    connect(box, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
  connect(CheckBox4, &QCheckBox::clicked, this, [this] { RepaintPanels(); });
  connect(SpeedButton29, &QToolButton::clicked, this, [this] { SpeedButton29Click(); });
}

void TForm1::SpeedButton29Click(bool clicked) {
  const int selected = ComboBox2->currentIndex();
  if (ModelEvents.Count() == 0 || selected < 0) {
    if (clicked)
      pendrel::platform::MessageBox(
          pendrel::platform::Cp1251(u8"Логическое выражение неопределено !"));
    return;
  }
  // The box lists the occupied slots in order.
  pendrel::TEventDef def;
  int seen = -1;
  for (int i = 0; i < pendrel::kFormulaModelSlots && seen < selected; ++i)
    if (ModelEvents.Occupied(i) && ++seen == selected) ModelEvents.GetEvent(i, def);
  if (seen != selected || !pendrel::MakeStateEvent(def)) {
    if (clicked) pendrel::platform::MessageBox(pendrel::InstantaneousEventsOnlyMessage());
    return;
  }
  const auto& open = pendrel::ShellEntryPoints().OpenEfficiencyTest;
  if (open) open(def, *bar_table_, font(), price_events_.get(), lbc_profile_.get());
}

void TForm1::BitBtn7Click() {
  // 1. "Colored" and "as Diagram" set the lower panel's mode.
  CheckBox1Click();
  // 2.
  UleEventNames.clear();
  UleStripShown = 0;
  if (ModelEvents.Count() == 0) {
    pendrel::platform::MessageBox(
        pendrel::platform::Cp1251(u8"Логическое выражение неопределено !"));
    UleResultState = 0;
    RepaintPanels();
    return;
  }
  // 3. Price events count from the learning border.
  pendrel::TFindDynamic& table = *bar_table_;
  const std::int32_t lbc_bar = lbc_profile_ ? lbc_profile_->LbcTableBar() : table.BarCount();
  if (lbc_profile_) price_events_->ReferenceBar = lbc_profile_->LbcBarIndex();
  table.SeriesAdded = false;
  pendrel::TProgramTableProgress progress;
  table.AddEventSeries(ModelEvents, true, pendrel::platform::FromQt(Edit1->text()),
                       price_events_.get(), std::max(0, ComboBox1->currentIndex()), lbc_bar,
                       &progress);
  progress.Close();
  if (table.SeriesAdded) {
    UleStripShown = 1;
    int last = -1;
    for (int i = 0; i < pendrel::kFormulaModelSlots; ++i)
      if (ModelEvents.Occupied(i)) last = i;
    UleEventNames.assign(static_cast<std::size_t>(last + 1), std::string());
    for (int i = 0; i <= last; ++i) {
      if (!ModelEvents.Occupied(i)) continue;
      pendrel::TEventDef def;
      ModelEvents.GetEvent(i, def);
      UleEventNames[static_cast<std::size_t>(i)] = pendrel::LeftShort(
          pendrel::EventDisplayName(def, true, "MAXORB"), pendrel::kUleEventNameLength);
    }
    UleResultState = 2;
    CheckBox3->setEnabled(true);
  } else {
    UleResultState = 0;
  }
  RepaintPanels();
}

// ---- The messages that put a model into the page ----

namespace {

// The ZezudUvovuv entry of the page list.
constexpr int kZezudUvovuvEntry = 1;
// Models of more events are drawn without their strips at first.
constexpr int kMostEventsWithStrips = 10;
// The model line's name is cut to this many characters.
constexpr std::size_t kModelLineNameLength = 50;
// The efficiency test that a new model replaces in place.
constexpr char kEfficiencyTestName[] = "RUR_S8_PD";

std::vector<QPointer<QWidget>> EfficiencyTests() {
  std::vector<QPointer<QWidget>> found;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == kEfficiencyTestName && w->isVisible()) found.emplace_back(w);
  return found;
}

}  // namespace

void TForm1::ModelToZezudUvovuv(std::intptr_t reopen_test) {
  // 1 to 3.
  if (!BitBtn7->isEnabled()) return;
  if (ModelEvents.Count() > kMostEventsWithStrips) CheckBox3->setChecked(false);
  BitBtn7Click();
  SelectPageListEntry(kZezudUvovuvEntry);
  // 4. The open efficiency test gives way to one of the selected event.
  if (reopen_test != 1) return;
  std::optional<QRect> place;
  for (const QPointer<QWidget>& test : EfficiencyTests()) {
    if (!place) place = test->geometry();
    test->close();
  }
  pendrel::ProcessPendingMessages();
  if (ModelEvents.Count() == 0 || ComboBox2->currentIndex() < 0) return;
  const std::vector<QPointer<QWidget>> before = EfficiencyTests();
  SpeedButton29Click(false);
  for (const QPointer<QWidget>& test : EfficiencyTests()) {
    const bool is_new = std::none_of(before.begin(), before.end(),
                                     [&](const QPointer<QWidget>& w) { return w == test; });
    if (is_new && place) test->setGeometry(*place);
  }
  pendrel::ProcessPendingMessages();
}

void TForm1::ClipboardToZezudUvovuv(std::intptr_t show_page, std::intptr_t colour) {
  // 1, 2.
  pendrel::TEvList pasted;
  pendrel::PasteFromEventsClipboard(pasted);
  if (pasted.Count() > 0) {
    ModelEvents.Clear();
    std::vector<int> effects;
    for (const pendrel::TEvListItem& item : pasted.ItemList()) {
      effects.push_back(item.event.VVal1);
      ModelEvents.Add(item.event, false);
    }
    const std::string formula = pendrel::FormulaFromEffects(effects);
    const pendrel::TEventEditorHooks& editor = pendrel::EventEditorHooks();
    if (editor.SetEventsEditorFormula) editor.SetEventsEditorFormula(formula);
    Edit1->setText(pendrel::platform::ToQt(formula));
    if (editor.ShowEventsEditorModel) editor.ShowEventsEditorModel();
  }
  // 3.
  RefreshZezudUvovuvLists();
  if (BitBtn7->isEnabled()) BitBtn7Click();
  // 4.
  if (show_page == 0) SelectPageListEntry(kZezudUvovuvEntry);
  // 5. A model line: the model curve kept as a strategy element. A window
  // that asks for a line (WParam 1 or 2) without a colour, as the Spectrum
  // Analyzer's single cycles wave does, gets one of the free line colours:
  // without it the wave it fitted would be drawn nowhere.
  const bool line_asked = show_page != 0 && pasted.Count() > 0;
  if (colour != 0 || line_asked) {
    const std::uint32_t shown =
        colour != 0 ? static_cast<std::uint32_t>(colour) : NextFreeLineColor();
    AddULEModelToStrategy(shown, static_cast<std::int32_t>(show_page),
                          pendrel::LeftShort(pendrel::ModelLineName(), kModelLineNameLength));
  }
}

void TForm1::CheckBox2Click() {
  if (const auto& recalculate = pendrel::MainWindowHooks().RecalculateNaturalCycles) recalculate();
  PaintBoxM->update();
  pendrel::ProcessPendingMessages();
  FlickerFreePaintBox1->update();
}
