#!/usr/bin/env python3
"""Turns 24-bit BMP files (as the Win32 screenshots write them) into PNG files beside them.

    scripts/bmp-to-png.py FILE.bmp...
"""
import struct
import sys
import zlib


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def convert(bmp_path):
    data = open(bmp_path, "rb").read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    if bits != 24:
        raise SystemExit(f"{bmp_path}: {bits} bits a pixel, not 24")
    row_bytes = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        # Bottom row first unless the height is negative.
        source = abs(height) - 1 - y if height > 0 else y
        start = offset + source * row_bytes
        bgr = data[start:start + width * 3]
        rgb = bytearray(len(bgr))
        rgb[0::3], rgb[1::3], rgb[2::3] = bgr[2::3], bgr[1::3], bgr[0::3]
        rows.append(b"\0" + bytes(rgb))
    png = (b"\x89PNG\r\n\x1a\n"
           + chunk(b"IHDR", struct.pack(">IIBBBBB", width, abs(height), 8, 2, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
           + chunk(b"IEND", b""))
    png_path = bmp_path[:-4] + ".png"
    open(png_path, "wb").write(png)
    return png_path


for path in sys.argv[1:]:
    print(convert(path))
