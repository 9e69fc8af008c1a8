/*
 * Builds the Solution Maker window, collects models from its controls and writes them out as one
 * solution script. AddModelClick turns the current controls into a TModel and appends it to
 * Models, and FillModelList then redraws the model list from that vector. OkClick joins Models,
 * the result of Description() and the embed check box into script lines and saves them. The
 * current solution style is shared with the rest of the program: the constructor notes it,
 * Spectrum Options may change it, and the destructor puts it back. TakeHandOver supplies the price
 * table and profile, which are null until then.
 */
#include "scripts/ui/solution_maker_window.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "events/models/event_models.h"
#include "foundation/files/program_files.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/named_controls.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "scripts/script_header.h"
#include "scripts/ui/style_editor.h"
#include "shell/criteria_sources.h"
#include "shell/shell_entry_points.h"
#include "shell/style_editor_hooks.h"

using namespace pendrel;
using platform::FromQt;
using platform::ToQt;

namespace {

using pendrel::Named;

// An empty hint leaves the button without a tooltip.
QPushButton* Button(QWidget* parent, const char* name, const char* text, const char* hint = "") {
  auto* button = Named(new QPushButton(text, parent), name);
  if (*hint != '\0') button->setToolTip(hint);
  return button;
}

using pendrel::NamedSpin;

// The regime frame's training length is the model's training interval:
// the last bars before the LBC, its other choices hidden.
void SetUpRegimeFrame(QWidget& frame, TFindDynamic* table) {
  // Runs once when the frame is made and again at each hand-over, and hands the frame the defaults
  // below each time, so a hand-over belongs before the user edits the frame.
  const auto& hooks = StyleEditorHooks().RegimeFrame;
  TTrainingRegimeOptions regime;
  regime.Kind = 1;
  regime.LastBars = 1000;
  regime.HiddenUnits = 32;
  if (hooks.Set) hooks.Set(frame, regime, table);
  // Each control is looked up by object name and passed over when absent, so a frame with another
  // layout is still usable.
  for (const char* hidden : {"ComboBox1", "Panel2"})
    if (auto* w = frame.findChild<QWidget*>(hidden)) w->hide();
  // The range admits the 1000 bars set above; setRange would pull a value outside 7 to 1,000,000
  // to the nearer end.
  if (auto* bars = frame.findChild<QSpinBox*>("SpinEdit1")) bars->setRange(7, 1'000'000);
  if (auto* panel = frame.findChild<QWidget*>("Panel1")) {
    const QList<QLabel*> labels = panel->findChildren<QLabel*>();
    // Relabels the first label found in the panel, so the order of the frame's labels matters
    // here.
    if (!labels.isEmpty()) labels.front()->setText("Training Interval");
  }
}

}  // namespace

// Closing deletes the window, so it has to be created with new, as the registry's factory does.
// The parts are built top to bottom: the model group, the list and description, the buttons, and
// last the timer that drives OK.
TWWPD_Make_PD::TWWPD_Make_PD(QWidget* parent)
    : TQoraFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("WWPD_Make_PD");
  setWindowTitle("Solution Maker");
  setAttribute(Qt::WA_DeleteOnClose);
  resize(760, 600);
  // Taken before any control exists, so no click can have changed the style yet.
  saved_style_ = CurrentSolutionStyle();
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  // Fills the member GroupBoxAdd instead of returning the group, so it has to run before the group
  // is added to the row.
  BuildAddModelGroup();
  top->addWidget(GroupBoxAdd, 3);
  top->addWidget(BuildModelsGroup(), 2);
  layout->addLayout(top, 3);
  layout->addWidget(BuildDescriptionGroup(), 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  BitBtnOk = Button(this, "BitBtnOk", "OK");
  BitBtnCancel = Button(this, "BitBtnCancel", "Cancel");
  buttons->addWidget(BitBtnOk);
  buttons->addWidget(BitBtnCancel);
  layout->addLayout(buttons);
  connect(BitBtnOk, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(BitBtnCancel, &QPushButton::clicked, this, [this] { close(); });
  Timer1 = Named(new QTimer(this), "Timer1");
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer1->start();
  // Called once by hand so that OK is disabled from the start and not only after the first 500 ms.
  // BitBtnOk has to exist by now.
  Timer1Timer();
  // Centres the window on the free screen area. With a 760 by 600 window on a free area of 1920 by
  // 1040 at the origin, the centres are (959, 519) and (379, 299), and the window moves to (580,
  // 220).
  if (const QScreen* screen = this->screen())
    move(screen->availableGeometry().center() - rect().center());
}

// Restoring here covers OK, Cancel and the title bar alike, since each of them ends in deletion. A
// change another part of the program makes to the current style while the window is open is undone
// as well.
TWWPD_Make_PD::~TWWPD_Make_PD() {
  // The Maker leaves the current style as it found it.
  CurrentSolutionStyle() = saved_style_;
}

void TWWPD_Make_PD::BuildAddModelGroup() {
  GroupBoxAdd = Named(new QGroupBox("Add Model", this), "GroupBoxAdd");
  auto* layout = new QVBoxLayout(GroupBoxAdd);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Header", GroupBoxAdd));
  EditHeader = Named(new QLineEdit("Model", GroupBoxAdd), "EditHeader");
  // Limits typing only; ModelFromControls applies the same limit again to the text after its
  // conversion from Qt.
  EditHeader->setMaxLength(static_cast<int>(kShortStringMax));
  row->addWidget(EditHeader, 1);
  row->addWidget(new QLabel("Train", GroupBoxAdd));
  SpinEditSteps = NamedSpin(GroupBoxAdd, "SpinEditSteps", 1000, 1'000'000, 15000);
  row->addWidget(SpinEditSteps);
  row->addWidget(new QLabel("steps", GroupBoxAdd));
  row->addWidget(new QLabel("Color", GroupBoxAdd));
  ShapeColor = Named(new TShape(GroupBoxAdd), "ShapeColor");
  ShapeColor->SetBrushColor(platform::clRed);
  ShapeColor->setFixedSize(24, 18);
  row->addWidget(ShapeColor);
  BitBtnColor = Button(GroupBoxAdd, "BitBtnColor", "...", "Color");
  row->addWidget(BitBtnColor);
  layout->addLayout(row);
  PageControl1 = Named(new QTabWidget(GroupBoxAdd), "PageControl1");
  // Both page builders use PageControl1 as the parent of their page, so the tab widget has to be
  // there first. The spectrum page is added first and is therefore the one shown at the start.
  TabSheetSpectrum = BuildSpectrumPage();
  TabSheetLibrary = BuildLibraryPage();
  PageControl1->addTab(TabSheetSpectrum, "Spectrum Model");
  PageControl1->addTab(TabSheetLibrary, "Astronomical Cycles and Models from Library");
  layout->addWidget(PageControl1, 1);
  BitBtnAddModel = Button(GroupBoxAdd, "BitBtnAddModel", "Add Model to Solution");
  layout->addWidget(BitBtnAddModel);
  connect(BitBtnColor, &QPushButton::clicked, this, [this] { ColorClick(); });
  connect(BitBtnAddModel, &QPushButton::clicked, this, [this] { AddModelClick(); });
}

QWidget* TWWPD_Make_PD::BuildSpectrumPage() {
  auto* page = Named(new QWidget(PageControl1), "TabSheetSpectrum");
  auto* layout = new QVBoxLayout(page);
  BitBtnSpectrumOptions = Button(page, "BitBtnSpectrumOptions", "Spectrum Options");
  layout->addWidget(BitBtnSpectrumOptions, 0, Qt::AlignLeft);
  PanelSummary = Named(new QLabel(page), "PanelSummary");
  PanelSummary->setWordWrap(true);
  // A label does not paint its own background by default; without this the yellow set below would
  // not show.
  PanelSummary->setAutoFillBackground(true);
  QPalette yellow = PanelSummary->palette();
  yellow.setColor(QPalette::Window, QColor(255, 255, 0));
  PanelSummary->setPalette(yellow);
  layout->addWidget(PanelSummary, 1);
  connect(BitBtnSpectrumOptions, &QPushButton::clicked, this, [this] { SpectrumOptionsClick(); });
  return page;
}

QWidget* TWWPD_Make_PD::BuildLibraryPage() {
  auto* page = Named(new QWidget(PageControl1), "TabSheetLibrary");
  auto* layout = new QHBoxLayout(page);
  // The frame comes from a hook that may be unset or return null. RegimeFrame then stays null, the
  // page holds the list alone, and the later uses of the frame test for that.
  if (const auto& make = StyleEditorHooks().RegimeFrame.Make) {
    RegimeFrame = make(page);
    if (RegimeFrame != nullptr) {
      // Dynamic is still null during construction; TakeHandOver repeats the set-up with the real
      // table.
      SetUpRegimeFrame(*RegimeFrame, Dynamic);
      layout->addWidget(RegimeFrame);
    }
  }
  auto* library = new QVBoxLayout;
  ListBoxLibrary = Named(new QListWidget(page), "ListBoxLibrary");
  library->addWidget(ListBoxLibrary, 1);
  auto* buttons = new QHBoxLayout;
  auto* fam = new QVBoxLayout;
  fam->addWidget(new QLabel("Astro Cycles (FAM Model)", page));
  BitBtnAddFam = Button(page, "BitBtnAddFam", "Add", "Add astronomical cycles (FAM model)");
  fam->addWidget(BitBtnAddFam);
  buttons->addLayout(fam);
  auto* lib = new QVBoxLayout;
  lib->addWidget(new QLabel("Model from Library", page));
  BitBtnAddLibrary = Button(page, "BitBtnAddLibrary", "Add", "Add a model from the library");
  lib->addWidget(BitBtnAddLibrary);
  buttons->addLayout(lib);
  BitBtnDeleteLine = Button(page, "BitBtnDeleteLine", "Delete", "Delete the selected line");
  BitBtnClearLines = Button(page, "BitBtnClearLines", "Clear", "Clear the list");
  buttons->addWidget(BitBtnDeleteLine, 0, Qt::AlignBottom);
  buttons->addWidget(BitBtnClearLines, 0, Qt::AlignBottom);
  library->addLayout(buttons);
  // One setting for the whole solution: it is read when OK is clicked, not when a model is added.
  CheckBoxEmbed = Named(new QCheckBox("Embede model from Library", page), "CheckBoxEmbed");
  CheckBoxEmbed->setChecked(true);
  library->addWidget(CheckBoxEmbed);
  layout->addLayout(library, 1);
  connect(BitBtnAddFam, &QPushButton::clicked, this, [this] { AddFamClick(); });
  connect(BitBtnAddLibrary, &QPushButton::clicked, this, [this] { AddLibraryClick(); });
  connect(BitBtnDeleteLine, &QPushButton::clicked, this, [this] { DeleteLineClick(); });
  connect(BitBtnClearLines, &QPushButton::clicked, this, [this] { ClearLinesClick(); });
  return page;
}

QGroupBox* TWWPD_Make_PD::BuildModelsGroup() {
  auto* group = Named(new QGroupBox("Models in Solution", this), "GroupBoxModels");
  auto* layout = new QVBoxLayout(group);
  // Row i of this list stands for Models[i]; DeleteModelClick relies on that.
  ListBoxModels = Named(new QListWidget(group), "ListBoxModels");
  layout->addWidget(ListBoxModels, 1);
  auto* buttons = new QHBoxLayout;
  BitBtnDeleteModel = Button(group, "BitBtnDeleteModel", "Delete");
  BitBtnClearModels = Button(group, "BitBtnClearModels", "Clear");
  buttons->addWidget(BitBtnDeleteModel);
  buttons->addWidget(BitBtnClearModels);
  layout->addLayout(buttons);
  connect(BitBtnDeleteModel, &QPushButton::clicked, this, [this] { DeleteModelClick(); });
  connect(BitBtnClearModels, &QPushButton::clicked, this, [this] { ClearModelsClick(); });
  return group;
}

QGroupBox* TWWPD_Make_PD::BuildDescriptionGroup() {
  auto* group = Named(new QGroupBox("Solution's Description", this), "GroupBoxDescription");
  auto* layout = new QVBoxLayout(group);
  PageControl2 = Named(new QTabWidget(group), "PageControl2");
  Memo1 = Named(new QPlainTextEdit(PageControl2), "Memo1");
  // The memo has to stay the first tab, because Description() takes tab index 0 to mean the memo.
  PageControl2->addTab(Memo1, "from Memo");
  auto* html = Named(new QWidget(PageControl2), "TabSheetHtml");
  auto* html_layout = new QVBoxLayout(html);
  auto* buttons = new QHBoxLayout;
  BitBtnOpenHtml = Button(html, "BitBtnOpenHtml", "Open", "Open an HTML file");
  BitBtnClearHtml = Button(html, "BitBtnClearHtml", "Clear", "Forget the HTML file");
  buttons->addWidget(BitBtnOpenHtml);
  buttons->addWidget(BitBtnClearHtml);
  buttons->addStretch();
  html_layout->addLayout(buttons);
  WebBrowser1 = Named(new QTextBrowser(html), "WebBrowser1");
  // The page is only looked at: links do not navigate, and the rich-text
  // viewer resolves nothing but local files.
  WebBrowser1->setOpenLinks(false);
  WebBrowser1->setOpenExternalLinks(false);
  html_layout->addWidget(WebBrowser1, 1);
  PageControl2->addTab(html, "from HTM file");
  layout->addWidget(PageControl2);
  connect(BitBtnOpenHtml, &QPushButton::clicked, this, [this] { OpenHtmlClick(); });
  connect(BitBtnClearHtml, &QPushButton::clicked, this, [this] { ClearHtmlClick(); });
  return group;
}

// Keeps plain pointers that this class does not free, so the table and profile have to outlive
// their use by the buttons. The pointers are stored first because the regime frame is then set up
// with the new table.
void TWWPD_Make_PD::TakeHandOver(const TWindowHandOver& hand_over) {
  Dynamic = hand_over.Links.BarTable;
  Profile = hand_over.Links.Profile;
  setFont(hand_over.Font);
  if (RegimeFrame != nullptr) SetUpRegimeFrame(*RegimeFrame, Dynamic);
}

// The constructor leaves the summary empty; it is filled on each show from the style current at
// that time.
void TWWPD_Make_PD::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  ShowSpectrumSummary();
}

void TWWPD_Make_PD::ShowSpectrumSummary() {
  PanelSummary->setText(ToQt(ModelSettingsSummary(CurrentSolutionStyle().FixedCycles)));
}

// Opens the style editor with page bit 2 alone set. The summary is rewritten after the editor
// returns, whatever its outcome, so it matches the current style.
void TWWPD_Make_PD::SpectrumOptionsClick() {
  std::bitset<256> pages;
  pages.set(2);
  ExecuteStyleEditor(Dynamic, pages, false);
  ShowSpectrumSummary();
}

void TWWPD_Make_PD::ColorClick() {
  // A dialog without a result leaves the colour as it was.
  if (const auto colour = platform::ColorDialog(ShapeColor->BrushColor()))
    ShapeColor->SetBrushColor(*colour);
}

// Appends the builder's lines to those already listed, so a second run adds to the first. When the
// builder is not registered or returns false, the list stays unchanged.
void TWWPD_Make_PD::AddFamClick() {
  const auto& run = CriteriaSources().RunFamBuilder;
  if (!run) return;
  // The builder's events are not kept: its lines name the same inputs.
  TEvList scratch;
  // Needed for the call only; its value is not read afterwards.
  int add_to_list = -1;
  std::vector<std::string> lines;
  if (!run(Dynamic, Profile, scratch, add_to_list, &lines)) return;
  for (const std::string& line : lines) ListBoxLibrary->addItem(ToQt(line));
}

// An empty file name means that nothing was chosen, and no line is added.
void TWWPD_Make_PD::AddLibraryClick() {
  const auto& choose = ShellEntryPoints().ChooseLibraryModel;
  if (!choose) return;
  const std::string file = choose(font());
  // The prefix is part of the list text and so goes with the file name into the model's Lines.
  if (!file.empty()) ListBoxLibrary->addItem(ToQt(kLibraryLinePrefix + file));
}

void TWWPD_Make_PD::DeleteLineClick() {
  // takeItem hands the item over to the caller, hence the delete. Without a current row it gets -1
  // and returns null, and deleting null does nothing.
  delete ListBoxLibrary->takeItem(ListBoxLibrary->currentRow());
}

void TWWPD_Make_PD::ClearLinesClick() {
  ListBoxLibrary->clear();
}

// Reads the controls without changing them, so the same settings can be added again or altered a
// little for the next model. The visible tab decides the kind, compared by page pointer and not by
// tab index.
TModel TWWPD_Make_PD::ModelFromControls() const {
  TModel model;
  model.Kind = PageControl1->currentWidget() == TabSheetLibrary ? kLibraryModel : kSpectrumModel;
  // Read at the moment of adding: Spectrum Options used earlier count for this model, also when it
  // is a library model.
  model.Style = CurrentSolutionStyle();
  model.Header = LeftShort(FromQt(EditHeader->text()), kShortStringMax);
  model.Colour = static_cast<std::int32_t>(ShapeColor->BrushColor());
  model.Steps = SpinEditSteps->value();
  // A spectrum model takes no lines, even when the library list on the other tab has some.
  if (model.Kind == kLibraryModel) {
    // Without a frame or its Get hook, the interval and hidden units keep the defaults of TModel.
    if (RegimeFrame != nullptr && StyleEditorHooks().RegimeFrame.Get) {
      TTrainingRegimeOptions regime;
      StyleEditorHooks().RegimeFrame.Get(*RegimeFrame, regime);
      model.TrainingInterval = regime.LastBars;
      model.HiddenUnits = regime.HiddenUnits;
    }
    for (int i = 0; i < ListBoxLibrary->count(); ++i)
      model.Lines.push_back(FromQt(ListBoxLibrary->item(i)->text()));
  }
  return model;
}

void TWWPD_Make_PD::AddModelClick() {
  Models.push_back(ModelFromControls());
  FillModelList();
}

void TWWPD_Make_PD::DeleteModelClick() {
  const int row = ListBoxModels->currentRow();
  // currentRow() is -1 when nothing is selected.
  if (row < 0 || row >= static_cast<int>(Models.size())) return;
  // Later models move up one place: with three models and row 1 deleted, the former Models[2]
  // becomes Models[1]. The list is rebuilt so that its rows follow.
  Models.erase(Models.begin() + row);
  FillModelList();
}

void TWWPD_Make_PD::ClearModelsClick() {
  Models.clear();
  FillModelList();
}

// Rebuilds the whole list, so any change to Models has to be followed by this call to keep rows
// and indices equal.
void TWWPD_Make_PD::FillModelList() {
  ListBoxModels->clear();
  for (const TModel& model : Models) ListBoxModels->addItem(ToQt(ModelCaption(model)));
}

void TWWPD_Make_PD::OpenHtmlClick() {
  const auto chosen =
      platform::OpenFileDialog("Open", ProgramFilePath("Solutions/Doc"), "HTML File (*.htm)");
  if (!chosen) return;
  // Only the file's name is kept for the solution; the text read below serves the preview.
  HtmlFile = *chosen;
  std::string html;
  platform::ReadFileBytes(HtmlFile, html);
  std::string folder = platform::NormalizeSlashes(HtmlFile);
  // Keeps the path up to and including its last slash: in "C:/Docs/a.htm" that slash is at 7, so
  // erasing from 8 leaves "C:/Docs/". The final slash matters, because relative names resolve
  // against what stands before it.
  folder.erase(folder.rfind('/') + 1);
  // Set before the page text, so that relative image names are looked up in the page's own folder.
  WebBrowser1->document()->setBaseUrl(
      QUrl::fromLocalFile(QString::fromStdString(platform::NativePath(folder))));
  WebBrowser1->setHtml(ToQt(html));
}

// Clears the name along with the view; otherwise the solution would still refer to a page no
// longer shown.
void TWWPD_Make_PD::ClearHtmlClick() {
  HtmlFile.clear();
  WebBrowser1->clear();
}

// Polling spares the add, delete and clear handlers from updating OK themselves; the button may
// lag behind Models by up to 500 ms.
void TWWPD_Make_PD::Timer1Timer() {
  BitBtnOk->setEnabled(!Models.empty());
}

// Hands over both the memo lines and the HTML file name, whichever tab is open; FromMemo tells
// which of them was chosen.
TSolutionDescription TWWPD_Make_PD::Description() const {
  TSolutionDescription description;
  description.FromMemo = PageControl2->currentIndex() == 0;
  // The memo's lines as it shows them: an empty memo has none, and a
  // final line end starts no further line.
  QString text = Memo1->toPlainText();
  // Memo text "a", line end, "b", line end gives two lines, not three. A memo holding a single
  // line end gives one empty line, since the test below looks at the unshortened text.
  if (text.endsWith('\n')) text.chop(1);
  if (!Memo1->toPlainText().isEmpty())
    for (const QString& line : text.split('\n')) description.MemoLines.push_back(FromQt(line));
  description.HtmlFile = HtmlFile;
  return description;
}

void TWWPD_Make_PD::OkClick() {
  // Needed besides the disabled button, which follows Models only at the next timer tick.
  if (Models.empty()) return;
  const auto chosen =
      platform::SaveFileDialog("Save Solution", SolutionsFolder(), "Pendrels (*.pd)");
  // A cancelled dialog skips the writing and goes on to close(), so the collected models go with
  // the window.
  if (chosen) {
    const std::string path = SolutionScriptPath(*chosen);
    // Creates the folder with any missing parents before the write; an existing folder is no
    // error.
    QDir().mkpath(QString::fromStdString(platform::NativePath(SolutionsFolder())));
    const std::vector<std::string> lines =
        SolutionScriptLines(Models, Description(), CheckBoxEmbed->isChecked());
    if (!WriteSolutionScript(path, lines)) {
      platform::MessageBox("Can not write the file " + path, "Solution Maker",
                           platform::MsgButtons::Ok, platform::MsgIcon::Error);
      // The window stays open with its models, so the user can click OK again and choose another
      // place.
      return;
    }
  }
  close();
}

namespace pendrel {

// The factory creates the window with new and keeps no pointer, which fits a window that deletes
// itself on closing.
void RegisterSolutionMaker() {
  RegisterWindowClass(TWWPD_Make_PD::kClassName,
                      [](QWidget* parent) -> QWidget* { return new TWWPD_Make_PD(parent); });
}

}  // namespace pendrel
