#!/usr/bin/env python3
"""Serves the browser game's folder (build/web) as a phone on a slow network needs it.

Every file has a .br and a .gz beside it (scripts/web/page.py writes them): a client that accepts brotli
or gzip gets the smallest of those it accepts, with the right Content-Encoding. Files whose names carry
their content hash (index.1a2b3c4d5e.wasm) may be kept for a year; index.html, the service worker and
the manifest are checked again on every load (no-cache, answered with 304 when unchanged), so that a new
build is seen at once. WebAssembly goes out as application/wasm, which lets the browser compile it while
it arrives.

    serve.py [--port PORT] [--host HOST] [--dir DIR] [--quiet]

Port 0 takes a free one. The first line printed is "serving DIR at http://HOST:PORT/". Each answer is one
line on standard error: "GET /path 200 br 12345" (method, path, status, encoding, bytes sent).
"""
import argparse
import email.utils
import http.server
import os
import re
import socketserver
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".txt": "text/plain; charset=utf-8",
}
HASHED = re.compile(r"\.[0-9a-f]{10,}\.[a-z0-9]+$")
LONG = "public, max-age=31536000, immutable"
CHECK = "no-cache"
ENCODINGS = {"br": ".br", "gzip": ".gz"}


def accepted(header):
    """The content codings a client takes, from its Accept-Encoding header (q=0 refuses one)."""
    out = set()
    for part in (header or "").split(","):
        fields = [f.strip() for f in part.split(";")]
        name = fields[0].lower()
        if not name:
            continue
        q = 1.0
        for f in fields[1:]:
            if f.startswith("q="):
                try:
                    q = float(f[2:])
                except ValueError:
                    q = 0.0
        if q > 0:
            out.add(name)
    if "*" in out:
        out.update(ENCODINGS)
    return out


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "doctor-game-web"
    protocol_version = "HTTP/1.1"
    root = "."
    quiet = False

    def log_message(self, fmt, *args):  # the one line per answer is written by answer()
        pass

    def resolve(self):
        rel = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if "\0" in rel:
            return None
        if rel.endswith("/"):
            rel += "index.html"
        full = os.path.realpath(os.path.join(self.root, rel.lstrip("/")))
        if full != self.root and not full.startswith(self.root + os.sep):
            return None
        if os.path.isdir(full):
            full = os.path.join(full, "index.html")
        return full if os.path.isfile(full) else None

    def answer(self, head_only):
        file = self.resolve()
        if file is None:
            return self.finish_with(404, b"not found\n", {"Content-Type": "text/plain; charset=utf-8"}, "-")
        base, ext = os.path.splitext(file)
        if ext in (".br", ".gz") and os.path.isfile(base):
            ext = os.path.splitext(base)[1]  # a compressed copy asked for by name: what it holds
            coding = "br" if file.endswith(".br") else "gzip"
            choices = [(os.path.getsize(file), coding, file)]
        else:
            takes = accepted(self.headers.get("Accept-Encoding"))
            choices = [(os.path.getsize(file), "identity", file)]
            for coding, suffix in ENCODINGS.items():
                if coding in takes and os.path.isfile(file + suffix):
                    choices.append((os.path.getsize(file + suffix), coding, file + suffix))
        size, coding, body_file = min(choices)
        stat = os.stat(body_file)
        etag = '"%x-%x-%s"' % (stat.st_mtime_ns, stat.st_size, coding)
        headers = {
            "Content-Type": TYPES.get(ext, "application/octet-stream"),
            "Cache-Control": LONG if HASHED.search(os.path.basename(file)) else CHECK,
            "ETag": etag,
            "Last-Modified": email.utils.formatdate(stat.st_mtime, usegmt=True),
            "Vary": "Accept-Encoding",
            "X-Content-Type-Options": "nosniff",
        }
        if coding != "identity":
            headers["Content-Encoding"] = coding
        if etag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            return self.finish_with(304, b"", headers, coding, length=False)
        with open(body_file, "rb") as f:
            body = f.read()
        self.finish_with(200, body, headers, coding, head_only=head_only)

    def finish_with(self, status, body, headers, coding, head_only=False, length=True):
        self.send_response_only(status)
        self.send_header("Date", self.date_time_string())
        for k, v in headers.items():
            self.send_header(k, v)
        if length:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        sent = 0
        if body and not head_only:
            self.wfile.write(body)
            sent = len(body)
        if not self.quiet:
            path = urllib.parse.urlsplit(self.path).path
            sys.stderr.write("%s %s %d %s %d\n" % (self.command, path, status, coding, sent))
            sys.stderr.flush()

    def do_GET(self):
        self.answer(False)

    def do_HEAD(self):
        self.answer(True)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        # A browser that drops a connection (a reload, a closed tab) is no fault of the server's.
        if isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError, TimeoutError)):
            return
        super().handle_error(request, client_address)


def main():
    p = argparse.ArgumentParser(description="Serves the browser game's folder with its compressed copies.")
    p.add_argument("--port", type=int, default=8080)
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--dir", default="build/web")
    p.add_argument("--quiet", action="store_true", help="no line per answer")
    a = p.parse_args()
    root = os.path.realpath(a.dir)
    if not os.path.isfile(os.path.join(root, "index.html")):
        sys.exit("serve-web: no page in %s (bash scripts/web.sh builds it)" % a.dir)
    Handler.root, Handler.quiet = root, a.quiet
    server = Server((a.host, a.port), Handler)
    host, port = server.server_address[:2]
    print("serving %s at http://%s:%d/" % (a.dir, host, port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
