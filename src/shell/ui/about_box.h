#pragma once
// The about box: a black borderless window with the product picture, its
// name, version, web address and notice, and a memory line. The main window
// shows it as a splash while it starts and again from "About"; it fills in
// the name, version and memory lines. The OK button or any key closes it; a
// click on the web address opens it in the desktop's browser.
#include <QLabel>
#include <string>

#include "platform/forms.h"

class QPushButton;

class TTPD_About : public TForm {
  Q_OBJECT

 public:
  explicit TTPD_About(QWidget* parent = nullptr);

  // The web address of Panel3, opened by a click; the build's setting.
  std::string WebAddress;

  void Panel3Click();
  void BitBtn1Click();

  QLabel* Image1;
  QLabel* Panel1;  // product name
  QLabel* Panel2;  // version
  QLabel* Panel3;  // web address
  QLabel* Panel4;  // notice
  QLabel* Panel5;  // memory
  QPushButton* BitBtn1;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

namespace pendrel {

// The product's web address and notice line, set when the program is built
// (ProgramWebAddress, PENDREL_NOTICE); an empty address is not shown.
struct TAboutSettings {
  std::string WebAddress;
  std::string Notice;
};
TAboutSettings& AboutSettings();

// What the main window fills in.
struct TAboutTexts {
  std::string ProductName;
  std::string Version;
  // "Downloading ..." until the main window knows better; shown only with a
  // loaded price history.
  std::string Memory = "Downloading ...";
  bool ShowMemory = false;
};

// A new about box with these texts, centred on the screen, not yet shown;
// it frees itself when closed.
TTPD_About* MakeAboutBox(const TAboutTexts& texts, QWidget* owner = nullptr);
// The same, shown (the splash).
TTPD_About* ShowAboutBox(const TAboutTexts& texts, QWidget* owner = nullptr);

}  // namespace pendrel
