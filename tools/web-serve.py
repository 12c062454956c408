#!/usr/bin/env python3
"""Serves the browser build as a phone downloads it: each file precompressed at build time
(FILE.br where the browser takes Brotli, else FILE.gz), with its Content-Encoding, Content-Type
(application/wasm for the program) and cache headers (every file revalidated by its ETag, so a
new build is seen at once; the service worker keeps the game for offline play). Only the
build's files (orchardly-files.json, written by app/web/make_webapp.py) are served.

    web-serve.py [--host HOST] [--port PORT] [DIR]     serve (port 0: any free port, printed)
    web-serve.py --measure [DIR]                       the bytes sent per file, as a browser asks
"""
import argparse
import hashlib
import http.client
import http.server
import json
import pathlib
import socket
import sys
import threading

LIST = "orchardly-files.json"
PAGE = "orchardly.html"
# What Chromium asks for: Brotli only over a secure connection (https, or this machine's own
# address); plain http from another machine (a phone on the same network) gets gzip.
SECURE_ENCODINGS = "gzip, deflate, br, zstd"
PLAIN_ENCODINGS = "gzip, deflate"


def accepted(header):
    """The encodings a request's Accept-Encoding takes (q=0 refuses one)."""
    taken = set()
    for part in (header or "").split(","):
        fields = [field.strip() for field in part.split(";")]
        name = fields[0].lower()
        refused = any(field.replace(" ", "") in ("q=0", "q=0.0", "q=0.00", "q=0.000") for field in fields[1:])
        if name and not refused:
            taken.add(name)
    return taken


class Site:
    def __init__(self, folder):
        self.folder = pathlib.Path(folder).resolve()
        listing = json.loads((self.folder / LIST).read_text(encoding="utf-8"))
        self.build = listing["build"]
        self.types = listing["files"]
        self.tags = {}

    def variant(self, name, encodings):
        """The file to send for `name` and its encoding: Brotli, else gzip, else the file itself."""
        for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
            path = self.folder / (name + suffix)
            if encoding in encodings and path.is_file():
                return path, encoding
        return self.folder / name, None

    def tag(self, path):
        stat = path.stat()
        key = (str(path), stat.st_mtime_ns, stat.st_size)
        if key not in self.tags:
            self.tags[key] = '"%s"' % hashlib.sha256(path.read_bytes()).hexdigest()[:24]
        return self.tags[key]


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "orchardly-serve"
    protocol_version = "HTTP/1.1"
    quiet = False

    def do_HEAD(self):
        self.answer(False)

    def do_GET(self):
        self.answer(True)

    def answer(self, body):
        site = self.server.site
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        if path == "/":
            self.send_response(302)
            self.send_header("Location", "/" + PAGE)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        name = path[1:]
        if name not in site.types:
            self.send_error(404, "Not part of the build")
            return
        file, encoding = site.variant(name, accepted(self.headers.get("Accept-Encoding")))
        try:
            data = file.read_bytes()
            etag = site.tag(file)
        except OSError:
            self.send_error(404, "Missing from the build")
            return
        fresh = etag in [tag.strip() for tag in (self.headers.get("If-None-Match") or "").split(",")]
        self.send_response(304 if fresh else 200)
        self.send_header("Content-Type", site.types[name])
        if encoding:
            self.send_header("Content-Encoding", encoding)
        # The same address sends other bytes to a browser that takes other encodings.
        self.send_header("Vary", "Accept-Encoding")
        # Names carry no version: a browser checks each time (a 304 when nothing changed).
        self.send_header("Cache-Control", "no-cache")
        self.send_header("ETag", etag)
        self.send_header("X-Content-Type-Options", "nosniff")
        if fresh:
            self.end_headers()
            return
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if body:
            self.wfile.write(data)

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)


def make_server(folder, host, port):
    server = http.server.ThreadingHTTPServer((host, port), Handler)
    server.daemon_threads = True
    server.site = Site(folder)
    return server


def measure(folder):
    """Asks the server for each file as a browser does, over a secure connection (Brotli) and
    over plain http (gzip); prints the bytes sent (the body as it travels) and returns the sums."""
    Handler.quiet = True
    server = make_server(folder, "127.0.0.1", 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()

    def fetch(name, encodings):
        connection = http.client.HTTPConnection("127.0.0.1", server.server_address[1])
        connection.request("GET", "/" + name, headers={"Accept-Encoding": encodings})
        response = connection.getresponse()
        sent = response.read()  # http.client does not decode: these are the bytes that travelled
        connection.close()
        if response.status != 200:
            sys.exit("web-serve.py: %s answered %d" % (name, response.status))
        return len(sent), response.getheader("Content-Encoding", "identity"), response.getheader("Content-Type")

    totals = [0, 0]
    print("%-32s %10s %10s %10s  %s" % ("file", "bytes", "sent (br)", "(gzip)", "type"))
    try:
        for name in server.site.types:
            secure, secure_as, type = fetch(name, SECURE_ENCODINGS)
            plain, plain_as, _ = fetch(name, PLAIN_ENCODINGS)
            totals[0] += secure
            totals[1] += plain
            raw = (server.site.folder / name).stat().st_size
            print("%-32s %10d %10d %10d  %s%s" % (name, raw, secure, plain, type,
                                                  "" if secure_as != "identity" else " (as it is)"))
    finally:
        server.shutdown()
    print("%-32s %10s %10d %10d  (%d KB, %d KB)" % ("total sent", "", totals[0], totals[1], totals[0] // 1024,
                                                   totals[1] // 1024))
    return totals


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", nargs="?", default="build/web/app")
    parser.add_argument("--host", default="127.0.0.1", help="0.0.0.0 serves phones on the same network")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--measure", action="store_true")
    parser.add_argument("--budget", type=int, default=0, help="with --measure: fail over this many bytes")
    parser.add_argument("--quiet", action="store_true")
    options = parser.parse_args()
    if options.measure:
        total = max(measure(options.folder))
        if options.budget and total > options.budget:
            sys.exit("web-serve.py: %d bytes sent, over the budget of %d" % (total, options.budget))
        if options.budget:
            print("within the budget of %d KB" % (options.budget // 1024))
        return
    Handler.quiet = options.quiet
    server = make_server(options.folder, options.host, options.port)
    port = server.server_address[1]
    print("Serving build %s on http://%s:%d/%s" % (server.site.build, options.host, port, PAGE), flush=True)
    if options.host == "0.0.0.0":
        try:
            with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
                probe.connect(("192.0.2.1", 9))  # no packet is sent: this picks the outgoing address
                print("On the same network: http://%s:%d/%s" % (probe.getsockname()[0], port, PAGE), flush=True)
        except OSError:
            pass
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
