"""What scripts/crash-test and scripts/shared-store-test share: the game's processes, their input
scripts and events, the store as the game leaves it, and the ledger that every change of cash
and levels must keep.

The ledger follows the game's own rules: a run pays its score (saturating) and raises the record;
a speed level costs trunc(2 x (first price x speed)) in single precision and adds 0.2f; a power
level costs first price x power and adds 1; a completed video doubles a positive cash
(saturating), turns 0 into 1000 and leaves a negative cash alone. The first prices are read from
the game's content.
"""
import json
import math
import os
import sqlite3
import struct
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
INT_MAX = 2**31 - 1
INT_MIN = -2**31


def find_binary(requested, tool):
    for candidate in (requested, os.environ.get("SKYVOLLEY_BIN"),
                      ROOT / "build/release/app/skyvolley", ROOT / "build/debug/app/skyvolley"):
        if candidate and Path(candidate).is_file():
            return str(candidate)
    sys.exit(f"{tool}: no skyvolley binary; build one or pass --bin")


def f32(value):
    """value rounded to single precision, as the game holds a float."""
    return struct.unpack("f", struct.pack("f", value))[0]


def clamp(value):
    return max(INT_MIN, min(INT_MAX, value))


SPEED_STEP = f32(0.2)


def first_prices(content=ROOT / "content"):
    """The first speed and power prices the game scene gives its upgrade bar."""
    scene = json.loads((content / "scenes/game.json").read_text())
    found = []

    def walk(node):
        if isinstance(node, dict):
            if node.get("type") == "UpgradeManager":
                found.append((node.get("_firstShootingUpgradePrice", 200),
                              node.get("_firstPowerUpgradePrice", 75)))
            for value in node.values():
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)
    walk(scene)
    if len(found) != 1:
        sys.exit(f"store_ledger: expected one UpgradeManager in the game scene, found {len(found)}")
    return found[0]


def speed_price(first, speed):
    doubled = f32(2.0 * f32(first * speed))
    if math.isnan(doubled):
        return INT_MAX
    return clamp(math.trunc(doubled)) if math.isfinite(doubled) else (
        INT_MAX if doubled > 0 else INT_MIN)


def reward_of(cash):
    if cash > 0:
        return clamp(2 * cash) - cash
    return 1000 if cash == 0 else 0


# The game's input: taps by object name at frames (the boot card holds the menu for 3 s).
def shop_script(video, play=True):
    """Buys levels in the upgrade bar, watches (and claims) rewarded videos in the store when
    `video`, plays an idle run when `play`, and buys again in the bar that opens at its end."""
    steps = [{"frame": 190, "tap": "UpgradeButton"}]
    frame = 200
    for i in range(14):
        steps.append({"frame": frame, "tap": ("UpgradeSpeedButton", "UpgradePowerButton")[i % 2]})
        frame += 6
    steps.append({"frame": frame, "tap": "UpgradeCloseButton"})
    steps.append({"frame": frame + 10, "tap": "StoreButton"})
    if video:
        for at in range(frame + 40, frame + 220, 60):
            steps.append({"frame": at, "tap": "WatchVideoButton"})
        for at in range(frame + 40, frame + 900, 20):
            steps.append({"frame": at, "tap": "VideoClaimButton"})
    back = frame + 920
    steps.append({"frame": back, "tap": "StoreBackButton"})
    if play:
        steps.append({"frame": back + 20, "tap": "PlayButton"})
        # The bar opens by itself when the run ends (an idle player loses within 30 s).
        for i in range(30):
            steps.append({"frame": back + 1900 + 8 * i,
                          "tap": ("UpgradeSpeedButton", "UpgradePowerButton")[i % 2]})
    return steps, (back + 2200 if play else back + 40)


def write_script(path, video, play=True):
    steps, frames = shop_script(video, play)
    Path(path).write_text(json.dumps(steps))
    return frames


def start_autoplay(binary, data_dir, events, seed):
    return subprocess.Popen(
        [binary, "--headless", "--autoplay", "--seed", str(seed), "--data-dir", str(data_dir),
         "--events", str(events)],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def start_scripted(binary, data_dir, events, seed, script, frames):
    return subprocess.Popen(
        [binary, "--headless", "--script", str(script), "--frames", str(frames), "--seed",
         str(seed), "--data-dir", str(data_dir), "--events", str(events)],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


LEDGER_EVENTS = ("run_end", "upgrade", "ad_reward")


def ledger_events(events):
    """The run_end, upgrade and ad_reward events of an events file, in order; a line cut short
    by a kill is ignored."""
    out = []
    if not Path(events).exists():
        return out
    for line in Path(events).read_text(errors="replace").splitlines():
        try:
            event = json.loads(line)
        except json.JSONDecodeError:
            continue
        if event.get("event") in LEDGER_EVENTS:
            out.append(event)
    return out


def read_store(store):
    """(integrity, state) of the store, state being (cash, record, speed, power) read as the game
    reads them; a missing store is empty."""
    fresh = (0, 0, 1.0, 1)
    if not Path(store).exists():
        return "ok", fresh
    db = sqlite3.connect(f"file:{store}?mode=ro", uri=True)
    try:
        integrity = db.execute("PRAGMA integrity_check").fetchone()[0]
        if not db.execute("SELECT 1 FROM sqlite_master WHERE name = 'prefs'").fetchone():
            # Killed before the first table: only an empty database is the game's fresh store.
            pages = db.execute("PRAGMA page_count").fetchone()[0]
            return (integrity if pages == 0 else "a database without the prefs table"), fresh
        rows = {key: (kind, value)
                for key, kind, value in db.execute("SELECT key, type, value FROM prefs")}

        def get(key, kind, default):
            found = rows.get(key)
            return found[1] if found and found[0] == kind else default
        return integrity, (get("cash", "int", 0), get("record", "int", 0),
                           f32(get("shootingLevel", "float", 1.0)), get("powerLevel", "int", 1))
    finally:
        db.close()


def journal_size(store):
    """Bytes in the store's write-ahead log: every commit adds to it."""
    try:
        return os.stat(f"{store}-wal").st_size
    except FileNotFoundError:
        return 0


class Ledger:
    """The store's state as the logged events say it must be, one event at a time."""

    def __init__(self, state, prices):
        self.cash, self.record, self.speed, self.power = state
        self.first_speed, self.first_power = prices

    def state(self):
        return (self.cash, self.record, self.speed, self.power)

    def speed_price(self):
        return speed_price(self.first_speed, self.speed)

    def power_price(self):
        return clamp(self.first_power * self.power)

    def apply(self, event):
        """Applies a logged event; returns what in it disagrees with the ledger, or None."""
        kind = event["event"]
        if kind == "run_end":
            score = event["score"]
            self.cash = clamp(self.cash + score)
            self.record = max(self.record, score)
            logged = (event["cash"], event["record"])
            return None if logged == (self.cash, self.record) else (
                f"run_end of {score} logged cash, record {logged}, the ledger "
                f"{(self.cash, self.record)}")
        if kind == "upgrade":
            speed = event["kind"] == "speed"
            price = self.speed_price() if speed else self.power_price()
            if event["price"] != price or self.cash < price:
                return (f"a {event['kind']} level charged {event['price']} with cash {self.cash}; "
                        f"the ledger prices it {price}")
            self.cash = clamp(self.cash - price)
            if speed:
                self.speed = f32(self.speed + SPEED_STEP)
                level_ok = f32(event["level"]) == self.speed
            else:
                self.power = clamp(self.power + 1)
                level_ok = event["level"] == self.power
            if not level_ok or event["cash"] != self.cash:
                return (f"a {event['kind']} level logged level {event['level']}, cash "
                        f"{event['cash']}; the ledger {self.speed if speed else self.power}, "
                        f"{self.cash}")
            return None
        if kind == "ad_reward":
            added = reward_of(self.cash)
            if event.get("reward") != added or event["cash"] != self.cash + added:
                return (f"a reward logged +{event.get('reward')} to {event['cash']}; the ledger "
                        f"+{added} to {self.cash + added}")
            self.cash += added
            return None
        return f"not a ledger event: {kind}"

    def one_unlogged(self, state, shop):
        """The change the store holds beyond the ledger when a kill fell between a commit and its
        log line (one change at most: a game makes them one at a time), or None if `state` is
        no such single change. A run pays some score s: the record becomes max(record, s)."""
        cash, record, speed, power = state
        if (speed, power) == (self.speed, self.power) and cash >= self.cash:
            if record > self.record and cash == clamp(self.cash + record):
                return "run paid"
            if record == self.record and cash - self.cash <= self.record:
                return "run paid"
        if not shop:
            return None
        candidates = {}
        price = self.speed_price()
        if self.cash >= price:
            candidates["speed bought"] = (clamp(self.cash - price), self.record,
                                          f32(self.speed + SPEED_STEP), self.power)
        price = self.power_price()
        if self.cash >= price:
            candidates["power bought"] = (clamp(self.cash - price), self.record, self.speed,
                                          clamp(self.power + 1))
        candidates["reward"] = (self.cash + reward_of(self.cash), self.record, self.speed,
                                self.power)
        for name, candidate in candidates.items():
            if candidate == state and candidate != self.state():
                return name
        return None

    def adopt(self, state):
        self.cash, self.record, self.speed, self.power = state


def difference(state, expected):
    """How far the store is from the ledger, field by field; all zero when exact."""
    return tuple(a - b for a, b in zip(state, expected))
