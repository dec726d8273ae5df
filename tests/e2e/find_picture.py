#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints "X Y" of every place where the picture SMALL appears, pixel for
pixel, in the picture BIG; nothing when it appears nowhere. Both are read
through ImageMagick's convert as raw RGB."""

import subprocess
import sys


def pixels(path):
    size = subprocess.run(["identify", "-format", "%w %h", path + "[0]"],
                          check=True, capture_output=True, text=True).stdout.split()
    raw = subprocess.run(["convert", path + "[0]", "-depth", "8", "rgb:-"],
                         check=True, capture_output=True).stdout
    width, height = int(size[0]), int(size[1])
    return width, height, [raw[y * width * 3:(y + 1) * width * 3] for y in range(height)]


def main():
    big_width, big_height, big = pixels(sys.argv[1])
    small_width, small_height, small = pixels(sys.argv[2])
    for y in range(big_height - small_height + 1):
        start = big[y].find(small[0])
        while start >= 0:
            if start % 3 == 0 and all(
                    big[y + row][start:start + small_width * 3] == small[row]
                    for row in range(1, small_height)):
                print(start // 3, y)
            start = big[y].find(small[0], start + 1)


if __name__ == "__main__":
    main()
