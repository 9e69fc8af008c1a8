#include "scripts/ui/portfolio_options_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/ui/mask_edits.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "shell/shell_entry_points.h"

using namespace pendrel;

TWWPortfolio_Options::TWWPortfolio_Options(QWidget* parent) : TQoraFontForm(parent, Qt::Dialog) {
  setObjectName("WWPortfolio_Options");
  setWindowTitle("Portfolio Options");
  auto* layout = new QVBoxLayout(this);
  auto* save_to = new QGroupBox("Save To", this);
  auto* save_layout = new QHBoxLayout(save_to);
  Panel1 = new QLabel(save_to);
  Panel1->setObjectName("Panel1");
  Panel1->setAutoFillBackground(true);
  QPalette yellow = Panel1->palette();
  yellow.setColor(QPalette::Window, QColor(255, 255, 0));
  Panel1->setPalette(yellow);
  save_layout->addWidget(Panel1, 1);
  BitBtn1 = new QPushButton("...", save_to);
  BitBtn1->setObjectName("BitBtn1");
  save_layout->addWidget(BitBtn1);
  layout->addWidget(save_to);
  auto* forecast = new QGroupBox("Forecast", this);
  auto* forecast_layout = new QHBoxLayout(forecast);
  LongEditMask1 = new TLongEditMask(forecast);
  LongEditMask1->setObjectName("LongEditMask1");
  LongEditMask1->SetMinValue(5);
  LongEditMask1->SetMaxValue(100000);
  forecast_layout->addWidget(LongEditMask1);
  forecast_layout->addWidget(new QLabel("price bars ahead", forecast));
  layout->addWidget(forecast);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  BitBtnOk = new QPushButton("OK", this);
  BitBtnOk->setObjectName("BitBtnOk");
  BitBtnCancel = new QPushButton("Cancel", this);
  BitBtnCancel->setObjectName("BitBtnCancel");
  buttons->addWidget(BitBtnOk);
  buttons->addWidget(BitBtnCancel);
  layout->addLayout(buttons);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  const auto finish = [this](int result) {
    setProperty("modalResult", result);
    hide();
  };
  connect(BitBtnOk, &QPushButton::clicked, this, [finish] { finish(platform::mrOk); });
  connect(BitBtnCancel, &QPushButton::clicked, this, [finish] { finish(platform::mrCancel); });
}

void TWWPortfolio_Options::ShowPortfolioOutput(const TPortfolioOutputStruct& output) {
  output_ = output;
  FileName = output.ReportFile;
  Panel1->setText(platform::ToQt(FileName));
  LongEditMask1->SetValue(output.BarsAhead);
}

void TWWPortfolio_Options::TakePortfolioOutput(TPortfolioOutputStruct& output) const {
  output = output_;
  output.ReportFile = FileName;
  output.BarsAhead = LongEditMask1->Value();
}

void TWWPortfolio_Options::BitBtn1Click() {
  const auto chosen = platform::SaveFileDialog("Save Portfolio Report", FileName, "HTML (*.htm)");
  if (!chosen || chosen->empty()) return;
  FileName = WithExtension(*chosen, ".htm");
  Panel1->setText(platform::ToQt(FileName));
}

namespace pendrel {

bool EditPortfolioOutput(const QFont& font) {
  TWWPortfolio_Options window;
  window.setFont(font);
  window.ShowPortfolioOutput(PortfolioOutput());
  if (platform::ExecModal(window) != platform::mrOk) return false;
  window.TakePortfolioOutput(PortfolioOutput());
  return true;
}

void RegisterPortfolioOptions() {
  ShellEntryPoints().EditPortfolioOutput = &EditPortfolioOutput;
}

}  // namespace pendrel
