/*
 * Lets the user choose an indicator kind from two lists and try it out with a colour and line
 * width before confirming. The window does not build the preview: it broadcasts a request, and
 * PreviewSlot names the history slot that holds the result, with -1 for none. ApplyPreviewStyle
 * carries the controls into that slot and SyncPreviewControls carries the slot back into the
 * controls. The state of the lists is read from a settings file when the window is shown and
 * written when it is hidden.
 */
#include "shell/ui/add_indicator_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>
#include <filesystem>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/notifications.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "price/history/price_history.h"
#include "price/ui/form_parts.h"
#include "price/ui/indicator_dialogs.h"
#include "shell/notifications.h"
#include "shell/state_rules/indicator_choice.h"

namespace platform = pendrel::platform;
using pendrel::Named;

namespace {

constexpr char kSection[] = "OPTIONS";

}  // namespace

namespace pendrel {

std::string AddIndicatorSettingsFile() {
  // On a case-sensitive file system the folder may exist in another spelling, which is then used.
  // Otherwise the plain name is returned, and hideEvent creates the folder before writing.
  std::string folder = platform::FindFileIgnoringCase(ProgramFilePath("") + "Ini");
  if (folder.empty()) folder = ProgramFilePath("") + "Ini";
  return folder + "/AddIndexWin.ini";
}

}  // namespace pendrel

// The table is kept as a plain pointer and not owned, so it must outlive the window.
RUR_AddIndex::RUR_AddIndex(pendrel::TFindDynamic& table, QWidget* parent)
    : TQoraFontForm(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), Table(&table) {
  setObjectName("RUR_AddIndex");
  setWindowTitle("Add Indicator");
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  ListBox2 = Named(new QListWidget(this), "ListBox2");
  CheckBox1 = Named(new QCheckBox("Preview", this), "CheckBox1");
  CheckBox1->setChecked(true);
  ColorGrid1 = Named(new TColorGrid(this), "ColorGrid1");
  ColorGrid1->installEventFilter(this);
  Label1 = Named(new QLabel("Width", this), "Label1");
  SpinEdit1 = pendrel::NamedSpin(this, "SpinEdit1", 1, 10, 1);
  BitBtn1 = Named(new QPushButton("OK", this), "BitBtn1");
  BitBtn2 = Named(new QPushButton("Cancel", this), "BitBtn2");

  auto* lists = new QHBoxLayout();
  lists->addWidget(ListBox1);
  lists->addWidget(ListBox2);
  auto* style = new QGridLayout();
  style->addWidget(CheckBox1, 0, 0);
  style->addWidget(ColorGrid1, 1, 0, 1, 2);
  style->addWidget(Label1, 2, 0);
  style->addWidget(SpinEdit1, 2, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists, 1);
  layout->addLayout(style);
  layout->addLayout(buttons);

  // itemClicked comes from the mouse only. Rows set by the program do not trigger it, which is why
  // FormShow calls ListBox1Click itself.
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  connect(ListBox2, &QListWidget::itemClicked, this, [this] { ListBox2Click(); });
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
  // valueChanged, unlike clicked, also fires when the program sets the value, so code that only
  // mirrors a width must block it.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { ApplyPreviewStyle(); });
  connect(BitBtn1, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, platform::mrOk); });
  connect(BitBtn2, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, platform::mrCancel); });
  resize(520, 360);
}

pendrel::TTime_Set& RUR_AddIndex::History() const {
  return Table->History();
}

void RUR_AddIndex::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  // A spontaneous show comes from the window system, for example on restoring a minimised window.
  // Skipping it keeps the user's current choice from being overwritten by the saved one.
  if (!event->spontaneous()) FormShow();
}

void RUR_AddIndex::hideEvent(QHideEvent* event) {
  TQoraFontForm::hideEvent(event);
  // However the run ends (OK, Cancel, the close box), the lists' states stay.
  if (event->spontaneous()) return;
  const std::string file = pendrel::AddIndicatorSettingsFile();
  std::error_code error;
  // With the error argument a failure does not throw. It is ignored, and the write below is tried
  // regardless.
  std::filesystem::create_directories(
      std::filesystem::path(platform::NativePath(file)).parent_path(), error);
  pendrel::TSpecIniFile ini(file);
  ini.WriteControls(kSection, {ListBox1, ListBox2});
}

bool RUR_AddIndex::eventFilter(QObject* watched, QEvent* event) {
  // The grid takes the new colour on the press; the style follows on the
  // release of the same click.
  if (watched == ColorGrid1 && event->type() == QEvent::MouseButtonRelease) ApplyPreviewStyle();
  // The release is only observed and still reaches the grid.
  return TQoraFontForm::eventFilter(watched, event);
}

void RUR_AddIndex::FormShow() {
  const std::string file = pendrel::AddIndicatorSettingsFile();
  // Without a settings file the lists keep the state they have.
  if (!platform::FindFileIgnoringCase(file).empty()) {
    pendrel::TSpecIniFile ini(platform::FindFileIgnoringCase(file));
    ini.ReadControls(kSection, {ListBox1, ListBox2});
  }
  // Brings the second list's enabled state into line with the restored row and, with the box
  // checked, asks for the first preview.
  ListBox1Click();
}

void RUR_AddIndex::ListBox1Click() {
  // The second list matters for this one kind only. Its state is set whether or not previews are
  // switched on.
  ListBox2->setEnabled(ListBox1->currentRow() == pendrel::kMoreIndicatorsKind);
  if (CheckBox1->isChecked()) Preview();
}

void RUR_AddIndex::ListBox2Click() {
  if (CheckBox1->isChecked()) Preview();
}

void RUR_AddIndex::CheckBox1Click() {
  if (CheckBox1->isChecked())
    Preview();
  else
    DropPreview();
}

void RUR_AddIndex::ApplyPreviewStyle() {
  // The style controls can change while no preview exists. Without this exit, -1 would become a
  // huge index into the slot arrays.
  if (PreviewSlot == -1) return;
  pendrel::TSlotState& state = History().Slots;
  const auto k = static_cast<std::size_t>(PreviewSlot);
  // Both colours are set, so the preview looks the same whether or not it is selected.
  state.NormalColour[k] = state.SelectColour[k] = ColorGrid1->SelectedColor();
  // The spin box is limited to 1..10, so the value fits the byte.
  state.LineWidth[k] = static_cast<std::uint8_t>(SpinEdit1->value());
  pendrel::BroadcastToForms(pendrel::kRepaintMessage, 0, 0);
}

void RUR_AddIndex::Preview() {
  const int kind = ListBox1->currentRow();
  // The row is -1 when nothing is selected, and it is passed on as it is.
  const bool previewed = pendrel::KindHasPreview(kind);
  if (previewed)
    pendrel::BroadcastToForms(pendrel::kIndicatorPreviewMessage, 0, 0);
  else
    DropPreview();
  // For a kind without a preview the check box is greyed and the style controls disappear;
  // choosing a kind that has one brings them back.
  CheckBox1->setEnabled(previewed);
  for (QWidget* w : std::initializer_list<QWidget*>{ColorGrid1, Label1, SpinEdit1})
    w->setVisible(previewed);
}

void RUR_AddIndex::DropPreview() {
  // The slot must be deleted while its number is still known. The messages follow the reset, so
  // forms that react to them find neither the indicator nor a slot number, and they go out even if
  // there was no preview.
  if (PreviewSlot != -1) History().DeleteIndicator(PreviewSlot);
  PreviewSlot = -1;
  pendrel::BroadcastToForms(pendrel::kInvisibleAfterLbcMessage, 0, 0);
  pendrel::BroadcastToForms(pendrel::kRepaintMessage, 0, 0);
}

void RUR_AddIndex::SyncPreviewControls() {
  if (PreviewSlot == -1) return;
  const pendrel::TSlotState& state = History().Slots;
  const auto k = static_cast<std::size_t>(PreviewSlot);
  for (std::size_t i = 0; i < TColorGrid::kColors.size(); ++i) {
    // The first grid colour equal to the slot's wins. If none matches, the loop ends with both the
    // colour and the width control unchanged.
    if (TColorGrid::kColors[i] != state.NormalColour[k]) continue;
    ColorGrid1->SetSelected(static_cast<int>(i));
    // Showing the preview's width is no change of it.
    const QSignalBlocker quiet(SpinEdit1);
    // Unblocked, this would call ApplyPreviewStyle, which writes the style back into the slot and
    // makes the forms repaint.
    SpinEdit1->setValue(state.LineWidth[k]);
    return;
  }
}
