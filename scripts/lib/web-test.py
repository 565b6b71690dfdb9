#!/usr/bin/env python3
"""The browser test: headless Chromium (WebGL 2 through SwiftShader) loads the built
page from a server on 127.0.0.1 and plays it, driven over the DevTools protocol.

It runs the scripted runs given on the command line, then the scenarios of each
module of SCENARIO_MODULES (their SCENARIOS: (name, function(session)) pairs, the
function returning a list of failures, empty when it passed). Everything shares one
browser profile, so a later run finds in IndexedDB what an earlier one saved.
A run fails when its script fails, when the page logs any console error or throws,
or when it takes too long.

Usage: web-test.py SITE_DIR SCRIPTS_DIR OUT_DIR RUN...
where RUN is NAME:SCRIPT[:phone] (phone: an 844 x 390 touch screen at device scale 3).
Prints one line a run, and figures (load time to the title, frame rate) at the end."""
import importlib
import os
import shutil
import sys
import tempfile
import time

from web_cdp import Page, console_text, page_socket, prepare_page, screenshot, start_browser, start_server, tap

RUN_LIMIT_S = 600  # a run that has not ended by then has hung
GAME_ARGS = ["--fixed-dt", "0.02", "--seed", "7"]
# Modules of scenarios, beside this file, run in this order after the scripted runs.
SCENARIO_MODULES = [
    "web_saving",
    "web_together",
]


class Session:
    """What a scenario gets: the browser, the server and where things go."""

    def __init__(self, work, served, out_dir):
        self.work = work
        self.served = served
        self.out_dir = out_dir
        self.server, self.base = start_server(served)
        self.browser, self.port = start_browser(os.path.join(work, "profile"))
        self.page = prepare_page(Page(page_socket(self.port)))  # the first tab, kept open

    def game_url(self, script=None, args=()):
        """The page running automation script `script` (a file of the scripts folder)."""
        query = ([f"script-url=tests/{script}"] if script else []) + [f"arg={a}" for a in list(GAME_ARGS) + list(args)]
        return f"{self.base}/index.html?" + "&".join(query)

    def stop_server(self):
        self.server.terminate()
        self.server.wait(10)

    def restart_server(self):
        """The server again, on the same port (the same origin, so the same storage)."""
        self.server, base = start_server(self.served, int(self.base.rsplit(":", 1)[1]))
        assert base == self.base, f"the server came back on {base}, not {self.base}"

    def close(self):
        self.browser.terminate()
        self.server.terminate()
        self.browser.wait(10)
        self.server.wait(10)


def run(page, session, name, script, phone, out_dir):
    if phone:
        page.call("Emulation.setDeviceMetricsOverride", width=844, height=390, deviceScaleFactor=3, mobile=True)
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    else:
        page.call("Emulation.setDeviceMetricsOverride", width=1280, height=720, deviceScaleFactor=1, mobile=False)
        page.call("Emulation.setTouchEmulationEnabled", enabled=False)
    started = time.time()
    page.call("Page.navigate", url=session.game_url(script))
    log = []
    errors = []
    title_s = None
    code = None
    frames_at = None  # (time, frame count) once in play
    fps = None
    play_shot_at = None  # a picture of play, 2 s in (for the README)
    tap_at = None  # phone runs: a real tap of the touch screen, 1 s into play
    tapped_at = None
    while code is None and time.time() - started < RUN_LIMIT_S:
        for ev in page.poll(0.5):
            method = ev.get("method")
            if method == "Runtime.consoleAPICalled":
                text = console_text(ev)
                log.append(text)
                if ev["params"]["type"] in ("error", "assert"):
                    errors.append(text)
                if title_s is None and text.startswith("scene ready: scene_mainmenu"):
                    title_s = time.time() - started
                if frames_at is None and text.startswith("scene ready: scene_game"):
                    frames_at = (time.time(), page.eval("window.cubeclawFrames"))
                    play_shot_at = time.time() + 2
                    tap_at = time.time() + 1 if phone else None
                if tapped_at is not None and text.startswith("input: touch controls off") and \
                        time.time() - tapped_at < 1.5:
                    # A tap is touch only: a mouse copy of it would switch the controls off.
                    # (The script's own clicks come later, after its 3 s wait, and are
                    # the mouse.)
                    errors.append("a tap of the touch screen reached the game as the mouse")
                if text.startswith("cubeclaw: exited with code "):
                    code = int(text.rsplit(" ", 1)[1])
                    # Only a stretch of play long enough to say something.
                    if frames_at is not None and time.time() - frames_at[0] > 2:
                        frames = page.eval("window.cubeclawFrames") - frames_at[1]
                        fps = frames / max(1e-3, time.time() - frames_at[0])
            elif method == "Runtime.exceptionThrown":
                d = ev["params"]["exceptionDetails"]
                errors.append(d.get("exception", {}).get("description") or d.get("text", "exception"))
            elif method == "Log.entryAdded" and ev["params"]["entry"]["level"] == "error":
                entry = ev["params"]["entry"]
                errors.append(entry["text"] + (f" ({entry['url']})" if entry.get("url") else ""))
        if tap_at is not None and time.time() >= tap_at and code is None:
            tap(page, 600, 120)
            tap_at = None
            tapped_at = time.time()
        if play_shot_at is not None and time.time() >= play_shot_at and code is None:
            # At half the phone's device scale: a readable picture, a smaller file.
            clip = {"x": 0, "y": 0, "width": 844, "height": 390, "scale": 0.5} if phone else None
            screenshot(page, os.path.join(out_dir, f"{name}-play.png"), clip)
            play_shot_at = None
        if errors:
            break
    # Saves must have reached IndexedDB before the next load looks for them.
    stored_by = time.time() + 10
    while code == 0 and not page.eval("Module.cubeclawDataStored && Module.cubeclawDataStored()"):
        if time.time() > stored_by:
            errors.append("the data folder never finished storing")
            break
        time.sleep(0.1)
    screenshot(page, os.path.join(out_dir, f"{name}.png"))
    with open(os.path.join(out_dir, f"{name}.log"), "w") as f:
        f.write("\n".join(log) + "\n")
    ok = code == 0 and not errors
    why = "" if ok else ("; ".join(errors[:3]) if errors else
                         f"exit code {code}" if code is not None else "timed out")
    script_lines = [l for l in log if l.startswith("script:")]
    if script_lines and not ok:
        why += " (" + script_lines[-1] + ")"
    figures = ([f"title after {title_s:.2f} s"] if title_s is not None else []) + \
              ([f"{fps:.0f} fps in play"] if fps is not None else [])
    print(f"web-test: {name}: {'ok' if ok else 'FAIL: ' + why}" +
          (f" ({', '.join(figures)})" if figures else ""), flush=True)
    return ok


def main():
    site, scripts, out_dir = sys.argv[1:4]
    runs = [r.split(":") for r in sys.argv[4:]]
    os.makedirs(out_dir, exist_ok=True)
    work = tempfile.mkdtemp(prefix="cubeclaw-web-test.")
    served = os.path.join(work, "site")
    os.makedirs(served)
    for entry in os.listdir(site):
        os.symlink(os.path.join(os.path.abspath(site), entry), os.path.join(served, entry))
    os.symlink(os.path.abspath(scripts), os.path.join(served, "tests"))
    session = Session(work, served, out_dir)
    # While working on one: CUBECLAW_WEB_TEST_ONLY="two tabs,title Exit" runs only those.
    only = [n for n in os.environ.get("CUBECLAW_WEB_TEST_ONLY", "").split(",") if n]
    failed = 0
    try:
        for r in runs:
            ok = run(session.page, session, r[0], r[1], len(r) > 2 and r[2] == "phone", out_dir)
            failed += 0 if ok else 1
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        for module in SCENARIO_MODULES:
            for name, scenario in importlib.import_module(module).SCENARIOS:
                if only and name not in only:
                    continue
                started = time.time()
                try:
                    problems = scenario(session)
                except Exception as e:  # a scenario that broke is a failure, and the next one runs
                    problems = [f"{type(e).__name__}: {e}"]
                took = f"{time.time() - started:.1f} s"
                print(f"web-test: {name}: " + (f"ok ({took})" if not problems else
                      f"FAIL ({took}): " + "; ".join(problems[:4])), flush=True)
                failed += 1 if problems else 0
        # Phones and a laptop, driven by the browser's own input only.
        if not only or "devices" in only:
            failed += importlib.import_module("web_devices").run_all(session.page, session.base, out_dir)
    finally:
        session.close()
        shutil.rmtree(work, ignore_errors=True)
    print(f"web-test: {'all runs passed' if failed == 0 else f'{failed} run(s) failed'}; screenshots and logs in {out_dir}")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
