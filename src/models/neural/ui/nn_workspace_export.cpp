// The workspace frame's smaller commands: saving a projection line as a
// time series, handing it to the strategy table, the next-bar caption,
// the stop options' controls, "Alfa=", the control settings and the
// buttons that open other windows.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <optional>

#include "astro_events/per_bar/dynamic_table.h"
#include "figures/editing/time_series_export.h"
#include "foundation/files/program_files.h"
#include "foundation/math/missing_value.h"
#include "foundation/ui/help_viewer.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "models/neural/workspace/projection_export.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "shell/lbc_profile.h"
#include "shell/notifications.h"
#include "shell/strategy_elements.h"
#include "shell/ui/dialog_hooks.h"
#include "shell/ui/style_dialogs.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// The parent owns the button, so callers keep a plain pointer and never delete it. Caption and
// hint are separate because captions here are as short as "st" or "?".
QToolButton* ToolButton(QWidget* parent, const char* name, const char* caption, const char* hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(caption);
  b->setToolTip(hint);
  return b;
}

}  // namespace

// The constructor calls this after the pages are built. SpeedButton22 comes from BuildSignalsPage,
// GroupBox6 and the two share fields from BuildExperimentalPage, and all of them are used here
// without a null test.
void TTPD_NN_Window::BuildExportControls() {
  PopupMenu4 = new QMenu(this);
  PopupMenu4->setObjectName("PopupMenu4");
  SaveALLprojectionline1 = PopupMenu4->addAction("Save ALL projectionline");
  SaveALLprojectionline1->setObjectName("SaveALLprojectionline1");
  SaveprojectionlineAFTERLBConly1 = PopupMenu4->addAction("Save projection line AFTER LBC only");
  SaveprojectionlineAFTERLBConly1->setObjectName("SaveprojectionlineAFTERLBConly1");
  SpeedButton22->setToolTip("Save to Excel File");
  connect(SpeedButton22, &QToolButton::clicked, this, [this] { SpeedButton22Click(); });
  // Both menu entries end in SaveProjectionLine, and the flag alone decides whether the part
  // before the LBC is exported too.
  connect(SaveALLprojectionline1, &QAction::triggered, this, [this] { SaveProjectionLine(false); });
  connect(SaveprojectionlineAFTERLBConly1, &QAction::triggered, this,
          [this] { SaveProjectionLine(true); });

  // Beside the signal buttons: "to Strategy", the orb figure, the help
  // page and the control settings.
  QWidget* row_parent = SpeedButton22->parentWidget();
  SpeedButton27 = ToolButton(row_parent, "SpeedButton27", "st", "to Strategy");
  SpeedButton29 = ToolButton(row_parent, "SpeedButton29", "Orb", "Orb Figure");
  SpeedButton11 = ToolButton(row_parent, "SpeedButton11", "?", "Help");
  SpeedButton31 = ToolButton(row_parent, "SpeedButton31", "Save", "Save Controls");
  // The parent is the whole page, so layout() is its outer column. The four buttons are appended
  // there one below the other, under the row that holds SpeedButton22.
  if (auto* box = row_parent->layout())
    for (QWidget* w : {static_cast<QWidget*>(SpeedButton27), static_cast<QWidget*>(SpeedButton29),
                       static_cast<QWidget*>(SpeedButton11), static_cast<QWidget*>(SpeedButton31)})
      box->addWidget(w);
  connect(SpeedButton27, &QToolButton::clicked, this, [this] { SendToStrategy(); });
  connect(SpeedButton29, &QToolButton::clicked, this, [this] { SpeedButton29Click(); });
  connect(SpeedButton11, &QToolButton::clicked, this, [this] { SpeedButton11Click(); });
  connect(SpeedButton31, &QToolButton::clicked, this, [this] { SpeedButton31Click(); });

  // "Alfa=" beside the two shares of the shared training regimes.
  Panel20 = new QLabel(GroupBox6);
  Panel20->setObjectName("Panel20");
  if (auto* form = qobject_cast<QFormLayout*>(GroupBox6->layout())) form->addRow(Panel20);
  // Either share changes the text, so both fields lead to the same handler, which reads the two
  // values afresh.
  connect(SpinEdit8, qOverload<int>(&QSpinBox::valueChanged), this, [this] { SpinEdit8Change(); });
  connect(SpinEdit9, qOverload<int>(&QSpinBox::valueChanged), this, [this] { SpinEdit8Change(); });
  // Connecting sends no signal, so the label would stay empty until the first change. The call has
  // to come after Panel20 is made, because the handler writes to it.
  SpinEdit8Change();
}

void TTPD_NN_Window::SpeedButton22Click() {
  PopupMenu4->popup(QCursor::pos());
}

// Recalculates all bars and then exports the line of the selected output: the net's line when the
// model uses its net, else the linear one. Nothing is exported without a table, a net or a
// selected output.
void TTPD_NN_Window::SaveProjectionLine(bool after_lbc_only) {
  if (Model->Table == nullptr || Model->Net == nullptr) return;
  // The calculation handles window events between its steps, so the frame can be closed and
  // deleted before BitBtn1Click returns. No member may be touched until this pointer has been
  // tested.
  QPointer<TTPD_NN_Window> self(this);
  BitBtn1Click();
  // A calculation the user stopped leaves lines that are not the model's.
  if (self == nullptr || Model->CalculationBreak != 0) return;
  // The selection is read after the calculation, because the user can change it while events are
  // handled. The index serves Results, Outputs and the check list alike, so the three must keep
  // the same order.
  const int k = SelectedOutput();
  if (k < 0) return;
  const pendrel::TNNOutputResults& r = *Model->Results[static_cast<std::size_t>(k)];
  const bool nn = Model->Net->Block.UseNN != 0;
  const pendrel::TStockEventStruct& output = *Model->Outputs[static_cast<std::size_t>(k)];
  pendrel::TTimeSeriesExport series;
  series.caption = (nn ? "NN Model: " : "BB Model: ") + FromQt(CheckListBox1->item(k)->text());
  series.zone = &Model->Table->History().ViewTimeZone();
  // Without a profile there is no LBC, and the missing value is passed on in its place.
  const double lbc = Model->Profile != nullptr ? Model->Profile->Lbc() : pendrel::kMissing;
  series.pairs = pendrel::ProjectionExportPairs(Model->TimeAxis, nn ? r.NNAll : r.LinearAll,
                                                output.Definition, lbc, after_lbc_only);
  pendrel::ShowSaveTimeSeries(std::move(series));
}

// Puts the selected output's line into a free slot of the strategy table. The free slot is looked
// for before the dialog opens, so nobody fills in a name that could not be used.
void TTPD_NN_Window::SendToStrategy() {
  const int k = SelectedOutput();
  if (k < 0 || Model->Table == nullptr || pendrel::FreeElementSlot() == -1) return;
  // No parent: the frame may go while the dialog is shown.
  RUR_S31 dialog;
  dialog.setFont(font());
  dialog.Edit1->setText(ToQt("Neural Net: " + FromQt(CheckListBox1->item(k)->text())));
  // Both the dialog and the calculation after it run the event loop, so the frame is tested after
  // each of them before a member is used.
  QPointer<TTPD_NN_Window> self(this);
  if (pendrel::platform::ExecModal(dialog) != pendrel::platform::mrOk || self == nullptr) return;
  BitBtn1Click();
  if (self == nullptr) return;
  // The host may have no such button, for example when it shows another kind of panel. The sign is
  // then 1, and it is -1 only while the button is checked.
  const QAbstractButton* inverse = HostPanelButton(1);
  const double sign = inverse != nullptr && inverse->isChecked() ? -1 : 1;
  std::string name = FromQt(dialog.Edit1->text());
  // Resized only when longer than 120, because resize would fill a shorter name up with zero
  // characters.
  if (name.size() > 120) name.resize(120);
  auto element = std::make_unique<pendrel::TCurveTScaleElement>(*Model->Table, name);
  const pendrel::TNNOutputResults& r = *Model->Results[static_cast<std::size_t>(k)];
  // The net's line wins when both lines are shown. With both boxes off the element gets no points
  // but is still placed.
  const bool show_nn = CheckBox_Show_NN->isChecked(), show_linear = CheckBox_Show_BB->isChecked();
  if (show_nn || show_linear)
    // Every bar in axis order, empty values kept, so that each point lands
    // on its own axis entry.
    for (const auto& [moment, value] :
         pendrel::StrategyPairs(Model->TimeAxis, show_nn ? r.NNAll : r.LinearAll, sign))
      element->Points.Add(moment, value, 0);
  element->Resample();
  element->Color = dialog.Color;
  element->Width = dialog.Width;
  // The slot is looked up again, since the one found at the start may have been filled while the
  // dialog was open. A refused element ends the command without any broadcast.
  if (!pendrel::PutStrategyElement(pendrel::FreeElementSlot(), std::move(element))) return;
  // With NoBroadcast set the element stays in the table, but other windows are not told of it.
  if (NoBroadcast) return;
  const auto sender = reinterpret_cast<std::intptr_t>(this);
  pendrel::platform::BroadcastUserMessage(pendrel::kRepaintMessage, 0, sender);
  pendrel::platform::BroadcastUserMessage(pendrel::kStrategyElementsMessage, 0, sender);
}

// The dialog is reached through a hook, which may be unset. The button then does nothing.
void TTPD_NN_Window::SpeedButton29Click() {
  if (pendrel::ShellDialogs().ShowAspectStrengthDialog)
    pendrel::ShellDialogs().ShowAspectStrengthDialog();
}

void TTPD_NN_Window::SpeedButton11Click() {
  pendrel::ShowHtmlHelp(pendrel::ProgramFilePath("Help") + "pd_nn.htm", false, 1);
}

void TTPD_NN_Window::SpeedButton31Click() {
  if (!WriteSettings()) pendrel::platform::ShowMessage("Can not write " + SettingsFile());
}

void TTPD_NN_Window::SpinEdit8Change() {
  Panel20->setText(ToQt(pendrel::AlfaText(SpinEdit8->value(), SpinEdit9->value())));
}

// The two groups of controls belong to one stop option each. An option that is neither of the two,
// such as the manual stop, hides both groups.
void TTPD_NN_Window::ShowStopControls() {
  const int item = ComboBoxStop->currentIndex();
  const bool correlation = item == pendrel::kStopCorrelation;
  const bool steps = item == pendrel::kStopTrainSteps;
  for (QWidget* w : std::initializer_list<QWidget*>{Label7, NumInp1, SpeedButton20, CheckListBox2,
                                                    ComboBox2, Label6, ComboBox6})
    w->setVisible(correlation);
  for (QWidget* w : std::initializer_list<QWidget*>{LongEditMask1, Label15, Label16, BitBtn6})
    w->setVisible(steps);
}

// Draws the caption for the first output only, whatever is selected in the list. A missing value,
// an empty output list, no table or an empty caption draws nothing.
void TTPD_NN_Window::DrawNextBarArrowText(pendrel::platform::TCanvas& canvas,
                                          const pendrel::TRect& r, int x, std::int32_t k,
                                          double v) {
  if (pendrel::IsMissing(v) || Model->Outputs.empty() || Model->Table == nullptr) return;
  const std::optional<pendrel::TNextBarCaption> caption = pendrel::NextBarCaptionText(
      Model->Table->History(), Model->Outputs.front()->Definition, k, v);
  if (!caption || caption->Text.empty()) return;
  // The canvas is shared with the rest of the drawing, so its pen, font and brush are noted here
  // and put back at the end.
  const pendrel::platform::TColor pen = canvas.pen.color, colour = canvas.font.color;
  const int size = canvas.font.size;
  const bool bold = canvas.font.bold;
  const pendrel::platform::BrushStyle brush = canvas.brush.style;
  // A direction of zero matches neither line and keeps the font colour the canvas came with.
  if (caption->Direction > 0) canvas.font.color = pendrel::platform::clRed;
  if (caption->Direction < 0) canvas.font.color = pendrel::platform::clBlue;
  canvas.font.size = 10;
  canvas.font.bold = true;
  canvas.brush.style = pendrel::platform::BrushStyle::Clear;
  // Right-aligned at x, but never starting left of the rectangle.
  const int left = std::max(r.Left, x - canvas.TextWidth(caption->Text));
  // With x at 100, r.Left at 10 and a text 60 wide the text starts at 40. A text 140 wide would
  // start at -40 and is moved to 10, so it runs past x on the right.
  canvas.TextOut(left, r.Top + 15, caption->Text);
  canvas.pen.color = pen;
  canvas.font.color = colour;
  canvas.font.size = size;
  canvas.font.bold = bold;
  canvas.brush.style = brush;
}
