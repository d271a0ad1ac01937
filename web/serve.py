#!/usr/bin/env python3
"""Serves the browser build's site on the loopback address only, until Ctrl-C.

    python3 web/serve.py FOLDER PORT     (PORT 0: any free port)

Prints the page's address as its first line once it listens, so a caller that asked for any
free port learns which one it got.
"""
import functools
import http.server
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".html": "text/html; charset=utf-8",
        ".js": "text/javascript",
        # Compiled while it downloads only when served as wasm.
        ".wasm": "application/wasm",
        ".DAT": "text/plain; charset=us-ascii",
        ".DOC": "text/plain; charset=utf-8",
        ".webmanifest": "application/manifest+json",
        ".svg": "image/svg+xml",
    }

    def log_message(self, format, *args):
        pass  # quiet: the page's requests are no news


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    handler = functools.partial(SiteHandler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"ZENOVAR in the browser: http://127.0.0.1:{server.server_address[1]}/ (Ctrl-C stops)",
              flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


main()
