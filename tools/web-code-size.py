#!/usr/bin/env python3
"""Where the browser program's bytes go: links the built game once more with function names
(emscripten's --profiling-funcs, into build/web/code-size/; the shipped build is untouched) and
prints the code per namespace or library, the largest functions and the data section's share.
Sizes are raw bytes; compressed, code shrinks to about a third and the data's type names far more.

    tools/web-code-size.py [--top N]     after tools/web.sh --build
"""
import argparse
import collections
import gzip
import os
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
BUILD = ROOT / "build/web"
OUT = BUILD / "code-size"


def leb(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def read_module(path):
    """Function body sizes by name, and the data section's bytes."""
    data = path.read_bytes()
    at, imported, bodies, names, segments = 8, 0, [], {}, b""
    while at < len(data):
        section = data[at]
        size, at = leb(data, at + 1)
        end = at + size
        if section == 0:
            length, inner = leb(data, at)
            if data[inner:inner + length] == b"name":
                inner += length
                while inner < end:
                    kind = data[inner]
                    length, inner = leb(data, inner + 1)
                    if kind == 1:
                        count, part = leb(data, inner)
                        for _ in range(count):
                            index, part = leb(data, part)
                            length2, part = leb(data, part)
                            names[index] = data[part:part + length2].decode("utf-8", "replace")
                            part += length2
                    inner += length
        elif section == 2:  # imports: functions come first in the index space
            count, inner = leb(data, at)
            for _ in range(count):
                for _ in range(2):
                    length, inner = leb(data, inner)
                    inner += length
                kind = data[inner]
                inner += 1
                if kind == 0:
                    _, inner = leb(data, inner)
                    imported += 1
                elif kind in (1, 2):
                    if kind == 1:
                        inner += 1
                    flags, inner = leb(data, inner)
                    _, inner = leb(data, inner)
                    if flags & 1:
                        _, inner = leb(data, inner)
                elif kind == 3:
                    inner += 2
                elif kind == 4:
                    _, inner = leb(data, inner + 1)
        elif section == 10:
            count, inner = leb(data, at)
            for index in range(count):
                length, body = leb(data, inner)
                bodies.append((imported + index, body - inner + length))
                inner = body + length
        elif section == 11:
            segments = data[at:end]
        at = end
    return [(names.get(index, f"function {index}"), size) for index, size in bodies], segments


PROJECT = ("Platform", "Tavrin", "TavrinGames", "Kestrel", "Orchardly", "Internal", "Showcase")


def group(name):
    """The namespace (two levels for ours), the standard library's template, or the C library."""
    name = re.sub(r"^(byn\$mgfn-shared\$|void |bool |int |unsigned long )", "", name)
    name = name.removeprefix("(anonymous namespace)::")
    if name.startswith("std::__2::__function::"):
        return "std::function (a class per callable)"
    if name.startswith("itanium_demangle::"):
        return "C++ demangler"
    if name.startswith("std::__2::"):
        return "std::" + re.match(r"std::__2::(\w*)", name).group(1)
    if name.startswith("nlohmann::"):
        return "nlohmann::json"
    parts = name.replace("(anonymous namespace)", "{anonymous}").split("(")[0].split("<")[0].split("::")
    if parts[0] in PROJECT:
        return "::".join(parts[:2])
    return "other C++ (glm, libc++abi, classes in no namespace)" if len(parts) > 1 else "C library, stb and other"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--top", type=int, default=25)
    top = parser.parse_args().top
    commands = subprocess.run(["ninja", "-C", str(BUILD), "-t", "commands", "app/orchardly.html"],
                              check=True, capture_output=True, text=True).stdout.strip().splitlines()
    link = commands[-1].removeprefix(": && ").removesuffix(" && :")
    OUT.mkdir(exist_ok=True)
    link = link.replace(" -o app/orchardly.html", f" --profiling-funcs -o {OUT}/orchardly.html")
    env = dict(os.environ, NODE_PATH="/usr/share/nodejs")
    subprocess.run(link, shell=True, check=True, cwd=BUILD, env=env)
    functions, segments = read_module(OUT / "orchardly.wasm")
    code = sum(size for _, size in functions)
    print(f"code {code} bytes in {len(functions)} functions; data {len(segments)} bytes "
          f"({len(gzip.compress(segments, 9))} compressed)")
    totals, counts = collections.Counter(), collections.Counter()
    for name, size in functions:
        totals[group(name)] += size
        counts[group(name)] += 1
    print("\ncode by namespace or library:")
    for key, size in totals.most_common(top):
        print(f"{size:9} {counts[key]:6}  {key}")
    print("\nlargest functions:")
    for name, size in sorted(functions, key=lambda item: -item[1])[:top]:
        print(f"{size:9}  {name[:150]}")


if __name__ == "__main__":
    sys.exit(main())
