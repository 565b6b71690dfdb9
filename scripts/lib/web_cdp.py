"""What the browser tests share: a page of headless Chromium over its DevTools
protocol, the page server, and the browser's own input events (a finger's tap)."""
import base64
import json
import os
import shutil
import subprocess
import sys
import time
import urllib.request

import websocket


class Page:
    """One page of the browser, over its DevTools socket."""

    def __init__(self, ws_url):
        self.ws = websocket.create_connection(ws_url, timeout=5, suppress_origin=True)
        self.next_id = 0
        self.events = []

    def call(self, method, **params):
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == my_id:
                if "error" in msg:
                    raise RuntimeError(f"{method}: {msg['error']}")
                return msg.get("result", {})
            self.events.append(msg)

    def poll(self, seconds):
        """Events arriving within `seconds`."""
        self.ws.settimeout(seconds)
        try:
            while True:
                self.events.append(json.loads(self.ws.recv()))
        except websocket.WebSocketTimeoutException:
            pass
        finally:
            self.ws.settimeout(5)
        out, self.events = self.events, []
        return out

    def eval(self, expr):
        r = self.call("Runtime.evaluate", expression=expr, returnByValue=True)
        return r.get("result", {}).get("value")


def console_text(event):
    p = event["params"]
    return " ".join(str(a.get("value", a.get("description", ""))) for a in p.get("args", []))


def start_server(folder):
    server = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), "web-serve.py"), folder, "0"],
                              stdout=subprocess.PIPE, text=True)
    url = server.stdout.readline().strip()
    return server, url.rsplit("/", 1)[0]


def start_browser(profile):
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if not chromium:
        sys.exit("web-test: no chromium (scripts/deps.sh installs it)")
    browser = subprocess.Popen([
        chromium, "--headless=new", "--no-sandbox", "--use-gl=angle", "--use-angle=swiftshader",
        "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--autoplay-policy=no-user-gesture-required",
        "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0", f"--user-data-dir={profile}",
        "--no-first-run", "--no-default-browser-check", "--window-size=1280,720", "about:blank"],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    deadline = time.time() + 60
    while time.time() < deadline:
        line = browser.stderr.readline()
        if "DevTools listening on ws://" in line:
            port = line.split("ws://", 1)[1].split("/", 1)[0].split(":")[1]
            return browser, port
        if not line and browser.poll() is not None:
            break
    browser.kill()
    sys.exit("web-test: chromium did not open its DevTools port")


def page_socket(port):
    with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list") as r:
        targets = json.load(r)
    return next(t["webSocketDebuggerUrl"] for t in targets if t.get("type") == "page")


def screenshot(page, path, clip=None):
    """The page as a PNG; `clip` (x, y, width, height and scale) picks a part or a size."""
    shot = page.call("Page.captureScreenshot", format="png", **({"clip": clip} if clip else {}))
    with open(path, "wb") as f:
        f.write(base64.b64decode(shot["data"]))


def tap(page, x, y):
    """A finger down and up at (x, y) in CSS pixels, as the touch screen sends it."""
    point = [{"x": x, "y": y, "id": 1}]
    page.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
    time.sleep(0.1)
    page.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def click(page, x, y, button="left"):
    """A mouse move to (x, y), a press and a release there, as a mouse sends them."""
    page.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
    page.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button=button, clickCount=1)
    time.sleep(0.05)
    page.call("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button=button, clickCount=1)


def move(page, x, y):
    page.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)


def key(page, name, code, key_code):
    """A key pressed and released, as the keyboard sends it."""
    for kind in ("rawKeyDown", "keyUp"):
        page.call("Input.dispatchKeyEvent", type=kind, key=name, code=code, windowsVirtualKeyCode=key_code,
                  nativeVirtualKeyCode=key_code)
        time.sleep(0.05)
