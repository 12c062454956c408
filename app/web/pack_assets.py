#!/usr/bin/env python3
"""Lays out the authored data the browser build packs: every JSON file below the assets folder but
the scenes the page never opens, and the font cut down to the characters the game's texts and
locales use.

    pack_assets.py ASSETS OUT
"""
import json
import pathlib
import shutil
import subprocess
import sys
import unicodedata

FONT = pathlib.Path("fonts/DejaVuSans.ttf")
# The scenes the page opens (app/web/web_main.cpp: the farm, and `?scene=showcase`, which the
# browser tests drive); the others (the model gallery, the small examples and demos) are
# pictures and working examples for the desktop build.
SCENES = {"farm", "showcase"}


def packed(path):
    parts = path.parts
    return not (len(parts) == 2 and parts[0] == "scenes" and path.name.removesuffix(".scene.json") not in SCENES)


def strings(node):
    if isinstance(node, str):
        yield node
    elif isinstance(node, dict):
        for key, value in node.items():
            yield key
            yield from strings(value)
    elif isinstance(node, list):
        for item in node:
            yield from strings(item)


def main():
    source, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    if out.exists():
        shutil.rmtree(out)
    # Every printable ASCII character (numbers, counters, names made at run time), then whatever
    # the authored texts hold.
    characters = {chr(c) for c in range(0x20, 0x7F)}
    for path in sorted(source.rglob("*.json")):
        if not packed(path.relative_to(source)):
            continue
        target = out / path.relative_to(source)
        target.parent.mkdir(parents=True, exist_ok=True)
        text = path.read_text(encoding="utf-8")
        for value in strings(json.loads(text)):
            characters.update(value)
        # Whitespace is no use to the game: the packed file is the same data, compact.
        target.write_text(json.dumps(json.loads(text), ensure_ascii=False, separators=(",", ":")), encoding="utf-8")
    # Every character a text may draw: all but the controls and the line breaks (the texts' no-break
    # spaces are drawn, and are no "printable" characters to Python).
    characters = {c for c in characters if unicodedata.category(c) not in ("Cc", "Cs", "Zl", "Zp")}
    (out / FONT.parent).mkdir(parents=True, exist_ok=True)
    text_file = out.parent / (out.name + "-characters.txt")
    text_file.write_text("".join(sorted(characters)), encoding="utf-8")
    subprocess.run(["pyftsubset", str(source / FONT), "--text-file=" + str(text_file),
                    "--output-file=" + str(out / FONT), "--layout-features=", "--no-hinting",
                    "--desubroutinize", "--drop-tables+=GPOS,GSUB,GDEF,kern,FFTM,MATH"],
                   check=True)


if __name__ == "__main__":
    main()
