/*
 * Writes styled lines as rich text and runs the two windows of a strategy report. The first polls
 * its list on a timer so that OK follows the flag of the selected row; the second holds three
 * read-only pages. FillStrategyReport turns the coverage number into a bar range, has the engine
 * make signals, then simulate trades, then write its text into the boxes behind ReportPage().
 * Saving and printing read the lines back from those boxes, so neither runs the engine again.
 */
#include "analysis/ui/signals/strategy_report_windows.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include "foundation/files/program_files.h"
#include "foundation/ui/text_printing.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"

namespace pendrel {

// The body is built before the header, because the colour table must precede the text and its
// entries are known once every line has been seen. Lines coloured red, blue, red give \cf1, \cf2,
// \cf1 and a table of two colours.
std::string RichTextDocument(const std::vector<TStyledLine>& lines) {
  std::vector<std::uint32_t> colors;
  const auto color_index = [&colors](std::uint32_t color) {
    for (std::size_t i = 0; i < colors.size(); ++i)
      if (colors[i] == color) return i + 1;
    colors.push_back(color);
    return colors.size();
  };
  std::string body;
  for (const TStyledLine& line : lines) {
    // Bold is switched off explicitly, since it would carry over from the previous paragraph. The
    // space ends the control word and is not shown as text.
    body += "\\cf" + std::to_string(color_index(line.Color)) + (line.Bold ? "\\b " : "\\b0 ");
    for (const char ch : line.Text) {
      // Where char is signed, 0xE0 would reach the hex format as ffffffe0; as an unsigned byte it
      // prints as e0.
      const auto byte = static_cast<unsigned char>(ch);
      if (ch == '\\' || ch == '{' || ch == '}') {
        body += '\\';
        body += ch;
      } else if (byte >= 0x80 || byte < 0x20) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\'%02x", byte);
        body += escape;
      } else {
        body += ch;
      }
    }
    body += "\\par\r\n";
  }
  std::string out =
      "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}";
  // The empty first entry is index 0, the reader's default colour, which is why color_index counts
  // from 1.
  out += "{\\colortbl ;";
  // Red sits in the low byte: 0x00FF8000 gives red 0, green 128, blue 255.
  for (const std::uint32_t c : colors)
    out += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) +
           "\\blue" + std::to_string((c >> 16) & 0xFF) + ";";
  out += "}\r\n\\f0\\fs20 " + body + "}\r\n";
  return out;
}

}  // namespace pendrel

using namespace pendrel;

TWUPD_BSS_Report_Index::TWUPD_BSS_Report_Index(QWidget* parent)
    : TForm(parent), Reportable(std::make_unique<TQoraBooleanList>()) {
  setObjectName("WUPD_BSS_Report_Index");
  setWindowTitle("Choose Index");
  auto* layout = new QVBoxLayout(this);
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  layout->addWidget(ListBox1, 1);
  layout->addWidget(new QLabel("Report covers", this));
  ComboBox1 = Named(new QComboBox(this), "ComboBox1");
  ComboBox1->addItems({"ALL available points", "TESTING interval only", "VERIFYING interval only"});
  layout->addWidget(ComboBox1);
  auto* buttons = new QHBoxLayout;
  BitBtnOK = Named(new QPushButton("OK", this), "BitBtnOK");
  BitBtnCancel = Named(new QPushButton("Cancel", this), "BitBtnCancel");
  buttons->addWidget(BitBtnOK);
  buttons->addWidget(BitBtnCancel);
  layout->addLayout(buttons);
  Timer1 = new QTimer(this);
  Timer1->setInterval(300);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { FinishModal(*this, platform::mrOk); });
  connect(BitBtnCancel, &QPushButton::clicked, this,
          [this] { FinishModal(*this, platform::mrCancel); });
}

TWUPD_BSS_Report_Index::~TWUPD_BSS_Report_Index() = default;

void TWUPD_BSS_Report_Index::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  // A spontaneous show comes from the window system, such as restoring a minimised window;
  // skipping it keeps the user's selection.
  if (!event->spontaneous()) FormShow();
}

// Selects the first reportable row, or row 0 if none is: flags false, false, true select row 2.
// List and flags must be filled before the window is shown.
void TWUPD_BSS_Report_Index::FormShow() {
  ComboBox1->setCurrentIndex(0);
  int selected = 0;
  for (std::int32_t i = 0; i < Reportable->Count() && i < ListBox1->count(); ++i)
    if (Reportable->Get(i)) {
      selected = i;
      break;
    }
  if (ListBox1->count() > 0) ListBox1->setCurrentRow(selected);
  Timer1Timer();
  Timer1->start();
}

void TWUPD_BSS_Report_Index::Timer1Timer() {
  const int row = ListBox1->currentRow();
  if (row < 0) return;
  // The count is tested first, so a row without a flag disables OK and is not looked up.
  BitBtnOK->setEnabled(row < Reportable->Count() && Reportable->Get(row));
}

TWUPD_BSS_Report::TWUPD_BSS_Report(QWidget* parent)
    : TForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("WUPD_BSS_Report");
  setWindowTitle("Pendrel Strategy Report");
  // Closing deletes the window and its pages, so a pointer kept elsewhere is dead afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  Panel2 = Named(new QLabel(this), "Panel2");
  Panel2->setFrameShape(QFrame::Panel);
  Panel2->setFrameShadow(QFrame::Sunken);
  top->addWidget(Panel2, 1);
  SpeedButton1 = Named(new QPushButton("Save Report", this), "SpeedButton1");
  SpeedButton2 = Named(new QPushButton("Print Report", this), "SpeedButton2");
  top->addWidget(SpeedButton1);
  top->addWidget(SpeedButton2);
  layout->addLayout(top);
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  QTextEdit** edits[] = {&RichEdit1, &RichEdit2, &RichEdit3};
  const char* names[] = {"RichEdit1", "RichEdit2", "RichEdit3"};
  const char* titles[] = {"Profit Profile", "Buy/Sell Signals in Past",
                          "Recommended Buy/Sell Signals"};
  for (int i = 0; i < 3; ++i) {
    *edits[i] = Named(new QTextEdit(PageControl1), names[i]);
    (*edits[i])->setReadOnly(true);
    PageControl1->addTab(*edits[i], titles[i]);
    pages_[i] = std::make_unique<TStyledTextEdit>(*edits[i]);
  }
  layout->addWidget(PageControl1, 1);
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
}

TWUPD_BSS_Report::~TWUPD_BSS_Report() = default;

// Numbers outside 0 to 2 fall back to page 0, so -1 and 3 both give the profit profile.
TStyledTextEdit& TWUPD_BSS_Report::ReportPage(int page) {
  return *pages_[page < 0 || page > 2 ? 0 : page];
}

// Removing the tab does not delete RichEdit3, so ReportPage(2) stays valid. As the last tab goes,
// tabs 0 and 1 keep matching their page numbers.
void TWUPD_BSS_Report::HideRecommendedPage() {
  const int index = PageControl1->indexOf(RichEdit3);
  if (index >= 0) PageControl1->removeTab(index);
  RichEdit3->hide();
}

void TWUPD_BSS_Report::SpeedButton1Click() {
  const int page = PageControl1->currentIndex();
  if (page < 0) return;
  const std::optional<std::string> name =
      platform::SaveFileDialog("Save Report", "", "Document (*.rtf)");
  if (!name) return;
  const std::string path = ChangeFileExt(*name, ".rtf");
  if (!platform::WriteFileAtomic(path, RichTextDocument(ReportPage(page).Lines())))
    platform::ShowMessage("Cannot write " + path);
}

void TWUPD_BSS_Report::SpeedButton2Click() {
  const int page = PageControl1->currentIndex();
  if (page < 0) return;
  std::vector<std::string> lines;
  for (const TStyledLine& line : ReportPage(page).Lines()) lines.push_back(line.Text);
  ProgramPrinter().setDocName("Pendrel Strategy Report");
  if (!PrintTextLines(lines, font())) platform::ShowMessage("The printer could not be opened");
}

namespace pendrel {

void FillStrategyReport(TWUPD_BSS_Report& report, TBSS& engine, const TBSS_Proj_Line& line,
                        const TBSS_Params& options, int coverage, const std::string& coverage_text,
                        const std::string& name, std::int32_t lbc_bar, std::int32_t last_bar,
                        std::int32_t verify_end_bar) {
  report.Panel2->setText(platform::ToQt(coverage_text));
  report.setWindowTitle(report.windowTitle() + platform::ToQt(" (" + name + ")"));
  // With lbc_bar 800, last_bar 1000 and verify_end_bar 900, coverage 0 runs 0 to 1000, coverage 1
  // runs 800 to 1000 and coverage 2 runs 800 to 900.
  const std::int32_t first = coverage == 0 ? 0 : lbc_bar;
  const std::int32_t last = coverage == 2 ? verify_end_bar : last_bar;
  MakeIndicatorSignals(engine, options);
  SimulateTrades(engine, line, options, first, last);
  ProfitProfileText(engine, &report.ReportPage(0), &report.ReportPage(1), &report.ReportPage(2),
                    nullptr);
  report.PageControl1->setCurrentIndex(0);
  if (coverage == 2) report.HideRecommendedPage();
}

}  // namespace pendrel
