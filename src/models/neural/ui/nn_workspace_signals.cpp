// The frame's trading signals: the signals page (line and text choosers,
// the text box), the "Buy/Sell Signals" view switch, the algorithm editor
// and the strategy report, which live in another library and are reached
// through SignalWindows().
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QPushButton>
#include <QTextEdit>
#include <cstdlib>
#include <memory>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/program/notifications.h"
#include "models/neural/signals/signal_windows.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "models/neural/workspace/workspace_signals.h"
#include "platform/text_codec_qt.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// Asks every window to repaint.
constexpr int kModelWindowMessage = 1374;
constexpr int kRepaintAll = 2;
// The editor keeps its "Verifying points" choice only for a verification
// interval of at least this many bars.
constexpr std::int32_t kShortestVerification = 5;

// The engine's texts written into a rich-text box, in their colours.
class TRichEditLines : public pendrel::TStyledLines {
 public:
  explicit TRichEditLines(QTextEdit& edit) : edit_(edit) {}
  // Resets the style along with the text, so a colour or bold left from the previous text does not
  // reach the next one.
  void Clear() override {
    edit_.clear();
    color_ = pendrel::kPlainTextColor;
    bold_ = false;
  }
  void SetColor(std::uint32_t color) override { color_ = color; }
  void SetBold(bool bold) override { bold_ = bold; }
  void AddLine(const std::string& text) override {
    // The lowest byte of the colour is red and the third is blue: 0x0000FF gives red and 0xFF0000
    // blue. Colour and weight must be set before append, which writes with the current format.
    edit_.setTextColor(QColor(static_cast<int>(color_ & 0xFF),
                              static_cast<int>((color_ >> 8) & 0xFF),
                              static_cast<int>((color_ >> 16) & 0xFF)));
    edit_.setFontWeight(bold_ ? QFont::Bold : QFont::Normal);
    edit_.append(ToQt(text));
  }

 private:
  QTextEdit& edit_;
  std::uint32_t color_ = pendrel::kPlainTextColor;
  bool bold_ = false;
};

}  // namespace

// clicked and activated come from the user's actions only. Code that calls setChecked or
// setCurrentIndex does not set off these handlers and has to call them itself.
void TTPD_NN_Window::ConnectSignalControls() {
  connect(CheckBox_Show_BuySell, &QCheckBox::clicked, this,
          [this] { CheckBox_Show_BuySellClick(); });
  connect(ComboBoxBSS, qOverload<int>(&QComboBox::activated), this, [this] {
    // The change handler goes first because it may move the selection to the other line; the
    // recalculation then reads the corrected index.
    ComboBoxBSSChange();
    ComboBoxBSSClick();
  });
  connect(ComboBox3, qOverload<int>(&QComboBox::activated), this, [this] { ComboBoxBSSClick(); });
  connect(BitBtnBuySellSignals, &QPushButton::clicked, this,
          [this] { BitBtnBuySellSignalsClick(); });
  connect(BitBtnBuySellReport, &QPushButton::clicked, this, [this] { BitBtnBuySellReportClick(); });
  BitBtnBuySellSignals->setToolTip("Buy/Sell Signals Algorithm Editor");
  BitBtnBuySellReport->setToolTip("Buy/Sell Strategy Report");
}

void TTPD_NN_Window::RecalculateSignals(int flags) {
  // Emptied up front, since the text is written only if the library calls back. Without a callback
  // the box stays blank instead of showing the former signals.
  RichEditBSS->clear();
  pendrel::RecalculateSignals(
      *Model, flags, ComboBoxBSS->currentIndex(),
      [this](const pendrel::TQoraDoubleList& line, const pendrel::TBSS_Params& settings) {
        ShowSignalText(line, settings);
      });
}

void TTPD_NN_Window::ShowSignalText(const pendrel::TQoraDoubleList& line,
                                    const pendrel::TBSS_Params& settings) {
  // The writer refers to the box and keeps only the current style, so a new one for each text is
  // enough.
  TRichEditLines box(*RichEditBSS);
  pendrel::WriteSignalText(*Model, line, settings, ComboBox3->currentIndex(), box);
}

void TTPD_NN_Window::CheckBox_Show_BuySellClick() {
  // Switching the signals off recalculates nothing; the repaints below are enough to update the
  // display.
  if (CheckBox_Show_BuySell->isChecked()) RecalculateSignals(pendrel::kDiagramLineSignals);
  RepaintMainChart();
  if (Host) Host->update();
  RefreshDiagrams();
}

void TTPD_NN_Window::ComboBoxBSSClick() {
  if (CheckBox_Show_BuySell->isChecked()) RecalculateSignals(pendrel::kDiagramLineSignals);
}

void TTPD_NN_Window::ComboBoxBSSChange() {
  // With two entries, 0 is the net's line and 1 the linear one. If the chosen line is hidden and
  // the other shown, the choice moves over: entry 0 with only the linear box checked becomes 1.
  // With both or neither shown it stays.
  if (ComboBoxBSS->count() != 2) return;
  const bool nn = CheckBox_Show_NN->isChecked();
  const bool linear = CheckBox_Show_BB->isChecked();
  if (ComboBoxBSS->currentIndex() == 0 && !nn && linear)
    ComboBoxBSS->setCurrentIndex(1);
  else if (ComboBoxBSS->currentIndex() == 1 && nn && !linear)
    ComboBoxBSS->setCurrentIndex(0);
}

void TTPD_NN_Window::BitBtnBuySellSignalsClick() {
  if (Model->Table == nullptr || Model->Outputs.empty()) return;
  const pendrel::TNNOutputResults& first = *Model->Results[0];
  // The editor works on the lines over all bars, so they are calculated first if either is still
  // empty. The first output stands for the rest in this check.
  if (first.NNAll.Count() == 0 || first.LinearAll.Count() == 0) {
    CalculateAllBars();
    RepaintMainChart();
  }
  // An empty function means that no editor has been registered, and the click then ends here.
  const auto& edit = pendrel::SignalWindows().EditSignals;
  if (!edit) return;
  pendrel::TBSS engine(*Model->Table, Model->TimeAxis);
  pendrel::TSignalEditorRequest request;
  // The request holds plain pointers to this font and to the engine. Both are locals, so they are
  // valid only until the editor returns.
  const QFont shown_font = font();
  request.Font = &shown_font;
  request.Engine = &engine;
  const auto outputs = static_cast<std::int32_t>(
      std::min(Model->Outputs.size(), static_cast<std::size_t>(pendrel::kMaxNNOutputs)));
  for (std::int32_t o = 0; o < outputs; ++o) {
    const pendrel::TStockEventStruct& output = *Model->Outputs[static_cast<std::size_t>(o)];
    const pendrel::TNNOutputResults& r = *Model->Results[static_cast<std::size_t>(o)];
    // Settings has one entry per output, but Lines only those with values, so LineOutputs leads
    // from a line back to its output. If output 0 has just a linear line and output 1 has both,
    // LineOutputs is 0, 1, 1.
    request.Settings.push_back(output.Definition.BSS);
    if (pendrel::LineHasValues(r.NNAll)) {
      request.Lines.push_back(
          std::make_unique<pendrel::TBSS_Proj_Line>(r.NNAll, "NN: " + output.FullName));
      request.LineOutputs.push_back(o);
    }
    if (pendrel::LineHasValues(r.LinearAll)) {
      request.Lines.push_back(
          std::make_unique<pendrel::TBSS_Proj_Line>(r.LinearAll, "Lin: " + output.FullName));
      request.LineOutputs.push_back(o);
    }
  }
  request.LbcIndex = LbcIndex();
  request.LastIndex = Model->TimeAxis.Count() - 1;
  request.VerifyEndIndex = VerifyEndIndex();
  // With the LBC at 500, a verification end at 503 is 3 bars away and the choice is dropped; at
  // 505 it is kept. The distance counts in either direction.
  request.DropVerificationChoice =
      std::abs(request.VerifyEndIndex - request.LbcIndex) < kShortestVerification;
  // The editor changed only the copies in the request, so a cancelled dialog leaves the outputs'
  // settings as they were.
  if (!edit(request)) return;
  // Bounded by the returned list too, in case the editor hands back fewer settings than it was
  // given.
  for (std::int32_t o = 0; o < outputs && o < static_cast<std::int32_t>(request.Settings.size());
       ++o) {
    Model->Outputs[static_cast<std::size_t>(o)]->Definition.BSS =
        request.Settings[static_cast<std::size_t>(o)];
    RecalculateSignals(pendrel::kDiagramLineSignals | pendrel::kProjectionLineSignals);
    RepaintMainChart();
    if (Host) Host->update();
    RefreshDiagrams();
    pendrel::BroadcastToForms(kModelWindowMessage, kRepaintAll, 0);
  }
}

void TTPD_NN_Window::BitBtnBuySellReportClick() {
  if (Model->Table == nullptr || Model->Net == nullptr) return;
  std::vector<pendrel::TReportLineChoice> lines;
  const bool nn = Model->Net->Block.UseNN != 0;
  const bool linear = Model->Net->Block.UseLIN != 0;
  // Each output adds two entries, the net's and then the linear one, even when switched off. The
  // position therefore encodes both: entry 5 is the linear line of output 2.
  for (const auto& output : Model->Outputs) {
    lines.push_back(
        {(nn ? "" : "No active: ") + std::string("Neural Net: ") + output->FullName, nn});
    lines.push_back(
        {(linear ? "" : "No active: ") + std::string("Linear Model: ") + output->FullName, linear});
  }
  const auto& choose = pendrel::SignalWindows().ChooseReportLine;
  pendrel::TReportChoice choice;
  const QFont shown_font = font();
  if (!choose || !choose(&shown_font, lines, choice)) return;
  if (choice.Line < 0 || choice.Line >= static_cast<std::int32_t>(lines.size())) return;
  // Done only after a line has been chosen, so a cancelled dialog costs no calculation. The
  // results are read after this call, not before.
  CalculateAllBars();
  RepaintMainChart();
  const auto o = static_cast<std::size_t>(choice.Line / 2);
  // The output count is checked again after the calculation, before the index is used.
  if (o >= Model->Outputs.size()) return;
  const pendrel::TNNOutputResults& r = *Model->Results[o];
  const pendrel::TQoraDoubleList& values = choice.Line % 2 == 0 ? r.NNAll : r.LinearAll;
  const auto& show = pendrel::SignalWindows().ShowStrategyReport;
  if (!show) return;
  pendrel::TBSS engine(*Model->Table, Model->TimeAxis);
  const pendrel::TBSS_Proj_Line line(values, lines[static_cast<std::size_t>(choice.Line)].Name);
  pendrel::TStrategyReportRequest request;
  request.Font = &shown_font;
  request.Engine = &engine;
  // The line, like the font and the engine, is a local given by pointer, so the report must be
  // done with it when show returns.
  request.Line = &line;
  request.Settings = Model->Outputs[o]->Definition.BSS;
  request.Choice = choice;
  request.HostCaption = Host ? FromQt(Host->windowTitle()) : std::string();
  request.LbcIndex = LbcIndex();
  request.LastIndex = Model->TimeAxis.Count() - 1;
  request.VerifyEndIndex = VerifyEndIndex();
  show(request);
}

void TTPD_NN_Window::CollectShownSignals(pendrel::TQoraDoubleAndIntList& list) {
  // The check boxes decide which lines take part, so the list matches what the chart displays and
  // not what the net has switched on.
  pendrel::CollectShownSignals(
      *Model, {CheckBox_Show_NN->isChecked(), CheckBox_Show_BB->isChecked()}, list);
}

bool TTPD_NN_Window::WriteSignalsHtml(std::ostream& out) {
  // Uses the same selection as CollectShownSignals, so the page and the list cover the same lines.
  return pendrel::WriteSignalsHtml(
      *Model, {CheckBox_Show_NN->isChecked(), CheckBox_Show_BB->isChecked()}, out);
}
