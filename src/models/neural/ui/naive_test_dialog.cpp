/*
 * Builds a modal form from four boxes (test ranges, models, index slots, report) and leaves its
 * settings in public child widgets for the caller to read. The constructor runs the box builders
 * first and FillIndexNames last, because that method refills the combos BuildIndexBox creates.
 * Both buttons end the modal loop through FinishModal with different results, and the closing one
 * also raises the flag that tells a final exit from a request to run the test. No handler here
 * reads the settings or writes the report.
 */
#include "models/neural/ui/naive_test_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "astro_events/per_bar/dynamic_table.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/ui/form_parts.h"

using namespace pendrel;

// The table pointer may be null and is not owned. It is read once, during construction, so slot
// names that change later do not reach the combos. CustomizeWindowHint with the title hint alone
// asks for a title bar without a close button.
TWNaive_Index::TWNaive_Index(TFindDynamic* table, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                        Qt::WindowTitleHint),
      table_(table) {
  setObjectName("WNaive_Index");
  setWindowTitle("Naive Forecast Test");
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(BuildTestBox());
  top->addWidget(BuildModelsBox());
  layout->addLayout(top);
  layout->addWidget(BuildIndexBox());
  layout->addWidget(BuildReportBox(), 1);
  auto* buttons = new QHBoxLayout;
  BitBtn1 = Named(new QPushButton("OK", this), "BitBtn1");
  BitBtn2 = Named(new QPushButton("Close", this), "BitBtn2");
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  layout->addLayout(buttons);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { FinishModal(*this, platform::mrOk); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    // Set before the modal loop ends, so the caller already sees it when it gets control back.
    // Nothing sets it back to 0.
    close_flag_ = 1;
    FinishModal(*this, platform::mrCancel);
  });
  FillIndexNames();
  setFixedSize(560, 600);
}

QWidget* TWNaive_Index::BuildTestBox() {
  auto* box = new QGroupBox("Test", this);
  auto* grid = new QGridLayout(box);
  SpinEdit4 = NamedSpin(box, "SpinEdit4", 2, 1000000, 1000);
  Label8 = Named(new QLabel("times", box), "Label8");
  SpinEdit3 = NamedSpin(box, "SpinEdit3", 2, 100000, 2);
  SpinEdit1 = NamedSpin(box, "SpinEdit1", 2, 100000, 10);
  SpinEdit2 = NamedSpin(box, "SpinEdit2", 1, 100000, 1);
  grid->addWidget(new QLabel("LBC Shift (sample size)", box), 0, 0);
  grid->addWidget(SpinEdit4, 0, 1);
  grid->addWidget(Label8, 0, 2);
  grid->addWidget(new QLabel("Min Order", box), 1, 0);
  grid->addWidget(SpinEdit3, 1, 1);
  grid->addWidget(new QLabel("Max Order", box), 2, 0);
  grid->addWidget(SpinEdit1, 2, 1);
  grid->addWidget(new QLabel("Forecast Horizon", box), 3, 0);
  grid->addWidget(SpinEdit2, 3, 1);
  grid->addWidget(new QLabel("bars ahead", box), 3, 2);
  return box;
}

QWidget* TWNaive_Index::BuildModelsBox() {
  auto* box = new QGroupBox("Models", this);
  auto* column = new QVBoxLayout(box);
  // Adds each box to the column as it is made, so the order on screen is the order of the calls
  // below, not of the numbers: CheckBox2 stands above CheckBox1.
  const auto check = [box, column](const char* name, const char* caption, bool checked) {
    auto* c = Named(new QCheckBox(caption, box), name);
    c->setChecked(checked);
    column->addWidget(c);
    return c;
  };
  CheckBox2 = check("CheckBox2", "Linear Regression", true);
  CheckBox1 = check("CheckBox1", "Linear Autoregression (AR)", true);
  CheckBox3 = check("CheckBox3", "Constant Trend", false);
  CheckBox4 = check("CheckBox4", "Variance (Forecast Index versus Random curve)", false);
  CheckBox5 = check("CheckBox5", "Variance (Forecast Index versus Linear Regression)", false);
  CheckBox6 = check("CheckBox6", "Variance (Forecast Index versus Square Regression)", false);
  auto* order = new QHBoxLayout;
  SpinEdit5 = NamedSpin(box, "SpinEdit5", 1, 5000, 5);
  order->addWidget(new QLabel("Order=", box));
  order->addWidget(SpinEdit5);
  order->addStretch(1);
  column->addLayout(order);
  return box;
}

QWidget* TWNaive_Index::BuildIndexBox() {
  auto* box = new QGroupBox("Index", this);
  auto* grid = new QGridLayout(box);
  ComboBox1 = Named(new QComboBox(box), "ComboBox1");
  ComboBox2 = Named(new QComboBox(box), "ComboBox2");
  for (QComboBox* combo : {ComboBox1, ComboBox2}) combo->addItems({"Open", "High", "Low", "Close"});
  grid->addWidget(new QLabel("Modeling Index", box), 0, 0);
  grid->addWidget(ComboBox1, 0, 1);
  grid->addWidget(new QLabel("Forecasting Index", box), 1, 0);
  grid->addWidget(ComboBox2, 1, 1);
  return box;
}

QWidget* TWNaive_Index::BuildReportBox() {
  auto* box = new QGroupBox("Report", this);
  auto* column = new QVBoxLayout(box);
  Memo1 = Named(new QPlainTextEdit(box), "Memo1");
  // A bar that is there from the start keeps the text width, and so the line wrapping, the same
  // when the report outgrows the box.
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  column->addWidget(Memo1);
  return box;
}

// Stopping at the first empty name keeps a combo index equal to its slot number. With the names
// "Open", "High", "", "Close" two items are listed, and since 2 > 3 fails the selection becomes
// -1. The four default names of a form without a table give index 3, "Close".
void TWNaive_Index::FillIndexNames() {
  if (table_ != nullptr) {
    const TTime_Set& history = table_->History();
    QStringList names;
    // The bound is tested before the name is read, so a history with every slot named ends the
    // loop without reading past the array.
    for (int slot = 0;
         slot < kSlotCount && !history.FieldNames[static_cast<std::size_t>(slot)].empty(); ++slot)
      names << platform::ToQt(history.FieldNames[static_cast<std::size_t>(slot)]);
    for (QComboBox* combo : {ComboBox1, ComboBox2}) {
      // Without this the slot names would follow the four default items and every index would be
      // off by four.
      combo->clear();
      combo->addItems(names);
    }
  }
  // The fourth slot is the close of the standard layout; with fewer named
  // slots nothing is selected.
  ComboBox1->setCurrentIndex(ComboBox1->count() > 3 ? 3 : -1);
  ComboBox2->setCurrentIndex(ComboBox2->count() > 3 ? 3 : -1);
}
