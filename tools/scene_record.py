"""The record screen, added over the generated scene: the record and the next unlock at the top, the player's
history (runs, total depth, deepest per level, deaths by cause) and a chart of the last runs' depths in the
middle, and "Watch best run" beside Back at the foot. The watch itself is the game view's (app/WatchMode)."""


def _find(objects, name):
    for o in objects:
        if o["name"] == name:
            return o
        found = _find(o.get("children", []), name)
        if found:
            return found
    return None


def _place(o, anchor, pos, size, portrait=None):
    """Moves a widget; `portrait` is (anchor, pos, size) on an upright screen."""
    w = next(c for c in o["components"] if c["type"] == "Widget")
    w.update({"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)})
    if portrait:
        w.update({"portrait": True, "portraitAnchorMin": list(portrait[0]), "portraitAnchorMax": list(portrait[0]),
                  "portraitAnchoredPosition": list(portrait[1]), "portraitSizeDelta": list(portrait[2])})
    for child in o.get("children", []):
        if child["name"] == o["name"] + "Label":
            _place(child, (0.5, 0.5), (0, 0), size, portrait and ((0.5, 0.5), (0, 0), portrait[2]))


def _watch_button():
    widget = {"type": "Widget", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, 0],
              "sizeDelta": [520, 120], "pivot": [0.5, 0.5], "raycastTarget": True}
    label = {"name": "WatchBestButtonLabel",
             "components": [dict(widget, raycastTarget=False),
                            {"type": "Text", "text": "Watch best run", "fontSize": 44, "color": [1, 1, 1, 1], "alignment": 0}]}
    return {"name": "WatchBestButton", "active": False, "children": [label],
            "components": [widget, {"type": "Image", "color": [0.95, 0.55, 0.15, 1], "shape": "rounded"},
                           {"type": "Button", "onClick": [{"target": "/WatchBestRun", "call": "WatchBestRun.Watch"},
                                                          {"target": "/Feedback", "call": "InterfaceSounds.Press"}]}]}


def apply_record_screen(scene):
    objects = scene["objects"]
    record = _find(objects, "ScoreMenu")
    children = record["children"]
    back = _find(children, "ScoreBackButton")
    watch = _watch_button()
    children.insert(children.index(back), watch)
    c = (0.5, 0.5)
    _place(watch, c, (-290, -400), (520, 120), portrait=(c, (0, -560), (520, 120)))
    _place(back, c, (290, -400), (520, 120), portrait=(c, (0, -720), (520, 120)))
    objects.append({"name": "WatchBestRun", "components": [{"type": "WatchBestRun", "button": "/Canvas/ScoreMenu/WatchBestButton"}]})
    return scene
