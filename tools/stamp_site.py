#!/usr/bin/env python3
"""Writes the web site's service worker, sw.js, for the build in a site folder: the worker's code
(src/platform/web/worker.js) after a BUILD line that names every file of the site with the SHA-256 of its
bytes, and the build's version, a hash of those. Run last, once every other file of the site is written.

    tools/stamp_site.py SITE_DIR [--worker src/platform/web/worker.js]
"""
import argparse
import hashlib
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
WORKER = os.path.join(HERE, "..", "src", "platform", "web", "worker.js")
OUT = "sw.js"


def site_files(site):
    """The site's files by name (folders below the site as a/b), the worker itself left out."""
    files = {}
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, site).replace(os.sep, "/")
            if rel == OUT:
                continue
            with open(path, "rb") as f:
                files[rel] = hashlib.sha256(f.read()).hexdigest()
    return dict(sorted(files.items()))


def build_version(files):
    h = hashlib.sha256()
    for name, digest in files.items():
        h.update(("%s %s\n" % (name, digest)).encode())
    return h.hexdigest()[:16]


def main():
    parser = argparse.ArgumentParser(description="Write the site's service worker, versioned by its files' bytes.")
    parser.add_argument("site")
    parser.add_argument("--worker", default=WORKER)
    args = parser.parse_args()
    files = site_files(args.site)
    if "index.html" not in files:
        sys.exit("stamp_site: %s has no index.html; build the site first" % args.site)
    with open(args.worker) as f:
        code = f.read()
    build = {"version": build_version(files), "files": files}
    with open(os.path.join(args.site, OUT), "w") as f:
        f.write("const BUILD = %s;\n%s" % (json.dumps(build, indent=1), code))
    print("stamp_site: build %s, %d files" % (build["version"], len(files)))


if __name__ == "__main__":
    main()
