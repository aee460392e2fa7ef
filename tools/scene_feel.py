"""What a player sees of the pads and the landings, added over the generated scene beside the rules: motes
flowing from a charging pad to its meter, and a ring of dust puffs spreading from a landing, wide enough to
read from the follow camera's height, with the landing dust at the feet.
"""

import scene_tree

MOTES = 24
MOTE_SIZE = 40          # reference pixels
PUFFS = 10
DUST = [0.46, 0.41, 0.36, 0.8]   # a shade darker than the floors, so it shows on cream and sand alike


def _pad_flow(objects):
    """A pool of motes on the canvas, under the panels so a menu covers them, flown by PadChargeFlow."""
    canvas = scene_tree.find(objects, "Canvas")["children"]
    motes = [{"name": "PadMote%d" % (k + 1), "active": False, "components": [
        scene_tree.widget((0, 0), (0, 0), (0, 0), (MOTE_SIZE, MOTE_SIZE)),
        {"type": "Image", "color": [1, 1, 1, 0.95], "shape": "circle"}]} for k in range(MOTES)]
    canvas.insert(next(i for i, c in enumerate(canvas) if c["name"] == "MainMenu"),
                  {"name": "PadMotes", "components": [{"type": "Widget", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                       "anchoredPosition": [0, 0], "sizeDelta": [0, 0],
                                                       "pivot": [0.5, 0.5], "raycastTarget": False}],
                   "children": motes})
    return {"type": "PadChargeFlow", "motes": ["/Canvas/PadMotes/" + m["name"] for m in motes],
            "targets": ["/Canvas/HealthBar/Resource%dBar/Resource%dBarIcon" % (n, n) for n in (1, 2, 3)],
            "perSecond": 16, "flightSeconds": 0.7, "bow": 120, "startSize": MOTE_SIZE, "endSize": 22}


def _landing_ring(objects):
    puffs = [{"name": "LandingPuff%d" % (k + 1), "active": False, "components": [
        {"type": "MeshRenderer", "mesh": "sphere", "materials": [{"name": "dust", "color": list(DUST)}]}]}
        for k in range(PUFFS)]
    ring = {"name": "LandingRing", "components": [
        {"type": "LandingRing", "impact": "/Feedback", "subject": "/Player",
         "puffs": ["/LandingRing/" + p["name"] for p in puffs], "seconds": 0.5, "startRadius": 0.6,
         "endRadius": 2.6, "hardWidening": 1.5, "puffSize": 1.1, "lift": 0.15}], "children": puffs}
    objects.insert(objects.index(scene_tree.find(objects, "Canvas")), ring)


def apply_feel(scene):
    objects = scene["objects"]
    scene_tree.find(objects, "Feedback")["components"].append(_pad_flow(objects))
    _landing_ring(objects)
    return scene
