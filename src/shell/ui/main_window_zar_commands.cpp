// The main window's commands around its simple model (ZAR): the ZAR curve
// on the chart, "Next/Previous ZAR interval", "ZAR to Strategy", the ZAR
// switches, clearing the model, the models library, the "Simple Models"
// windows and "Key Chart Similarity".
#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "astro_events/options/paint_settings.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/grid_painters.h"
#include "astro_kernel/chart/orb_settings.h"
#include "events/definitions/event_operations.h"
#include "events/models/event_models.h"
#include "events/records/event_kind.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/window_services.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/glyph_font.h"
#include "platform/text_codec_qt.h"
#include "shell/criteria_sources.h"
#include "shell/notifications.h"
#include "shell/state_rules/zar_navigation.h"
#include "shell/strategy_elements.h"
#include "shell/ui/command_items.h"
#include "shell/ui/event_editor_hooks.h"
#include "shell/ui/main_window.h"
#include "shell/ui/simple_model_window.h"
#include "shell/ui/strategy_element_creation.h"
#include "shell/ui/view_options_window.h"
#include "shell/ui/window_registry.h"

using namespace pendrel;
using pendrel::EventKind;

namespace {

// ZarNotice answers 1421, 1426 and 1428; 1343 and 1376 are only sent from these commands, and
// ZarNotice returns false for them.
constexpr int kZezudUvovuvListsMessage = 1343;
constexpr int kModelToZezudUvovuvMessage = 1376;
constexpr int kRecalculateModelMessage = 1421;
constexpr int kClearModelMessage = 1426;
constexpr int kOpenSimpleModelMessage = 1428;
// The ZezudUvovuv entry of the page list, its page's index.
constexpr int kZarPage = 1;
// The last weight array holds the curve of the whole formula. The arrays before it are picked by
// the entries of ComboBox4, see ChosenUleSeries.
constexpr int kModelCurve = kWeightArrayCount - 1;
// The series mode the key chart's events are weighed with.
constexpr int kKeyChartSeriesMode = 5;

// The button starts disabled, so it can't be clicked before something enables it. The three
// commands made this way still check ModelSeries themselves and do nothing without a calculated
// curve.
QToolButton* UpperBarButton(QWidget* parent, const char* name, const char* text, const char* hint) {
  QToolButton* b = MainWindowToolButton(parent, name, text, hint);
  b->setEnabled(false);
  return b;
}

// Either property is enough for an event to count as graded; both graded tests below rest on this
// one condition.
bool GivesGrades(const TEventDef& def) {
  return EventGivesCurve(def) || EventHasValueScale(def);
}

}  // namespace

// Called from BuildCommands. Panel3, SpeedButton62, PopupMenu8 and the menu items connected here
// without being made here must exist by then.
void TForm1::BuildZarCommands() {
  SpeedButton53 = UpperBarButton(Panel3, "SpeedButton53", "St", "ZAR Model to Strategy");
  SpeedButton54 = UpperBarButton(Panel3, "SpeedButton54", ">>", "Next ZAR interval");
  SpeedButton55 = UpperBarButton(Panel3, "SpeedButton55", "<<", "Previous ZAR interval");
  SpeedButton56 = MainWindowToolButton(Panel3, "SpeedButton56", "ZAR Model", "Simple ZAR Model");
  // Shown with the ZAR strip; its command is here now.
  SpeedButton62->setEnabled(true);
  if (auto* row = qobject_cast<QHBoxLayout*>(Panel3->layout())) {
    // The post-increment keeps the buttons in the order of the list: with SpeedButton62 at place
    // 7, "<<" goes to 8, ">>" to 9, "St" to 10 and "ZAR Model" to 11.
    int at = row->indexOf(SpeedButton62) + 1;
    for (QToolButton* b : {SpeedButton55, SpeedButton54, SpeedButton53, SpeedButton56})
      row->insertWidget(at++, b);
  }
  ModelfromULElibrary1 =
      CommandMenuItem(PopupMenu8, "ModelfromULElibrary1", "Model from ZAR library",
                      ModelfromULElibraryandCalculate1);
  ViewUle1 = CommandMenuItem(PopupMenu8, "ViewUle1", "View ZAR");
  SolutionsULEswith1 = CommandMenuItem(PopupMenu8, "SolutionsULEswith1", "Solutions/ZAR switch");
  Advanced1 = new QMenu("&Advanced", MainMenu1);
  Advanced1->setObjectName("Advanced1");
  // A menu is placed by its action, so "Advanced" is put before the action of "Help".
  MainMenu1->insertMenu(Help1->menuAction(), Advanced1);
  ULEModelMainScreen1 = CommandMenuItem(Advanced1, "ULEModelMainScreen1", "Simple ZAR Model");
  KeyChart1 = CommandMenuItem(Advanced1, "KeyChart1", "Key Chart Similarity");

  connect(SpeedButton54, &QToolButton::clicked, this, [this] { NextULEinterval1Click(); });
  connect(SpeedButton55, &QToolButton::clicked, this, [this] { PreviousULEinterval1Click(); });
  connect(SpeedButton53, &QToolButton::clicked, this, [this] { SpeedButton53Click(); });
  connect(ULEtoStrtegy1, &QAction::triggered, this, [this] { SpeedButton53Click(); });
  connect(SolutionsULEswith1, &QAction::triggered, this, [this] { SolutionsULEswith1Click(); });
  connect(ViewUle1, &QAction::triggered, this, [this] { ViewUle1Click(); });
  connect(ShowAllULEitems1, &QAction::triggered, this, [this] { ShowAllULEitems1Click(); });
  // "All Items" set from the menu repaints as a click does.
  connect(CheckBox3, &QCheckBox::toggled, this, [this] { RepaintPanels(); });
  // Both ask the window itself, as the events editor does.
  for (QObject* control :
       {static_cast<QObject*>(SpeedButton62), static_cast<QObject*>(DeleteULEEvent1)}) {
    const auto clear = [this] { platform::SendUserMessage(this, kClearModelMessage, 0, 0); };
    // A button and a menu action share no signal, so each kind is connected by its own. The
    // static_cast holds only while every entry of the list that is not a button is a QAction.
    if (auto* button = qobject_cast<QAbstractButton*>(control))
      connect(button, &QAbstractButton::clicked, this, clear);
    else
      connect(static_cast<QAction*>(control), &QAction::triggered, this, clear);
  }
  connect(ModelfromULElibrary1, &QAction::triggered, this,
          [this] { ModelfromULElibrary1Click(false); });
  connect(ModelfromULElibraryandCalculate1, &QAction::triggered, this,
          [this] { ModelfromULElibrary1Click(true); });
  // The argument true opens the window with an empty model; the window's present model is passed
  // on only through OpenSimpleModelWindowFor with index -1.
  connect(SpeedButton56, &QToolButton::clicked, this, [this] { ULEModelMainScreen1Click(true); });
  connect(ULEModelMainScreen1, &QAction::triggered, this,
          [this] { ULEModelMainScreen1Click(true); });
  connect(KeyChart1, &QAction::triggered, this, [this] { KeyChart1Click(); });
  connect(SpinEditMarkEvents, &QSpinBox::valueChanged, this,
          [this] { SpinEditMarkEventsChange(); });
  // A function rather than a value, because the class may be registered after the commands are
  // built; the state timer applies the availability again at each pass.
  const auto simple_models = [] { return WindowClassRegistered(kSimpleModelClass); };
  SetCommandAvailability(*SpeedButton56, simple_models);
  SetCommandAvailability(*ULEModelMainScreen1, simple_models);
  SetCommandAvailability(*KeyChart1,
                         [] { return static_cast<bool>(CriteriaSources().ChooseKeyChart); });
}

// Returns true when the message was one of the model's and has been carried out, false so that the
// caller can go on with it. The two arguments matter only for opening a window, where they are the
// event's index and the line's colour.
bool TForm1::ZarNotice(int message, std::intptr_t arg1, std::intptr_t arg2) {
  switch (message) {
    case kClearModelMessage:
      ClearULEModel();
      return true;
    case kRecalculateModelMessage:
      RecalculateSimpleModel();
      return true;
    case kOpenSimpleModelMessage:
      OpenSimpleModelWindowFor(arg1, arg2);
      return true;
    default:
      return false;
  }
}

// ---- The curve ----

int TForm1::ChosenUleSeries() const {
  // Entry 0 stands for the whole model, and so does -1, which a combo box without a selection
  // returns. The others are shifted by one: entry 3 gives series 2.
  const int item = ComboBox4->currentIndex();
  return item > 0 ? item - 1 : kModelCurve;
}

bool TForm1::ModelHasDiagramEvents() const {
  for (int i = 0; i < kFormulaModelSlots; ++i) {
    // Slots may be empty between occupied ones, so all are visited and the empty ones skipped,
    // instead of stopping after Count() events.
    if (!ModelEvents.Occupied(i)) continue;
    TEventDef def;
    ModelEvents.GetEvent(i, def);
    if (GivesGrades(def)) return true;
  }
  return false;
}

// Decides whether the curve may be drawn as a diagram. Three or more events are enough whatever
// they are; with fewer, the events themselves decide.
bool TForm1::ULEModelIsGraded() const {
  bool graded = ModelHasDiagramEvents();
  // A formula of the first event alone grades as that event does.
  if (ModelEvents.Count() > 0 && Edit1->text() == "L1") {
    TEventDef first;
    // The comma expression reads the event only when slot 0 is occupied, so GivesGrades never sees
    // an unfilled definition. With two events of which just the second gives grades, the formula
    // "L1" turns the result back to false.
    graded = ModelEvents.Occupied(0) && (ModelEvents.GetEvent(0, first), GivesGrades(first));
  }
  return graded || ModelEvents.Count() >= 3;
}

void TForm1::DrawULEModel(platform::TCanvas& canvas, const TRect& rect) {
  const bool coloured = CheckBox1->isChecked();
  const bool diagram = CheckBox5->isChecked() && ULEModelIsGraded();
  // The two switches make one number: 0 plain, 1 coloured, 2 diagram, 3 coloured diagram. A ticked
  // diagram box has no effect while the model is not graded.
  const int mode = diagram ? (coloured ? 3 : 2) : (coloured ? 1 : 0);
  int series = ChosenUleSeries();
  const auto& editor_formula = EventEditorHooks().EventsEditorFormula;
  // With a single event and the editor's formula "L1", the event's own curve is drawn whatever the
  // combo box says.
  if (editor_formula && ModelEvents.Count() == 1 && editor_formula() == "L1") series = 0;
  const TFindDynamic& table = *bar_table_;
  const ProgramFlags& options = Program();
  if (UleStripShown != 0 && table.SeriesAdded) {
    TCurveStyle style;
    style.WithTexts = CheckBoxMarkEvents->isChecked();
    style.PenColor = 0xFF0000;
    style.BrushColor = options.ULE_Result_Color;
    style.TickColor = options.ULE_Result_Color;
    const TEventsWeightArray& curve = table.WeightArrays[static_cast<std::size_t>(series)];
    // The time view is given by bar slots alone; the other view needs both the moments and the
    // price axis indices of its edges.
    if (ViewMode == 0)
      DrawModelCurve(table, curve, canvas, rect, style, ViewFirstSlot, ViewLastSlot, mode);
    else
      DrawModelCurveWithPrice(table, curve, canvas, rect, style, ViewFirstMoment, ViewLastMoment,
                              ViewFirstIndex, ViewLastIndex, mode);
  }
  // The label does not depend on the curve: in this placement it is written even when the model
  // was not calculated.
  if (options.UlePlacement == 2) {
    canvas.font.name = platform::kGlyphFontName;
    canvas.font.size = 8;
    canvas.font.color = platform::clBlack;
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.TextOut(rect.Left + 1, rect.Top + 1,
                   "ZAR:" + ShortenWithDots(platform::FromQt(ComboBox4->currentText()), 25));
  }
  // Whatever was drawn above, the canvas is left with a pen of width 1.
  canvas.pen.width = 1;
}

// ---- Navigation ----

namespace {

// The chosen series of the table, or none before the model was
// calculated.
std::optional<TZarSeries> ModelSeries(const TForm1& w, int series) {
  // The series is used as an index without a check, so it must come from ChosenUleSeries or be
  // kModelCurve. Navigation and both strategy commands pass through here, which makes this their
  // common test for a calculated model.
  const TFindDynamic& table = w.BarTable();
  if (w.UleStripShown == 0 || !table.SeriesAdded) return std::nullopt;
  const TEventsWeightArray& curve = table.WeightArrays[static_cast<std::size_t>(series)];
  if (curve.Bars() <= 0) return std::nullopt;
  return TZarSeries{curve.Values, table.BarCount()};
}

// Every event of the model is a wave (kind 41), as the Spectrum Analyzer's
// cycles wave builds it.
bool IsWaveModel(const TEventsList& events) {
  // Remembers that an event was seen, so an empty model is not taken for a wave model.
  bool any = false;
  TEventDef def;
  for (int i = 0; i < kFormulaModelSlots; ++i) {
    if (!events.Occupied(i)) continue;
    events.GetEvent(i, def);
    if (def.T != EventKind::Wave) return false;
    any = true;
  }
  return any;
}

}  // namespace

void TForm1::NextULEinterval1Click() {
  if (ComboBoxViewTime->currentIndex() == 1) return;
  const auto series = ModelSeries(*this, ChosenUleSeries());
  if (!series) return;
  const auto step = NextZarInterval(*series, {ViewFirstSlot, ViewLastSlot});
  if (!step) return;
  // The interval being left is pushed before ApplyBarView, since the slots describe the new view
  // afterwards. The step itself says whether it is worth a place on the stack.
  if (step->Push) IntervalStack.Push(ViewFirstSlot, ViewLastSlot);
  ApplyBarView(step->View.First, step->View.Last);
}

// The mirror of NextULEinterval1Click, with the same conditions and the same order of push and
// apply; a change to one usually belongs in the other.
void TForm1::PreviousULEinterval1Click() {
  if (ComboBoxViewTime->currentIndex() == 1) return;
  const auto series = ModelSeries(*this, ChosenUleSeries());
  if (!series) return;
  const auto step = PreviousZarInterval(*series, {ViewFirstSlot, ViewLastSlot});
  if (!step) return;
  if (step->Push) IntervalStack.Push(ViewFirstSlot, ViewLastSlot);
  ApplyBarView(step->View.First, step->View.Last);
}

// ---- ZAR to Strategy ----

void TForm1::SpeedButton53Click() {
  const auto series = ModelSeries(*this, ChosenUleSeries());
  if (!series) return;
  // The function captures the local series by reference, so it has to be called before
  // CreateStrategyElement returns and must not be stored.
  CreateStrategyElement(font(), "ZAR", [&](const std::string& name) {
    return std::make_unique<TCurveElement>(*bar_table_, ZarStrategyValues(*series), name,
                                           kOwnScale);
  });
}

void TForm1::AddULEModelToStrategy(std::uint32_t colour, std::int32_t width,
                                   const std::string& name) {
  // Takes the whole model's curve, not the one chosen in the combo box. A wave model also needs
  // this series to exist, although its values are then computed anew.
  const auto series = ModelSeries(*this, kModelCurve);
  const std::int32_t slot = FreeElementSlot();
  if (!series || slot == -1) return;
  std::vector<float> values;
  if (IsWaveModel(ModelEvents)) {
    // A wave occurs at every bar, so its occurrence curve is a constant 1:
    // the line is the waves' own values.
    const std::vector<float> waves = bar_table_->EventValueSeries(
        ModelEvents, platform::FromQt(Edit1->text()), price_events_.get());
    // The values move up one place, with a filler at index 0: {0.2, 0.5} becomes {1e10, 0.2, 0.5}.
    std::vector<float> by_bar(waves.size() + 1, 1e10f);
    std::copy(waves.begin(), waves.end(), by_bar.begin() + 1);
    values = ZarStrategyValues(TZarSeries{by_bar, bar_table_->BarCount()});
  } else {
    values = ZarStrategyValues(*series);
  }
  if (!LineVaries(values)) {
    platform::MessageBox("The model line \"" + name +
                         "\" has the same value at every bar and would show nothing: it is not "
                         "added to the Strategy.");
    return;
  }
  // The values are moved away here, so the LineVaries test has to stay above. Colour and width are
  // set before the element is handed over below.
  auto element = std::make_unique<TCurveElement>(*bar_table_, std::move(values), name, kOwnScale);
  element->Color = colour;
  element->Width = width;
  // When the slot does not take the element nothing has changed, so no window is told to repaint.
  if (!PutStrategyElement(slot, std::move(element))) return;
  BroadcastToForms(kRepaintMessage, 0, 0);
  BroadcastToForms(kStrategyElementsMessage, 0, 0);
}

// ---- Switches, clearing and the library ----

void TForm1::SolutionsULEswith1Click() {
  // Only rows 0 and 1 switch to each other; on any other row, or with none selected (-1), nothing
  // happens.
  const int row = ListView1->currentRow();
  if (row == 0)
    SelectPageListEntry(kZarPage);
  else if (row == kZarPage)
    SelectPageListEntry(0);
}

void TForm1::ViewUle1Click() {
  // The clamp brings a stored value outside 0 to 2 into range before the step: 2 goes to 0, 7
  // counts as 2 and also goes to 0, -3 counts as 0 and goes to 1.
  const std::int32_t next = (std::clamp(Program().UlePlacement, 0, 2) + 1) % 3;
  Program().UlePlacement = next;
  // The "Main Window View" window shows and applies it when it is there.
  auto* view = findChild<RUR_S13_PD*>();
  // Setting a combo box to the index it already has emits no signal, so in that case the repaint
  // is sent from here instead.
  if (view != nullptr && view->ComboBox2->currentIndex() != next) {
    view->ComboBox2->setCurrentIndex(next);
    return;
  }
  BroadcastToForms(kRepaintMessage, 0, 0);
}

void TForm1::ShowAllULEitems1Click() {
  // The repaint comes from the box's toggled signal, connected in BuildZarCommands; a box already
  // in that state emits none.
  CheckBox3->setChecked(ShowAllULEitems1->isChecked());
}

// The formula is reset in the window and in the editor before the lists are told, so that whoever
// answers the message finds the model and both formulas agreeing.
void TForm1::ClearULEModel() {
  ModelEvents.Clear();
  Edit1->setText("L1");
  if (const auto& set = EventEditorHooks().SetEventsEditorFormula) set("L1");
  BroadcastToForms(kZezudUvovuvListsMessage, 0, 0);
}

void TForm1::ModelfromULElibrary1Click(bool and_calculate) {
  SelectPageListEntry(kZarPage);
  // click() runs the connected handlers before it returns, so the library's command is finished
  // when the calculation below starts.
  if (auto* library = findChild<QAbstractButton*>("BitBtn999")) library->click();
  if (and_calculate) BitBtn7->click();
}

void TForm1::RecalculateSimpleModel() {
  if (BitBtn7->isEnabled()) BitBtn7->click();
}

void TForm1::SpinEditMarkEventsChange() {
  // repaint() paints at once, unlike update(), so the new number has to be stored first.
  GridPaintSettings().MarkedEvents = SpinEditMarkEvents->value();
  PaintBoxM->repaint();
  ProcessPendingMessages();
  FlickerFreePaintBox1->repaint();
}

// ---- The "Simple Models" windows ----

namespace {

// A "Simple Models" window through the model windows' creation, its model
// set before it is shown, calculated after; null without the class.
QWidget* OpenSimpleModel(TForm1& w, const TEventsList& events, const std::string& formula,
                         std::optional<platform::TColor> colour,
                         const std::function<void(TSimpleModelWindow&)>& after_show = {}) {
  // Both functions below use this local by reference or run beside it, so the creation must be
  // complete when CreateModelWindow returns.
  TWindowHandOver hand_over;
  hand_over.Font = w.font();
  TPredictorForm* made = CreateModelWindow(
      w.ModelWindowLinks(),
      [&](const TModelWindowLinks& links) -> TPredictorForm* {
        hand_over.Links = links;
        QWidget* window = CreateWindowOfClass(kSimpleModelClass, hand_over);
        auto* form = qobject_cast<TPredictorForm*>(window);
        // A window of another type can't be handed on, so it is deleted here; deleting null, when
        // no window was made, does nothing.
        if (form == nullptr) {
          delete window;
          return nullptr;
        }
        if (auto* model = dynamic_cast<TSimpleModelWindow*>(form))
          model->SetSimpleModel(events, formula);
        return form;
      },
      [&](TPredictorForm& form) {
        if (colour) form.SetLineColor(*colour);
      });
  if (made == nullptr) return nullptr;
  // Processing messages may close and delete the window. The guarded pointer then turns null, the
  // cast below gives null, the calculation is skipped and the caller gets null.
  const QPointer<TPredictorForm> window = made;
  ProcessPendingMessages();
  if (auto* model = dynamic_cast<TSimpleModelWindow*>(window.data())) {
    // Runs before the calculation, so that settings loaded from a file take part in it.
    if (after_show) after_show(*model);
    model->CalculateModel();
  }
  ProcessPendingMessages();
  BroadcastToForms(kModelWindowMessage, kLayoutPanelsCode, 0);
  BroadcastToForms(kModelWindowMessage, kRepaintCode, 0);
  return window.data();
}

std::string EditorFormula(const TForm1& w) {
  // The editor's formula goes first, as it may differ from the window's; without an editor the
  // window's own text is used.
  const auto& formula = EventEditorHooks().EventsEditorFormula;
  return formula ? formula() : platform::FromQt(w.Edit1->text());
}

}  // namespace

QWidget* TForm1::ULEModelMainScreen1Click(bool from_control) {
  if (from_control) {
    const TEventsList empty;
    return OpenSimpleModel(*this, empty, "", std::nullopt);
  }
  return OpenSimpleModel(*this, ModelEvents, EditorFormula(*this), std::nullopt);
}

// The window opens with the present model and formula; the section of the file is loaded once it
// is shown and before it is calculated.
QWidget* TForm1::OpenSimpleModelWindowFromFile(const std::string& file_name,
                                               const std::string& section) {
  return OpenSimpleModel(
      *this, ModelEvents, EditorFormula(*this), std::nullopt,
      [&](TSimpleModelWindow& model) { model.LoadSettings(file_name, section); });
}

QWidget* TForm1::OpenSimpleModelWindowFor(std::intptr_t index, std::intptr_t colour) {
  // Index -1 asks for the whole model, and the colour is then ignored. Any other negative index,
  // or an empty slot, opens nothing.
  if (index == -1) return ULEModelMainScreen1Click(false);
  TEventsList one;
  if (index < 0 || !ModelEvents.Occupied(static_cast<int>(index))) return nullptr;
  TEventDef def;
  ModelEvents.GetEvent(static_cast<int>(index), def);
  one.Add(def, false);
  // The copy stands alone in a new list, so its formula is "L1" whatever its index was: event 4 of
  // the model is the first one here.
  return OpenSimpleModel(*this, one, "L1", static_cast<platform::TColor>(colour));
}

// ---- Key Chart Similarity ----

void TForm1::KeyChart1Click() {
  const auto& choose = CriteriaSources().ChooseKeyChart;
  if (!choose) return;
  TEvList chosen;
  int combining_mode = 0;
  // Nothing has been changed up to here, so a cancelled choice keeps the present model.
  if (!choose(chosen, combining_mode)) return;
  ModelEvents.Clear();
  Edit1->setText("L1");
  const auto& set_formula = EventEditorHooks().SetEventsEditorFormula;
  // The editor takes the emptied model: its formula applied, its list of
  // names refilled.
  const auto& show_model = EventEditorHooks().ShowEventsEditorModel;
  if (set_formula) set_formula("L1");
  ModelEvents.RecolorByEffect();
  if (show_model) show_model();
  std::vector<std::int32_t> groups;
  for (const TEvListItem& item : chosen.ItemList()) {
    // Every item's group goes into the formula's input, while the size is tested after the push:
    // item number kKeyChartItems is still added, the next one is not.
    groups.push_back(item.event.GrInd);
    // The list takes 301 events; the formula names 299 of them.
    if (groups.size() <= static_cast<std::size_t>(kKeyChartItems))
      ModelEvents.Add(item.event, false);
  }
  const std::string formula = KeyChartFormula(groups, combining_mode);
  // With no event added, the command ends with the emptied model and "L1", before the orb setting
  // is touched.
  if (ModelEvents.Count() == 0) return;
  OrbSettings& orbs = Orbs();
  // The mode is changed only for the calls down to the restoring line. A return added between them
  // would have to restore it too.
  const int series_mode = orbs.OrbFigureKind;
  orbs.OrbFigureKind = kKeyChartSeriesMode;
  Edit1->setText(platform::ToQt(formula));
  if (set_formula) set_formula(formula);
  ModelEvents.RecolorByEffect();
  // The editor's formula applied (1343), its names refilled and its first
  // event shown as the current one of its kind.
  if (show_model) show_model();
  BroadcastToForms(kZezudUvovuvListsMessage, 0, 0);
  platform::SendUserMessage(this, kModelToZezudUvovuvMessage, 0, 0);
  // Restored before the pending messages are processed, so that work done there sees the user's
  // own setting again.
  orbs.OrbFigureKind = series_mode;
  ProcessPendingMessages();
}
