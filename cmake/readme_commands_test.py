#!/usr/bin/env python3
"""Runs every command README.md gives and checks what the README says of it.

    readme_commands_test.py SOURCE BUILD PLAYER

Each command of the README's code blocks must have an entry in COMMANDS below,
and each entry a command in the README, so that neither drifts from the
other. `build.sh run` commands run what `build.sh run` runs once the tree is
built (cmake/run_player.sh) in a scratch tree whose build/ holds this build's
bundles and a stand-in for the player program that hands on to the real one,
capping --frames so that long runs stay short; one full run of the classroom
command, without its frames, checks how the level ends. `build.sh test` is
what CI runs and is not run here.
"""

import os
import re
import shutil
import stat
import struct
import subprocess
import sys
import wave

SOURCE, BUILD, PLAYER = sys.argv[1:4]
SCRATCH = os.path.join(BUILD, "readme-commands")
CLASSROOM = ("./build.sh run --data build/BundleClassroom --touches Content/Touches/FirstLevel.txt"
             " --frames 900 --write-frames build/classroom --write-audio build/classroom.wav")

failures = []


def fail(command, message):
    failures.append(f"{command}: {message}")


def readme_commands():
    """The commands of the README's code blocks, without their comments."""
    commands, fenced = [], False
    with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as readme:
        for line in readme:
            if line.startswith("```"):
                fenced = not fenced
                continue
            if not (fenced or line.startswith("    ")):
                continue
            text = line.split(" #")[0].strip()
            if text.startswith(("./build.sh", "build/Classes/player")):
                commands.append(re.sub(r"\s+", " ", text))
    return commands


# The stand-in player: caps --frames at README_TEST_FRAMES and, with
# README_TEST_NO_OUTPUT, drops the frame and sound files, then becomes the
# real player.
STAND_IN = """#!/usr/bin/env python3
import os, sys
args, out, i = sys.argv[1:], [], 0
cap = int(os.environ.get("README_TEST_FRAMES", "0"))
while i < len(args):
    if args[i] == "--frames" and cap:
        out += ["--frames", str(min(int(args[i + 1]), cap))]
        i += 2
    elif args[i] in ("--write-frames", "--write-audio") and os.environ.get("README_TEST_NO_OUTPUT"):
        i += 2
    else:
        out.append(args[i])
        i += 1
os.execv(os.environ["README_TEST_PLAYER"], [os.environ["README_TEST_PLAYER"]] + out)
"""


def scratch_tree():
    """A fresh tree: Content/, this build's bundles and the stand-in player."""
    root = os.path.join(SCRATCH, "tree")
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(os.path.join(root, "build", "Classes"))
    os.symlink(os.path.join(SOURCE, "Content"), os.path.join(root, "Content"))
    for bundle in ("Bundle", "BundleClassroom"):
        os.symlink(os.path.join(BUILD, bundle), os.path.join(root, "build", bundle))
    stand_in = os.path.join(root, "build", "Classes", "player")
    with open(stand_in, "w") as f:
        f.write(STAND_IN)
    os.chmod(stand_in, os.stat(stand_in).st_mode | stat.S_IXUSR)
    return root


def run_build_sh_run(command, frames_cap, no_output=False):
    """Runs what `build.sh run ARGS` runs after its build, in a scratch tree."""
    root = scratch_tree()
    # The script picks the home; should it not, the player's fallback lands in
    # the scratch folder rather than in the user's home.
    env = {k: v for k, v in os.environ.items() if k != "RUVOV_HOME"}
    env.update(HOME=os.path.join(SCRATCH, "home"), README_TEST_PLAYER=PLAYER, README_TEST_FRAMES=str(frames_cap))
    if no_output:
        env["README_TEST_NO_OUTPUT"] = "1"
    args = command.split()[2:]
    done = subprocess.run([os.path.join(SOURCE, "cmake", "run_player.sh")] + args, cwd=root, env=env,
                          stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=600)
    if done.returncode != 0:
        fail(command, f"exited {done.returncode}\n{done.stdout[-3000:]}\n{done.stderr[-3000:]}")
    return root, done.stdout + done.stderr


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def check_frames(command, folder, count, size, every=1):
    names = sorted(n for n in os.listdir(folder) if n.startswith("frame-")) if os.path.isdir(folder) else []
    expected = [f"frame-{i:05d}.png" for i in range(0, count, every)]
    if names != expected:
        fail(command, f"{folder} holds {len(names)} frames ({names[:1]}..{names[-1:]}), not {count}")
        return
    for name in (expected[0], expected[-1]):
        if png_size(os.path.join(folder, name)) != size:
            fail(command, f"{name} is {png_size(os.path.join(folder, name))}, not {size}")


def check_sound(command, path):
    try:
        with wave.open(path) as sound:
            shape = (sound.getnchannels(), sound.getsampwidth(), sound.getframerate())
            if shape != (2, 2, 44100) or sound.getnframes() == 0:
                fail(command, f"{path} is {shape} with {sound.getnframes()} samples")
    except (OSError, wave.Error) as error:
        fail(command, f"{path} is no WAV file: {error}")


def check_text(command, text, lines, where):
    for line in lines:
        if line not in text:
            fail(command, f"{where} lacks '{line}'")


def read(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except OSError:
        return ""


def first_run(command):
    # 60 of the first-gate run's frames, every third written: the README's
    # frames, log, sound and home.
    root, console = run_build_sh_run(command, 60)
    frames = os.path.join(root, "build", "frames")
    check_frames(command, frames, 60, (384, 512), every=3)
    touches = read(os.path.join(SOURCE, "Content", "Touches", "first-gate.txt"))
    length = re.search(r"^# Played for (\d+) frames\.", touches, re.M)
    check_text(command, console, [f"build.sh: playing {length.group(1) if length else '?'} frames, every third written"
                                  " to build/frames/frame-NNNNN.png", "player: 60 frames", "build.sh: frames in "],
               "the console")
    check_text(command, read(os.path.join(frames, "player.log")),
               ["Requesting Resolution: 384x512", "player: 60 frames"], "build/frames/player.log")
    check_sound(command, os.path.join(frames, "sound.wav"))
    check_text(command, read(os.path.join(root, "build", "run-home", "device.json")),
               ['"reachabilityFlags": 0'], "build/run-home/device.json")


def classroom(command):
    # 10 frames written at the size the README names, then the whole run
    # without its frames: it stops by itself and the held touch wins.
    root, _ = run_build_sh_run(command, 10)
    check_frames(command, os.path.join(root, "build", "classroom"), 10, (1536, 2048))
    check_sound(command, os.path.join(root, "build", "classroom.wav"))
    root, console = run_build_sh_run(command, 0, no_output=True)
    check_text(command, console, ["Requesting Resolution: 1536x2048", "SceneBuilder level1",
                                  "Flurry event:Levels_End_Status_Part_1(1,Level_Pass_A+", "player: 900 frames"],
               "the console")
    if not os.path.isfile(os.path.join(root, "build", "run-home", "Documents", "Levels.dat")):
        fail(command, "saved no Documents/Levels.dat in build/run-home")


def player_help(command):
    # The README's options table names exactly the options --help lists.
    done = subprocess.run([PLAYER, "--help"], capture_output=True, text=True, timeout=30)
    if done.returncode != 0:
        fail(command, f"exited {done.returncode}")
    listed = set(re.findall(r"^  (--[a-z-]+)", done.stdout, re.M))
    tabled = set(re.findall(r"^\| `(--[a-z-]+)", read(os.path.join(SOURCE, "README.md")), re.M))
    if not listed or listed != tabled:
        fail(command, f"--help lists {sorted(listed)}, the README's table {sorted(tabled)}")


def build_cost(command):
    done = subprocess.run([sys.executable, os.path.join(SOURCE, "cmake", "build_cost.py"), BUILD],
                          capture_output=True, text=True, timeout=60)
    if done.returncode != 0 or not done.stdout.strip():
        fail(command, f"exited {done.returncode}: {done.stderr[-2000:]}")


def ci_runs_build_sh_test(command):
    # CI runs exactly this command.
    lines = [l.strip() for l in read(os.path.join(SOURCE, ".ci", "run")).splitlines()]
    if "exec ./build.sh test" not in lines:
        fail(command, ".ci/run does not run it")


COMMANDS = {
    "./build.sh run": first_run,
    "./build.sh test": ci_runs_build_sh_test,
    CLASSROOM: classroom,
    "build/Classes/player --help": player_help,
    "./build.sh cost": build_cost,
}


def main():
    os.makedirs(SCRATCH, exist_ok=True)
    given = readme_commands()
    for command in given:
        if command not in COMMANDS:
            fail(command, "the README gives this command and no check here runs it")
    for command, check in COMMANDS.items():
        if command not in given:
            fail(command, "checked here but no longer in the README")
        else:
            check(command)
    for failure in failures:
        print("FAILED", failure)
    if failures:
        return 1
    shutil.rmtree(SCRATCH, ignore_errors=True)
    print(f"{len(COMMANDS)} README commands do what the README says")
    return 0


if __name__ == "__main__":
    sys.exit(main())
