#pragma once
// A flat OpenDocument spreadsheet read back with Qt's XML reader under the
// format's own white-space rules: the rows of cells as a spreadsheet
// program shows them, with each cell's font.
#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <map>
#include <string>
#include <vector>

#include "platform/text_codec.h"

namespace pendrel::test {

struct TReadCell {
  std::string Text;  // 1251
  std::string Font;
};

// Rows of cells as a reader of the format sees them; fails the test on
// malformed XML.
inline std::vector<std::vector<TReadCell>> ReadSheet(const std::string& xml) {
  QXmlStreamReader r(QByteArray::fromStdString(xml));
  std::map<QString, QString> style_fonts;
  QString style;
  std::vector<std::vector<TReadCell>> rows;
  QString text;
  bool in_cell = false;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      const QStringView name = r.qualifiedName();
      const QXmlStreamAttributes a = r.attributes();
      if (name == u"style:style") style = a.value("style:name").toString();
      if (name == u"style:text-properties")
        style_fonts[style] = a.value("style:font-name").toString();
      if (name == u"table:table-row") rows.emplace_back();
      if (name == u"table:table-cell") {
        in_cell = true;
        text.clear();
        rows.back().push_back(
            {"", platform::Utf8ToCp1251(
                     style_fonts[a.value("table:style-name").toString()].toStdString())});
        const QString repeated = a.value("table:number-columns-repeated").toString();
        EXPECT_TRUE(repeated.isEmpty());
      }
      if (name == u"text:s") {
        const QString c = a.value("text:c").toString();
        text += QString(c.isEmpty() ? 1 : c.toInt(), ' ');
      }
      if (name == u"text:tab") text += '\t';
      if (name == u"text:line-break") text += '\n';
    } else if (r.isCharacters() && in_cell) {
      // Runs of white space collapse to one blank; a paragraph's leading
      // white space goes.
      for (QChar ch : r.text()) {
        const bool blank = ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
        if (blank && (text.isEmpty() || text.back() == ' ')) continue;
        text += blank ? QChar(' ') : ch;
      }
    } else if (r.isEndElement() && r.qualifiedName() == u"table:table-cell") {
      in_cell = false;
      rows.back().back().Text = platform::Utf8ToCp1251(text.toStdString());
    }
  }
  EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
  return rows;
}

}  // namespace pendrel::test
