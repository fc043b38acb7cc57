#!/usr/bin/env python3
"""A Windows program's identity as Explorer and Windows read it: its icon, its version
information and its manifest, and whether it carries debugging information.

Usage: windows_identity.py EXE [--icon ICO] [--version NAME=VALUE ...] [--stripped]
Prints what the program holds; exits 1 naming each thing that differs."""
import argparse
import struct
import sys

import pefile

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24


def ico_images(path):
    """The images an .ico file holds, as the bytes a program's RT_ICON resources hold."""
    data = open(path, "rb").read()
    _, kind, count = struct.unpack_from("<HHH", data)
    if kind != 1:
        raise SystemExit(f"{path} is not an icon file")
    images = []
    for i in range(count):
        size, offset = struct.unpack_from("<II", data, 6 + 16 * i + 8)
        images.append(data[offset:offset + size])
    return images


def resources(pe, kind):
    """The data of every resource of one type."""
    found = []
    directory = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
    for entry in directory.entries if directory else []:
        if entry.id != kind:
            continue
        for name in entry.directory.entries:
            for language in name.directory.entries:
                rva, size = language.data.struct.OffsetToData, language.data.struct.Size
                found.append(pe.get_data(rva, size))
    return found


def version_strings(pe):
    strings = {}
    for info in getattr(pe, "FileInfo", []) or []:
        for block in info:
            for table in getattr(block, "StringTable", []):
                for key, value in table.entries.items():
                    strings[key.decode()] = value.decode()
    return strings


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("exe")
    parser.add_argument("--icon")
    parser.add_argument("--version", action="append", default=[])
    parser.add_argument("--stripped", action="store_true")
    args = parser.parse_args()

    pe = pefile.PE(args.exe)
    faults = []
    manifests = resources(pe, RT_MANIFEST)
    if not any(b"Microsoft.Windows.Common-Controls" in m for m in manifests):
        faults.append("no manifest asking for the common controls")
    strings = version_strings(pe)
    if not resources(pe, RT_VERSION) or not strings:
        faults.append("no version information")
    for wanted in args.version:
        name, value = wanted.split("=", 1)
        if strings.get(name) != value:
            faults.append(f"version {name} is {strings.get(name)!r}, not {value!r}")
    if args.icon:
        if not resources(pe, RT_GROUP_ICON):
            faults.append("no icon")
        elif sorted(resources(pe, RT_ICON)) != sorted(ico_images(args.icon)):
            faults.append(f"the icon is not {args.icon}")
    if args.stripped:
        debug = [s.Name.rstrip(b"\0").decode() for s in pe.sections if s.Name.startswith((b".debug", b"/"))]
        if debug or pe.FILE_HEADER.PointerToSymbolTable:
            faults.append(f"not stripped (sections {debug}, symbol table at {pe.FILE_HEADER.PointerToSymbolTable})")

    print(f"{args.exe}: {len(open(args.exe, 'rb').read())} bytes; " +
          ", ".join(f"{k}={v}" for k, v in sorted(strings.items())))
    for fault in faults:
        print(f"FAILED: {args.exe}: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
