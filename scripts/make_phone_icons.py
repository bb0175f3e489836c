#!/usr/bin/env python3
"""Draws the phone's product pictures: white silhouettes on a clear background (the phone tints
them). Writes small PNGs into assets/phone/. Run from the repository root."""
import struct
import zlib

W, H, SS = 128, 80, 4  # size and supersampling


def inside_poly(x, y, pts):
    c = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            c = not c
        j = i
    return c


def draw(shapes):
    out = bytearray()
    for py in range(H):
        out.append(0)
        for px in range(W):
            hits = 0
            shade = 0.0
            for sy in range(SS):
                for sx in range(SS):
                    x = px + (sx + 0.5) / SS
                    y = py + (sy + 0.5) / SS
                    v = None
                    for kind, args, tone in shapes:
                        if kind == "rect":
                            x0, y0, x1, y1 = args
                            ok = x0 <= x <= x1 and y0 <= y <= y1
                        elif kind == "circle":
                            cx, cy, r = args
                            ok = (x - cx) ** 2 + (y - cy) ** 2 <= r * r
                        elif kind == "ring":
                            cx, cy, r0, r1 = args
                            d = (x - cx) ** 2 + (y - cy) ** 2
                            ok = r0 * r0 <= d <= r1 * r1
                        else:
                            ok = inside_poly(x, y, args)
                        if ok:
                            v = tone
                    if v is not None:
                        hits += 1
                        shade += v
            a = hits / (SS * SS)
            g = int(255 * (shade / hits)) if hits else 0
            out += bytes((g, g, g, int(255 * a)))
    return bytes(out)


def png(path, raw):
    def chunk(t, d):
        c = struct.pack(">I", len(d)) + t + d
        return c + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(data)


DARK = 0.25
ICONS = {
    "car": [
        ("poly", [(8, 56), (12, 40), (34, 36), (48, 20), (86, 20), (102, 36), (120, 40), (122, 56)], 1.0),
        ("poly", [(52, 25), (66, 25), (66, 36), (42, 36)], DARK),
        ("poly", [(71, 25), (84, 25), (96, 36), (71, 36)], DARK),
        ("circle", (32, 58, 12), DARK), ("circle", (32, 58, 6), 1.0),
        ("circle", (98, 58, 12), DARK), ("circle", (98, 58, 6), 1.0),
    ],
    "bike": [
        ("ring", (28, 56, 12, 17), 1.0), ("ring", (100, 56, 12, 17), 1.0),
        ("poly", [(28, 56), (56, 34), (86, 34), (100, 56), (94, 58), (82, 40), (60, 40), (32, 60)], 1.0),
        ("poly", [(50, 30), (78, 28), (84, 34), (52, 36)], 1.0),
        ("poly", [(84, 20), (92, 20), (102, 54), (96, 56)], 1.0),
        ("rect", (80, 16, 96, 21), 1.0),
    ],
    "heli": [
        ("rect", (10, 10, 118, 14), 1.0), ("rect", (60, 13, 66, 22), 1.0),
        ("poly", [(40, 24), (80, 22), (92, 34), (90, 52), (46, 54), (34, 40)], 1.0),
        ("poly", [(78, 27), (86, 27), (90, 38), (78, 38)], DARK),
        ("poly", [(36, 34), (6, 32), (6, 38), (36, 44)], 1.0), ("rect", (2, 24, 8, 44), 1.0),
        ("rect", (44, 60, 96, 64), 1.0), ("rect", (54, 52, 58, 62), 1.0), ("rect", (80, 52, 84, 62), 1.0),
    ],
    "ramp": [("poly", [(8, 66), (120, 66), (120, 18)], 1.0),
             ("poly", [(60, 50), (80, 42), (80, 46), (60, 54)], DARK),
             ("poly", [(86, 40), (106, 32), (106, 36), (86, 44)], DARK)],
    "cone": [("poly", [(64, 6), (84, 66), (44, 66)], 1.0), ("rect", (34, 64, 94, 72), 1.0),
             ("poly", [(57, 28), (71, 28), (75, 40), (53, 40)], DARK)],
    "container": [("rect", (8, 18, 120, 68), 1.0)]
    + [("rect", (14 + 12 * i, 22, 18 + 12 * i, 64), DARK) for i in range(9)],
    "barrier": [("poly", [(10, 66), (22, 44), (22, 30), (106, 30), (106, 44), (118, 66)], 1.0),
                ("rect", (30, 36, 98, 40), DARK)],
    "dial": [("circle", (40 + 24 * (i % 3), 16 + 16 * (i // 3), 6), 1.0) for i in range(12)],
}

for name, shapes in ICONS.items():
    png("assets/phone/%s.png" % name, draw(shapes))
    print("assets/phone/%s.png" % name)
