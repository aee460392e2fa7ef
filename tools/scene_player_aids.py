"""What helps the player read and steer the game, added over the generated scene beside the rules: the ring
of eight notches around the stick that shows the direction it has snapped to.
"""
import math

STICK_SECTORS = 8
NOTCH_RADIUS = 200   # reference pixels from the stick's centre: on its outer ring
NOTCH_SIZE = 34


def _widget(anchor_min, anchor_max, pos, size, pivot=(0.5, 0.5)):
    return {"type": "Widget", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "anchoredPosition": list(pos),
            "sizeDelta": list(size), "pivot": list(pivot), "raycastTarget": False}


def _find(objects, name):
    for o in objects:
        if o["name"] == name:
            return o
        found = _find(o.get("children", []), name)
        if found:
            return found
    return None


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
            _widget((0.5, 0.5), (0.5, 0.5), pos, (NOTCH_SIZE, NOTCH_SIZE)),
            {"type": "Image", "color": [1, 1, 1, 0.3], "shape": "circle"}]})
    stick["components"].append({"type": "StickNotches", "stick": "/Canvas/Joystick", "notches": names,
                                "litColor": [1, 0.82, 0.3, 1], "dimColor": [1, 1, 1, 0.3]})


def apply_aids(scene):
    objects = scene["objects"]
    _stick(_find(objects, "Joystick"))
    return scene
