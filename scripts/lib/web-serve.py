#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 only (never on other interfaces), port PORT or a free
one for 0, and prints the page's address once it listens. A file with a gzip copy
beside it (FILE.gz, from web-pack.py) goes out as that copy to a browser that takes
gzip. Used by scripts/web.sh and the browser test. Usage: web-serve.py FOLDER [PORT]"""
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".data": "application/octet-stream", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}

    def send_head(self):
        path = self.translate_path(self.path)
        packed = path + ".gz"
        if not (os.path.isfile(path) and os.path.isfile(packed) and self.takes_gzip()):
            return super().send_head()
        try:
            f = open(packed, "rb")
        except OSError:
            return super().send_head()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.end_headers()
        return f

    def takes_gzip(self):
        for part in self.headers.get("Accept-Encoding", "").split(","):
            coding, _, q = part.strip().partition(";")
            if coding.strip().lower() == "gzip":
                return q.strip().replace(" ", "") not in ("q=0", "q=0.0", "q=0.00", "q=0.000")
        return False

    def end_headers(self):
        # A rebuilt game must never meet a stale half of itself from the cache.
        self.send_header("Cache-Control", "no-store")
        # One address, two bodies (gzip or not): caches must tell them apart.
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=folder))
    print(f"http://127.0.0.1:{server.server_address[1]}/index.html", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
