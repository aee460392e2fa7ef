"""What the passes over the generated scene share: finding an object by name, walking a tree of objects,
placing a widget that shows without catching touches, and a line of text in one.
"""


def widget(anchor_min, anchor_max, pos, size, pivot=(0.5, 0.5)):
    return {"type": "Widget", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "anchoredPosition": list(pos),
            "sizeDelta": list(size), "pivot": list(pivot), "raycastTarget": False}


def label(name, text, anchor, pos, size, font, color, upright=None):
    """A centred line of text; `upright` is its (anchor, position, size) on screens taller than wide."""
    w = widget(anchor, anchor, pos, size)
    if upright:
        u_anchor, u_pos, u_size = upright
        w.update({"portrait": True, "portraitAnchorMin": list(u_anchor), "portraitAnchorMax": list(u_anchor),
                  "portraitAnchoredPosition": list(u_pos), "portraitSizeDelta": list(u_size)})
    return {"name": name, "components": [w, {"type": "Text", "text": text, "fontSize": font, "color": list(color), "alignment": 0}]}


def find(objects, name):
    """The first object called `name`, depth first, or None."""
    for o in objects:
        if o["name"] == name:
            return o
        found = find(o.get("children", []), name)
        if found:
            return found
    return None


def walk(o):
    """The object and everything below it."""
    yield o
    for child in o.get("children", []):
        yield from walk(child)
