#!/usr/bin/env bash
# What `build.sh run` does once the tree is built, from the folder it is run
# in (the tree's root): plays the player program of build/ headless.
#
#   run_player.sh            the game's first run on the default bundle: 2250
#                            frames of 384x512 written to build/frames with the
#                            log and the sound
#   run_player.sh OPTIONS    the player with OPTIONS, on the default bundle
#                            unless --data names another, on the game's own
#                            1536x2048 screen
#
# Unless RUVOV_HOME names a home, each run starts from a fresh one,
# build/run-home, whose device profile fixes the calendar and keeps the
# network unreachable, so that a run repeats itself.
set -euo pipefail

player=./build/Classes/player

fresh_home() {
  local width="$1" height="$2"
  [[ -z "${RUVOV_HOME:-}" ]] || return 0
  export RUVOV_HOME="$PWD/build/run-home"
  rm -rf "$RUVOV_HOME" && mkdir -p "$RUVOV_HOME"
  printf '{"screenWidth": %d, "screenHeight": %d, "calendarTime": "2026-01-05T09:00:00Z", "reachabilityFlags": 0}\n' \
    "$width" "$height" > "$RUVOV_HOME/device.json"
}

if (($# > 0)); then
  fresh_home 1536 2048
  exec "$player" --data build/Bundle "$@"
fi

# The first run of a fresh install, offline, on a small screen of the game's
# 3:4: boot, loading screen, story, hero choice, level 1 won, the map, level 1
# again and the map.
fresh_home 384 512
frames=build/frames
rm -rf "$frames" && mkdir -p "$frames"
echo "build.sh: writing 2250 frames to $frames/frame-NNNNN.png, the log to $frames/player.log and the sound to $frames/sound.wav"
"$player" --data build/Bundle --frames 2250 --write-frames "$frames" --touches Content/Touches/first-run.txt \
  --log "$frames/player.log" --write-audio "$frames/sound.wav"
echo "build.sh: frames in $PWD/$frames, log $PWD/$frames/player.log, sound $PWD/$frames/sound.wav"
