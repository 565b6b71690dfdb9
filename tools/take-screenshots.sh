#!/usr/bin/env bash
# Takes the README's screenshots of every scene with an automation script, headless.
# Usage: tools/take-screenshots.sh [path/to/cubeclaw]   (default build/release/cubeclaw)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/release/cubeclaw}"
out="$root/docs/screenshots"
work="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-shots.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
cat >"$work/shots.txt" <<EOS
frames 5
screenshot $out/title.png
click btnPlayTogether
frames 2
click txtJoinAddress
type 192.168.1.20:41000
click txtJoinName
type alice
frames 2
screenshot $out/play-together-window.png
click btnPlayTogetherBack
frames 2
click Start
frames 3
click Slot1
frames 2
click Start
frames 3
screenshot $out/story.png
click StoryClick
frames 2
click StoryClick
frames 2
click StoryClick
frames 2
click StoryClick
frames 3
click btnAdClose
frames 2
screenshot $out/area-select.png
click eriaA
frames 2
click Start
frames 40
look 30 15
frames 20
screenshot $out/play.png
key I tap
frames 3
screenshot $out/inventory.png
key I tap
frames 3
key Escape tap
frames 3
screenshot $out/pause.png
click btnMenuResume
frames 3
click btnPause
frames 3
screenshot $out/config.png
click btnControls
frames 3
screenshot $out/controls.png
click btnControlsBack
frames 2
click btnDisplay
frames 3
screenshot $out/display.png
click btnDisplayBack
frames 2
click Resume
frames 3
teleport 15 12.6 20.5
look 0 5
frames 30
screenshot $out/boss.png
click btnPause
frames 3
click SaveExit
frames 5
click btnAdClose
frames 2
click Start
frames 3
screenshot $out/slots.png
click Delete
frames 3
screenshot $out/message-box.png
click btnDeleteCancel
frames 2
EOS
"$game" --headless --fixed-dt 0.02 --seed 3 --width 640 --height 360 --data-dir "$work/data" --script "$work/shots.txt"
for scene in scene_ending scene_credit; do
    printf 'frames 10\nscreenshot %s/%s.png\n' "$out" "${scene#scene_}" >"$work/$scene.txt"
    "$game" --headless --fixed-dt 0.02 --width 640 --height 360 --data-dir "$work/data" --scene "$scene" --script "$work/$scene.txt"
done
ls -l "$out"
