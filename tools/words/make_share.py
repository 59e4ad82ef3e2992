#!/usr/bin/python3
# The installed menu entry and AppStream file in every language of the table
# of words (assets/words.txt): each {{id}} of the template is written in
# English and then once more for each language that has the text, English
# being the one a system falls back to.
#   menu entry (.desktop):  Key={{id}}          ->  Key=TEXT, Key[pt_BR]=TEXT, ...
#   AppStream (.xml):       <tag>{{id}}</tag>   ->  <tag>TEXT</tag>, <tag xml:lang="pt-BR">TEXT</tag>, ...
# A {{id}} anywhere else, or one the table has not, stops the build.
#   Usage: make_share.py desktop|appstream WORDS.txt TEMPLATE OUT
import os
import re
import sys
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_words import LANGS, parse  # noqa: E402

DESKTOP_LINE = re.compile(r"([A-Za-z0-9-]+)=\{\{([a-z0-9_]+)\}\}")
XML_LINE = re.compile(r"(\s*)<([a-z]+)>\{\{([a-z0-9_]+)\}\}</\2>")


def texts(rows, id, where):
    if id not in rows:
        sys.exit(f"{where}: the table of words has no {id}")
    for code in LANGS:
        text = rows[id].get(code)
        if text is None:
            continue
        if "\n" in text or re.search(r"\{\d\}", text):
            sys.exit(f"{where}: {id} in {code} has a line break or a figure, which a menu entry cannot show")
        yield code, text


def desktop_value(text):
    return text.replace("\\", "\\\\")


def fill(line, rows, where, xml):
    m = (XML_LINE if xml else DESKTOP_LINE).fullmatch(line)
    if not m:
        if "{{" in line:
            sys.exit(f"{where}: {{{{id}}}} stands where it cannot be filled")
        return [line]
    out = []
    if xml:
        indent, tag, id = m.groups()
        for code, text in texts(rows, id, where):
            lang = "" if code == "en" else f' xml:lang="{code}"'
            out.append(f"{indent}<{tag}{lang}>{escape(text)}</{tag}>")
    else:
        key, id = m.groups()
        for code, text in texts(rows, id, where):
            # The menu's locales are written with an underscore: pt_BR.
            lang = "" if code == "en" else "[" + code.replace("-", "_") + "]"
            out.append(f"{key}{lang}={desktop_value(text)}")
    return out


def main():
    kind, words, template, out_path = sys.argv[1:5]
    if kind not in ("desktop", "appstream"):
        sys.exit(f"make_share.py: {kind} is neither desktop nor appstream")
    _, rows = parse(words)
    xml = kind == "appstream"
    out = []
    with open(template, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            out += fill(raw.rstrip("\n"), rows, f"{template}:{n}", xml)
    with open(out_path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
