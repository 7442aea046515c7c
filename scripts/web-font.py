#!/usr/bin/env python3
"""The web page's font: the CJK font the desktop draws with, cut down to the characters the game can
show (every non-ASCII character of its text resources and sources, plus Latin-1), so a phone loads
tens of kilobytes instead of megabytes.

usage: web-font.py FONT OUT SOURCE_ROOT FOLDER..."""

import glob
import os
import subprocess
import sys


def shown_characters(root, folders):
    chars = set()
    for folder in folders:
        for pattern in ("**/*.cpp", "**/*.h", "**/*.txt"):
            for path in glob.glob(os.path.join(root, folder, pattern), recursive=True):
                with open(path, encoding="utf-8", errors="ignore") as f:
                    chars.update(c for c in f.read() if ord(c) > 0x7F)
    return chars


def main():
    font, out, root, folders = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    chars = shown_characters(root, folders)
    listing = out + ".chars"
    with open(listing, "w", encoding="utf-8") as f:
        f.write("".join(sorted(chars)))
    subprocess.run([sys.executable, "-m", "fontTools.subset", font, "--font-number=0",
                    f"--text-file={listing}", "--unicodes=U+0020-007E,U+00A0-00FF",
                    f"--output-file={out}"], check=True, stderr=subprocess.DEVNULL)
    print(f"web-font: {len(chars)} characters beyond ASCII, {os.path.getsize(out) // 1024} KiB")


if __name__ == "__main__":
    main()
