#pragma once
// The glyph font "QoraFont": astrological symbols of objects, signs and
// aspects and a few marks, one byte code each, mixed with plain digits,
// letters and blanks in the same text. No font file of that name exists: the
// name stays what settings and tables ask for, and every code is drawn
// through one table, from DejaVu Sans or Symbola, or as a short label of our
// own where neither font has the symbol (Uranian bodies, Proserpina, the
// White Moon, house cusps, the minor aspects).
#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <array>
#include <string>
#include <string_view>

class QPainter;
class QWidget;
class QListWidgetItem;

namespace pendrel::platform {

inline constexpr char kGlyphFontName[] = "QoraFont";

// The codes of the built-in glyph tables, by object number 0..39, sign 1..12
// (index 0 is Aries) and aspect 1..24 (index 0 is aspect 1).
inline constexpr std::array<unsigned char, 40> kObjectGlyphCodes = {
    0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE,              // Sun .. Pluto
    0xDF, 0xE0, 0xE1, 0xE2, 0xE3,                                            // Chiron .. Vesta
    0xE4, 0xE5, 0xE6,                                                        // eclipses, lunation
    0x83, 0x85, 0x86, 0x87, 0x89, 0x8A, 0x8B, 0x8D, 0x8E, 0x8F, 0x91, 0x92,  // cusps
    0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF, 0xF0};
inline constexpr std::array<unsigned char, 12> kSignGlyphCodes = {
    0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4};
inline constexpr std::array<unsigned char, 24> kAspectGlyphCodes = {
    0xA1, 0xA2, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAD, 0xAE,
    0xAF, 0xB1, 0xB3, 0xB4, 0xB5, 0xB6, 0xB8, 0xB9, 0xBA, 0xBB, 0xBC, 0xBE};
// The glyph of the aspects beyond the built-in ones (entries 25 and up).
inline constexpr unsigned char kOtherAspectGlyphCode = 0xBF;
// The eight hypothetical (Uranian) bodies: Cupido, Hades, Zeus, Kronos,
// Apollon, Admetos, Vulcanus, Poseidon.
inline constexpr std::array<unsigned char, 8> kUranianGlyphCodes = {'e', 'h', 'k', 'p',
                                                                    163, 172, 178, 189};
// Marks of event names and lists.
inline constexpr unsigned char kRetrogradeMark = '#';
inline constexpr unsigned char kUnselectedMark = 64;
inline constexpr unsigned char kSelectedMark = 63;
inline constexpr unsigned char kUpMark = 0xF4;
inline constexpr unsigned char kDownMark = 0xF5;
inline constexpr unsigned char kGradedMark = 0xF6;
inline constexpr unsigned char kYesNoMark = 0xF7;
inline constexpr unsigned char kFromMark = 0xC7;
inline constexpr unsigned char kTowardsMark = 0xC8;
inline constexpr unsigned char kStarMark = 0xFE;
// The second end mark of compact aspect-event lines (the first is
// kTowardsMark).
inline constexpr unsigned char kAspectLineMark = 0x90;

// What one glyph code draws.
struct GlyphDrawing {
  enum class Kind { kNothing, kCharacter, kLabel };
  Kind kind = Kind::kNothing;
  char32_t code_point = 0;  // kCharacter: the Unicode character drawn
  const char* label = "";   // kLabel: the short name drawn in small letters
};

GlyphDrawing GlyphForCode(unsigned char code);

// True for the glyph font's name, letter case ignored.
bool IsGlyphFontName(std::string_view family);

// The fonts behind the glyph font, in the order they are tried.
const QStringList& GlyphBackingFamilies();
// The first backing family that has `code_point`; empty when none has it.
// Needs the application object (font database).
QString BackingFamilyFor(char32_t code_point);

// Extent of a glyph text drawn in `font`'s size and style (its family is
// ignored): width of all codes and the line height.
QSizeF GlyphTextSize(const QFont& font, std::string_view codes);
// Draws a glyph text with the painter's pen in `font`'s size and style, the
// top-left corner of the text cell at `top_left`. Returns the width drawn.
qreal DrawGlyphText(QPainter& painter, const QFont& font, QPointF top_left, std::string_view codes);

// What a control (button, label, check box, edit, list item) shows for a
// text of glyph codes: every code through the glyph table, a symbol as its
// Unicode character, a label as its letters between thin spaces, plain
// codes as their own characters. Drawn in GlyphControlFont.
QString GlyphTextForControl(std::string_view codes);
// `base` with the glyph font's backing families behind its own family (the
// glyph font's name itself is dropped, no font has it), so letters keep the
// control's face and symbols come from a font that has them.
QFont GlyphControlFont(const QFont& base);
// The one way a control shows glyph codes: a button, label, edit or group
// box gets GlyphTextForControl as its text and GlyphControlFont as its font.
// The codes stay readable as the "glyphCodes" property (1251 bytes).
void SetGlyphCaption(QWidget* control, std::string_view codes);
void SetGlyphCaption(QListWidgetItem* item, const QFont& list_font, std::string_view codes);
// The codes a control or list item was given by SetGlyphCaption; empty
// when none.
std::string GlyphCaption(const QWidget* control);
std::string GlyphCaption(const QListWidgetItem* item);

// True when a font family of that face name (letter case ignored) is
// available; the glyph font counts as available when its backing fonts are.
// The window is accepted for callers that hold one; fonts are the
// application's, not a window's.
bool FontInstalled(const QWidget* window, std::string_view face_name);
// The backing families that are not installed.
QStringList MissingGlyphFamilies();
// Makes the glyph font available at start: nothing to do when its backing
// fonts are installed; else a "QoraFont.ttf" in the program folder is
// registered with the application; else the user is told, in a message and
// on standard error, which fonts are missing and which Debian packages bring
// them (the program goes on with substitute fonts) and the result is false.
bool EnsureGlyphFont(QWidget* window);

}  // namespace pendrel::platform
