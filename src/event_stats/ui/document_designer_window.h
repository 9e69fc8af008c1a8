#pragma once
// 'ZezudUvovuv Document Designer' RUR_S16: for the main window's logical
// model, when each of its items holds (the result list and the date list of
// TDateListBuilder), a preview of the chosen item's curve and a document of
// all items, the logical condition and the data set above a common time
// axis. Both pictures go to a BMP file of a chosen size, the clipboard or
// the printer; the date list of ALL CULMINATIONS goes to a calendar file.
// The main window's "Document" button opens a new one each time
// (RegisterDocumentDesignerWindow registers the class).
#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "event_stats/ui/document_drawing.h"
#include "event_stats/zezuduvovuv/date_list.h"
#include "foundation/ui/base_forms.h"
#include "platform/canvas.h"
#include "shell/ui/window_registry.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class TLongEditMask;

namespace pendrel {
class TFindDynamic;
class TFlickerFreePaintBox;
class TPrice_Ev_TTime_Set;
class TProgressBarRef;
class TProgramTableProgress;
}  // namespace pendrel

class RUR_S16 : public TQoraFontForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT

 public:
  explicit RUR_S16(QWidget* parent = nullptr);
  ~RUR_S16() override;

  // The per-bar table, the price-event source, the logical model and its
  // name (the text of the main window's formula box), and the calendar-only
  // switch (hand-over mode 100).
  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;

  bool CalendarOnly = false;
  pendrel::TFindDynamic* Dynamic = nullptr;
  pendrel::TPrice_Ev_TTime_Set* PriceEvents = nullptr;
  const pendrel::TEventsList* Model = nullptr;
  std::string ModelName;
  bool HasYesNoEvents = false;

  // The item chosen when the lists were last built, and the lists.
  std::int32_t CurrentIndex() const { return builder_ ? builder_->CurrentIndex : 0; }
  const pendrel::TQoraDoubleAndStringList* DateList() const {
    return builder_ ? &builder_->DateList : nullptr;
  }
  // From showing to closing.
  const QImage* Picture() const { return picture_.get(); }

  QLabel* Label1;
  QComboBox* ComboBox1;  // the logical items
  QProgressBar* ProgressBar1;
  pendrel::TFlickerFreePaintBox* PaintBox1;  // the preview
  QListWidget* Memo1;                        // the result list
  QPushButton* BitBtn10;                     // 'Report'
  QPushButton* BitBtn2;                      // 'Print' the list
  QPushButton* BitBtn9;                      // 'Save to File ALL'
  QComboBox* ComboBox2;                      // 'With astro glyphs', 'As text'
  QPushButton* BitBtn1;                      // 'OK'
  QLabel* Panel7;                            // the count
  QLabel* Label3;
  TLongEditMask* LongEditMask1;  // preview width
  QLabel* Label4;
  TLongEditMask* LongEditMask2;  // preview height
  QPushButton* BitBtn3;          // preview 'Make BMP File'
  QPushButton* BitBtn7;          // preview '->Clipboard'
  QPushButton* BitBtn4;          // preview 'Print'
  QLabel* Label2;
  pendrel::TFlickerFreePaintBox* PaintBox2;  // the document
  QLabel* Label5;
  TLongEditMask* LongEditMask3;  // document width
  QLabel* Label6;
  TLongEditMask* LongEditMask4;  // document height
  QPushButton* BitBtn5;          // document 'Make BMP File'
  QPushButton* BitBtn8;          // document '->Clipboard'
  QPushButton* BitBtn6;          // document 'Print'
  QCheckBox* CheckBox1;          // 'Logical Items'
  QCheckBox* CheckBox2;          // 'Logical Condition'
  QCheckBox* CheckBox3;          // 'Data Set'
  QMenu* PopupMenu2;
  QAction* HTMLfile1;       // 'Text file'
  QAction* Excelfile1;      // 'Excel file'
  QAction* SCalendarfile1;  // 'PD Calendar file'

  void FormShow();
  // Recomputes the lists for the chosen item, repaints the preview and
  // offers the calendar file only for ALL CULMINATIONS ('OK' too).
  void ComboBox1Click();
  void BuildDateList();
  void CheckBox1Click();
  void BitBtn10Click();
  void FormClose();
  // The calendar file of the date list ('PD Calendar file').
  void SCalendarfile1Click();
  // 'Print' beside the list: the result list on the program's printer in
  // the glyph font, 10 points, no dialog.
  void BitBtn2Click();
  // 'Save to File ALL': every item chosen in turn and its lines appended
  // to one text file; the last item stays chosen.
  void BitBtn9Click();
  // 'Text file': the result list with a tab for its first five blanks.
  void HTMLfile1Click();
  // 'Excel file': the date list as a new sheet handed to the desktop's
  // spreadsheet program; the glyph font on the event column with 'With
  // astro glyphs'.
  void Excelfile1Click();

  // What the paint boxes, pictures and printed pages are drawn from.
  pendrel::TDocumentView View() const;
  void PaintBox1Paint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& r);
  void PaintBox2Paint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& r);

  using TPainter = std::function<void(pendrel::platform::TCanvas&, const pendrel::TRect&)>;
  // The picture W x H on white, as the painter draws it; false when it
  // cannot be made.
  bool PaintPicture(std::int32_t width, std::int32_t height, const TPainter& paint);
  // Into the BMP file chosen in the dialog, under the name as typed.
  void SavePicture(std::int32_t width, std::int32_t height, const TPainter& paint);
  void CopyPicture(std::int32_t width, std::int32_t height, const TPainter& paint);
  // On the program's printer, into 5..95 per cent of the page; no dialog.
  void PrintPicture(const TPainter& paint);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The size boxes and the three buttons of one picture, wired to `paint`.
  struct TPictureControlNames {
    const char *WidthLabel, *Width, *HeightLabel, *Height, *Bmp, *Clipboard, *Print;
  };
  struct TPictureControls {
    QLabel** WidthLabel;
    TLongEditMask** Width;
    QLabel** HeightLabel;
    TLongEditMask** Height;
    QPushButton** Bmp;
    QPushButton** Clipboard;
    QPushButton** Print;
  };
  QGridLayout* BuildPictureControls(const TPictureControlNames& names, TPictureControls& c,
                                    const TPainter& paint);
  void BuildItemsRow();
  void BuildPreviewBox();
  void BuildListBox();
  void BuildDocumentBox();
  void SetRussianCaptions();
  void ShowBuiltLists();

  std::unique_ptr<pendrel::TDateListBuilder> builder_;
  std::unique_ptr<pendrel::TProgramTableProgress> progress_;
  std::unique_ptr<pendrel::TProgressBarRef> sort_progress_;
  std::unique_ptr<QImage> picture_;
};

namespace pendrel {

// The hand-over mode of the calendar-only opening.
inline constexpr std::int32_t kCalendarOnlyMode = 100;

void RegisterDocumentDesignerWindow();

}  // namespace pendrel
