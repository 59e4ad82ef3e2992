#!/usr/bin/python3
# The web app manifest in each language but English: the page's manifest
# (app/web/manifest.webmanifest, English, served as it stands) with its name
# and description from the page's texts of the table of words (words.json,
# made by make_words.py) and the language it speaks.
#   Usage: make_manifests.py MANIFEST WORDS.json OUT_DIR
# Writes OUT_DIR/manifest.CODE.webmanifest for every language but "en".
import json
import os
import sys


def main():
    template, words, out_dir = sys.argv[1:4]
    with open(template, encoding="utf-8") as f:
        base = json.load(f)
    with open(words, encoding="utf-8") as f:
        table = json.load(f)
    en = table["texts"]["en"]
    if (en["page_name"], en["page_description"]) != (base["name"], base["description"]):
        sys.exit(f"{template}: its name and description are not the English page_name and page_description")
    for code in table["languages"]:
        if code == "en":
            continue
        texts = table["texts"][code]
        manifest = dict(base)
        manifest["name"] = texts["page_name"]
        manifest["description"] = texts["page_description"]
        manifest["lang"] = code
        path = os.path.join(out_dir, f"manifest.{code}.webmanifest")
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            json.dump(manifest, f, ensure_ascii=False, indent=2)
            f.write("\n")
        os.replace(path + ".tmp", path)


if __name__ == "__main__":
    main()
