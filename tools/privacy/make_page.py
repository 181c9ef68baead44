#!/usr/bin/env python3
"""Writes data/privacy.html, the page the game's privacy buttons open, from docs/privacy.md.

The notice is written once, in docs/privacy.md; this turns it into a page a phone's browser shows well
(headings, paragraphs, lists, bold and code as the notice uses them) and checks that it names the
privacy contact that data/privacy.json holds for the build.
    make_page.py            write the page
    make_page.py --check    exit 1 when the page is not the notice's current text (a ctest)
"""
import html
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
NOTICE = ROOT / "docs" / "privacy.md"
SETTINGS = ROOT / "data" / "privacy.json"
PAGE = ROOT / "data" / "privacy.html"

STYLE = """body { font-family: "Comic Neue", "Trebuchet MS", sans-serif; max-width: 44em; margin: 0 auto;
  padding: 1em 1.2em 3em; line-height: 1.5; color: #263245; background: #fdfbf5; }
h1 { color: #3a6fd8; } h2 { margin-top: 1.6em; color: #2f7d4f; } h3 { color: #8a4fb8; }
code { background: #eee8d8; padding: 0 0.25em; border-radius: 3px; }"""


def inline(text):
    text = html.escape(text, quote=False)
    text = re.sub(r"\*\*(.+?)\*\*", r"<strong>\1</strong>", text)
    text = re.sub(r"`(.+?)`", r"<code>\1</code>", text)
    return text


def page(markdown):
    out, para, items = [], [], []

    def flush():
        if para:
            out.append("<p>" + inline(" ".join(para)) + "</p>")
            para.clear()
        if items:
            out.append("<ul>\n" + "\n".join("  <li>" + inline(i) + "</li>" for i in items) + "\n</ul>")
            items.clear()

    for line in markdown.splitlines():
        heading = re.match(r"(#{1,3}) (.*)", line)
        if heading:
            flush()
            n = len(heading.group(1))
            out.append(f"<h{n}>{inline(heading.group(2))}</h{n}>")
        elif line.startswith("- "):
            if para:
                flush()
            items.append(line[2:].strip())
        elif line.startswith("  ") and items:
            items[-1] += " " + line.strip()
        elif not line.strip():
            flush()
        else:
            if items:
                flush()
            para.append(line.strip())
    flush()
    title = re.search(r"^# (.*)$", markdown, re.M).group(1)
    return ("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            f"<title>{html.escape(title)} - Doctor game</title>\n<style>\n{STYLE}\n</style>\n</head>\n<body>\n"
            + "\n".join(out) + "\n</body>\n</html>\n")


def main():
    notice = NOTICE.read_text(encoding="utf-8")
    contact = json.loads(SETTINGS.read_text(encoding="utf-8"))["contact"]
    if contact not in notice:
        print(f"make_page: {NOTICE} does not name the contact {contact!r} of {SETTINGS}", file=sys.stderr)
        return 1
    text = page(notice)
    if "--check" in sys.argv[1:]:
        if not PAGE.exists() or PAGE.read_text(encoding="utf-8") != text:
            print(f"make_page: {PAGE} is not the page of {NOTICE}; run tools/privacy/make_page.py",
                  file=sys.stderr)
            return 1
        return 0
    PAGE.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
