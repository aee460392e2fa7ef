"""The game's responses beside the rules, added over the generated scene: landing dust, the death burst
and flash, the explosion flash, meter icons and their low pulse, the game-over cause, the next unlock on
the record screen, button clicks, the depth music and the panel fades (docs/ART.md).
"""

import scene_tree
import shaft_design

PRESS = {"target": "/Feedback", "call": "InterfaceSounds.Press"}
METER_ICONS = [("HealthBar", "+", (0.9, 0.2, 0.25, 1)), ("Resource1Bar", "G", (0.2, 0.8, 0.3, 1)),
               ("Resource2Bar", "B", (0.2, 0.5, 0.95, 1)), ("Resource3Bar", "Y", (0.95, 0.8, 0.2, 1))]
FADED_PANELS = ["MainMenu", "ScoreMenu", "CharacterMenu", "PauseMenu", "GameOverMenu"]
NEXT_UNLOCKS = "Pirate,Santa,Hipster,Wizard,Cowboy,Viking,Doctor,Coach,Sumo,Astronaut,Ninja"


def _particles(name, position, **fields):
    system = {"type": "ParticleSystem", "looping": False, "emissionRate": 0}
    system.update(fields)
    return {"name": name, "active": False, "position": list(position), "components": [system]}


def _player(player):
    player["children"] += [
        _particles("LandingDust", (0, 0.1, 0), duration=0.6, startLifetime=0.55, startSpeed=3.2, startSize=0.45, burst=26,
                   gravity=-1.5, color=[0.85, 0.8, 0.72, 0.75]),
        _particles("DeathBurst", (0, 1, 0), duration=1, startLifetime=0.9, startSpeed=7, startSize=0.4, burst=70, gravity=6,
                   color=[0.9, 0.12, 0.08, 1]),
    ]
    for c in scene_tree.find(player["children"], "TrailingEffect")["components"]:
        if c["type"] == "ParticleSystem":
            c.update({"startLifetime": 0.7, "startSpeed": 0.8, "startSize": 0.35, "emissionRate": 45, "color": [0.75, 0.9, 1, 0.85]})
    player["components"].append({
        "type": "PlayerFeedback", "landingDust": "/Player/LandingDust", "deathBurst": "/Player/DeathBurst",
        "screenFlash": "/Canvas/ScreenFlash", "causeText": "/Canvas/GameOverMenu/GameOverCause",
        "meterFills": ["/Canvas/HealthBar/HealthBarFill"] +
                      ["/Canvas/HealthBar/Resource%dBar/Resource%dBarFill" % (n, n) for n in (1, 2, 3)]})


def _canvas(canvas):
    children = canvas["children"]
    # The death flash covers the whole screen, over the panels, under the sound button; it takes no touches.
    flash = {"name": "ScreenFlash", "components": [scene_tree.widget((0, 0), (1, 1), (0, 0), (0, 0)),
                                                   {"type": "Image", "color": [0.85, 0.05, 0.05, 0]}]}
    at = next(i for i, c in enumerate(children) if c["name"] == "SoundButton")
    children.insert(at, flash)

    over = scene_tree.find(children, "GameOverMenu")
    title = next(i for i, c in enumerate(over["children"]) if c["name"] == "GameOverTitle")
    over["children"].insert(title + 1, scene_tree.label("GameOverCause", "", (0.5, 0.645), (0, 0), (1040, 70), 50, (1, 0.85, 0.8, 1)))

    record = scene_tree.find(children, "ScoreMenu")
    line = scene_tree.label("NextUnlockText", "", (0.5, 0.48), (0, 0), (1040, 70), 46, (0.75, 0.9, 1, 1))
    line["components"].append({"type": "NextUnlockText", "names": NEXT_UNLOCKS})
    record["children"].insert(1, line)

    # The level banner has a slot of its own, at the foot of the screen between the stick and the jump button,
    # clear of the banner column under the depth board.
    level = {"name": "LevelBanner", "active": False,
             "components": [dict(scene_tree.widget((0.5, 0), (0.5, 0), (0, 95), (860, 76)), portrait=True, portraitAnchorMin=[0.5, 0],
                                 portraitAnchorMax=[0.5, 0], portraitAnchoredPosition=[0, 560], portraitSizeDelta=[860, 76]),
                            {"type": "Image", "color": [0.05, 0.06, 0.1, 0.7], "shape": "rounded"}],
             "children": [scene_tree.label("LevelBannerText", "", (0.5, 0.5), (0, 0), (860, 76), 50, (1, 0.92, 0.7, 1),
                                           upright=((0.5, 0.5), (0, 0), (860, 76)))]}
    at = next(i for i, c in enumerate(children) if c["name"] == "ScreenFlash")
    children.insert(at, level)

    # Each meter gets its icon: a disc in its colour with its letter, just left of the bar.
    for bar, letter, color in METER_ICONS:
        o = scene_tree.find(children, bar)
        o.setdefault("children", []).append({
            "name": bar + "Icon", "components": [scene_tree.widget((0, 0.5), (0, 0.5), (-24, 0), (34, 34)),
                                                 {"type": "Image", "color": list(color), "shape": "circle"}],
            "children": [{"name": bar + "IconLetter", "components": [scene_tree.widget((0, 0), (1, 1), (0, 0), (0, 0)),
                                                                     {"type": "Text", "text": letter, "fontSize": 26,
                                                                      "color": [1, 1, 1, 1], "alignment": 0}]}]})

    # Every menu button clicks; the jump button has its own sound.
    for o in scene_tree.walk(canvas):
        for c in o.get("components", []):
            if c["type"] == "Button" and o["name"] != "JumpButton":
                c["onClick"] = list(c["onClick"]) + [dict(PRESS)]
    canvas["components"].append({"type": "PanelFades", "panels": ["/Canvas/" + p for p in FADED_PANELS], "seconds": 0.18})


def _explosion(explosion):
    for c in explosion["components"]:
        if c["type"] == "ParticleSystem":
            c.update({"burst": 140, "startSpeed": 10, "startSize": 0.8, "color": [1, 0.45, 0.08, 1]})
    explosion["children"] = explosion.get("children", []) + [
        {"name": "ExplosionFlash", "components": [
            {"type": "MeshRenderer", "mesh": "sphere", "materials": [{"name": "flash", "color": [1, 0.95, 0.75, 0.9]}],
             "pattern": "glow"},
            {"type": "FlashFade", "seconds": 0.35, "startScale": 1.5, "endScale": 9}]},
        {"name": "ExplosionSparks", "components": [
            {"type": "ParticleSystem", "duration": 0.8, "startLifetime": 0.5, "startSpeed": 16, "startSize": 0.35, "emissionRate": 0,
             "burst": 60, "looping": False, "gravity": 4, "color": [1, 0.95, 0.6, 1]}]},
    ]


def apply_feedback(scene):
    objects = scene["objects"]
    _player(scene_tree.find(objects, "Player"))
    _canvas(scene_tree.find(objects, "Canvas"))
    objects.insert(2, {"name": "Feedback", "components": [
        {"type": "InterfaceSounds"}, {"type": "DepthMusic", "bandDepths": [3.5, 7, 10], "volume": 0.3},
        {"type": "LevelAnnouncer", "banner": "/Canvas/LevelBanner", "text": "/Canvas/LevelBanner/LevelBannerText",
         "names": ",".join(level[0] for level in shaft_design.LEVELS), "seconds": 2.0, "sound": "LevelEnter"}]})
    _explosion(next(t for t in scene["templates"] if t["name"] == "Explosion"))
    return scene
