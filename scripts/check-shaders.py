#!/usr/bin/env python3
"""Checks the renderer's GLSL files with glslangValidator (Debian's glslang-tools), every variant of every program
for two targets, and fails on any error.

A program is a pair of files in src/platform/render/gl/shaders, NAME.vert.glsl and NAME.frag.glsl. Each file
declares the switches its variants are built with, one comment line each ("// variant OUTLINE 0 1"); the game
builds a program with every switch of its two stages defined to one of its values, so this check compiles and
links the two stages with every combination of them.

  gles30   OpenGL ES 3.0: GLSL ES 3.00 under the smallest limits every GLES 3.0 device has (uniform vectors,
           varyings, texture units, draw buffers as far as glslangValidator checks them; attribute slots here)
  webgl2   WebGL 2: the same language and limits (the browser's own minimums), and the rules WebGL adds to
           the text: ASCII only, no #extension, no identifier starting "webgl_" or "_webgl_", none holding "__",
           none longer than 1024 characters

Usage: scripts/check-shaders.py [--jobs N]
"""
import argparse
import concurrent.futures
import itertools
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SHADERS = os.path.join(ROOT, "src", "platform", "render", "gl", "shaders")
VARIANT = re.compile(r"^// variant (\w+)((?: -?\d+)+)\s*$")
IDENTIFIER = re.compile(r"\b[A-Za-z_]\w*\b")

# The smallest limits of a GLES 3.0 device, which WebGL 2 keeps as its own minimums.
LIMITS = {
    "MaxVertexAttribs": 16,
    "MaxVertexUniformVectors": 256,
    "MaxVertexOutputVectors": 16,
    "MaxVertexTextureImageUnits": 16,
    "MaxFragmentUniformVectors": 224,
    "MaxFragmentInputVectors": 15,
    "MaxVaryingVectors": 15,
    "MaxTextureImageUnits": 16,
    "MaxCombinedTextureImageUnits": 32,
    "MaxDrawBuffers": 4,
    "MinProgramTexelOffset": -8,
    "MaxProgramTexelOffset": 7,
}
TARGETS = ("gles30", "webgl2")


def declared_variants(path):
    """[(name, [values])] of the file's "// variant" lines."""
    variants = []
    with open(path, encoding="ascii", errors="replace") as f:
        for line in f:
            m = VARIANT.match(line)
            if m:
                variants.append((m.group(1), [int(v) for v in m.group(2).split()]))
    return variants


def webgl_text_errors(path):
    """What WebGL 2 refuses in the text itself, beyond GLSL ES 3.00."""
    errors = []
    with open(path, "rb") as f:
        raw = f.read()
    if any(b > 0x7F for b in raw):
        errors.append(f"{path}: characters outside ASCII")
    text = raw.decode("ascii", errors="replace")
    code = re.sub(r"//[^\n]*|/\*.*?\*/", " ", text, flags=re.S)
    for number, line in enumerate(code.split("\n"), 1):
        if line.lstrip().startswith("#extension"):
            errors.append(f"{path}:{number}: #extension")
        for name in IDENTIFIER.findall(line):
            if name.startswith(("webgl_", "_webgl_")) or "__" in name or len(name) > 1024:
                errors.append(f"{path}:{number}: identifier '{name[:40]}' is reserved or too long in WebGL")
    return errors


def location_errors(path):
    """Attribute slots past the smallest GLES 3.0 count, which glslangValidator lets through."""
    errors = []
    with open(path, encoding="ascii", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = re.search(r"layout\s*\(\s*location\s*=\s*(\d+)\s*\)\s*in\b", line)
            if m and path.endswith(".vert.glsl") and int(m.group(1)) >= LIMITS["MaxVertexAttribs"]:
                errors.append(f"{path}:{number}: attribute location {m.group(1)} beyond the {LIMITS['MaxVertexAttribs']} "
                              "every device has")
    return errors


def limits_config(folder):
    """A glslangValidator configuration: its defaults with the limits above."""
    defaults = subprocess.run(["glslangValidator", "-c"], check=True, capture_output=True, text=True).stdout
    lines = []
    for line in defaults.splitlines():
        key = line.split(" ", 1)[0]
        lines.append(f"{key} {LIMITS[key]}" if key in LIMITS else line)
    path = os.path.join(folder, "limits.conf")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path


def programs():
    """{name: (vertex path, fragment path)} of the shader folder; a stage without its partner is an error."""
    found = {}
    for entry in sorted(os.listdir(SHADERS)):
        m = re.match(r"^(\w+)\.(vert|frag)\.glsl$", entry)
        if not m:
            sys.exit(f"check-shaders: {entry}: not NAME.vert.glsl or NAME.frag.glsl")
        found.setdefault(m.group(1), {})[m.group(2)] = os.path.join(SHADERS, entry)
    for name, stages in found.items():
        if set(stages) != {"vert", "frag"}:
            sys.exit(f"check-shaders: program {name} lacks a {'vert' if 'vert' not in stages else 'frag'} stage")
    return {name: (stages["vert"], stages["frag"]) for name, stages in found.items()}


def variants_of(vertex, fragment):
    """Every combination of the two stages' switches, as lists of (name, value)."""
    switches = {}
    for path in (vertex, fragment):
        for name, values in declared_variants(path):
            if name in switches and switches[name] != values:
                sys.exit(f"check-shaders: {path}: switch {name} takes other values in the other stage")
            switches[name] = values
    names = sorted(switches)
    return [list(zip(names, combination)) for combination in itertools.product(*(switches[n] for n in names))]


def validate(config, vertex, fragment, switches):
    """glslangValidator's complaint about one linked variant, or None."""
    command = ["glslangValidator", "-l", config] + [f"-D{n}={v}" for n, v in switches] + [vertex, fragment]
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode == 0:
        return None
    chosen = " ".join(f"{n}={v}" for n, v in switches) or "(no switches)"
    return f"{os.path.basename(vertex)} + {os.path.basename(fragment)} with {chosen}:\n{result.stdout}{result.stderr}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--jobs", type=int, default=4)
    options = parser.parse_args()
    if shutil.which("glslangValidator") is None:
        sys.exit("check-shaders: glslangValidator not found: install glslang-tools (scripts/install-deps.sh)")

    failures = []
    checked = 0
    with tempfile.TemporaryDirectory(prefix="deepshaft-shaders-") as folder:
        config = limits_config(folder)
        jobs = []
        for name, (vertex, fragment) in programs().items():
            for path in (vertex, fragment):
                failures.extend(location_errors(path) + webgl_text_errors(path))
            for switches in variants_of(vertex, fragment):
                jobs.append((vertex, fragment, switches))
        # The language and the limits are the same for both targets, so one compile of a variant checks both;
        # the text rules above are WebGL's own.
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(options.jobs, 1)) as pool:
            for complaint in pool.map(lambda job: validate(config, *job), jobs):
                checked += 1
                if complaint:
                    failures.append(complaint)
    for failure in failures:
        print(failure, file=sys.stderr)
    targets = " and ".join(TARGETS)
    if failures:
        sys.exit(f"check-shaders: {len(failures)} problem(s) in {checked} program variants ({targets})")
    print(f"check-shaders: {checked} program variants of {len(programs())} programs pass for {targets}")


if __name__ == "__main__":
    main()
