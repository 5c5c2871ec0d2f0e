#!/usr/bin/env python3
"""Writes the authored level files (content/levels/*.json) from per-level recipes: the short and the long list
(classic levels) and one tournament level per nation of the catalogue.

Deterministic: the same script writes the same files. A course is laid out in world metres as a chain of
sections (rolling hills, climbs, momentum climbs, drops with landing slopes, kickers, the flat checkpoint
section and the last climb to the finish); each section adds a few curve keys with Hermite tangents, and the
spawner's scales turn them back into curve units. The car is about 3 m long.

    python3 tools/level-gen/gen_levels.py            # writes content/levels
    python3 tools/level-gen/gen_levels.py --check    # only checks the recipes, writes nothing
    python3 tools/level-gen/gen_levels.py --patterns DIR   # splices the obstacle patterns of DIR
"""

import argparse
import copy
import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(REPO, "content", "levels")
PATTERNS = os.path.join(REPO, "content", "obstacles")

ENVIROS = ["Green", "Beach", "Snow", "Lava", "Mars", "RockySea", "Forest"]

# Limits the level tests hold the files to (tests/game/levels).
MAX_SLOPE_DEG = 30.0       # everywhere outside a marked run
MAX_RUN_SLOPE_DEG = 42.0   # inside a marked momentum climb or drop
SAMPLES_PER_METRE = 0.5
MAX_SUBDIV = 4000
START_Y = 2.0              # ground height at the start (m)
CEILING_HEADROOM = 0.75    # highest ground at most this fraction of yScale (the ceiling starts at 1.25 yScale)


def tan(deg):
    return math.tan(math.radians(deg))


class Course:
    """World-space keys (x, y, in slope, out slope), diamonds, checkpoint, marked runs."""

    def __init__(self):
        self.keys = [[0.0, START_Y, 0.0, 0.0]]
        self.diamonds = []
        self.checkpoint = None
        self.arrival = None
        self.runs = []
        self.objects = []  # placed obstacle pieces: [template, x, y]
        self.flip_lips = []  # x of each flip jump's lip, for the flight check

    @property
    def x(self):
        return self.keys[-1][0]

    @property
    def y(self):
        return self.keys[-1][1]

    def key(self, x, y, sin=0.0, sout=None):
        assert x > self.x + 1e-6, (x, self.x)
        self.keys.append([x, y, sin, sin if sout is None else sout])

    def set_out(self, slope):
        self.keys[-1][3] = slope

    def diamond(self, x, above=1.3):
        self.diamonds.append([x, above])  # height resolved once the profile is final

    # Sections -----------------------------------------------------------------------------------------

    def flat(self, length):
        self.key(self.x + length, self.y)

    def hills(self, count, wavelength, amp, rise, diamonds=True):
        """Rolling hills: crest and trough keys with flat tangents (a cosine-like wave), climbing by `rise`
        per hill. Steepest slope about 3 amp / wavelength."""
        for i in range(count):
            x0, y0 = self.x, self.y
            self.key(x0 + wavelength * 0.5, y0 + amp + rise * 0.5)
            if diamonds and i % 2 == (count + 1) % 2:
                self.diamond(self.x, 1.4)
            self.key(x0 + wavelength, y0 + rise)

    def ease_line(self, length, height, ease):
        """Eases from flat to a straight run and back to flat; returns the straight slope."""
        m = height / (length - ease)
        x0, y0 = self.x, self.y
        self.key(x0 + ease, y0 + m * ease / 2, m)
        self.key(x0 + length - ease, y0 + height - m * ease / 2, m)
        self.key(x0 + length, y0 + height, 0.0)
        return m

    def climb(self, height, angle, top=12.0, diamond=True):
        """A steady climb at about `angle` degrees, then a short flat top (diamond on it)."""
        ease = 8.0
        length = height / tan(angle) + ease
        self.ease_line(length, height, ease)
        if diamond:
            self.diamond(self.x + 4.0, 1.3)
        self.flat(top)

    def momentum(self, height, angle, runup=30.0, dip=3.0):
        """A steep climb that needs speed: a downhill run-up, then the steep run (marked), then a crest."""
        # Run-up: gentle downhill so the car arrives fast.
        self.ease_line(runup, -dip, 10.0)
        ease = 6.0
        m = tan(angle)
        length = height / m + ease
        start = self.x
        self.ease_line(length, height, ease)
        self.runs.append({"kind": "momentum", "from": round(start, 2), "to": round(self.x, 2)})
        self.diamond(self.x + 3.0, 1.3)
        self.flat(10.0)

    def drop(self, height, angle, landing):
        """A drop: a short lip, a steep descent, and a long landing slope that flattens gradually."""
        m = tan(angle)
        lip = 3.0
        x0, y0 = self.x, self.y
        # Rise of the landing ease (m * landing / 2) plus the lip ease (m * lip / 2) plus the straight part.
        straight = max(0.0, (height - m * (lip + landing) / 2) / m)
        self.key(x0 + lip, y0 - m * lip / 2, -m)
        if straight > 0.5:
            self.key(self.x + straight, self.y - m * straight, -m)
        self.key(self.x + landing, y0 - height, 0.0)
        if angle > MAX_SLOPE_DEG:
            self.runs.append({"kind": "drop", "from": round(x0, 2), "to": round(self.x, 2)})
        self.diamond(x0 + lip + straight + landing * 0.4, 1.6)

    def kicker(self, ramp_h, ramp_angle, fall, fall_angle, landing):
        """A jump: a ramp up to a sharp lip, then a descent with a landing slope. Diamond in the air past
        the lip and one where the car lands."""
        k = tan(ramp_angle)
        ease = 5.0
        length = ramp_h / k + ease / 2
        x0, y0 = self.x, self.y
        self.key(x0 + ease, y0 + k * ease / 2, k)
        self.key(x0 + length, y0 + ramp_h, k, -tan(fall_angle))  # the lip: slope breaks here
        lip_x, lip_y = self.x, self.y
        m = tan(fall_angle)
        straight = max(0.5, (fall - m * landing / 2) / m)
        self.key(self.x + straight, self.y - m * straight, -m)
        self.key(self.x + landing, lip_y - fall, 0.0)
        if fall_angle > MAX_SLOPE_DEG:
            self.runs.append({"kind": "drop", "from": round(lip_x, 2), "to": round(self.x, 2)})
        self.diamonds.append([lip_x + 6.0, None, lip_y + 2.6])  # in the air, absolute height
        self.diamond(lip_x + straight + landing * 0.6, 1.3)
        self.flat(6.0)

    def flip_jump(self, fall):
        """A jump long enough for a back flip: a downhill run-up for speed, a short ramp, and a deep drop onto a
        long landing slope. Marked, so the checks can time its flight (`flight_seconds`)."""
        self.ease_line(FLIP_RUNUP, -FLIP_RUNUP_DIP, 10.0)
        start = self.x
        self.kicker(FLIP_RAMP_H, FLIP_RAMP_DEG, fall, FLIP_FALL_DEG, FLIP_LANDING)
        self.flip_lips.append([k for k in self.keys if k[0] > start][1][0])  # the ramp's ease key, then the lip
        # The height is given back at once, so the course still climbs overall on the easy levels.
        self.climb(FLIP_RUNUP_DIP + fall - FLIP_RAMP_H, FLIP_CLIMB_BACK_DEG, top=8.0, diamond=False)

    def obstacle(self, pattern):
        """An obstacle pattern spliced in as the random generator splices it: its straight curve segment from
        here on (each key's tangents are the slopes of its two segments, so the course runs straight between
        them), and each piece placed at its offset from the segment's start, half a metre lower. The segment is
        marked, since its pit walls are not driven on."""
        x0, y0 = self.x, self.y
        segment = [(x0 + dx, y0 + dy) for dx, dy in pattern["curve"]]
        slopes = [(b[1] - a[1]) / (b[0] - a[0]) for a, b in zip(segment, segment[1:])]
        self.set_out(slopes[0])
        for i in range(1, len(segment)):
            self.key(segment[i][0], segment[i][1], slopes[i - 1], slopes[i] if i < len(slopes) else 0.0)
        self.runs.append({"kind": "obstacle", "pattern": pattern["name"], "from": round(x0, 2),
                          "to": round(self.x, 2)})
        for piece in pattern["objects"]:
            px, py = piece["position"]
            self.objects.append([piece["prefab"], x0 + px, y0 + py - 0.5])

    def checkpoint_section(self, length=34.0):
        self.flat(length * 0.5)
        self.checkpoint = self.x
        self.flat(length * 0.5)


# The flip jump: sized so a car leaving the lip at FLIP_CHECK_SPEED flies at least FLIP_MIN_FLIGHT seconds, room for
# a held full turn and for letting go before the landing.
FLIP_RUNUP = 36.0          # m of downhill before the ramp
FLIP_RUNUP_DIP = 6.0       # m it falls
FLIP_RAMP_H = 2.0          # m
FLIP_RAMP_DEG = 28.0
FLIP_FALL_DEG = 41.0       # the drop below the lip, inside the 42 degrees a marked run allows
FLIP_LANDING = 22.0        # m of landing slope easing back to flat
FLIP_CLIMB_BACK_DEG = 24.0
FLIP_CHECK_SPEED = 8.5     # m/s at the lip: about the slowest the autopilot's car leaves it
FLIP_MIN_FLIGHT = 1.98     # s: a held full turn takes about 1.8 s with the slowest-turning car
FLIP_FIRST_LEVEL = {"S": 2, "L": 0, "T": 0}  # 0-based: from the third short level on, on every long and tournament one
FLIP_FALL_MIN = 15.0       # m below the lip on the easiest level, deeper on harder ones
FLIP_FALL_MAX = 18.0
CHASSIS_HEIGHT = 0.9       # m from the ground up to the chassis' centre on its wheels


def flight_seconds(keys, lip_x, speed, angle_deg, g=9.81, dt=0.005):
    """Seconds a chassis leaving the lip at `speed` along `angle_deg` flies before its wheels meet the ground."""
    vx, vy = speed * math.cos(math.radians(angle_deg)), speed * math.sin(math.radians(angle_deg))
    y0 = height(keys, lip_x)
    t = dt
    while t < 5.0:
        x, y = lip_x + vx * t, y0 + vy * t - 0.5 * g * t * t
        if y <= height(keys, x):
            return t
        t += dt
    return t


# Curve evaluation, the same Hermite segments the engine evaluates -------------------------------------

def hermite(k0, k1, x):
    dx = k1[0] - k0[0]
    u = (x - k0[0]) / dx
    u2, u3 = u * u, u * u * u
    return ((2 * u3 - 3 * u2 + 1) * k0[1] + (u3 - 2 * u2 + u) * k0[3] * dx +
            (-2 * u3 + 3 * u2) * k1[1] + (u3 - u2) * k1[2] * dx)


def height(keys, x):
    if x <= keys[0][0]:
        return keys[0][1]
    if x >= keys[-1][0]:
        return keys[-1][1]
    lo, hi = 0, len(keys) - 1
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if keys[mid][0] <= x:
            lo = mid
        else:
            hi = mid
    return hermite(keys[lo], keys[hi], x)


# Recipes ----------------------------------------------------------------------------------------------

def pick_section(rng, d, last):
    """A section kind for difficulty d (0 easy … 1 hard), not the same kind twice in a row."""
    pool = [("hills", 3.5), ("climb", 1.8)]
    if d >= 0.05:
        pool.append(("drop", 1.2 + d))
    if d >= 0.12:
        pool.append(("kicker", 0.8 + 2.0 * d))
    if d >= 0.3:
        pool.append(("momentum", 0.6 + 1.5 * d))
    pool = [(k, w) for k, w in pool if k != last]
    total = sum(w for _, w in pool)
    r = rng.random() * total
    for k, w in pool:
        r -= w
        if r <= 0:
            return k
    return pool[-1][0]


def add_section(c, rng, kind, d):
    if kind == "hills":
        wave = rng.uniform(22.0, 32.0) + 6.0 * d
        rise = rng.uniform(1.0, 2.0) + 1.6 * d
        amp = min(0.16 * wave - rise / 2, 1.6 + 3.5 * d + rng.uniform(0.0, 0.8))
        c.hills(rng.randint(2, 3 + int(3 * d)), wave, amp, rise)
    elif kind == "climb":
        c.climb(rng.uniform(6.0, 9.0) + 20.0 * d, min(28.0, 13.0 + 14.0 * d + rng.uniform(0.0, 3.0)))
    elif kind == "drop":
        h = rng.uniform(4.0, 6.0) + 14.0 * d
        c.drop(h, min(40.0, 20.0 + 18.0 * d + rng.uniform(0.0, 4.0)), 16.0 + 8.0 * d)
        c.flat(6.0)
    elif kind == "kicker":
        ramp = 2.0 + 4.0 * d + rng.uniform(0.0, 1.0)
        c.kicker(ramp, min(26.0, 16.0 + 10.0 * d), ramp + 2.0 + 6.0 * d, min(38.0, 22.0 + 14.0 * d), 14.0 + 6.0 * d)
    elif kind == "momentum":
        c.momentum(rng.uniform(6.0, 8.0) + 14.0 * d, min(40.0, 32.0 + 7.0 * d), runup=28.0 + 6.0 * d,
                   dip=2.0 + 3.0 * d)


def fill(c, rng, d, until, last, obstacles):
    """Sections up to `until`, with the patterns of `obstacles` (consumed from the front) between them."""
    rate = 0.05 + 0.05 * d  # the course climbs overall by about this much per metre
    while True:
        if obstacles and last != "obstacle":
            trial = copy.deepcopy(c)
            trial.flat(OBSTACLE_LEAD)
            trial.obstacle(obstacles[0])
            trial.flat(OBSTACLE_LEAD)
            if trial.x <= until - 10.0:
                c.__dict__.update(trial.__dict__)
                obstacles.pop(0)
                last = "obstacle"
                continue
        kind = pick_section(rng, d, last)
        if c.y < START_Y + rate * c.x - 4.0 and kind in ("drop", "kicker", "hills"):
            kind = "momentum" if d >= 0.3 and last != "momentum" and rng.random() < 0.5 else "climb"
            if kind == last:
                kind = "hills"
        if c.x > until - 30.0:
            break
        trial = copy.deepcopy(c)
        add_section(trial, rng, kind, d)
        if trial.x > until + 8.0:
            break  # too long for what is left: the calm stretch below closes the half
        c.__dict__.update(trial.__dict__)
        last = kind
    # Close the half with a calm stretch that reaches `until`.
    rest = until - c.x
    if rest > 12.0:
        c.hills(1, rest, min(1.0, 0.1 * rest), 0.5, diamonds=False)
    elif rest > 0.5:
        c.flat(rest)
    return last


def first_level():
    """The first level, laid out by hand: it teaches holding (hills, a climb) and releasing (a drop)."""
    c = Course()
    c.flat(24.0)
    c.hills(3, 26.0, 1.8, 1.2)
    c.climb(5.0, 14.0)
    c.hills(2, 28.0, 1.4, 1.0, diamonds=False)
    c.checkpoint_section(34.0)
    c.hills(3, 24.0, 1.6, 1.0)
    c.climb(4.0, 12.0, diamond=False)
    c.drop(4.0, 18.0, 16.0)
    c.flat(6.0)
    c.climb(9.0, 12.0, top=0.1, diamond=False)
    c.diamond(c.x + 3.0, 1.3)
    c.flat(39.9)
    c.arrival = c.x - 40.0 + 14.0
    return c


# Obstacle patterns by how hard the car finds them; a level draws from the tiers up to its own. The ramp
# patterns shape their ramps' colliders, which a level file cannot carry, so they stay with random courses.
OBSTACLE_TIERS = [
    ["Mud_Pit", "Trap_ModeSwap", "Bridge_Planks"],
    ["Bridge_Logs", "Water_Pool", "Rocks_Floating"],
    ["Waterfall", "Rocks_Released", "Bridge_FarEndLetsGo"],
    ["Bridge_Breaking"],
]
OBSTACLE_LEAD = 6.0  # m of level ground before and after a pattern, so the car meets it square
FIRST_OBSTACLE_LEVEL = 4  # 0-based: none in the first four levels of a classic list; tournaments have them from the first


def load_patterns(folder=PATTERNS):
    patterns = {}
    for tier in OBSTACLE_TIERS:
        for name in tier:
            with open(os.path.join(folder, name + ".json"), encoding="utf-8") as f:
                pattern = json.load(f)
            for piece in pattern["objects"]:
                unsupported = set(piece) - {"prefab", "position", "bridgeLength"}
                assert not unsupported, (name, unsupported)
            patterns[name] = pattern
    return patterns


def pick_obstacles(rng, patterns, list_name, index):
    """The level's patterns in course order: more of them and harder ones along each list (the long list starts
    a tier up), always one from the level's top tier, none twice."""
    first = 0 if list_name == "T" else FIRST_OBSTACLE_LEVEL
    if index < first:
        return []
    p = index - first
    harder = 1 if list_name in ("L", "T") else 0
    top = min(len(OBSTACLE_TIERS) - 1, p // 4 + harder)
    count = 1 + p // 5 + harder
    names = [rng.choice(OBSTACLE_TIERS[top])]
    pool = sorted({n for tier in OBSTACLE_TIERS[:top + 1] for n in tier} - set(names))
    names += rng.sample(pool, min(count - 1, len(pool)))
    rng.shuffle(names)
    return [patterns[n] for n in names]


def build(name, index, length, d, seed, obstacles):
    """One level: intro, first half, flat checkpoint section, second half, last climb, finish plateau."""
    if name == "Level_S01":
        return first_level()
    rng = random.Random(seed)
    c = Course()
    c.flat(24.0)  # start: cars roll off the start zone onto level ground
    finish_len = 45.0 + 40.0 * d   # last climb
    plateau = TOURNAMENT_PLATEAU if name.startswith(TOURNAMENT_PREFIX) else 40.0
    middle = 34.0
    half = (length - 24.0 - middle - 48.0) / 2.0  # the second half gives back what the finish adds
    first_half = obstacles[:(len(obstacles) + 1) // 2]
    second_half = obstacles[len(first_half):]
    # From the third level on the second half opens with a flip jump, straight off the flat checkpoint section
    # where the car has its speed. A calm stretch of half the jump's length before the checkpoint keeps it near
    # the middle; the sections and obstacles of both halves are drawn as on a course without the jump.
    fall = FLIP_FALL_MIN + (FLIP_FALL_MAX - FLIP_FALL_MIN) * d
    jump = 0.0
    if index >= FLIP_FIRST_LEVEL[name[len("Level_")]]:
        trial = Course()
        trial.flip_jump(fall)
        jump = trial.x
    last = fill(c, rng, d, 24.0 + half, None, first_half)
    if jump > 0.0:
        c.hills(1, 0.5 * jump, 1.0, 0.5, diamonds=False)
    c.checkpoint_section(middle)
    if jump > 0.0:
        c.flip_jump(fall)
    # The second half as long as the first came out (less the calm stretch), less what the finish adds beyond the
    # intro, so the checkpoint sits near the middle.
    first = c.checkpoint - middle * 0.5 - 0.5 * jump
    fill(c, rng, d, c.x + first - (finish_len + plateau) + 24.0, last, second_half)
    assert not first_half and not second_half, f"{name}: no room for every obstacle"
    climb_h = 8.0 + 16.0 * d
    angle = math.degrees(math.atan(climb_h / (finish_len - 8.0)))
    c.climb(climb_h, min(angle, 28.0), top=0.1, diamond=False)
    c.diamond(c.x + 3.0, 1.3)
    c.flat(plateau - 0.1)
    c.arrival = c.x - plateau + 14.0
    return c


SHORT = [
    # (length m, difficulty 0..1); the first level is laid out by hand (first_level)
    (420, 0.00), (430, 0.04), (440, 0.08), (430, 0.12), (450, 0.16),
    (460, 0.20), (490, 0.24), (500, 0.28), (530, 0.32), (560, 0.36),
    (570, 0.40), (600, 0.44), (630, 0.48), (640, 0.52), (670, 0.56),
    (700, 0.60), (730, 0.64), (760, 0.68), (800, 0.72), (840, 0.76),
]
LONG = [
    (840, 0.30), (880, 0.34), (920, 0.38), (970, 0.42), (1010, 0.46),
    (1050, 0.50), (1090, 0.54), (1130, 0.58), (1180, 0.62), (1220, 0.66),
    (1260, 0.70), (1300, 0.74), (1340, 0.77), (1390, 0.80), (1430, 0.84),
    (1470, 0.87), (1510, 0.90), (1540, 0.93), (1550, 0.96), (1570, 1.00),
]


# One tournament level per nation, in the catalogue's nation order (listNationInfos): (nation, length m, difficulty,
# environment). A tournament keeps its authored environment; the plateau past the finish leaves room for the
# podium, placed 25 m beyond the finish line.
TOURNAMENT_PREFIX = "Level_T"
TOURNAMENT_PLATEAU = 70.0
TOURNAMENT = [
    ("Brazil", 640, 0.30, "Forest"), ("Canada", 660, 0.32, "Snow"), ("China", 670, 0.34, "Green"),
    ("Egypt", 690, 0.36, "Beach"), ("France", 700, 0.38, "Green"), ("Germany", 730, 0.40, "Forest"),
    ("India", 740, 0.42, "Lava"), ("Finland", 760, 0.44, "Snow"), ("Italy", 780, 0.46, "RockySea"),
    ("Japan", 800, 0.48, "Lava"), ("Mexico", 810, 0.50, "Mars"), ("Norway", 840, 0.52, "Snow"),
    ("Australia", 850, 0.54, "Mars"), ("South Africa", 870, 0.56, "Beach"), ("Spain", 900, 0.58, "RockySea"),
    ("United States", 920, 0.60, "Mars"),
]


def level_json(name, index, c, d):
    length = c.x
    subdiv = min(MAX_SUBDIV, int(round(length * SAMPLES_PER_METRE)))
    top = max(k[1] for k in c.keys)
    y_scale = max(40.0, math.ceil(top / CEILING_HEADROOM))
    keys = []
    for x, y, sin, sout in c.keys:
        # Curve tangents are in value units per time unit: world slope * xScale / yScale.
        keys.append({"time": round(x / length, 6), "value": round(y / y_scale, 6),
                     "inTangent": round(sin * length / y_scale, 5), "outTangent": round(sout * length / y_scale, 5)})
    objects = []
    cp_y = height(c.keys, c.checkpoint)
    objects.append({"template": "Checkpoint", "position": [round(c.checkpoint, 2), round(cp_y - 0.25, 2), 0]})
    for entry in c.diamonds:
        x = entry[0]
        y = entry[2] if len(entry) > 2 else height(c.keys, x) + entry[1]
        objects.append({"template": "Diamond", "position": [round(x, 2), round(y, 2), 0]})
    for template, x, y in c.objects:
        objects.append({"template": template, "position": [round(x, 3), round(y, 3), 0]})
    arrival_y = height(c.keys, c.arrival)
    tournament = name.startswith(TOURNAMENT_PREFIX)
    return {
        "name": name,
        "levelType": "Tournament" if tournament else "Classic",
        "enviroType": TOURNAMENT[index][3] if tournament else ENVIROS[(index // 4) % len(ENVIROS)],
        "spawner": {"nbSubDiv": subdiv, "xOffset": 0, "yOffset": 0, "xScale": round(length, 2),
                    "yScale": y_scale, "width": 5, "nbTrees": int(length / 12)},
        "curve": keys,
        "vehicleSpawner": [3, round(START_Y + 3.0, 2)],
        "arrival": [round(c.arrival, 2), round(arrival_y + 1.0, 2)],
        "objects": objects,
        "authoring": dict({"tool": "tools/level-gen/gen_levels.py", "difficulty": d, "runs": c.runs},
                          **({"nation": TOURNAMENT[index][0]} if tournament else {})),
    }


def check(name, level, c):
    """The rules the level tests enforce, checked here first so a bad recipe never reaches a file."""
    problems = []
    length = c.x
    step = 0.25
    n = int(length / step)
    runs = c.runs

    def in_run(x, kinds):
        return any(r["from"] - 0.5 <= x <= r["to"] + 0.5 for r in runs if r["kind"] in kinds)

    prev = height(c.keys, 0.0)
    for i in range(1, n + 1):
        x = i * step
        y = height(c.keys, x)
        a = math.degrees(math.atan((y - prev) / step))
        limit = MAX_RUN_SLOPE_DEG if in_run(x, ("momentum", "drop")) else MAX_SLOPE_DEG
        if abs(a) > limit + 0.01 and not in_run(x, ("obstacle",)):
            problems.append(f"slope {a:.1f} deg at x={x:.1f}")
            break
        prev = y
    for lip in c.flip_lips:
        t = flight_seconds(c.keys, lip, FLIP_CHECK_SPEED, FLIP_RAMP_DEG)
        if t < FLIP_MIN_FLIGHT:
            problems.append(f"flip jump at x={lip:.0f} flies {t:.2f} s")
    cp = c.checkpoint / length
    if not 0.35 <= cp <= 0.65:
        problems.append(f"checkpoint at {cp:.0%}")
    top = max(k[1] for k in c.keys)
    if top > CEILING_HEADROOM * level["spawner"]["yScale"] + 1e-6:
        problems.append("ground too close to the ceiling")
    if c.y <= START_Y + 10.0:
        problems.append(f"course does not climb overall ({c.y - START_Y:.1f} m)")
    for p in problems:
        print(f"{name}: {p}", file=sys.stderr)
    return not problems


def random_level():
    """The template of random courses: the generator writes its curve, checkpoint and diamonds. The course rises by
    about the height scale over its length; the configuration keeps the random steps small against it (a key moves
    at most maxDiffBetweenPoints / pointCount curve units), so the ground stays well below the ceiling."""
    return {
        "name": "RandomLevel",
        "levelType": "Classic",
        "enviroType": "Green",
        "spawner": {"nbSubDiv": int(600 * SAMPLES_PER_METRE), "xOffset": 0, "yOffset": 0, "xScale": 600, "yScale": 60, "width": 5,
                    "nbTrees": 50},
        "curve": [[0, 0.01]],
        "vehicleSpawner": [3, 3],
        "arrival": [594, 0],
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--patterns", default=PATTERNS,
                        help="folder of the obstacle patterns to splice in (default: content/obstacles)")
    args = parser.parse_args()
    ok = True
    files = {}
    patterns = load_patterns(args.patterns)
    tournaments = [(length, d) for _, length, d, _ in TOURNAMENT]
    for prefix, table, seed0 in (("S", SHORT, 1000), ("L", LONG, 2000), ("T", tournaments, 3000)):
        for i, (length, d) in enumerate(table):
            name = f"Level_{prefix}{i + 1:02d}"
            obstacles = pick_obstacles(random.Random(seed0 + 500 + i), patterns, prefix, i)
            c = build(name, i, length, d, seed0 + i, obstacles)
            level = level_json(name, i, c, d)
            ok = check(name, level, c) and ok
            files[name] = level
    files["RandomLevel"] = random_level()
    if not ok:
        return 1
    if args.check:
        return 0
    os.makedirs(OUT, exist_ok=True)
    for name, level in files.items():
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(level, f, indent=1)
            f.write("\n")
    print(f"wrote {len(files)} files to {os.path.relpath(OUT, REPO)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
