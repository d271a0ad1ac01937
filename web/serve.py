#!/usr/bin/env python3
"""Serves the browser build's site, on the loopback address unless told another, until Ctrl-C.

    python3 web/serve.py FOLDER PORT [ADDRESS]     (PORT 0: any free port)

ADDRESS is the address to listen on, 127.0.0.1 by default: another of this machine's addresses
(or 0.0.0.0, or :: for every one) lets other machines of the network open the page. Only
FOLDER is served, read-only, to anyone who can reach that address.

Prints the page's address as its first line once it listens, so a caller that asked for any
free port learns which one it got.

Every answer tells the browser to ask again before it uses a kept copy (Cache-Control:
no-cache), and each file's tag changes with any change to it, also one within the same second
under the same name, so that one reload takes a new build whole.
"""
import functools
import http.server
import os
import socket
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

    def send_head(self):
        self.tag = None
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        try:
            status = os.stat(path)
        except OSError:
            return super().send_head()
        self.tag = f'"{status.st_mtime_ns:x}-{status.st_size:x}-{status.st_ino:x}"'
        # The file's date counts in whole seconds; its tag alone says whether it is the same.
        del self.headers["If-Modified-Since"]
        if self.tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(http.HTTPStatus.NOT_MODIFIED)
            self.end_headers()
            return None
        return super().send_head()

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        if getattr(self, "tag", None):
            self.send_header("ETag", self.tag)
        super().end_headers()

    def log_message(self, format, *args):
        pass  # quiet: the page's requests are no news


class SiteServerV6(http.server.ThreadingHTTPServer):
    address_family = socket.AF_INET6


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    host = sys.argv[3] if len(sys.argv) > 3 else "127.0.0.1"
    handler = functools.partial(SiteHandler, directory=folder)
    server_class = SiteServerV6 if ":" in host else http.server.ThreadingHTTPServer
    try:
        server = server_class((host, port), handler)
    except (OSError, OverflowError) as fault:
        sys.exit(f"web/serve.py: cannot listen on {host} port {port}: {getattr(fault, 'strerror', None) or fault}")
    shown = f"[{host}]" if ":" in host else host
    with server:
        print(f"ZENOVAR in the browser: http://{shown}:{server.server_address[1]}/ (Ctrl-C stops)",
              flush=True)
        if host in ("0.0.0.0", "::"):
            print("(listening on every address of this machine: open it with one of them)", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


main()
