#pragma once
// Three controls of the technique settings: a flat speed button that repeats
// its click while held down, the status cell strip of one technique object
// ("Use", "No Asp", "No Use") and the strip of scanning switches of one
// technique. Repeats run on the platform clock (platform/timers.h).
#include <QAbstractButton>
#include <QCheckBox>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <string>

class QLabel;

namespace pendrel::platform {
class TTimer;
}

// A flat button with a one-line caption (code page 1251; a glyph-font
// caption is drawn through the glyph layer). With AllowTimer, holding it down
// clicks it 400 ms after the press, then every 100 ms, and once more on
// release.
class TTimerSpeedButton : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int kFirstRepeatMs = 400;
  static constexpr int kRepeatMs = 100;

  explicit TTimerSpeedButton(QWidget* parent = nullptr);

  void SetCaption(const std::string& caption);
  std::string Caption() const { return caption_; }
  // 0x00BBGGRR, as the program's colours.
  void SetFontColor(std::uint32_t color);
  std::uint32_t FontColor() const { return font_color_; }

  // The two switches of the button's state.
  bool FocusRect = false;   // a focus rectangle 3 pixels inside
  bool AllowTimer = false;  // repeat while held

  // Null until the first press with AllowTimer.
  pendrel::platform::TTimer* RepeatTimer = nullptr;

  QSize sizeHint() const override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Repeat();

  std::string caption_;
  std::uint32_t font_color_ = 0;
  bool captured_ = false;  // pressed and not yet released
};

// A check box whose text may be in the glyph font.
class TGlyphCheckBox : public QCheckBox {
  Q_OBJECT

 public:
  explicit TGlyphCheckBox(QWidget* parent = nullptr);
  void SetCaption(const std::string& caption);  // 1251
  std::string Caption() const { return caption_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string caption_;
};

// The status of one technique object: a star button, a label with the
// object's name and three cells, the one of the current status in red.
class TObjStatusButton : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMinWidth = 210;
  static constexpr int kStarWidth = 38;
  static constexpr int kMaxCaption = 36;

  explicit TObjStatusButton(QWidget* parent = nullptr);

  // 1 use (Cell1), 9 no aspects (Cell2), 0 no use (Cell3); other values mark
  // no cell.
  std::uint8_t Status() const { return status_; }
  void SetStatus(std::uint8_t status);
  std::string Caption() const { return caption_; }
  // Kept to its first 36 characters.
  void SetCaption(const std::string& caption);
  // Moves and sizes the control; the width is at least 210.
  void SetBounds(int left, int top, int width, int height);

  // Receives the keyboard focus when a cell is pressed (may be null).
  QPointer<QWidget> FocusControl;
  int LabelWidth = 69;

  TTimerSpeedButton* StarButton;
  QLabel* Label;
  TTimerSpeedButton* Cell1;
  TTimerSpeedButton* Cell2;
  TTimerSpeedButton* Cell3;
  TTimerSpeedButton* FocusedCell;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void LayOut();
  // The cells' and the label's fonts, made smaller where their texts would
  // not fit their width.
  void FitFonts();
  void UpdateCaptions();
  void CellPressed(TTimerSpeedButton* cell);
  void SetFocusedCell(TTimerSpeedButton* cell);

  std::uint8_t status_ = 0;
  std::string caption_;
};

// The scanning switches of one technique: a check box with the panel's
// caption, the objects, aspects and orb buttons and eight check boxes for the
// kinds of promissor tests.
class TRaswStatus : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kScanWidth = 290;
  static constexpr int kButtonWidth = 32;
  static constexpr int kMaxCaption = 50;

  explicit TRaswStatus(QWidget* parent = nullptr);

  bool UseScanning() const;
  void SetUseScanning(bool on);
  bool UsePromisRadix() const;
  void SetUsePromisRadix(bool on);
  bool UsePromisPromis() const;
  void SetUsePromisPromis(bool on);
  bool UsePromisStar() const;
  void SetUsePromisStar(bool on);
  bool UsePromisInSign() const;
  void SetUsePromisInSign(bool on);
  bool UsePromisInHouse() const;
  void SetUsePromisInHouse(bool on);
  bool UsePromisChangeDirection() const;
  void SetUsePromisChangeDirection(bool on);
  bool UsePromisIngressDeg() const;
  void SetUsePromisIngressDeg(bool on);
  bool UsePromisIngressLunar() const;
  void SetUsePromisIngressLunar(bool on);
  bool EnabledRadixPromissor() const;
  void SetEnabledRadixPromissor(bool on);

  std::string Caption() const { return caption_; }
  // Kept to its first 50 characters; shown as the scanning box's text.
  void SetCaption(const std::string& caption);

  // Sets the caption and the owner's item index, and shows or hides the
  // objects and aspects buttons and the promissor boxes, radix box last. The
  // orb button and the scanning box keep their visibility.
  void Configure(const std::string& caption, std::uint8_t owner_index, bool obj_button,
                 bool asp_button, bool promis, bool star, bool sign, bool house, bool direction,
                 bool ingress_deg, bool ingress_lunar, bool radix);

  // Published for the settings windows but not kept: reads 0, writes nothing.
  std::uint8_t Status() const { return 0; }
  void SetStatus(std::uint8_t) {}

  void SetBounds(int left, int top, int width, int height);

  // Fired with the panel when the matching button is clicked.
  std::function<void(TRaswStatus*)> OnObjClick;
  std::function<void(TRaswStatus*)> OnAspClick;
  std::function<void(TRaswStatus*)> OnOrbClick;

  int ScanNum = 0;
  // The owner that lays out one panel per item stores the item's index here.
  std::uint8_t OwnerIndex = 1;
  QPointer<QWidget> FocusControl;

  QCheckBox* ScanBox;
  TTimerSpeedButton* ObjButton;
  TTimerSpeedButton* AspButton;
  TTimerSpeedButton* OrbButton;
  TGlyphCheckBox* RadixBox;
  TGlyphCheckBox* PromisBox;
  TGlyphCheckBox* StarBox;
  TGlyphCheckBox* SignBox;
  TGlyphCheckBox* HouseBox;
  TGlyphCheckBox* DirectionBox;
  TGlyphCheckBox* IngressDegBox;
  TGlyphCheckBox* IngressLunarBox;
  QWidget* FocusedControl;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayOut();

  std::string caption_;
};
