/*
 * Shows the figures of one price history as check-list rows and lets buttons act on the current
 * row or on the whole history. CurrentTimeSet is asked afresh in every action, so the panel
 * follows whichever history is current and does nothing to figures when there is none. Rows and
 * Primitives() share one index, an agreement RebuildList restores after changes, either called
 * directly or through the figures-changed broadcast that comes back in UserMessage. Option
 * controls write straight into the shared options, with loading_ raised while code rather than the
 * user fills controls. Editing goes through OpenEditor, which picks the hook or the Charting Tool
 * window.
 */
#include "figures/ui/charting_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "figures/figure_copies.h"
#include "figures/primitive.h"
#include "figures/ui/charting_tool_window.h"
#include "foundation/files/program_files.h"
#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/named_controls.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "price/files/task_file.h"
#include "price/history/price_history.h"

using pendrel::TPrimitive;
using pendrel::TTime_Set;

namespace {

// The hook lives in a function-local static, built at the first call, so it can be set before any
// panel exists and whatever the order of static initialisation. The setter and CurrentTimeSet
// share this one object.
std::function<TTime_Set*()>& MainHistoryHook() {
  static std::function<TTime_Set*()> hook;
  return hook;
}

// One editor hook serves all panels, held the same way as the history hook. OpenEditor tests it at
// each use, so setting or removing it takes effect at the next opening.
TWW_Primitive_Panel::FigureEditorHook& EditorHook() {
  static TWW_Primitive_Panel::FigureEditorHook hook;
  return hook;
}

constexpr char kFigureFilter[] = "Charting Tools (*.cht)";

// The face shows the trimmed hint and the tooltip keeps it as given: "Delete " becomes "Delete" on
// the button only.
QToolButton* ToolButton(QWidget* parent, const char* name, const char* hint) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(QString(hint).trimmed());
  button->setToolTip(hint);
  return button;
}

// The range also limits values set from code: 25 put into a box of 1 to 20 shows as 20.
// LoadOptions has to guard against that limited value being written back.
QSpinBox* Spin(QWidget* parent, const char* name, int low, int high) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(name);
  spin->setRange(low, high);
  return spin;
}

using pendrel::NewNamedCheck;

// Reaches this panel again through UserMessage, which rebuilds the list, so callers that broadcast
// need not call RebuildList themselves.
void BroadcastFiguresChanged() {
  pendrel::BroadcastToForms(pendrel::kFiguresChangedMessage, 0, 0);
}

}  // namespace

// An empty function takes the hook away; CurrentTimeSet then gives null unless SetTimeSet named a
// history.
void TWW_Primitive_Panel::SetMainHistoryHook(std::function<TTime_Set*()> hook) {
  MainHistoryHook() = std::move(hook);
}

void TWW_Primitive_Panel::SetFigureEditorHook(FigureEditorHook hook) {
  EditorHook() = std::move(hook);
}

// Builds all widgets first and connects them afterwards. The order matters: setRange lifts a spin
// box from 0 to its minimum and addItems selects the first combo entry, and both emit change
// signals that would overwrite stored options if the slots were already connected.
TWW_Primitive_Panel::TWW_Primitive_Panel(QWidget* parent)
    : TQoraFontForm(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("TWW_Primitive_Panel");
  setWindowTitle("Charting Panel");
  setWindowOpacity(230.0 / 255.0);
  resize(208, 360);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  auto* elements = new QWidget;
  auto* options = new QWidget;
  PageControl1->addTab(elements, "Elements");
  PageControl1->addTab(options, "Options");

  SpeedButton7 = ToolButton(elements, "SpeedButton7", "Open");
  SpeedButton8 = ToolButton(elements, "SpeedButton8", "Save");
  SpeedButton1 = ToolButton(elements, "SpeedButton1", "Delete ");
  SpeedButton2 = ToolButton(elements, "SpeedButton2", "Clear");
  SpeedButton4 = ToolButton(elements, "SpeedButton4", "Make Copy");
  SpeedButton5 = ToolButton(elements, "SpeedButton5", "Lock All");
  SpeedButton6 = ToolButton(elements, "SpeedButton6", "Unlock All");
  SpeedButton3 = ToolButton(elements, "SpeedButton3", "Options");
  SpeedButton9 = ToolButton(elements, "SpeedButton9", "Free");
  SpeedButton10 = ToolButton(elements, "SpeedButton10", "45 deg");
  SpeedButton11 = ToolButton(elements, "SpeedButton11", "-45 deg");
  // The exclusive group keeps one mode button down at a time, which lets DrawingMode test just two
  // of the three and take Free for the rest. SpeedButton9 is checked at the start so that a mode
  // is set from the outset.
  auto* modes = new QButtonGroup(this);
  for (QToolButton* b : {SpeedButton9, SpeedButton10, SpeedButton11}) {
    b->setCheckable(true);
    modes->addButton(b);
  }
  modes->setExclusive(true);
  SpeedButton9->setChecked(true);
  auto* modifier = new QGroupBox("Modifier", elements);
  BitBtn2 = new QPushButton("2D", modifier);
  BitBtn2->setObjectName("BitBtn2");
  BitBtn3 = new QPushButton("H", modifier);
  BitBtn3->setObjectName("BitBtn3");
  BitBtn3->setToolTip("Harmonics");
  BitBtn3->setEnabled(false);
  auto* modifier_row = new QHBoxLayout(modifier);
  modifier_row->addWidget(BitBtn2);
  modifier_row->addWidget(BitBtn3);
  ListBox1 = new TCheckListBox(elements);
  ListBox1->setObjectName("ListBox1");

  auto* tools = new QGridLayout;
  int column = 0;
  for (QToolButton* b : {SpeedButton7, SpeedButton8, SpeedButton1, SpeedButton2, SpeedButton4,
                         SpeedButton5, SpeedButton6, SpeedButton3})
    tools->addWidget(b, 0, column++);
  tools->addWidget(SpeedButton9, 1, 0);
  tools->addWidget(SpeedButton10, 1, 1);
  tools->addWidget(SpeedButton11, 1, 2);
  auto* page = new QVBoxLayout(elements);
  page->addLayout(tools);
  page->addWidget(modifier);
  page->addWidget(ListBox1);

  SpinEdit1 = Spin(options, "SpinEdit1", 1, 20);
  SpinEdit2 = Spin(options, "SpinEdit2", 1, 200);
  CheckBox3 = NewNamedCheck(options, "CheckBox3", "Multi selection");
  auto* anchors = new QGroupBox("Anchors", options);
  SpinEdit3 = Spin(anchors, "SpinEdit3", 1, 20);
  BitBtn1 = new QPushButton("Color", anchors);
  BitBtn1->setObjectName("BitBtn1");
  auto* design = new QGroupBox("Design Process", options);
  CheckBox1 = NewNamedCheck(design, "CheckBox1", "Active Cursor");
  CheckBox2 = NewNamedCheck(design, "CheckBox2", "Display Hints");
  ComboBox1 = new QComboBox(design);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->addItems({"Inner R", "Outer R"});
  auto* planetary = new QGroupBox("Planetary Time", options);
  SpinEdit4 = Spin(planetary, "SpinEdit4", 1, 50);
  auto* angle = new QGroupBox("Angle %X degrees / %X cycles", options);
  SpinEdit5 = Spin(angle, "SpinEdit5", 0, 100);
  // Lays one label, control and optional unit into grid row r. A null unit leaves the third column
  // empty; the labels get their parent from the grid, which is already installed on its box.
  auto row = [](QGridLayout* grid, int r, const char* label, QWidget* control, const char* unit) {
    grid->addWidget(new QLabel(label), r, 0);
    grid->addWidget(control, r, 1);
    if (unit) grid->addWidget(new QLabel(unit), r, 2);
  };
  auto* anchors_grid = new QGridLayout(anchors);
  row(anchors_grid, 0, "Size", SpinEdit3, "px");
  anchors_grid->addWidget(BitBtn1, 1, 0, 1, 3);
  auto* design_grid = new QGridLayout(design);
  design_grid->addWidget(CheckBox1, 0, 0, 1, 3);
  design_grid->addWidget(CheckBox2, 1, 0, 1, 3);
  row(design_grid, 2, "Fib. Ellipses adjust", ComboBox1, nullptr);
  auto* planetary_grid = new QGridLayout(planetary);
  row(planetary_grid, 0, "Font Size", SpinEdit4, nullptr);
  auto* angle_grid = new QGridLayout(angle);
  row(angle_grid, 0, "Critical cycle", SpinEdit5, nullptr);
  auto* options_grid = new QGridLayout(options);
  row(options_grid, 0, "Edit Radius", SpinEdit1, "px");
  row(options_grid, 1, "Snap Radius", SpinEdit2, "bars");
  options_grid->addWidget(CheckBox3, 2, 0, 1, 3);
  options_grid->addWidget(anchors, 3, 0, 1, 3);
  options_grid->addWidget(design, 4, 0, 1, 3);
  options_grid->addWidget(planetary, 5, 0, 1, 3);
  options_grid->addWidget(angle, 6, 0, 1, 3);
  options_grid->setRowStretch(7, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1);

  Timer1 = new QTimer(this);
  Timer1->setInterval(500);
  // Every half second the Delete and Make Copy buttons are matched to the current row. BitBtn3 is
  // not touched here, as it depends on the figure itself and is set in UpdateSelectionButtons.
  connect(Timer1, &QTimer::timeout, this, [this] {
    const bool selected = ListBox1->currentRow() >= 0;
    SpeedButton1->setEnabled(selected);
    SpeedButton4->setEnabled(selected);
  });
  Timer1->start();

  connect(ListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    // AddItem and SetChecked in RebuildList also fire itemChanged; without this test the
    // half-built list would write its check marks back into the figures.
    if (loading_) return;
    // The check mark belongs to the line's own figure, selected or not.
    TTime_Set* history = CurrentTimeSet();
    const int row = ListBox1->row(item);
    // The history may have changed since the list was built, so the row is checked against its
    // present size before it is used as an index.
    if (!history || row < 0 || row >= static_cast<int>(history->Primitives().size())) return;
    history->Primitives()[static_cast<std::size_t>(row)]->Use = ListBox1->Checked(row);
    Repaint();
  });
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { UpdateSelectionButtons(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] {
    if (TPrimitive* f = SelectedFigure()) OpenEditor(*f, {});
  });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { Delete(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { Clear(); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { MakeCopy(); });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { SetAllLocked(true); });
  connect(SpeedButton6, &QToolButton::clicked, this, [this] { SetAllLocked(false); });
  connect(SpeedButton7, &QToolButton::clicked, this, [this] { Open(); });
  connect(SpeedButton8, &QToolButton::clicked, this, [this] { Save(); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] {
    if (TPrimitive* f = SelectedFigure()) OpenEditor(*f, {});
  });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { TwoD(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { Harmonic(); });

  // The slots below keep a reference to this object for the life of the panel, so the options must
  // outlive it, and LoadOptions must be given the same object when it asks again.
  auto& o = pendrel::ChartingOptions();
  // Wraps an option writer into a slot: it ignores changes made while loading_ is set, writes the
  // value, then repaints the chart if asked. The value is generic because spin boxes and the combo
  // send int while check boxes send bool.
  auto stored = [this](auto&& write, bool repaint) {
    return [this, write, repaint](auto value) {
      if (loading_) return;
      write(value);
      if (repaint) Repaint();
    };
  };
  connect(SpinEdit1, &QSpinBox::valueChanged, this,
          stored([](int v) { pendrel::Program().PrimitivePickRadius = v; }, false));
  connect(SpinEdit2, &QSpinBox::valueChanged, this,
          stored([&o](int v) { o.High_Low_LookUp_D = static_cast<std::uint8_t>(v); }, false));
  connect(CheckBox3, &QCheckBox::toggled, this,
          stored([&o](bool v) { o.PD_Charting_Tools_MultiSelection = v; }, false));
  connect(CheckBox2, &QCheckBox::toggled, this,
          stored([&o](bool v) { o.Use_Design_Hints = v; }, false));
  connect(SpinEdit3, &QSpinBox::valueChanged, this,
          stored([&o](int v) { o.Primitive_Metka_Radius = v; }, true));
  connect(CheckBox1, &QCheckBox::toggled, this,
          stored([&o](bool v) { o.Use_Active_Cursor = v; }, true));
  connect(ComboBox1, &QComboBox::currentIndexChanged, this,
          stored([&o](int v) { o.Primitive_Fib_Ellipse_Adjust_To = v; }, true));
  connect(SpinEdit4, &QSpinBox::valueChanged, this,
          stored([&o](int v) { o.PlanetaryTimeFontSize = v; }, true));
  connect(SpinEdit5, &QSpinBox::valueChanged, this,
          stored([&o](int v) { o.PD_Critical_X_Cycles_For_Angle_Presentation = v; }, true));
  connect(BitBtn1, &QPushButton::clicked, this, [this, &o] {
    // An empty result leaves both the stored colour and the chart as they are.
    if (auto colour = pendrel::platform::ColorDialog(
            static_cast<pendrel::platform::TColor>(o.Primitive_Metka_Color1))) {
      o.Primitive_Metka_Color1 = static_cast<std::int32_t>(*colour);
      Repaint();
    }
  });

  // Fills the list from a history hook that is already set; with no history the list starts empty
  // and waits for the next rebuild.
  RebuildList();
}

// A history given to SetTimeSet wins over the hook. The hook is called on each request and its
// answer is not kept, so the result can differ between calls and may be null; callers test it. The
// panel does not own the explicit history, which must be reset before that history is destroyed.
TTime_Set* TWW_Primitive_Panel::CurrentTimeSet() const {
  if (explicit_history_) return explicit_history_;
  return MainHistoryHook() ? MainHistoryHook()() : nullptr;
}

// chart_ is a QPointer and turns null when the widget is destroyed, so the panel need not be told
// that a chart has closed. The horizontal scale is passed on as time per pixel, the vertical one
// as price per pixel.
void TWW_Primitive_Panel::SetChart(QWidget* chart, double horizontal_scale, double vertical_scale) {
  chart_ = chart;
  horizontal_scale_ = horizontal_scale;
  vertical_scale_ = vertical_scale;
}

pendrel::TDrawingMode TWW_Primitive_Panel::DrawingMode() const {
  if (SpeedButton10->isChecked()) return pendrel::TDrawingMode::Up45;
  if (SpeedButton11->isChecked()) return pendrel::TDrawingMode::Down45;
  return pendrel::TDrawingMode::Free;
}

// Setting a control emits its change signal, and loading_ keeps the slots from storing what the
// control made of the value. A stored marker radius of 25 shows as 20 in SpinEdit3, yet the option
// stays 25 until the user changes the box.
void TWW_Primitive_Panel::LoadOptions() {
  const auto& o = pendrel::ChartingOptions();
  loading_ = true;
  SpinEdit1->setValue(pendrel::Program().PrimitivePickRadius);
  SpinEdit2->setValue(o.High_Low_LookUp_D);
  CheckBox3->setChecked(o.PD_Charting_Tools_MultiSelection);
  SpinEdit3->setValue(o.Primitive_Metka_Radius);
  CheckBox1->setChecked(o.Use_Active_Cursor);
  CheckBox2->setChecked(o.Use_Design_Hints);
  // Only a stored 1 selects "Outer R"; any other value shows as "Inner R" and is itself left
  // unchanged.
  ComboBox1->setCurrentIndex(o.Primitive_Fib_Ellipse_Adjust_To == 1 ? 1 : 0);
  SpinEdit4->setValue(o.PlanetaryTimeFontSize);
  SpinEdit5->setValue(o.PD_Critical_X_Cycles_For_Angle_Presentation);
  loading_ = false;
}

// Options are read again at every showing, so changes made elsewhere while the panel was hidden
// appear in the controls.
void TWW_Primitive_Panel::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  LoadOptions();
}

bool TWW_Primitive_Panel::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == pendrel::kFiguresChangedMessage) {
    RebuildList();
    return true;
  }
  return TQoraFontForm::UserMessage(message, arg1, arg2);
}

// Adds one row per primitive in history order. An item that is not a TPrimitive still gets a row,
// with an empty caption, because skipping it would shift every later row away from its index in
// Primitives(). Clearing drops the current row, so the closing UpdateSelectionButtons brings the
// buttons in line with that.
void TWW_Primitive_Panel::RebuildList() {
  loading_ = true;
  ListBox1->clear();
  int two_d = 0;
  if (TTime_Set* history = CurrentTimeSet()) {
    for (const auto& item : history->Primitives()) {
      const auto* figure = dynamic_cast<const TPrimitive*>(item.get());
      ListBox1->AddItem(figure ? figure->Caption() : std::string());
      ListBox1->SetChecked(ListBox1->count() - 1, item->Use);
      if (figure && figure->DistanceGroup() >= 1 && figure->DistanceGroup() <= 7) ++two_d;
    }
  }
  loading_ = false;
  BitBtn2->setEnabled(two_d != 0);
  UpdateSelectionButtons();
}

// Gives null with no history, no current row, a row past the end of the history, or an item that
// is not a TPrimitive. The pointer belongs to the history and should not be kept past a change to
// it.
TPrimitive* TWW_Primitive_Panel::SelectedFigure() const {
  TTime_Set* history = CurrentTimeSet();
  const int row = ListBox1->currentRow();
  if (!history || row < 0 || row >= static_cast<int>(history->Primitives().size())) return nullptr;
  return dynamic_cast<TPrimitive*>(history->Primitives()[static_cast<std::size_t>(row)].get());
}

// Delete and Make Copy go by the row alone, while the harmonic button also needs a figure that
// TakesHarmonic accepts. The actions therefore test SelectedFigure again for themselves.
void TWW_Primitive_Panel::UpdateSelectionButtons() {
  const TPrimitive* figure = SelectedFigure();
  BitBtn3->setEnabled(figure && pendrel::TakesHarmonic(*figure));
  const bool selected = ListBox1->currentRow() >= 0;
  SpeedButton1->setEnabled(selected);
  SpeedButton4->setEnabled(selected);
}

void TWW_Primitive_Panel::Repaint() {
  // update() only queues a paint event, so several calls within one action merge into a single
  // repaint.
  if (chart_) chart_->update();
}

// The hook takes the horizontal scale first, but ShowFigure takes price per pixel before time per
// pixel, hence the swapped order below. The empty caption hides the window's Delete button, so its
// returned delete request can be ignored.
void TWW_Primitive_Panel::OpenEditor(TPrimitive& figure, const std::vector<TPrimitive*>& group) {
  if (EditorHook()) {
    EditorHook()(figure, group, chart_, horizontal_scale_, vertical_scale_);
    return;
  }
  TWW_Primitive::ShowFigure(figure, chart_, "", group, vertical_scale_, horizontal_scale_);
}

void TWW_Primitive_Panel::Delete() {
  TTime_Set* history = CurrentTimeSet();
  TPrimitive* figure = SelectedFigure();
  if (!history || !figure) return;
  history->DeletePrimitive(figure);
  // Removing a figure moves the later ones up: after row 2 goes, the old row 3 is row 2. The rows
  // must be rebuilt before any is used again, and figure is not touched after the deletion.
  RebuildList();
  Repaint();
}

void TWW_Primitive_Panel::Clear() {
  if (TTime_Set* history = CurrentTimeSet()) history->ClearPrimitives();
  RebuildList();
  Repaint();
}

void TWW_Primitive_Panel::MakeCopy() {
  TTime_Set* history = CurrentTimeSet();
  TPrimitive* figure = SelectedFigure();
  if (!history || !figure) return;
  // The copy is made by way of a file, so it can fail on a disk error; a null result is reported
  // and the history stays as it was.
  auto copy = pendrel::CopyFigureThroughFile(*figure, pendrel::FigureCopyFileName());
  if (!copy) {
    pendrel::platform::ShowMessage("The copy could not be made: " + pendrel::FigureCopyFileName() +
                                   " cannot be written.");
    return;
  }
  // Ownership passes to the history here, and copy is empty afterwards.
  history->AddPrimitive(std::move(copy));
  BroadcastFiguresChanged();
}

void TWW_Primitive_Panel::SetAllLocked(bool locked) {
  if (TTime_Set* history = CurrentTimeSet()) {
    for (const auto& item : history->Primitives())
      if (auto* figure = dynamic_cast<TPrimitive*>(item.get())) figure->Locked = locked;
  }
  BroadcastFiguresChanged();
  Repaint();
}

// Cancelling the dialog or having no history reads nothing, but the broadcast and repaint still
// follow, which merely refreshes the list.
void TWW_Primitive_Panel::Open() {
  TTime_Set* history = CurrentTimeSet();
  if (history) {
    if (auto name = pendrel::platform::OpenFileDialog("Open", pendrel::ProgramFilePath(""),
                                                      kFigureFilter)) {
      pendrel::ReadPrimitives(*history, *name, false);
    }
  }
  BroadcastFiguresChanged();
  Repaint();
}

void TWW_Primitive_Panel::Save() {
  TTime_Set* history = CurrentTimeSet();
  if (!history) return;
  if (auto name =
          pendrel::platform::SaveFileDialog("Save", pendrel::ProgramFilePath(""), kFigureFilter)) {
    // The extension is forced whatever was typed: "lines.txt" is written as "lines.cht", which the
    // dialogs' filter finds again.
    pendrel::WritePrimitives(*history, pendrel::ChangeFileExt(*name, ".cht"));
  }
}

void TWW_Primitive_Panel::TwoD() {
  std::vector<TPrimitive*> group;
  if (TTime_Set* history = CurrentTimeSet()) {
    for (const auto& item : history->Primitives()) {
      auto* figure = dynamic_cast<TPrimitive*>(item.get());
      if (figure && figure->DistanceGroup() >= 1 && figure->DistanceGroup() <= 6)
        group.push_back(figure);
    }
  }
  // The first figure of the group is the one the editor shows, and it is also a member of the
  // group handed over. An empty group opens nothing.
  if (!group.empty()) OpenEditor(*group.front(), group);
  BroadcastFiguresChanged();
  Repaint();
}

// Asks for a number, builds a new figure from the selected one and opens the editor on it.
// Cancelling, an answer ParseHarmonic rejects, or a failed build each leave the history unchanged
// and show no message.
void TWW_Primitive_Panel::Harmonic() {
  TTime_Set* history = CurrentTimeSet();
  TPrimitive* figure = SelectedFigure();
  if (!history || !figure) return;
  std::string answer = "3";
  // Cancel adds nothing: the box's default is an answer only when given.
  if (!pendrel::platform::InputQuery("Harmonic", "Input Harmonic", answer)) return;
  const std::optional<int> n = pendrel::ParseHarmonic(answer);
  if (!n) return;
  // Cycle_Kind decides the builder: 101 yields an interval bar, and every other value, 100 for
  // example, goes to the planetary lines.
  auto copy = figure->Cycle_Kind == 101 ? pendrel::HarmonicIntervalBar(*figure, *n)
                                        : pendrel::HarmonicPlanetaryLines(*figure, *n);
  if (!copy) return;
  // The reference is taken before the pointer is moved away. Moving it hands over ownership
  // without moving the figure, so added still names the figure now held by the history.
  TPrimitive& added = *copy;
  history->AddPrimitive(std::move(copy));
  OpenEditor(added, {});
  // Sent after the editor returns, so the rebuilt list carries a caption that takes in any edits
  // made there.
  BroadcastFiguresChanged();
  Repaint();
}
