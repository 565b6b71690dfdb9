#!/usr/bin/env bash
# Builds Release in build/release (or $CUBECLAW_RELEASE_BUILD) and prints the speed
# figures against their goals: the Google Benchmark medians of 5 repetitions, the
# play scene's frame rate and peak resident memory (--bench-frames 600), the time
# from launch to the title's first frame, and each scene change on the way from the
# title into play (the game logs "scene ready: NAME X ms"). Each row reads
# figure, value, goal, ok/over. A report, not a test: it fails only when a run fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${CUBECLAW_RELEASE_BUILD:-$root/build/release}"
source "$root/scripts/deps.sh"
cubeclaw_install_deps

echo "bench-report: build Release in $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target cubeclaw cubeclaw-bench >/dev/null

export SDL_VIDEODRIVER=offscreen
export ALSOFT_DRIVERS=null
work="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-bench-report.XXXXXX")"
trap 'rm -rf "$work"' EXIT

echo "bench-report: cubeclaw-bench, 5 repetitions"
"$build/cubeclaw-bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=json --benchmark_out="$work/bench.json" --benchmark_out_format=json >/dev/null

echo "bench-report: play scene, 600 frames"
"$build/cubeclaw" --headless --bench-frames 600 --seed 1 --data-dir "$work/bench-data" >"$work/frames.out" 2>/dev/null

# The clicks of a new game: title -> slots -> opening story -> area select -> play.
source "$root/scripts/lib/into-play.sh"
{ into_play_by_clicks 1; echo quit; } >"$work/flow.txt"

echo "bench-report: title to play"
python3 - "$build/cubeclaw" "$work" <<'PY'
import json, re, subprocess, sys, time

game, work = sys.argv[1], sys.argv[2]

# Launch to the title's first whole frame: the wall clock until the game logs it.
started = time.monotonic()
proc = subprocess.Popen([game, "--headless", "--fixed-dt", "0.02", "--seed", "1", "--data-dir", work + "/flow-data",
                         "--script", work + "/flow.txt"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
ready, startup, log = {}, None, []
for line in proc.stderr:
    log.append(line)
    m = re.search(r"scene ready: (\S+) ([0-9.]+) ms", line)
    if not m:
        continue
    ready.setdefault(m.group(1), float(m.group(2)) / 1000.0)
    if startup is None and m.group(1) == "scene_mainmenu":
        startup = time.monotonic() - started
if proc.wait() != 0:
    sys.stderr.write("".join(log[-20:]))
    sys.exit("bench-report: the flow script failed")

with open(work + "/bench.json") as f:
    medians = {b["run_name"]: b for b in json.load(f)["benchmarks"] if b.get("aggregate_name") == "median"}
to_seconds = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
def bench(name):
    b = medians.get(name)
    return None if b is None else b["real_time"] * to_seconds[b["time_unit"]]

frames = open(work + "/frames.out").read()
fps = re.search(r"fps ([0-9.]+)", frames)
rss = re.search(r"peak_rss ([0-9.]+) MB", frames)

def fmt_time(s):
    if s is None:
        return "missing"
    return f"{s * 1e6:.2f} us" if s < 1e-3 else f"{s * 1e3:.2f} ms" if s < 1.0 else f"{s:.2f} s"

rows = []  # figure, value, shown value, goal text, within goal
def at_most(figure, value, goal, strict=False):
    ok = value is not None and (value < goal if strict else value <= goal)
    rows.append((figure, fmt_time(value), ("< " if strict else "<= ") + fmt_time(goal), ok))

at_most("BM_WorldCreate", bench("BM_WorldCreate"), 1.5e-3)
at_most("BM_ChunkRebuildTypical", bench("BM_ChunkRebuildTypical"), 15e-6)
at_most("BM_ChunkRebuildWorst", bench("BM_ChunkRebuildWorst"), 300e-6)
at_most("BM_AllChunks", bench("BM_AllChunks"), 1.5e-3)
at_most("BM_EditToVisible", bench("BM_EditToVisible"), 1e-3)
# The world tool's stats on a sixty-fourth of the largest legal world: at these the
# largest one's meshing takes about 2 s at chunk 16 and 10 s at chunk 4.
at_most("BM_ChunkFaceCount/16", bench("BM_ChunkFaceCount/16"), 30e-3)
at_most("BM_ChunkFaceCount/4", bench("BM_ChunkFaceCount/4"), 150e-3)
fps_value = float(fps.group(1)) if fps else None
rows.append(("play scene frame rate (1280x720)", f"{fps_value:.1f} fps" if fps else "missing", ">= 60 fps",
             fps_value is not None and fps_value >= 60.0))
rss_value = float(rss.group(1)) if rss else None
rows.append(("peak resident memory (mostly Mesa)", f"{rss_value:.1f} MB" if rss else "missing", "< 150 MB",
             rss_value is not None and rss_value < 150.0))
at_most("start-up to the title's first frame", startup, 0.5, strict=True)
at_most("scene change: title -> slots", ready.get("scene_new_load"), 0.2, strict=True)
at_most("scene change: slots -> story", ready.get("scene_event_op"), 0.2, strict=True)
at_most("scene change: story -> area select", ready.get("scene_map_select"), 0.2, strict=True)
at_most("scene change: into play", ready.get("scene_game"), 0.3, strict=True)

width = max(len(r[0]) for r in rows)
print(f"{'figure':<{width}}  {'value':>12}  {'goal':>12}  result")
for figure, shown, goal, ok in rows:
    print(f"{figure:<{width}}  {shown:>12}  {goal:>12}  {'ok' if ok else 'over'}")
PY
