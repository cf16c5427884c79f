#!/usr/bin/env python3
"""Draws the program icon, a pipe in cross-section with a flow arrow across it, and writes it as an
.ico with one 32 x 32 image of 32 bits per pixel (4286 bytes): python3 make_icon.py flowcalc.ico"""
import math
import struct
import sys

SIZE = 32
SAMPLES = 4  # per pixel and axis, for smooth edges


def over(top, bottom):
    """Source-over of two straight-alpha RGBA colours with components in 0..1."""
    ta, ba = top[3], bottom[3]
    a = ta + ba * (1 - ta)
    if a == 0:
        return (0.0, 0.0, 0.0, 0.0)
    return tuple((top[i] * ta + bottom[i] * ba * (1 - ta)) / a for i in range(3)) + (a,)


def colour_at(x, y):
    """The drawing at a point, in pixel units with the origin at the top left."""
    cx = cy = SIZE / 2
    r = math.hypot(x - cx, y - cy)
    result = (0.0, 0.0, 0.0, 0.0)
    # The pipe wall: a steel ring, lighter towards the top left.
    if 11.5 <= r <= 15.5:
        shade = 0.55 + 0.25 * (-(x - cx) - (y - cy)) / (2 * 15.5)
        result = (shade, shade + 0.03, shade + 0.08, 1.0)
    elif r < 11.5:
        # The water inside, deeper blue towards the bottom.
        depth = (y - (cy - 11.5)) / 23
        result = (0.15, 0.45 - 0.15 * depth, 0.85 - 0.2 * depth, 1.0)
    # The flow arrow, left to right across the bore: a shaft and a head.
    shaft = 4 <= x <= 19 and abs(y - cy) <= 2.2
    head = 18 <= x <= 28 and abs(y - cy) <= (28 - x) * 0.75
    if shaft or head:
        result = over((1.0, 0.62, 0.1, 1.0), result)
    return result


def render():
    pixels = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    for i in range(3):
                        acc[i] += c[i] * c[3]
                    acc[3] += c[3]
            n = SAMPLES * SAMPLES
            a = acc[3] / n
            rgb = [acc[i] / acc[3] if acc[3] else 0.0 for i in range(3)]
            row.append(tuple(round(255 * min(max(v, 0.0), 1.0)) for v in rgb) + (round(255 * a),))
        pixels.append(row)
    return pixels


def ico_bytes(pixels):
    xor = bytearray()
    for row in reversed(pixels):  # bottom-up
        for r, g, b, a in row:
            xor += bytes((b, g, r, a))
    mask = bytearray()
    for row in reversed(pixels):
        bits = 0
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits |= 1 << (31 - x)
        mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 22)
    return directory + image


def main():
    data = ico_bytes(render())
    assert len(data) == 4286, len(data)
    with open(sys.argv[1], "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main()
