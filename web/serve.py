#!/usr/bin/env python3
"""Serves the built page folder: python3 web/serve.py FOLDER [PORT].

Binds 127.0.0.1 (a service worker, and so the offline start, needs HTTPS or localhost); set
RP_WEB_HOST=0.0.0.0 to let a phone on the same network open the page (it then plays, but without
the offline start unless served over HTTPS). Prints the address once it listens.
"""
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        # The service worker decides what is cached; the browser's own cache must not keep an old build.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if os.environ.get("RP_WEB_QUIET"):
            return
        super().log_message(fmt, *args)


def main():
    if len(sys.argv) < 2:
        print("usage: serve.py FOLDER [PORT]", file=sys.stderr)
        return 2
    folder = sys.argv[1]
    try:
        port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    except ValueError:
        print(f"serve.py: not a port number: {sys.argv[2]}", file=sys.stderr)
        return 2
    host = os.environ.get("RP_WEB_HOST", "127.0.0.1")
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer((host, port), handler) as httpd:
        shown = "127.0.0.1" if host in ("127.0.0.1", "0.0.0.0") else host
        print(f"web: serving {folder} at http://{shown}:{httpd.server_address[1]}/", flush=True)
        try:
            httpd.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
