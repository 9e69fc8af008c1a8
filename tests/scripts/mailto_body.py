"""Prints what a mail program reads of a mailto address kept in a file: the
fragment the address would lose (a line of its own) and then the decoded
body, byte for byte."""
import sys
import urllib.parse

address = open(sys.argv[1], "rb").read().decode("latin-1")
parts = urllib.parse.urlsplit(address)
query = urllib.parse.parse_qs(parts.query, keep_blank_values=True, encoding="latin-1")
sys.stdout.write("FRAGMENT=" + parts.fragment + "\n")
sys.stdout.write("SUBJECT=" + query.get("subject", [""])[0] + "\n")
sys.stdout.buffer.write(urllib.parse.unquote(address.split("&body=", 1)[1],
                                             encoding="latin-1").encode("latin-1"))
