/*
 * Shows the solution scripts in a modal dialog and turns the user's choices into a
 * TSolutionChoice. The constructor lists the scripts and keeps a few header facts for each under
 * the same index as its list row. Selecting a row makes ShowScript rebuild the variant menu, the
 * target page and the description, while a timer keeps the buttons in step with the controls. OK
 * may first have to save the target, then hides the window. OpenScenario preselects the last
 * script, runs the dialog and reads the controls afterwards, while the window still exists.
 */
#include "scripts/ui/open_scenario_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/program_files.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/price_index_frame.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/shape.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "scripts/script_format.h"
#include "scripts/ui/solution_target.h"
#include "scripts/ui/style_editor.h"
#include "shell/lbc_profile.h"
#include "shell/solution_style.h"
#include "shell/state_rules/solution_defaults.h"
#include "shell/style_editor_hooks.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace pendrel {
namespace {

// Used for both the list's grid and the delegate's size hint; the two have to agree or rows
// overlap or leave gaps.
constexpr int kItemHeight = 16;
// Left of the item text; the back-tested mark stands before it.
constexpr int kTextLeft = 17;

using pendrel::Named;

// Red is in the lowest byte and blue in the third, the reverse of the usual RGB order: 0xFF0000
// comes out as (0, 0, 255), pure blue.
QColor FromBgr(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

// "Solutions/A.txt" gives "A.txt"; a path without a slash comes back whole, and one that ends in a
// slash gives an empty name.
std::string BareName(const std::string& path) {
  const std::string name = platform::NormalizeSlashes(path);
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  ReadScriptLines(path, lines);
  return lines;
}

class TScriptItemDelegate : public QStyledItemDelegate {
 public:
  // The window is passed as the parent too, so it owns the delegate, and the reference kept here
  // refers to the delegate's owner.
  explicit TScriptItemDelegate(TWWPD_PD_Script_Open& window)
      : QStyledItemDelegate(&window), window_(window) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // The view uses one painter for many items, so the brush, pen and font set here must be put
    // back by the restore at the end.
    painter->save();
    const bool marked = (option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) != 0;
    painter->fillRect(option.rect, marked ? FromBgr(TWWPD_PD_Script_Open::kSelectedColor)
                                          : option.palette.base().color());
    const int row = index.row();
    const auto& scripts = window_.Scripts();
    // The list row is used directly as an index into the script data, hence the test against its
    // size.
    if (row >= 0 && static_cast<std::size_t>(row) < scripts.size() &&
        scripts[static_cast<std::size_t>(row)].BackTested) {
      // The back-tested mark.
      const QRect mark(option.rect.left() + 2, option.rect.top() + 2, 12, option.rect.height() - 4);
      painter->setBrush(QColor(0, 160, 0));
      painter->setPen(Qt::NoPen);
      painter->drawEllipse(mark);
    }
    QFont font("Arial");
    font.setBold(true);
    // Qt accepts only pixel sizes above zero, so a very flat row still gets 1. A normal row of 16
    // gives 14.
    font.setPixelSize(std::max(1, option.rect.height() - 2));
    painter->setFont(font);
    painter->setPen(Qt::black);
    painter->drawText(option.rect.adjusted(kTextLeft, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                      ToQt(window_.ItemText(row)));
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(kItemHeight);
    return size;
  }

 private:
  TWWPD_PD_Script_Open& window_;
};

}  // namespace
}  // namespace pendrel

using namespace pendrel;

// The table and the profile are kept as plain pointers, so both must outlive the window. The
// profile may be null; ShowScript then counts no bars.
TWWPD_PD_Script_Open::TWWPD_PD_Script_Open(TFindDynamic* table, TPredictorProfile* profile,
                                           QWidget* parent)
    : TQoraFontForm(parent, Qt::Dialog), table_(table), profile_(profile) {
  setObjectName("WWPD_PD_Script_Open");
  setWindowTitle("Open Pendrel Scenario");
  resize(760, 560);
  auto* layout = new QHBoxLayout(this);

  auto* left = new QVBoxLayout();
  GroupBox1 = Named(new QGroupBox("PD Scenario Scripts", this), "GroupBox1");
  auto* list = new QVBoxLayout(GroupBox1);
  ListBox1 = Named(new QListWidget(GroupBox1), "ListBox1");
  ListBox1->setItemDelegate(new TScriptItemDelegate(*this));
  ListBox1->setFlow(QListView::TopToBottom);
  ListBox1->setWrapping(true);
  ListBox1->setResizeMode(QListView::Adjust);
  ListBox1->setGridSize(QSize(170, kItemHeight));
  list->addWidget(ListBox1);
  left->addWidget(GroupBox1, 1);

  auto* mode = new QGridLayout();
  ComboBox1 = Named(new QComboBox(this), "ComboBox1");
  ComboBox1->addItems({"Back Testing", "Final Forecast"});
  ComboBox1->setCurrentIndex(0);
  mode->addWidget(ComboBox1, 0, 0, 1, 2);
  CheckBox1 = Named(new QCheckBox("Step by Step", this), "CheckBox1");
  CheckBox2 = Named(new QCheckBox("Advisor", this), "CheckBox2");
  CheckBox2->setChecked(true);
  CheckBox3 = Named(new QCheckBox("Predict. Zones", this), "CheckBox3");
  mode->addWidget(CheckBox1, 1, 0);
  mode->addWidget(CheckBox2, 1, 1);
  mode->addWidget(CheckBox3, 2, 0);
  SpeedButtonBackGround = Named(new QPushButton("Background", this), "SpeedButtonBackGround");
  SpeedButtonBackGround->setCheckable(true);
  mode->addWidget(SpeedButtonBackGround, 2, 1);
  BitBtn4 = Named(new QPushButton("Style", this), "BitBtn4");
  Panel5 = Named(new QLabel(this), "Panel5");
  Panel5->setFrameShape(QFrame::Panel);
  mode->addWidget(BitBtn4, 3, 0);
  mode->addWidget(Panel5, 3, 1);
  left->addLayout(mode);
  layout->addLayout(left, 2);

  auto* right = new QVBoxLayout();
  auto* menu_row = new QHBoxLayout();
  Shape1 = Named(new TShape(this), "Shape1");
  Shape1->SetShapeKind(TShape::Kind::Circle);
  Shape1->SetBrushColor(platform::clRed);
  Shape1->setFixedSize(14, 14);
  Shape1->hide();
  menu_row->addWidget(Shape1);
  ComboBoxMenu = Named(new QComboBox(this), "ComboBoxMenu");
  menu_row->addWidget(ComboBoxMenu, 1);
  SpeedButton1 = Named(new QPushButton("Check All", this), "SpeedButton1");
  SpeedButton2 = Named(new QPushButton("Clear", this), "SpeedButton2");
  menu_row->addWidget(SpeedButton1);
  menu_row->addWidget(SpeedButton2);
  right->addLayout(menu_row);
  CheckListBoxMenu = Named(new TCheckListBox(this), "CheckListBoxMenu");
  CheckListBoxMenu->setMaximumHeight(120);
  CheckListBoxMenu->hide();
  right->addWidget(CheckListBoxMenu);
  // A viewer that runs no scripts and fetches nothing remote: the
  // descriptions come with the scripts.
  WebBrowser1 = Named(new QTextBrowser(this), "WebBrowser1");
  WebBrowser1->setOpenLinks(false);
  right->addWidget(WebBrowser1, 1);
  BitBtn3 = Named(new QPushButton("Doc", this), "BitBtn3");
  BitBtn3->setToolTip("Create Document Window");
  // Stays off until ShowScript finds a description page that can be opened.
  BitBtn3->setEnabled(false);
  right->addWidget(BitBtn3, 0, Qt::AlignLeft);
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  TabSheet1 = Named(new QWidget(PageControl1), "TabSheet1");
  auto* target = new QVBoxLayout(TabSheet1);
  Frame_Stock_Index1 = Named(new TFrame_Stock_Index(TabSheet1), "Frame_Stock_Index1");
  target->addWidget(Frame_Stock_Index1);
  PageControl1->addTab(TabSheet1, "Target (what forecast)");
  // The page is hidden until a script that varies its target is selected. This visibility is also
  // the state that TargetPageShown reports, so hiding the tab for another reason would make OK
  // skip saving the target.
  PageControl1->setTabVisible(0, false);
  right->addWidget(PageControl1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  BitBtn1 = Named(new QPushButton("OK", this), "BitBtn1");
  BitBtn2 = Named(new QPushButton("Cancel", this), "BitBtn2");
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  right->addLayout(buttons);
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  right->addWidget(StatusBar1);
  layout->addLayout(right, 3);

  Timer1 = new platform::TTimer(this);
  Timer1->SetInterval(300);
  Timer1->OnTimer = [this] { Timer1Timer(); };

  // The window speaks Russian.
  const auto ru = [](std::u8string_view utf8) { return ToQt(platform::Cp1251(utf8)); };
  setWindowTitle(ru(u8"Открыть сценарий Готовых Решений"));
  BitBtn2->setText(ru(u8"Отмена"));
  // Only the text is replaced. OpenScenario recognises the final forecast by index 1, so the order
  // of the entries must not change.
  ComboBox1->setItemText(1, ru(u8"Финальный прогноз"));
  GroupBox1->setTitle(ru(u8"Сценарии"));
  CheckBox1->setText(ru(u8"Пошагово"));
  CheckBox2->setText(ru(u8"Советник"));
  CheckBox3->setText(ru(u8"Зоны прогн."));

  // Reacts to clicks only. The setCurrentRow call in OpenScenario sends no itemClicked, so the
  // preselected script is shown by FormShow instead.
  connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { ListBox1Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    setProperty("modalResult", platform::mrCancel);
    hide();
  });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });

  ReadScripts();
  // Called once by hand so that the buttons are right from the start and not only after the first
  // 300 ms.
  Timer1Timer();
  Timer1->SetEnabled(true);
}

// Adds the list row and the scripts_ entry in pairs. The list must not be sorted or filtered on
// its own, because a row number is used as the index of the script data.
void TWWPD_PD_Script_Open::ReadScripts() {
  for (const std::string& name : ListSolutionScripts()) {
    if (scripts_.size() >= kMaxScripts) break;
    std::vector<std::string> lines = ReadLines(SolutionsFolder() + name);
    // Only the first ten lines are searched for these flags; a header line further down has no
    // effect here.
    if (lines.size() > 10) lines.resize(10);
    const TScriptHeader header = ReadScriptHeader(lines);
    TScriptData data;
    data.UsesComposite = header.UsesComposite;
    data.UsesSpectrum = header.UsesSpectrum;
    data.BackTested = header.BackTested;
    data.VaryTarget = header.VaryTarget;
    // A script without a menu keeps the default that TScriptData starts with.
    if (!header.VariantMenu.empty()) data.Menu = header.VariantMenu;
    scripts_.push_back(data);
    ListBox1->addItem(ToQt(name));
  }
}

// Gives -1 when nothing is selected or the row has no script data, so a result of 0 or more can
// index scripts_ directly.
int TWWPD_PD_Script_Open::Selected() const {
  const int row = ListBox1->currentRow();
  return row >= 0 && static_cast<std::size_t>(row) < scripts_.size() ? row : -1;
}

bool TWWPD_PD_Script_Open::TargetPageShown() const {
  return PageControl1->isTabVisible(0);
}

std::string TWWPD_PD_Script_Open::ItemText(int index) const {
  if (index < 0 || index >= ListBox1->count()) return {};
  // Shortens a copy for painting. The item itself keeps the full name, from which the script's
  // path is built.
  return ShortenWithDots(FromQt(ListBox1->item(index)->text()), kItemTextLength);
}

void TWWPD_PD_Script_Open::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  if (shown_once_) return;
  // Set before FormShow because ShowScript serves events, and a second show event arriving then
  // must not start it again. Later shows, such as after minimising, keep the user's choices.
  shown_once_ = true;
  FormShow();
}

void TWWPD_PD_Script_Open::FormShow() {
  // Sets every bit, so no price index kind is left out.
  PriceIndexKindSet kinds;
  kinds.set();
  ShowSolutionsTarget(*Frame_Stock_Index1, table_, kinds, Target);
  ShowScript();
}

// Puts the menu text back behind its keyword and lets ReadScriptHeader split it, so the entries
// are cut exactly as in a script file. Entry i of the combo box and row i of the check list are
// the same variant. The list starts fully ticked and hidden; ShowScript reveals it for scripts
// that allow several variants.
void pendrel::FillVariantMenu(const std::string& menu, QComboBox& combo, TCheckListBox& list) {
  combo.clear();
  list.clear();
  for (const std::string& item : ReadScriptHeader({"VARIANT_MENU:" + menu}).MenuItems) {
    combo.addItem(ToQt(item));
    list.AddItem(item);
    list.SetChecked(list.count() - 1, true);
  }
  if (combo.count() > 0) combo.setCurrentIndex(0);
  list.hide();
}

void TWWPD_PD_Script_Open::ShowScript() {
  training_bars_ = profile_ != nullptr ? profile_->CountBarsOfInterval(kTrainingInterval) : 0;
  testing_bars_ = profile_ != nullptr ? profile_->CountBarsOfInterval(kTestingInterval) : 0;
  BitBtn3->setEnabled(false);
  const int row = Selected();
  // With no row selected the previous description and menu stay as they are; only the bar counts
  // and the "Doc" button have been updated.
  if (row < 0) return;
  const TScriptData& data = scripts_[static_cast<std::size_t>(row)];
  // Tests the length of the menu text, not the number of entries: the red mark appears from three
  // characters on.
  Shape1->setVisible(data.Menu.size() > 2);
  pendrel::FillVariantMenu(data.Menu, *ComboBoxMenu, *CheckListBoxMenu);
  ComboBoxMenu->show();
  BitBtn4->setEnabled(data.UsesComposite || data.UsesSpectrum);
  PageControl1->setTabVisible(0, data.VaryTarget);
  if (data.VaryTarget) PageControl1->setCurrentIndex(0);
  StatusBar1->showMessage(QString::number(training_bars_) + " training, " +
                          QString::number(testing_bars_) + " testing points are available");

  const std::string name = pendrel::platform::FromQtPath(ListBox1->item(row)->text());
  const std::string page = platform::FindFileIgnoringCase(ScriptDescriptionPage(name));
  std::string html;
  // Filled again only if a description page was found and read. The page generated below is not
  // stored here, so "Doc" never opens it.
  page_.clear();
  if (!page.empty() && platform::ReadFileBytes(page, html)) {
    BitBtn3->setEnabled(true);
    page_ = page;
  } else {
    // The script is read again in full, because ReadScripts looked at ten lines and kept neither
    // the description nor the multi-selection flag.
    const TScriptHeader header = ReadScriptHeader(ReadLines(SolutionsFolder() + name));
    if (header.MultiSelection) {
      ComboBoxMenu->hide();
      CheckListBoxMenu->show();
    }
    // A script with no description of its own gets a heading with its file name.
    html = header.HasHtmlInfo ? header.HtmlInfo
                              : "<br><br><h3><center>Pendrel: <font color=red>" + name + "</color>";
    const std::string folder = ProgramFilePath("Solutions/Doc");
    QDir().mkpath(QString::fromStdString(platform::NativePath(folder)));
    // The page is only shown from memory when it cannot be written.
    platform::WriteFileAtomic(folder + kTempPage, html);
  }
  WebBrowser1->document()->setBaseUrl(QUrl::fromLocalFile(
      QString::fromStdString(platform::NativePath(ProgramFilePath("Solutions/Doc")))));
  WebBrowser1->setHtml(ToQt(html));
  QApplication::processEvents();
  WebBrowser1->update();
}

// Derives the button states from the controls on each tick, so no handler has to update them when
// a selection, a tick or the style changes.
void TWWPD_PD_Script_Open::Timer1Timer() {
  const int row = Selected();
  BitBtn1->setEnabled(row >= 0);
  // Disabling does not remove the tick: Advisor can still reach the options as true when "Step by
  // Step" is off.
  CheckBox2->setEnabled(CheckBox1->isChecked());
  // The style can be edited only for a script that uses the composite or the spectrum, and not in
  // step-by-step mode.
  BitBtn4->setEnabled(!CheckBox1->isChecked() && row >= 0 &&
                      (scripts_[static_cast<std::size_t>(row)].UsesComposite ||
                       scripts_[static_cast<std::size_t>(row)].UsesSpectrum));
  Panel5->setText(ToQt(CurrentSolutionStyle().Name));
}

void TWWPD_PD_Script_Open::BitBtn1Click() {
  if (TargetPageShown()) {
    // If the target cannot be saved the dialog stays open and no result is set, so the user can
    // correct it or cancel.
    if (!SaveSolutionsTarget(*Frame_Stock_Index1, Target)) return;
  }
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
  setProperty("modalResult", platform::mrOk);
  hide();
}

void TWWPD_PD_Script_Open::BitBtn4Click() {
  const int row = Selected();
  if (row < 0) return;
  const TScriptData& data = scripts_[static_cast<std::size_t>(row)];
  // Bit 1 asks for the composite page and bit 2 for the spectrum page; a script that uses both
  // sets both.
  std::bitset<256> pages;
  if (data.UsesComposite) pages.set(1);
  if (data.UsesSpectrum) pages.set(2);
  ExecuteStyleEditor(table_, pages, false);
}

void TWWPD_PD_Script_Open::BitBtn3Click() {
  if (page_.empty()) return;
  if (!platform::OpenDocument(page_)) platform::ShowMessage("Cannot open " + page_);
}

void TWWPD_PD_Script_Open::SpeedButton1Click() {
  for (int i = 0; i < CheckListBoxMenu->count(); ++i) CheckListBoxMenu->SetChecked(i, true);
}

void TWWPD_PD_Script_Open::SpeedButton2Click() {
  for (int i = 0; i < CheckListBoxMenu->count(); ++i) CheckListBoxMenu->SetChecked(i, false);
}

void TWWPD_PD_Script_Open::ListBox1Click() {
  ShowScript();
  // Given back after ShowScript has changed and shown other controls, so the arrow keys go on
  // working in the list.
  ListBox1->setFocus();
}

namespace pendrel {

// ScriptFile and the mode options are filled only after OK with a row selected, while the variant
// fields and Background are filled after a Cancel as well. A caller must therefore judge by
// ScriptFile whether a script was chosen.
TSolutionChoice OpenScenario(const std::string& last_script, TFindDynamic& table,
                             TPredictorProfile* profile) {
  TSolutionChoice choice;
  // Stays -1 when the script offers no variants.
  choice.Options.VariantNumber = -1;
  TWWPD_PD_Script_Open window(&table, profile);
  window.setFont(QApplication::font());
  // The first script is the fallback when the last one is no longer listed; an empty list gives
  // -1, no selection.
  int chosen = window.ListBox1->count() > 0 ? 0 : -1;
  const std::string last = UpperAscii(BareName(last_script));
  for (int i = 0; i < window.ListBox1->count(); ++i) {
    // Compares bare names with ASCII letters in upper case, so "solutions/Abc.txt" matches a
    // listed "ABC.TXT".
    if (UpperAscii(pendrel::platform::FromQtPath(window.ListBox1->item(i)->text())) == last) {
      chosen = i;
      break;
    }
  }
  window.ListBox1->setCurrentRow(chosen);
  // Both buttons only hide the window, so its controls can still be read after the modal loop has
  // ended.
  if (platform::ExecModal(window) == platform::mrOk && window.ListBox1->currentRow() >= 0) {
    choice.ScriptFile =
        SolutionsFolder() + pendrel::platform::FromQtPath(window.ListBox1->currentItem()->text());
    choice.Options.StepByStep = window.CheckBox1->isChecked();
    choice.Options.Advisor = window.CheckBox2->isChecked();
    choice.Options.PredictionZones = window.CheckBox3->isChecked();
    choice.Options.FinalForecast = window.ComboBox1->currentIndex() == 1;
  }
  if (window.ComboBoxMenu->count() > 0)
    choice.Options.VariantNumber = window.ComboBoxMenu->currentIndex();
  choice.Options.VariantSet.reset();
  int ticked = 0;
  for (int i = 0; i < window.CheckListBoxMenu->count(); ++i) {
    if (!window.CheckListBoxMenu->Checked(i)) continue;
    ++ticked;
    // The set has 256 bits and would throw for a higher position. A ticked row beyond that is
    // counted but not recorded.
    if (i < 256) choice.Options.VariantSet.set(static_cast<std::size_t>(i));
  }
  // True as well for an empty list, 0 of 0. With three variants and two ticked it is false. A menu
  // shown only as a combo box gives true unless "Clear" was pressed, since its hidden list starts
  // fully ticked.
  choice.Options.AllVariantsChecked = ticked == window.CheckListBoxMenu->count();
  choice.Options.Background = window.SpeedButtonBackGround->isChecked();
  return choice;
}

void RegisterOpenScenario() {
  // The shell calls the dialog through this pointer, so OpenScenario must keep the signature the
  // pointer expects.
  ShellEntryPoints().ChooseSolutionScript = &OpenScenario;
}

}  // namespace pendrel
