#!/usr/bin/env python3
"""Writes the program's version block, in the 16-bit VERSIONINFO layout.

Usage: make_version_block.py OUTPUT MAJOR.MINOR LETTER

The build runs it with the version of the top CMakeLists.txt, the only place the version is
written. Every node is: total length (16 bits), value length (16 bits), the zero-terminated key,
padding to a multiple of four bytes, the value, padding, then the child nodes. All numbers
little-endian. The About box reads the block at run time.
"""
import struct
import sys

if len(sys.argv) != 4:
    sys.exit(__doc__)
out, number, letter = sys.argv[1:]
major, minor = (int(part) for part in number.split("."))

PRODUCT = "Quelt for Windows"
VERSION = f"{major}.{minor}{letter} "  # the trailing blank is part of the stamp
COPYRIGHT = "Copyright \u00a9 2026 the Quelt authors"
LANGUAGE, CODE_PAGE = 0x0409, 0x04E4  # US English, Windows Latin 1

STRINGS = [
    ("FileDescription", PRODUCT),
    ("FileVersion", VERSION),
    ("InternalName", "Quelt"),
    ("LegalCopyright", COPYRIGHT),
    ("ProductName", PRODUCT),
    ("ProductVersion", VERSION),
]


def pad(data):
    return data + b"\0" * (-len(data) % 4)


def node(key, value=b"", children=()):
    data = pad(struct.pack("<HH", 0, 0) + key.encode("cp1252") + b"\0") + value
    for child in children:
        data = pad(data) + child
    # The length ends with the last child (or the value): no trailing padding is counted.
    return struct.pack("<HH", len(data), len(value)) + data[4:]


def text(key, value):
    return node(key, value.encode("cp1252") + b"\0")


VS_FFI_SIGNATURE = 0xFEEF04BD
VOS__WINDOWS16 = 0x00000001
VFT_APP = 0x00000001
fixed = struct.pack(
    "<13I",
    VS_FFI_SIGNATURE,
    0x00010000,  # structure version 1.0
    (major << 16) | minor, 0x00000000,  # file version MAJOR.MINOR.0.0
    (major << 16) | minor, 0x00000000,  # product version MAJOR.MINOR.0.0
    0x0000003F, 0,  # flags mask, flags
    VOS__WINDOWS16, VFT_APP, 0,  # file OS, type, subtype
    0, 0,  # file date
)

block = node(
    "VS_VERSION_INFO",
    fixed,
    [
        node("StringFileInfo", b"", [node("040904E4", b"", [text(k, v) for k, v in STRINGS])]),
        node("VarFileInfo", b"", [node("Translation", struct.pack("<HH", LANGUAGE, CODE_PAGE))]),
    ],
)

with open(out, "wb") as f:
    f.write(block)
