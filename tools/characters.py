"""The twelve characters of the roster, each built from primitives with the props that tell it apart at a
glance (docs/ART.md): the body, the head, then the props. Feet at the holder's origin, facing +z; the body is a
capsule 1.4 high, the head a sphere of 0.62 centred at 1.68.
"""

SKIN = (0.95, 0.8, 0.65)
BLACK = (0.07, 0.07, 0.08)
WHITE = (0.96, 0.96, 0.96)

# name, body colour, head colour, props: (part, mesh, position, scale, colour[, rotation])
ROSTER = [
    ("Diver", (0.95, 0.5, 0.15), SKIN, [
        ("Mask", "box", (0, 1.74, 0.27), (0.52, 0.22, 0.14), (0.35, 0.85, 0.95)),
        ("MaskRim", "box", (0, 1.74, 0.24), (0.6, 0.28, 0.1), BLACK),
        ("Tank", "cylinder", (0, 1.0, -0.48), (0.34, 0.42, 0.34), (1.0, 0.85, 0.15)),
        ("Snorkel", "cylinder", (0.3, 1.95, 0.15), (0.07, 0.25, 0.07), (1.0, 0.85, 0.15))]),
    ("Pirate", (0.55, 0.1, 0.12), SKIN, [
        ("HatBrim", "cylinder", (0, 1.96, 0), (0.95, 0.05, 0.7), BLACK),
        ("HatCrown", "cylinder", (0, 2.08, 0), (0.55, 0.12, 0.5), BLACK),
        ("Skull", "sphere", (0, 2.08, 0.27), (0.14, 0.14, 0.06), WHITE),
        ("Eyepatch", "box", (0.13, 1.74, 0.29), (0.16, 0.14, 0.06), BLACK),
        ("Strap", "box", (0, 1.8, 0.27), (0.6, 0.04, 0.05), BLACK, (0, 0, -20))]),
    ("Santa", (0.85, 0.08, 0.1), SKIN, [
        ("Beard", "sphere", (0, 1.52, 0.16), (0.56, 0.5, 0.4), WHITE),
        ("Belt", "cylinder", (0, 0.72, 0), (0.84, 0.07, 0.84), BLACK),
        ("Brim", "cylinder", (0, 1.93, 0), (0.66, 0.06, 0.66), WHITE),
        ("Hat", "cylinder", (0, 2.1, -0.04), (0.46, 0.16, 0.46), (0.85, 0.08, 0.1), (-15, 0, 0)),
        ("HatTip", "cylinder", (0, 2.3, -0.14), (0.26, 0.12, 0.26), (0.85, 0.08, 0.1), (-30, 0, 0)),
        ("Pompom", "sphere", (0, 2.42, -0.24), (0.2, 0.2, 0.2), WHITE)]),
    ("Hipster", (0.25, 0.6, 0.55), SKIN, [
        ("Beanie", "sphere", (0, 1.95, -0.02), (0.66, 0.46, 0.66), (0.95, 0.7, 0.1)),
        ("BeanieFold", "cylinder", (0, 1.86, 0), (0.64, 0.06, 0.64), (0.85, 0.6, 0.05)),
        ("LensLeft", "box", (-0.14, 1.72, 0.3), (0.2, 0.14, 0.05), BLACK),
        ("LensRight", "box", (0.14, 1.72, 0.3), (0.2, 0.14, 0.05), BLACK),
        ("Beard", "sphere", (0, 1.5, 0.17), (0.44, 0.32, 0.34), (0.4, 0.24, 0.12))]),
    ("Wizard", (0.35, 0.2, 0.75), SKIN, [
        ("HatBrim", "cylinder", (0, 1.95, 0), (0.8, 0.04, 0.8), (0.3, 0.15, 0.65)),
        ("HatLow", "cylinder", (0, 2.15, 0), (0.46, 0.18, 0.46), (0.35, 0.2, 0.75)),
        ("HatHigh", "cylinder", (0, 2.45, -0.04), (0.28, 0.16, 0.28), (0.35, 0.2, 0.75), (-10, 0, 0)),
        ("Star", "sphere", (0, 2.2, 0.23), (0.14, 0.14, 0.08), (1.0, 0.9, 0.2)),
        ("Staff", "cylinder", (0.55, 1.0, 0.15), (0.08, 1.0, 0.08), (0.5, 0.32, 0.15)),
        ("Orb", "sphere", (0.55, 2.05, 0.15), (0.26, 0.26, 0.26), (0.4, 0.9, 1.0))]),
    ("Cowboy", (0.6, 0.38, 0.18), SKIN, [
        ("HatBrim", "cylinder", (0, 1.95, 0), (1.05, 0.04, 0.95), (0.5, 0.3, 0.12)),
        ("HatCrown", "cylinder", (0, 2.1, 0), (0.5, 0.14, 0.46), (0.5, 0.3, 0.12)),
        ("HatBand", "cylinder", (0, 2.0, 0), (0.52, 0.03, 0.48), BLACK),
        ("Bandana", "cylinder", (0, 1.38, 0.02), (0.5, 0.07, 0.5), (0.85, 0.1, 0.1))]),
    ("Viking", (0.45, 0.45, 0.5), SKIN, [
        ("Helmet", "sphere", (0, 1.84, 0), (0.68, 0.5, 0.68), (0.75, 0.75, 0.8)),
        ("HornLeft", "capsule", (-0.42, 2.05, 0), (0.1, 0.22, 0.1), (0.98, 0.93, 0.8), (0, 0, 40)),
        ("HornRight", "capsule", (0.42, 2.05, 0), (0.1, 0.22, 0.1), (0.98, 0.93, 0.8), (0, 0, -40)),
        ("Beard", "sphere", (0, 1.48, 0.17), (0.56, 0.5, 0.38), (0.95, 0.45, 0.1))]),
    ("Doctor", WHITE, SKIN, [
        ("Scrubs", "box", (0, 1.05, 0.33), (0.34, 0.5, 0.08), (0.2, 0.65, 0.6)),
        ("Mirror", "cylinder", (0, 1.95, 0.24), (0.22, 0.03, 0.22), (0.85, 0.9, 0.95), (70, 0, 0)),
        ("MirrorBand", "cylinder", (0, 1.9, 0), (0.64, 0.04, 0.64), (0.3, 0.3, 0.35)),
        ("Stethoscope", "cylinder", (0, 1.3, 0.1), (0.5, 0.03, 0.5), BLACK)]),
    ("Coach", (0.15, 0.35, 0.9), SKIN, [
        ("Cap", "sphere", (0, 1.9, 0), (0.64, 0.36, 0.64), (0.95, 0.3, 0.1)),
        ("Visor", "box", (0, 1.86, 0.36), (0.46, 0.04, 0.3), (0.95, 0.3, 0.1)),
        ("Stripe", "box", (0, 0.8, 0.36), (0.06, 0.9, 0.06), WHITE),
        ("Lanyard", "cylinder", (0, 1.28, 0.08), (0.44, 0.02, 0.44), WHITE),
        ("Whistle", "cylinder", (0, 1.12, 0.4), (0.1, 0.06, 0.1), (1.0, 0.85, 0.1), (90, 0, 0))]),
    ("Sumo", SKIN, SKIN, [
        ("Belly", "sphere", (0, 0.75, 0.05), (1.2, 1.05, 1.05), SKIN),
        ("Belt", "cylinder", (0, 0.5, 0.05), (1.08, 0.12, 0.98), (0.15, 0.15, 0.5)),
        ("BeltFront", "box", (0, 0.32, 0.5), (0.26, 0.34, 0.08), (0.15, 0.15, 0.5)),
        ("Hair", "sphere", (0, 1.92, -0.05), (0.56, 0.26, 0.56), BLACK),
        ("TopKnot", "sphere", (0, 2.08, -0.1), (0.2, 0.2, 0.2), BLACK)]),
    ("Astronaut", (0.92, 0.92, 0.95), SKIN, [
        ("Helmet", "sphere", (0, 1.7, 0), (0.86, 0.86, 0.86), (0.92, 0.92, 0.95)),
        ("Visor", "sphere", (0, 1.72, 0.12), (0.64, 0.5, 0.66), (0.95, 0.7, 0.2)),
        ("Backpack", "box", (0, 1.0, -0.45), (0.7, 0.8, 0.3), (0.8, 0.8, 0.85)),
        ("Badge", "box", (0.18, 1.1, 0.38), (0.14, 0.1, 0.04), (0.2, 0.4, 0.95))]),
    ("Ninja", (0.1, 0.1, 0.12), (0.1, 0.1, 0.12), [
        ("EyeSlit", "box", (0, 1.72, 0.28), (0.46, 0.1, 0.08), SKIN),
        ("Headband", "cylinder", (0, 1.86, 0), (0.64, 0.05, 0.64), (0.85, 0.1, 0.1)),
        ("Sword", "box", (0, 1.1, -0.45), (0.08, 1.3, 0.05), (0.8, 0.82, 0.88), (0, 0, 35)),
        ("Hilt", "box", (-0.4, 1.7, -0.45), (0.1, 0.35, 0.08), (0.5, 0.3, 0.1), (0, 0, 35))]),
]


# How each one moves (the renderer's pose): run bob, lean and sway, jump lift, tuck and spin, and the fall.
POSES = {
    "Diver": {"bob": 0.08, "lean": 8, "sway": 3, "fall": "face"},
    "Pirate": {"sway": 10, "lean": 8, "jumpSpin": 40},
    "Santa": {"bob": 0.1, "sway": 8, "lean": 6, "jumpTuck": 0.24},
    "Hipster": {"lean": 9, "sway": 5, "jumpSpin": -30},
    "Wizard": {"bob": 0.06, "lean": 5, "sway": 2, "jumpLift": 0.4, "fall": "side"},
    "Cowboy": {"sway": 9, "lean": 10, "jumpSpin": 25},
    "Viking": {"bob": 0.14, "lean": 18, "sway": 5, "fall": "face"},
    "Doctor": {"bob": 0.09, "lean": 7, "sway": 2, "jumpTuck": 0.12},
    "Coach": {"bob": 0.18, "lean": 16, "sway": 3, "jumpLift": 0.35},
    "Sumo": {"bob": 0.05, "lean": 4, "sway": 10, "jumpLift": 0.12, "jumpTuck": 0.28, "fall": "side"},
    "Astronaut": {"bob": 0.05, "lean": 5, "sway": 2, "jumpLift": 0.6, "jumpTuck": 0.08},
    "Ninja": {"bob": 0.1, "lean": 22, "sway": 2, "jumpLift": 0.3, "jumpSpin": 360, "fall": "face"},
}


def _part(name, mesh, position, scale, color, rotation=None):
    o = {"name": name, "position": list(position), "scale": list(scale),
         "components": [{"type": "MeshRenderer", "mesh": mesh, "materials": [{"name": name, "color": list(color) + [1]}]}]}
    if rotation:
        o["rotation"] = list(rotation)
    return o


def character_model(i):
    """The roster's model i (0 based), named Model1 to Model12; only the first starts shown."""
    name, body, head, props = ROSTER[i]
    parts = [_part(name + "Body", "capsule", (0, 0.7, 0), (0.8, 0.7, 0.8), body),
             _part(name + "Head", "sphere", (0, 1.68, 0), (0.62, 0.62, 0.62), head)]
    parts += [_part(name + p[0], *p[1:]) for p in props]
    return {"name": "Model%d" % (i + 1), "active": i == 0, "children": parts,
            "components": [dict({"type": "PoseStyle"}, **POSES[name])]}


def names():
    return [r[0] for r in ROSTER]
