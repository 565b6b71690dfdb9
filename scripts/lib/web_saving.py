"""The browser test's scenarios of saving and leaving: two tabs at once, a store
that fails, leaving the page in play, the title's Exit, and the page kept for
offline play and served compressed. Scripts from scripts/lib/web-test-scripts.sh;
run by web-test.py (its SCENARIO_MODULES)."""
import gzip
import os
import time
import urllib.request

from web_cdp import Watch, click, close_page, element_center, eval_async, open_page, open_tab

RUN_LIMIT_S = 300
MARK = "screenshot written: /tmp/broken.png"  # the scripts' "act now" line
DATA_DB = "/cubeclaw"  # the data folder's IndexedDB database (named after its mount point)
FOREIGN = DATA_DB + "/left-by-another-writer.txt"
STORE_FAILURES = [r"could not store the data folder in the browser", r"the browser did not store it"]


def load(page, session, script=None, allowed=(), url=None):
    watch = Watch(page, allowed)
    page.call("Page.navigate", url=url or session.game_url(script))
    return watch


def to_exit(watch, what, problems, also=()):
    """Waits for the game to exit; a failure or a hang goes into `problems`."""
    if not watch.until(lambda: watch.code is not None, RUN_LIMIT_S, also) or watch.code != 0:
        problems.append(f"{what}: {watch.why()}")
        return False
    return True


def wait_stored(page, what, problems):
    deadline = time.time() + 10
    while not page.eval("!!(window.Module && Module.cubeclawDataStored && Module.cubeclawDataStored())"):
        if time.time() > deadline:
            problems.append(f"{what}: the data folder never finished storing")
            return
        time.sleep(0.1)


def stored_paths(page):
    """The paths IndexedDB holds for the data folder, as read by the page."""
    return eval_async(page, f"""new Promise(function (resolve, reject) {{
      var open = indexedDB.open({DATA_DB!r});
      open.onerror = function () {{ reject(open.error); }};
      open.onsuccess = function () {{
        var db = open.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) {{ db.close(); resolve([]); return; }}
        var keys = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').getAllKeys();
        keys.onsuccess = function () {{ db.close(); resolve(keys.result); }};
        keys.onerror = function () {{ db.close(); reject(keys.error); }};
      }};
    }})""")


def in_time(watch, problems):
    """The test acted on the page before the script went on to save (the script
    waits 5 s after its mark for that)."""
    after = watch.log[max(i for i, line in enumerate(watch.log) if line.startswith(MARK)):]
    if any(line.startswith("world file ") for line in after):
        problems.append("the test acted on the page too late: the script had saved already")
        return False
    return True


def fresh_storage(session):
    """Nothing open on the game's origin, and no saves in its storage."""
    session.page.call("Page.navigate", url="about:blank")
    time.sleep(0.3)
    session.page.call("Storage.clearDataForOrigin", origin=session.base, storageTypes="indexeddb")


def two_tabs(session):
    """A second tab says the game is open in another tab and writes nothing; once the
    first is closed it starts, and both tabs' saves are kept."""
    problems = []
    fresh_storage(session)
    a_page, a_id = open_page(session.port)
    b_page, b_id = open_page(session.port)
    try:
        a = load(a_page, session, "tab-a.txt")
        if not a.until(lambda: a.seen("scene ready: scene_mainmenu"), 120):
            return [f"tab A never reached the title: {a.why()}"]
        # An entry the first tab never saw, as another writer would leave it: a store
        # that wrote back the folder as the tab last saw it would delete it.
        eval_async(a_page, f"""new Promise(function (resolve, reject) {{
          var open = indexedDB.open({DATA_DB!r});
          open.onerror = function () {{ reject(String(open.error)); }};
          open.onsuccess = function () {{
            var db = open.result, tx = db.transaction(['FILE_DATA'], 'readwrite');
            tx.objectStore('FILE_DATA').put({{ timestamp: new Date(), mode: 33188,
              contents: new Uint8Array([111, 107, 10]) }}, {FOREIGN!r});
            tx.oncomplete = function () {{ db.close(); resolve(true); }};
            tx.onerror = function () {{ db.close(); reject(String(tx.error)); }};
          }};
        }})""")
        b = load(b_page, session, "tab-b.txt")
        b.until(lambda: b.seen("cubeclaw: the game is open in another tab") or b.seen("scene ready:"), 60, [a])
        notice = b_page.eval("document.getElementById('notice-text').textContent")
        if b.seen("scene ready:") or "open in another tab" not in (notice or ""):
            problems.append(f"the second tab started the game beside the first (it says {notice!r})")
        to_exit(a, "tab A", problems, [b])
        wait_stored(a_page, "tab A", problems)
        if b.seen("scene ready:"):
            problems.append("the second tab started while the first was open")
        close_page(session.port, a_id, a_page)
        a_id = None
        if to_exit(b, "tab B, once tab A was closed", problems):
            wait_stored(b_page, "tab B", problems)
            check = load(b_page, session, "tabs-check.txt")
            to_exit(check, "both slots saved", problems)
            paths = stored_paths(b_page)
            for slot in (1, 2):
                if f"{DATA_DB}/slot{slot}/world.dat" not in paths:
                    problems.append(f"slot {slot}'s world is not in the browser's storage")
            if FOREIGN not in paths:
                problems.append("a store deleted an entry its page never had")
            problems += check.errors
        problems += a.errors + b.errors
    finally:
        if a_id:
            close_page(session.port, a_id, a_page)
        close_page(session.port, b_id, b_page)
    return problems


def storage_lost(session):
    """The browser's storage is deleted in play: the next store fails (the connection
    is closed under it) and the save after it makes the storage anew with the whole
    folder, so a reload finds the slot."""
    problems = []
    fresh_storage(session)
    page = session.page
    w = load(page, session, "store-lost.txt", allowed=STORE_FAILURES)
    if not w.until(lambda: w.seen(MARK), 180):
        return [f"never got into play: {w.why()}"]
    page.call("Storage.clearDataForOrigin", origin=session.base, storageTypes="indexeddb")
    w.pump(0.1)
    if in_time(w, problems) and to_exit(w, "the save after the storage was deleted", problems):
        wait_stored(page, "the save after the storage was deleted", problems)
        check = load(page, session, "store-lost-check.txt")
        to_exit(check, "the slot after a reload", problems)
        problems += check.errors
    return problems + w.errors


def store_refused(session):
    """The browser's storage cannot be opened at all: Save and exit fails with the
    reason and stays in the game; once storing works again, Retry stores the save
    and leaves for the title, and a reload finds it."""
    problems = []
    fresh_storage(session)
    page = session.page
    w = load(page, session, "store-fail.txt", allowed=STORE_FAILURES)
    if not w.until(lambda: w.seen(MARK), 180):
        return [f"never got into play: {w.why()}"]
    # The storage deleted, then held at a later version than the game's by someone
    # else, so that the game's connection closes and no new one opens.
    page.call("Storage.clearDataForOrigin", origin=session.base, storageTypes="indexeddb")
    hold = f"""new Promise(function (resolve, reject) {{
      var open = indexedDB.open({DATA_DB!r}, 1000000);
      open.onsuccess = function () {{ window.cubeclawTestHolder = open.result; resolve(true); }};
      open.onerror = function () {{ reject(String(open.error)); }};
    }})"""
    for attempt in range(10):
        try:
            eval_async(page, hold)  # an open made while the deletion ends is aborted
            break
        except RuntimeError:
            if attempt == 9:
                raise
            time.sleep(0.1)
    w.pump(0.1)
    if not in_time(w, problems):
        return problems
    w.until(lambda: w.seen("screenshot written: /tmp/refused.png") or w.code is not None, 60)
    eval_async(page, f"""new Promise(function (resolve, reject) {{
      window.cubeclawTestHolder.close();
      var gone = indexedDB.deleteDatabase({DATA_DB!r});
      gone.onsuccess = function () {{ resolve(true); }};
      gone.onerror = function () {{ reject(String(gone.error)); }};
    }})""")
    if to_exit(w, "the refused save and its retry", problems):
        if not w.allowed_seen:
            problems.append("no store failed while the browser refused to store")
        wait_stored(page, "the retried save", problems)
        check = load(page, session, "store-fail-check.txt")
        to_exit(check, "the retried save after a reload", problems)
        problems += check.errors
    return problems + w.errors


def leave_in_play(session):
    """Leaving the page in play (here: going to another page, which hides it first)
    saves the slot: the next load finds the world as it was left."""
    problems = []
    fresh_storage(session)
    page = session.page
    w = load(page, session, "hide.txt")
    if not w.until(lambda: w.seen(MARK), 180):
        return [f"never got into play: {w.why()}"]
    w.pump(0.5)
    check = load(page, session, "hide-check.txt")
    to_exit(check, "the world after leaving the page in play", problems)
    return problems + w.errors + check.errors


def hidden_in_play(session):
    """Another tab brought in front of the game in play hides it: the slot is saved
    and stored at once, and play goes on once the game's tab is back."""
    problems = []
    fresh_storage(session)
    page = session.page
    w = load(page, session, "hide.txt")
    if not w.until(lambda: w.seen(MARK), 180):
        return [f"never got into play: {w.why()}"]
    # A page of the same site, to read the storage from.
    tab, tab_id = open_tab(session.port, f"{session.base}/manifest.webmanifest")
    try:
        deadline = time.time() + 10
        paths = []
        while time.time() < deadline and f"{DATA_DB}/slot3/world.dat" not in paths:
            w.pump(0.3)
            paths = stored_paths(tab)
        if page.eval("document.visibilityState") != "hidden":
            problems.append("the game's tab was not hidden by the tab in front of it")
        elif f"{DATA_DB}/slot3/world.dat" not in paths:
            problems.append("hiding the page in play stored no save of the slot")
    finally:
        close_page(session.port, tab_id, tab)
    page.call("Page.bringToFront")
    frames = page.eval("window.cubeclawFrames")
    w.pump(1.0)
    if not w.seen("autosave: slot 3 saved (the page was hidden)"):
        problems.append("the game did not say the hidden page's save was stored")
    if page.eval("window.cubeclawFrames") <= frames:
        problems.append("play did not go on once the tab was back")
    page.call("Page.navigate", url="about:blank")
    w.pump(0.3)
    return problems + w.errors


def exit_message(session):
    """The title's Exit ends with a message that the game is saved, and a button back
    to the title that works (a real click)."""
    problems = []
    page = session.page
    w = load(page, session, "exit.txt")
    w.until(lambda: w.code is not None, 120)
    if w.code is None:
        return [f"Exit did not end the game: {w.why()}"]
    deadline = time.time() + 15
    at = None
    while at is None and time.time() < deadline:
        w.pump(0.2)
        at = element_center(page, "#notice-back")
    text = page.eval("document.getElementById('notice-text').textContent") or ""
    if at is None or "saved" not in text:
        return problems + w.errors + [f"after Exit the page shows no saved message and way back (it says {text!r})"]
    back = Watch(page)
    click(page, at[0], at[1])
    if not back.until(lambda: back.seen("scene ready: scene_mainmenu"), 60):
        problems.append(f"the way back did not reach the title: {back.why()}")
    page.call("Page.navigate", url="about:blank")
    back.pump(0.3)
    return problems + w.errors + back.errors


def offline(session):
    """The page installs (its manifest is whole) and, once loaded, starts with the
    server gone."""
    problems = []
    page = session.page
    w = load(page, session, url=f"{session.base}/index.html")
    if not w.until(lambda: w.seen("scene ready: scene_mainmenu"), 60):
        return [f"the page never reached the title: {w.why()}"]
    manifest = page.call("Page.getAppManifest")
    if manifest.get("errors"):
        problems.append(f"the manifest has errors: {manifest['errors']}")
    # (ready never settles without a worker: give it 3 s; the page's socket waits 5.)
    if not eval_async(page, "Promise.race([navigator.serviceWorker.ready.then(function (r) { return !!r.active; }),"
                            " new Promise(function (r) { setTimeout(function () { r(false); }, 3000); })])"):
        problems.append("no service worker became active")
    installable = page.call("Page.getInstallabilityErrors").get("installabilityErrors", [])
    kept = eval_async(page, "caches.keys()")
    if not any(k.startswith("cubeclaw-") for k in kept):
        problems.append(f"the service worker kept no copy of the page (caches: {kept})")
    session.stop_server()
    try:
        w2 = load(page, session, url=f"{session.base}/index.html")
        if not w2.until(lambda: w2.seen("scene ready: scene_mainmenu"), 60):
            problems.append(f"offline, the page did not start: {w2.why()}")
        page.call("Page.navigate", url="about:blank")
        w2.pump(0.3)
        problems += w2.errors
    finally:
        session.restart_server()
    if installable:
        problems.append(f"the page cannot be installed: {installable}")
    return problems + w.errors


def served_compressed(session):
    """web-serve.py sends the gzip copy, with the file's type, to a client that takes
    gzip, and the file itself to one that does not."""
    problems = []
    for name, kind in (("index.wasm", "application/wasm"), ("index.js", "text/javascript"),
                       ("index.html", "text/html")):
        with open(os.path.join(session.served, name), "rb") as f:
            body = f.read()
        for takes in ("gzip, deflate, br", None):
            req = urllib.request.Request(f"{session.base}/{name}", headers={"Accept-Encoding": takes} if takes else {})
            with urllib.request.urlopen(req) as r:
                got, coding, ctype = r.read(), r.headers.get("Content-Encoding"), r.headers.get("Content-Type", "")
            if not ctype.startswith(kind):
                problems.append(f"{name} went out as {ctype}, not {kind}")
            if takes and (coding != "gzip" or gzip.decompress(got) != body or len(got) >= len(body)):
                problems.append(f"{name} did not go out gzipped (Content-Encoding {coding}, {len(got)} bytes)")
            if not takes and (coding or got != body):
                problems.append(f"{name} went out encoded ({coding}) to a client that takes no gzip")
    return problems


# A pad as the browser's Gamepad API gives one ("standard" layout: Start is button 9),
# plugged in through the page's own gamepad events; headless Chromium has no pads.
FAKE_PAD = """(function () {
  var buttons = []; for (var i = 0; i < 17; i++) buttons.push({ pressed: false, touched: false, value: 0 });
  var pad = { id: 'Test Pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
              timestamp: performance.now(), axes: [0, 0, 0, 0], buttons: buttons };
  window.cubeclawTestPad = pad;
  Object.defineProperty(navigator, 'getGamepads', { configurable: true, value: function () { return [pad]; } });
  var ev = new Event('gamepadconnected');
  Object.defineProperty(ev, 'gamepad', { value: pad });
  window.dispatchEvent(ev);
})()"""


def press_pad(page, button, down):
    page.eval(f"(function (b) {{ var pad = window.cubeclawTestPad; pad.buttons[b].pressed = {str(down).lower()};"
              f" pad.buttons[b].value = {1 if down else 0}; pad.timestamp = performance.now(); }})({button})")


def gamepad(session):
    """A pad plugged in during play is the game's (SDL's browser gamepad support), and
    its Start opens the pause window. What a real pad's driver and the browser's
    pad permission do cannot be reached headless."""
    fresh_storage(session)
    page = session.page
    w = load(page, session, "gamepad.txt")
    if not w.until(lambda: w.seen(MARK), 180):
        return [f"never got into play: {w.why()}"]
    page.eval(FAKE_PAD)
    w.pump(0.5)
    press_pad(page, 9, True)
    w.pump(0.5)
    press_pad(page, 9, False)
    problems = []
    to_exit(w, "the pad's Start in play", problems)
    return problems + w.errors


SCENARIOS = [
    ("served compressed", served_compressed),
    ("two tabs", two_tabs),
    ("storage lost in play", storage_lost),
    ("storage refused in play", store_refused),
    ("page hidden in play", hidden_in_play),
    ("page left in play", leave_in_play),
    ("title Exit", exit_message),
    ("offline start", offline),
    ("gamepad", gamepad),
]
