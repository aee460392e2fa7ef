#!/usr/bin/env python3
"""Writes a small stage for the picture of a fireball's explosion: the built-in scene's own Explosion and
Fireball templates, its render look and a stretch of platform, seen from close by. A real explosion in play
needs a fireball to reach its target, which takes it the best part of a minute from the launch points; the
stage shows the same effect at once.
Run: python3 tools/explosion_stage.py OUT.json
"""
import copy
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
GAME = os.path.join(HERE, "..", "assets", "scenes", "Game.json")


def stage(game):
    templates = {t["name"]: t for t in game["templates"]}
    explosion = copy.deepcopy(templates["Explosion"])
    explosion["position"] = [0, 1.2, 2]
    fireball = copy.deepcopy(templates["Fireball"])
    # Only its look: the stage has no player to home on.
    fireball["components"] = [c for c in fireball["components"] if c["type"] == "MeshRenderer"]
    fireball["position"] = [-4, 3.5, 6]
    floor = {"name": "Slab", "position": [0, -0.5, 4], "scale": [18, 1, 18],
             "components": [{"type": "MeshRenderer", "mesh": "box", "pattern": "noise",
                             "materials": [{"name": "slab", "color": [0.66, 0.55, 0.43, 1]}]}]}
    pad = {"name": "PadTop", "position": [4, 0.3, 6], "scale": [5, 0.6, 5],
           "components": [{"type": "MeshRenderer", "mesh": "box", "pattern": "glow",
                           "materials": [{"name": "core", "color": [0.2, 0.85, 0.35, 1]}]}]}
    camera = {"name": "MainCamera", "tag": "MainCamera", "position": [0, 9, -9], "rotation": [32, 0, 0],
              "components": [{"type": "Camera", "fieldOfView": 60, "farPlane": 300}]}
    render = dict(game["render"])
    render["shadowDistance"] = 20
    return {"name": "Game", "render": render, "objects": [camera, floor, pad, fireball, explosion]}


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: explosion_stage.py OUT.json")
    with open(GAME) as f:
        game = json.load(f)
    with open(sys.argv[1], "w") as f:
        json.dump(stage(game), f, indent=1)
