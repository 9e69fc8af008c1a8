"""Reads a "mailto:" address from the file named by argv[1], takes it apart
with Python's own URL parsing and prints the subject and the body, each
decoded by urllib.parse.unquote, as one line of byte values each."""
import sys
import urllib.parse

with open(sys.argv[1], "rb") as f:
    address = f.read().decode("latin-1")
parts = urllib.parse.urlsplit(address)
assert parts.scheme == "mailto", parts.scheme
assert parts.fragment == "", "the address must not end in a fragment"
fields = dict(pair.split("=", 1) for pair in parts.query.split("&"))
for key in ("subject", "body"):
    text = urllib.parse.unquote(fields[key], encoding="latin-1")
    print(" ".join(str(b) for b in text.encode("latin-1")))
