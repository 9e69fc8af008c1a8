/*
 * Shows one unreadable import line in a modal window and returns the user's answer as 0, 1 or 2;
 * it also fills the hooks through which the loaders and the export reach the price dialogs. Each
 * button passes its number to Finish, which stores it in Result and ends the modal run, and
 * ShowLineError then reads Result. RegisterPriceDialogs has to run before those hooks are called.
 */
#include "price/ui/line_error_dialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/files/text_price_files.h"
#include "price/files/www_export.h"
#include "price/source/data_source.h"
#include "price/ui/download_dialog.h"
#include "price/ui/market_dialogs.h"

using pendrel::platform::Cp1251;
using pendrel::platform::ToQt;

TFF_Err::TFF_Err(QWidget* parent) : TForm(parent, Qt::Dialog) {
  setObjectName("FF_Err");
  setWindowTitle("Error");
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  BitBtn1 = new QPushButton("Exit", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn2 = new QPushButton("Ignore", this);
  BitBtn2->setObjectName("BitBtn2");
  BitBtn3 = new QPushButton("Ignore All", this);
  BitBtn3->setObjectName("BitBtn3");
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1, 1);
  layout->addLayout(buttons);
  resize(480, 140);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { Finish(0); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { Finish(1); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { Finish(2); });
}

void TFF_Err::showEvent(QShowEvent* event) {
  BitBtn1->setText(ToQt(Cp1251(u8"Отмена")));
  BitBtn2->setText(ToQt(Cp1251(u8"Игнорировать")));
  BitBtn3->setText(ToQt(Cp1251(u8"Игнорировать все")));
  // Clears an answer left from an earlier showing, so that a form shown twice starts again at
  // stop.
  Result = 0;
  TForm::showEvent(event);
}

void TFF_Err::Finish(std::int32_t result) {
  // All three buttons end with mrOk, so Exit is told apart from the others only by Result being 0.
  Result = result;
  setProperty("modalResult", pendrel::platform::mrOk);
  hide();
}

namespace pendrel {

std::int32_t ShowLineError(const std::string& line, std::int32_t line_number, const QFont* font) {
  TFF_Err form;
  if (font != nullptr) form.setFont(*font);
  form.setWindowTitle(ToQt(Cp1251(u8"Ошибка в строке номер ") + std::to_string(line_number)));
  form.Label1->setText(ToQt(line));
  if (const QScreen* screen = form.screen()) {
    const QRect r = screen->availableGeometry();
    // The form's own centre is subtracted to get its top left corner: on a 1920 x 1040 area at the
    // origin, a 480 x 140 form goes to (959 - 239, 519 - 69) = (720, 450).
    form.move(r.center() - form.rect().center());
  }
  // The result the buttons set; any other way out counts as stop.
  form.Result = 0;
  if (platform::ExecModal(form) != platform::mrOk) return 0;
  return form.Result;
}

void RegisterPriceDialogs() {
  LineErrorDialog() = [](const std::string& line, std::int32_t number) {
    return ShowLineError(line, number);
  };
  PriceDialogs().AskMarketLocation = [](TMarketLocationQuery& query) {
    // The four values are filled by position, so their order must match the declaration of
    // TMarketLocation. They go back into the query only after OK; the zone is passed by reference
    // and updated by EditMarketLocation itself.
    TMarketLocation location{query.TradingStart, query.ZoneOffset, query.Latitude, query.Longitude};
    if (!EditMarketLocation(location, query.Zone, query.DailyData)) return false;
    query.TradingStart = location.TradingStart;
    query.ZoneOffset = location.ZoneOffset;
    query.Latitude = location.Latitude;
    query.Longitude = location.Longitude;
    return true;
  };
  // The export lets the event loop run as it goes.
  WwwExportWriter() = [](const TTime_Set& history, const std::string& path, double step) {
    return TInstrument::WriteWWWFile(
        path, history, [](std::int32_t) { QCoreApplication::processEvents(); }, step);
  };
}

}  // namespace pendrel
