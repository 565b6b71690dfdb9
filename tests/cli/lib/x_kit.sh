# Shared by the scripts that drive the game through a real X server (sourced after
# kit.sh): x_start starts Xvfb on a display number it picks itself, sets DISPLAY and
# XVFB (its pid, for the script's exit trap); Xvfb and xdotool are required
# (scripts/deps.sh installs them), so a machine without them fails the test.
x_start() {
    for tool in Xvfb:xvfb xdotool:xdotool; do
        command -v "${tool%%:*}" >/dev/null 2>&1 || { fail "no ${tool%%:*}; install ${tool#*:} (scripts/deps.sh)"; return 1; }
    done
    Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
    XVFB=$!
    for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
    [ -s "$WORK/display" ] || { fail "Xvfb did not start"; return 1; }
    export DISPLAY=":$(cat "$WORK/display")"
}
