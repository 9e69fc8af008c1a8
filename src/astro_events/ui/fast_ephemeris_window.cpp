/*
 * Opens a modal progress window while the fast ephemeris is built and lets the user ask for a
 * stop. RegisterFastEphemerisWindow installs a factory, and the progress object it makes owns one
 * window from construction to Close. Text goes from the build to Panel1 through SetText, while a
 * click on the button sets a flag that the build has to poll through BreakPressed. The calls to
 * processEvents here let the window repaint and the click arrive while the build is busy.
 */
#include "astro_events/ui/fast_ephemeris_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "foundation/ui/window_sizes.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"

namespace {

// The QPointer turns null by itself once Qt deletes the window, so CompactEphemWindow cannot hand
// out a pointer to a destroyed one.
QPointer<TWWW_CompactEphem>& LiveWindow() {
  static QPointer<TWWW_CompactEphem> window;
  return window;
}

QLabel* WhiteBoldLabel(QWidget* parent, const char* name, const char* text, int top) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setObjectName(name);
  label->setStyleSheet("color: white; font-weight: bold;");
  label->move(16, top);
  label->adjustSize();
  return label;
}

// The build's view of the window: the text on Panel1, the break flag, and
// the main window's input back when it is done.
class CompactEphemProgress : public pendrel::TFastEphemerisProgress {
 public:
  CompactEphemProgress() : window_(new TWWW_CompactEphem) {
    LiveWindow() = window_;
    window_->Running = true;
    window_->setWindowModality(Qt::ApplicationModal);
    window_->show();
    QCoreApplication::processEvents();
  }
  ~CompactEphemProgress() override { Close(); }

  void SetText(const std::string& text) override {
    // After Close the text is dropped, but pending events are still processed.
    if (window_) window_->Panel1->setText(pendrel::platform::ToQt(text));
    QCoreApplication::processEvents();
  }
  bool BreakPressed() override { return window_ && window_->BreakPressed(); }
  void Close() override {
    // The destructor calls Close again after an explicit Close; the null pointer makes that second
    // call do nothing.
    if (!window_) return;
    window_->Running = false;
    window_->hide();
    // Deferred deletion lets a handler of this window that is still on the call stack return
    // before the object goes.
    window_->deleteLater();
    window_ = nullptr;
    QCoreApplication::processEvents();
  }
  void Message(const std::string& text) override {
    pendrel::platform::MessageBox(text, "", pendrel::platform::MsgButtons::Ok);
  }

 private:
  QPointer<TWWW_CompactEphem> window_;
};

}  // namespace

TWWW_CompactEphem::TWWW_CompactEphem(QWidget* parent)
    : TForm(parent,
            Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
  setObjectName("WWW_CompactEphem");
  setWindowTitle("Fast Ephemeris");
  setAutoFillBackground(true);
  QPalette red = palette();
  red.setColor(QPalette::Window, Qt::red);
  setPalette(red);

  Label1 = WhiteBoldLabel(this, "Label1", "Wait while the program calculates fast ephemeris", 12);
  Label2 = WhiteBoldLabel(this, "Label2", "It performs these calculations only once", 36);

  Panel1 = new QLabel(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setAlignment(Qt::AlignCenter);
  Panel1->setStyleSheet("color: yellow; font-weight: bold;");
  // Label1 has already been sized to its text, so the panel can take over its width.
  Panel1->setGeometry(16, 64, Label1->width(), 28);

  BitBtn1 = new QPushButton("Break", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->adjustSize();
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

  // Must follow the creation of Label1, whose width it reads, and precede the centring of the
  // button, which uses the form's final width.
  FormCreate();
  BitBtn1->move((width() - BitBtn1->width()) / 2, 104);
  setFixedHeight(BitBtn1->y() + BitBtn1->height() + 12);
  pendrel::CentreOnScreen(*this);
}

void TWWW_CompactEphem::FormCreate() {
  setFixedWidth(Label1->x() + Label1->width() + 36);
  break_pressed_ = false;
}

void TWWW_CompactEphem::BitBtn1Click() {
  break_pressed_ = true;
}

void TWWW_CompactEphem::closeEvent(QCloseEvent* event) {
  if (Running) {
    event->ignore();
    return;
  }
  TForm::closeEvent(event);
}

namespace pendrel {

TWWW_CompactEphem* CompactEphemWindow() {
  return LiveWindow().data();
}

void RegisterFastEphemerisWindow() {
  FastEphemerisWindow() = [] { return std::make_unique<CompactEphemProgress>(); };
}

}  // namespace pendrel
