/*
 * Runs the long cache build on the user interface thread while a modal dialog shows its progress.
 * ShowMetricsCreateDialog fills in the coordinates and enters the modal loop; the first show
 * queues FormActivate, which calls Build with the gauge and a callback for the progress line. Once
 * Build returns, the outcome is shown and the button that ends the modal loop appears.
 */
#include "shell/ui/metrics_dialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "astro_kernel/time/planetary_time.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/ui/main_window_refs.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"

using pendrel::Named;

TDDD_Metric_Create::TDDD_Metric_Create(QWidget* parent)
    : TQoraFontForm(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint),
      Build(pendrel::BuildMetricsCache) {
  setObjectName("DDD_Metric_Create");
  setWindowTitle("Creating Metrics Data File ....");
  Label1 = Named(new QLabel("First Run ...", this), "Label1");
  Label2 =
      Named(new QLabel("Please Wait (the program performs these calculations once only)", this),
            "Label2");
  Label3 = Named(new QLabel(this), "Label3");
  Gauge1 = Named(new QProgressBar(this), "Gauge1");
  Gauge1->setRange(0, 100);
  BitBtn1 = Named(new QPushButton("Click here to continue ...", this), "BitBtn1");
  BitBtn1->hide();
  auto* layout = new QVBoxLayout(this);
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, Label3, Gauge1, BitBtn1})
    layout->addWidget(w);
  gauge_ref_ = std::make_unique<pendrel::TProgressBarRef>(Gauge1);
  connect(BitBtn1, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrOk); });
  layout->activate();
  resize(460, sizeHint().height());
}

// Defined here because the unique_ptr needs the complete TProgressBarRef to delete it, and the
// header only declares that class.
TDDD_Metric_Create::~TDDD_Metric_Create() = default;

// Spontaneous shows come from the window system, for example on a restore after minimising, and
// start no build.
void TDDD_Metric_Create::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  // Built once the window is up, so that its lines can be seen meanwhile.
  if (!event->spontaneous() && !built_)
    QMetaObject::invokeMethod(
        this, [this] { FormActivate(); }, Qt::QueuedConnection);
}

void TDDD_Metric_Create::FormActivate() {
  if (built_) return;
  // Set before the build, so a second queued call, or one arriving while messages are processed
  // below, returns at once.
  built_ = true;
  // An empty Build counts as a failed run.
  const bool made =
      Build && Build(Longitude, Latitude, gauge_ref_.get(), [this](const std::string& text) {
        Label3->setText(pendrel::platform::ToQt(text));
      });
  for (int i = 0; i < 4; ++i) pendrel::ProcessPendingMessages();
  // A cache that could not be written is no finished run.
  Label1->setText(made ? pendrel::kMetricsFinishedText : pendrel::kMetricsFailedText);
  // Nothing is left to wait for: the window closes up over that line.
  Label2->hide();
  BitBtn1->show();
  // Hiding Label2 and showing the button changes the size hint, so the layout is redone before the
  // height is read; the width stays.
  layout()->activate();
  resize(width(), sizeHint().height());
}

namespace pendrel {

void ShowMetricsCreateDialog(QWidget* owner, bool intraday, double longitude, double latitude) {
  TDDD_Metric_Create dialog(owner);
  if (owner != nullptr) dialog.setFont(owner->window()->font());
  dialog.Intraday = intraday;
  dialog.Longitude = longitude;
  dialog.Latitude = latitude;
  platform::ExecModal(dialog);
}

}  // namespace pendrel
