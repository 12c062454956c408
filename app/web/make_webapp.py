#!/usr/bin/env python3
"""Turns the linked browser game (orchardly.html, .js, .wasm, .data in SITE) into an installable,
offline web app, in place:

- the icons (192 and 512 px, and a maskable 512 px one), drawn here: the game's apple;
- the web app manifest;
- the program's and data's sizes written into the page, for its progress bar;
- the service worker (from orchardly-sw.js beside this script), holding the build's files with
  their SHA-256 and the cache name made of the build's content hash;
- every served file but the PNGs precompressed: FILE.gz always (by `zopfli`, a smaller deflate
  stream than gzip -9 that every browser reads), FILE.br where Debian's `brotli` is installed;
- orchardly-files.json: what the server serves (and the size check measures).

    make_webapp.py SITE

Only the standard library and Debian's `zopfli` (tools/setup.sh --web installs it): the PNGs are
written here, their pixels deflated by zopfli.
"""
import hashlib
import json
import math
import pathlib
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = pathlib.Path(__file__).resolve().parent

NAME = "Orchardly"
# The game's palette: the pale sky behind the farm and its grass.
SKY = (0xB9, 0xDC, 0xEF)
GRASS = (0x80, 0xBD, 0x5C)  # the farm's Grass material, (0.5, 0.74, 0.36)
THEME = "#%02x%02x%02x" % GRASS
BACKGROUND = "#%02x%02x%02x" % SKY

PROGRAM = ["orchardly.html", "orchardly.js", "orchardly.wasm", "orchardly.data"]
ICONS = [("orchardly-icon-192.png", 192, False), ("orchardly-icon-512.png", 512, False),
         ("orchardly-icon-maskable-512.png", 512, True)]
MANIFEST = "orchardly.webmanifest"
WORKER = "orchardly-sw.js"
LIST = "orchardly-files.json"
TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
         ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png",
         ".webmanifest": "application/manifest+json", ".json": "application/json"}


# --- the apple, as the game's own sprite draws it (game/looks: "Apple"), signed distances ---------

def length(x, y):
    return math.sqrt(x * x + y * y)


def circle(px, py, cx, cy, r):
    return length(px - cx, py - cy) - r


def segment(px, py, ax, ay, bx, by, r):
    pax, pay, bax, bay = px - ax, py - ay, bx - ax, by - ay
    h = min(max((pax * bax + pay * bay) / max(bax * bax + bay * bay, 1e-9), 0.0), 1.0)
    return length(pax - bax * h, pay - bay * h) - r


def rotate(x, y, radians):
    c, s = math.cos(radians), math.sin(radians)
    return c * x - s * y, s * x + c * y


def leaf(px, py):
    qx, qy = rotate(px - 0.38, py - 0.72, -0.5)
    return max(circle(qx, qy, 0, 0.14, 0.3), circle(qx, qy, 0, -0.14, 0.3))


APPLE = [
    (lambda x, y: segment(x, y, 0.0, 0.45, 0.1, 0.85, 0.07), (0.45, 0.3, 0.16, 1.0)),
    (lambda x, y: circle(abs(x), y, 0.3, -0.12, 0.62), (0.86, 0.18, 0.16, 1.0)),
    (lambda x, y: circle(x, y, -0.3, 0.12, 0.14), (1.0, 0.55, 0.5, 0.9)),
    (leaf, (0.36, 0.7, 0.25, 1.0)),
]


def rounded_square(x, y, half, radius):
    qx, qy = abs(x) - half + radius, abs(y) - half + radius
    return length(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius


def draw_icon(size, maskable, levels=32):
    """The icon's pixels, rows of RGBA tuples: the apple on the sky over a hill of grass. A
    maskable icon fills its whole square (the phone cuts its own shape) and keeps the apple inside
    the middle 80%. Edges are smoothed in `levels` steps of coverage, so that the picture has few
    colours and fits a palette."""
    sky = tuple(c / 255 for c in SKY) + (1.0,)
    grass = tuple(c / 255 for c in GRASS) + (1.0,)
    # The icon's square is -1..1; the apple's drawing is about a unit disc, scaled into it.
    scale = 0.62 if maskable else 0.7
    lift = 0.06
    layers = []
    if maskable:
        layers.append((lambda x, y: -1.0, sky))
        layers.append((lambda x, y: circle(x, y, 0.0, -2.35, 1.75), grass))
    else:
        layers.append((lambda x, y: rounded_square(x, y, 0.96, 0.36), sky))
        layers.append((lambda x, y: max(circle(x, y, 0.0, -2.35, 1.75), rounded_square(x, y, 0.96, 0.36)), grass))
    for shape, colour in APPLE:
        layers.append(((lambda s: lambda x, y: s(x / scale, (y - lift) / scale) * scale)(shape), colour))
    pixel = 2.0 / size
    rows = []
    for row in range(size):
        line = []
        y = 1.0 - (row + 0.5) * pixel
        for column in range(size):
            x = -1.0 + (column + 0.5) * pixel
            r = g = b = a = 0.0  # premultiplied
            for shape, colour in layers:
                coverage = round(min(max(0.5 - shape(x, y) / pixel, 0.0), 1.0) * levels) / levels
                alpha = colour[3] * coverage
                if alpha <= 0.0:
                    continue
                keep = 1.0 - alpha
                r, g, b, a = colour[0] * alpha + r * keep, colour[1] * alpha + g * keep, colour[2] * alpha + b * keep, \
                    alpha + a * keep
            if a > 0.0:
                r, g, b = r / a, g / a, b / a
            line.append(tuple(round(min(max(v, 0.0), 1.0) * 255) for v in (r, g, b, a)))
        rows.append(line)
    return rows


def zopfli(data, form):
    """`data` deflated by zopfli, as `form` ("gzip" or "zlib") wraps it."""
    program = shutil.which("zopfli")
    if not program:
        sys.exit("make_webapp.py: zopfli is missing (tools/setup.sh --web installs it)")
    with tempfile.NamedTemporaryFile() as source:
        source.write(data)
        source.flush()
        return subprocess.run([program, "--" + form, "-c", source.name], check=True, capture_output=True).stdout


def png(size, rows):
    """A PNG of the pixels: with a palette where they have at most 256 colours (a quarter of the
    bytes of RGBA), else RGBA."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    colours = sorted({pixel for row in rows for pixel in row})
    if len(colours) <= 256:
        index = {colour: i for i, colour in enumerate(colours)}
        header = struct.pack(">IIBBBBB", size, size, 8, 3, 0, 0, 0)  # 8-bit palette
        extra = chunk(b"PLTE", b"".join(bytes(c[:3]) for c in colours)) + chunk(b"tRNS", bytes(c[3] for c in colours))
        pixels = b"".join(b"\0" + bytes(index[pixel] for pixel in row) for row in rows)  # PNG filter: none
    else:
        header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
        extra = b""
        pixels = b"".join(b"\0" + b"".join(bytes(pixel) for pixel in row) for row in rows)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra + chunk(b"IDAT", zopfli(pixels, "zlib")) + \
        chunk(b"IEND", b"")


# --- the rest of the web app ------------------------------------------------------------------------

def manifest():
    return {
        "name": NAME,
        "short_name": NAME,
        "description": "A small farm to tend: grow fruit, make things from it, sell them.",
        "start_url": "orchardly.html",
        "scope": "./",
        "id": "orchardly.html",
        "display": "standalone",
        "orientation": "portrait",
        "theme_color": THEME,
        "background_color": BACKGROUND,
        "icons": [{"src": name, "sizes": "%dx%d" % (size, size), "type": "image/png",
                   "purpose": "maskable" if maskable else "any"} for name, size, maskable in ICONS],
    }


def write_if_changed(path, data):
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)


def precompress(path):
    if path.suffix == ".png":  # deflated already: sent as it is
        for suffix in (".gz", ".br"):
            path.with_name(path.name + suffix).unlink(missing_ok=True)
        return
    # zopfli writes no time or name: the same file compresses to the same bytes on every build.
    write_if_changed(path.with_name(path.name + ".gz"), zopfli(path.read_bytes(), "gzip"))
    brotli = shutil.which("brotli")
    target = path.with_name(path.name + ".br")
    if brotli:
        subprocess.run([brotli, "--force", "--best", "--output=" + str(target), str(path)], check=True)
    elif target.exists():
        target.unlink()  # a stale one would be served for a newer file


def main():
    site = pathlib.Path(sys.argv[1])
    for name in PROGRAM:
        if not (site / name).is_file():
            sys.exit("make_webapp.py: %s is missing in %s" % (name, site))
    for name, size, maskable in ICONS:
        write_if_changed(site / name, png(size, draw_icon(size, maskable)))
    write_if_changed(site / MANIFEST, (json.dumps(manifest(), indent=1) + "\n").encode())

    # The page's progress bar counts what it receives against these (the files as they are, not
    # as they travel: the browser hands the page decoded bytes).
    page = site / "orchardly.html"
    sizes = {name: (site / name).stat().st_size for name in ("orchardly.wasm", "orchardly.data")}
    html, count = re.subn(r"/\*sizes\*/.*?/\*end\*/", lambda _: "/*sizes*/%s/*end*/" % json.dumps(sizes),
                          page.read_text(encoding="utf-8"), count=1)
    if count != 1:
        sys.exit("make_webapp.py: the page has no /*sizes*/.../*end*/ to fill")
    write_if_changed(page, html.encode("utf-8"))

    cached = PROGRAM + [MANIFEST] + [name for name, _, _ in ICONS]
    files = {}
    for name in cached:
        data = (site / name).read_bytes()
        files[name] = {"sha256": hashlib.sha256(data).hexdigest(), "size": len(data),
                       "type": TYPES[pathlib.Path(name).suffix]}
    build = hashlib.sha256("".join(name + files[name]["sha256"] for name in cached).encode()).hexdigest()[:16]
    worker = (HERE / WORKER).read_text(encoding="utf-8")
    worker, count = re.subn(r"/\*build\*/.*?/\*end\*/",
                            lambda _: "/*build*/%s/*end*/" % json.dumps({"hash": build, "files": files}), worker,
                            count=1)
    if count != 1:
        sys.exit("make_webapp.py: the worker has no /*build*/.../*end*/ to fill")
    write_if_changed(site / WORKER, worker.encode("utf-8"))

    served = cached + [WORKER]
    for name in served:
        precompress(site / name)
    listing = {"build": build, "files": {name: TYPES[pathlib.Path(name).suffix] for name in served}}
    write_if_changed(site / LIST, (json.dumps(listing, indent=1) + "\n").encode())
    print("web app: build %s, %d files" % (build, len(served)))


if __name__ == "__main__":
    main()
