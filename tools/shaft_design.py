"""The shaft's level design for tools/make_game_scene.py: the eight recycled platforms (slab clusters, pads,
hazards, riding blocks and a stand spot each), the walls that go down with the stack, and the scenery of the
thirteen levels. Everything is laid out from the tables below; `check_layout` refuses a design whose parts
overlap or whose numbers break the rules the shaft relies on. docs/LEVELS.md explains the numbers.
"""
import math

import game_rules

PLATFORM_COUNT = 8          # leaving a platform drops it 240 = 8 x 30, the stack's own height
PLATFORM_SPACING = 30.0
START_FLOOR_TOP = game_rules.START_HEIGHT  # depth 0.00 km at y = 20

# A double jump with an immediate second press rises 17.3 above the floor; a platform's trigger reaches higher
# than that above its highest standing surface, so no jump leaves it and drops it.
TRIGGER_HEADROOM = 18.5
TRIGGER_BELOW = 5.0         # below the main slab's top: the volume is left soon after falling off
PLATFORM_REACH = 19.0       # slabs stay this close to their platform's centre
WALL_INNER = 34.0           # the walls' inner faces, |x| or |z|
SCENERY_INNER = 27.0        # level scenery stays outside this square; platforms stay inside it
CAMERA_MARKER = (0.0, 17.0, -9.0)   # the camera's offset from the character before it turns
# A pad's top stands 0.04 above its slab, inside the 0.05 the character's ground reaches down: walking on and off
# it never lifts the character off the ground (a hop off a higher pad counted as a landing and sent players back
# to the pads they had just used).
PAD_SINK = -0.26
PAD_FRAME_TOP = 0.04        # a level's frame round a pad stands this high above the slab, level with the top
PAD_CHARGE_RATE = 60.0
# A fireball flies far slower than the character runs (28), so one seen in time can be outrun; it still catches
# a character who stands on a pad.
FIREBALL_SPEED = 12.0      # meter points per second on a pad and for 1.5 s after leaving it

# The speed a falling character is given (the rules fall 1.525 times as fast with the stick at rest). The stack
# keeps its 30 between platforms, so this sets most of the time a platform takes: 1.2 s steering, 0.8 s at rest.
FREE_FALL_SPEED = -24

LEVEL_DEPTHS = game_rules.LEVEL_DEPTHS  # the heights that start the thirteen levels

# --- platforms --------------------------------------------------------------------------------------------
# Local coordinates: the platform object sits at its main slab's top. A slab is (x, top, z, size x, size z);
# every slab is 1 thick. Pads are (kind, x, z) on slab 0; the stand spot (x, z) is on slab 0 too.
# Hazards ride their platform's layout, (kind, slab, x, z, size, speed, travel) on the slab given. Kinds:
#   spinner  a bar of the given length spinning in place (degrees per second)
#   orbiter  a bar circling the platform's centre beyond the main slab's pads (orbit degrees per second)
#   saw      a standing disc spinning about its own axis
#   slider   a blade sliding toward -z over `travel` units and starting over (units per second)
#   rider    a block to ride, drifting toward -z (an obstacle, not a hazard)
# These are the layouts of the first pass and of the rest of the way down to the first level: a player learns
# the shaft on them, so no blade rides them at all (the checks keep any that is added away from the pads, the
# stand spots and the ways between them); only a block to ride drifts across platform 5.
PLATFORMS = [
    {"offset": (0, 8), "slabs": [(0, 0, 0, 16, 16), (12.5, 2.0, 2, 6, 8)],
     "pads": [(1, -4, -4), (2, 4, -4)], "stand": (-5, 4), "hazards": []},
    {"offset": (6, 4), "slabs": [(0, 0, 0, 14, 14), (10.5, -2.5, 3, 6, 7), (2, 3.0, -10, 6, 5)],
     "pads": [(3, 3, 3)], "stand": (-3, -3), "hazards": []},
    {"offset": (-4, 6), "slabs": [(0, 0, 0, 18, 12), (0, 1.5, 9.5, 9, 6)],
     "pads": [(1, -4.5, -2.5), (2, 4.5, -2.5)], "stand": (0, 4), "hazards": []},
    {"offset": (-6, -4), "slabs": [(0, 0, 0, 14, 16), (-2, -2.0, -11, 8, 6), (-10, 2.5, 4, 6, 6)],
     "pads": [(3, -3.5, 4.5), (1, -3.5, -4.5)], "stand": (3.5, 0), "hazards": []},
    {"offset": (4, -6), "slabs": [(0, 0, 0, 16, 14), (-11, 1.0, -4, 6, 6)],
     "pads": [(2, -4, 3)], "stand": (4, 4), "hazards": [("rider", 0, 3, -1, 4.0, 3, 5)]},
    {"offset": (6, 6), "slabs": [(0, 0, 0, 14, 14), (-3, -3.0, -11.5, 8, 6), (-10.5, 2.0, 3, 6, 6)],
     "pads": [(3, 3, -3.5), (1, -3, 3.5)], "stand": (3, 3.5), "hazards": []},
    {"offset": (-6, 2), "slabs": [(0, 0, 0, 16, 16), (11.5, 3.0, -2, 6, 6)],
     "pads": [(2, -4, 4), (3, 4, 4)], "stand": (0, -4), "hazards": []},
    {"offset": (0, -6), "slabs": [(0, 0, 0, 14, 16), (10.5, -2.5, 2, 6, 8), (-10.5, 1.5, -2, 6, 8)],
     "pads": [(1, 3, 4)], "stand": (-3, -4), "hazards": []},
]

LEVEL_COUNT = 13

# The hazards the levels add, two with the first level and one a level after it, faster and denser as the shaft
# goes down; a level keeps those of the levels above it. (platform, level, kind, slab, x, z, size, speed, travel), in the start layouts' coordinates.
DEEPER_HAZARDS = [
    (2, 1, "spinner", 0, -6.5, 3.5, 3.0, 180, 0),
    (6, 1, "saw", 0, 5.5, -4.5, 3.0, 240, 0),
    (1, 1, "spinner", 0, -4, 3.5, 3.6, 200, 0),
    (5, 2, "spinner", 0, -3.5, -3.5, 3.6, 220, 0),
    (7, 3, "saw", 0, 3, -4, 3.0, 280, 0),
    (0, 4, "spinner", 0, 4, 4, 4.0, 240, 0),
    (3, 5, "slider", 0, 0, 8, 1.0, 5, 16),
    (2, 6, "orbiter", 0, 0, 0, 3.0, 60, 0),
    (4, 7, "saw", 0, -4, -3.5, 3.5, 320, 0),
    (6, 8, "spinner", 0, -5.5, -4.5, 4.0, 260, 0),
    (1, 9, "slider", 0, 5.5, -1, 1.0, 7, 6),
    (5, 10, "orbiter", 0, 0, 0, 3.0, 80, 0),
    (7, 11, "spinner", 2, -10.5, -2, 4.0, 300, 0),
    (0, 12, "slider", 0, 0, 7, 3.0, 9, 14),
    (3, 13, "orbiter", 0, 0, 0, 3.0, 100, 0),
]

# Each level turns its platforms its own way: the start layouts mirrored across x, across z or both, each
# platform by a turn of its own, so the same platform reads differently level by level while its pads keep
# their places relative to its stand spot and slabs. (mirror x, mirror z) by (level + platform + 1) % 4.
MIRRORS = [(1, 1), (-1, 1), (1, -1), (-1, -1)]
def _mirrored(design, mx, mz):
    def slab(sl):
        x, top, z, w, d = sl
        return (mx * x, top, mz * z, w, d)
    def hazard(h):
        kind, sl, x, z, size, speed, travel = h
        if kind in ("slider", "rider"):
            return (kind, sl, mx * x, z, size, speed, travel)  # they always slide toward -z
        return (kind, sl, mx * x, mz * z, size, speed, travel)
    return {"offset": design["offset"], "slabs": [slab(sl) for sl in design["slabs"]],
            "pads": [(k, mx * x, mz * z) for k, x, z in design["pads"]],
            "stand": (mx * design["stand"][0], mz * design["stand"][1]),
            "hazards": [hazard(h) for h in design["hazards"]]}


_LAYOUT_CACHE = {}


def level_layouts(n):
    """The eight platform layouts of level n (0: the start's, PLATFORMS): the start layouts turned the level's
    way, with the level's hazards. Where a turn breaks a check the next one is tried; with none passing, the
    first stays so the checks name what is wrong."""
    if n == 0:
        return PLATFORMS
    if n in _LAYOUT_CACHE:
        return _LAYOUT_CACHE[n]
    out = []
    for index, start in enumerate(PLATFORMS):
        hazards = list(start["hazards"]) + [h[2:] for h in DEEPER_HAZARDS if h[0] == index and h[1] <= n]
        base = dict(start, hazards=hazards)
        candidates = [_mirrored(base, mx, mz) for mx, mz in
                      (MIRRORS[(n + index + 1 + k) % 4] for k in range(4))]
        chosen = next((c for c in candidates if not layout_problems(n, index, c)), candidates[0])
        out.append(chosen)
    _LAYOUT_CACHE[n] = out
    return out


def all_layouts():
    return [level_layouts(n) for n in range(LEVEL_COUNT + 1)]


def platform_top(index):
    return START_FLOOR_TOP - PLATFORM_SPACING * (index + 1)


def slab_box(slab):
    x, top, z, sx, sz = slab
    return (x - sx / 2, top - 1.0, z - sz / 2, x + sx / 2, top, z + sz / 2)


def trigger_box(index):
    """The platform's volume in its own coordinates. It spans the shaft from wall to wall, so every fall past the
    platform leaves it and sends it down, even one along a wall; it rises above the highest slab of any of
    the platform's layouts."""
    highest = max(s[1] for layouts in all_layouts() for s in layouts[index]["slabs"])
    ox, oz = PLATFORMS[index]["offset"]
    return (-WALL_INNER - ox, -TRIGGER_BELOW, -WALL_INNER - oz,
            WALL_INNER - ox, highest + TRIGGER_HEADROOM, WALL_INNER - oz)


ORBIT_RADIUS = 12.5         # beyond every main slab's corners: the bar sweeps the air a fall passes and side slabs


def hazard_sweep(kind, x, z, size, travel):
    """The ground a hazard can touch, in platform coordinates: ("ring", cx, cz, inner, outer) or
    ("rect", x0, z0, x1, z1)."""
    r = size / 2
    if kind == "saw":
        r = size / math.sqrt(2.0)  # a square blade turning on edge reaches its half diagonal
    if kind == "orbiter":
        return ("ring", x, z, ORBIT_RADIUS - r, ORBIT_RADIUS + r)
    if kind in ("slider", "rider"):
        depth = 0.5 if kind == "slider" else r
        return ("rect", x - r, z - travel - depth, x + r, z + depth)
    return ("ring", x, z, 0.0, r)


def _square_meets(square, shape):
    if shape[0] == "rect":
        return _overlap(square, shape[1:])
    _, cx, cz, inner, outer = shape
    nx = min(max(cx, square[0]), square[2])
    nz = min(max(cz, square[1]), square[3])
    nearest = math.hypot(nx - cx, nz - cz)
    farthest = max(math.hypot(px - cx, pz - cz) for px in (square[0], square[2]) for pz in (square[1], square[3]))
    return nearest < outer and farthest > inner


def _point_to_sweep(px, pz, shape):
    """How far a point of the ground lies outside a sweep (0 inside it)."""
    if shape[0] == "rect":
        _, x0, z0, x1, z1 = shape
        return math.hypot(max(x0 - px, 0, px - x1), max(z0 - pz, 0, pz - z1))
    _, cx, cz, inner, outer = shape
    r = math.hypot(px - cx, pz - cz)
    return max(inner - r, r - outer, 0.0)


def _segment_points(a, b, step=0.25):
    n = max(1, int(math.ceil(math.hypot(b[0] - a[0], b[1] - a[1]) / step)))
    return [(a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n) for k in range(n + 1)]


def _square_points(sq, step=0.5):
    nx = max(1, int(math.ceil((sq[2] - sq[0]) / step)))
    nz = max(1, int(math.ceil((sq[3] - sq[1]) / step)))
    return [(sq[0] + (sq[2] - sq[0]) * i / nx, sq[1] + (sq[3] - sq[1]) * j / nz) for i in range(nx + 1) for j in range(nz + 1)]


def _distance_to_sweep(points, shape):
    return min(_point_to_sweep(px, pz, shape) for px, pz in points)


CHARACTER_RADIUS = 0.5


def _seg_seg_distance(a, b, c, d):
    """The least distance between segments ab and cd in the plane."""
    def point_seg(p, s0, s1):
        vx, vz = s1[0] - s0[0], s1[1] - s0[1]
        ll = vx * vx + vz * vz
        t = 0.0 if ll == 0 else max(0.0, min(1.0, ((p[0] - s0[0]) * vx + (p[1] - s0[1]) * vz) / ll))
        return math.hypot(p[0] - s0[0] - t * vx, p[1] - s0[1] - t * vz)
    def cross(o, p, q):
        return (p[0] - o[0]) * (q[1] - o[1]) - (p[1] - o[1]) * (q[0] - o[0])
    if cross(a, b, c) * cross(a, b, d) < 0 and cross(c, d, a) * cross(c, d, b) < 0:
        return 0.0
    return min(point_seg(a, c, d), point_seg(b, c, d), point_seg(c, a, b), point_seg(d, a, b))


def blocked_share(hazard, a, b, samples=120):
    """The share of a hazard's period during which it stands in the way from a to b (a character's width)."""
    kind, slab, x, z, size, speed, travel = hazard
    if kind == "saw":
        r = size / math.sqrt(2.0)
        return 1.0 if _seg_seg_distance(a, b, (x - r, z), (x + r, z)) < 0.15 + CHARACTER_RADIUS else 0.0
    blocked = 0
    for k in range(samples):
        phase = k / samples
        if kind == "spinner":
            angle = math.pi * phase  # a bar looks the same after half a turn
            hx, hz = math.cos(angle) * size / 2, math.sin(angle) * size / 2
            gap = _seg_seg_distance(a, b, (x - hx, z - hz), (x + hx, z + hz)) - 0.3
        elif kind == "orbiter":
            angle = 2 * math.pi * phase
            cx, cz = x + ORBIT_RADIUS * math.cos(angle), z + ORBIT_RADIUS * math.sin(angle)
            gap = _seg_seg_distance(a, b, (cx, cz), (cx, cz)) - size / 2
        elif kind == "slider":
            bz = z - travel * phase
            gap = _seg_seg_distance(a, b, (x - size / 2, bz), (x + size / 2, bz)) - 0.2
        else:
            continue  # a block to ride stands in nobody's way for long
        if gap < CHARACTER_RADIUS:
            blocked += 1
    return blocked / samples


# --- levels -----------------------------------------------------------------------------------------------
# Each level lines the shaft with its own scenery for the length of the level, in its own colours.
#   name, main colour, accent colour, shape of the wall pieces, pieces per wall
LEVELS = [
    ("Daylight quarry", (0.80, 0.68, 0.50), (0.20, 0.70, 0.70), "ribs", 3),
    ("Mossy well", (0.50, 0.64, 0.28), (0.70, 0.90, 0.30), "boulders", 4),
    ("Clay caverns", (0.78, 0.44, 0.30), (0.95, 0.88, 0.70), "boulders", 4),
    ("Crystal grotto", (0.62, 0.60, 0.84), (0.40, 0.95, 1.00), "crystals", 5),
    ("Fungus hollow", (0.60, 0.46, 0.70), (0.95, 0.40, 0.85), "lamps", 4),
    ("Iron works", (0.62, 0.40, 0.26), (0.45, 0.60, 0.80), "pipes", 4),
    ("Ember depths", (0.36, 0.30, 0.30), (1.00, 0.45, 0.10), "boulders", 5),
    ("Salt flats", (0.92, 0.90, 0.84), (0.95, 0.55, 0.60), "crystals", 3),
    ("Jade temple", (0.18, 0.52, 0.42), (0.95, 0.78, 0.25), "ribs", 4),
    ("Frozen vault", (0.80, 0.92, 0.98), (0.15, 0.35, 0.85), "crystals", 4),
    ("Amber hive", (0.88, 0.64, 0.26), (0.45, 0.28, 0.12), "beams", 4),
    ("Abyssal reef", (0.28, 0.50, 0.58), (1.00, 0.50, 0.40), "lamps", 4),
    ("The core", (0.26, 0.22, 0.34), (0.70, 0.35, 1.00), "crystals", 5),
]

# The pad kind on each level's rest ledge: the first ledges deep enough to launch fireballs are a green one
# below 1.8 km, a blue one below 3.6 km and a yellow one below 5 km.
LEDGE_PADS = [1, 1, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2]
LEDGE_DROP = 360.0          # the rest ledge sits this far below the level's depth
LEDGE_SIDE = [(1, 0), (0, 1), (-1, 0), (0, -1)]   # the four walls, for the wall pieces
LEDGE_WALLS = [(1, 0), (0, 1), (-1, 0)]   # the ledges' walls: never the south one, the camera's side


# --- scene objects ----------------------------------------------------------------------------------------
def obj(name, children=None, components=None, **kw):
    """A scene object: name, the other fields as given, then components and children when there are any."""
    o = {"name": name}
    o.update(kw)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def _material(name, color):
    return {"name": name, "color": list(color)}


def _box(name, center, size, color, surface=False, collider=True, mesh="box", rotation=None):
    comps = [{"type": "MeshRenderer", "mesh": mesh, "materials": [_material(name, color)]}]
    if collider:
        comps.append({"type": "Collider", "shape": "box"})
    o = obj(name, layer="Surface" if surface else "Default", tag="Surface" if surface else "Untagged",
             position=list(center), scale=list(size), components=comps)
    if rotation:
        o["rotation"] = list(rotation)
    return o


SLAB_COLORS = [(0.66, 0.55, 0.43), (0.6, 0.5, 0.42), (0.7, 0.6, 0.48)]


def slab_colors(n):
    """The platforms' colours in level n: light and even, tinted by the level's scenery so a glance tells the
    level; the start keeps warm sandstone."""
    if n == 0:
        return SLAB_COLORS
    base = LEVELS[n - 1][1]
    return [tuple(round(0.75 * c + 0.25 * lift, 3) for c in base) for lift in (0.55, 0.5, 0.6)]


def _names(index, n):
    """Name suffixes of platform `index`'s objects in level n's layout: the start's keep their short names."""
    return "%d" % (index + 1) if n == 0 else "%d_L%d" % (index + 1, n)


def slab_objects(index, design, n=0):
    out = []
    colors = slab_colors(n)
    for k, slab in enumerate(design["slabs"]):
        x0, y0, z0, x1, y1, z1 = slab_box(slab)
        name = "Slab%s" % _names(index, n) + ("" if k == 0 else "abcdef"[k - 1])
        out.append(_box(name, ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2), (x1 - x0, 1.0, z1 - z0),
                        colors[(index + k) % len(colors)], surface=True))
    return out


def hazard_object(index, n, k, kind, x, z, size, speed, travel):
    """Hazard k of platform `index` in level n's layout, standing on its slab."""
    name = "%s%s_%d" % (kind.capitalize(), _names(index, n), k)
    blade_look = {"type": "MeshRenderer", "mesh": "box", "materials": [_material("blade", (0.85, 0.85, 0.9, 1))]}
    if kind in ("spinner", "orbiter"):
        comps = [{"type": "Collider", "shape": "box", "isTrigger": True, "size": [1, 3, 1]}, blade_look,
                 {"type": "RotateAroundCenter", "target": "/Shaft/Platform%d" % (index + 1),
                  "speed": speed if kind == "orbiter" else 0, "rotationSpeed": 180 if kind == "orbiter" else speed}]
        position = [x + (ORBIT_RADIUS if kind == "orbiter" else 0), 1.2, z]
        return obj(name, tag="Blades", position=position, scale=[size, 0.3, 0.6], components=comps)
    if kind == "saw":
        return obj(name, tag="Blades", position=[x, size / 2 + 0.3, z],
                    components=[{"type": "Collider", "shape": "box", "isTrigger": True, "size": [size, size, 0.3]},
                                {"type": "SelfRotate", "rotationSpeed": speed}],
                    children=[obj(name + "Disc", rotation=[90, 0, 0], scale=[size, 0.3, size],
                                   components=[{"type": "MeshRenderer", "mesh": "cylinder",
                                                "materials": [_material("saw", (0.8, 0.8, 0.85, 1))]}])])
    if kind == "slider":
        world_z = PLATFORMS[index]["offset"][1] + z
        return obj(name, tag="Blades", position=[x, 1.0, z],
                    components=[{"type": "Collider", "shape": "box", "isTrigger": True, "size": [size, 1.5, 0.4]},
                                {"type": "PlatformFlowBackward", "objectSpeed": speed,
                                 "resetPosition": z - travel, "startPosition": world_z}],
                    children=[obj(name + "Edge", scale=[size, 1.2, 0.2], components=[
                        {"type": "MeshRenderer", "mesh": "box", "materials": [_material("slider", (0.9, 0.3, 0.25, 1))]}])])
    # rider: a conveyor block drifting toward -z; the reset tests its local z and puts it back at a world z.
    world_z = PLATFORMS[index]["offset"][1] + z
    return obj(name, tag="Obstacle", position=[x, 0.4, z],
                components=[{"type": "Collider", "shape": "box", "isTrigger": True, "size": [size + 1, 3, size + 1],
                             "center": [0, 1, 0]},
                            {"type": "OutlineHighlight", "enabled": False},
                            {"type": "PlatformFlowBackward", "objectSpeed": speed, "resetPosition": z - travel,
                             "startPosition": world_z}],
                children=[_box(name + "Top", (0, 0, 0), (size, 0.8, size), (0.8, 0.3, 0.3, 1), surface=True)])


def layout_object(index, n, pad):
    """Platform `index`'s layout for level n: its slabs, pads, hazards and stand spot, shown only while the
    platform sits in that level."""
    design = level_layouts(n)[index]
    children = slab_objects(index, design, n)
    rim = None if n == 0 else LEVELS[n - 1][2]
    for kind, px, pz in design["pads"]:
        children.append(pad(kind, (px, PAD_SINK, pz), suffix="_" + _names(index, n), rim=rim))
    for k, (kind, slab, hx, hz, size, speed, travel) in enumerate(design["hazards"]):
        h = hazard_object(index, n, k + 1, kind, hx, hz, size, speed, travel)
        h["position"][1] += design["slabs"][slab][1]
        children.append(h)
    name = "Layout%d_%d" % (index + 1, n)
    sx, sz = design["stand"]
    children.append(obj(name + "Stand", position=[sx, 0.0, sz]))
    return obj(name, active=(n == 0), children=children)


def platform(index, pad):
    x, z = PLATFORMS[index]["offset"]
    children = [layout_object(index, n, pad) for n in range(LEVEL_COUNT + 1)]
    sx, sz = PLATFORMS[index]["stand"]
    children.append(obj("Platform%dTop" % (index + 1), position=[sx, 0.0, sz]))
    t = trigger_box(index)
    return obj("Platform%d" % (index + 1), tag="Platform", position=[x, platform_top(index), z],
                components=[{"type": "Collider", "shape": "box", "isTrigger": True,
                             "size": [t[3] - t[0], t[4] - t[1], t[5] - t[2]],
                             "center": [(t[0] + t[3]) / 2, (t[1] + t[4]) / 2, (t[2] + t[5]) / 2]},
                            {"type": "OutlineHighlight", "enabled": False},
                            {"type": "PlatformLayouts",
                             "layouts": ["/Shaft/Platform%d/Layout%d_%d" % (index + 1, index + 1, n)
                                         for n in range(LEVEL_COUNT + 1)],
                             "levelHeights": list(LEVEL_DEPTHS),
                             "standSpot": "/Shaft/Platform%d/Platform%dTop" % (index + 1, index + 1)}],
                children=children)


def shaft(pad):
    return obj("Shaft", children=[platform(i, pad) for i in range(PLATFORM_COUNT)])


# --- walls ------------------------------------------------------------------------------------------------
WALL_TOP = 90.0             # in the bounds' coordinates: the walls go down with the stack
WALL_BOTTOM = -330.0
MARK_SPACING = 10.0         # divides 30, so a wall lowered by 30 looks the same and only the fall shows
MARK_INSET = 0.3            # the bands stand in front of the levels' wall linings (LINING_INSET)
LINING_INSET = 0.15


def walls():
    """The shaft's four walls with bands across them every 10 units, children of the bounds."""
    out = []
    height = WALL_TOP - WALL_BOTTOM
    mid = (WALL_TOP + WALL_BOTTOM) / 2
    span = 2 * WALL_INNER + 4
    for name, (ax, az) in (("East", (1, 0)), ("West", (-1, 0)), ("North", (0, 1)), ("South", (0, -1))):
        c = (ax * (WALL_INNER + 1), mid, az * (WALL_INNER + 1))
        size = (2 if ax else span, height, 2 if az else span)
        out.append(_box("Wall" + name, c, size, (0.32, 0.3, 0.3, 1)))
        y = -200.0
        k = 0
        while y <= 60.0:
            mc = (ax * (WALL_INNER - MARK_INSET), y, az * (WALL_INNER - MARK_INSET))
            msize = (0.1 if ax else span - 4, 0.8, 0.1 if az else span - 4)
            out.append(_box("Wall%sMark%d" % (name, k), mc, msize, (0.55, 0.52, 0.5, 1), collider=False))
            y += MARK_SPACING
            k += 1
    return out


# --- catch ledges -----------------------------------------------------------------------------------------
# A character who runs off the start floor toward a wall falls past every platform; a ledge along each wall
# below the start catches it, so a fall past the stack is not the end of a run, and one who does nothing more
# stays near the top (the fall at 24 would otherwise carry it down the shaft until the meters run dry).
CATCH_LEDGE_TOP = START_FLOOR_TOP - 140.0
CATCH_LEDGE_DEPTH = 7.0         # out to the platform column


def catch_ledges():
    out = []
    inner = WALL_INNER - CATCH_LEDGE_DEPTH
    mid = (WALL_INNER + inner) / 2
    for name, (ax, az) in (("East", (1, 0)), ("West", (-1, 0)), ("North", (0, 1)), ("South", (0, -1))):
        # The north and south ledges run the wall's length; the east and west ones fit between them.
        length = 2 * WALL_INNER if az else 2 * inner
        size = (CATCH_LEDGE_DEPTH if ax else length, 1.0, CATCH_LEDGE_DEPTH if az else length)
        out.append(_box("CatchLedge" + name, (ax * mid, -0.5, az * mid), size, SLAB_COLORS[0] + (1,), surface=True))
    return obj("CatchLedges", position=[0, CATCH_LEDGE_TOP, 0], children=out)


# --- level scenery ----------------------------------------------------------------------------------------
def level_extent(n):
    top = LEVEL_DEPTHS[n - 1]
    bottom = LEVEL_DEPTHS[n] if n < len(LEVEL_DEPTHS) else top - 7000.0
    return top, bottom


def level_piece(n, k, shape, side, y, color, accent):
    ax, az = side
    along = (k % 5 - 2) * 11.0          # spread along the wall
    inset = WALL_INNER - 2.5
    name = "Level%dPiece%d" % (n, k)
    px, pz = (ax * inset, along) if ax else (along, az * inset)
    if shape == "ribs":
        size = (2.0 if ax else 3.0, 60.0, 3.0 if ax else 2.0)
        return _box(name, (ax * (WALL_INNER - 1) if ax else px, y, az * (WALL_INNER - 1) if az else pz), size,
                    color + (1,), collider=False)
    if shape == "boulders":
        return _box(name, (px, y, pz), (4.5, 3.5, 4.5), color + (1,), collider=False, mesh="sphere")
    if shape == "crystals":
        return _box(name, (px, y, pz), (1.8, 9.0, 1.8), accent + (1,), collider=False, mesh="cylinder",
                    rotation=[0, 0, 18 if k % 2 else -18])
    if shape == "beams":
        size = (1.5 if ax else 40.0, 2.0, 40.0 if ax else 1.5)
        return _box(name, (ax * (WALL_INNER - 0.8) if ax else 0, y, az * (WALL_INNER - 0.8) if az else 0), size,
                    color + (1,), collider=False)
    if shape == "pipes":
        return _box(name, (px, y, pz), (1.6, 50.0, 1.6), color + (1,), collider=False, mesh="cylinder")
    # lamps
    return _box(name, (px, y, pz), (1.6, 1.6, 1.6), accent + (1,), collider=False, mesh="sphere")


def ledge_position(n):
    """World position of the top of level n's rest ledge."""
    ax, az = LEDGE_WALLS[n % 3]
    return ax * (WALL_INNER - 3.5), LEVEL_DEPTHS[n - 1] - LEDGE_DROP, az * (WALL_INNER - 3.5)


def level_scenery(n, pad):
    """Scenery of level n, switched on once the character is below the level's depth: the level's own lining
    in the wall corners, wall pieces of its own shape every 40 units for the first 600 units of the level, and
    a rest ledge with a pad at one wall."""
    name, color, accent, shape, per_wall = LEVELS[n - 1]
    top, bottom = level_extent(n)
    children = []
    # The level's own wall lining, for its whole depth, just inside the walls.
    span = 2 * WALL_INNER
    for name_, (ax, az) in (("East", (1, 0)), ("West", (-1, 0)), ("North", (0, 1)), ("South", (0, -1))):
        c = (ax * (WALL_INNER - LINING_INSET), -(top - bottom) / 2, az * (WALL_INNER - LINING_INSET))
        size = (0.1 if ax else span, top - bottom, 0.1 if az else span)
        children.append(_box("Level%dLining%s" % (n, name_), c, size, tuple(0.8 * v + 0.05 for v in color) + (1,),
                             collider=False))
    length = min(top - bottom, 600.0)
    for c, (cx, cz) in enumerate([(1, 1), (1, -1), (-1, 1), (-1, -1)]):
        children.append(_box("Level%dCorner%d" % (n, c), (cx * (WALL_INNER - 2.5), -length / 2, cz * (WALL_INNER - 2.5)),
                             (5.0, length, 5.0), color + (1,), collider=False))
    k = 0
    y = -20.0
    while y > -length:  # a row of pieces every 150 units
        for s, side in enumerate(LEDGE_SIDE):
            for j in range(per_wall):
                children.append(level_piece(n, k, shape, side, y - 10.0 * j, color, accent))
                k += 1
        y -= 150.0
    lx, _, lz = ledge_position(n)
    ledge = obj("Level%dLedge" % n, position=[lx, -LEDGE_DROP, lz], children=[
        _box("Level%dLedgeSlab" % n, (0, -0.5, 0), (7, 1, 7), color + (1,), surface=True),
        pad(LEDGE_PADS[n - 1], (0, PAD_SINK, 0), suffix="_L%d" % n)])
    children.append(ledge)
    return obj("Level%dScenery" % n, active=False, position=[0, top, 0], children=children)


# --- checks -----------------------------------------------------------------------------------------------
class LayoutError(Exception):
    pass


def _overlap(a, b):
    """Squares (x0, z0, x1, z1) that share more than an edge."""
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def platform_footprints(index):
    """Every square of ground the platform's slabs cover in any of its layouts, in world x and z (its height
    changes, its x and z never do). Pads and hazards stand on the slabs; the trigger is invisible and spans
    the shaft on purpose."""
    ox, oz = PLATFORMS[index]["offset"]
    out = []
    for n, layouts in enumerate(all_layouts()):
        for k, slab in enumerate(layouts[index]["slabs"]):
            b = slab_box(slab)
            where = "Platform%d slab %d" % (index + 1, k) if n == 0 else "Level%d Platform%d slab %d" % (n, index + 1, k)
            out.append((where, (ox + b[0], oz + b[2], ox + b[3], oz + b[5])))
    return out


def scenery_footprints(n):
    """Squares of ground under level n's scenery, world x and z; scenery never moves."""
    out = []
    def walk(o, px, pz):
        x = px + o.get("position", [0, 0, 0])[0]
        z = pz + o.get("position", [0, 0, 0])[2]
        s = o.get("scale", [1, 1, 1])
        if any(c["type"] in ("MeshRenderer", "Collider") for c in o.get("components", [])):
            # Scenery turns only about z (a lean toward or away from a wall).
            a = math.radians(o.get("rotation", [0, 0, 0])[2])
            hx = (s[0] * abs(math.cos(a)) + s[1] * abs(math.sin(a))) / 2
            out.append((o["name"], (x - hx, z - s[2] / 2, x + hx, z + s[2] / 2)))
        for c in o.get("children", []):
            walk(c, x, z)
    from_pad = lambda kind, pos, suffix="", rim=None: obj("pad", position=list(pos), scale=[6, 1, 6],
                                                            components=[{"type": "Collider"}])
    walk(level_scenery(n, from_pad), 0.0, 0.0)
    return out


WEDGE_GAPS = (0.6, 1.4)     # a gap between slabs this wide (the character is 1 across) can hold it
WEDGE_CLEARANCE = 2.5       # unless the higher slab's underside is this far above the lower one's top
PAD_TOP_HALF = 2.5          # a pad's top is 5 x 5
FIRST_PASS_ROOM = 1.5       # on the first layouts no hazard comes this close to a pad, a stand spot or the way
MIN_CLEAR_SHARE = 0.4       # deeper, a hazard in the way of a path leaves it clear this share of its period
WAY_ON = 12.0               # how far the way on toward the next platform is kept clear
WAY_DOWN_ROOM = 1.0         # lower slabs keep this far from the square between a stand spot and the next one


def layout_problems(n, i, design):
    """What breaks the shaft's rules in platform i's layout for level n (0: the start's layouts)."""
    problems = []
    where = "Platform%d" % (i + 1) if n == 0 else "Level%d Platform%d" % (n, i + 1)
    ox, oz = PLATFORMS[i]["offset"]
    slabs = [slab_box(s) for s in design["slabs"]]
    lowest = min(s[1] for s in design["slabs"])
    highest = max(s[1] for s in design["slabs"])
    if TRIGGER_HEADROOM < 17.5:
        problems.append("%s: trigger reaches only %.1f above its highest surface" % (where, TRIGGER_HEADROOM))
    if lowest + 2.0 < -TRIGGER_BELOW + 3.0 or highest + TRIGGER_HEADROOM > PLATFORM_SPACING - TRIGGER_BELOW:
        problems.append("%s: surfaces from %.1f to %.1f do not fit its trigger and band" % (where, lowest, highest))
    for k, b in enumerate(slabs):
        if max(abs(b[0]), abs(b[3]), abs(b[2]), abs(b[5])) > PLATFORM_REACH:
            problems.append("%s slab %d reaches too far from the platform's centre" % (where, k))
        # The camera, unturned, sits behind the character at the marker's offset: inside the walls.
        cx, cz = CAMERA_MARKER[0], CAMERA_MARKER[2]
        if min(ox + b[0] + cx, oz + b[2] + cz) <= -WALL_INNER or max(ox + b[3] + cx, oz + b[5] + cz) >= WALL_INNER:
            problems.append("%s slab %d: the camera can end up behind a wall" % (where, k))
        if max(abs(ox + b[0]), abs(ox + b[3]), abs(oz + b[2]), abs(oz + b[5])) > SCENERY_INNER:
            problems.append("%s slab %d reaches out of the platform column" % (where, k))
        for m in range(k):
            o = slabs[m]
            if _overlap((b[0], b[2], b[3], b[5]), (o[0], o[2], o[3], o[5])) and b[1] < o[4] and o[1] < b[4]:
                problems.append("%s: slabs %d and %d intersect" % (where, m, k))
            # A gap about as wide as the character, under a slab less than a character's height above the other,
            # holds a falling character wedged between the two rims.
            gap = _gap((b[0], b[2], b[3], b[5]), (o[0], o[2], o[3], o[5]))
            low, high = (b, o) if b[4] < o[4] else (o, b)
            if WEDGE_GAPS[0] < gap < WEDGE_GAPS[1] and high[1] - low[4] < WEDGE_CLEARANCE:
                problems.append("%s: slabs %d and %d leave a gap a character wedges in" % (where, m, k))
        if k > 0:
            # Every slab can be reached from another one with a jump: a gap of at most 8 and a rise of at most 4.
            near = min(_gap((b[0], b[2], b[3], b[5]), (o[0], o[2], o[3], o[5])) for o in slabs[:k])
            if near > 8.0 or abs(b[4]) > 4.0:
                problems.append("%s slab %d cannot be reached with a jump" % (where, k))
    main = slabs[0]
    pads = [(px - 3, pz - 3, px + 3, pz + 3) for _, px, pz in design["pads"]]
    tops = [(px - PAD_TOP_HALF, pz - PAD_TOP_HALF, px + PAD_TOP_HALF, pz + PAD_TOP_HALF) for _, px, pz in design["pads"]]
    for fp in pads:
        if not (main[0] <= fp[0] + 0.5 and fp[2] - 0.5 <= main[3] and main[2] <= fp[1] + 0.5 and fp[3] - 0.5 <= main[5]):
            problems.append("%s: a pad hangs over the main slab's edge" % where)
    for a in range(len(pads)):
        for b in range(a):
            if _overlap(pads[a], pads[b]):
                problems.append("%s: two pads overlap" % where)
    sx, sz = design["stand"]
    spot = (sx - 3, sz - 3, sx + 3, sz + 3)
    if not (main[0] <= sx - 1 and sx + 1 <= main[3] and main[2] <= sz - 1 and sz + 1 <= main[5]):
        problems.append("%s: the stand spot is not on the main slab" % where)
    if any(_overlap(spot, fp) for fp in pads):
        problems.append("%s: a pad lies within 3 of the stand spot" % where)
    paths = [((sx, sz), (px, pz)) for _, px, pz in design["pads"]]
    # The way on: from the stand spot toward the next platform down, as far as this platform reaches.
    nx, nz = PLATFORMS[(i + 1) % PLATFORM_COUNT]["offset"]
    dx, dz = nx - ox - sx, nz - oz - sz
    length = math.hypot(dx, dz)
    if length > 1e-6:
        paths.append(((sx, sz), (sx + WAY_ON * dx / length, sz + WAY_ON * dz / length)))
    # A slab lower than the main one must not lie between the stand spot and the next platform's: a step off
    # toward the next platform would drop onto it, short of the way down, and face the main slab's side.
    if length > 1e-6:
        tx, tz = sx + dx, sz + dz
        way_down = (min(sx, tx) - WAY_DOWN_ROOM, min(sz, tz) - WAY_DOWN_ROOM,
                    max(sx, tx) + WAY_DOWN_ROOM, max(sz, tz) + WAY_DOWN_ROOM)
        for k, b in enumerate(slabs):
            if k > 0 and b[4] < 0.0 and _overlap((b[0], b[2], b[3], b[5]), way_down):
                problems.append("%s: slab %d lies below the way down to the next platform" % (where, k))
    # The ways between the pads: a player charging two meters walks from one pad to the other.
    pad_ways = [((ax, az), (bx, bz)) for k, (_, ax, az) in enumerate(design["pads"])
                for _, bx, bz in design["pads"][k + 1:]]
    for hazard in design["hazards"]:
        kind, slab, hx, hz, size, speed, travel = hazard
        sweep = hazard_sweep(kind, hx, hz, size, travel)
        if kind == "rider":
            # A block to ride harms nobody, but the stand spot stays bare ground.
            if _square_meets(spot, sweep):
                problems.append("%s: a rider comes within 3 of the stand spot" % where)
            continue
        if _square_meets(spot, sweep):
            problems.append("%s: a %s comes within 3 of the stand spot" % (where, kind))
        if kind == "orbiter" and _square_meets((main[0], main[2], main[3], main[5]), sweep):
            problems.append("%s: an orbiter sweeps over the main slab" % where)
        if any(_square_meets(top, sweep) for top in tops):
            problems.append("%s: a %s sweeps over a pad" % (where, kind))
        if n == 0:
            # The first layouts a player meets: hazards keep well away from all that a first run is about.
            if any(_distance_to_sweep(_square_points(top), sweep) < FIRST_PASS_ROOM for top in tops):
                problems.append("%s: a %s comes within %.1f of a pad on the first pass" % (where, kind, FIRST_PASS_ROOM))
            for k, (a, b) in enumerate(paths):
                if _distance_to_sweep(_segment_points(a, b), sweep) < FIRST_PASS_ROOM:
                    problems.append("%s: a %s comes within %.1f of the way from the stand spot %s on the first pass"
                                    % (where, kind, FIRST_PASS_ROOM, _way(k, design)))
        else:
            for k, (a, b) in enumerate(paths):
                share = blocked_share(hazard, a, b)
                if share > 1.0 - MIN_CLEAR_SHARE:
                    problems.append("%s: a %s blocks the way from the stand spot %s %d%% of the time"
                                    % (where, kind, _way(k, design), round(100 * share)))
            for a, b in pad_ways:
                share = blocked_share(hazard, a, b)
                if share > 1.0 - MIN_CLEAR_SHARE:
                    problems.append("%s: a %s blocks the way between two pads %d%% of the time"
                                    % (where, kind, round(100 * share)))
    return problems


def _way(k, design):
    return "to a pad" if k < len(design["pads"]) else "toward the next platform"


def check_layout():
    """Raises LayoutError when the design breaks one of the shaft's rules."""
    problems = []
    for n in range(LEVEL_COUNT + 1):
        for i, design in enumerate(level_layouts(n)):
            problems += layout_problems(n, i, design)
    for n in range(1, 14):
        for name, fp in scenery_footprints(n):
            if _overlap(fp, (-SCENERY_INNER, -SCENERY_INNER, SCENERY_INNER, SCENERY_INNER)):
                problems.append("Level%d: %s reaches into the platform column" % (n, name))
            for i in range(PLATFORM_COUNT):
                for pname, pfp in platform_footprints(i):
                    if _overlap(fp, pfp):
                        problems.append("Level%d: %s overlaps %s" % (n, name, pname))
            if max(abs(fp[0]), abs(fp[2]), abs(fp[1]), abs(fp[3])) > WALL_INNER + 1e-6:
                problems.append("Level%d: %s reaches into the walls" % (n, name))
    if WALL_INNER - CATCH_LEDGE_DEPTH < SCENERY_INNER:
        problems.append("the catch ledges reach into the platform column")
    for n in range(1, 14):
        lx, _, lz = ledge_position(n)
        corners = [(lx + dx + CAMERA_MARKER[0], lz + dz + CAMERA_MARKER[2]) for dx in (-3.5, 3.5) for dz in (-3.5, 3.5)]
        if any(abs(cx) > WALL_INNER or abs(cz) > WALL_INNER for cx, cz in corners):
            problems.append("Level%d: the camera ends up behind a wall from the rest ledge" % n)
    if problems:
        raise LayoutError("\n".join(sorted(set(problems))))


def _gap(a, b):
    dx = max(0.0, max(a[0], b[0]) - min(a[2], b[2]))
    dz = max(0.0, max(a[1], b[1]) - min(a[3], b[3]))
    return math.hypot(dx, dz)


# --- landing marker ---------------------------------------------------------------------------------------
def landing_marker():
    """A dark disc laid on the surface straight below the character, so a fall's landing can be judged."""
    return obj("LandingMarker", components=[{"type": "LandingMarker", "target": "/Player", "reach": 300}],
                children=[obj("LandingDisc", scale=[1.4, 0.02, 1.4], components=[
                    {"type": "MeshRenderer", "mesh": "cylinder", "materials": [_material("landing", (0.08, 0.08, 0.12, 0.55))]}])])
