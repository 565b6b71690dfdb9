# The set-up of a play-together script whose host runs on loopback, sourced as
#   . "$(dirname "$0")/lib/net_loopback.sh" NAME "$2"
# with NAME naming its scratch folder and $2 the game (cubeclaw; the host and the bot
# are built beside it). Sets GAME, BIN and WORK, stops a host left running and
# removes the scratch folder on exit, and brings in kit.sh and net_kit.sh with the
# headless game's environment.
GAME="$2"
BIN="$(dirname "$2")"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/cubeclaw-$1.XXXXXX")"
HOST_PID=""
trap '[ -n "$HOST_PID" ] && signal_job KILL "$HOST_PID"; rm -rf "$WORK"' EXIT
. "$(dirname "${BASH_SOURCE[0]}")/kit.sh"
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null MESA_SHADER_CACHE_DISABLE=true
. "$(dirname "${BASH_SOURCE[0]}")/net_kit.sh"
