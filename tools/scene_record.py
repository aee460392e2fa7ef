"""The record screen, added over the generated scene: the record and the next unlock at the top, the player's
history (runs, total depth, deepest per level, deaths by cause) and a chart of the last runs' depths in the
middle, and "Watch best run" beside Back at the foot. The watch itself is the game view's (app/WatchMode)."""

import scene_player_aids

CHART_BAR = [0.55, 0.62, 0.8, 1]
CHART_DEEPEST = [0.95, 0.55, 0.15, 1]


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


def _text(name, font, color=(1, 1, 1, 1)):
    """A line of the history; light, so it has the dark rim every light text has."""
    widget = {"type": "Widget", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, 0],
              "sizeDelta": [100, 100], "pivot": [0.5, 0.5], "raycastTarget": False}
    return {"name": name, "components": [widget, {"type": "Text", "text": "", "fontSize": font, "color": list(color),
                                                  "alignment": 0, "outlineColor": list(scene_player_aids.OUTLINE),
                                                  "outlineWidth": scene_player_aids.OUTLINE_WIDTH}]}


def _chart():
    widget = {"type": "Widget", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, 0],
              "sizeDelta": [100, 100], "pivot": [0.5, 0.5], "raycastTarget": False}
    return {"name": "HistoryChart", "components": [widget, {"type": "Image", "color": [1, 1, 1, 0.07], "shape": "rounded"}]}


def _watch_button():
    widget = {"type": "Widget", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, 0],
              "sizeDelta": [520, 120], "pivot": [0.5, 0.5], "raycastTarget": True}
    label = {"name": "WatchBestButtonLabel",
             "components": [dict(widget, raycastTarget=False),
                            {"type": "Text", "text": "Watch best run", "fontSize": 44, "color": [1, 1, 1, 1], "alignment": 0,
                             "outlineColor": list(scene_player_aids.OUTLINE), "outlineWidth": scene_player_aids.OUTLINE_WIDTH}]}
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

    # The record and the next unlock move up; the history fills the middle.
    _place(_find(children, "RecordScoreText"), (0.5, 0.88), (0, 0), (1040, 100), portrait=((0.5, 0.80), (0, 0), (1000, 100)))
    _place(_find(children, "NextUnlockText"), (0.5, 0.80), (0, 0), (1040, 70), portrait=((0.5, 0.755), (0, 0), (1000, 70)))
    lines = [("HistorySummary", 40, (1, 0.9, 0.7, 1), 0.71, 0.70), ("HistoryDeaths", 34, (1, 1, 1, 1), 0.655, 0.665),
             ("HistoryLevels", 34, (1, 1, 1, 1), 0.605, 0.63), ("HistoryChartText", 32, (0.75, 0.9, 1, 1), 0.535, 0.585)]
    history = []
    for name, font, color, at, upright_at in lines:
        line = _text(name, font, color)
        _place(line, (0.5, at), (0, 0), (1500, font + 16), portrait=((0.5, upright_at), (0, 0), (1000, font + 16)))
        history.append(line)
    chart = _chart()
    _place(chart, c, (0, -110), (1100, 260), portrait=(c, (0, -60), (960, 360)))
    history.append(chart)
    at = children.index(watch)
    children[at:at] = history
    # On the chart itself, so it runs only while the record screen shows.
    path = "/Canvas/ScoreMenu/"
    chart["components"].append({
        "type": "RunHistoryPanel", "summaryText": path + "HistorySummary", "deathsText": path + "HistoryDeaths",
        "levelsText": path + "HistoryLevels", "chartText": path + "HistoryChartText", "chart": path + "HistoryChart",
        "barColor": CHART_BAR, "deepestColor": CHART_DEEPEST})
    return scene
