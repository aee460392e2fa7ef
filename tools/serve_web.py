#!/usr/bin/env python3
"""Serves the web build's folder on 127.0.0.1 for a browser on this machine.

    tools/serve_web.py [--port 8080] [--dir build/web/site] [--isolated]

Only the loopback address is bound. The game's files go out with the types a browser needs to
stream-compile the wasm, and are never cached, so a rebuild shows at the next reload. --isolated makes the
page cross-origin isolated (the headers that let it share memory with its audio worklet).
"""
import argparse
import functools
import http.server
import sys


class GameFiles(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".html": "text/html; charset=utf-8",
        ".webmanifest": "application/manifest+json",
    }

    isolated = False

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        if self.isolated:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()

    def log_message(self, format, *args):  # one quiet line per failed request only
        if len(args) > 1 and str(args[1]).startswith(("4", "5")):
            sys.stderr.write("serve_web: %s\n" % (format % args))


def main():
    parser = argparse.ArgumentParser(description="Serve the web build on 127.0.0.1.")
    parser.add_argument("--port", type=int, default=8080, help="TCP port (default 8080; 0 picks a free one)")
    parser.add_argument("--dir", default="build/web/site", help="folder to serve (default build/web/site)")
    parser.add_argument("--isolated", action="store_true", help="send the cross-origin isolation headers")
    args = parser.parse_args()
    GameFiles.isolated = args.isolated
    if not 0 <= args.port < 65536:
        parser.error("--port must be between 0 (any free port) and 65535")
    handler = functools.partial(GameFiles, directory=args.dir)
    with http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler) as server:
        print("Serving %s on http://127.0.0.1:%d/" % (args.dir, server.server_address[1]), flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
