#!/usr/bin/env python3
"""Writes assets/scenes/Game.json, the built-in scene "Game": the shaft, the player, the menus and the HUD.

The scene is data; this script is how it is laid out, so a change of layout is one readable edit here.
Run: python3 tools/make_game_scene.py [OUT.json]   (the shaft's level design is in tools/shaft_design.py)
     python3 tools/make_game_scene.py --check [FILE]  fails when the file differs from what this script writes
The rules' numbers (start height, level heights, roster) come from tools/game_rules.json, the export of the
C++ rules (deepshaft-headless --print-rules); a test keeps both, and Game.json, up to date.
"""
import json
import os
import sys

import characters
import game_rules
import scene_feedback
import scene_feel
import scene_look
import scene_player_aids
import scene_record
import shaft_design

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "scenes", "Game.json")

PLATFORM_COUNT = shaft_design.PLATFORM_COUNT
PLATFORM_SPACING = shaft_design.PLATFORM_SPACING
START_FLOOR_TOP = shaft_design.START_FLOOR_TOP
ROSTER_SIZE = game_rules.ROSTER_SIZE


obj = shaft_design.obj


def widget(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5), raycast=True):
    return {"type": "Widget", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot), "raycastTarget": raycast}


def full():
    return widget((0, 0), (1, 1))


def upright(w, anchor, pos, size):
    """Gives a widget its placement on screens taller than wide (a phone held upright)."""
    w.update({"portrait": True, "portraitAnchorMin": list(anchor), "portraitAnchorMax": list(anchor),
              "portraitAnchoredPosition": list(pos), "portraitSizeDelta": list(size)})
    return w


def label(name, text, anchor=(0.5, 0.5), pos=(0, 0), size=(900, 80), font=48, color=(1, 1, 1, 1), align=0, active=True,
          portrait=None):
    w = widget(anchor, anchor, pos, size, raycast=False)
    if portrait:
        upright(w, *portrait)
    return obj(name, components=[w, {"type": "Text", "text": text, "fontSize": font, "color": list(color), "alignment": align}],
               active=active)


def button(name, text, call, anchor, pos, size=(520, 120), color=(0.95, 0.55, 0.15, 1), tooltip=None, active=True,
           extra=None, shape="rounded", font=44, text_color=(1, 1, 1, 1), portrait=None):
    w = widget(anchor, anchor, pos, size)
    if portrait:
        upright(w, *portrait)
    comps = [w, {"type": "Image", "color": list(color), "shape": shape},
             {"type": "Button", "onClick": call}]
    if tooltip:
        comps.append({"type": "ToolTipTrigger", "header": tooltip[0], "content": tooltip[1]})
    if extra:
        comps.extend(extra)
    children = [label(name + "Label", text, size=size, font=font, color=text_color)] if text else None
    return obj(name, children=children, components=comps, active=active)


def save_notice(name):
    """A line at the panel's foot, drawn with the reason only while progress can't be saved."""
    return obj(name, components=[widget((0.5, 0.06), (0.5, 0.06), size=(1600, 60), raycast=False),
                                 {"type": "Text", "text": "Progress can't be saved", "fontSize": 34,
                                  "color": [1, 0.6, 0.5, 1], "alignment": 0},
                                 {"type": "SaveNotice"}])


def settings_op(op):
    return [{"target": "/Settings", "call": "SettingsPanel." + op}]


def settings_menu():
    """The switches settings.json keeps, each a button naming its value; the same in both orientations."""
    c = (0.5, 0.5)
    return obj("SettingsMenu", active=False, components=[full(), {"type": "Image", "color": [0.05, 0.06, 0.1, 0.9]}],
               children=[
                   label("SettingsTitle", "Settings", anchor=(0.5, 0.8), size=(900, 120), font=90, color=(1, 0.75, 0.3, 1)),
                   button("VibrationButton", "Vibration: On", settings_op("ToggleVibration"), c, (0, 110), (620, 120)),
                   button("GhostButton", "Ghost: On", settings_op("ToggleGhost"), c, (0, -30), (620, 120)),
                   button("GraphicsButton", "Graphics: Auto", settings_op("NextGraphics"), c, (0, -170), (620, 120)),
                   button("SettingsBackButton", "Back", settings_op("Close"), c, (0, -340), color=(0.5, 0.5, 0.55, 1)),
               ])


def settings_panel():
    menu = "/Canvas/SettingsMenu/"
    return obj("Settings", components=[{"type": "SettingsPanel", "panel": "/Canvas/SettingsMenu", "menu": "/Canvas/MainMenu",
                                        "vibrationText": menu + "VibrationButton/VibrationButtonLabel",
                                        "ghostText": menu + "GhostButton/GhostButtonLabel",
                                        "graphicsText": menu + "GraphicsButton/GraphicsButtonLabel"}])


def gm(op):
    return [{"target": "/GameManager", "call": "GameManager." + op}]


def player_op(op):
    return [{"target": "/Player", "call": "PlayerController." + op}]


def material(name, color):
    return {"name": name, "color": list(color)}


def solid_slab(name, size, color, surface=True):
    return obj(name, layer="Surface" if surface else "Default", tag="Surface" if surface else "Untagged",
               scale=list(size),
               components=[{"type": "MeshRenderer", "mesh": "box", "materials": [material(name, color)]},
                           {"type": "Collider", "shape": "box"}])


def pad(n, position, suffix="", rim=None):
    """A resource pad: the pad body (trigger, tagged ResourceN) whose first child carries the two-slot renderer
    and the solid top, and the charging zone above it (trigger, tagged ResourceNGain). With `rim`, a frame of
    that colour, the level's, lies round the top: the top's own rim is the shared one the charge look restores.
    The frame is four strips round the top, never under it, so it cannot show through a top standing barely
    above it."""
    colors = {1: (0.2, 0.8, 0.3, 1), 2: (0.2, 0.5, 0.95, 1), 3: (0.95, 0.8, 0.2, 1)}
    frame_y = shaft_design.PAD_FRAME_TOP - shaft_design.PAD_SINK - 0.2  # the strips are 0.4 thick
    strips = [("N", (0, 2.75), (6, 0.5)), ("S", (0, -2.75), (6, 0.5)), ("E", (2.75, 0), (0.5, 5)), ("W", (-2.75, 0), (0.5, 5))]
    frame = [obj("PadFrame%d%s" % (n, suffix), position=[0, round(frame_y, 3), 0], children=[
        obj("PadFrame%d%s%s" % (n, suffix, side), position=[x, 0, z], scale=[w, 0.4, d],
            components=[{"type": "MeshRenderer", "mesh": "box", "materials": [material("frame", tuple(rim) + (1,))]}])
        for side, (x, z), (w, d) in strips])] if rim else []
    return obj("Pad%d%s" % (n, suffix), tag="Resource%d" % n, position=list(position),
               components=[{"type": "Collider", "shape": "box", "isTrigger": True, "size": [6, 4, 6], "center": [0, 1.5, 0]},
                           {"type": "OutlineHighlight", "enabled": False}],
               children=[
                   obj("PadTop%d%s" % (n, suffix), layer="Surface", tag="Surface", scale=[5, 0.6, 5],
                       components=[{"type": "MeshRenderer", "mesh": "box",
                                    "materials": [material("rim", (0.4, 0.4, 0.45, 1)), material("core", colors[n])]},
                                   {"type": "Collider", "shape": "box"}]),
                   # The zone's origin, where fireballs fly once the character has left it, sits just above the
                   # pad's top: a fireball chasing a left pad smashes into it instead of hovering there.
                   obj("ChargeZone%d%s" % (n, suffix), tag="Resource%dGain" % n, position=[0, 0.6, 0],
                       components=[{"type": "Collider", "shape": "box", "isTrigger": True, "size": [4, 3, 4],
                                    "center": [0, 1.2, 0]}]),
               ] + frame)


CHARACTERS = characters.names()


def player():
    comps = [
        {"type": "CharacterMover", "radius": 0.5, "height": 2.0, "center": [0, 1, 0], "stepOffset": 0.3},
        # Drawn where no shadow map is: on the surface below, so a fall's landing still reads.
        {"type": "BlobShadow", "radius": 0.7, "strength": 0.6, "reach": 40},
        {"type": "AudioSource"},
        {"type": "Animator"},
        {"type": "PlayerController",
         "ctrlJoystick": "/Canvas/Joystick", "jumpButton": "/Canvas/JumpButton",
         "freeFallSpeed": shaft_design.FREE_FALL_SPEED, "trailingEffect": "/Player/TrailingEffect",
         "TouchField": "/Canvas/TouchField", "fixedCameraPosition": "/CameraRig/CameraMarker",
         "instructions": "/Canvas/Instructions", "scoreBoard": "/Canvas/ScoreBoard",
         "announceRecord": "/Canvas/AnnounceRecord", "announceUnlocked": "/Canvas/AnnounceUnlocked",
         "scoreText": "/Canvas/ScoreBoard/ScoreText",
         "groundFog": "/GroundFog",
         "fogColorPool": [[0.55, 0.6, 0.7, 1], [0.5, 0.55, 0.75, 1], [0.45, 0.5, 0.8, 1], [0.4, 0.35, 0.7, 1],
                          [0.45, 0.3, 0.6, 1], [0.5, 0.25, 0.45, 1], [0.55, 0.25, 0.3, 1], [0.6, 0.3, 0.25, 1],
                          [0.65, 0.4, 0.2, 1], [0.6, 0.5, 0.2, 1], [0.45, 0.55, 0.25, 1], [0.3, 0.55, 0.35, 1],
                          [0.2, 0.5, 0.5, 1], [0.15, 0.35, 0.5, 1], [0.1, 0.15, 0.3, 1]],
         "soundClipAnnounce": "Record", "soundClipUnlock": "Unlock",
         "resource1Rate": 6, "resource2Rate": 5, "resource3Rate": 4,
         "generalIncreaseRate": shaft_design.PAD_CHARGE_RATE,
         "healthBar": "/Canvas/HealthBar", "resource1Bar": "/Canvas/HealthBar/Resource1Bar",
         "resource2Bar": "/Canvas/HealthBar/Resource2Bar", "resource3Bar": "/Canvas/HealthBar/Resource3Bar",
         "announceRsrc1Charge": "/Canvas/AnnounceRsrc1Charge", "announceRsrc2Charge": "/Canvas/AnnounceRsrc2Charge",
         "announceRsrc3Charge": "/Canvas/AnnounceRsrc3Charge", "soundClipFX": "Charging",
         "newMaterials": [material("charging1", (0.4, 1, 0.5, 1)), material("charging2", (0.4, 0.7, 1, 1)),
                          material("charging3", (1, 0.9, 0.4, 1)), material("chargingRim", (1, 1, 1, 1))],
         "oldMaterials": [material("core1", (0.2, 0.8, 0.3, 1)), material("core2", (0.2, 0.5, 0.95, 1)),
                          material("core3", (0.95, 0.8, 0.2, 1)), material("rim", (0.4, 0.4, 0.45, 1))],
         "spilledBlood": "/Player/SpilledBlood", "startFloor": "/StartFloor", "limits": "/Limits",
         "fireballPrefab": {"template": "Fireball"},
         "missileSpawnPos": ["/Limits/LaunchPoint1", "/Limits/LaunchPoint2", "/Limits/LaunchPoint3"],
         "announceFireball": "/Canvas/AnnounceFireball", "soundFireballAnnounce": "FireballWarning",
         "characterList": list(range(ROSTER_SIZE))},
    ]
    # Each level's hazards ride its platforms' own layouts, which the platforms take as they are sent down.
    for n in range(1, 14):
        comps[-1]["level_%d" % n] = ["/Level%dScenery" % n]
    children = [obj("CharacterHolder", children=[characters.character_model(i) for i in range(len(CHARACTERS))]),
                obj("TrailingEffect", position=[0, 0.3, 0], components=[
                    {"type": "ParticleSystem", "duration": 1, "startLifetime": 0.6, "startSpeed": 0.6, "startSize": 0.25,
                     "emissionRate": 25, "color": [0.7, 0.85, 1, 0.8]}]),
                obj("SpilledBlood", position=[0, 1, 0], components=[
                    {"type": "ParticleSystem", "duration": 1, "startLifetime": 1.2, "startSpeed": 3, "startSize": 0.3,
                     "emissionRate": 80, "gravity": 9, "color": [0.7, 0.02, 0.02, 1]}])]
    return obj("Player", tag="Player", layer="Player", position=[0, START_FLOOR_TOP + 0.02, 0], components=comps,
               children=children)


def character_cell(i):
    """Where roster entry i sits in the character menu: six across on a landscape screen, three across upright."""
    return {"landscape": (-650 + 260 * (i % 6), 200 - 250 * (i // 6)), "upright": (-300 + 300 * (i % 3), 390 - 240 * (i // 3))}


CHARACTER_CELL = (240, 190)


def character_button(i):
    """A character button: the portrait drawn by the renderer over the top, the name along the bottom."""
    cell = character_cell(i)
    n = i + 1
    b = button("Character%d" % n, None, player_op("SelectCharacter%d" % n), (0.5, 0.5), cell["landscape"], CHARACTER_CELL,
               color=(0.86, 0.9, 0.98, 1), active=(i == 0), portrait=((0.5, 0.5), cell["upright"], CHARACTER_CELL))
    b["children"] = [
        obj("Character%dPortrait" % n, components=[widget((0, 0.2), (1, 1), (0, -6), (-16, -8), raycast=False),
                                                  {"type": "Portrait", "model": "/Player/CharacterHolder/Model%d" % n}]),
        obj("Character%dLabel" % n, components=[widget((0, 0), (1, 0.2), (0, 2), (0, 0), raycast=False),
                                               {"type": "Text", "text": CHARACTERS[i], "fontSize": 32,
                                                "color": [0.12, 0.12, 0.18, 1], "alignment": 0}])]
    return b


def locked_slot(i):
    """What a locked character shows in its place: a dark silhouette and the record depth that unlocks it."""
    cell = character_cell(i)
    n = i + 1
    w = upright(widget((0.5, 0.5), (0.5, 0.5), cell["landscape"], CHARACTER_CELL, raycast=False), (0.5, 0.5), cell["upright"],
                CHARACTER_CELL)
    return obj("Character%dLocked" % n, components=[w, {"type": "Image", "color": [0.16, 0.17, 0.24, 0.95], "shape": "rounded"}],
               children=[
                   obj("Character%dSilhouette" % n, components=[widget((0, 0.2), (1, 1), (0, -6), (-16, -8), raycast=False),
                                                               {"type": "Portrait", "model": "/Player/CharacterHolder/Model%d" % n,
                                                                "silhouette": True}]),
                   obj("Character%dUnlockDepth" % n, components=[widget((0, 0), (1, 0.2), (0, 2), (0, 0), raycast=False),
                                                                {"type": "Text", "text": "Reach %d km" % game_rules.UNLOCK_KM[i - 1], "fontSize": 30,
                                                                 "color": [0.75, 0.78, 0.9, 1], "alignment": 0}])])


def canvas():
    bl, br, tl, tr, c = (0, 0), (1, 0), (0, 1), (1, 1), (0.5, 0.5)
    def bar(name, path, rect, color, children=None):
        return obj(name, components=[rect, {"type": "Image", "color": [0.1, 0.1, 0.12, 0.7], "shape": "rounded"},
                                     {"type": "Slider", "minValue": 0, "maxValue": 100, "value": 100,
                                      "fill": "%s/%sFill" % (path, name)}],
                   children=[obj(name + "Fill", components=[widget((0, 0), (1, 1), raycast=False),
                                                            {"type": "Image", "color": list(color), "shape": "rounded"}])]
                   + (children or []))

    # The three resource meters hang below the health meter, so they show and hide with it.
    resource_bars = [bar("Resource%dBar" % n, "/Canvas/HealthBar/Resource%dBar" % n,
                         widget((0, 0), (1, 0), (0, -17 - 40 * (n - 1)), (0, 28), pivot=(0.5, 1)), color)
                     for n, color in ((1, (0.2, 0.8, 0.3, 1)), (2, (0.2, 0.5, 0.95, 1)), (3, (0.95, 0.8, 0.2, 1)))]
    health_bar = bar("HealthBar", "/Canvas/HealthBar", widget(tl, tl, (260, -50), (380, 28)), (0.9, 0.2, 0.25, 1), resource_bars)
    children = [
        obj("TouchField", components=[full(), {"type": "Image", "color": [0, 0, 0, 0]}, {"type": "FixedTouchField"}]),
        obj("ScoreBoard", components=[upright(widget((0.5, 1), (0.5, 1), (0, -70), (560, 90), raycast=False),
                                              (0.5, 1), (0, -230), (560, 90)),
                                      {"type": "Image", "color": [0, 0, 0, 0.35], "shape": "rounded"}],
            children=[label("ScoreText", "Depth: 0.00 km", size=(560, 90), font=52)]),
        health_bar,
        obj("Joystick", components=[widget(bl, bl, (300, 300), (360, 360)), {"type": "Image", "color": [1, 1, 1, 0.7], "shape": "ring"},
                                    {"type": "Joystick", "handleRange": 1, "deadZone": 0, "handle": "/Canvas/Joystick/Handle"},
                                    {"type": "HandleTransparent"},
                                    {"type": "EventTrigger",
                                     "onPointerDown": [{"target": "/Canvas/Joystick", "call": "HandleTransparent.toggleHandleNormal"}],
                                     "onPointerUp": [{"target": "/Canvas/Joystick", "call": "HandleTransparent.toggleHandleTransparent"}]}],
            children=[obj("Handle", components=[widget(c, c, (0, 0), (150, 150), raycast=False),
                                                {"type": "Image", "color": [1, 1, 1, 0.7], "shape": "circle"}]),
                      obj("Frame", components=[widget(c, c, (0, 0), (400, 400), raycast=False),
                                               {"type": "Image", "color": [1, 1, 1, 0.7], "shape": "ring"}])]),
        obj("JumpButton", components=[widget(br, br, (-260, 260), (240, 240)), {"type": "Image", "color": [1, 1, 1, 1], "shape": "circle"},
                                      {"type": "Button", "onClick": player_op("Jump")},
                                      {"type": "JumpButtonTransparent"},
                                      {"type": "EventTrigger",
                                       "onPointerDown": [{"target": "/Canvas/JumpButton", "call": "JumpButtonTransparent.toggleHandleNormal"}],
                                       "onPointerUp": [{"target": "/Canvas/JumpButton", "call": "JumpButtonTransparent.toggleHandleTransparent"}]}],
            children=[obj("JumpFrame", components=[widget(c, c, (0, 0), (270, 270), raycast=False),
                                                   {"type": "Image", "color": [1, 1, 1, 1], "shape": "ring"}]),
                      label("JumpLabel", "JUMP", size=(240, 240), font=44, color=(0.15, 0.15, 0.2, 1))]),
        button("PauseButton", "II", gm("PauseGame"), tr, (-90, -90), (120, 120), color=(1, 1, 1, 0.8), shape="circle", font=48),
        # The start hint sits under the character, clear of the stick and the jump button on any screen.
        label("Instructions", "Move the stick to start your descent", anchor=c, pos=(0, -150), size=(1000, 80), font=44),
    ] + banners() + [
        obj("MainMenu", components=[full(), {"type": "Image", "color": [0.05, 0.06, 0.1, 0.78]}], children=[
            label("Title", "DEEPSHAFT", anchor=(0.5, 0.78), size=(1000, 160), font=130, color=(1, 0.75, 0.3, 1)),
            button("PlayButton", "Play", gm("EnterGame"), c, (0, 60), tooltip=("Play", "Start a new descent")),
            button("ScoreButton", "Record", gm("EnterScoreMenu"), c, (0, -90), tooltip=("Record", "Your deepest descent")),
            button("CharactersButton", "Characters", gm("EnterCharacterMenu"), c, (0, -240),
                   tooltip=("Characters", "Pick who falls next; deeper records unlock more")),
            button("QuitButton", "Quit", gm("QuitGame"), c, (0, -390), color=(0.5, 0.5, 0.55, 1)),
            button("SettingsButton", "Settings", settings_op("Open"), tr, (-190, -90), (320, 110),
                   color=(0.5, 0.5, 0.55, 1), font=40),
            # Drawn, with the reason, only while progress can't be saved; nothing otherwise.
            save_notice("SaveNotice"),
        ]),
        settings_menu(),
        obj("ScoreMenu", active=True, components=[full(), {"type": "Image", "color": [0.05, 0.06, 0.1, 0.9]}], children=[
            label("RecordScoreText", "Depth record: 0.00 kilometers", anchor=(0.5, 0.6), size=(1040, 100), font=60),
            button("ScoreBackButton", "Back", gm("StepBackToMenu"), c, (0, -200)),
        ]),
        obj("CharacterMenu", components=[full(), {"type": "Image", "color": [0.05, 0.06, 0.1, 0.9]}], children=[
            label("CharacterTitle", "Characters", anchor=(0.5, 0.88), size=(600, 110), font=80)] +
            # The locked slots lie under the buttons: a button, once its record unlocks it, covers its slot.
            [locked_slot(i) for i in range(1, ROSTER_SIZE)] + [character_button(i) for i in range(ROSTER_SIZE)] + [
            button("CharacterBackButton", "Back", gm("StepBackToMenu"), c, (0, -420), portrait=(c, (0, -640), (520, 120)))]),
        obj("PauseMenu", components=[full(), {"type": "Image", "color": [0.05, 0.06, 0.1, 0.8]}], children=[
            label("PausedTitle", "Paused", anchor=(0.5, 0.72), size=(900, 130), font=100),
            button("ResumeButton", "Resume", gm("ResumeGame"), c, (0, 40)),
            button("PauseHomeButton", "Menu", gm("BackToMenu"), c, (0, -120)),
            save_notice("PauseSaveNotice"),
        ]),
        obj("GameOverMenu", components=[full(), {"type": "Image", "color": [0.08, 0.02, 0.04, 0.82]}], children=[
            label("GameOverTitle", "Game over", anchor=(0.5, 0.74), size=(1000, 130), font=100, color=(1, 0.4, 0.35, 1)),
            label("ScorePerGameText", "Depth reached: 0.00 kilometers", anchor=(0.5, 0.56), size=(1040, 100), font=60),
            button("HomeButton", "Menu", gm("BackToMenu"), c, (-250, -120), (440, 120), color=(0.5, 0.5, 0.55, 1)),
            button("PlayAgainButton", "Play again", gm("PlayAgain"), c, (250, -120), (440, 120)),
            save_notice("GameOverSaveNotice"),
        ]),
        # Drawn over every panel, so it can be pressed wherever it shows.
        button("SoundButton", None, gm("TurnSound"), tl, (90, -260), (110, 110), color=(1, 1, 1, 0.25), shape="circle"),
        obj("ToolTipPanel", active=False, components=[widget((0, 0), (0, 0), (0, 0), (520, 150), raycast=False),
                                                      {"type": "Image", "color": [0.1, 0.1, 0.14, 0.92], "shape": "rounded"},
                                                      {"type": "LayoutElement", "preferredWidth": 760, "enabled": False},
                                                      {"type": "ToolTip", "headerField": "/Canvas/ToolTipPanel/ToolTipHeader",
                                                       "contentField": "/Canvas/ToolTipPanel/ToolTipContent",
                                                       "layoutElement": "/Canvas/ToolTipPanel", "characterWrapLimit": 30}],
            children=[label("ToolTipHeader", "", anchor=(0.5, 0.72), size=(500, 50), font=36, color=(1, 0.8, 0.4, 1)),
                      label("ToolTipContent", "", anchor=(0.5, 0.32), size=(500, 60), font=28)]),
    ]
    # The sound icons sit on the sound button.
    for child in children:
        if child["name"] == "SoundButton":
            child["children"] = [label("SoundOn", "ON", size=(110, 110), font=34), label("SoundOff", "OFF", size=(110, 110), font=30)]
    return obj("Canvas", components=[full()], children=children)


# The banners in one column under the depth board, top first; each has its own slot, so any of them may show
# together without covering another.
BANNERS = [("AnnounceRecord", "New depth record!", (1, 0.85, 0.2, 1)),
           ("AnnounceUnlocked", "New character unlocked!", (0.4, 1, 0.5, 1)),
           ("AnnounceFireball", "Fireballs incoming!", (1, 0.4, 0.2, 1)),
           ("AnnounceRsrc1Charge", "Charging green", (0.4, 1, 0.5, 1)),
           ("AnnounceRsrc2Charge", "Charging blue", (0.5, 0.7, 1, 1)),
           ("AnnounceRsrc3Charge", "Charging yellow", (1, 0.9, 0.4, 1))]
BANNER_TOP = -160   # reference pixels below the top edge of the first slot's centre
BANNER_STEP = 58    # the six slots end above the character, who stands at the screen's centre


def banners():
    return [label(name, text, anchor=(0.5, 1), pos=(0, BANNER_TOP - BANNER_STEP * k), size=(900, 54), font=44 if k < 3 else 38,
                  color=color, portrait=((0.5, 1), (0, BANNER_TOP - 170 - BANNER_STEP * k), (900, 54)))
            for k, (name, text, color) in enumerate(BANNERS)]


def shaft():
    return shaft_design.shaft(pad)


def level_scenery(n):
    return shaft_design.level_scenery(n, pad)


def limits():
    children = [obj("LaunchPoint%d" % (i + 1), position=[x, -10, z]) for i, (x, z) in enumerate([(25, 0), (-25, 10), (0, -25)])]
    return obj("Limits", position=[0, 0, 0], children=children + shaft_design.walls())


def templates():
    fireball = obj("Fireball", tag="Fireball", components=[
        # The kill volume is no larger than the solid ball, so a strike explodes before (or as) it kills.
        {"type": "Collider", "shape": "sphere", "radius": 0.6, "isTrigger": True},
        {"type": "Collider", "shape": "sphere", "radius": 0.6},
        {"type": "RigidBody", "mass": 1, "useGravity": False},
        {"type": "MeshRenderer", "mesh": "sphere", "materials": [material("fire", (1, 0.45, 0.1, 1))]},
        {"type": "BlobShadow", "radius": 0.7, "strength": 0.45, "reach": 60, "rayStart": 0},
        {"type": "MissileTarget", "rotSpeed": 5, "speed": shaft_design.FIREBALL_SPEED, "hitPrefab": {"template": "Explosion"},
         "hitSFX": "Explosion", "trails": ["/Fireball/FireTrail"]}],
        children=[obj("FireTrail", components=[{"type": "ParticleSystem", "duration": 1, "startLifetime": 0.8, "startSpeed": 0.5,
                                                "startSize": 0.5, "emissionRate": 40, "color": [1, 0.6, 0.1, 0.9]}])],
        scale=[1.2, 1.2, 1.2])
    explosion = obj("Explosion", components=[
        {"type": "ParticleSystem", "duration": 1.2, "startLifetime": 1.0, "startSpeed": 8, "startSize": 0.7,
         "emissionRate": 0, "burst": 80, "looping": False, "gravity": 2, "color": [1, 0.5, 0.1, 1]}])
    return [fireball, explosion]


def scene():
    return {
        "name": "Game",
        "render": {"fogColor": [0.55, 0.6, 0.7, 1], "fogStart": 40, "fogEnd": 260,
                   "ambient": [0.38, 0.38, 0.45], "lightDirection": [-0.4, -1, 0.35], "lightColor": [1, 0.96, 0.9]},
        "templates": templates(),
        "objects": [
            obj("SoundBox", components=[{"type": "SoundController", "sound": True}]),
            obj("GameManager", components=[{"type": "GameManager", "interstitialAdID": "house-interstitial",
                                            "mainMenu": "/Canvas/MainMenu", "gameOverMenu": "/Canvas/GameOverMenu",
                                            "scoreMenu": "/Canvas/ScoreMenu", "characterMenu": "/Canvas/CharacterMenu",
                                            "pauseMenu": "/Canvas/PauseMenu", "pauseButton": "/Canvas/PauseButton",
                                            "soundButton": "/Canvas/SoundButton", "soundOn": "/Canvas/SoundButton/SoundOn",
                                            "soundOff": "/Canvas/SoundButton/SoundOff",
                                            "characterSelectionButtons": ["/Canvas/CharacterMenu/Character%d" % (i + 1) for i in range(ROSTER_SIZE)],
                                            "JoyStick": "/Canvas/Joystick", "healthBar": "/Canvas/HealthBar",
                                            "scorePerGameText": "/Canvas/GameOverMenu/ScorePerGameText",
                                            "record_scoreText": "/Canvas/ScoreMenu/RecordScoreText"}]),
            obj("MainCamera", tag="MainCamera", position=[0, 32, -22], components=[{"type": "Camera", "fieldOfView": 60, "farPlane": 600}]),
            obj("CameraRig", position=list(shaft_design.CAMERA_MARKER), children=[
                obj("CameraMarker", components=[{"type": "ShakeableTransform", "maximumTranslationShake": [1, 1, 1],
                                                 "maximumAngularShake": [4, 4, 4]}])]),
            player(),
            obj("StartFloor", tag="StartFloor", position=[0, START_FLOOR_TOP, 0],
                # The trigger reaches higher above the floor than any jump, so a jump lands back on the floor.
                components=[{"type": "Collider", "shape": "box", "isTrigger": True,
                             "size": [20, 19.5 + 0.5, 20], "center": [0, (19.5 - 0.5) / 2, 0]},
                            {"type": "OutlineHighlight", "enabled": False}],
                children=[obj("StartFloorSlab", layer="Surface", tag="Surface", position=[0, -0.5, 0], scale=[20, 1, 20],
                              components=[{"type": "MeshRenderer", "mesh": "box", "materials": [material("start", (0.7, 0.65, 0.55, 1))]},
                                          {"type": "Collider", "shape": "box"}])]),
            shaft(),
            shaft_design.catch_ledges(),
            shaft_design.landing_marker(),
            obj("GroundFog", position=[0, START_FLOOR_TOP - PLATFORM_SPACING * PLATFORM_COUNT - 60, 0], scale=[400, 1, 400],
                components=[{"type": "MeshRenderer", "mesh": "plane", "materials": [material("fog", (0.55, 0.6, 0.7, 1))]}]),
            limits(),
        ] + [level_scenery(n) for n in range(1, 14)] + [
            obj("ToolTipSystem", components=[{"type": "ToolTipSystem", "tooltip": "/Canvas/ToolTipPanel"}]),
            settings_panel(),
            canvas(),
        ],
    }


def scene_text():
    return json.dumps(scene_record.apply_record_screen(scene_feel.apply_feel(scene_player_aids.apply_aids(
        scene_feedback.apply_feedback(scene_look.apply_look(scene()))))), indent=1) + "\n"


if __name__ == "__main__":
    check = "--check" in sys.argv[1:]
    args = [a for a in sys.argv[1:] if a != "--check"]
    try:
        shaft_design.check_layout()
    except shaft_design.LayoutError as e:
        sys.exit("make_game_scene: the shaft's layout is broken, nothing written:\n" + str(e))
    if len(CHARACTERS) != ROSTER_SIZE:
        sys.exit("make_game_scene: tools/characters.py has %d characters, the rules a roster of %d"
                 % (len(CHARACTERS), ROSTER_SIZE))
    out = args[0] if args else OUT
    text = scene_text()
    if check:
        with open(out) as f:
            if f.read() != text:
                sys.exit("make_game_scene: %s differs from what this script writes; run python3 tools/make_game_scene.py"
                         % os.path.normpath(out))
        print("up to date:", os.path.normpath(out))
        sys.exit(0)
    with open(out, "w") as f:
        f.write(text)
    print("wrote", os.path.normpath(out))
