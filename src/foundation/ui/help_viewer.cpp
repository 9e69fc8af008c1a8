/*
 * Shows HTML pages in a viewer window or hands addresses to the desktop, and exports tables and
 * lists as HTML files. LocalFileOf decides the path of an address typed, clicked as a link or
 * given to ShowHtmlHelp in mode 1: a local file goes to the viewer, the rest to OpenDocument. The
 * check box state passes through an ini file, written as the viewer closes and read by
 * HelpDontShowAgain. An export runs two dialogs, calls the writer it was given and may open the
 * result through mode 0 of ShowHtmlHelp.
 */
#include "foundation/ui/help_viewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <functional>

#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/table_output.h"
#include "foundation/ui/window_services.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// closeEvent and HelpDontShowAgain both take the path from here, so the state is read from the
// file it was written to.
std::string HelpIniPath() {
  return pendrel::ProgramFilePath("") + pendrel::kHelpIniFileName;
}

// The local file an address names (a path, relative ones from the program
// folder, or a file: URL); empty for any other address.
QString LocalFileOf(const std::string& address) {
  const QString text = ToQt(address);
  const QUrl url(text);
  // A file: URL is returned without looking whether the file exists; the check at the end applies
  // to plain paths.
  if (url.isLocalFile()) return url.toLocalFile();
  // A one-letter scheme counts as a drive letter: "C:/help/a.htm" parses with the scheme "c" and
  // goes on as a path, while "http" or "mailto" ends here.
  if (!url.scheme().isEmpty() && url.scheme().size() > 1) return QString();
  QFileInfo info(text);
  if (info.isRelative()) info = QFileInfo(ToQt(pendrel::ProgramFilePath("")) + text);
  // A folder or a missing file gives an empty result too, so the callers pass such an address to
  // the desktop.
  return info.isFile() ? info.absoluteFilePath() : QString();
}

}  // namespace

TWW_Html_Help::TWW_Html_Help(QWidget* parent)
    : TForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  // ShowHtmlHelp creates the viewer without a parent, so closing the window is what frees it. A
  // pointer kept from there must not be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Help");
  setFont(QApplication::font());
  resize(640, 520);
  auto* layout = new QVBoxLayout(this);
  auto* address_row = new QHBoxLayout();
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  BitBtn1 = pendrel::NewNamedButton(this, "BitBtn1", "OK");
  address_row->addWidget(Edit1);
  address_row->addWidget(BitBtn1);
  WebBrowser1 = new QTextBrowser(this);
  WebBrowser1->setObjectName("WebBrowser1");
  // Links to other sites go to the desktop's browser; the viewer shows
  // local pages only.
  WebBrowser1->setOpenLinks(false);
  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  auto* panel_layout = new QHBoxLayout(Panel1);
  CheckBox1 = new QCheckBox("Do not show me anymore", Panel1);
  CheckBox1->setObjectName("CheckBox1");
  panel_layout->addWidget(CheckBox1);
  layout->addLayout(address_row);
  layout->addWidget(WebBrowser1, 1);
  layout->addWidget(Panel1);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { OkClick(); });
  // Receives the clicks that the browser does not follow itself. A relative link is resolved
  // against the page shown: "b.htm" on /help/a.htm becomes /help/b.htm, which goes to OpenAddress
  // as a plain path.
  connect(WebBrowser1, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    const QUrl resolved = WebBrowser1->source().resolved(url);
    OpenAddress(pendrel::platform::FromQtPath(resolved.isLocalFile() ? resolved.toLocalFile()
                                                                     : resolved.toString()));
  });
}

void TWW_Html_Help::OpenAddress(const std::string& address) {
  const QString file = LocalFileOf(address);
  if (file.isEmpty()) {
    pendrel::platform::OpenDocument(address);
    return;
  }
  // The source set here is also the base for resolving the links of the page, hence the absolute
  // path.
  WebBrowser1->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
}

void TWW_Html_Help::OkClick() {
  OpenAddress(FromQt(Edit1->text()));
}

void TWW_Html_Help::closeEvent(QCloseEvent* event) {
  // isHidden tells whether the panel itself was hidden, whatever the state of the window. Without
  // this test, closing a viewer that never offered the box would overwrite the stored choice with
  // an unchecked one.
  if (!Panel1->isHidden()) {
    pendrel::TSpecIniFile ini(HelpIniPath());
    ini.WriteBool("OPTIONS", "CheckBox1", CheckBox1->isChecked());
  }
  TForm::closeEvent(event);
}

TDHTML_PrintTable::TDHTML_PrintTable(QWidget* parent) : TForm(parent, Qt::Dialog) {
  setWindowTitle(ToQt(pendrel::platform::Cp1251(u8"HTML-документ")));
  setFont(QApplication::font());
  resize(340, 150);
  auto* layout = new QVBoxLayout(this);
  RadioButton1 = new QRadioButton(ToQt(pendrel::platform::Cp1251(u8"Создать HTML-файл")), this);
  RadioButton1->setObjectName("RadioButton1");
  RadioButton2 = new QRadioButton(
      ToQt(pendrel::platform::Cp1251(u8"Создать HTML-файл и запустить браузер")), this);
  RadioButton2->setObjectName("RadioButton2");
  // The two buttons share a parent and so exclude each other; ExportHtml therefore needs to ask
  // just this one.
  RadioButton2->setChecked(true);
  layout->addWidget(RadioButton1);
  layout->addWidget(RadioButton2);
  layout->addLayout(pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2));
}

namespace pendrel {

// The section and key must match those in closeEvent. ShowHtmlHelp does not consult this state, so
// a caller that wants to respect it asks before showing the viewer.
bool HelpDontShowAgain() {
  const TSpecIniFile ini(HelpIniPath());
  return ini.ReadBool("OPTIONS", "CheckBox1", false);
}

TWW_Html_Help* ShowHtmlHelp(const std::string& address, bool show_dont_show_again, int mode) {
  if (mode == 0) {
    if (!platform::OpenDocument(address)) platform::MessageBox("Can\"t get URL: " + address);
    return nullptr;
  }
  if (mode != 1) return nullptr;
  // Settled before a viewer is created, so an address for the desktop leaves no empty window
  // behind and the caller gets null.
  if (LocalFileOf(address).isEmpty()) {
    if (!platform::OpenDocument(address)) platform::MessageBox("Can\"t get URL: " + address);
    return nullptr;
  }
  auto* viewer = new TWW_Html_Help();
  viewer->Edit1->setText(platform::ToQt(address));
  viewer->StartAddress = address;
  viewer->OpenAddress(address);
  // Set on both paths, since closeEvent later reads the panel's hidden state to decide whether to
  // store the choice.
  viewer->Panel1->setVisible(show_dont_show_again);
  viewer->show();
  return viewer;
}

namespace {

// Common course of both exports. `write` gets the final file name and is called once, after both
// dialogs were accepted; a cancel in either returns false with nothing written.
bool ExportHtml(const std::function<bool(const std::string&)>& write) {
  TDHTML_PrintTable dialog;
  PlaceNearCursor(dialog, true, true);
  if (platform::ExecModal(dialog) != platform::mrOk) return false;
  const bool open = dialog.RadioButton2->isChecked();
  const std::optional<std::string> chosen =
      platform::SaveFileDialog("HTML File", ProgramFilePath(""), "HTML File (*.htm)");
  if (!chosen || chosen->empty()) return false;
  const QFileInfo info(platform::ToQt(*chosen));
  // The last suffix is replaced by ".htm" or, where there is none, added: "prices.2.html" becomes
  // "prices.2.htm" and "table" becomes "table.htm".
  const std::string file =
      platform::FromQtPath(info.path() + "/" + info.completeBaseName() + ".htm");
  if (!write(file)) {
    platform::MessageBox("The file " + file + " could not be written.");
    return false;
  }
  for (int i = 0; i < 3; ++i) ProcessPendingMessages();
  // The export counts as done once the file is written: if the desktop cannot open it,
  // ShowHtmlHelp reports that and the result is still true.
  if (open) ShowHtmlHelp(file, false, 0);
  return true;
}

}  // namespace

bool ExportTableHtml(QTableWidget& grid) {
  // Capturing the grid by reference is enough because ExportHtml calls the writer before it
  // returns and does not keep it.
  return ExportHtml([&grid](const std::string& file) { return WriteTableHtml(grid, file); });
}

bool ExportListBoxHtml(QListWidget& list) {
  return ExportHtml([&list](const std::string& file) { return WriteListBoxHtmlFile(list, file); });
}

}  // namespace pendrel
