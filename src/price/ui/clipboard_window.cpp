/*
 * Collects price text on one page and fetches quotes on another, with the system clipboard as the
 * bridge between them: a downloaded answer reaches the text page when the user copies and then
 * pastes it. A request goes from Yahoo_BitBtn1Click through the network reply to AnswerArrived,
 * which sets AnswerReady. Timer1, started when the window is shown, polls that flag and offers the
 * copy button. Lines() reads the text page alone.
 */
#include "price/ui/clipboard_window.h"

#include <QClipboard>
#include <QDateEdit>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/source/web_quotes.h"
#include "price/ui/form_parts.h"

using pendrel::Named;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// Serves as two limits: characters on the text page, and bytes read from one web answer.
constexpr int kMaxTextLength = 10'000'000;

}  // namespace

TFF_Open7_Clip::TFF_Open7_Clip(QWidget* parent) : TForm(parent, Qt::Dialog) {
  setObjectName("TFF_Open7_Clip");
  setWindowTitle("Download from Clipboard and Yahoo");
  auto* root = new QVBoxLayout(this);
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  root->addWidget(PageControl1);

  auto* clip = new QWidget;
  auto* clip_box = new QVBoxLayout(clip);
  auto* paste = new QHBoxLayout;
  Panel1 = Named(new QLabel("   Paste the content of clipboard here", clip), "Panel1");
  BitBtn3 = Named(new QPushButton("Paste", clip), "BitBtn3");
  BitBtn4 = Named(new QPushButton("Clear", clip), "BitBtn4");
  paste->addWidget(Panel1, 1);
  paste->addWidget(BitBtn3);
  paste->addWidget(BitBtn4);
  RichEdit1 = Named(new QPlainTextEdit(clip), "RichEdit1");
  RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* buttons = new QHBoxLayout;
  BitBtn1 = Named(new QPushButton("OK", clip), "BitBtn1");
  BitBtn2 = Named(new QPushButton("Cancel", clip), "BitBtn2");
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  clip_box->addLayout(paste);
  clip_box->addWidget(RichEdit1, 1);
  clip_box->addLayout(buttons);
  PageControl1->addTab(clip, "Download from clipboard");

  auto* web = new QWidget;
  auto* web_box = new QVBoxLayout(web);
  auto* request = new QFormLayout;
  Yahoo_Edit1 = Named(new QLineEdit("^DJI", web), "Yahoo_Edit1");
  Yahoo_DateTimePicker1 = Named(new QDateEdit(QDate(1990, 1, 1), web), "Yahoo_DateTimePicker1");
  Yahoo_DateTimePicker1->setCalendarPopup(true);
  Yahoo_BitBtn1 = Named(new QPushButton("Download data", web), "Yahoo_BitBtn1");
  BitBtn6 = Named(new QPushButton("Set as default", web), "BitBtn6");
  request->addRow("Symbol", Yahoo_Edit1);
  request->addRow("From", Yahoo_DateTimePicker1);
  auto* request_buttons = new QHBoxLayout;
  request_buttons->addWidget(Yahoo_BitBtn1);
  request_buttons->addWidget(BitBtn6);
  request->addRow(request_buttons);
  Yahoo_WebBrowser1 = Named(new QPlainTextEdit(web), "Yahoo_WebBrowser1");
  Yahoo_WebBrowser1->setReadOnly(true);
  Yahoo_WebBrowser1->setLineWrapMode(QPlainTextEdit::NoWrap);
  BitBtn5 = Named(new QPushButton("2) To Clipboard", web), "BitBtn5");
  // This button and Panel3 appear once Timer1Timer finds AnswerReady set.
  BitBtn5->hide();
  Panel3 = Named(new QLabel("Copy the content of this table into clipboard and paste it into "
                            "\"Download from clipboard\" tab.",
                            web),
                 "Panel3");
  Panel3->hide();
  web_box->addLayout(request);
  web_box->addWidget(Yahoo_WebBrowser1, 1);
  web_box->addWidget(Panel3);
  web_box->addWidget(BitBtn5);
  PageControl1->addTab(web, "Download from Yahoo");
  Timer1 = Named(new QTimer(this), "Timer1");
  Timer1->setInterval(300);
  resize(640, 480);

  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { RichEdit1->clear(); });
  connect(BitBtn1, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrOk); });
  connect(BitBtn2, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrCancel); });
  connect(Yahoo_BitBtn1, &QPushButton::clicked, this, [this] { Yahoo_BitBtn1Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(BitBtn5, &QPushButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setText(Yahoo_WebBrowser1->toPlainText()); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  // The text page holds at most kMaxTextLength characters.
  connect(RichEdit1, &QPlainTextEdit::textChanged, this, [this] {
    // characterCount() includes the closing paragraph mark, hence the + 1: a text of exactly
    // 10,000,000 characters counts as 10,000,001 and is left alone. The setPlainText below raises
    // textChanged again, but the shortened text then passes this test, so the handler does not run
    // on.
    if (RichEdit1->document()->characterCount() > kMaxTextLength + 1) {
      QString text = RichEdit1->toPlainText();
      text.truncate(kMaxTextLength);
      RichEdit1->setPlainText(text);
    }
  });
}

// abort() makes the reply report that it has finished, which runs the handler connected in
// Yahoo_BitBtn1Click. That handler writes to the controls, so the abort must stay in this body,
// where the child widgets still exist.
TFF_Open7_Clip::~TFF_Open7_Clip() {
  // A request still under way goes with the window.
  if (reply_) reply_->abort();
}

std::string TFF_Open7_Clip::SettingsFile() {
  return pendrel::ProgramFilePath("") + "FF_Open7_Clip.ini";
}

// Opens the settings file anew at each call, so no copy of the address is held in the window.
std::string TFF_Open7_Clip::QuoteServiceAddress() {
  pendrel::TSpecIniFile ini(SettingsFile());
  return ini.ReadString("WEB", "BaseAddress", "");
}

// Runs at each showing, not just the first, so a symbol that was typed but not set as default
// gives way to the stored one.
void TFF_Open7_Clip::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  FormShow();
  Timer1->start();
}

void TFF_Open7_Clip::FormShow() {
  pendrel::TSpecIniFile ini(SettingsFile());
  ini.ReadControls("CONTROLS", {Yahoo_Edit1});
  // Without a service address there is nothing to ask.
  const bool service = !QuoteServiceAddress().empty();
  // The button is just the first check; Yahoo_BitBtn1Click tests the address it has built as well.
  Yahoo_BitBtn1->setEnabled(service);
  Yahoo_BitBtn1->setToolTip(service ? QString()
                                    : "No quote service address is set (FF_Open7_Clip.ini, "
                                      "section WEB, key BaseAddress)");
  RichEdit1->setFocus();
}

void TFF_Open7_Clip::BitBtn3Click() {
  RichEdit1->clear();
  // Long text is cut to the limit by the textChanged handler of the constructor.
  RichEdit1->setPlainText(QGuiApplication::clipboard()->text());
}

void TFF_Open7_Clip::BitBtn6Click() {
  pendrel::TSpecIniFile ini(SettingsFile());
  ini.WriteControls("CONTROLS", {Yahoo_Edit1});
}

void TFF_Open7_Clip::Yahoo_BitBtn1Click() {
  // Disabled at once, because the timer would take up to 300 ms to notice that AnswerReady is gone
  // and the old answer could still be copied meanwhile.
  BitBtn5->setEnabled(false);
  AnswerReady = false;
  const QDate from = Yahoo_DateTimePicker1->date();
  const QDate today = QDate::currentDate();
  const std::string address = pendrel::WebQuoteAddress(
      QuoteServiceAddress(), FromQt(Yahoo_Edit1->text()), {from.year(), from.month(), from.day()},
      {today.year(), today.month(), today.day()});
  if (address.empty()) {
    Yahoo_WebBrowser1->setPlainText("No quote service address is set");
    return;
  }
  LastAddress = address;
  // Made for the first request and used again for later ones; as a child of the window it is
  // deleted with it.
  if (!network_) network_ = new QNetworkAccessManager(this);
  // Must come before the "Downloading ..." text and before reply_ takes the new request: the
  // aborted reply still runs its handler, which writes an error text to the page.
  if (reply_) reply_->abort();
  Yahoo_WebBrowser1->setPlainText("Downloading ...");
  QNetworkReply* reply = network_->get(QNetworkRequest(QUrl(QString::fromStdString(address))));
  reply_ = reply;
  connect(reply, &QNetworkReply::finished, this, [this, reply] {
    // A replaced reply may finish after the new one has been stored; it must not clear the pointer
    // to its successor.
    if (reply_ == reply) reply_ = nullptr;
    const QByteArray answer = reply->read(kMaxTextLength);
    AnswerArrived(answer,
                  reply->error() == QNetworkReply::NoError ? QString() : reply->errorString());
    // Deleted later and not at once, since this code runs inside a signal of the reply itself.
    reply->deleteLater();
  });
}

// The flag falls on an error, so an error text is not offered for copying.
void TFF_Open7_Clip::AnswerArrived(const QByteArray& answer, const QString& error) {
  if (!error.isEmpty()) {
    AnswerReady = false;
    Yahoo_WebBrowser1->setPlainText("Error: " + error);
    return;
  }
  Yahoo_WebBrowser1->setPlainText(QString::fromUtf8(answer));
  AnswerReady = true;
}

// Follows the flag in both directions: the button and the hint also go away when a new request
// starts.
void TFF_Open7_Clip::Timer1Timer() {
  BitBtn5->setEnabled(AnswerReady);
  BitBtn5->setVisible(AnswerReady);
  Panel3->setVisible(AnswerReady);
}

// Blankness is judged on a trimmed copy, but the line is stored as it stands: " 1 2 " keeps its
// outer spaces.
std::vector<std::string> TFF_Open7_Clip::Lines() const {
  std::vector<std::string> lines;
  for (const QString& line : RichEdit1->toPlainText().split('\n'))
    if (!line.trimmed().isEmpty()) lines.push_back(FromQt(line));
  return lines;
}
