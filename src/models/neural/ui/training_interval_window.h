#pragma once
// The window of the best-training-interval search, TWWPD_NN_BT_TrainingInt
// ("The Best Training Interval"): the settings of the search, then its
// results as a table of correlations per interval length (NN and linear
// model of every output) and a chart of the chosen column. OK with no
// results yet runs the search; OK on a row picks its interval.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/ui/base_forms.h"
#include "models/neural/backtest/interval_search.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimer;

class TWWPD_NN_BT_TrainingInt : public TQoraFontForm {
  Q_OBJECT
 public:
  explicit TWWPD_NN_BT_TrainingInt(QWidget* parent = nullptr);

  pendrel::TIntervalSearchSettings Settings() const;
  // "Verify on" takes the bars after the LBC, its label the maximum.
  void SetVerifyMaximum(std::int32_t bars);
  // Fills the table from the results, selects the best row and shows it.
  // `days_per_bar` turns a length into the duration of its row heading.
  void ShowTrainingIntervalResults(const pendrel::TIntervalSearchResult& result,
                                   const std::vector<std::string>& output_names,
                                   double days_per_bar);
  // The selected cell: the interval text and the chart's column.
  void CellClicked(int row, int column);
  void Timer1Timer();
  void BitBtn1Click();
  // The length of the selected row; -1 without one.
  std::int32_t ChosenLength() const;
  const std::vector<double>& ChartValues() const { return chart_; }

  // Runs the search for OK while there are no results.
  std::function<void(TWWPD_NN_BT_TrainingInt&)> Search;

  QSpinBox* SpinEdit1;
  QSpinBox* SpinEdit2;
  QSpinBox* SpinEdit3;
  QSpinBox* SpinEdit4;
  QLabel* Label4;
  QTableWidget* StringGrid1;
  QLabel* Panel2;
  QWidget* PaintBox1;
  QComboBox* ComboBox1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QTimer* Timer1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PaintChart();
  pendrel::TIntervalSearchResult result_;
  double days_per_bar_ = 1;
  std::vector<double> chart_;
  double low_ = 0;
  double high_ = 0;
};
