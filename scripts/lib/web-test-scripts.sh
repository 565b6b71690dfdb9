# Sourced by scripts/web.sh: the automation scripts of the browser test, the same
# language the desktop's command-line tests speak.
. "$(dirname "${BASH_SOURCE[0]}")/into-play.sh"

# web_test_scripts DIR: writes the scripts into DIR.
# new: a new slot from the title into play, the ground cell under the crosshair
#   broken by the claws, then Save and exit.
# reload: a fresh page load finds slot 2 (as the recent one) and the broken cell.
# phone: on the phone-sized touch screen, a tap (the test's, through the browser)
#   turns the on-screen controls on, and a new slot is saved there too.
web_test_scripts() {
  local dir="$1"
  mkdir -p "$dir"
  cat >"$dir/new.txt" <<EOF
$(into_play_by_clicks 2)
expect log save slot 2: new world
teleport 64 17.52 40
look 0 45
frames 5
expect block 64 17 42 1
mouse 0 down
wait 8
mouse 0 up
wait 1
expect block 64 17 42 0
click btnPause
frames 2
click SaveExit
frames 3
expect scene scene_mainmenu
expect log slot2/world.dat: saved
EOF
  cat >"$dir/reload.txt" <<EOF
frames 3
expect scene scene_mainmenu
expect setting _RecentSaveDataIndex 2
expect setting 2_saveCount 1
click Start
frames 2
expect scene scene_new_load
click Start
frames 3
expect scene scene_game
expect log slot2/world.dat: loaded
frames 5
expect block 64 17 42 0
EOF
  cat >"$dir/phone.txt" <<EOF
$(into_play_by_clicks 3)
# the browser test taps the screen (600, 120) for real 1 s into play
wait 3
expect log input: touch controls on
# the pointer's "II" button is hidden in touch play; P opens the same window
key P tap
frames 2
click SaveExit
frames 3
expect scene scene_mainmenu
expect log slot3/world.dat: saved
EOF
}
