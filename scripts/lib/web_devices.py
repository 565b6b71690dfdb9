"""The browser test on the screens players have, driven only by the browser's own
input events (DevTools touch, mouse and key events), never by the game's script
commands. The game is asked, through app/WebProbe_Web.cpp, where its widgets are and
what state it is in; every press is the browser's.

- phone: a portrait 390 x 844 phone at device scale 3, from the title through every
  scene into play (the opening story, the advert that follows it, the area select),
  each menu with its text at 12 px at least and its controls at 44 px,
  a tap on the visible on-screen Pause (over the settings only Pause and Inventory
  stay), and back to the title by the settings' save and exit. The canvas draws at
  the density (capped), the advert and its close button fit, an advert takes no
  tap in its first half second, and the on-screen controls show in play only.
- sideways: a phone held sideways (844 x 390) into play, each menu's controls 44 px
  at least, and the pause menu's there and at 480 x 320, where it still fits.
- small: the full-screen advert on a 320 x 480 phone and on the same phone turned
  to 480 x 320: the card and its close button (44 px at least) stay on screen; the
  credits' store button opens the store page through the page (window.open, caught
  by the test: nothing reaches the internet), and opens nothing offline.
- laptop: 1280 x 720 with a mouse: play takes the pointer lock, Escape while
  locked is the pause (one press), a lock asked for right after it may be refused
  (no uncaught error, and the free pointer never turns the view), the click on
  Resume locks again, its first move is a small turn, and a lock lost without a key
  pauses too; last the pause menu's "Save and quit to title", clicked: the title
  comes and after a reload the slot's world is in the browser's storage. Should a
  browser not grant the lock at all, the test says so and checks what still can
  be: no uncaught error and no turn with the free pointer.

Every scenario fails on any console error or uncaught exception.
Run alone: web_devices.py SITE_DIR OUT_DIR; from web-test.py: run_all(page, base, out_dir)."""
import json
import os
import shutil
import sys
import tempfile
import time

from web_saving import DATA_DB, stored_paths
from web_cdp import (Page, click, console_text, key, move, page_socket, prepare_page, screenshot, start_browser,
                     start_server, tap)

SCENE_LIMIT_S = 90  # a scene that has not come by then never will
AD_GRACE_S = 0.5    # an advert ignores presses this long after it appears
GAME_ARGS = ["--seed", "7"]


class Failed(Exception):
    pass


class Game:
    """A page running the game: its console, its answers, the browser's input."""

    def __init__(self, page, out_dir, name):
        self.page = page
        self.out_dir = out_dir
        self.name = name
        self.log = []
        self.errors = []
        self.figures = []

    # --- the page's console ---------------------------------------------------------
    def pump(self, seconds=0.05):
        for ev in self.page.poll(seconds):
            method = ev.get("method")
            if method == "Runtime.consoleAPICalled":
                text = console_text(ev)
                self.log.append(text)
                if ev["params"]["type"] in ("error", "assert"):
                    self.errors.append(text)
            elif method == "Runtime.exceptionThrown":
                d = ev["params"]["exceptionDetails"]
                self.errors.append("uncaught: " + (d.get("exception", {}).get("description") or d.get("text", "?")))
            elif method == "Log.entryAdded" and ev["params"]["entry"]["level"] == "error":
                self.errors.append(ev["params"]["entry"]["text"])
        if self.errors:
            raise Failed("console: " + "; ".join(self.errors[:3]))

    def sleep(self, seconds):
        end = time.time() + seconds
        while time.time() < end:
            self.pump(min(0.1, max(0.01, end - time.time())))

    # --- what the game says ---------------------------------------------------------
    def probe(self, name=""):
        text = self.page.eval("typeof Module !== 'undefined' && Module.calledRun ? "
                              f"Module.ccall('cubeclaw_probe', 'string', ['string'], [{json.dumps(name)}]) : ''")
        return json.loads(text) if text else {}

    def wait(self, what, test, limit=SCENE_LIMIT_S):
        end = time.time() + limit
        while time.time() < end:
            got = self.probe()
            if got and test(got):
                return got
            self.pump(0.1)
        raise Failed(f"waited {limit} s for {what}")

    def wait_scene(self, scene, limit=SCENE_LIMIT_S):
        return self.wait(f"scene {scene}", lambda p: p.get("scene") == scene, limit)

    def widget(self, name, limit=10):
        end = time.time() + limit
        while time.time() < end:
            w = self.probe(name).get("widget")
            if w:
                return w
            self.pump(0.1)
        raise Failed(f"{name} is not on screen in {self.probe().get('scene')}")

    def check(self, ok, why):
        if not ok:
            raise Failed(why)

    def shot(self, label, clip=None):
        screenshot(self.page, os.path.join(self.out_dir, f"devices-{self.name}-{label}.png"), clip)

    # --- the browser's input ---------------------------------------------------------
    def tap(self, name):
        w = self.widget(name)
        tap(self.page, w["x"], w["y"])
        self.pump(0.2)
        return w

    def click(self, name):
        w = self.widget(name)
        click(self.page, w["x"], w["y"])
        self.pump(0.2)
        return w


def open_page(page, base, width, height, scale, touch, fresh=False):
    """Loads the game on a screen of that size; `fresh` first forgets what the site
    has stored (its slots), so a new game goes through every scene."""
    if fresh:
        page.call("Page.navigate", url="about:blank")
        time.sleep(0.5)
        page.call("Storage.clearDataForOrigin", origin=base, storageTypes="indexeddb")
    page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
              mobile=touch)
    page.call("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=5 if touch else 1)
    query = "&".join(f"arg={a}" for a in GAME_ARGS)
    page.call("Page.navigate", url=f"{base}/index.html?{query}")


def resize(page, width, height, scale, touch):
    page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
              mobile=touch)


def fits(rect, width, height):
    return (rect["x"] - rect["w"] / 2 >= -0.5 and rect["y"] - rect["h"] / 2 >= -0.5 and
            rect["x"] + rect["w"] / 2 <= width + 0.5 and rect["y"] + rect["h"] / 2 <= height + 0.5)


def check_advert(game, width, height):
    """The full-screen advert on screen: the card and its close button fit."""
    card = game.widget("HouseAdFullScreen")
    close = game.widget("btnAdClose")
    game.check(fits(card, width, height), f"the advert {card} spills off the {width} x {height} screen")
    game.check(fits(close, width, height), f"the advert's close button {close} is off the screen")
    game.check(min(close["w"], close["h"]) >= 44, f"the advert's close button is {close['w']} x {close['h']} px")
    return close


def close_advert(game, press):
    """Closes the advert with its close button, once it takes presses."""
    game.sleep(AD_GRACE_S + 0.2)
    press("btnAdClose")
    game.wait("the advert to close", lambda p: game.probe("HouseAdFullScreen").get("widget") is None, 5)


def into_play(game, press, hit, slot, readable=False, thumbs=False):
    """From wherever the game is to play, by pressing what each scene shows; with
    `readable`, every menu's text must be 12 px at least and its controls 44 px;
    with `thumbs`, its controls."""
    seen = []
    end = time.time() + 4 * SCENE_LIMIT_S
    while time.time() < end:
        p = game.probe()
        scene = p.get("scene", "")
        if scene and (not seen or seen[-1] != scene):
            seen.append(scene)
            m = game.probe()
            game.figures.append(f"{scene}: text {m.get('minText', 0):.0f} px, controls {m.get('minControl', 0):.0f} px")
            if scene != "scene_game":
                game.check(not p.get("touchShown"), f"the on-screen controls show over {scene}")
            if readable and scene != "scene_game":
                game.check(m.get("minText", 0) >= 12, f"{scene}'s smallest text is {m.get('minText')} px")
            if (readable or thumbs) and scene != "scene_game":
                game.check(m.get("minControl", 0) >= 44,
                           f"{scene}'s smallest control is {m.get('minControl')} px ({m.get('minControlOf')})")
        if scene == "scene_game":
            return seen
        if scene == "scene_mainmenu":
            press("Start")
            game.wait("the slot menu", lambda q: q.get("scene") != "scene_mainmenu", 20)
        elif scene == "scene_new_load":
            press(f"Slot{slot}")
            press("Start")
            game.wait("the slot menu to go", lambda q: q.get("scene") != "scene_new_load", 20)
        elif scene == "scene_event_op":
            press("StoryClick")
            # The advert comes up under the pointer right after the last page: the
            # press that follows at once was meant for the story and must not open it.
            end_ad = time.time() + 3
            while time.time() < end_ad and game.probe().get("scene") == "scene_event_op":
                game.pump(0.02)
            if game.probe().get("scene") == "scene_map_select":
                ad = game.probe("HouseAdFullScreen").get("widget")
                seen_at = time.time()
                if ad:
                    hit(game.page, ad["x"], ad["y"])
                    game.pump(0.2)
                    if time.time() - seen_at < AD_GRACE_S * 0.6:
                        game.check([l for l in game.log if "ignored, the advert has only just appeared" in l],
                                   "the advert took the press that came right after it appeared")
                        game.figures.append("a press on the advert right after it came up was ignored")
                    else:
                        game.figures.append("the advert was seen too late to press it in its first half second")
        elif scene == "scene_map_select":
            game.check(game.probe("HouseAdFullScreen").get("widget"), "no advert after the story")
            if game.probe("HouseAdFullScreen").get("widget"):
                check_advert(game, *p["screen"])
                game.shot("advert")
                close_advert(game, press)
            press("eriaB")
            press("Start")
            game.wait("play", lambda q: q.get("scene") != "scene_map_select", 30)
        else:
            game.pump(0.2)
    raise Failed("never reached play; scenes seen: " + ", ".join(seen))


# --- the scenarios ----------------------------------------------------------------------

def phone(game, base):
    open_page(game.page, base, 390, 844, 3, True, fresh=True)
    game.wait_scene("scene_mainmenu")
    size = game.page.eval("[document.getElementById('canvas').width, document.getElementById('canvas').height]")
    game.figures.append(f"canvas {size[0]} x {size[1]} pixels for 390 x 844 CSS px at device scale 3")
    game.check(size == [780, 1688], f"the canvas draws {size}, not at the (capped) density 2: 780 x 1688")
    game.shot("title")
    seen = into_play(game, game.tap, lambda page, x, y: tap(page, x, y), 3, readable=True)
    every = ["scene_mainmenu", "scene_new_load", "scene_event_op", "scene_map_select", "scene_game"]
    game.check(seen == every, f"the way into play went through {seen}")
    # In play the on-screen controls show, their labels fit and Pause is visible.
    p = game.wait("the on-screen controls", lambda q: q.get("touchShown"), 20)
    game.sleep(1.0)
    # At half the phone's density: a readable picture, a smaller file (the README's).
    game.shot("play", {"x": 0, "y": 0, "width": 390, "height": 844, "scale": 0.5})
    pause = p["touch"]["Pause"]
    inventory = p["touch"]["Inventry"]
    game.check(inventory["label"] == "Inventory", f"the inventory button reads {inventory['label']!r}")
    for name, b in p["touch"].items():
        game.check(2 * b["r"] >= 44, f"the on-screen {name} is {2 * b['r']:.0f} px across")
    game.check(p.get("touchDrawn", 0) > 2, f"only {p.get('touchDrawn')} on-screen controls drawn in play")
    tap(game.page, pause["x"], pause["y"])
    game.wait("the settings (play paused) after a tap on Pause", lambda q: q.get("timeScale") == 0, 10)
    # Over the settings only the buttons that open and close windows stay.
    game.wait("only Pause and Inventory over the settings", lambda q: q.get("touchDrawn") == 2, 5)
    game.shot("paused")
    in_play_windows(game, inventory)
    tap(game.page, pause["x"], pause["y"])
    game.wait("the settings again after a tap on Pause", lambda q: q.get("timeScale") == 0, 10)
    # Back to the title: the settings' save and exit, then the advert that follows.
    game.tap("SaveExit")
    game.wait_scene("scene_mainmenu", 30)
    game.check(not game.probe().get("touchShown"), "the on-screen controls show over the title")
    if game.probe("HouseAdFullScreen").get("widget"):
        check_advert(game, 390, 844)
        close_advert(game, game.tap)


def readable_window(game, what, shown):
    """The window `shown` (a widget's name) is up: its text 12 px at least, its
    controls 44 px, and the window on the screen."""
    width, height = game.probe()["screen"]
    window = game.widget(shown)
    game.check(fits(window, width, height), f"{what} {window} spills off the {width} x {height} screen")
    p = game.probe()
    game.figures.append(f"{what}: text {p.get('minText', 0):.0f} px, controls {p.get('minControl', 0):.0f} px")
    game.check(p.get("minText", 0) >= 12, f"{what}'s smallest text is {p.get('minText')} px ({p.get('minTextOf')})")
    game.check(p.get("minControl", 0) >= 44,
               f"{what}'s smallest control is {p.get('minControl')} px ({p.get('minControlOf')})")


def in_play_windows(game, inventory):
    """With the settings up (play paused): the settings, their pages, the inventory and
    the pause menu, each opened and closed by taps (and the pause menu by the key a
    phone's keyboard has), each readable and thumb-sized."""
    readable_window(game, "the settings", "wndConfig")
    for button, page, back in (("btnDisplay", "wndDisplay", "btnDisplayBack"),
                               ("btnControls", "wndControls", "btnControlsBack")):
        game.tap(button)
        game.wait(f"{page} after a tap on {button}", lambda q: game.probe(page).get("widget"), 5)
        game.sleep(0.3)
        readable_window(game, page, page)
        game.shot(page)
        if page == "wndControls":
            # Upright the rows come half at a time: the other half a tap away.
            game.tap("btnControlsPage")
            game.wait("the controls' second page", lambda q: game.probe("btnBind_Place_0").get("widget"), 5)
            readable_window(game, "wndControls, its second page", page)
        game.tap(back)
        game.wait(f"{page} to close", lambda q: game.probe(page).get("widget") is None, 5)
    game.tap("Resume")
    game.wait("play after Resume", lambda q: q.get("timeScale", 0) > 0, 5)
    tap(game.page, inventory["x"], inventory["y"])
    game.wait("the inventory after a tap on Inventory", lambda q: game.probe("backTexture").get("widget"), 5)
    game.sleep(0.3)
    readable_window(game, "the inventory", "backTexture")
    game.shot("inventory")
    game.tap("btnInventoryClose")
    game.wait("play after the inventory's close", lambda q: q.get("timeScale", 0) > 0 and
              game.probe("backTexture").get("widget") is None, 5)
    key(game.page, "Escape", "Escape", 27)
    game.wait("the pause menu after Escape", lambda q: game.probe("pnlPauseMenu").get("widget"), 5)
    game.sleep(0.3)
    readable_window(game, "the pause menu", "pnlPauseMenu")
    game.shot("pause-menu")
    game.tap("btnMenuResume")
    game.wait("play after the pause menu's Resume", lambda q: q.get("timeScale", 0) > 0, 5)


def sideways(game, base):
    """A phone held sideways (844 x 390, then 480 x 320): every menu's buttons on the
    way into play and the pause menu's are a thumb high, and the pause menu fits."""
    open_page(game.page, base, 844, 390, 3, True, fresh=True)
    game.wait_scene("scene_mainmenu")
    into_play(game, game.tap, lambda page, x, y: tap(page, x, y), 2, thumbs=True)
    game.wait("the on-screen controls", lambda q: q.get("touchShown"), 20)
    key(game.page, "Escape", "Escape", 27)
    game.wait("the pause menu after Escape", lambda q: game.probe("pnlPauseMenu").get("widget"), 5)
    for width, height in ((844, 390), (480, 320)):
        resize(game.page, width, height, 3 if width > 480 else 2, True)
        game.wait(f"the game at {width} x {height}", lambda q: q.get("screen") == [width, height], 10)
        game.sleep(0.3)
        box = game.widget("pnlPauseMenu")
        game.check(fits(box, width, height), f"the pause menu {box} spills off the {width} x {height} screen")
        p = game.probe()
        game.figures.append(f"the pause menu at {width} x {height}: controls {p.get('minControl', 0):.0f} px")
        game.check(p.get("minControl", 0) >= 44,
                   f"the pause menu's smallest control is {p.get('minControl')} px ({p.get('minControlOf')})")
        game.shot(f"pause-{width}x{height}")
    game.tap("btnMenuResume")
    game.wait("play after the pause menu's Resume", lambda q: q.get("timeScale", 0) > 0, 5)


def small(game, base):
    open_page(game.page, base, 320, 480, 2, True)
    game.wait_scene("scene_mainmenu")
    game.tap("Credit")
    game.wait_scene("scene_credit", 20)
    # The advert comes up under the finger: a second tap right after the first, where
    # the advert now is, was meant for the button and must not open the advert.
    wall = game.widget("btnAdWall")
    tap(game.page, wall["x"], wall["y"])
    game.wait("the advert", lambda q: game.probe("HouseAdFullScreen").get("widget"), 5)
    shown = time.time()
    tap(game.page, 160, 240)
    game.pump(0.2)
    if time.time() - shown < AD_GRACE_S * 0.8:
        game.check(any("ignored, the advert has only just appeared" in l for l in game.log) and
                   not any(l.startswith("ads: click fullscreen") and "ignored" not in l for l in game.log),
                   "the advert took the tap that came right after it appeared")
        game.figures.append("a tap on the advert right after it came up was ignored")
    for width, height in ((320, 480), (480, 320)):
        resize(game.page, width, height, 2, True)
        game.wait(f"the game at {width} x {height}", lambda q: q.get("screen") == [width, height], 10)
        game.sleep(0.3)
        check_advert(game, width, height)
        game.shot(f"advert-{width}x{height}")
    close_advert(game, game.tap)
    store_link(game)


def store_link(game):
    """The credits' store button opens the store page in a new tab through the page
    (window.open, caught here so that nothing reaches the internet), and offline it
    opens nothing."""
    game.page.eval("window.cubeclawOpened = []")  # caught on every page (web_cdp.LINK_CATCHER)
    game.tap("btnStore")
    game.wait("the store page to open", lambda q: game.page.eval("window.cubeclawOpened.length") == 1, 5)
    url = game.page.eval("window.cubeclawOpened[0]")
    game.check(url.startswith("https://"), f"the store button opened {url!r}")
    game.figures.append(f"the store button opened {url} through window.open")
    game.page.call("Network.enable")
    game.page.call("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
                   uploadThroughput=-1)
    try:
        game.wait("the page to be offline", lambda q: game.page.eval("navigator.onLine") is False, 5)
        game.sleep(0.6)  # past the button's own guard against a double tap
        game.tap("btnStore")
        game.sleep(0.5)
        game.check(any(l.startswith("ads: no network") for l in game.log), "offline, the store button did not say so")
        game.check(game.page.eval("window.cubeclawOpened.length") == 1, "offline, the store button opened a page")
    finally:
        game.page.call("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1,
                       uploadThroughput=-1)
        game.page.call("Network.disable")


def turned(a, b, limit=0.01):
    return any(abs(x - y) > limit and abs(abs(x - y) - 360) > limit for x, y in zip(a, b))


def moves(game, points):
    for x, y in points:
        move(game.page, x, y)
        game.pump(0.03)
    game.sleep(0.3)


def escape_is_the_pause(game, locked):
    key(game.page, "Escape", "Escape", 27)
    game.wait("the pause menu after one Escape", lambda q: q.get("timeScale") == 0, 5)
    game.check(not game.page.eval(locked), "Escape left the pointer locked")


def laptop(game, base):
    open_page(game.page, base, 1280, 720, 1, False, fresh=True)
    locked = "document.pointerLockElement === document.getElementById('canvas')"
    game.wait_scene("scene_mainmenu")
    into_play(game, game.click, click, 1)
    game.sleep(1.0)
    # The last click before play (the area select's Start) still counts as the
    # player's gesture when play asks for the lock, so the pointer is held at once.
    if not game.page.eval(locked):
        click(game.page, 640, 360)
        game.sleep(1.0)
    p = game.probe()
    game.check(p.get("locked"), "play did not take the cursor")
    if not game.page.eval(locked):
        refused = [l for l in game.log if "refused the pointer lock" in l]
        game.figures.append("headless Chromium did not grant the pointer lock" +
                            (f" ({refused[-1].rsplit(': ', 1)[-1]})" if refused else "") +
                            "; Escape as the pause and the re-lock could not be tried")
        game.check(not p.get("held"), "the game counts a lock the browser never granted")
        moves(game, [(700, 400), (900, 500)])
        game.check(not turned(game.probe()["look"], p["look"]), "the view turned with a pointer the browser never held")
        save_and_quit(game)
        return
    game.check(game.wait("the hold", lambda q: q.get("held"), 5)["held"], "the game never saw the lock")
    look = game.probe()["look"]
    moves(game, [(660, 360), (700, 370)])
    game.check(turned(game.probe()["look"], look), "the held pointer does not turn the view")

    # Escape while locked: the browser keeps it and frees the pointer; that is the pause.
    escape_is_the_pause(game, locked)
    game.shot("paused")
    look = game.probe()["look"]
    moves(game, [(300, 200), (1000, 600)])
    game.check(not turned(game.probe()["look"], look), "the free pointer turned the view in the pause menu")

    # Resume at once: the browser may refuse a lock this soon after the player left
    # one; that must throw nothing, and the free pointer must not turn the view.
    game.click("btnMenuResume")
    game.wait("play again after Resume", lambda q: q.get("timeScale", 0) > 0, 5)
    game.sleep(0.5)
    if not game.page.eval(locked):
        refused = [l for l in game.log if "refused the pointer lock" in l]
        game.figures.append("a lock asked for right after Escape was refused" +
                            (f" ({refused[-1].rsplit(': ', 1)[-1]})" if refused else ""))
        look = game.probe()["look"]
        moves(game, [(200, 100), (1100, 650)])
        game.check(not turned(game.probe()["look"], look), "the view turned with a free pointer after Resume")
        game.sleep(1.5)
        click(game.page, 640, 360)
        game.wait("the lock again with the next click", lambda q: q.get("held"), 5)
        escape_is_the_pause(game, locked)
        game.sleep(1.5)
        game.click("btnMenuResume")
        game.wait("play again after Resume", lambda q: q.get("timeScale", 0) > 0, 5)
    # The click on Resume took the lock again, and the first move after it is a
    # small turn, not the jump from where the free pointer was.
    game.wait("the lock again with the click on Resume", lambda q: q.get("held"), 5)
    game.check(game.page.eval(locked), "the click on Resume did not lock the pointer again")
    x, y = 640, 360
    look = game.probe()["look"]
    moves(game, [(x + 5, y)])
    after = game.probe()["look"]
    game.check(not turned(after, look, 5.0), f"the first move after the lock swung the view from {look} to {after}")

    # A loss without any key (another tab, a dialog) is the pause too.
    game.page.eval("document.exitPointerLock()")
    game.wait("the pause menu after the page lost the lock", lambda q: q.get("timeScale") == 0, 5)
    game.sleep(1.5)
    game.click("btnMenuResume")
    game.wait("the lock again with the click on Resume", lambda q: q.get("held"), 5)
    save_and_quit(game)


def save_and_quit(game):
    """From play, the pause menu's "Save and quit to title" by a click: the title
    comes once the browser has stored the slot, and after a reload the slot's world
    is in the browser's storage."""
    if game.probe().get("timeScale") != 0:
        key(game.page, "Escape", "Escape", 27)
    game.wait("the pause menu", lambda q: game.probe("btnMenuTitle").get("widget"), 5)
    game.click("btnMenuTitle")
    game.wait_scene("scene_mainmenu", 30)
    game.check(any(l.startswith("world file ") for l in game.log), "the title came without the world being written")
    # A reload, as Page.navigate does it: it answers once the new page is there
    # (Page.reload answers at once, and the old page may still be asked).
    game.page.call("Page.navigate", url=game.page.eval("location.href"))
    game.wait_scene("scene_mainmenu")
    paths = stored_paths(game.page)
    game.check(f"{DATA_DB}/slot1/world.dat" in paths, f"after a reload the browser holds no world of slot 1 ({paths})")
    game.figures.append("Save and quit to title by a click: slot 1 stored, there after a reload")


SCENARIOS = [("phone", phone), ("sideways", sideways), ("small", small), ("laptop", laptop)]


def run_all(page, base, out_dir):
    """Runs every scenario on `page` (Page, Runtime and Log enabled); returns how many failed."""
    failed = 0
    for name, scenario in SCENARIOS:
        game = Game(page, out_dir, name)
        started = time.time()
        try:
            scenario(game, base)
            game.pump(0.2)
            why = ""
        except Failed as e:
            why = str(e)
        except Exception as e:  # a broken page: no Module, a dead socket
            why = f"{type(e).__name__}: {e}"
        try:
            game.shot("end")
        except Exception:
            pass
        with open(os.path.join(out_dir, f"devices-{name}.log"), "w") as f:
            f.write("\n".join(game.log) + "\n")
        figures = "; ".join(game.figures)
        print(f"web-devices: {name}: {'ok' if not why else 'FAIL: ' + why} ({time.time() - started:.0f} s)" +
              (f" [{figures}]" if figures else ""), flush=True)
        failed += 1 if why else 0
    return failed


def main():
    site, out_dir = sys.argv[1:3]
    os.makedirs(out_dir, exist_ok=True)
    work = tempfile.mkdtemp(prefix="cubeclaw-web-devices.")
    server, base = start_server(site)
    browser, port = start_browser(os.path.join(work, "profile"))
    try:
        page = prepare_page(Page(page_socket(port)))
        failed = run_all(page, base, out_dir)
    finally:
        browser.terminate()
        server.terminate()
        browser.wait(10)
        server.wait(10)
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
