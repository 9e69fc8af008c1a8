#pragma once
// Four rhombus-shaped arrow buttons in a cross (up, left, down, right) on a
// square control. A button fires its signal once when pressed, by the mouse
// or by an arrow key, and shows itself pressed until the matching release;
// holding a key down fires once only. Points near the two diagonals belong
// to no button, so a click between two rhombi never moves anything.
// The control is TEnhRombButtons.
#include <QWidget>

class TEnhRombButtons : public QWidget {
  Q_OBJECT
 public:
  enum TEnhRombButtonPressed { erbNone, erbUp, erbLeft, erbDown, erbRight };

  explicit TEnhRombButtons(QWidget* parent = nullptr);

  bool DrawContur() const { return draw_contur_; }
  void SetDrawContur(bool value);
  // The gap between the rhombi in pixels, kept between 2 and width / 6.
  int ButtonSpace() const { return button_space_; }
  void SetButtonSpace(int value);
  bool FullPression() const { return full_pression_; }
  void SetFullPression(bool value);
  bool WithArrows() const { return with_arrows_; }
  void SetWithArrows(bool value);
  bool SignalFocus() const { return signal_focus_; }
  void SetSignalFocus(bool value) { signal_focus_ = value; }
  // The button shown pressed. Setting it fires no signal.
  TEnhRombButtonPressed ButtonDown() const { return button_down_; }
  void SetButtonDown(TEnhRombButtonPressed value);
  // With a tab stop the control also takes the focus by the Tab key.
  void SetTabStop(bool value);

  // The button under the point, erbNone near a diagonal or outside every
  // rhombus.
  TEnhRombButtonPressed ButtonAt(QPoint point) const;

  QSize sizeHint() const override { return {99, 99}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return width; }

 signals:
  void OnUpClick();
  void OnLeftClick();
  void OnDownClick();
  void OnRightClick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;

 private:
  struct Layout {
    int a, b;
    QPoint corner[5];  // top-left of each button's bounding box, 1..4
  };
  Layout ComputeLayout() const;
  void Press(TEnhRombButtonPressed button);

  bool draw_contur_ = true;
  int button_space_ = 2;
  bool full_pression_ = true;
  bool with_arrows_ = true;
  bool signal_focus_ = true;
  TEnhRombButtonPressed button_down_ = erbNone;
  int pressing_key_ = 0;
};
