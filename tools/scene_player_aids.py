"""What helps the player read and steer the game, added over the generated scene beside the rules: the ring
of eight notches around the stick that shows the direction it has snapped to, and the game-over panel's
goals (the record, "New record!", the next character to unlock and how far it is).
"""
import math

import characters
import scene_tree
import shaft_design

STICK_SECTORS = 8
NOTCH_RADIUS = 200   # reference pixels from the stick's centre: on its outer ring
NOTCH_SIZE = 34


def _stick(stick):
    for c in stick["components"]:
        if c["type"] == "Joystick":
            c["sectors"] = STICK_SECTORS
    names = []
    for k in range(STICK_SECTORS):
        a = 2 * math.pi * k / STICK_SECTORS
        name = "StickNotch%d" % (k + 1)
        names.append("/Canvas/Joystick/" + name)
        pos = [round(NOTCH_RADIUS * math.cos(a), 2), round(NOTCH_RADIUS * math.sin(a), 2)]
        stick["children"].append({"name": name, "components": [
            scene_tree.widget((0.5, 0.5), (0.5, 0.5), pos, (NOTCH_SIZE, NOTCH_SIZE)),
            {"type": "Image", "color": [1, 1, 1, 0.3], "shape": "circle"}]})
    stick["components"].append({"type": "StickNotches", "stick": "/Canvas/Joystick", "notches": names,
                                "litColor": [1, 0.82, 0.3, 1], "dimColor": [1, 1, 1, 0.3]})


def _game_over_goals(over):
    path = "/Canvas/GameOverMenu/"
    c = (0.5, 0.5)
    bar = {"name": "NextGoalBar", "components": [
        scene_tree.widget(c, c, (80, -34), (560, 30)), {"type": "Image", "color": [0.1, 0.1, 0.12, 0.85], "shape": "rounded"},
        {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0, "fill": path + "NextGoal/NextGoalBar/NextGoalBarFill"}],
        "children": [{"name": "NextGoalBarFill", "components": [scene_tree.widget((0, 0), (1, 1), (0, 0), (0, 0)),
                                                                {"type": "Image", "color": [1, 0.75, 0.3, 1], "shape": "rounded"}]}]}
    frame = {"name": "NextGoalFrame", "components": [scene_tree.widget(c, c, (-300, 0), (170, 170)),
                                                     {"type": "Image", "color": [0.16, 0.17, 0.24, 0.95], "shape": "rounded"}],
             "children": [{"name": "NextGoalPortrait", "components": [scene_tree.widget((0, 0), (1, 1), (0, 0), (-16, -16)),
                                                                      {"type": "Portrait", "model": "/Player/CharacterHolder/Model2"}]}]}
    group = {"name": "NextGoal", "components": [scene_tree.widget((0.5, 0.2), (0.5, 0.2), (0, 0), (900, 180))], "children": [frame, bar]}
    over["children"] += [
        scene_tree.label("NewRecordText", "New record!", (0.5, 0.86), (0, 0), (900, 90), 64, (1, 0.85, 0.2, 1)),
        scene_tree.label("RecordText", "Record: 0.00 km", (0.5, 0.485), (0, 0), (1040, 70), 46, (0.85, 0.88, 1, 1),
                         upright=((0.5, 0.52), (0, 0), (1040, 70))),
        group,
        scene_tree.label("NextGoalText", "", (0.5, 0.2), (80, 34), (620, 70), 44, (1, 1, 1, 1)),
    ]
    names = [ch[0] for ch in characters.ROSTER[1:]]
    return {"type": "GameOverGoals", "recordText": path + "RecordText", "newRecord": path + "NewRecordText",
            "nextText": path + "NextGoalText", "progressBar": path + "NextGoal/NextGoalBar",
            "portrait": path + "NextGoal/NextGoalFrame/NextGoalPortrait",
            "models": ["/Player/CharacterHolder/Model%d" % (n + 2) for n in range(len(names))],
            "names": ",".join(names), "nextGroup": path + "NextGoal"}


BAND_INSET = 0.4     # in front of the walls' bands and the levels' linings
BAND_GLOW = [1, 0.8, 0.3, 1]


def _best_depth_ring(wall_inner):
    """The band at the record depth: four glowing bars just in front of the walls, and its label."""
    bars = []
    span = 2 * (wall_inner - BAND_INSET)
    at = wall_inner - BAND_INSET
    for name, (ax, az) in (("East", (1, 0)), ("West", (-1, 0)), ("North", (0, 1)), ("South", (0, -1))):
        bars.append({"name": "BestBand" + name, "position": [ax * at, 0, az * at],
                     "scale": [0.12 if ax else span, 1, 0.12 if az else span],
                     "components": [{"type": "MeshRenderer", "mesh": "box", "pattern": "glow",
                                     "materials": [{"name": "best", "color": BAND_GLOW}]}]})
    ring = {"name": "BestDepthRing", "components": [
        {"type": "BestDepthRing", "band": "/BestDepthRing/BestDepthBand", "label": "/Canvas/BestDepthLabel",
         "wallDistance": at, "glowColor": BAND_GLOW, "flashColor": [1, 1, 0.95, 1], "passSound": "BestPassed"}],
        "children": [{"name": "BestDepthBand", "active": False, "children": bars}]}
    label = scene_tree.label("BestDepthLabel", "Best 0.00 km", (0, 0), (0, 0), (420, 64), 42, (1, 0.85, 0.35, 1))
    label["active"] = False
    return ring, label


def _wall_aware_view(camera):
    camera["components"].append({"type": "WallAwareView", "subject": "/Player", "lookAbove": [0, 2, 0],
                                 "walls": ["/Limits/Wall%s" % side for side in ("East", "West", "North", "South")],
                                 "clearance": 0.7, "nearest": 1.0})


OUTLINE = [0.04, 0.04, 0.06, 1]
OUTLINE_WIDTH = 3    # reference pixels


def _luminance(color):
    def channel(c):
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in color[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def _outline_texts(canvas):
    """Every light text gets a dark rim, so it reads over cream floors, bright fog and its own button alike;
    dark text sits on its own light button and needs none."""
    for o in scene_tree.walk(canvas):
        for c in o.get("components", []):
            if c["type"] == "Text" and _luminance(c.get("color", [0.196, 0.196, 0.196, 1])) > 0.18:
                c["outlineColor"] = list(OUTLINE)
                c["outlineWidth"] = OUTLINE_WIDTH


def _fireball(fireball):
    """A fireball that stands out on every level: a white-hot core, a wide soft glow and a long bright trail."""
    for c in fireball["components"]:
        if c["type"] == "MeshRenderer":
            c["pattern"] = "glow"
            c["materials"] = [{"name": "fire", "color": [1, 0.85, 0.45, 1]}]
    for child in fireball["children"]:
        if child["name"] == "FireTrail":
            for c in child["components"]:
                if c["type"] == "ParticleSystem":
                    c.update({"startLifetime": 1.1, "startSpeed": 0.6, "startSize": 0.9, "emissionRate": 70,
                              "color": [1, 0.55, 0.12, 1]})
    fireball["children"].append({"name": "FireGlow", "scale": [2.3, 2.3, 2.3], "components": [
        {"type": "MeshRenderer", "mesh": "sphere", "pattern": "glow",
         "materials": [{"name": "fireglow", "color": [1, 0.92, 0.6, 0.4]}]}]})


def _fireball_pointer(canvas, feedback):
    """The arrow at the screen's edge toward a fireball out of view: a hot disc with a smaller disc ahead of it."""
    tip = {"name": "FireballPointerTip", "components": [scene_tree.widget((0.5, 0.5), (0.5, 0.5), (0, 44), (34, 34)),
                                                        {"type": "Image", "color": [1, 0.85, 0.4, 1], "shape": "circle"}]}
    marker = {"name": "FireballPointer", "active": False, "components": [
        scene_tree.widget((0, 0), (0, 0), (0, 0), (84, 84)), {"type": "Image", "color": [1, 0.4, 0.08, 0.95], "shape": "circle"}],
        "children": [tip, {"name": "FireballPointerRing", "components": [
            scene_tree.widget((0.5, 0.5), (0.5, 0.5), (0, 0), (100, 100)),
            {"type": "Image", "color": [1, 0.9, 0.6, 1], "shape": "ring"}]}]}
    canvas["children"].insert(next(i for i, c in enumerate(canvas["children"]) if c["name"] == "MainMenu"), marker)
    feedback["components"].append({"type": "FireballPointer", "marker": "/Canvas/FireballPointer",
                                   "tip": "/Canvas/FireballPointer/FireballPointerTip", "fireballName": "Fireball",
                                   "edgeMargin": 70, "tipReach": 44})


METER_WORDS = [("HealthBar", "Health"), ("Resource1Bar", "Green"), ("Resource2Bar", "Blue"), ("Resource3Bar", "Yellow")]
HEART = "\u2665"


def _guide(objects):
    """The first-run guide's marks: a thumb on the stick, "Jump" by the jump button, the pad line, the meters'
    words and the health meter's heart."""
    stick = scene_tree.find(objects, "Joystick")
    stick["children"].append({"name": "StickGuide", "active": False, "components": [scene_tree.widget((0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0))],
                              "children": [
        {"name": "StickGuideThumb", "components": [scene_tree.widget((0.5, 0.5), (0.5, 0.5), (40, -30), (110, 130)),
                                                   {"type": "Image", "color": [0.96, 0.8, 0.66, 0.9], "shape": "rounded"}]},
        scene_tree.label("StickGuideText", "Move the stick", (0.5, 0.5), (0, 260), (420, 64), 40, (1, 1, 1, 1))]})
    jump = scene_tree.find(objects, "JumpButton")
    jump["children"].append({"name": "JumpGuide", "active": False, "components": [scene_tree.widget((0.5, 0.5), (0.5, 0.5), (0, 0), (0, 0))],
                             "children": [
        {"name": "JumpGuideRing", "components": [scene_tree.widget((0.5, 0.5), (0.5, 0.5), (0, 0), (330, 330)),
                                                 {"type": "Image", "color": [1, 0.82, 0.3, 1], "shape": "ring"}]},
        scene_tree.label("JumpGuideText", "Jump", (0.5, 0.5), (0, 200), (300, 64), 44, (1, 0.85, 0.35, 1))]})
    words = []
    for bar, word in METER_WORDS:
        o = scene_tree.find(objects, bar)
        label = scene_tree.label(bar + "Word", word, (1, 0.5), (90, 0), (160, 34), 26, (1, 1, 1, 1))
        label["components"][1]["alignment"] = -1
        label["active"] = False
        o["children"].append(label)
        words.append("/Canvas/HealthBar/" + (bar + "/" if bar != "HealthBar" else "") + bar + "Word")
    scene_tree.find(objects, "HealthBarIconLetter")["components"][1]["text"] = HEART
    pad = scene_tree.label("PadGuide", "Step on green to refill G", (0, 0), (0, 0), (760, 64), 40, (1, 1, 1, 1))
    pad["active"] = False
    canvas = scene_tree.find(objects, "Canvas")["children"]
    canvas.insert(next(i for i, c in enumerate(canvas) if c["name"] == "MainMenu"), pad)
    return {"type": "FirstRunGuide", "stickMark": "/Canvas/Joystick/StickGuide", "jumpMark": "/Canvas/JumpButton/JumpGuide",
            "padMark": "/Canvas/PadGuide", "chargeBanners": ["/Canvas/AnnounceRsrc%dCharge" % n for n in (1, 2, 3)],
            "meterWords": words, "padRange": 60, "padLift": 70}


def apply_aids(scene):
    objects = scene["objects"]
    _wall_aware_view(scene_tree.find(objects, "MainCamera"))
    _stick(scene_tree.find(objects, "Joystick"))
    goals = _game_over_goals(scene_tree.find(objects, "GameOverMenu"))
    scene_tree.find(objects, "Feedback")["components"].append(goals)
    ring, label = _best_depth_ring(shaft_design.WALL_INNER)
    objects.insert(objects.index(scene_tree.find(objects, "Canvas")), ring)
    canvas = scene_tree.find(objects, "Canvas")["children"]
    # Under the panels, so a menu covers it.
    canvas.insert(next(i for i, c in enumerate(canvas) if c["name"] == "MainMenu"), label)
    # Landing dust a shade darker than the floors, so it shows on the cream start floor and the sand.
    for c in scene_tree.find(objects, "LandingDust")["components"]:
        if c["type"] == "ParticleSystem":
            c.update({"color": [0.42, 0.38, 0.34, 0.85], "startSize": 0.7, "burst": 34})
    feedback = scene_tree.find(objects, "Feedback")
    feedback["components"].append({"type": "LandingImpact", "holder": "/Player/CharacterHolder", "hardDrop": 12,
                                   "softSquash": 0.08, "hardSquash": 0.24, "squashSeconds": 0.28,
                                   "dipDepth": 0.5, "dipSeconds": 0.32})
    feedback["components"].append({"type": "Buzzes", "landingMilliseconds": 35, "deathMilliseconds": 400})
    _fireball(next(t for t in scene["templates"] if t["name"] == "Fireball"))
    _fireball_pointer(scene_tree.find(objects, "Canvas"), feedback)
    feedback["components"].append(_guide(objects))
    _outline_texts(scene_tree.find(objects, "Canvas"))
    return scene
