#!/usr/bin/python3
# The game's table of words and the page's texts, from assets/words.txt (see
# its head for the format): a C++ header with one id per text and its text
# in each language (null where a language has none), and a JSON file of the
# page's own texts (the ids starting with "page_") for each language, with
# English where a language has none.
#   Usage: make_words.py WORDS.txt OUT_HEADER OUT_JSON
import json
import re
import sys

LANGS = ["en", "es", "pt-BR", "de", "fr", "it"]


def parse(path):
    rows, order, cur = {}, [], None
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            where = f"{path}:{n}"
            if not line.strip() or line.startswith("#"):
                continue
            m = re.fullmatch(r"\[([a-z][a-z0-9_]*)\]", line)
            if m:
                cur = m.group(1)
                if cur in rows:
                    sys.exit(f"{where}: the id {cur} stands twice")
                rows[cur] = {}
                order.append(cur)
                continue
            m = re.fullmatch(r"([A-Za-z-]+): (.*)", line)
            if not m or cur is None:
                sys.exit(f"{where}: neither [id] nor CODE: TEXT")
            code, text = m.groups()
            if code not in LANGS:
                sys.exit(f"{where}: unknown language {code}")
            if code in rows[cur]:
                sys.exit(f"{where}: {cur} has two {code} lines")
            if len(text) >= 2 and text[0] == '"' and text[-1] == '"':
                text = text[1:-1]
            rows[cur][code] = text.replace("\\n", "\n")
    for id in order:
        if "en" not in rows[id]:
            sys.exit(f"{path}: {id} has no English text")
        allowed = set(re.findall(r"\{\d\}", rows[id]["en"]))
        for code, text in rows[id].items():
            extra = set(re.findall(r"\{\d\}", text)) - allowed
            if extra:
                sys.exit(f"{path}: {id} in {code} has {''.join(sorted(extra))}, which the English has not")
    return order, rows


def c_string(s):
    if s is None:
        return "nullptr"
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def main():
    src, header, page = sys.argv[1:4]
    order, rows = parse(src)
    out = ["#pragma once",
           "// Made by tools/words/make_words.py from assets/words.txt; edit that file.",
           "#include <cstdint>", "", "namespace keno {", "",
           "enum class W : std::uint16_t {"]
    out += [f"    {id}," for id in order]
    out += ["    Count", "};", "", "namespace words_data {", "",
            f"inline constexpr int kLanguages = {len(LANGS)};",
            "inline constexpr const char* kCodes[kLanguages] = {" + ", ".join(c_string(c) for c in LANGS) + "};",
            "inline constexpr const char* kIds[] = {"]
    out += [f"    {c_string(id)}," for id in order]
    out += ["};", "// By id, then by language in the order of kCodes.",
            "inline constexpr const char* kTexts[][kLanguages] = {"]
    for id in order:
        out.append("    {" + ", ".join(c_string(rows[id].get(c)) for c in LANGS) + "},")
    out += ["};", "", "}  // namespace words_data", "}  // namespace keno", ""]
    with open(header, "w", encoding="utf-8") as f:
        f.write("\n".join(out))
    texts = {c: {id: rows[id].get(c, rows[id]["en"]) for id in order if id.startswith("page_")} for c in LANGS}
    with open(page, "w", encoding="utf-8") as f:
        json.dump({"languages": LANGS, "texts": texts}, f, ensure_ascii=False, indent=1, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
