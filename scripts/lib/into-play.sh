# Sourced by the command-line tests and the tools that drive the game by script:
# the clicks of a new game from the title into play.

# into_play_by_clicks SLOT: script lines from the title into play in SLOT, a slot
# never played, by clicking the widgets by name: the opening story, the advert, the
# forest, Start. With the kit's seed 7 the player then wakes at 65 17.52 40 facing +z.
into_play_by_clicks() {
    cat <<EOF
frames 3
expect scene scene_mainmenu
click Start
frames 2
expect scene scene_new_load
click Slot$1
frames 2
click Start
frames 2
expect scene scene_event_op
click StoryClick
frames 2
click StoryClick
frames 2
click StoryClick
frames 2
click StoryClick
frames 3
expect scene scene_map_select
# an advert takes no press in its first half second
frames 35
click btnAdClose
frames 2
click eriaB
frames 2
click Start
frames 3
expect scene scene_game
expect state GAMEPLAY
frames 30
EOF
}
