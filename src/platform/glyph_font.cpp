/*
 * Turns one-byte glyph codes into something Qt can draw, through a 256-entry table that maps a
 * code to a Unicode character, a short label or nothing. There are two ways out of that table:
 * painting and measuring go code by code and choose a font for each piece, while controls get one
 * Unicode string and a font with the backing families appended. The font database is asked which
 * backing family has a character, and the answers and measured sizes are cached. At startup
 * EnsureGlyphFont checks that the backing families are there.
 */
#include "platform/glyph_font.h"

#include <QAbstractButton>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QPainter>
#include <QRawFont>
#include <QScreen>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"

namespace pendrel::platform {
namespace {

using Kind = GlyphDrawing::Kind;

// The fonts behind the glyph font, in the order they are tried, with the
// Debian package that brings each.
struct BackingFont {
  const char* family;
  const char* package;
};
// The order matters beyond lookup: the first family also sets the baseline and line height, draws
// the labels and stands in when no family has a character, and SetGlyphCaption takes the last one
// in a control's font as the sign that the font is already extended.
constexpr BackingFont kBackingFonts[] = {{"DejaVu Sans", "fonts-dejavu-core"},
                                         {"Symbola", "fonts-symbola"}};

constexpr GlyphDrawing Char(char32_t cp) {
  return {Kind::kCharacter, cp, ""};
}
constexpr GlyphDrawing Label(const char* text) {
  return {Kind::kLabel, 0, text};
}

// Symbols of objects 0..39 (Unicode character or our own label).
constexpr std::array<GlyphDrawing, 40> kObjectDrawings = {
    Char(U'\u2609'), Char(U'\u263D'), Char(U'\u263F'), Char(U'\u2640'), Char(U'\u2642'),
    Char(U'\u2643'), Char(U'\u2644'), Char(U'\u2645'), Char(U'\u2646'), Char(U'\u2647'),
    Char(U'\u26B7'), Char(U'\u26B3'), Char(U'\u26B5'), Char(U'\u26B4'), Char(U'\u26B6'),
    Label("E-"),     Label("E+"),     Label("Ln"),     Label("Asc"),    Label("2"),
    Label("3"),      Label("IC"),     Label("5"),      Label("6"),      Label("Dsc"),
    Label("8"),      Label("9"),      Label("MC"),     Label("11"),     Label("12"),
    Char(U'\u260A'), Char(U'\u260B'), Label("WM"),     Char(U'\u26B8'), Char(U'\u25C8'),
    Char(U'\u2297'), Char(U'\u2629'), Label("Pr"),     Label("Ep"),     Label("Vx")};

// Aspects 1..24: conjunction, sextile, square, trine, opposition,
// semi-sextile, quincunx, semi-square, sesquiquadrate; the minor ones by name.
constexpr std::array<GlyphDrawing, 24> kAspectDrawings = {
    Char(U'\u260C'), Char(U'\u26B9'), Char(U'\u25A1'), Char(U'\u25B3'), Char(U'\u260D'),
    Char(U'\u26BA'), Char(U'\u26BB'), Char(U'\u2220'), Char(U'\u26BC'), Label("Q"),
    Label("D"),      Label("bQ"),     Label("Td"),     Label("S7"),     Label("N"),
    Label("bN"),     Label("V"),      Label("100"),    Label("An"),     Label("cA"),
    Label("18"),     Char(U'\u2225'), Char(U'\u22D5'), Label("22")};

constexpr std::array<const char*, 8> kUranianLabels = {"Cu", "Ha", "Ze", "Kr",
                                                       "Ap", "Ad", "Vu", "Po"};

// Later assignments replace earlier ones, so the plain characters must be filled in first. Code
// 0xD5, for example, starts as its 1251 letter and ends as object 0, U+2609. Codes below 32 that
// no later step assigns keep the default kind and draw nothing.
std::array<GlyphDrawing, 256> BuildTable() {
  std::array<GlyphDrawing, 256> table{};
  // Every code first draws its own 1251 character: digits, letters, blanks,
  // punctuation and the degree sign look as usual.
  for (int code = 32; code < 256; ++code) {
    const char32_t cp = Cp1251ToUnicode(static_cast<unsigned char>(code));
    if (code != 0x7F && code != 0x98)
      table[code] = Char(cp);  // DEL and 0x98 (no character) draw nothing
  }
  for (std::size_t i = 0; i < kObjectGlyphCodes.size(); ++i)
    table[kObjectGlyphCodes[i]] = kObjectDrawings[i];
  // The twelve signs are consecutive in Unicode, so the index is the offset: index 0 puts U+2648
  // at code 0xC9, and index 11 puts U+2653 at code 0xD4.
  for (std::size_t i = 0; i < kSignGlyphCodes.size(); ++i)
    table[kSignGlyphCodes[i]] = Char(U'\u2648' + static_cast<char32_t>(i));
  for (std::size_t i = 0; i < kAspectGlyphCodes.size(); ++i)
    table[kAspectGlyphCodes[i]] = kAspectDrawings[i];
  table[kOtherAspectGlyphCode] = Char(U'\u2731');
  for (std::size_t i = 0; i < kUranianGlyphCodes.size(); ++i)
    table[kUranianGlyphCodes[i]] = Label(kUranianLabels[i]);
  table[kRetrogradeMark] = Char(U'\u211E');
  table[kUnselectedMark] = Char(U'\u25CB');
  table[kSelectedMark] = Char(U'\u25CF');
  table[kUpMark] = Char(U'\u2191');
  table[kDownMark] = Char(U'\u2193');
  table[kGradedMark] = Char(U'\u2208');
  table[kYesNoMark] = Char(U'\u2192');
  table[kFromMark] = Char(U'\u21C6');
  table[kTowardsMark] = Char(U'\u2194');
  table[kStarMark] = Char(U'\u2736');
  table[kAspectLineMark] = Char(U'\u25C6');
  return table;
}

const std::array<GlyphDrawing, 256>& Table() {
  static const std::array<GlyphDrawing, 256> table = BuildTable();
  return table;
}

// A font of `font`'s size and style in another family.
QFont InFamily(const QFont& font, const QString& family, qreal scale = 1.0) {
  QFont f(family);
  // A QFont is sized either in pixels or in points, and pixelSize is -1 when points are used, so
  // the size is scaled in the unit the font was given. A 13 pixel font at the label scale 0.62
  // gives 8.06, rounded to 8 pixels; a 10 point font gives 6.2 points. The lower bound of 1 keeps
  // the size valid for Qt.
  if (font.pixelSize() > 0)
    f.setPixelSize(std::max(1, qRound(font.pixelSize() * scale)));
  else
    f.setPointSizeF(std::max(1.0, font.pointSizeF() * scale));
  f.setBold(font.bold());
  f.setItalic(font.italic());
  f.setUnderline(font.underline());
  f.setStrikeOut(font.strikeOut());
  return f;
}

// Where a list item keeps the glyph codes it shows.
constexpr int kGlyphCodesRole = Qt::UserRole + 100;

// Labels stand in for symbols: smaller than the text around them so that a
// two- or three-letter name keeps about the width of a symbol.
constexpr qreal kLabelScale = 0.62;

// One code ready to draw. An empty text means the code draws nothing and takes no width.
struct Piece {
  QFont font;
  QString text;
};

// MeasureGlyphText and DrawGlyphText both get their font and text here, which keeps the measured
// width equal to the drawn one. A change to the scale or the spacing therefore belongs in this
// function, not in either caller.
Piece PieceFor(const QFont& font, unsigned char code) {
  const GlyphDrawing d = GlyphForCode(code);
  const QStringList& families = GlyphBackingFamilies();
  switch (d.kind) {
    case Kind::kCharacter: {
      QString family = BackingFamilyFor(d.code_point);
      // No backing family has the character, so the first one is named and Qt's own font
      // substitution decides what appears.
      if (family.isEmpty()) family = families.front();
      return {InFamily(font, family), QString::fromUcs4(&d.code_point, 1)};
    }
    case Kind::kLabel:
      // Thin spaces keep neighbouring labels apart.
      return {InFamily(font, families.front(), kLabelScale),
              QChar(0x2009) + QString::fromLatin1(d.label) + QChar(0x2009)};
    case Kind::kNothing:
      break;
  }
  return {font, QString()};
}

// The width of a text's pieces and the height of the first backing family.
QSizeF MeasureGlyphText(const QFont& font, std::string_view codes) {
  const QFont base = InFamily(font, GlyphBackingFamilies().front());
  qreal width = 0;
  for (char c : codes) {
    const Piece p = PieceFor(font, static_cast<unsigned char>(c));
    if (!p.text.isEmpty()) width += QFontMetricsF(p.font).horizontalAdvance(p.text);
  }
  // The height does not depend on the codes, so an empty text still has a full line height and
  // lines with different symbols come out equally tall.
  return {width, QFontMetricsF(base).height()};
}

}  // namespace

GlyphDrawing GlyphForCode(unsigned char code) {
  return Table()[code];
}

bool IsGlyphFontName(std::string_view family) {
  return QString::fromLatin1(family.data(), static_cast<qsizetype>(family.size()))
             .compare(QLatin1String(kGlyphFontName), Qt::CaseInsensitive) == 0;
}

const QStringList& GlyphBackingFamilies() {
  // Built in the order of kBackingFonts, so an index into this list is also an index into that
  // array; EnsureGlyphFont relies on it to find the package.
  static const QStringList families = [] {
    QStringList list;
    for (const BackingFont& font : kBackingFonts) list << QLatin1String(font.family);
    return list;
  }();
  return families;
}

QString BackingFamilyFor(char32_t code_point) {
  // An empty result is stored as well, so the font database is searched once per character even
  // when no family has it.
  static std::map<char32_t, QString> cache;
  if (auto it = cache.find(code_point); it != cache.end()) return it->second;
  QString found;
  for (const QString& family : GlyphBackingFamilies()) {
    if (!QFontDatabase::hasFamily(family)) continue;
    QFont f(family);
    f.setPixelSize(16);
    const QRawFont raw = QRawFont::fromFont(f);
    // The font database may hand back a substitute; only the family asked
    // for counts.
    if (raw.familyName().compare(family, Qt::CaseInsensitive) != 0) continue;
    if (QFontMetricsF(f).inFontUcs4(code_point)) {
      found = family;
      break;
    }
  }
  cache.emplace(code_point, found);
  return found;
}

QSizeF GlyphTextSize(const QFont& font, std::string_view codes) {
  // A code's backing family stays the one found first, so a text's size in
  // a font stays the same while the screen's resolution, which the fonts
  // are measured at, does: it is measured once. Labels measure the same few
  // texts in one or two fonts over and over.
  struct TMeasured {
    QFont font;
    std::map<std::string, QSizeF, std::less<>> sizes;
  };
  // Each thread has its own table, so no lock is needed.
  thread_local std::vector<TMeasured> measured;
  thread_local qreal measured_dpi = 0;
  const QScreen* screen = QGuiApplication::primaryScreen();
  const qreal dpi = screen != nullptr ? screen->logicalDotsPerInchY() : 0;
  // A changed resolution makes the kept sizes stale for every font at once, so the whole table
  // goes. Without a primary screen the value is 0, and the sizes are measured again once a screen
  // appears.
  if (dpi != measured_dpi) {
    measured.clear();
    measured_dpi = dpi;
  }
  auto kept = std::find_if(measured.begin(), measured.end(),
                           [&](const TMeasured& m) { return m.font == font; });
  if (kept == measured.end()) {
    // A bound keeps a long session's table small.
    if (measured.size() >= 16) measured.clear();
    measured.push_back({font, {}});
    // Taken afresh because push_back, and the clear before it, invalidate the iterator that
    // find_if returned.
    kept = measured.end() - 1;
  }
  // The transparent comparator std::less<> lets the string_view be looked up directly; a
  // std::string is made only when a new size is stored.
  if (auto it = kept->sizes.find(codes); it != kept->sizes.end()) return it->second;
  // Only this font's sizes are dropped; its entry stays in the vector, so kept remains valid for
  // the insertion below.
  if (kept->sizes.size() >= 4096) kept->sizes.clear();
  const QSizeF size = MeasureGlyphText(font, codes);
  kept->sizes.emplace(std::string(codes), size);
  return size;
}

qreal DrawGlyphText(QPainter& painter, const QFont& font, QPointF top_left,
                    std::string_view codes) {
  const QFont base = InFamily(font, GlyphBackingFamilies().front());
  // One baseline for the whole text, whatever family each piece comes from.
  const qreal baseline = top_left.y() + QFontMetricsF(base).ascent();
  // Only the font is changed, so only the font is put back. The pen is left as the caller set it
  // and colours the text.
  const QFont saved = painter.font();
  qreal x = top_left.x();
  for (char c : codes) {
    const Piece p = PieceFor(font, static_cast<unsigned char>(c));
    if (p.text.isEmpty()) continue;
    painter.setFont(p.font);
    painter.drawText(QPointF(x, baseline), p.text);
    // The same advance that MeasureGlyphText adds up, so the returned width agrees with
    // GlyphTextSize for the same font and codes.
    x += QFontMetricsF(p.font).horizontalAdvance(p.text);
  }
  painter.setFont(saved);
  return x - top_left.x();
}

// Follows the same cases as PieceFor, but a control has a single font, so labels come out at full
// size rather than scaled down. Code 0xE6, object 17, becomes the letters Ln between two thin
// spaces.
QString GlyphTextForControl(std::string_view codes) {
  QString text;
  for (char c : codes) {
    const GlyphDrawing d = GlyphForCode(static_cast<unsigned char>(c));
    switch (d.kind) {
      case Kind::kCharacter:
        text += QString::fromUcs4(&d.code_point, 1);
        break;
      case Kind::kLabel:
        text += QChar(0x2009) + QString::fromLatin1(d.label) + QChar(0x2009);
        break;
      case Kind::kNothing:
        break;
    }
  }
  return text;
}

QFont GlyphControlFont(const QFont& base) {
  QFont font = base;
  QStringList families;
  // The families list is empty when the font carries only a single family name, so that name is
  // used instead. A base of Arial gives Arial, DejaVu Sans, Symbola; a base of the glyph font
  // alone gives just the two backing families. Since duplicates are skipped, applying the function
  // to its own result changes nothing.
  for (const QString& family :
       base.families().isEmpty() ? QStringList{base.family()} : base.families())
    if (!IsGlyphFontName(family.toStdString()) && !families.contains(family)) families << family;
  for (const QString& family : GlyphBackingFamilies())
    if (!families.contains(family)) families << family;
  font.setFamilies(families);
  return font;
}

void SetGlyphCaption(QWidget* control, std::string_view codes) {
  if (control == nullptr) return;
  const QString text = GlyphTextForControl(codes);
  // The codes are kept beside the text because the text cannot be turned back into them: a label's
  // letters look the same as plain letters. GlyphCaption reads this property.
  control->setProperty("glyphCodes",
                       QByteArray(codes.data(), static_cast<qsizetype>(codes.size())));
  // The font is set only when it still names the glyph font or lacks the last backing family, so
  // repeated captions on one control do not set the font each time.
  if (IsGlyphFontName(control->font().family().toStdString()) ||
      !control->font().families().contains(GlyphBackingFamilies().back()))
    control->setFont(GlyphControlFont(control->font()));
  // QAbstractButton covers push buttons, check boxes and radio buttons. A widget of none of these
  // four types gets the property and the font but no text.
  if (auto* button = qobject_cast<QAbstractButton*>(control))
    button->setText(text);
  else if (auto* label = qobject_cast<QLabel*>(control))
    label->setText(text);
  else if (auto* edit = qobject_cast<QLineEdit*>(control))
    edit->setText(text);
  else if (auto* box = qobject_cast<QGroupBox*>(control))
    box->setTitle(text);
}

// A list item is not a QObject and has no dynamic properties, so its codes go under an item data
// role. The list's font is passed in because the item's own font need not reflect it.
void SetGlyphCaption(QListWidgetItem* item, const QFont& list_font, std::string_view codes) {
  if (item == nullptr) return;
  item->setFont(GlyphControlFont(list_font));
  item->setText(GlyphTextForControl(codes));
  item->setData(kGlyphCodesRole, QByteArray(codes.data(), static_cast<qsizetype>(codes.size())));
}

std::string GlyphCaption(const QWidget* control) {
  if (control == nullptr) return {};
  // A property that was never set reads as an invalid QVariant, which converts to an empty byte
  // array and so to an empty string.
  return control->property("glyphCodes").toByteArray().toStdString();
}

std::string GlyphCaption(const QListWidgetItem* item) {
  if (item == nullptr) return {};
  return item->data(kGlyphCodesRole).toByteArray().toStdString();
}

bool FontInstalled(const QWidget* /*window*/, std::string_view face_name) {
  const QString name =
      QString::fromLatin1(face_name.data(), static_cast<qsizetype>(face_name.size()));
  // No family carries the glyph font's name, so the database is not searched for it. The answer is
  // true only when both backing families are present.
  if (IsGlyphFontName(face_name)) return MissingGlyphFamilies().isEmpty();
  for (const QString& family : QFontDatabase::families())
    if (family.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QStringList MissingGlyphFamilies() {
  QStringList missing;
  for (const QString& family : GlyphBackingFamilies())
    if (!QFontDatabase::hasFamily(family)) missing << family;
  return missing;
}

bool EnsureGlyphFont(QWidget* window) {
  if (FontInstalled(window, kGlyphFontName)) return true;
  const std::string file = ProgramFolder() + "QoraFont.ttf";
  // addApplicationFont returns -1 when the file cannot be loaded, and the warning below then
  // follows just as if the file were absent.
  if (QFile::exists(ToQt(file)) && QFontDatabase::addApplicationFont(ToQt(file)) >= 0) return true;
  // Each missing font with its Debian package, "Symbola (fonts-symbola)".
  QStringList fonts, packages;
  for (const QString& family : MissingGlyphFamilies()) {
    // The index is always found, since the missing families are picked from the same list.
    const QString package =
        QLatin1String(kBackingFonts[GlyphBackingFamilies().indexOf(family)].package);
    fonts << family + QStringLiteral(" (") + package + QLatin1Char(')');
    packages << package;
  }
  // With both families missing, the message lists DejaVu Sans (fonts-dejavu-core), Symbola
  // (fonts-symbola), and its command ends with the two package names separated by a blank.
  StartupWarning(Cp1251(u8"Не найдены шрифты астрологических символов: ") +
                     FromQt(fonts.join(QStringLiteral(", "))) +
                     Cp1251(u8". Установите их командой sudo apt-get install ") +
                     FromQt(packages.join(QLatin1Char(' '))) +
                     Cp1251(u8", прежде чем начнете работу с программой; до тех пор символы "
                            u8"рисуются другим шрифтом."),
                 "");
  return false;
}

}  // namespace pendrel::platform
