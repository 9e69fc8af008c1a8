// The program's feature set on the main window, and the notes a loaded
// price history carries.
#include <QAction>
#include <QBoxLayout>
#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <bitset>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "shell/run_options.h"
#include "shell/ui/main_window.h"

using namespace pendrel;

namespace {

// Ties one bit of the feature set to the controls it governs. No control stands in two rows; if
// one did, the later row would decide whether it shows.
struct TMemberControls {
  // Bit position in RunOptions().FeatureSet; it must be below 5, or the test in ApplyFeatureSet
  // throws.
  std::size_t Member;
  // Controls and menu items by name (the captions of some change with the
  // language), and menu items by caption.
  std::vector<const char*> Names;
  std::vector<const char*> Captions;
};

const std::vector<TMemberControls>& FeatureControls() {
  static const std::vector<TMemberControls> table = {
      {kFeatureSpectrum,
       {"SpeedButton14", "SpeedButtonSpectr_NN", "Spectrum"},
       {"Spectrum", "Fast Spectrum Solution"}},
      {kFeatureAstroComposite,
       {"SpeedButton18", "SpeedButtonComp_NN", "SpeedButtonAstroBox", "AstronomyComposite1"},
       {"Astronomy (Composite)", "Revealing Astro Cycles", "Fast Astronomy Solution"}},
      {kFeatureBackTesting, {"BackTesting1"}, {"Back Testing", "Solutions Maker"}},
      {kFeatureTurningPoints, {"SpeedButton21", "ZigzagAnalyzer1"}, {"Turning Points Analyzer"}},
      {kFeatureAstroTools,
       {"SpeedButton4", "SpeedButton34", "SpeedButtonDailyAspects", "SpeedButton23",
        "SpeedButton47", "SpeedButton37", "Panel13", "BitBtn8", "GroupBox1"},
       {"Customize Aspects", "Bradley Barometer", "Planetary Lines", "Phenomena", "Upcoming Events",
        "Ephemeris", "Square of Nine", "Best Planetary Picture", "Astro Cycle Periods",
        "Customize Objects", "Planetary Equidistant Lines", "Planetary Returns (same cycle)",
        "All Planetary Returns", "Planetary Adjusted Price Chart Slice"}},
  };
  return table;
}

// Drops the mnemonic marks, so that "&Spectrum" matches the table's "Spectrum".
QString PlainCaption(const QAction& action) {
  QString text = action.text();
  text.remove('&');
  return text;
}

}  // namespace

// Can be run again whenever the set changes: the mark left on each control it hid tells a later
// run what to bring back.
void TForm1::ApplyFeatureSet() {
  const std::bitset<5>& set = RunOptions().FeatureSet;
  // A member given back shows only what its absence hid: controls that
  // their own state keeps hidden stay so.
  constexpr const char* kHidden = "hiddenByFeatureSet";
  // Takes a widget or an action; a name that was not found arrives as null and is ignored.
  const auto apply = [kHidden](QObject* control, bool shown) {
    auto* widget = qobject_cast<QWidget*>(control);
    auto* action = qobject_cast<QAction*>(control);
    if (widget == nullptr && action == nullptr) return;
    // isHidden tells whether the widget itself was hidden. isVisible would also be false for a
    // widget on a page that is not showing, which would then be left unmarked and appear with its
    // page.
    const bool visible = widget != nullptr ? !widget->isHidden() : action->isVisible();
    // A control already hidden by its own state gets no mark here, so a later run with shown true
    // finds no mark and leaves it hidden.
    if (!shown && visible) {
      control->setProperty(kHidden, true);
      widget != nullptr ? widget->setVisible(false) : action->setVisible(false);
    } else if (shown && control->property(kHidden).toBool()) {
      control->setProperty(kHidden, false);
      widget != nullptr ? widget->setVisible(true) : action->setVisible(true);
    }
  };
  const QList<QAction*> actions = findChildren<QAction*>();
  for (const TMemberControls& row : FeatureControls()) {
    const bool shown = set.test(row.Member);
    // A name may belong to a widget, an action or a menu, so each is tried. A menu is hidden
    // through its menuAction, the entry that opens it.
    for (const char* name : row.Names) {
      apply(findChild<QWidget*>(name), shown);
      apply(findChild<QAction*>(name), shown);
      if (auto* menu = findChild<QMenu*>(name)) apply(menu->menuAction(), shown);
    }
    // One caption can fit several actions, and each of them is switched.
    for (const char* caption : row.Captions)
      for (QAction* action : actions)
        if (PlainCaption(*action) == caption) apply(action, shown);
  }
}

// Builds the box hidden; ShowHistoryNotes must not run before it, as it uses GroupBox7 and Memo1
// unchecked.
void TForm1::BuildHistoryNotes() {
  GroupBox7 = new QGroupBox("Notes", Panel2);
  GroupBox7->setObjectName("GroupBox7");
  auto* column = new QVBoxLayout(GroupBox7);
  Memo1 = new QPlainTextEdit(GroupBox7);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  BitBtn17 = new QPushButton("Hide", GroupBox7);
  BitBtn17->setObjectName("BitBtn17");
  column->addWidget(Memo1);
  column->addWidget(BitBtn17);
  GroupBox7->hide();
  if (auto* layout = qobject_cast<QVBoxLayout*>(Panel2->layout())) layout->addWidget(GroupBox7);
  // Hiding lasts until ShowHistoryNotes next finds notes to show.
  connect(BitBtn17, &QPushButton::clicked, GroupBox7, &QWidget::hide);
}

// Shows the notes of the current history, one per line, in place of the earlier text. Without
// notes the box is hidden and Memo1 keeps its old text unseen.
void TForm1::ShowHistoryNotes() {
  const std::vector<std::string>& notes = bar_table_->History().Warnings;
  GroupBox7->setVisible(!notes.empty());
  if (!notes.empty()) {
    QStringList lines;
    for (const std::string& line : notes) lines << platform::ToQt(line);
    Memo1->setPlainText(lines.join('\n'));
  }
  // Without the astro tools there is no "Calculate" to press: the table is
  // filled at once.
  if (!UseAstro()) BitBtn1Click();
}
