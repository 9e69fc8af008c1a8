#pragma once
// The base windows. Most windows derive from TQoraFontForm or from one of the
// four classes after it, which add nothing but their place in the hierarchy.
// A TQoraFontForm
//   - comes back with the size the user last gave it: "FormSize.ini" keeps
//     one width and height per window class, read when the window is first
//     shown and written when it is destroyed, except while it is maximized;
//   - answers message 1433: 100 returns it to its design size (the size its
//     constructor gave it), any other value re-reads the kept size;
//   - draws list boxes, combo boxes and check-list boxes whose font is the
//     glyph font "QoraFont" item by item through the glyph layer, so that
//     astrological symbols show in them.
//
// A window written on it (the pattern every window follows):
//
//   class TWW_Example : public TAjustXYForm {
//     Q_OBJECT
//    public:
//     explicit TWW_Example(QWidget* parent = nullptr) : TAjustXYForm(parent) {
//       setWindowTitle("Example");
//       resize(420, 260);                  // the design size
//       NumInp1 = new TNumInp(this);       // member and objectName alike
//       NumInp1->setObjectName("NumInp1");
//       ...
//       TSpecIniFile ini(SettingsFile());  // its own settings file
//       ini.ReadControls("OPTIONS", {NumInp1, HEditMask1});
//     }
//     ~TWW_Example() override {
//       TSpecIniFile ini(SettingsFile());
//       ini.WriteControls("OPTIONS", {NumInp1, HEditMask1});
//     }
//     static std::string SettingsFile() { return ProgramFilePath("") + "WW_Example.ini"; }
//     bool UserMessage(int message, std::intptr_t a, std::intptr_t b) override {
//       if (message == ...) { ...; return true; }
//       return TAjustXYForm::UserMessage(message, a, b);  // 1433 and the rest
//     }
//     TNumInp* NumInp1;
//     THEditMask* HEditMask1;
//   };
#include <QRect>
#include <cstdint>
#include <string>

#include "platform/forms.h"

class QPainter;
class QShowEvent;

class TQoraFontForm : public TForm {
  Q_OBJECT

 public:
  // The message by which the main window's size commands reach every window.
  static constexpr int kChangeFormSizeMessage = 1433;

  explicit TQoraFontForm(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);
  ~TQoraFontForm() override;

  // The size the window's constructor gave it, taken before any kept size is
  // applied.
  int DesignWidth() const { return design_width_; }
  int DesignHeight() const { return design_height_; }
  // 0 from construction; the model windows give it its meaning (their
  // keep-open mark, which a creator may set before the first show).
  int DescendantState = 0;

  // Derived windows pass the messages they do not know on to this one.
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;
  // Message 1433: wparam 100 gives the design size back, any other value
  // reads the kept size again; a maximized, minimized or full-screen window
  // keeps its state and size.
  void F_Trader_Change_Form_Size(std::intptr_t wparam);
  // Draws item `index` of a glyph-font list box, combo box or check-list box
  // into `rect`. `selected` covers the selected and the focused item.
  void ListBox1DrawItem(QWidget* control, QPainter& painter, int index, const QRect& rect,
                        bool selected, bool focused);

  // Runs the steps of creation once: takes the design size, applies the kept
  // size unless the window is maximized, and hands the glyph-font lists to
  // the item drawing. Called when the window is first shown (the derived
  // constructor has built the controls by then), or by the first message.
  void FinishCreate();
  bool Created() const { return created_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void AttachGlyphLists();

  int design_width_ = 0;
  int design_height_ = 0;
  bool created_ = false;
  // The window's own class, kept for the base destructor, where only the
  // base class is left.
  std::string class_name_;
};

class TAjustXForm : public TQoraFontForm {
  Q_OBJECT
 public:
  using TQoraFontForm::TQoraFontForm;
};

class TAjustYForm : public TQoraFontForm {
  Q_OBJECT
 public:
  using TQoraFontForm::TQoraFontForm;
};

class TAjustXYForm : public TQoraFontForm {
  Q_OBJECT
 public:
  using TQoraFontForm::TQoraFontForm;
};

class TAjustXYAutoSaveForm : public TQoraFontForm {
  Q_OBJECT
 public:
  using TQoraFontForm::TQoraFontForm;
};
