#!/usr/bin/env python3
"""Packs PNG files (square, up to 256 pixels) into one Windows .ico file.

usage: png-to-ico.py OUTPUT.ico INPUT.png...
Each image is stored as PNG, which Windows reads since Vista."""
import struct
import sys


def size_of(png):
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("not a PNG file")
    return struct.unpack(">II", png[16:24])


def main():
    output, inputs = sys.argv[1], sys.argv[2:]
    images = [open(name, "rb").read() for name in inputs]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, data = b"", b""
    for png in images:
        width, height = size_of(png)
        if width > 256 or height > 256:
            raise SystemExit("an icon image is at most 256 pixels wide")
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(png), offset)
        offset += len(png)
        data += png
    with open(output, "wb") as ico:
        ico.write(header + entries + data)


if __name__ == "__main__":
    main()
