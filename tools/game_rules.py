"""The game's rules that the scene's layout depends on, read from tools/game_rules.json.

The rules live in C++ (src/player/DepthRules.h); game_rules.json is their export, written by
`deepshaft-headless --print-rules > tools/game_rules.json`, and a test keeps the two equal.
"""
import json
import os

_PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "game_rules.json")


def _plain(number):
    """Whole numbers as ints, so the scene's numbers are written as before (-750, not -750.0)."""
    return int(number) if float(number).is_integer() else number


with open(_PATH) as _f:
    _RULES = json.load(_f)

START_HEIGHT = _RULES["startHeight"]                                  # world height of depth 0
LEVEL_DEPTHS = [_plain(row["yBelow"]) for row in _RULES["levels"]]    # each level acts strictly below its height
ROSTER_SIZE = _RULES["rosterSize"]                                    # characters, the first always open
UNLOCK_KM = [_plain(-km) for km in _RULES["unlockRecordKm"]]           # record depth opening characters 2, 3, ...
KINDS = _RULES["kinds"]                                               # the tags scene data may give objects
RUN_ENDS = _RULES["runEnds"]                                          # what can end a run, as the autopilot prints it


def kind(word):
    """A tag for scene data; a word the game does not know fails here rather than in the loader."""
    if word not in KINDS:
        raise ValueError("unknown tag %r; the tags are %s" % (word, ", ".join(KINDS)))
    return word
