"""The finished look of the built-in scene: the render block, the level fog palette, the hazard colours and
the surface patterns (docs/ART.md). Applied over the generated scene by name and tag, so the shaft's layout
(tools/shaft_design.py) and its look change independently.
"""
import re

# What the renderer does beyond plain light: hemisphere ambient, rim on the characters, patterns, shadows.
RENDER_LOOK = {
    "fogColor": [0.62, 0.74, 0.88, 1], "fogStart": 45, "fogEnd": 280,
    "ambient": [0.42, 0.42, 0.48], "lightDirection": [-0.35, -1, 0.45], "lightColor": [1, 0.95, 0.86],
    "hemisphere": True, "skyAmbient": [0.52, 0.58, 0.7], "groundAmbient": [0.26, 0.22, 0.22],
    "rimLight": 0.7, "rimColor": [0.7, 0.85, 1.0],
    "surfaceDetail": True, "shadows": True, "shadowDistance": 42,
}

# The fog (and sky) of the surface and of each level, in the order the depth rules read them: entry 0 is the
# surface, level n ends on entry n for levels 1 to 5 and on entry n + 1 from level 6, and entry 6 is where the
# sixth level's fade begins.
FOG_PALETTE = [
    (0.62, 0.74, 0.88),  # open sky
    (0.80, 0.70, 0.56),  # 1 sandstone haze
    (0.50, 0.66, 0.52),  # 2 mossy caves
    (0.66, 0.80, 0.92),  # 3 blue ice
    (0.48, 0.38, 0.66),  # 4 amethyst
    (0.46, 0.38, 0.30),  # 5 old mine
    (0.52, 0.40, 0.32),  # the turn from the mine to the works
    (0.62, 0.40, 0.30),  # 6 rust works
    (0.50, 0.18, 0.12),  # 7 magma
    (0.72, 0.68, 0.36),  # 8 sulphur
    (0.80, 0.52, 0.56),  # 9 coral
    (0.30, 0.58, 0.50),  # 10 jade
    (0.10, 0.28, 0.42),  # 11 deep sea
    (0.12, 0.10, 0.18),  # 12 obsidian
    (0.85, 0.80, 0.70),  # 13 the core
]

HAZARD_RED = [0.85, 0.08, 0.08, 1]
RIDER_SLATE = [0.3, 0.45, 0.72, 1]  # the harmless blocks you can ride: cool, never red
PAD_CORES = {1: [0.2, 0.85, 0.35, 1], 2: [0.25, 0.55, 1.0, 1], 3: [1.0, 0.82, 0.2, 1]}
PAD_RIM = [0.22, 0.22, 0.26, 1]
FIRE = [1.0, 0.42, 0.08, 1]
WALL_STONE = [0.62, 0.6, 0.58, 1]


def _renderers(o):
    return [c for c in o.get("components", []) if c["type"] == "MeshRenderer"]


def _style(o, deadly, character):
    name = o["name"]
    for r in _renderers(o):
        if deadly:
            for m in r["materials"]:
                m["color"] = list(HAZARD_RED)
            r["pattern"] = "hazard"
        elif character:
            r["rimLit"] = True
        elif re.match(r"(Rider|Obstacle|Conveyor)\d.*Top$", name):
            r["materials"][0]["color"] = list(RIDER_SLATE)
            r["pattern"] = "stripes"
        elif name.startswith("PadTop"):
            kind = int(re.match(r"PadTop(\d)", name).group(1))
            r["materials"] = [{"name": "rim", "color": list(PAD_RIM)}, {"name": "core%d" % kind, "color": list(PAD_CORES[kind])}]
            r["pattern"] = "glow"
        elif re.match(r"Wall(East|West|North|South)$", name):
            # The shaft's walls: light stone, so a fall past them reads bright rather than gloomy.
            r["materials"][0]["color"] = list(WALL_STONE)
            r["pattern"] = "noise"
        elif re.match(r"(Slab\d|StartFloorSlab|Level\d+LedgeSlab|Level\d+(Corner|Piece))", name):
            r["pattern"] = "noise"
    for child in o.get("children", []):
        _style(child, deadly or child.get("tag") == "Blades", character)


def _style_root(o):
    deadly = o.get("tag") == "Blades"
    _style(o, deadly, character=o["name"] == "CharacterHolder")
    for child in o.get("children", []):
        if child["name"] == "CharacterHolder":
            _style(child, False, True)


def apply_look(scene):
    scene["render"] = dict(RENDER_LOOK)
    for o in scene["objects"]:
        if o["name"] == "Player":
            for c in o["components"]:
                if c["type"] == "PlayerController":
                    c["fogColorPool"] = [list(rgb) + [1] for rgb in FOG_PALETTE]
                    c["oldMaterials"] = [{"name": "core%d" % k, "color": list(PAD_CORES[k])} for k in (1, 2, 3)] + \
                                        [{"name": "rim", "color": list(PAD_RIM)}]
            for child in o.get("children", []):
                if child["name"] == "CharacterHolder":
                    _style(child, False, True)
            continue
        if o["name"] == "GroundFog":
            for r in _renderers(o):
                r["materials"][0]["color"] = list(FOG_PALETTE[0]) + [1]
            continue
        _style(o, o.get("tag") == "Blades", False)
    # Upright, the camera opens up so the shaft keeps about the width it has on a landscape screen.
    for o in scene["objects"]:
        if o["name"] == "MainCamera":
            for c in o["components"]:
                if c["type"] == "Camera":
                    c["portraitFieldOfView"] = 88
    for t in scene["templates"]:
        if t["name"] == "Fireball":
            for r in _renderers(t):
                r["materials"][0]["color"] = list(FIRE)
                r["pattern"] = "glow"
    return scene
