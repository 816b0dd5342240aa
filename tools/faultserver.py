#!/usr/bin/env python3
"""A loopback HTTP server that misbehaves on purpose, for tools/soak.

An address names its fault first: /FAULT/PATH. PATH is served from the root folder (or, for
remote.json, a small remote configuration); FAULT is one of
  ok        the file as it is
  404, 500  that status
  reset     the connection is reset once the request has been read
  stall     headers and no body; the connection stays open (up to --stall seconds)
  short     a body shorter than its Content-Length, then the connection closes
  huge      an endless body (stops at --huge-bytes or when the client hangs up)
  redirect  a redirect to the same address, again and again
  badsha    the file with one byte changed (its SHA-256 no longer matches)
catalogue.json?assets=FAULT serves the catalogue with every creative's address sent through FAULT.
Listens on 127.0.0.1 only, writes its port to --port-file, logs one line per request to
--request-log and stops by itself after --lifetime seconds.
"""

import argparse
import http.server
import json
import os
import socket
import struct
import sys
import threading
import time
import urllib.parse

REMOTE_CONFIG = b'{"RuveInterstitialInterval": "1", "RuveRewardedInterval": "2"}'


class FaultHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "faultserver"

    def log_message(self, format, *args):  # noqa: A002 (the base class's name)
        pass

    def do_GET(self):
        self.server.log_request_line(self.path)
        parts = self.path.lstrip("/").split("/", 1)
        fault = parts[0]
        path = parts[1] if len(parts) > 1 else ""
        handler = getattr(self, "fault_" + fault.replace("-", "_"), None)
        if handler is None or not path:
            self.plain(404, b"unknown fault\n")
            return
        handler(path)

    # What the file at PATH holds, or None.
    def body_of(self, path):
        name, _, query = path.partition("?")
        if name == "remote.json":
            return REMOTE_CONFIG
        full = os.path.realpath(os.path.join(self.server.root, name))
        if not full.startswith(self.server.root + os.sep) or not os.path.isfile(full):
            return None
        with open(full, "rb") as f:
            body = f.read()
        assets = urllib.parse.parse_qs(query).get("assets")
        return self.redirect_assets(body, assets[0]) if assets else body

    # The catalogue with every creative's (relative) address made absolute, through the fault.
    def redirect_assets(self, body, fault):
        base = "http://127.0.0.1:%d/%s/" % (self.server.server_port, fault)
        catalogue = json.loads(body)
        for entries in catalogue.get("waterfalls", {}).values():
            for entry in entries:
                if entry.get("hostAssetUrl"):
                    entry["hostAssetUrl"] = base + entry["hostAssetUrl"]
                assets = entry.get("contentAssetsUrl", {})
                for key, url in assets.items():
                    assets[key] = base + url
        return json.dumps(catalogue).encode()

    def plain(self, status, body, content_type="text/plain"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def fault_ok(self, path):
        body = self.body_of(path)
        if body is None:
            self.plain(404, b"no such file\n")
        else:
            self.plain(200, body, "application/octet-stream")

    def fault_404(self, path):
        self.plain(404, b"not found\n")

    def fault_500(self, path):
        self.plain(500, b"internal error\n")

    def fault_reset(self, path):
        # SO_LINGER with a zero timeout: close sends RST instead of FIN.
        self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        self.connection.close()
        self.close_connection = True

    def finish(self):
        try:
            super().finish()
        except (OSError, ValueError):
            pass  # the connection was reset on purpose

    def fault_stall(self, path):
        self.send_response(200)
        self.send_header("Content-Length", "1000000")
        self.end_headers()
        self.wfile.flush()
        deadline = time.monotonic() + self.server.stall_seconds
        self.connection.settimeout(0.5)
        while time.monotonic() < deadline and not self.server.stopping.is_set():
            try:
                if self.connection.recv(1) == b"":
                    break  # the client hung up
            except socket.timeout:
                continue
            except OSError:
                break
        self.close_connection = True

    def fault_short(self, path):
        body = self.body_of(path) or b"x" * 1000
        self.send_response(200)
        self.send_header("Content-Length", str(len(body) + 1000))
        self.end_headers()
        self.wfile.write(body)
        self.wfile.flush()
        self.close_connection = True

    def fault_huge(self, path):
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(self.server.huge_bytes))
        self.end_headers()
        chunk = b"\0" * 65536
        sent = 0
        try:
            while sent < self.server.huge_bytes and not self.server.stopping.is_set():
                self.wfile.write(chunk)
                sent += len(chunk)
        except OSError:
            pass  # the client hung up, as it should
        self.close_connection = True

    def fault_redirect(self, path):
        self.send_response(302)
        self.send_header("Location", "http://127.0.0.1:%d%s" % (self.server.server_port, self.path))
        self.send_header("Content-Length", "0")
        self.end_headers()

    def fault_badsha(self, path):
        body = self.body_of(path)
        if body is None:
            self.plain(404, b"no such file\n")
            return
        changed = bytes([body[0] ^ 0x01]) + body[1:] if body else b"x"
        self.plain(200, changed, "application/octet-stream")


class FaultServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # clients hang up in the middle of bodies on purpose

    def __init__(self, args):
        super().__init__(("127.0.0.1", 0), FaultHandler)
        self.root = os.path.realpath(args.root)
        self.stall_seconds = args.stall
        self.huge_bytes = args.huge_bytes
        self.stopping = threading.Event()
        self.log_lock = threading.Lock()
        self.request_log = open(args.request_log, "a", buffering=1) if args.request_log else None

    def log_request_line(self, path):
        if self.request_log is not None:
            with self.log_lock:
                self.request_log.write(path + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="folder the ok, short and badsha faults serve")
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--request-log")
    parser.add_argument("--lifetime", type=float, default=600.0)
    parser.add_argument("--stall", type=float, default=60.0)
    parser.add_argument("--huge-bytes", type=int, default=2 * 1024 * 1024 * 1024)
    args = parser.parse_args()

    server = FaultServer(args)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    partial = args.port_file + ".partial"
    with open(partial, "w") as f:
        f.write(str(server.server_port))
    os.replace(partial, args.port_file)
    try:
        time.sleep(args.lifetime)
    except KeyboardInterrupt:
        pass
    server.stopping.set()
    server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
