/*
 * Lays out a fixed-size black window as one column of labels above an OK button, with a picture
 * that is drawn in code. Its texts arrive in two steps: the constructor takes the notice and web
 * address from AboutSettings, then MakeAboutBox puts in the caller's name, version and memory
 * line. ShowAboutBox adds only the showing. The button and the keyboard both end in close, which
 * also deletes a box made by MakeAboutBox.
 */
#include "shell/ui/about_box.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

#include "foundation/text/report_frame.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"

using pendrel::platform::ToQt;

namespace {

constexpr int kClientWidth = 478;
constexpr int kClientHeight = 424;
constexpr int kPictureWidth = 274;
constexpr int kPictureHeight = 156;

QLabel* NewPanel(QWidget* parent, const char* name, int pixel_size, const char* colour) {
  auto* panel = new QLabel(parent);
  panel->setObjectName(name);
  panel->setAlignment(Qt::AlignCenter);
  QFont font = panel->font();
  font.setPixelSize(pixel_size);
  panel->setFont(font);
  panel->setStyleSheet(QString("color: %1; background: black;").arg(colour));
  return panel;
}

// The product picture: a price line over a cycle that leads it, on black.
QPixmap ProductPicture() {
  QPixmap picture(kPictureWidth, kPictureHeight);
  picture.fill(Qt::black);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath cycle, price;
  for (int x = 0; x <= kPictureWidth; x += 2) {
    const double t = x / 40.0;
    // Widget y grows downwards, so subtracting the sine makes its peaks point up. The curve stays
    // between 0.2 and 0.8 of the height, about 31 to 125 pixels.
    const double c = kPictureHeight * (0.5 - 0.3 * std::sin(t));
    // The shift of 0.6 at 40 pixels per unit puts the price swing 24 pixels to the right of the
    // cycle. The second sine adds a faster ripple.
    const double v = kPictureHeight * (0.5 - 0.25 * std::sin(t - 0.6) - 0.08 * std::sin(3.1 * t));
    if (x == 0) {
      // The first point must be a move; a path begun with lineTo would draw a line from the top
      // left corner.
      cycle.moveTo(x, c);
      price.moveTo(x, v);
    } else {
      cycle.lineTo(x, c);
      price.lineTo(x, v);
    }
  }
  p.setPen(QPen(QColor(0, 160, 255), 2));
  p.drawPath(cycle);
  p.setPen(QPen(QColor(255, 200, 0), 2));
  p.drawPath(price);
  return picture;
}

}  // namespace

TTPD_About::TTPD_About(QWidget* parent) : TForm(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName("TPD_About");
  setWindowTitle("Pendrel");
  setFixedSize(kClientWidth, kClientHeight);
  setStyleSheet("TTPD_About { background: black; }");
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::black);
  setPalette(palette);

  auto* column = new QVBoxLayout(this);
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setFixedSize(kPictureWidth, kPictureHeight);
  Image1->setPixmap(ProductPicture());
  column->addWidget(Image1, 0, Qt::AlignHCenter);
  Panel1 = NewPanel(this, "Panel1", 19, "white");
  Panel2 = NewPanel(this, "Panel2", 12, "white");
  Panel3 = NewPanel(this, "Panel3", 15, "white");
  Panel3->setCursor(Qt::PointingHandCursor);
  // QLabel has no click signal, so the window watches this label's events and eventFilter calls
  // Panel3Click.
  Panel3->installEventFilter(this);
  Panel4 = NewPanel(this, "Panel4", 12, "white");
  Panel5 = NewPanel(this, "Panel5", 12, "#b0b0b0");
  // A placeholder for a box built directly; MakeAboutBox replaces it.
  Panel5->setText("Downloading ...");
  for (QLabel* panel : {Panel1, Panel2, Panel3, Panel4, Panel5}) column->addWidget(panel);
  BitBtn1 = new QPushButton("OK", this);
  BitBtn1->setObjectName("BitBtn1");
  column->addWidget(BitBtn1, 0, Qt::AlignHCenter);
  connect(BitBtn1, &QPushButton::clicked, this, &TTPD_About::BitBtn1Click);

  // The notice is the build's.
  const pendrel::TAboutSettings& settings = pendrel::AboutSettings();
  Panel4->setText(ToQt(settings.Notice));
  WebAddress = settings.WebAddress;
  Panel3->setText(ToQt(WebAddress));
  // The layout gives a hidden label no space, so the column closes up when there is no address.
  Panel3->setVisible(!WebAddress.empty());
}

void TTPD_About::Panel3Click() {
  if (!WebAddress.empty()) pendrel::platform::OpenDocument(WebAddress);
}

void TTPD_About::BitBtn1Click() {
  close();
}

void TTPD_About::keyPressEvent(QKeyEvent* event) {
  event->accept();
  // With delete-on-close set, Qt defers the deletion to the event loop, so the object is still
  // valid while this handler returns.
  close();
}

bool TTPD_About::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Panel3 && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    Panel3Click();
    // Returning true ends the handling of this release; other events go on to the base class.
    return true;
  }
  return TForm::eventFilter(watched, event);
}

namespace pendrel {

TAboutSettings& AboutSettings() {
  // Built on the first call and shared from then on. The constructor copies the texts, so a change
  // reaches only boxes made afterwards.
  static TAboutSettings settings{ProgramWebAddress(), PENDREL_NOTICE};
  return settings;
}

TTPD_About* MakeAboutBox(const TAboutTexts& texts, QWidget* owner) {
  auto* box = new TTPD_About(owner);
  // A caller that keeps the pointer must not use it once the box has closed.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->Panel1->setText(platform::ToQt(texts.ProductName));
  box->Panel2->setText(platform::ToQt(texts.Version));
  box->Panel5->setText(platform::ToQt(texts.Memory));
  box->Panel5->setVisible(texts.ShowMemory);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // Centres within the area left free by task bars. An area of 1920 by 1040 at the origin has
    // its centre at (959, 519), which puts the corner at (720, 307). Without a primary screen the
    // position is left to the window system.
    box->move(area.center() - QPoint(kClientWidth / 2, kClientHeight / 2));
  }
  return box;
}

TTPD_About* ShowAboutBox(const TAboutTexts& texts, QWidget* owner) {
  TTPD_About* box = MakeAboutBox(texts, owner);
  // show returns at once, so the caller carries on while the box is visible.
  box->show();
  return box;
}

}  // namespace pendrel
