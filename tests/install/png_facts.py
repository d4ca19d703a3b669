#!/usr/bin/env python3
"""Prints facts about a PNG picture for the install checks, one per line:
width, height, whether it has an alpha channel, the largest alpha of its
four corners, and how many of its pixels have any alpha. Reads 8-bit,
non-interlaced grey, RGB, grey+alpha and RGBA pictures (what Qt writes);
exit status 1 for anything else or a damaged file."""
import struct
import sys
import zlib


def facts(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, ihdr, idat = 8, None, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            ihdr = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = ihdr
    channels = {0: 1, 2: 3, 4: 2, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace != 0:
        raise ValueError("unsupported PNG layout")
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(line)
        prev = line
    has_alpha = channels in (2, 4)

    def alpha(x, y):
        return rows[y][x * channels + channels - 1] if has_alpha else 255

    corners = max(alpha(x, y) for x in (0, width - 1) for y in (0, height - 1))
    covered = sum(1 for y in range(height) for x in range(width) if alpha(x, y) > 0)
    return width, height, int(has_alpha), corners, covered


if __name__ == "__main__":
    try:
        for value in facts(sys.argv[1]):
            print(value)
    except Exception as e:  # a damaged picture is a finding, not a crash
        print(f"png_facts: {e}", file=sys.stderr)
        sys.exit(1)
