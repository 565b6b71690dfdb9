"""What the browser tests share: a page of headless Chromium over its DevTools
protocol, the page server, the browser's own input events (a finger's tap, a mouse
click), more pages of one browser, and the watch over one page load's console."""
import base64
import json
import os
import re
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


def start_server(folder, port=0):
    server = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), "web-serve.py"), folder,
                               str(port)],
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
        "--no-first-run", "--no-default-browser-check", "--window-size=1280,720",
        # Nothing but the test's own server on 127.0.0.1 resolves: a link that got
        # past the page's catcher still reaches no one.
        "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1", "about:blank"],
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


# The browser's animation frames, which drive the game's frames (window.cubeclawFrames).
FRAME_COUNTER = "window.cubeclawFrames = 0; (function tick() { window.cubeclawFrames++; requestAnimationFrame(tick); })();"


# The links the game opens (store and advert pages), caught before they leave the
# page: window.cubeclawOpened lists them, and the game gets a stand-in window.
LINK_CATCHER = ("window.cubeclawOpened = []; window.open = function (url) {"
                " window.cubeclawOpened.push(String(url)); return {}; };")


def prepare_page(page):
    """Turns on what the tests read from a page: its console, exceptions and log, the
    frame counter and the link catcher on every document it loads."""
    for domain in ("Page", "Runtime", "Log"):
        page.call(f"{domain}.enable")
    page.call("Page.addScriptToEvaluateOnNewDocument", source=FRAME_COUNTER)
    page.call("Page.addScriptToEvaluateOnNewDocument", source=LINK_CATCHER)
    return page


def open_page(port, url="about:blank"):
    """A new page of the browser in a window of its own, prepared; returns (Page,
    target id). Its own window, since a tab behind another is hidden and gets no
    animation frames (headless as much as on a desktop)."""
    with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/version") as r:
        browser_ws = json.load(r)["webSocketDebuggerUrl"]
    browser = Page(browser_ws)
    try:
        target_id = browser.call("Target.createTarget", url=url, newWindow=True)["targetId"]
    finally:
        browser.ws.close()
    return prepare_page(Page(f"ws://127.0.0.1:{port}/devtools/page/{target_id}")), target_id


def open_tab(port, url="about:blank"):
    """A new tab in front of the others of its window (which are then hidden);
    returns (Page, target id)."""
    req = urllib.request.Request(f"http://127.0.0.1:{port}/json/new?{url}", method="PUT")
    with urllib.request.urlopen(req) as r:
        target = json.load(r)
    return prepare_page(Page(target["webSocketDebuggerUrl"])), target["id"]


def close_page(port, target_id, page=None):
    """Closes a tab (as a player closing it: the page is hidden, then gone)."""
    if page is not None:
        try:
            page.ws.close()
        except Exception:
            pass
    with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/close/{target_id}") as r:
        r.read()


def element_center(page, selector):
    """The middle of the element's box in CSS pixels, or None when it is not shown."""
    return page.eval(
        f"(function () {{ var e = document.querySelector({json.dumps(selector)});"
        " if (!e || e.hidden || !e.offsetParent) return null; var r = e.getBoundingClientRect();"
        " return [r.left + r.width / 2, r.top + r.height / 2]; })()")


def eval_async(page, expr):
    """The value of a promise the page evaluates."""
    r = page.call("Runtime.evaluate", expression=expr, returnByValue=True, awaitPromise=True)
    if "exceptionDetails" in r:
        raise RuntimeError(r["exceptionDetails"].get("text", "exception") + ": " + json.dumps(r.get("result")))
    return r.get("result", {}).get("value")


class Watch:
    """One page load's console: its log lines, its errors (any console error, uncaught
    exception or browser error, except those matching a pattern of `allowed`) and the
    game's exit code once it has exited."""

    def __init__(self, page, allowed=()):
        self.page = page
        self.allowed = [re.compile(a) for a in allowed]
        self.log = []
        self.errors = []
        self.allowed_seen = []
        self.code = None

    def _error(self, text):
        if any(a.search(text) for a in self.allowed):
            self.allowed_seen.append(text)
        else:
            self.errors.append(text)

    def feed(self, events):
        for ev in events:
            method = ev.get("method")
            if method == "Runtime.consoleAPICalled":
                text = console_text(ev)
                self.log.append(text)
                if ev["params"]["type"] in ("error", "assert"):
                    self._error(text)
                if text.startswith("cubeclaw: exited with code "):
                    self.code = int(text.rsplit(" ", 1)[1])
            elif method == "Runtime.exceptionThrown":
                d = ev["params"]["exceptionDetails"]
                self._error(d.get("exception", {}).get("description") or d.get("text", "exception"))
            elif method == "Log.entryAdded" and ev["params"]["entry"]["level"] == "error":
                entry = ev["params"]["entry"]
                self._error(entry["text"] + (f" ({entry['url']})" if entry.get("url") else ""))

    def pump(self, seconds=0.2):
        self.feed(self.page.poll(seconds))

    def seen(self, prefix):
        return any(line.startswith(prefix) for line in self.log)

    def until(self, done, limit_s, also=()):
        """Pumps this page (and the other watches in `also`) until done() or an error
        or the limit; True when done() came."""
        deadline = time.time() + limit_s
        while time.time() < deadline:
            self.pump(0.2)
            for other in also:
                other.pump(0.05)
            if done():
                return True
            if self.errors or any(o.errors for o in also):
                return False
        return False

    def why(self):
        """The failure in a line: the errors, else the script's last word."""
        if self.errors:
            return "; ".join(self.errors[:3])
        script = [line for line in self.log if line.startswith("script:")]
        return script[-1] if script else ("exit code " + str(self.code) if self.code is not None else "timed out")
