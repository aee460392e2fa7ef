#!/usr/bin/env python3
"""How much screenshots of play differ, pair by pair: the mean absolute difference per pixel and channel (0-255,
RGB) over the picture with the interface masked out (the depth board and meters along the top, the stick, the jump
button and the level banner along the bottom). Reads the 8-bit PNGs the game writes, with no library beyond
Python's own.

Usage: python3 tools/screenshot_difference.py A.png B.png [C.png ...]
"""
import itertools
import os
import struct
import sys
import zlib

# Parts of a 1280 x 720 picture the interface covers, as fractions of the width and height: x0, y0, x1, y1.
INTERFACE = [(0.0, 0.0, 1.0, 0.2),      # depth board, meters, pause and sound buttons
             (0.0, 0.5, 0.3, 1.0),      # the stick
             (0.78, 0.55, 1.0, 1.0),    # the jump button
             (0.3, 0.82, 0.78, 1.0)]    # the level banner
STEP = 2  # every second pixel across and down: the mean changes by well under 1 and the run stays short


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s: not a PNG" % path)
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError("%s: only 8-bit RGB or RGBA, not interlaced" % path)
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 255
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + previous[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = previous[i]
                c = previous[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def samples(png):
    width, height, channels, rows = png
    masked = [(int(x0 * width), int(y0 * height), int(x1 * width), int(y1 * height)) for x0, y0, x1, y1 in INTERFACE]
    out = []
    for y in range(0, height, STEP):
        for x in range(0, width, STEP):
            if any(x0 <= x < x1 and y0 <= y < y1 for x0, y0, x1, y1 in masked):
                continue
            i = x * channels
            out.extend(rows[y][i:i + 3])
    return out


def main():
    paths = sys.argv[1:]
    if len(paths) < 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    pictures = {p: samples(read_png(p)) for p in paths}
    names = [os.path.splitext(os.path.basename(p))[0] for p in paths]
    lowest = None
    table = {}
    for (a, na), (b, nb) in itertools.combinations(zip(paths, names), 2):
        pa, pb = pictures[a], pictures[b]
        if len(pa) != len(pb):
            sys.exit("screenshot_difference: %s and %s differ in size" % (a, b))
        mean = sum(abs(x - y) for x, y in zip(pa, pb)) / len(pa)
        table[(na, nb)] = table[(nb, na)] = mean
        if lowest is None or mean < lowest[0]:
            lowest = (mean, na, nb)
    print("| | " + " | ".join(names) + " |")
    print("|---|" + "---|" * len(names))
    for na in names:
        print("| %s | %s |" % (na, " | ".join("-" if na == nb else "%.0f" % table[(na, nb)] for nb in names)))
    print("Smallest difference: %.1f (%s and %s), mean per pixel and channel, interface masked." % lowest)


if __name__ == "__main__":
    main()
