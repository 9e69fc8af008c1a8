#pragma once
// "Download from Clipboard and Yahoo": price text pasted from the clipboard,
// which the price-file window then imports, and the answer of a web quote
// service fetched as plain text for the user to copy into the clipboard
// page. The service's base address is a setting ("BaseAddress" in section
// "WEB" of the window's settings file), empty and so off by default; what
// is fetched is only shown as text, never run or loaded as a page.
// The window is TFF_Open7_Clip.
#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

#include "platform/forms.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QNetworkReply;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;

class TFF_Open7_Clip : public TForm {
  Q_OBJECT

 public:
  explicit TFF_Open7_Clip(QWidget* parent = nullptr);
  ~TFF_Open7_Clip() override;

  // "FF_Open7_Clip.ini" in the program folder.
  static std::string SettingsFile();
  // The base address of the quote service, read from the settings file.
  static std::string QuoteServiceAddress();

  // Restores the symbol and puts the focus on the text page.
  void FormShow();
  void BitBtn3Click();  // Paste
  void Yahoo_BitBtn1Click();
  void BitBtn6Click();  // the symbol as default
  void Timer1Timer();
  // The service's answer (or the error of the request): shown as text; the
  // page counts as ready only for an answer without error.
  void AnswerArrived(const QByteArray& answer, const QString& error);
  // The lines of the text page, blank lines left out.
  std::vector<std::string> Lines() const;

  // The address of the last request; empty when none was made.
  std::string LastAddress;
  bool AnswerReady = false;

  QTabWidget* PageControl1;
  QLabel* Panel1;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QPlainTextEdit* RichEdit1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
  QLineEdit* Yahoo_Edit1;
  QDateEdit* Yahoo_DateTimePicker1;
  QPushButton* Yahoo_BitBtn1;
  QPushButton* BitBtn6;
  QPlainTextEdit* Yahoo_WebBrowser1;
  QPushButton* BitBtn5;
  QLabel* Panel3;
  QTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QNetworkAccessManager* network_ = nullptr;
  QNetworkReply* reply_ = nullptr;
};
