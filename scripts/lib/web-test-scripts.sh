# Sourced by scripts/web.sh: the automation scripts of the browser test, the same
# language the desktop's command-line tests speak.
. "$(dirname "${BASH_SOURCE[0]}")/into-play.sh"

# web_test_scripts DIR: writes the scripts into DIR.
# new: a new slot from the title into play, the ground cell under the crosshair
#   broken by the claws, then Save and exit.
# reload: a fresh page load finds slot 2 (as the recent one) and the broken cell.
# phone: on the phone-sized touch screen, a tap (the test's, through the browser)
#   turns the on-screen controls on, and a new slot is saved there too.
# The saving scenarios' (scripts/lib/web_saving.py), where a screenshot of
# /tmp/broken.png marks the moment the test acts on the page:
# tab-a, tab-b: slot 1 and slot 2 played and saved, each in its own tab.
# tabs-check: both slots saved.
# store-lost: the ground cell broken in slot 1, then Save and exit after the
#   browser's storage was deleted: the save still lands, in storage made anew.
# store-fail: the same in slot 2 while the browser refuses to store anything: the
#   save fails with the reason and stays (/tmp/refused.png marks it); once storing
#   works again, Retry stores it and leaves for the title.
# hide: the ground cell broken in slot 3, then play on until the page is left.
# NAME-check: a fresh page load finds the slot saved with the cell broken.
# exit: the title's Exit.
# gamepad: a pad plugged in during play, its Start pressed.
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
  web_saving_scripts "$dir"
  web_gamepad_script "$dir"
  web_together_scripts "$dir"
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

# break_ground_cell: script lines that break the ground cell in front of the player
# (where seed 7 wakes them) with the claws.
break_ground_cell() {
  cat <<EOF
teleport 64 17.52 40
look 0 45
frames 5
expect block 64 17 42 1
mouse 0 down
wait 8
mouse 0 up
wait 1
expect block 64 17 42 0
EOF
}

# load_slot_check SLOT [COUNT]: from the title into SLOT, which must load saved
# (COUNT times, 1 by default) with the ground cell broken.
load_slot_check() {
  cat <<EOF
frames 3
expect scene scene_mainmenu
expect setting $1_saveCount ${2:-1}
click Start
frames 2
expect scene scene_new_load
click Slot$1
frames 2
click Start
frames 3
expect scene scene_game
expect log slot$1/world.dat: loaded
frames 5
expect block 64 17 42 0
EOF
}

web_saving_scripts() {
  local dir="$1" slot name
  for slot in 1 2; do
    name=a; [ "$slot" = 2 ] && name=b
    cat >"$dir/tab-$name.txt" <<EOF
$(into_play_by_clicks "$slot")
$(break_ground_cell)
click btnPause
frames 2
click SaveExit
wait 2
expect scene scene_mainmenu
EOF
  done
  cat >"$dir/tabs-check.txt" <<EOF
frames 3
expect scene scene_mainmenu
expect setting 1_saveCount 1
expect setting 2_saveCount 1
EOF
  cat >"$dir/store-lost.txt" <<EOF
$(into_play_by_clicks 1)
$(break_ground_cell)
screenshot /tmp/broken.png
wait 5
click btnPause
frames 2
click SaveExit
wait 2
expect scene scene_mainmenu
EOF
  load_slot_check 1 >"$dir/store-lost-check.txt"
  cat >"$dir/store-fail.txt" <<EOF
$(into_play_by_clicks 2)
$(break_ground_cell)
screenshot /tmp/broken.png
wait 5
click btnPause
frames 2
click SaveExit
wait 2
expect scene scene_game
expect shown wndSaveFailed
expect log save failed: The browser did not keep it
screenshot /tmp/refused.png
wait 2
click btnSaveRetry
wait 2
expect scene scene_mainmenu
EOF
  # The refused save was written in the page and counted before the browser refused
  # it; the retry counts once more.
  load_slot_check 2 2 >"$dir/store-fail-check.txt"
  cat >"$dir/hide.txt" <<EOF
$(into_play_by_clicks 3)
$(break_ground_cell)
screenshot /tmp/broken.png
wait 600
EOF
  load_slot_check 3 >"$dir/hide-check.txt"
  cat >"$dir/exit.txt" <<EOF
frames 3
expect scene scene_mainmenu
click Exit
frames 5
EOF
}

# together: the page joined a host (?join=) as pia, beside the desktop's dana, who
#   stands on the spawn: the host puts pia 3 cells aside (67 16.52 42). From
#   /tmp/aim.png on it aims at the ground just ahead (67 16 43, dirt), which the test
#   breaks with a touch held on Attack, and the dirt dropped is pia's; then it sees
#   dana's stone, turns to dana and sees her body and name (/tmp/together.png, where
#   the test reads the same through the page's probe). At /tmp/restart.png the test
#   stops the host and starts it again: the page rides it out, and back in finds both
#   edits, its dirt, and dana.
web_together_scripts() {
  cat >"$1/together.txt" <<EOF
frames 3
expect scene scene_game
within 30 expect log play together: joined
expect log play together: dana is here
within 10 expect log player placed by the host
wait 1
expect near 67 16.52 42 0.3
expect block 67 16 43 1
expect block 64 18 40 0
look 0 60
wait 0.5
screenshot /tmp/aim.png
within 40 expect block 67 16 43 0
within 10 expect inventory 0 1 1
within 30 expect block 64 18 40 2
look 270 -10
within 5 expect player dana seen
wait 1
screenshot /tmp/together.png
wait 2
screenshot /tmp/restart.png
within 20 expect log play together: lost the connection to the host
within 30 expect log play together: back in the world of
expect block 67 16 43 0
expect block 64 18 40 2
expect inventory 0 1 1
within 10 expect player dana seen
wait 1
quit
EOF
  cat >"$1/together-refused.txt" <<EOF
frames 3
within 30 expect scene scene_mainmenu
expect log refused the player: "dana" is already playing
wait 1
screenshot /tmp/refused.png
wait 3
quit
EOF
}

# gamepad: into play in slot 1, where the test plugs in a pad (through the browser's
# gamepad events) and presses its Start: the pause window opens.
web_gamepad_script() {
  cat >"$1/gamepad.txt" <<EOF2
$(into_play_by_clicks 1)
screenshot /tmp/broken.png
wait 4
expect log gamepad connected: 
expect state CONFIG
EOF2
}
