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
# A pad's top stands 0.25 above its slab, under the character's 0.3 step, so it is walked onto, not climbed.
PAD_SINK = -0.05
PAD_CHARGE_RATE = 60.0
# A fireball flies far slower than the character runs (28), so one seen in time can be outrun; it still catches
# a character who stands on a pad.
FIREBALL_SPEED = 12.0      # meter points per second on a pad and for 1.5 s after leaving it

LEVEL_DEPTHS = game_rules.LEVEL_DEPTHS  # the heights that start the thirteen levels

# --- platforms --------------------------------------------------------------------------------------------
# Local coordinates: the platform object sits at its main slab's top. A slab is (x, top, z, size x, size z);
# every slab is 1 thick. Pads are (kind, x, z) on slab 0; the stand spot (x, z) is on slab 0 too.
PLATFORMS = [
    {"offset": (0, 8), "slabs": [(0, 0, 0, 16, 16), (12, 2.0, 2, 6, 8)],
     "pads": [(1, -4, -4), (2, 4, -4)], "stand": (-5, 4)},
    {"offset": (6, 4), "slabs": [(0, 0, 0, 14, 14), (-10.5, -2.5, 3, 6, 7), (2, 3.0, -10, 6, 5)],
     "pads": [(3, 3, 3)], "stand": (-3, -3)},
    {"offset": (-4, 6), "slabs": [(0, 0, 0, 18, 12), (0, 1.5, 9.5, 9, 6)],
     "pads": [(1, -4.5, -2.5), (2, 4.5, -2.5)], "stand": (0, 4)},
    {"offset": (-6, -4), "slabs": [(0, 0, 0, 14, 16), (10, -2.0, -3, 6, 10), (-10, 2.5, 4, 6, 6)],
     "pads": [(3, -3.5, 4.5), (1, -3.5, -4.5)], "stand": (3.5, 0)},
    {"offset": (4, -6), "slabs": [(0, 0, 0, 16, 14), (-11, 1.0, -4, 6, 6)],
     "pads": [(2, -4, 3)], "stand": (4, 3)},
    {"offset": (6, 6), "slabs": [(0, 0, 0, 14, 14), (-3, -3.0, -11, 8, 6), (-10.5, 2.0, 3, 6, 6)],
     "pads": [(3, 3, -3.5), (1, -3, 3.5)], "stand": (3, 3.5)},
    {"offset": (-6, 2), "slabs": [(0, 0, 0, 16, 16), (11.5, 3.0, -2, 6, 6)],
     "pads": [(2, -4, 4), (3, 4, 4)], "stand": (0, -4)},
    {"offset": (0, -6), "slabs": [(0, 0, 0, 14, 16), (0, -2.5, 11.5, 10, 6), (-10.5, 1.5, -2, 6, 8)],
     "pads": [(1, 3, 4)], "stand": (-3, -4)},
]

# Hazards ride their platform. `level` 0 is there from the start; level n switches it on with the level's
# scenery, so the shaft fills up with faster and denser hazards as it goes down. `slab` is the slab it stands
# on. Kinds:
#   spinner  a bar of the given length spinning in place (degrees per second)
#   orbiter  a bar circling the platform's centre beyond the main slab's pads (orbit degrees per second)
#   saw      a standing disc spinning about its own axis
#   slider   a blade sliding toward -z over `travel` units and starting over (units per second)
#   rider    a block to ride, drifting toward -z (an obstacle, not a hazard)
HAZARDS = [
    # platform, level, kind, slab, x, z, size, speed, travel
    (2, 0, "spinner", 0, 0, -3, 3.0, 180, 0),
    (6, 0, "saw", 0, 5.5, -4.5, 3.0, 240, 0),
    (4, 0, "rider", 0, 3, -1, 4.0, 3, 5),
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

# --- levels -----------------------------------------------------------------------------------------------
# Each level lines the shaft with its own scenery for the length of the level, in its own colours.
#   name, main colour, accent colour, shape of the wall pieces, pieces per wall
LEVELS = [
    ("Sandstone", (0.78, 0.62, 0.42), (0.95, 0.85, 0.6), "ribs", 3),
    ("Mossy caves", (0.3, 0.55, 0.3), (0.6, 0.85, 0.4), "boulders", 4),
    ("Blue ice", (0.55, 0.75, 0.95), (0.85, 0.95, 1.0), "crystals", 4),
    ("Amethyst", (0.5, 0.3, 0.75), (0.8, 0.6, 1.0), "crystals", 5),
    ("Old mine", (0.45, 0.33, 0.22), (0.95, 0.75, 0.3), "beams", 3),
    ("Rust works", (0.6, 0.3, 0.2), (0.9, 0.5, 0.2), "pipes", 4),
    ("Magma", (0.35, 0.1, 0.08), (1.0, 0.45, 0.1), "boulders", 5),
    ("Sulphur", (0.75, 0.7, 0.2), (1.0, 0.95, 0.5), "pipes", 3),
    ("Coral", (0.9, 0.45, 0.5), (1.0, 0.75, 0.6), "boulders", 4),
    ("Jade", (0.2, 0.6, 0.5), (0.5, 0.95, 0.8), "ribs", 4),
    ("Deep sea", (0.1, 0.3, 0.5), (0.3, 0.8, 0.9), "lamps", 4),
    ("Obsidian", (0.12, 0.1, 0.14), (0.6, 0.3, 0.9), "crystals", 5),
    ("The core", (0.9, 0.85, 0.75), (1.0, 1.0, 1.0), "lamps", 5),
]

# The pad kind on each level's rest ledge: the first ledges deep enough to launch fireballs are a green one
# below 1.8 km, a blue one below 3.6 km and a yellow one below 5 km.
LEDGE_PADS = [1, 1, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2]
LEDGE_DROP = 360.0          # the rest ledge sits this far below the level's depth
LEDGE_SIDE = [(1, 0), (0, 1), (-1, 0), (0, -1)]   # the four walls, for the wall pieces
LEDGE_WALLS = [(1, 0), (0, 1), (-1, 0)]   # the ledges' walls: never the south one, the camera's side


def platform_top(index):
    return START_FLOOR_TOP - PLATFORM_SPACING * (index + 1)


def slab_box(slab):
    x, top, z, sx, sz = slab
    return (x - sx / 2, top - 1.0, z - sz / 2, x + sx / 2, top, z + sz / 2)


def trigger_box(design):
    """The platform's volume in its own coordinates. It spans the shaft from wall to wall, so every fall past the
    platform leaves it and sends it down, even one along a wall."""
    highest = max(s[1] for s in design["slabs"])
    ox, oz = design["offset"]
    return (-WALL_INNER - ox, -TRIGGER_BELOW, -WALL_INNER - oz,
            WALL_INNER - ox, highest + TRIGGER_HEADROOM, WALL_INNER - oz)


ORBIT_RADIUS = 11.0         # beyond every main slab's pads and stand spot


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


def slab_objects(index, design):
    out = []
    for k, slab in enumerate(design["slabs"]):
        x0, y0, z0, x1, y1, z1 = slab_box(slab)
        name = "Slab%d" % (index + 1) if k == 0 else "Slab%d%s" % (index + 1, "abcdef"[k - 1])
        out.append(_box(name, ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2), (x1 - x0, 1.0, z1 - z0),
                        SLAB_COLORS[(index + k) % len(SLAB_COLORS)], surface=True))
    return out


def hazard_object(index, n, kind, x, z, size, speed, travel):
    """One hazard of platform `index`, standing on the main slab."""
    name = "%s%d_%d" % (kind.capitalize(), index + 1, n)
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


def platform(index, pad):
    design = PLATFORMS[index]
    x, z = design["offset"]
    children = slab_objects(index, design)
    for kind, px, pz in design["pads"]:
        children.append(pad(kind, (px, PAD_SINK, pz), suffix="_%d" % (index + 1)))
    for n, (p, level, kind, slab, hx, hz, size, speed, travel) in enumerate(HAZARDS):
        if p == index:
            h = hazard_object(index, n + 1, kind, hx, hz, size, speed, travel)
            h["position"][1] += design["slabs"][slab][1]
            if level > 0:
                h["active"] = False
            children.append(h)
    sx, sz = design["stand"]
    children.append(obj("Platform%dTop" % (index + 1), position=[sx, 0.0, sz]))
    t = trigger_box(design)
    return obj("Platform%d" % (index + 1), tag="Platform", position=[x, platform_top(index), z],
                components=[{"type": "Collider", "shape": "box", "isTrigger": True,
                             "size": [t[3] - t[0], t[4] - t[1], t[5] - t[2]],
                             "center": [(t[0] + t[3]) / 2, (t[1] + t[4]) / 2, (t[2] + t[5]) / 2]},
                            {"type": "OutlineHighlight", "enabled": False}],
                children=children)


def shaft(pad):
    return obj("Shaft", children=[platform(i, pad) for i in range(PLATFORM_COUNT)])


def hazard_paths_by_level():
    """Scene paths of the hazards each level switches on, for the player's level arrays."""
    out = {n: [] for n in range(1, 14)}
    for n, (p, level, kind, slab, hx, hz, size, speed, travel) in enumerate(HAZARDS):
        if level > 0:
            out[level].append("/Shaft/Platform%d/%s%d_%d" % (p + 1, kind.capitalize(), p + 1, n + 1))
    return out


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
        children.append(_box("Level%dLining%s" % (n, name_), c, size, tuple(0.55 * v + 0.2 for v in color) + (1,),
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
    """Every square of ground the platform's slabs cover, in world x and z (its height changes, its x and z never
    do). Pads and hazards stand on the slabs; the trigger is invisible and spans the shaft on purpose."""
    design = PLATFORMS[index]
    ox, oz = design["offset"]
    out = []
    for k, slab in enumerate(design["slabs"]):
        b = slab_box(slab)
        out.append(("Platform%d slab %d" % (index + 1, k), (ox + b[0], oz + b[2], ox + b[3], oz + b[5])))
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
    from_pad = lambda kind, pos, suffix="": obj("pad", position=list(pos), scale=[6, 1, 6],
                                                  components=[{"type": "Collider"}])
    walk(level_scenery(n, from_pad), 0.0, 0.0)
    return out


def check_layout():
    """Raises LayoutError when the design breaks one of the shaft's rules."""
    problems = []
    for i, design in enumerate(PLATFORMS):
        ox, oz = design["offset"]
        slabs = [slab_box(s) for s in design["slabs"]]
        t = trigger_box(design)
        lowest = min(s[1] for s in design["slabs"])
        highest = max(s[1] for s in design["slabs"])
        if t[4] - highest < 17.5:
            problems.append("Platform%d: trigger reaches only %.1f above its highest surface" % (i + 1, t[4] - highest))
        if lowest + 2.0 < t[1] + 3.0 or highest + TRIGGER_HEADROOM > PLATFORM_SPACING - TRIGGER_BELOW:
            problems.append("Platform%d: surfaces from %.1f to %.1f do not fit its trigger and band" % (i + 1, lowest, highest))
        for k, b in enumerate(slabs):
            if max(abs(b[0]), abs(b[3]), abs(b[2]), abs(b[5])) > PLATFORM_REACH:
                problems.append("Platform%d slab %d reaches too far from the platform's centre" % (i + 1, k))
            # The camera, unturned, sits behind the character at the marker's offset: inside the walls.
            cx, cz = CAMERA_MARKER[0], CAMERA_MARKER[2]
            if min(ox + b[0] + cx, oz + b[2] + cz) <= -WALL_INNER or max(ox + b[3] + cx, oz + b[5] + cz) >= WALL_INNER:
                problems.append("Platform%d slab %d: the camera can end up behind a wall" % (i + 1, k))
            for m in range(k):
                o = slabs[m]
                if _overlap((b[0], b[2], b[3], b[5]), (o[0], o[2], o[3], o[5])) and b[1] < o[4] and o[1] < b[4]:
                    problems.append("Platform%d: slabs %d and %d intersect" % (i + 1, m, k))
            if k > 0:
                # Every slab can be reached from another one with a jump: a gap of at most 8 and a rise of at most 4.
                near = min(_gap((b[0], b[2], b[3], b[5]), (o[0], o[2], o[3], o[5])) for o in slabs[:k])
                if near > 8.0 or abs(b[4]) > 4.0:
                    problems.append("Platform%d slab %d cannot be reached with a jump" % (i + 1, k))
        main = slabs[0]
        pads = [(px - 3, pz - 3, px + 3, pz + 3) for _, px, pz in design["pads"]]
        for fp in pads:
            if not (main[0] <= fp[0] + 0.5 and fp[2] - 0.5 <= main[3] and main[2] <= fp[1] + 0.5 and fp[3] - 0.5 <= main[5]):
                problems.append("Platform%d: a pad hangs over the main slab's edge" % (i + 1))
        for a in range(len(pads)):
            for b in range(a):
                if _overlap(pads[a], pads[b]):
                    problems.append("Platform%d: two pads overlap" % (i + 1))
        sx, sz = design["stand"]
        spot = (sx - 3, sz - 3, sx + 3, sz + 3)
        if not (main[0] <= sx - 1 and sx + 1 <= main[3] and main[2] <= sz - 1 and sz + 1 <= main[5]):
            problems.append("Platform%d: the stand spot is not on the main slab" % (i + 1))
        if any(_overlap(spot, fp) for fp in pads):
            problems.append("Platform%d: a pad lies within 3 of the stand spot" % (i + 1))
        for p, level, kind, slab, hx, hz, size, speed, travel in HAZARDS:
            if p != i or kind == "rider":
                continue
            sweep = hazard_sweep(kind, hx, hz, size, travel)
            if _square_meets(spot, sweep):
                problems.append("Platform%d: a %s comes within 3 of the stand spot" % (i + 1, kind))
            if slab == 0 and any(_square_meets((fp[0] + 1, fp[1] + 1, fp[2] - 1, fp[3] - 1), sweep) for fp in pads):
                problems.append("Platform%d: a %s sweeps over a pad" % (i + 1, kind))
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
