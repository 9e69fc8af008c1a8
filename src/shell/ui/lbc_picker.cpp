/*
 * Moves the learning border live while the user clicks through a list of price bars, then keeps
 * the last position or puts the old one back. PickLbcFromPriceBars builds the form, runs it
 * modally and judges the result. While it runs, a click writes the chosen bar's moment straight
 * into the caller's profile, and the preview is painted from that same profile, so no separate
 * copy of the choice exists. The value to return to is taken on showing, before the first click
 * can change it.
 */
#include "shell/ui/lbc_picker.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/ui/window_services.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/ui/form_parts.h"
#include "shell/lbc_profile.h"
#include "shell/notifications.h"
#include "shell/ui/main_window.h"

namespace platform = pendrel::platform;
using pendrel::Named;

namespace {

// Holds no picture data of its own: each paint goes back to the form, which owns the access to the
// profile.
class TBandPreview : public QWidget {
 public:
  TBandPreview(TWW_TestVerify1* form, QWidget* parent) : QWidget(parent), form_(form) {
    setFixedSize(272, 89);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    form_->PaintBox1Paint(painter);
  }

 private:
  TWW_TestVerify1* form_;
};

// The code that ends the run with OK; any other end restores the LBC.
constexpr const char* kModalResult = "modalResult";

}  // namespace

// Table and Profile are kept as plain pointers to the caller's objects, so both must outlive the
// form. SavedLbc is set here already and has a value even before the first showing.
TWW_TestVerify1::TWW_TestVerify1(pendrel::TFindDynamic& table, pendrel::TPredictorProfile& profile,
                                 QWidget* parent)
    : TQoraFontForm(parent,
                    Qt::Window | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      Table(&table),
      Profile(&profile),
      SavedLbc(profile.Lbc()) {
  setObjectName("WW_TestVerify1");
  setWindowTitle("Learning Border Cursor (LBC)");
  PaintBox1 = Named(new TBandPreview(this, this), "PaintBox1");
  GroupBox1 = Named(new QGroupBox("Price Bars", this), "GroupBox1");
  ListBox1 = Named(new QListWidget(GroupBox1), "ListBox1");
  ListBox1->setUniformItemSizes(true);
  auto* bars = new QVBoxLayout(GroupBox1);
  bars->addWidget(ListBox1);
  BitBtn1 = Named(new QPushButton("OK", this), "BitBtn1");
  BitBtn2 = Named(new QPushButton("Cancel", this), "BitBtn2");
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PaintBox1, 0, Qt::AlignHCenter);
  layout->addWidget(GroupBox1, 1);
  layout->addLayout(buttons);
  // Only a mouse click on an item moves the LBC. The arrow keys and the setCurrentRow in FormShow
  // change the current row without emitting itemClicked.
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  connect(BitBtn1, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, platform::mrOk); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  setFixedSize(300, 380);
}

void TWW_TestVerify1::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  // Spontaneous show events come from the window system, for instance after minimising. Running
  // FormShow on them would overwrite SavedLbc with an LBC already moved by a click, and Cancel
  // would have nothing to go back to.
  if (!event->spontaneous()) FormShow();
}

void TWW_TestVerify1::closeEvent(QCloseEvent* event) {
  // The close box ends the run as Cancel does.
  if (property(kModalResult).toInt() != platform::mrOk) BitBtn2Click();
  TQoraFontForm::closeEvent(event);
}

// Escape goes through the Cancel handler and stops here, so the LBC is put back before the run
// ends.
void TWW_TestVerify1::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    BitBtn2Click();
    return;
  }
  TQoraFontForm::keyPressEvent(event);
}

void TWW_TestVerify1::FormShow() {
  SavedLbc = Profile->Lbc();
  const pendrel::TTime_Set& history = Table->History();
  ListBox1->clear();
  const std::int32_t count = history.BarCount();
  QStringList lines;
  lines.reserve(count);
  // Bars count from 1 and list rows from 0, so row r stands for bar r + 1; the lines must stay in
  // bar order for ListBox1Click to find the bar.
  for (std::int32_t i = 1; i <= count; ++i) {
    std::string text;
    history.TimeToText(1, false, history.Bar(i)->Moment, false, true, false, text);
    if (i == count) text += pendrel::kFinalForecastMark;
    lines << platform::ToQt(text);
  }
  ListBox1->addItems(lines);
  const std::int32_t bar = Profile->LbcBarIndex();
  // With 200 bars, bar 5 selects row 4, while 0 or 201 gives -1, which leaves no row current.
  ListBox1->setCurrentRow(bar >= 1 && bar <= count ? bar - 1 : -1);
  ListBox1->setFocus();
}

void TWW_TestVerify1::ListBox1Click() {
  const int k = ListBox1->currentRow();
  const pendrel::TTime_Set& history = Table->History();
  // currentRow is -1 when no row is current.
  if (k < 0 || k >= history.BarCount()) return;
  Profile->SetLbc(history.Bar(k + 1)->Moment);
  PaintBox1->update();
}

void TWW_TestVerify1::PaintBox1Paint(QPainter& painter) {
  platform::TCanvas canvas(painter);
  Profile->DrawIntervalBands(canvas, pendrel::TRect{0, 0, PaintBox1->width(), PaintBox1->height()});
}

void TWW_TestVerify1::BitBtn2Click() {
  // The LBC goes back before the modal run is ended, so the profile already holds the old value
  // when ExecModal returns.
  Profile->SetLbc(SavedLbc);
  pendrel::FinishModal(*this, platform::mrCancel);
}

namespace pendrel {

bool PickLbcFromPriceBars(TFindDynamic& table, TPredictorProfile& profile) {
  TWW_TestVerify1 form(table, profile);
  if (TForm1* main = TForm1::Instance()) form.setFont(main->font());
  PlaceNearCursor(form, true, true);
  const int result = platform::ExecModal(form);
  if (result != platform::mrOk) {
    // Whatever ended the run (Cancel, Esc, the close box), the LBC goes back.
    profile.SetLbc(form.SavedLbc);
    return false;
  }
  platform::BroadcastUserMessage(kRepaintMessage, 1001, 0);
  return true;
}

}  // namespace pendrel
