#!/usr/bin/env bash
# What `build.sh run` does once the tree is built, from the folder it is run
# in (the tree's root): plays the player program of build/ headless.
#
#   run_player.sh            a fresh install played on the default bundle from
#                            boot through the first gate (Content/Touches/
#                            first-gate.txt): every third frame of 384x512
#                            written to build/frames with the log and the sound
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

# A fresh install, offline, on a small screen of the game's 3:4: boot, story,
# hero choice, levels 1 to 11 with the store, the settings, the gate and a
# busted level replayed, and the map after the last win. The run's length is
# the file's own ("# Played for N frames.").
touches=Content/Touches/first-gate.txt
frames_run=$(sed -n 's/^# Played for \([0-9]*\) frames\..*/\1/p' "$touches")
every=3
fresh_home 384 512
frames=build/frames
rm -rf "$frames" && mkdir -p "$frames"
echo "build.sh: playing $frames_run frames, every third written to $frames/frame-NNNNN.png, the log to $frames/player.log and the sound to $frames/sound.wav"
"$player" --data build/Bundle --frames "$frames_run" --write-frames "$frames" --write-frames-every "$every" \
  --touches "$touches" --log "$frames/player.log" --write-audio "$frames/sound.wav"
echo "build.sh: frames in $PWD/$frames, log $PWD/$frames/player.log, sound $PWD/$frames/sound.wav"
