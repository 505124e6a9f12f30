#!/usr/bin/env python3
"""Serves the built page (build/web/) as a web server for phones should.

A browser that accepts gzip gets FILE.gz, the copy made at build time, with Content-Encoding:
gzip and the original file's type; any other gets FILE itself. A copy older than its file is
not used. Every answer says Vary: Accept-Encoding and asks the browser to check for a newer
build before it uses its cached copy.

    serve.py ROOT [--port PORT] [--bind ADDRESS]

PORT 0 takes a free port. The first line on stdout is "serving on port N".
"""
import argparse
import email.utils
import http.server
import os
import shutil
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".json": "application/json",
}


def accepts_gzip(header):
    for part in (header or "").split(","):
        fields = [f.strip() for f in part.split(";")]
        if fields[0].lower() not in ("gzip", "*"):
            continue
        quality = 1.0
        for field in fields[1:]:
            if field.lower().startswith("q="):
                try:
                    quality = float(field[2:])
                except ValueError:
                    quality = 0.0
        if quality > 0:
            return True
    return False


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        if os.environ.get("GATEHOLD_SERVE_QUIET") != "1":
            super().log_message(format, *args)

    def find(self):
        name = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if name.endswith("/"):
            name += "index.html"
        full = os.path.realpath(os.path.join(self.root, name.lstrip("/")))
        if not full.startswith(self.root + os.sep) or not os.path.isfile(full):
            return None
        return full

    def answer(self, with_body):
        full = self.find()
        if full is None:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        sent, encoding = full, None
        packed = full + ".gz"
        if (accepts_gzip(self.headers.get("Accept-Encoding")) and os.path.isfile(packed)
                and os.path.getmtime(packed) >= os.path.getmtime(full)):
            sent, encoding = packed, "gzip"
        stat = os.stat(sent)
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(full)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(stat.st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Last-Modified", email.utils.formatdate(os.path.getmtime(full), usegmt=True))
        self.end_headers()
        if with_body:
            with open(sent, "rb") as f:
                try:
                    shutil.copyfileobj(f, self.wfile, 256 * 1024)
                except (BrokenPipeError, ConnectionResetError):
                    pass  # the browser went away mid-file

    def do_GET(self):  # noqa: N802 - the base class's name
        self.answer(True)

    def do_HEAD(self):  # noqa: N802
        self.answer(False)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that goes away mid-answer (a reload, a closed tab) is no fault of the server's.
        if isinstance(sys.exc_info()[1], ConnectionError):
            return
        super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description="Serves the browser build.")
    parser.add_argument("root")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="0.0.0.0")
    args = parser.parse_args()
    Handler.root = os.path.realpath(args.root)
    server = Server((args.bind, args.port), Handler)
    print(f"serving on port {server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
