/*
 * Builds the login and download form, keeps one back-end session for the program and a subscriber
 * for each window, and turns received bar records into text lines. The login handler opens
 * whatever part of the session is missing and then sends the login data; the OK handler needs an
 * open session and hands over to the daily or the intraday download. A synchronous download
 * fetches its records by handle and fills the text before it returns. An asynchronous one sets
 * AwaitingBars and returns, and a later event fills the text. That flag decides which of the two
 * ends the modal run, after which RunBrokerWindow collects the lines.
 */
#include "price/ui/broker_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/feeds/broker_lines.h"
#include "price/ui/form_parts.h"

using pendrel::Named;
using pendrel::platform::BrokerLibrary;
using pendrel::platform::BrokerSession;
using pendrel::platform::FromQt;
using pendrel::platform::TBrokerEvent;
using pendrel::platform::ToQt;

namespace {

// The constructor reads this section and the destructor writes it, so both must name the same one
// or the stored fields would not come back.
constexpr char kSettingsSection[] = "OPTIONS";

// The password does not pass through here: spaces at its ends may belong to it, while those around
// a name, symbol or server are dropped.
std::string Trimmed(const QLineEdit* edit) {
  return FromQt(edit->text().trimmed());
}

// The form the back end's requests are given, whatever the display format of the edit: 5 March
// 2024 is shown as "03/05/2024" and sent as "20240305".
std::string DateText(const QDateEdit* edit) {
  return FromQt(edit->date().toString("yyyyMMdd"));
}

}  // namespace

TAneriTradeForm::TAneriTradeForm(QWidget* parent) : TForm(parent, Qt::Dialog) {
  setObjectName("TAneriTradeForm");
  setWindowTitle("Ameri Trade data feed");
  auto* root = new QVBoxLayout(this);
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  root->addWidget(PageControl1);

  // Made without a parent; addTab below hands the page to the tab widget, which then owns it and
  // everything on it.
  auto* data = new QWidget;
  auto* data_box = new QGridLayout(data);
  auto* login = new QFormLayout;
  dfName = Named(new QLineEdit(data), "dfName");
  dfPass = Named(new QLineEdit(data), "dfPass");
  dfPass->setEchoMode(QLineEdit::Password);
  login->addRow("Name", dfName);
  login->addRow("Password", dfPass);
  BitBtn1 = Named(new QPushButton("Step #1 - Initialization", data), "BitBtn1");
  // Hidden because the login runs this step itself when the session or the subscriber is missing.
  BitBtn1->hide();
  BitBtn2 = Named(new QPushButton("Login", data), "BitBtn2");
  data_box->addLayout(login, 0, 0);
  data_box->addWidget(BitBtn1, 1, 0);
  data_box->addWidget(BitBtn2, 2, 0);

  GroupBox2 = Named(new QGroupBox("Historical Data", data), "GroupBox2");
  auto* history = new QFormLayout(GroupBox2);
  dfSym = Named(new QLineEdit(GroupBox2), "dfSym");
  dFrom = Named(new QDateEdit(QDate::currentDate(), GroupBox2), "dFrom");
  dTo = Named(new QDateEdit(QDate::currentDate(), GroupBox2), "dTo");
  for (QDateEdit* date : {dFrom, dTo}) {
    date->setCalendarPopup(true);
    date->setDisplayFormat("MM/dd/yyyy");
  }
  dType = Named(new QComboBox(GroupBox2), "dType");
  // These texts are more than captions: DailyDownload sends the chosen one to the back end as the
  // bar type, and "INTRADAY" is compared by text in TypeChanged and BitBtn3Click. A changed word
  // here must be changed there too.
  dType->addItems({"DAILY", "WEEKLY", "MONTHLY", "INTRADAY"});
  dType->setCurrentIndex(0);
  auto* modes = new QHBoxLayout;
  rbASync = Named(new QRadioButton("ASYNC", GroupBox2), "rbASync");
  rbSync = Named(new QRadioButton("SYNC", GroupBox2), "rbSync");
  rbASync->setChecked(true);
  modes->addWidget(rbASync);
  modes->addWidget(rbSync);
  BitBtn3 = Named(new QPushButton("OK", GroupBox2), "BitBtn3");
  BitBtn3->setDefault(true);
  history->addRow("Symbol:", dfSym);
  history->addRow("From", dFrom);
  history->addRow("To", dTo);
  history->addRow("Type", dType);
  history->addRow(modes);
  GroupBox3 = Named(new QGroupBox("Intraday", GroupBox2), "GroupBox3");
  auto* intraday = new QFormLayout(GroupBox3);
  ComboBox1 = Named(new QComboBox(GroupBox3), "ComboBox1");
  ComboBox1->addItems({"from today", "range of dates"});
  spDays = pendrel::NamedSpin(GroupBox3, "spDays", 1, 3000, 5);
  dFreq = Named(new QComboBox(GroupBox3), "dFreq");
  dFreq->addItems({"1", "5", "10", "15", "30"});
  // Index 3 is "15", so the default bar is 15 minutes; Minutes() reads the number from the text,
  // not from the index.
  dFreq->setCurrentIndex(3);
  intraday->addRow(ComboBox1);
  intraday->addRow("# days back", spDays);
  intraday->addRow("bar", dFreq);
  // Agrees with the starting type "DAILY"; TypeChanged is not connected yet and so cannot hide the
  // group.
  GroupBox3->hide();
  history->addRow(GroupBox3);
  history->addRow(BitBtn3);
  data_box->addWidget(GroupBox2, 0, 1, 3, 1);

  GroupBox1 = Named(new QGroupBox("Status", data), "GroupBox1");
  auto* status = new QVBoxLayout(GroupBox1);
  Memo1 = Named(new QPlainTextEdit(GroupBox1), "Memo1");
  Memo1->setReadOnly(true);
  status->addWidget(Memo1);
  data_box->addWidget(GroupBox1, 3, 0, 1, 2);
  RichEdit1 = Named(new QPlainTextEdit(data), "RichEdit1");
  RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
  data_box->addWidget(RichEdit1, 4, 0, 1, 2);
  PageControl1->addTab(data, "Data");

  auto* options = new QWidget;
  auto* options_box = new QFormLayout(options);
  dfTradeServer = Named(new QLineEdit(options), "dfTradeServer");
  if (const auto* library = BrokerLibrary())
    dfTradeServer->setText(ToQt(library->DefaultLoginSite()));
  dfSourceApp = Named(new QLineEdit("PDTDLL", options), "dfSourceApp");
  options_box->addRow("Login/Trade Server", dfTradeServer);
  options_box->addRow("SourceApp", dfSourceApp);
  PageControl1->addTab(options, "Options");
  resize(560, 600);

  // Read after both fields have their defaults, so that stored values are put over the defaults
  // and not the other way round.
  pendrel::TSpecIniFile ini(SettingsFile());
  ini.ReadControls(kSettingsSection, {dfTradeServer, dfSourceApp});

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  // Connected last, so filling the boxes above does not run TypeChanged.
  connect(dType, &QComboBox::currentIndexChanged, this, [this] { TypeChanged(); });
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { TypeChanged(); });
}

// The fields are still alive in this body, since Qt deletes child widgets in the base destructor.
// They are stored however the window was closed, on Cancel too.
TAneriTradeForm::~TAneriTradeForm() {
  pendrel::TSpecIniFile ini(SettingsFile());
  ini.WriteControls(kSettingsSection, {dfTradeServer, dfSourceApp});
}

std::string TAneriTradeForm::SettingsFile() {
  return pendrel::ProgramFilePath("") + "AneriTrade.ini";
}

// Serves both the type box and the intraday range box. The day count makes sense only for "from
// today" (index 0); for "range of dates" the row goes and the From and To dates are used instead.
void TAneriTradeForm::TypeChanged() {
  GroupBox3->setVisible(dType->currentText() == "INTRADAY");
  if (auto* form = qobject_cast<QFormLayout*>(GroupBox3->layout()))
    form->setRowVisible(spDays, ComboBox1->currentIndex() == 0);
}

void TAneriTradeForm::AddStatus(const std::string& line) {
  Memo1->appendPlainText(ToQt(line));
}

// Appending starts a new paragraph by itself, so one closing line end is cut off first or a blank
// line would follow each block. "a\r\nb\r\n" becomes "a\r\nb" and then "a\nb", which is two lines.
// The cut must come before the replacement, because it looks for "\r\n".
void TAneriTradeForm::AppendResult(const std::string& text) {
  if (text.empty()) return;
  QString block = ToQt(text);
  if (block.endsWith("\r\n")) block.chop(2);
  block.replace("\r\n", "\n");
  RichEdit1->appendPlainText(block);
}

std::string TAneriTradeForm::Symbol() const {
  return Trimmed(dfSym);
}

// The items of dFreq are plain numbers, so the conversion cannot fail: "30" gives 30.
std::int32_t TAneriTradeForm::Minutes() const {
  return dFreq->currentText().toInt();
}

// May be called again at any time: it does just the part that is missing, the session, the
// subscriber or neither.
void TAneriTradeForm::BitBtn1Click() {
  auto* library = BrokerLibrary();
  if (!library) return;
  // A reference to the program's one session number, so the assignment below is seen by other
  // windows as well; 0 means that there is none.
  std::int32_t& session = BrokerSession();
  if (session == 0) {
    session = library->InitSession(pendrel::platform::kBrokerSessionVersion);
    if (session == 0) {
      AddStatus("The broker's service cannot open a session");
      return;
    }
    // Sent just when the session is created here; a session that exists already keeps its login
    // site, whatever the field says now.
    library->SetLoginSite(session, Trimmed(dfTradeServer));
    AddStatus(std::to_string(library->Stop(session)));
  }
  // The session is the program's, the subscriber this window's: a window
  // made after the session still gets its own events.
  if (Subscriber == 0) {
    Subscriber = library->RegisterSubscriber(session, 1);
    // Every event is moved to the GUI thread and dropped when the window
    // has gone by then.
    QPointer<TAneriTradeForm> self(this);
    const auto handler = [self](const TBrokerEvent& event) {
      // The call is posted to the application object, so the window need not exist at that moment;
      // self is tested when the call runs. The event is captured by value, because the reference
      // may be gone by then.
      QMetaObject::invokeMethod(
          QCoreApplication::instance(),
          [self, event] {
            if (self) self->BrokerEvent(event);
          },
          Qt::QueuedConnection);
    };
    // One handler serves all five codes and BrokerEvent tells them apart by event.Code. A new kind
    // of event needs an entry here and a case there.
    for (const std::int32_t code :
         {pendrel::platform::kBrokerStreamStatus, pendrel::platform::kBrokerLoginState,
          pendrel::platform::kBrokerMessage, pendrel::platform::kBrokerDailyBars,
          pendrel::platform::kBrokerIntradayBars})
      library->SetCallback(session, Subscriber, code, handler);
  }
  BitBtn1->setText(QString("Initialized Handle=%1").arg(session));
}

void TAneriTradeForm::BitBtn2Click() {
  auto* library = BrokerLibrary();
  if (!library) return;
  if (BrokerSession() == 0 || Subscriber == 0) {
    BitBtn1Click();
    // Lets events that the opening has already queued reach the status log before the login goes
    // on.
    QCoreApplication::processEvents();
  }
  // Read again, since BitBtn1Click may have just set it; it is still 0 when no session could be
  // opened.
  const std::int32_t session = BrokerSession();
  if (session == 0) return;
  library->SetSourceApp(session, Trimmed(dfSourceApp));
  // The password is handed over and cleared; it is kept nowhere.
  std::string password = FromQt(dfPass->text());
  dfPass->clear();
  library->SetLoginInfo(session, Trimmed(dfName), password);
  // Overwrites this local copy once the call has taken it, before the string's memory is given
  // back.
  std::fill(password.begin(), password.end(), '\0');
  library->Start(session);
  std::string sites;
  library->GetStreamingSites(session, sites, 255);
}

void TAneriTradeForm::BitBtn3Click() {
  if (!BrokerLibrary() || BrokerSession() == 0) {
    AddStatus("Not logged in");
    return;
  }
  if (dType->currentText() == "INTRADAY") {
    IntradayMode = 1;
    IntradayDownload();
  } else {
    IntradayMode = 0;
    DailyDownload();
  }
  // A synchronous download is complete here; an asynchronous one ends when
  // its bars arrive (BrokerEvent).
  if (!AwaitingBars) pendrel::FinishModal(*this, pendrel::platform::mrOk);
}

void TAneriTradeForm::DailyDownload() {
  auto* library = BrokerLibrary();
  const std::int32_t session = BrokerSession();
  RichEdit1->clear();
  const std::string type = FromQt(dType->currentText());
  if (rbASync->isChecked()) {
    // Tells BitBtn3Click to leave the window open; BrokerEvent takes the flag back when bars or an
    // error text arrive.
    AwaitingBars = true;
    library->RequestHistBackfill(session, Subscriber, Symbol(), DateText(dFrom), DateText(dTo),
                                 type);
    return;
  }
  std::int32_t handle = 0;
  const std::int32_t n = library->RequestHistBackfillX(session, Symbol(), DateText(dFrom),
                                                       DateText(dTo), type, handle);
  // RichEdit1 stays empty, as cleared above. BitBtn3Click still ends the window with OK, but
  // RunBrokerWindow returns false because there are no lines.
  if (n <= 0) return;
  // The request gives the record count and a handle; the records themselves are fetched by that
  // handle, and the decoder needs both the bytes and the count.
  std::string records;
  library->GetSyncResult(session, handle, records);
  const auto bars = pendrel::DecodeBrokerDailyRecords(records, n);
  QString text = ToQt(pendrel::BrokerSyncDailyText(bars));
  text.replace("\r\n", "\n");
  if (text.endsWith('\n')) text.chop(1);
  RichEdit1->setPlainText(text);
}

void TAneriTradeForm::IntradayDownload() {
  auto* library = BrokerLibrary();
  const std::int32_t session = BrokerSession();
  Memo1->clear();
  RichEdit1->clear();
  // Chooses between a number of days back and the From and To dates, for the asynchronous and the
  // synchronous request alike.
  const bool from_today = ComboBox1->currentIndex() == 0;
  if (rbASync->isChecked()) {
    AwaitingBars = true;
    if (from_today)
      library->RequestBackfill(session, Subscriber, Symbol(), spDays->value(), Minutes());
    else
      library->RequestBackfillForDates(session, Subscriber, Symbol(), DateText(dFrom),
                                       DateText(dTo), Minutes());
    return;
  }
  std::int32_t handle = 0;
  const std::int32_t n =
      from_today ? library->RequestBackfillX(session, Symbol(), spDays->value(), Minutes(), handle)
                 : library->RequestBackfillForDatesX(session, Symbol(), DateText(dFrom),
                                                     DateText(dTo), Minutes(), handle);
  if (n <= 0) return;
  std::string records;
  library->GetSyncResult(session, handle, records);
  for (const auto& bar : pendrel::DecodeBrokerIntradayRecords(records, n))
    RichEdit1->appendPlainText(ToQt(pendrel::BrokerIntradayLine(bar)));
}

void TAneriTradeForm::BrokerEvent(const TBrokerEvent& event) {
  auto* library = BrokerLibrary();
  switch (event.Code) {
    case pendrel::platform::kBrokerStreamStatus:
      if (library)
        AddStatus(library->StreamStatusText(event.OldStatus) + " --> " +
                  library->StreamStatusText(event.NewStatus));
      return;
    case pendrel::platform::kBrokerLoginState:
      LoginState = event.State;
      return;
    case pendrel::platform::kBrokerMessage:
      AddStatus("Message: " + event.Text);
      return;
    case pendrel::platform::kBrokerDailyBars:
    case pendrel::platform::kBrokerIntradayBars:
      break;
    default:
      return;
  }
  // A bars event that carries text brings a message in place of bars. It ends the waiting but
  // leaves the window open, so the user can read the message and start another download.
  if (!event.Text.empty()) {
    AddStatus(event.Text);
    AwaitingBars = false;
    return;
  }
  if (event.Code == pendrel::platform::kBrokerDailyBars) {
    AppendResult(pendrel::BrokerAsyncDailyText(
        pendrel::DecodeBrokerDailyRecords(event.Records, event.Count)));
  } else {
    for (const auto& bar : pendrel::DecodeBrokerIntradayRecords(event.Records, event.Count))
      RichEdit1->appendPlainText(ToQt(pendrel::BrokerIntradayLine(bar)));
  }
  // The bars a waiting download asked for: the window hands them over.
  if (AwaitingBars) {
    // Taken back before the window is ended, so that a further bars event adds its text without
    // ending the modal run a second time.
    AwaitingBars = false;
    pendrel::FinishModal(*this, pendrel::platform::mrOk);
  }
}

namespace pendrel {

bool RunBrokerWindow(TAneriTradeForm& form, std::vector<std::string>& lines) {
  lines.clear();
  // The form may be run more than once. A flag left by a run cancelled while waiting would keep a
  // later synchronous download from closing the window.
  form.AwaitingBars = false;
  if (platform::ExecModal(form) != platform::mrOk) return false;
  for (const QString& line : form.RichEdit1->toPlainText().split('\n'))
    if (!line.trimmed().isEmpty()) lines.push_back(FromQt(line));
  return !lines.empty();
}

}  // namespace pendrel
