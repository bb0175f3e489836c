#!/usr/bin/env python3
"""Writes the gameplay city and its mission levels (assets/gameplay/city.json, levels.json).

The city is a 6 x 6 grid of intersections 80 m apart with a park in the middle block and a
harbour along the north edge. Levels are paths over the intersections, so every checkpoint
sits on a real street. Run it again after changing the layout; the output is deterministic.
"""
import json
import math
import os
import random

SPACING = 80.0
NODES = 6
ORIGIN = -200.0
ROAD = 14.0
PAVEMENT = 3.0
QUAY_Z = 226.0
PARK_BLOCKS = {(2, 2)}
LOT_BLOCKS = {(1, 0)}  # the car park where the player's cars stand
rng = random.Random(7)


def node(i, j):
    return [ORIGIN + SPACING * i, ORIGIN + SPACING * j]


def buildings():
    out = []
    palette = [[0.72, 0.70, 0.66], [0.55, 0.60, 0.68], [0.80, 0.74, 0.60], [0.62, 0.52, 0.48],
               [0.45, 0.50, 0.55], [0.85, 0.83, 0.80], [0.58, 0.66, 0.62]]
    inner = SPACING - ROAD - 2 * PAVEMENT  # 60 m of building land per block side
    for bi in range(NODES - 1):
        for bj in range(NODES - 1):
            if (bi, bj) in PARK_BLOCKS or (bi, bj) in LOT_BLOCKS:
                continue
            cx = ORIGIN + SPACING * (bi + 0.5)
            cz = ORIGIN + SPACING * (bj + 0.5)
            # 2 x 2 lots per block, some merged into one tall tower
            if rng.random() < 0.25:
                h = rng.choice([45, 60, 75, 90])
                out.append({"center": [cx, cz], "size": [inner - 8, h, inner - 8], "color": rng.choice(palette)})
                continue
            lot = inner / 2
            for dx in (-1, 1):
                for dz in (-1, 1):
                    w = lot - rng.uniform(3, 7)
                    d = lot - rng.uniform(3, 7)
                    h = rng.choice([8, 12, 15, 18, 24, 30, 36, 48])
                    out.append({"center": [cx + dx * lot / 2, cz + dz * lot / 2], "size": [round(w, 1), h, round(d, 1)],
                                "color": rng.choice(palette)})
    return out


def trees():
    out = []
    for (bi, bj) in PARK_BLOCKS:
        cx = ORIGIN + SPACING * (bi + 0.5)
        cz = ORIGIN + SPACING * (bj + 0.5)
        for _ in range(26):
            x = cx + rng.uniform(-26, 26)
            z = cz + rng.uniform(-26, 26)
            if abs(x - cx) < 5 or abs(z - cz) < 5:  # the paths through the park stay clear
                continue
            out.append({"pos": [round(x, 1), round(z, 1)], "height": round(rng.uniform(4, 8), 1)})
    return out


def yaw_between(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


def path_points(path):
    """Every intersection of the path plus the middle of each block between them."""
    pts = [node(*path[0])]
    for a, b in zip(path, path[1:]):
        assert a[0] == b[0] or a[1] == b[1], (a, b)
        steps = abs(b[0] - a[0]) + abs(b[1] - a[1])
        for s in range(1, steps + 1):
            t0 = (s - 1) / steps
            t1 = s / steps
            pa = [a[0] + (b[0] - a[0]) * t0, a[1] + (b[1] - a[1]) * t0]
            pb = [a[0] + (b[0] - a[0]) * t1, a[1] + (b[1] - a[1]) * t1]
            mid = [(pa[0] + pb[0]) / 2, (pa[1] + pb[1]) / 2]
            pts.append(node(*mid))
            pts.append(node(*pb))
    return pts


def seg_dist(p, a, b):
    ax, az = b[0] - a[0], b[1] - a[1]
    t = max(0, min(1, ((p[0] - a[0]) * ax + (p[1] - a[1]) * az) / (ax * ax + az * az or 1)))
    return math.dist(p, [a[0] + ax * t, a[1] + az * t])


def length(points):
    return sum(math.dist(a, b) for a, b in zip(points, points[1:]))


CHECKPOINT_PATHS = [
    # (path over intersections, start cutscene, name)
    ([(1, 1), (1, 3), (2, 3)], True, "Warm-up run"),
    ([(1, 0), (1, 2), (3, 2)], False, "Round the park"),
    ([(4, 0), (4, 3), (2, 3)], True, "Uptown"),
    ([(0, 1), (3, 1), (3, 3)], False, "Crosstown"),
    ([(5, 1), (5, 4), (3, 4), (3, 5)], True, "To the harbour"),
    ([(0, 0), (0, 3), (2, 3), (2, 1)], False, "Zigzag"),
    ([(1, 5), (1, 2), (4, 2), (4, 0)], False, "Long haul"),
    ([(3, 0), (5, 0), (5, 3), (2, 3), (2, 4)], True, "Loop east"),
    ([(0, 5), (4, 5), (4, 3), (1, 3), (1, 1)], False, "Harbour sprint"),
    ([(5, 5), (5, 2), (2, 2), (2, 0), (0, 0), (0, 2)], True, "Grand tour"),
]

PICKDROP = [
    # start node, pick-up (street point in grid units), drop-off
    ((1, 1), (1, 1.5), (2.5, 2)),
    ((3, 0), (3.5, 0), (4, 2.5)),
    ((0, 2), (0, 3.5), (1.5, 4)),
    ((4, 4), (4.5, 4), (5, 1.5)),
    ((2, 5), (1.5, 5), (0, 3.5)),
]

# Level cutscenes beyond the start fly-over, by level number: a glance at the next destination,
# the orbit at the finish, the shot when the time runs out.
CUTSCENES = {
    "checkpointLevels": {1: ["endCutscene"], 3: ["failCutscene"], 4: ["destinationCutscenes"],
                         5: ["endCutscene"], 6: ["failCutscene"], 7: ["destinationCutscenes"],
                         9: ["destinationCutscenes", "failCutscene"], 10: ["endCutscene"]},
    "pickDropLevels": {1: ["destinationCutscenes"], 2: ["endCutscene"], 3: ["destinationCutscenes"],
                       4: ["failCutscene"], 5: ["destinationCutscenes", "endCutscene", "failCutscene"]},
}

FAIR_SPEED = 9.0  # m/s average a fair driver keeps through turns


def checkpoint_levels():
    levels = [{"name": "Unused", "unused": True}]  # entry 0: level numbers start at 1
    for n, (path, cutscene, name) in enumerate(CHECKPOINT_PATHS, start=1):
        route = path_points(path)
        corners = [node(*c) for c in path]
        pts = list(route)
        # at most 12 checkpoints before the finish: drop mid-block points, never a corner
        k = 1
        while len(pts) - 2 > 12:
            if pts[k] not in corners:
                pts.pop(k)
                k += 1
            else:
                k += 1
            if k >= len(pts) - 1:
                k = 1
        n_cp = len(pts) - 2
        assert 5 <= n_cp <= 12, (name, n_cp)
        dist = length(route)
        time = int(math.ceil((dist / FAIR_SPEED + 25) / 5.0) * 5)
        levels.append({
            "name": name,
            "start": {"pos": pts[0], "yaw": yaw_between(pts[0], pts[1])},
            "checkpoints": pts[1:-1],
            "finish": pts[-1],
            "route": route,
            "time": time,
            "startCutscene": cutscene,
            "lengthMeters": round(dist),
        })
    return levels


def segment_ends(pt):
    """The two intersections of the street segment a point lies on."""
    i, j = pt
    if i != int(i):
        return [(int(math.floor(i)), int(j)), (int(math.ceil(i)), int(j))]
    if j != int(j):
        return [(int(i), int(math.floor(j))), (int(i), int(math.ceil(j)))]
    return [(int(i), int(j))]


def street_route(a, b):
    """Grid points from a to b along the streets: to an end of b's segment by an L, then to b."""
    ends = segment_ends(a)
    best = None
    for ea in ends:
        for eb in segment_ends(b):
            cost = abs(ea[0] - a[0]) + abs(ea[1] - a[1]) + abs(eb[0] - ea[0]) + abs(eb[1] - ea[1]) + \
                abs(b[0] - eb[0]) + abs(b[1] - eb[1])
            if best is None or cost < best[0]:
                best = (cost, ea, eb)
    _, ea, eb = best
    pts = [a, ea, (eb[0], ea[1]), eb, b]
    out = []
    for p in pts:
        if not out or out[-1] != p:
            out.append(p)
    return [node(*p) for p in out]


def pickdrop_levels():
    levels = [{"name": "Unused", "unused": True}]
    for n, (start, pick, drop) in enumerate(PICKDROP, start=1):
        s = node(*start)
        p = node(*pick)
        d = node(*drop)
        # a sideways offset to the pavement for the passenger
        dist = math.dist(s, p) + math.dist(p, d) * 1.5 + 40
        route = street_route(start, pick) + street_route(pick, drop)[1:]
        levels.append({
            "name": "Passenger %d" % n,
            "route": route,
            "start": {"pos": s, "yaw": yaw_between(s, p)},
            "pickup": p,
            "drop": d,
            "time": int(math.ceil((dist / FAIR_SPEED + 50) / 5.0) * 5),
        })
    return levels


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "assets", "gameplay")
    os.makedirs(out, exist_ok=True)
    quay_road = ORIGIN + SPACING * 5  # the top road runs along the harbour
    city = {
        "spacing": SPACING, "nodes": NODES, "origin": ORIGIN, "roadWidth": ROAD, "pavement": PAVEMENT,
        "ground": {"min": [-270, -270], "max": [270, QUAY_Z]},
        "river": {"min": [-300, QUAY_Z], "max": [300, 330], "surface": -1.5, "bottom": -9},
        "farBank": {"min": [-300, 330], "max": [300, 420]},
        "respawnPoints": [[x, quay_road - 3, 90.0] for x in (-180, -100, -20, 60, 140)],
        "parkBlocks": [list(b) for b in PARK_BLOCKS],
        "buildings": buildings(),
        "trees": trees(),
        # ramps and hurdles stand on streets that no level uses
        "ramps": [{"pos": [-160, -40], "yaw": 90, "size": [6, 1.6, 10]},
                  {"pos": [40, -160], "yaw": 0, "size": [6, 1.6, 10]},
                  {"pos": [160, 200], "yaw": 270, "size": [6, 1.6, 10]}],
        "hurdles": [{"pos": [0, -200], "yaw": 90, "size": [5, 1, 0.6]},
                    {"pos": [0, 120], "yaw": 90, "size": [5, 1, 0.6]},
                    {"pos": [-40, 160], "yaw": 0, "size": [5, 1, 0.6]},
                    {"pos": [80, -120], "yaw": 90, "size": [5, 1, 0.6]},
                    {"pos": [40, 80], "yaw": 0, "size": [5, 1, 0.6]}],
        "lotBlocks": [list(b) for b in LOT_BLOCKS],
        # open-world traffic: cars circling these blocks on the right-hand lane
        "traffic": {"blocks": [[0, 1], [2, 0], [3, 2], [1, 3], [4, 4], [3, 4], [0, 3], [4, 1]],
                    "carsPerBlock": 2, "laneOffset": 3.5, "speedLimit": 40},
        "characterSpawn": {"pos": [-86, -146], "yaw": 0},
        "dummyCarSpawn": {"pos": [-80, -140], "yaw": 0},
        "selectedCarPos": {"pos": [-80, -140], "yaw": 0},
        # parked cars of every player car side by side in the car park
        "parkedCars": {"first": [-104, -170], "step": [7, 0], "yaw": 0},
    }
    with open(os.path.join(out, "city.json"), "w") as f:
        json.dump(city, f, indent=1)
        f.write("\n")
    levels = {"checkpointLevels": checkpoint_levels(), "pickDropLevels": pickdrop_levels()}
    for kind, marked in CUTSCENES.items():
        for n, keys in marked.items():
            for key in keys:
                levels[kind][n][key] = True
    # nothing that blocks a car may stand on a level's route
    routes = [l["route"] for l in levels["checkpointLevels"][1:] + levels["pickDropLevels"][1:]]
    for thing in city["ramps"] + city["hurdles"]:
        for r in routes:
            for a, b in zip(r, r[1:]):
                assert seg_dist(thing["pos"], a, b) > 9, (thing, a, b)
    with open(os.path.join(out, "levels.json"), "w") as f:
        json.dump(levels, f, indent=1)
        f.write("\n")
    for n, l in enumerate(levels["checkpointLevels"][1:], start=1):
        print(n, l["name"], len(l["checkpoints"]), "checkpoints", l["lengthMeters"], "m", l["time"], "s")


main()
