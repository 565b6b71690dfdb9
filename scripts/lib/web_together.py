"""The browser test's play-together scenarios: the page on a phone-sized touch screen
(390 x 844) joins a desktop host through ?join=, beside a desktop game.

- play together: cubeclaw-server on loopback (a scratch data folder, a free port read
  from its log) and a headless desktop game joined as dana; the page joins as pia.
  The host puts pia 3 cells beside dana. The page's player breaks the ground ahead
  with a touch held on the on-screen Attack (the browser's touch events), the desktop
  game sees the cell go; the desktop game places stone, the page sees it (each side's
  `within ... expect block`); each sees the other's body and name (`expect player`,
  and the page's probe). Pictures of both views go to the output folder. Then the
  host is stopped with SIGTERM and started again on the same folder and port: the
  page and the desktop game ride it out, and back in find both edits, the page its
  dirt, and each other.
- join refused: the page joins as dana while dana plays: the host refuses it, and
  the page is on the title saying why.
- join link checked: a link whose host is no HOST:PORT is not followed; the page
  says why and offers the title. A host that only looks like one reaches the game,
  which connects nowhere and says why on the title.

The host and the desktop game are the desktop build's (CUBECLAW_DESKTOP_BIN, set by
scripts/web.sh: build/check unless told otherwise). Every connection is to
127.0.0.1. Scripts from scripts/lib/web-test-scripts.sh; run by web-test.py."""
import json
import os
import re
import shutil
import subprocess
import tempfile
import time

from web_cdp import Watch, screenshot

LIMIT_S = 120
PHONE = dict(width=390, height=844, deviceScaleFactor=3, mobile=True)
REFUSED = [r"play together: the host at 127\.0\.0\.1:\d+ refused the player"]
DESKTOP_SCRIPT = """frames 3
expect scene scene_game
expect log play together: joined
expect block 67 16 43 1
within 60 expect log play together: pia is here
within 60 expect block 67 16 43 0
key 2 tap
look 180 45
wait 0.5
mouse 0 down
wait 0.6
mouse 0 up
within 5 expect block 64 18 40 2
look 90 10
within 10 expect player pia seen
wait 1
screenshot {shot}
within 60 expect log play together: lost the connection to the host
within 30 expect log play together: back in the world of
expect block 67 16 43 0
expect block 64 18 40 2
within 10 expect player pia seen
wait 2
quit
"""


class Desktop:
    """The host and a desktop game beside it, each in a scratch folder of its own."""

    def __init__(self):
        self.bin = os.environ.get("CUBECLAW_DESKTOP_BIN", "")
        self.work = tempfile.mkdtemp(prefix="cubeclaw-web-together.")
        self.env = dict(os.environ, HOME=os.path.join(self.work, "home"), XDG_DATA_HOME=os.path.join(self.work, "xdg"),
                        SDL_VIDEODRIVER="offscreen", ALSOFT_DRIVERS="null", MESA_SHADER_CACHE_DISABLE="true")
        self.host = self.game = None
        self.port = None

    def missing(self):
        for tool in ("cubeclaw-server", "cubeclaw"):
            if not os.access(os.path.join(self.bin, tool), os.X_OK):
                return f"no desktop {tool} in {self.bin or '(CUBECLAW_DESKTOP_BIN unset)'}: build the desktop first"
        return ""

    def log(self, name):
        try:
            with open(os.path.join(self.work, name + ".log"), errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def start_host(self, name="host", port=0):
        """The host of slot 1 of the scratch data folder; a free port unless told."""
        out = open(os.path.join(self.work, name + ".log"), "w")
        self.host = subprocess.Popen(
            [os.path.join(self.bin, "cubeclaw-server"), "--data-dir", os.path.join(self.work, "host"), "--slot", "1",
             "--port", str(port), "--address", "127.0.0.1", "--seed", "7", "--autosave", "0"],
            stdout=out, stderr=subprocess.STDOUT, env=self.env)
        deadline = time.time() + 10
        while time.time() < deadline and self.host.poll() is None:
            m = re.search(r"^listening on 127\.0\.0\.1:(\d+)$", self.log(name), re.M)
            if m:
                self.port = int(m.group(1))
                return ""
            time.sleep(0.1)
        return "the host did not listen: " + self.log(name)[-400:]

    def restart_host(self):
        """SIGTERM (the host saves), then a new host on the same folder and port."""
        self.host.terminate()
        try:
            rc = self.host.wait(10)
        except subprocess.TimeoutExpired:
            self.host.kill()
            self.host.wait()
            return "the host did not stop on SIGTERM"
        if rc != 0:
            return f"the host exited {rc} on SIGTERM: " + self.log("host")[-300:]
        return self.start_host("host-again", self.port)

    def start_game(self, shot):
        script = os.path.join(self.work, "dana.txt")
        with open(script, "w") as f:
            f.write(DESKTOP_SCRIPT.format(shot=shot))
        out = open(os.path.join(self.work, "dana.log"), "w")
        self.game = subprocess.Popen(
            [os.path.join(self.bin, "cubeclaw"), "--headless", "--width", "640", "--height", "360",
             "--data-dir", os.path.join(self.work, "dana"), "--join", f"127.0.0.1:{self.port}", "--name", "dana",
             "--script", script],
            stdout=out, stderr=subprocess.STDOUT, env=self.env)

    def game_says(self, text):
        return text in self.log("dana")

    def close(self):
        for proc in (self.game, self.host):
            if proc is not None and proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(10)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()
        shutil.rmtree(self.work, ignore_errors=True)


def phone(page):
    page.call("Emulation.setDeviceMetricsOverride", **PHONE)
    page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)


def join_url(session, port, name, script):
    return f"{session.base}/index.html?join=127.0.0.1:{port}&name={name}&script-url=tests/{script}&arg=--seed&arg=7"


def probe(page):
    text = page.eval("typeof Module !== 'undefined' && Module.calledRun ? "
                     "Module.ccall('cubeclaw_probe', 'string', ['string'], ['']) : ''")
    return json.loads(text) if text else {}


def hold_attack(page, watch, seconds):
    """A finger on the on-screen Attack, held: the claws strike until it lifts."""
    p = {}
    deadline = time.time() + 10
    while time.time() < deadline and "Attack" not in p.get("touch", {}):
        p = probe(page)
        watch.pump(0.1)
    if "Attack" not in p.get("touch", {}):
        return f"no on-screen Attack in play (touch controls {p.get('touchShown')})"
    b = p["touch"]["Attack"]
    point = [{"x": b["x"], "y": b["y"], "id": 7}]
    page.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
    end = time.time() + seconds
    while time.time() < end:
        watch.pump(0.1)
    page.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    return ""


def sees_player(p, name):
    """Failures unless the page's probe has player NAME in view, the name on the screen."""
    shown = [o for o in p.get("players", []) if o["name"] == name]
    if not shown:
        return [f"the page shows no player {name} (probe: {p.get('players')})"]
    o, (w, h) = shown[0], p.get("screen", [0, 0])
    if not o["seen"] or not (0 <= o["x"] <= w and 0 <= o["y"] <= h):
        return [f"the page does not see {name}: {o} on a screen of {w} x {h}"]
    return []


def keep_log(session, watch, name):
    with open(os.path.join(session.out_dir, f"together-{name}.log"), "w") as f:
        f.write("\n".join(watch.log) + "\n")


def play_together(session):
    problems = []
    desktop = Desktop()
    page = session.page
    try:
        if desktop.missing():
            return [desktop.missing()]
        why = desktop.start_host()
        if why:
            return [why]
        desktop_shot = os.path.join(session.out_dir, "together-desktop.png")
        if os.path.exists(desktop_shot):
            os.remove(desktop_shot)  # the picture's coming is a sign the desktop saw pia
        desktop.start_game(desktop_shot)
        deadline = time.time() + 30
        while time.time() < deadline and desktop.game.poll() is None and not desktop.game_says("play together: joined"):
            time.sleep(0.1)
        if not desktop.game_says("play together: joined"):
            return ["the desktop game did not join: " + desktop.log("dana")[-400:]]

        # The name taken: refused, on the title with the reason.
        phone(page)
        w = Watch(page, REFUSED)
        page.call("Page.navigate", url=join_url(session, desktop.port, "dana", "together-refused.txt"))
        started = time.time()
        if w.until(lambda: w.seen("screenshot written: /tmp/refused.png"), LIMIT_S):
            screenshot(page, os.path.join(session.out_dir, "together-refused.png"))
        if not w.until(lambda: w.code is not None, 20) or w.code != 0 or not w.allowed_seen:
            problems.append(f"a name already playing: {w.why() if w.code != 0 else 'not refused in the log'}")
        keep_log(session, w, "refused")
        print(f"web-test: play together: refused on the title after {time.time() - started:.1f} s", flush=True)
        problems += w.errors

        # pia joins; a real touch breaks the ground ahead, each side sees the other's edit.
        w = Watch(page)
        page.call("Page.navigate", url=join_url(session, desktop.port, "pia", "together.txt"))
        if not w.until(lambda: w.seen("screenshot written: /tmp/aim.png"), LIMIT_S):
            keep_log(session, w, "page")
            return problems + [f"the page never got into the host's world: {w.why()}"]
        why = hold_attack(page, w, 6.0)
        if why:
            return problems + [why]
        if w.until(lambda: w.seen("screenshot written: /tmp/together.png"), 60):
            screenshot(page, os.path.join(session.out_dir, "together-phone.png"),
                       {"x": 0, "y": 0, "width": 390, "height": 844, "scale": 1 / 3})
            problems += sees_player(probe(page), "dana")
        # Both have seen the other: the host goes and comes back under them.
        if w.until(lambda: w.seen("screenshot written: /tmp/restart.png") and os.path.exists(desktop_shot), 30):
            stopped = time.time()
            # While no host listens, each of the page's tries is refused, and the browser
            # says so on its console: that much is the restart, not a fault.
            w.allowed.append(re.compile(rf"^WebSocket connection to 'ws://127\.0\.0\.1:{desktop.port}/' failed: "
                                        r"Error in connection establishment: net::ERR_CONNECTION_REFUSED"))
            why = desktop.restart_host()
            if why:
                return problems + [why]
            back = w.until(lambda: w.seen("play together: back in the world of"), 40)
            w.allowed.pop()
            print(f"web-test: play together: the page back in {time.time() - stopped:.1f} s after the host's "
                  f"SIGTERM" if back else "web-test: play together: the page never got back in", flush=True)
        elif w.code is None:
            problems.append("the page and the desktop game never both saw the other: " +
                            ("" if os.path.exists(desktop_shot) else "the desktop game took no picture; ") + w.why())
        if not w.until(lambda: w.code is not None, 60) or w.code != 0:
            problems.append(f"the page in the host's world: {w.why()}")
        keep_log(session, w, "page")
        problems += w.errors
        try:
            rc = desktop.game.wait(30)
        except subprocess.TimeoutExpired:
            rc = "none (still running)"
        if rc != 0:
            last = [l for l in desktop.log("dana").splitlines() if l.startswith("script:")]
            problems.append(f"the desktop game exited {rc}: {last[-1] if last else desktop.log('dana')[-300:]}")
        for name, lines in (("host", ["player pia joined", "saved (closing)"]),
                            ("host-again", ["player pia joined", "player dana joined", "player pia left (left)"])):
            log = desktop.log(name)
            problems += [f"the {name} never said {line!r}" for line in lines if line not in log]
            cheats = [l for l in log.splitlines() if re.search(r"refused .* from (pia|dana)$", l)]
            if cheats:
                problems.append(f"the {name} refused some of the players' play: " + "; ".join(cheats[:3]))
    finally:
        for name in ("host", "host-again", "dana"):
            with open(os.path.join(session.out_dir, f"together-{name}.log"), "w") as f:
                f.write(desktop.log(name))
        desktop.close()
    return problems


def join_link_checked(session):
    """A host that is no HOST:PORT in the link: the page starts no join and says why.
    One that looks like it but is no host name (an underscore) reaches the game, which
    connects nowhere and says why on the title."""
    page = session.page
    w = Watch(page)
    page.call("Page.navigate", url=f"{session.base}/index.html?join=evil.example/x%3Fa&name=pia&arg=--seed&arg=7")
    w.until(lambda: w.seen("scene ready: scene_mainmenu"), LIMIT_S)
    notice = page.eval("document.getElementById('notice').style.display + ' ' + "
                       "document.getElementById('notice-text').textContent")
    problems = [] if notice.startswith("flex") and "HOST:PORT" in notice else [f"the page says {notice!r}"]
    if any("play together: joining" in line for line in w.log):
        problems.append("the page joined a host from a link it should have refused")
    problems += w.errors
    w = Watch(page, [r"play together: cannot join \"bad_host\": give the host as a name or an address"])
    page.call("Page.navigate", url=f"{session.base}/index.html?join=bad_host:1&name=pia&arg=--seed&arg=7")
    w.until(lambda: w.seen("scene ready: scene_mainmenu"), LIMIT_S)
    if not w.allowed_seen:
        problems.append("the game did not say why it cannot join bad_host:1: " + w.why())
    if any("play together: joining" in line for line in w.log):
        problems.append("the game tried to join bad_host:1")
    return problems + w.errors


SCENARIOS = [
    ("join link checked", join_link_checked),
    ("play together", play_together),
]
