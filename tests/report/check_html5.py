"""The HTML report is valid HTML5: a strict parser reads it without a single parse error.

Usage: check_html5.py WRITE_HTML_REPORT SAMPLE1 SAMPLE2 WORK_FOLDER
Checks the report of the sample files (with C comments on, so every line colour is used, and
with the changes within lines marked) and of a pair made here of text that HTML must escape or
leave out: markup, control characters, C1 controls, noncharacters, Latin-1 bytes, a character
cut at a stored line's end, changes marked among them.
"""
import os
import subprocess
import sys

try:
    import html5lib
except ImportError:
    sys.exit("python3-html5lib is missing: scripts/setup.sh installs it")

tool, sample1, sample2, work = sys.argv[1:5]
os.makedirs(work, exist_ok=True)

nasty1 = os.path.join(work, "nasty one <&>.txt")
nasty2 = os.path.join(work, "nasty two.txt")
with open(nasty1, "wb") as f:
    f.write(b'<script>alert("x")</script>\n&amp; \x01\x02\x1b\x7f\tend\n'
            + b"a" * 253 + "\u00e9".encode() + b"\nsame\n\xef\xbf\xbe\xef\xb7\x90\n")
with open(nasty2, "wb") as f:
    f.write(b"</td></tr></table>\n\x85 caf\xe9\nsame\n]]> <!-- -->\n")

failures = 0
runs = (["--c-comments", sample1, sample2], ["--highlight-changes", sample1, sample2],
        [nasty1, nasty2], ["--highlight-changes", nasty1, nasty2])
for args in runs:
    out = os.path.join(work, "report.html")
    subprocess.run([tool] + args + [out], check=True)
    with open(out, "rb") as f:
        data = f.read()
    parser = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False)
    try:
        document = parser.parse(data)
    except Exception as error:  # html5lib raises ParseError at the first error
        print("%s: not valid HTML5: %s" % (" ".join(args), error))
        failures += 1
        continue
    rows = document.findall(".//tbody/tr")
    marks = document.findall(".//tbody//mark")
    if not rows or document.find(".//pre") is None:
        print("%s: no rows or no summary" % " ".join(args))
        failures += 1
    elif (args[0] == "--highlight-changes") != bool(marks):
        print("%s: %d changes marked" % (" ".join(args), len(marks)))
        failures += 1
    else:
        print("%s: valid HTML5, %d rows, %d changes marked" % (" ".join(args), len(rows),
                                                               len(marks)))
sys.exit(1 if failures else 0)
