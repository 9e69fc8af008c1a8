/*
 * Runs the back testing dialog, which first asks for a shift and a list of horizons and later
 * shows a table of results in the same window, and the small window that sets the program's
 * transparency. The two pages are sibling panels whose visibility is switched. The inputs are read
 * from an ini file on construction and written back on destruction. The transparency window
 * changes shared program flags and broadcasts a message, on which the back testing form sets its
 * own opacity.
 */
#include "models/composite/ui/box_back_test_window.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/table_output.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "shell/ui/window_registry.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

constexpr int kColumnWidth = 90;
// Joins the memo's lines into one settings value. A line must not contain it, since reading splits
// the value there.
constexpr char kLineJoin = '~';

using pendrel::Make;

}  // namespace

// Builds both pages at once, with the result page hidden until ShowResultPanel. The settings are
// read last, because they overwrite the defaults given to the controls here.
RUR_S22NNN_SumNew_BT::RUR_S22NNN_SumNew_BT(QWidget* parent)
    : TQoraFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("UR_S22NNN_SumNew_BT");
  setWindowTitle("Back Testing");
  resize(520, 360);
  auto* v = new QVBoxLayout(this);

  SettingsPanel = Make<QWidget>(this, "SettingsPanel");
  auto* s = new QVBoxLayout(SettingsPanel);
  auto* shift = new QHBoxLayout;
  shift->addWidget(new QLabel("Shift LBC on", SettingsPanel));
  SpinEdit1 = Make<QSpinBox>(SettingsPanel, "SpinEdit1");
  SpinEdit1->setRange(1, 1000);
  SpinEdit1->setValue(50);
  shift->addWidget(SpinEdit1);
  shift->addWidget(new QLabel("bars", SettingsPanel));
  shift->addStretch(1);
  s->addLayout(shift);
  s->addWidget(new QLabel("Forecast Horizons", SettingsPanel));
  Memo1 = Make<QPlainTextEdit>(SettingsPanel, "Memo1");
  Memo1->setPlainText("100\n300\n1000");
  s->addWidget(Memo1, 1);
  Panel1 = Make<QLabel>(SettingsPanel, "Panel1");
  Panel2 = Make<QLabel>(SettingsPanel, "Panel2");
  s->addWidget(Panel1);
  s->addWidget(Panel2);
  auto* buttons = new QHBoxLayout;
  OKButton = Make<QPushButton>(SettingsPanel, "OKButton");
  OKButton->setText("OK");
  CancelButton = Make<QPushButton>(SettingsPanel, "CancelButton");
  CancelButton->setText("Cancel");
  buttons->addStretch(1);
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  s->addLayout(buttons);
  v->addWidget(SettingsPanel, 1);

  ResultPanel = Make<QWidget>(this, "ResultPanel");
  auto* r = new QVBoxLayout(ResultPanel);
  StringGrid1 = Make<QTableWidget>(ResultPanel, "StringGrid1");
  StringGrid1->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  r->addWidget(StringGrid1, 1);
  auto* strip = new QHBoxLayout;
  BitBtn3 = Make<QPushButton>(ResultPanel, "BitBtn3");
  BitBtn3->setText("Save");
  Panel3 = Make<QLabel>(ResultPanel, "Panel3");
  Panel3->setText("R-Correlation, CD - Close Direction ");
  BitBtn6 = Make<QPushButton>(ResultPanel, "BitBtn6");
  BitBtn6->setText("Transparency");
  strip->addWidget(BitBtn3);
  strip->addWidget(Panel3, 1);
  strip->addWidget(BitBtn6);
  r->addLayout(strip);
  ResultPanel->setVisible(false);
  v->addWidget(ResultPanel, 1);

  connect(OKButton, &QPushButton::clicked, this, [this] {
    // The result is stored before hiding, so that it is in place for whatever reacts to the window
    // closing. The form is hidden and not destroyed, so Step and MemoLines can still be called
    // afterwards.
    setProperty("modalResult", pendrel::platform::mrOk);
    hide();
  });
  connect(CancelButton, &QPushButton::clicked, this, [this] {
    setProperty("modalResult", pendrel::platform::mrCancel);
    hide();
  });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });

  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->SetInterval(500);
  // Panel2 is refreshed by the timer, which picks up changes of BarsAfterLbc as well as of the
  // spin box without a signal from either.
  Timer1->OnTimer = [this] { TimerTick(); };
  Timer1->SetEnabled(true);

  // Centres the window on the part of the screen free of panels; without a screen the position is
  // left to the system.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  ReadSettings();
}

RUR_S22NNN_SumNew_BT::~RUR_S22NNN_SumNew_BT() {
  // Saved whichever button closed the dialog, so cancelled edits are kept for the next time as
  // well.
  WriteSettings();
}

std::string RUR_S22NNN_SumNew_BT::SettingsFile() {
  return pendrel::ProgramFilePath("") + "Ini/Composite_BT.ini";
}

// Without a file, or with an empty memo entry, the default horizons of the constructor stay.
void RUR_S22NNN_SumNew_BT::ReadSettings() {
  if (!std::filesystem::exists(pendrel::platform::NativePath(SettingsFile()))) return;
  pendrel::TSpecIniFile ini(SettingsFile());
  ini.ReadControls("OPTIONS", {SpinEdit1});
  const std::string joined = ini.ReadString("MEMO", "LINES", "");
  if (joined.empty()) return;
  QStringList lines = ToQt(joined).split(QChar(kLineJoin));
  // A joined text ends with the separator after its last line.
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  Memo1->setPlainText(lines.join('\n'));
}

void RUR_S22NNN_SumNew_BT::WriteSettings() const {
  std::error_code error;
  // The folder may not exist yet. The error_code form reports a failure without throwing, which
  // matters because this runs from the destructor.
  std::filesystem::create_directories(
      std::filesystem::path(pendrel::platform::NativePath(SettingsFile())).parent_path(), error);
  pendrel::TSpecIniFile ini(SettingsFile());
  ini.WriteControls("OPTIONS", {SpinEdit1});
  std::string joined;
  // The separator follows every line, the last one included: three horizons become
  // "100~300~1000~".
  for (const std::string& line : MemoLines()) joined += line + kLineJoin;
  ini.WriteString("MEMO", "LINES", joined);
}

std::int32_t RUR_S22NNN_SumNew_BT::Step() const {
  return SpinEdit1->value();
}

// Drops one empty line at the end, as left by a final line break; blank lines further up are
// returned. An empty memo gives an empty list.
std::vector<std::string> RUR_S22NNN_SumNew_BT::MemoLines() const {
  std::vector<std::string> out;
  for (const QString& line : Memo1->toPlainText().split('\n')) out.push_back(FromQt(line));
  if (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

void RUR_S22NNN_SumNew_BT::ShowResultPanel() {
  SettingsPanel->setVisible(false);
  ResultPanel->setVisible(true);
}

// The first row sets the number of columns, so it must be the longest. The grid takes ownership of
// the new items and deletes those they replace.
void RUR_S22NNN_SumNew_BT::ShowTable(const std::vector<std::vector<std::string>>& rows) {
  StringGrid1->setRowCount(static_cast<int>(rows.size()));
  StringGrid1->setColumnCount(rows.empty() ? 0 : static_cast<int>(rows.front().size()));
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      StringGrid1->setItem(static_cast<int>(r), static_cast<int>(c),
                           new QTableWidgetItem(ToQt(rows[r][c])));
}

bool RUR_S22NNN_SumNew_BT::BitBtn3Click() {
  const auto file =
      pendrel::platform::SaveFileDialog("Save", pendrel::ProgramFilePath(""), "HTML File|*.htm");
  // A cancelled dialog ends quietly, with the same false as a failed write.
  if (!file) return false;
  return SaveGrid(*file);
}

bool RUR_S22NNN_SumNew_BT::SaveGrid(const std::string& file) {
  const QFileInfo info(ToQt(file));
  // The chosen extension is replaced and not added to: "run.txt" becomes "run.htm", and
  // "run.2.txt" becomes "run.2.htm" because only the last suffix is cut.
  const std::string name =
      pendrel::platform::FromQtPath(info.path() + "/" + info.completeBaseName()) + ".htm";
  std::string html;
  pendrel::WriteGridHtml(*StringGrid1, html);
  if (!pendrel::platform::WriteFileAtomic(name, html)) {
    pendrel::platform::ShowMessage("Cannot write the file " + name);
    return false;
  }
  return true;
}

void RUR_S22NNN_SumNew_BT::BitBtn6Click() {
  auto* window = new TWWPD_Transparent;
  // The window has no parent to delete it, so it deletes itself when closed.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
}

void RUR_S22NNN_SumNew_BT::ApplyTransparency() {
  const pendrel::ProgramFlags& flags = pendrel::Program();
  // 255 is opaque, and 128 gives about half. With the option off the opacity goes back to 1, so an
  // earlier setting does not linger.
  setWindowOpacity(flags.PD_AlphaBlendValue_Use ? flags.PD_AlphaBlendValue / 255.0 : 1.0);
}

void RUR_S22NNN_SumNew_BT::TimerTick() {
  // At least 1, because it divides below. With 730 bars and a step of 50 the text gives 14 shifts;
  // a rest too short for a whole step is not counted.
  const std::int32_t step = std::max(Step(), 1);
  Panel2->setText(QString::number(BarsAfterLbc) + " bars availale; " +
                  QString::number(BarsAfterLbc / step) + " shifts");
}

bool RUR_S22NNN_SumNew_BT::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == kTransparencyMessage) {
    ApplyTransparency();
    return true;
  }
  // Other messages must go on to the base form, or its own handling would be lost.
  return TQoraFontForm::UserMessage(message, arg1, arg2);
}

// ---- transparency

TWWPD_Transparent::TWWPD_Transparent(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("WWPD_Transparent");
  setWindowTitle("Transparency");
  resize(300, 80);
  auto* h = new QHBoxLayout(this);
  ScrollBar1 = Make<QScrollBar>(this, "ScrollBar1");
  ScrollBar1->setOrientation(Qt::Horizontal);
  // Starts at 50, about a fifth of full opacity, so that a window cannot be made invisible with
  // the bar.
  ScrollBar1->setRange(50, 255);
  CheckBox1 = Make<QCheckBox>(this, "CheckBox1");
  CheckBox1->setText("Use");
  h->addWidget(ScrollBar1, 1);
  h->addWidget(CheckBox1);
  connect(ScrollBar1, &QScrollBar::valueChanged, this, [](int value) {
    pendrel::Program().PD_AlphaBlendValue = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
    // Sent at every movement of the bar, so open windows follow while it is dragged.
    pendrel::BroadcastToForms(kTransparencyMessage, 0, 0);
  });
  // clicked comes from the user's action and not from setChecked, unlike valueChanged of the bar.
  connect(CheckBox1, &QCheckBox::clicked, this, [](bool checked) {
    pendrel::Program().PD_AlphaBlendValue_Use = checked;
    pendrel::BroadcastToForms(kTransparencyMessage, 0, 0);
  });
}

void TWWPD_Transparent::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  // Filling the controls must not count as a change: unblocked, a stored value of 20 would be
  // shown as 50, written back and broadcast just by opening the window.
  const QSignalBlocker a(ScrollBar1), b(CheckBox1);
  ScrollBar1->setValue(std::max<int>(pendrel::Program().PD_AlphaBlendValue, 50));
  CheckBox1->setChecked(pendrel::Program().PD_AlphaBlendValue_Use);
}

namespace pendrel {

void RegisterTransparencyWindow() {
  RegisterWindowClass(TWWPD_Transparent::kClassName,
                      [](QWidget* parent) { return new TWWPD_Transparent(parent); });
}

}  // namespace pendrel
