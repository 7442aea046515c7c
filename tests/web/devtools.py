"""A small client of Chromium's DevTools protocol: starts a headless browser with software WebGL,
opens one page and sends it commands over the page's websocket. Enough for the web build's
end-to-end test and benchmark; nothing here is specific to the game."""

import base64
import io
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket  # Debian's python3-websocket


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


SERVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "web-serve.py")


class StaticServer:
    """Serves one folder on 127.0.0.1 as `make web-serve` does: precompressed files to a browser that
    accepts them, unless plain."""

    def __init__(self, folder, plain=False):
        self.port = free_port()
        self.proc = subprocess.Popen(
            [sys.executable, SERVE, folder, str(self.port)] + (["--plain"] if plain else []),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 10
        while time.time() < deadline:
            try:
                urllib.request.urlopen(f"http://127.0.0.1:{self.port}/", timeout=1)
                return
            except OSError:
                time.sleep(0.1)
        raise RuntimeError("the static server did not start")

    def url(self, path):
        return f"http://127.0.0.1:{self.port}/{path}"

    def close(self):
        self.proc.terminate()
        self.proc.wait(timeout=5)


class Browser:
    """Headless Chromium with one page, driven through the DevTools protocol."""

    def __init__(self, width=540, height=960, mobile=True, scale=1, language=None):
        self.profile = tempfile.mkdtemp(prefix="towerhop-chromium-")
        binary = shutil.which("chromium") or shutil.which("chromium-browser")
        if not binary:
            raise FileNotFoundError("chromium is not installed")
        self.proc = subprocess.Popen(
            [binary, "--headless=new", "--no-sandbox", "--disable-gpu-sandbox", "--use-angle=swiftshader",
             "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--no-first-run", "--no-default-browser-check",
             "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
             "--autoplay-policy=no-user-gesture-required",
             f"--user-data-dir={self.profile}", "--remote-debugging-port=0", f"--window-size={width},{height}",
             "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port = self._devtools_port()
        pages = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=5))
        page = next(p for p in pages if p.get("type") == "page")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=30, suppress_origin=True)
        self.next_id = 0
        self.send("Page.enable")
        self.send("Runtime.enable")
        self.mobile, self.scale = mobile, scale
        self.resize(width, height)
        if mobile:
            self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        if language:
            agent = self.evaluate("navigator.userAgent")
            self.send("Emulation.setUserAgentOverride", {"userAgent": agent, "acceptLanguage": language})

    def resize(self, width, height):
        """The viewport in CSS pixels, at the browser's pixel ratio."""
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": self.scale, "mobile": self.mobile})

    def before_each_page(self, source):
        """Runs a script in every page this browser opens from now on, before the page's own."""
        self.send("Page.addScriptToEvaluateOnNewDocument", {"source": source})

    def _devtools_port(self):
        path = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 20
        while time.time() < deadline:
            if os.path.exists(path):
                with open(path) as f:
                    first = f.readline().strip()
                if first:
                    return int(first)
            time.sleep(0.1)
        raise RuntimeError("chromium did not open its DevTools port")

    def send(self, method, params=None):
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params or {}}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == my_id:
                if "error" in msg:
                    raise RuntimeError(f"{method}: {msg['error']}")
                return msg.get("result", {})

    def evaluate(self, expression):
        r = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True, "awaitPromise": True})
        if "exceptionDetails" in r:
            raise RuntimeError(f"{expression}: {r['exceptionDetails']}")
        return r["result"].get("value")

    def wait_for(self, expression, timeout=60, interval=0.1):
        deadline = time.time() + timeout
        while time.time() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(interval)
        raise TimeoutError(f"waited {timeout} s for {expression}")

    def navigate(self, url):
        self.send("Page.navigate", {"url": url})

    def reload(self):
        self.send("Page.reload", {"ignoreCache": False})

    def tap(self, x, y, hold=0.05):
        point = [{"x": x, "y": y}]
        self.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        time.sleep(hold)
        self.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def _mouse(self, kind, x, y, buttons):
        # A move names the button held during it, as a real drag's events do.
        held = kind != "mouseMoved" or buttons
        self.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left" if held else "none",
                                               "buttons": buttons, "clickCount": 0 if kind == "mouseMoved" else 1})

    def click(self, x, y, hold=0.05):
        self._mouse("mouseMoved", x, y, 0)
        self._mouse("mousePressed", x, y, 1)
        time.sleep(hold)
        self._mouse("mouseReleased", x, y, 0)

    def drag(self, start, end, steps=6, hold=0.03):
        """A mouse press at start, moved to end in steps and released there."""
        self._mouse("mouseMoved", *start, 0)
        self._mouse("mousePressed", *start, 1)
        for i in range(1, steps + 1):
            time.sleep(hold)
            self._mouse("mouseMoved", start[0] + (end[0] - start[0]) * i / steps,
                        start[1] + (end[1] - start[1]) * i / steps, 1)
        self._mouse("mouseReleased", *end, 0)

    def screenshot(self):
        """The page as a PIL image."""
        from PIL import Image  # Debian's python3-pil
        data = base64.b64decode(self.send("Page.captureScreenshot", {"format": "png"})["data"])
        img = Image.open(io.BytesIO(data)).convert("RGB")
        # In CSS pixels, as the page's points are, whatever the pixel ratio.
        size = tuple(self.evaluate("[innerWidth, innerHeight]"))
        return img if img.size == size else img.resize(size)

    def close(self):
        try:
            self.ws.close()
        finally:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
            shutil.rmtree(self.profile, ignore_errors=True)
