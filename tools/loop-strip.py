#!/usr/bin/env python3
"""Puts the game's own pictures side by side, each shrunk by a whole factor, into one PNG strip.

Usage: tools/loop-strip.py OUT.png SHRINK PICTURE.png...

The pictures are the game's screenshots (8-bit RGB or RGBA, not interlaced), all of one size;
each is shrunk by averaging SHRINK x SHRINK blocks, and they are laid out left to right with a
white gap. Only the standard library is used, so it runs wherever the game builds.
"""
import struct
import sys
import zlib

GAP = 6


def read_png(path):
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"loop-strip: {path} is not a PNG")
    pos, chunks, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise SystemExit(f"loop-strip: {path}: only 8-bit RGB or RGBA without interlacing")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                pa, pb, pc = abs(guess - left), abs(guess - up), abs(guess - corner)
                best = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + best) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def shrink(picture, factor):
    width, height, channels, rows = picture
    out_w, out_h = width // factor, height // factor
    area = factor * factor
    out = []
    for oy in range(out_h):
        line = bytearray(out_w * 3)
        block = rows[oy * factor:(oy + 1) * factor]
        for ox in range(out_w):
            for c in range(3):
                total = 0
                for row in block:
                    base = ox * factor * channels + c
                    total += sum(row[base:base + factor * channels:channels])
                line[ox * 3 + c] = total // area
        out.append(line)
    return out_w, out_h, out


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n")
        file.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        file.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        file.write(chunk(b"IEND", b""))


def main(args):
    if len(args) < 3 or not args[1].isdigit() or int(args[1]) < 1:
        raise SystemExit(__doc__.strip().splitlines()[2])
    out_path, factor, paths = args[0], int(args[1]), args[2:]
    small = [shrink(read_png(path), factor) for path in paths]
    if len({(w, h) for w, h, _ in small}) != 1:
        raise SystemExit("loop-strip: the pictures are not all of one size")
    width, height = small[0][0], small[0][1]
    total = len(small) * width + (len(small) - 1) * GAP
    rows = []
    for y in range(height):
        line = bytearray()
        for index, (_, _, picture) in enumerate(small):
            if index:
                line += b"\xff" * (GAP * 3)
            line += picture[y]
        rows.append(line)
    write_png(out_path, total, height, rows)


if __name__ == "__main__":
    main(sys.argv[1:])
