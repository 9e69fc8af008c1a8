"""Reads a generated HTML report with Python's own parser and lists what a
reader of the page would follow: every picture source, every link target
and every anchor name, one per line ("img x", "href x", "name x"). Exits
non-zero when the parser refuses the file."""
import sys
from html.parser import HTMLParser


class Collect(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.found = []
        self.text = []

    def handle_starttag(self, tag, attrs):
        values = dict(attrs)
        if tag == "img":
            self.found.append("img " + values.get("src", ""))
        if tag == "a" and "href" in values:
            self.found.append("href " + values["href"])
        if tag == "a" and "name" in values:
            self.found.append("name " + values["name"])

    def handle_data(self, data):
        self.text.append(data)


with open(sys.argv[1], encoding="cp1251") as f:
    page = f.read()
parser = Collect()
parser.feed(page)
parser.close()
for line in parser.found:
    print(line)
# The page's text as a reader sees it, entities resolved.
print("text " + "".join(parser.text).replace("\r", " ").replace("\n", " "))
