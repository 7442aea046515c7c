#!/usr/bin/env python3
"""Serves the browser build's folder as a web host would: a file's precompressed twin (NAME.gz, which
`make web` writes) goes to a browser that accepts gzip, with Content-Encoding: gzip and the type of
the file itself (application/wasm for the module); other browsers get the file as it is.

usage: web-serve.py SITE_DIR [PORT] [--plain]   (--plain never sends the compressed twins)"""

import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript", ".svg": "image/svg+xml", ".txt": "text/plain; charset=utf-8",
                      ".html": "text/html; charset=utf-8"}
    plain = False

    def log_message(self, *args):
        pass

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        packed = path + ".gz"
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if self.plain or not accepts or not os.path.isfile(packed) or not os.path.isfile(path):
            return super().send_head()
        f = open(packed, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.send_header("Last-Modified", self.date_time_string(int(os.path.getmtime(packed))))
        self.end_headers()
        return f


def main():
    args = [a for a in sys.argv[1:] if a != "--plain"]
    if not args:
        print(__doc__, file=sys.stderr)
        return 2
    site, port = args[0], int(args[1]) if len(args) > 1 else 8080
    Handler.plain = "--plain" in sys.argv
    handler = functools.partial(Handler, directory=site)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
