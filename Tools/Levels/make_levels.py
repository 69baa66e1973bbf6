#!/usr/bin/env python3
"""Writes the game's level data (Content/StreamingAssets/Info.plist) from the
level table levels.tsv and the shared layers in defaults.json.

    make_levels.py CONTENT          write CONTENT/StreamingAssets/Info.plist
    make_levels.py --check CONTENT  fail when the committed file is not what the table makes

One row of the table is one level; a cell of "-" keeps what the level's
layers below it (Defaults / Global, Defaults / its classroom) give. The
columns:

  level      the level's number; rows run 1, 2, 3 ... without a gap
  room       reading, walking or third: the classroom (and its teacher)
  timer      the level's seconds
  tables     table:kind pairs, the hero's table as table:player
  chunks     copy chunks of every classmate; all but the last come calmly
             (in anger mode only the first), the last makes it angry of the level
  copy       seconds a chunk takes to copy
  bar        copies that fill the progress bar (its "fullCheatProg")
  look       seconds before the teacher's first look
  rest       the teacher's rest weights A/B/C/D (short to long rests)
  warn       seconds of warning before her beam opens
  mode       Normal, Anger, Chair, First or Angel
  principal  yes: the principal comes (walking and third rooms only)
  powerups   count:kind,kind... the power-ups the level offers (but those its
             room cannot show: "RoomsWithout" in defaults.json)
  unlock     the power-up kind the level unlocks
  coins      coins per copied chunk
"""
import json
import plistlib
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOMS = {"reading": "TeacherReadingClass", "walking": "TeacherWalkingClass", "third": "Classroom3"}
MODES = ("Normal", "Anger", "Chair", "First", "Angel")
PRINCIPAL_ROOMS = ("TeacherWalkingClass", "Classroom3")
# The store lists its panels in this order.
STORE_ORDER = ("teleport", "time", "ghost", "abduction", "candy")
COLUMNS = ("level", "room", "timer", "tables", "chunks", "copy", "bar", "look", "rest", "warn", "mode",
           "principal", "powerups", "unlock", "coins")


class TableError(Exception):
    pass


def read_rows(path):
    rows = []
    for number, line in enumerate(path.read_text().splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        cells = line.split("\t")
        if cells[0] == "level":
            if tuple(cells) != COLUMNS:
                raise TableError(f"{path}:{number}: the header must be {' '.join(COLUMNS)}")
            continue
        if len(cells) != len(COLUMNS):
            raise TableError(f"{path}:{number}: {len(cells)} cells, the table has {len(COLUMNS)} columns")
        row = dict(zip(COLUMNS, (cell.strip() for cell in cells)))
        row["line"] = f"{path}:{number}"
        rows.append(row)
    return rows


def number(row, column, kind=float):
    try:
        return kind(row[column])
    except ValueError:
        raise TableError(f"{row['line']}: {column} '{row[column]}' is not a number")


def parse_tables(row, kinds):
    tables = {}
    hero = False
    for pair in row["tables"].split():
        table, _, kind = pair.partition(":")
        if not table.isdigit() or not 1 <= int(table) <= 9:
            raise TableError(f"{row['line']}: table '{table}' is not a spot from 1 to 9")
        if table in tables:
            raise TableError(f"{row['line']}: table {table} is listed twice")
        if kind == "player":
            hero = True
        elif kind not in kinds:
            raise TableError(f"{row['line']}: '{kind}' is no classmate kind ({', '.join(sorted(kinds))})")
        tables[table] = kind
    if not hero:
        raise TableError(f"{row['line']}: no table for the hero (table:player)")
    # Tables in spot order: their looks follow that order.
    return {table: tables[table] for table in sorted(tables, key=int)}


def beam_with_warning(defaults, room, warning):
    """The room's beam types with another warning; none when it is the room's own."""
    beams = defaults[room]["TeacherView"]["beamTypes"]
    if all(beam["warningDelay"] == warning for beam in beams.values()):
        return None
    return {"beamTypes": {name: dict(beam, warningDelay=warning) for name, beam in beams.items()}}


def power_ups(row, catalogue, unlocked, without):
    count, _, kinds = row["powerups"].partition(":")
    names = [kind for kind in kinds.split(",") if kind and kind not in without]
    if not count.isdigit() or not names:
        raise TableError(f"{row['line']}: powerups '{row['powerups']}' is not count:kind,kind")
    for kind in names:
        if kind not in catalogue:
            raise TableError(f"{row['line']}: '{kind}' is no power-up kind ({', '.join(catalogue)})")
        if kind not in unlocked:
            raise TableError(f"{row['line']}: '{kind}' is offered before the level that unlocks it")
    return {"powerUpNumber": int(count),
            "powerUpProbability": {kind: 1 for kind in names},
            "powerUps": {kind: {"type": kind, "effectiveTime": catalogue[kind]["effectiveTime"],
                                "showTime": catalogue[kind]["showTime"], "maxPerLevel": 1} for kind in names}}


def level_entry(row, defaults, catalogue, unlocked):
    """The level's own dictionary: only what sets it apart from its layers."""
    room = ROOMS.get(row["room"])
    if room is None:
        raise TableError(f"{row['line']}: room '{row['room']}' is none of {', '.join(ROOMS)}")
    kinds = defaults["Global"]["Mates"]
    level = {"levelClassType": room, "levelTimer": number(row, "timer")}
    if level["levelTimer"] <= 0:
        raise TableError(f"{row['line']}: the timer must be above 0")
    teacher = {}
    if row["look"] != "-":
        teacher["notLookingFirstInterval"] = number(row, "look")
    if row["rest"] != "-":
        weights = row["rest"].split("/")
        if len(weights) != 4 or not all(w.isdigit() for w in weights):
            raise TableError(f"{row['line']}: rest '{row['rest']}' is not four weights A/B/C/D")
        for key, weight in zip("ABCD", weights):
            teacher[f"looking{key}Percentage"] = int(weight)
    if teacher:
        level["Teacher"] = teacher
    if row["warn"] != "-":
        view = beam_with_warning(defaults, room, number(row, "warn"))
        if view:
            level["TeacherView"] = view
    if row["principal"] == "yes":
        if room not in PRINCIPAL_ROOMS:
            raise TableError(f"{row['line']}: the {row['room']} room has no door for the principal")
        level["Principal"] = {"activePrincipal": True}
    elif row["principal"] != "-":
        raise TableError(f"{row['line']}: principal '{row['principal']}' is neither yes nor -")
    if row["mode"] != "-":
        if row["mode"] not in MODES:
            raise TableError(f"{row['line']}: mode '{row['mode']}' is none of {', '.join(MODES)}")
        level["GameMode"] = {"mode": row["mode"]}
    tables = parse_tables(row, kinds)
    mates = {}
    for kind in dict.fromkeys(kind for kind in tables.values() if kind != "player"):
        tuning = {}
        if row["chunks"] != "-":
            tuning["chunks"] = number(row, "chunks", int)
            # All but the last chunk come calmly; in anger mode, where every
            # classmate must be made angry, only the first.
            tuning["greenChunks"] = 1 if row["mode"] == "Anger" else tuning["chunks"] - 1
        if row["copy"] != "-":
            tuning["copyDuration"] = number(row, "copy")
        tuning = {key: value for key, value in tuning.items() if kinds[kind].get(key) != value}
        if tuning:
            mates[kind] = tuning
    if mates:
        level["Mates"] = mates
    level["Tables"] = {table: {"mateType": kind} for table, kind in tables.items()}
    if row["bar"] != "-":
        bar = number(row, "bar", int)
        if bar != defaults["Global"]["ProgressBar"]["1"]["fullCheatProg"]:
            level["ProgressBar"] = {"1": {"fullCheatProg": bar}}
    if row["powerups"] != "-":
        without = defaults["RoomsWithout"].get(room, [])
        level["PowerUpManagement"] = power_ups(row, catalogue, unlocked, without)
    if row["unlock"] != "-":
        level["unlockedPowerup"] = row["unlock"]
        level["unlockedPowerUpDesc"] = catalogue[row["unlock"]]["desc"]
    if row["coins"] != "-":
        level["Coins"] = {"coinsPerChunk": number(row, "coins", int)}
    return level


def store(catalogue, unlocks):
    entries = {}
    for kind in STORE_ORDER:
        entry = {"level": unlocks[kind]}
        for grade, (price, text, duration) in enumerate(catalogue[kind]["store"], 1):
            entry[f"price{grade}"] = price
            entry[f"description{grade}"] = text
            entry[f"duration{grade}"] = duration
        entries[kind] = entry
    return entries


def make_level_data(rows, defaults):
    catalogue = {kind: value for kind, value in defaults["PowerUps"].items() if kind != "_"}
    unlocks = {kind: 1 for kind, value in catalogue.items() if value.get("openFromLevel1")}
    levels = {}
    for expected, row in enumerate(rows, 1):
        if number(row, "level", int) != expected:
            raise TableError(f"{row['line']}: level {row['level']} where level {expected} comes")
        if row["unlock"] != "-":
            if row["unlock"] not in catalogue:
                raise TableError(f"{row['line']}: '{row['unlock']}' is no power-up kind")
            if row["unlock"] in unlocks:
                raise TableError(f"{row['line']}: '{row['unlock']}' is unlocked twice")
            unlocks[row["unlock"]] = expected
        levels[f"level{expected}"] = level_entry(row, defaults, catalogue, unlocks)
    missing = [kind for kind in STORE_ORDER if kind not in unlocks]
    if missing:
        raise TableError(f"no level unlocks {', '.join(missing)}")
    global_layer = dict(defaults["Global"])
    global_layer["PowerUpManagement"] = {"powerUpStore": store(catalogue, unlocks)}
    data = {"levelNames": list(levels)}
    data.update(levels)
    data["StoreData"] = defaults["StoreData"]
    data["Defaults"] = {"Global": global_layer, **{room: defaults[room] for room in ROOMS.values()}}
    return data


def render():
    defaults = json.loads((HERE / "defaults.json").read_text())
    rows = read_rows(HERE / "levels.tsv")
    return plistlib.dumps(make_level_data(rows, defaults), sort_keys=False)


def main(argv):
    check = "--check" in argv
    paths = [arg for arg in argv if arg != "--check"]
    if len(paths) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    target = Path(paths[0]) / "StreamingAssets" / "Info.plist"
    try:
        text = render()
    except TableError as error:
        print(f"make_levels.py: {error}", file=sys.stderr)
        return 1
    if check:
        if not target.exists() or target.read_bytes() != text:
            print(f"{target} is not what Tools/Levels/levels.tsv makes: run Tools/Levels/make_levels.py "
                  f"{paths[0]} and commit the result", file=sys.stderr)
            return 1
        return 0
    # Written every time, so that the build sees the file newer than the table.
    target.write_bytes(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
