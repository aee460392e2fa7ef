#!/usr/bin/env python3
"""Writes the scene the page's app icons are drawn from: the first character's portrait on the first level's
fog, drawn by the game's own renderer (deepshaft --scene ICON.json --screenshot ICON.png; scripts/web.sh).

Run: python3 tools/make_icon_scene.py OUT.json [--maskable]
A maskable icon is cut to a circle or a rounded square by the phone, which keeps only the middle 80 %: its
portrait is drawn smaller, inside that safe zone. The models and colours are the built-in scene's own
(tools/characters.py, tools/scene_look.py), so the icon follows them when they change.
"""
import json
import sys

import characters
import scene_look

LEVEL = 1            # the first level's palette: its fog is the icon's background
ANY_SHARE = 0.92     # the portrait's share of the icon's side, for icons shown as they are
MASKABLE_SHARE = 0.66  # ... and for maskable ones (inside the 80 % circle every mask keeps)


def icon_scene(maskable):
    fog = list(scene_look.FOG_PALETTE[LEVEL])
    model = characters.character_model(0)
    model["active"] = False  # only the portrait shows it, not the 3D pass
    for part in model["children"]:
        for c in part["components"]:
            if c["type"] == "MeshRenderer":
                c["rimLit"] = True
    share = MASKABLE_SHARE if maskable else ANY_SHARE
    margin = (1 - share) / 2
    render = dict(scene_look.RENDER_LOOK, fogColor=fog + [1], shadows=False)
    return {
        "name": "Game",
        "render": render,
        "objects": [
            {"name": "MainCamera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "fieldOfView": 60, "farPlane": 100}]},
            {"name": "Holder", "children": [model]},
            {"name": "Canvas", "components": [widget((0, 0), (1, 1))], "children": [
                {"name": "Portrait", "components": [
                    widget((margin, margin), (1 - margin, 1 - margin)),
                    {"type": "Portrait", "model": "/Holder/Model1", "yaw": 20}]}]},
        ],
    }


def widget(anchor_min, anchor_max):
    return {"type": "Widget", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0], "pivot": [0.5, 0.5], "raycastTarget": False}


if __name__ == "__main__":
    args = [a for a in sys.argv[1:] if a != "--maskable"]
    if len(args) != 1:
        sys.exit("usage: make_icon_scene.py OUT.json [--maskable]")
    with open(args[0], "w") as f:
        json.dump(icon_scene("--maskable" in sys.argv[1:]), f, indent=1)
        f.write("\n")
