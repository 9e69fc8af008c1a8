/*
 * Lets the user view and change the program-wide location of the computer, held in Program()'s
 * ComputerLocation fields. The constructor builds the controls and ends with LoadLocation, which
 * copies the fields in; OK runs AcceptLocation, which copies them back, while Cancel leaves the
 * fields as they were. Signed numbers are split between a mask edit for the size and a radio pair
 * for the sign, with N and E as the positive sides. ShowComputerLocation runs the window modally
 * and ignores its result, because AcceptLocation has by then written the fields itself.
 */
#include "astrology/ui/chart_data/computer_location_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <string>

#include "astro_kernel/atlas/atlas_towns.h"
#include "astro_kernel/ui/towns_dialog.h"
#include "astrology/chart_data/chart_data_fields.h"
#include "astrology/ui/chart_data/chart_data_controls.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/window_services.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

TD_Computer_Location::TD_Computer_Location(QWidget* parent) : TForm(parent, Qt::Dialog) {
  using namespace pendrel;
  setObjectName("TD_Computer_Location");
  setWindowTitle(RussianText(u8"Месторасположение компьютера"));

  Label1 = NewNamedLabel(this, "Label1", RussianText(u8"Широта"));
  LatEdit = NewMaskEdit(this, "LatEdit", TEditMaskType::L90);
  RadioN = NewRadioButton(this, "RadioN", "N");
  RadioS = NewRadioButton(this, "RadioS", "S");
  QGroupBox* lat_pair = NewRadioPair(this, "GroupBox1", RadioN, RadioS);
  Label2 = NewNamedLabel(this, "Label2", RussianText(u8"Долгота"));
  LongEdit = NewMaskEdit(this, "LongEdit", TEditMaskType::L180);
  RadioE = NewRadioButton(this, "RadioE", "E");
  RadioW = NewRadioButton(this, "RadioW", "W");
  QGroupBox* long_pair = NewRadioPair(this, "GroupBox2", RadioE, RadioW);
  Label3 = NewNamedLabel(this, "Label3", RussianText(u8"Временная зона"));
  GreenEdit = NewMaskEdit(this, "GreenEdit", TEditMaskType::H24);
  RadioButton1 = NewRadioButton(this, "RadioButton1", "E");
  RadioButton2 = NewRadioButton(this, "RadioButton2", "W");
  QGroupBox* zone_pair = NewRadioPair(this, "GroupBox3", RadioButton1, RadioButton2);
  Label4 = NewNamedLabel(this, "Label4", RussianText(u8"Место"));
  PlaceEdit = new QLineEdit(this);
  PlaceEdit->setObjectName("PlaceEdit");
  PlaceEdit->setMaxLength(static_cast<int>(kChartDataPlaceMax));
  BitBtn3 = NewNamedButton(this, "BitBtn3", RussianText(u8"Атлас"));
  BitBtn3->setToolTip("Atlas");

  auto* grid = new QGridLayout(this);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(LatEdit, 0, 1);
  grid->addWidget(lat_pair, 0, 2);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(LongEdit, 1, 1);
  grid->addWidget(long_pair, 1, 2);
  grid->addWidget(Label3, 2, 0);
  grid->addWidget(GreenEdit, 2, 1);
  grid->addWidget(zone_pair, 2, 2);
  grid->addWidget(Label4, 3, 0);
  grid->addWidget(PlaceEdit, 3, 1, 1, 2);
  grid->addWidget(BitBtn3, 4, 0);
  BitBtn1 = NewNamedButton(this, "BitBtn1", "OK");
  BitBtn1->setDefault(true);
  BitBtn2 = NewNamedButton(this, "BitBtn2", RussianText(u8"Отмена"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  grid->addLayout(buttons, 5, 0, 1, 3);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { AcceptLocation(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { Finish(platform::mrCancel); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  // This fills the edits, radios and atlas button, so it has to come after they are created.
  LoadLocation();
}

void TD_Computer_Location::LoadLocation() {
  const pendrel::ProgramFlags& p = pendrel::Program();
  LatEdit->SetValue(std::fabs(p.ComputerLocationLatitude));
  (p.ComputerLocationLatitude > 0 ? RadioN : RadioS)->setChecked(true);
  LongEdit->SetValue(std::fabs(p.ComputerLocationLongitude));
  (p.ComputerLocationLongitude > 0 ? RadioE : RadioW)->setChecked(true);
  PlaceEdit->setText(ToQt(p.ComputerLocationPlace));
  (p.ComputerLocationZone >= 0 ? RadioButton1 : RadioButton2)->setChecked(true);
  GreenEdit->SetValue(std::fabs(p.ComputerLocationZone));
  BitBtn3->setEnabled(pendrel::AtlasIndexExists());
  setProperty("modalResult", pendrel::platform::mrNone);
}

void TD_Computer_Location::AcceptLocation() {
  using pendrel::SignedSize;
  // Text still being typed has to be taken over before Value() is read below.
  for (THEditMask* edit : {LatEdit, LongEdit, GreenEdit}) edit->AcceptInput();
  pendrel::ProgramFlags& p = pendrel::Program();
  // SignedSize joins size and side again, the reverse of LoadLocation: 3.5 with RadioButton2
  // checked goes back as -3.5.
  p.ComputerLocationZone = SignedSize(GreenEdit->Value(), RadioButton1->isChecked());
  p.ComputerLocationLatitude = SignedSize(LatEdit->Value(), RadioN->isChecked());
  p.ComputerLocationLongitude = SignedSize(LongEdit->Value(), RadioE->isChecked());
  p.ComputerLocationPlace =
      pendrel::LeftShort(FromQt(PlaceEdit->text()), pendrel::kChartDataPlaceMax);
  Finish(pendrel::platform::mrOk);
}

void TD_Computer_Location::BitBtn3Click() {
  const QFont shown = font();
  std::string name;
  // kMissing marks what the atlas does not supply; 0 would not do, being a real coordinate and a
  // real zone.
  double zone = pendrel::kMissing, latitude = pendrel::kMissing, longitude = pendrel::kMissing;
  // The order is zone, longitude, latitude. These are doubles alike, so a swap would compile
  // without a word.
  if (!pendrel::SelectTownFromAtlas(&shown, "", name, Moment, zone, longitude, latitude,
                                    static_cast<int>(pendrel::kShortStringMax)))
    return;
  // The test comes before the first control is touched, so a refused town leaves the old entry
  // whole.
  if (name.empty() || pendrel::IsMissing(latitude) || pendrel::IsMissing(longitude)) return;
  LatEdit->SetValue(std::fabs(latitude));
  (latitude > 0 ? RadioN : RadioS)->setChecked(true);
  LongEdit->SetValue(std::fabs(longitude));
  (longitude > 0 ? RadioE : RadioW)->setChecked(true);
  PlaceEdit->setText(ToQt(name));
  // A town without a zone keeps the zone already shown.
  if (!pendrel::IsMissing(zone)) {
    (zone >= 0 ? RadioButton1 : RadioButton2)->setChecked(true);
    GreenEdit->SetValue(std::fabs(zone));
  }
}

int TD_Computer_Location::Result() const {
  return property("modalResult").toInt();
}

void TD_Computer_Location::Finish(int result) {
  // The result is stored before the window hides, so that it is in place when the modal run ends.
  setProperty("modalResult", result);
  hide();
}

namespace pendrel {

void ShowComputerLocation(double moment) {
  TD_Computer_Location form(QApplication::activeWindow());
  form.setFont(ChartDataFont());
  // The constructor does not use Moment; BitBtn3Click reads it first, so setting it before
  // ExecModal is early enough.
  form.Moment = moment;
  // The font decides the size and the size decides the position, hence this order.
  form.adjustSize();
  PlaceNearCursor(form, true, true);
  platform::ExecModal(form);
}

}  // namespace pendrel
