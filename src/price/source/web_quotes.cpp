/*
 * Builds a quote request address from a base address, a symbol and two dates, or gives an empty
 * text when the base is unusable.
 */
#include "price/source/web_quotes.h"

#include <QUrl>
#include <QUrlQuery>

#include "foundation/text/number_text.h"

namespace pendrel {
namespace {

// The cast matters where char is signed: a byte above 127 would count as negative, fall below 33
// and be cut off. Blanks, being 32, go as well.
std::string TrimControls(const std::string& text) {
  std::size_t first = 0, last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) < 33) ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) < 33) --last;
  return text.substr(first, last - first);
}

}  // namespace

std::string WebQuoteAddress(const std::string& base, const std::string& symbol,
                            const TQuoteDate& from, const TQuoteDate& till) {
  QUrl url(QString::fromLatin1(TrimControls(base).c_str()));
  if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https") || url.host().isEmpty())
    return {};
  // Keeps the base's own path: "/q" becomes "/q/table.csv".
  url.setPath(url.path() + "/table.csv");
  QUrlQuery query;
  const std::string trimmed = TrimControls(symbol);
  // Encoded here, every character but the unreserved ones: the query keeps
  // it as it stands.
  query.addQueryItem(
      "s", QString::fromLatin1(QUrl::toPercentEncoding(QByteArray::fromStdString(trimmed))));
  const auto two = [](int n) { return QString::fromStdString(StrFormat("%02d", n)); };
  const auto four = [](int n) { return QString::fromStdString(StrFormat("%04d", n)); };
  query.addQueryItem("a", two(from.Month));
  query.addQueryItem("b", two(from.Day));
  query.addQueryItem("c", four(from.Year));
  query.addQueryItem("d", two(till.Month));
  query.addQueryItem("e", two(till.Day));
  query.addQueryItem("f", four(till.Year));
  query.addQueryItem("g", "d");
  // Replaces a query the base may have carried.
  url.setQuery(query);
  std::string address = url.toString(QUrl::FullyEncoded).toStdString();
  // Cut after encoding, when the text is plain ASCII and bytes equal characters.
  if (address.size() > 255) address.resize(255);
  return address;
}

}  // namespace pendrel
