#pragma once
// "Buy/Sell Signals Algorithm Editor" (TWWPD_BSS): the rule that turns each
// neural-net output's projection lines into buy and sell signals, edited in
// the frame TWFr_BSS, simulated on a chosen line over a chosen interval and
// shown as the price chart, the line and its trades, with the engine's
// statistics and transaction lists. A parameter scan lists every tried
// setting that traded, ranked by profit or by the share of winning trades.
//
// The opener (the neural-net window) hands over its trading engine, the
// lines (two per output: "NN: " and "Lin: " + the output's name) and one
// options record per output, shows the window modally and takes the records
// back on OK. Line i belongs to output i / 2.
//
// The engine marks a buy -1 and a sell 1.
#include <QElapsedTimer>
#include <QFrame>
#include <QTextEdit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/math/rect.h"
#include "models/neural/signals/signal_texts.h"
#include "models/neural/signals/trade_simulation.h"
#include "platform/canvas.h"
#include "platform/forms.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTimer;
class TNumInp;

namespace pendrel {

class TFlickerFreePaintBox;

// A rich-text control as the engine's texts write it, one paragraph a line
// (which, like append, keeps a control scrolled to its end there); the
// lines written are kept as records too (for saving them).
class TStyledTextEdit : public TStyledLines {
 public:
  explicit TStyledTextEdit(QTextEdit* edit) : edit_(edit) {}
  void Clear() override;
  void SetColor(std::uint32_t color) override { records_.SetColor(color); }
  void SetBold(bool bold) override { records_.SetBold(bold); }
  void AddLine(const std::string& text) override;
  const std::vector<TStyledLine>& Lines() const { return records_.Lines; }

  // While a batch is open the control lays out its new lines once, when it
  // closes, rather than after each: hundreds of lines cost a tenth.
  class Batch {
   public:
    explicit Batch(TStyledTextEdit& lines);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    TStyledTextEdit& lines_;
  };

 private:
  QTextEdit* edit_;
  TStyledLineList records_;
  // Ends the edit block of the lines added so far in a batch.
  void CloseEditBlock();

  int batch_depth_ = 0;
  bool block_open_ = false;     // the batch's edit block, begun by its first line
  bool scroll_to_end_ = false;  // a batched line found the control at its end
};

// One tried setting of a scan.
struct TAlg_Info {
  TBSS_Params Options;
  double Profit = 0;
  double WinPercent = 0;
  std::string Text;  // at most 255 characters
};

// "Pofit=12.34%  +5/-3  (62.5% win)": profit "%8.2f" and share "%5.1f",
// both with every blank removed.
std::string ScanResultText(double profit, std::int32_t wins, std::int32_t losses,
                           double win_percent);

// Passes as many as there are entries, each exchanging every neighbouring
// pair unless the first's key is strictly greater: descending by Profit, or
// by WinPercent with `by_win`. Equal keys trade places on every pass.
void SortAlgInfos(std::vector<std::unique_ptr<TAlg_Info>>& infos, bool by_win);

// The settings a scan tries from the frame's: kind 0 the 49 minimum swings
// 2, 3 .. 50; kinds 1 and 2 the 1331 of swing 2 + 4.8a, Min 10 + 4b and Max
// 50 + 4c (a outer, c inner, each 0..10); other kinds none.
std::vector<TBSS_Params> ScanSettings(const TBSS_Params& frame);

// The view buttons.
enum class TViewButton { Whole, Widen, Narrow, ShiftRight, ShiftLeft };
// The shown part after a view button, held within 0..upper; false (and
// nothing changed) when the new view spans fewer than 5 bars. D is round(6%
// of the shown span); widening and shifting move by one bar when D is 0.
bool ApplyViewButton(TViewButton button, std::int32_t lower, std::int32_t upper,
                     std::int32_t& first, std::int32_t& last);
// The bars under two pixel columns of the chart (first shown at its left
// edge, last at its right), ordered and held within lower..upper; false
// (and nothing changed) when they span fewer than 3 bars.
bool ApplyZoom(int x1, int x2, const TRect& chart, std::int32_t lower, std::int32_t upper,
               std::int32_t& first, std::int32_t& last);

}  // namespace pendrel

// The signal-rule frame.
class TWFr_BSS : public QFrame {
  Q_OBJECT
 public:
  static constexpr double ScanLow = 2.0;
  static constexpr double ScanHigh = 50.0;
  static constexpr std::int32_t ScanSteps = 49;

  explicit TWFr_BSS(QWidget* parent = nullptr);
  void GetOptions(pendrel::TBSS_Params& options) const;
  void SetOptions(const pendrel::TBSS_Params& options);
  // Sets "Min Wing =" when the kind is 0.
  void SetScanValue(double value);
  // "TA Confirmation" for kinds 1 and 2 only.
  void ComboBox1Click();

  QComboBox* ComboBox1;  // "Kind"
  TNumInp* NumInpMinWing;
  QGroupBox* GroupBoxTA;  // "TA Confirmation"
  QSpinBox* SpinEditPeriod;
  TNumInp* NumInpMin;
  TNumInp* NumInpMax;
};

class TWWPD_BSS : public TForm {
  Q_OBJECT
 public:
  explicit TWWPD_BSS(QWidget* parent = nullptr);
  ~TWWPD_BSS() override;

  // Set by the opener before showing the window.
  pendrel::TBSS* Engine = nullptr;
  std::vector<std::unique_ptr<pendrel::TBSS_Proj_Line>> Lines;
  std::vector<pendrel::TBSS_Params> LineOptions;
  // The output of each line when the opener leaves some lines out; without
  // it line i belongs to output i / 2.
  std::vector<std::int32_t> LineOutputs;
  std::int32_t LbcBar = 0;
  std::int32_t LastBar = 0;
  std::int32_t VerifyEndBar = 0;

  std::int32_t LowerBar = 0;
  std::int32_t UpperBar = 0;
  std::int32_t FirstShown = 0;
  std::int32_t LastShown = 0;
  pendrel::TRect ChartRect{};
  std::string StatText;
  std::vector<std::unique_ptr<pendrel::TAlg_Info>> AlgInfos;
  int DragStartX = -10000;
  int DragStartY = 0;
  int DragEndX = 0;
  int DragEndY = 0;

  // Removes the third interval choice (a verification interval of fewer
  // than 5 bars).
  void DropVerificationChoice();

  void ApplyIntervalChoice();
  void FormShow();
  void LoadLineOptions();
  // The output whose settings the chosen line shows; -1 for none.
  int LineOutput() const;
  void StoreLineOptions();
  void ComboBox1Click();
  void BitBtn1Click();
  void BitBtn2Click();
  void SpeedButton1Click();
  void BitBtn3Click();
  void ListBox1Click();
  void Timer1Timer();
  void ViewButtonClick(pendrel::TViewButton button);
  void PaintBox1Paint(pendrel::platform::TCanvas& canvas);
  // The mouse zoom in the paint box's pixels.
  void ChartMouseDown(int x, int y);
  void ChartMouseMove(int x, int y);
  void ChartMouseUp(int x, int y);

  QComboBox* ComboBox1;  // the lines
  QComboBox* ComboBox2;  // the interval
  QCheckBox* CheckBoxPriceChart;
  QPushButton* BitBtn1;       // calculate
  QPushButton* BitBtn2;       // scan
  QPushButton* SpeedButton1;  // "Win/Lose"
  QPushButton* BitBtn3;       // "Close Info"
  TWFr_BSS* WFr_BSS1;
  QListWidget* ListBox1;  // "Info"
  QTextEdit* RichEditInfo;
  pendrel::TFlickerFreePaintBox* PaintBox1;
  QPushButton* SpeedButtonWhole;
  QPushButton* SpeedButtonWiden;
  QPushButton* SpeedButtonNarrow;
  QPushButton* SpeedButtonRight;
  QPushButton* SpeedButtonLeft;
  QTextEdit* RichEditP;
  QTextEdit* RichEditF;
  QTimer* Timer1;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnCancel;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillInfoList();
  // The scan's setting i of n into the frame, its calculation and entry.
  void TryScanSetting(const pendrel::TBSS_Params& setting);
  QRect DragRect() const;
  // The engine's summary and texts of the last run and a repaint.
  void ShowRun();

  static constexpr qint64 kScanRefreshMs = 250;
  QElapsedTimer scan_clock_;  // valid while a scan runs

  std::unique_ptr<pendrel::TStyledTextEdit> info_lines_, past_lines_, future_lines_;
};
