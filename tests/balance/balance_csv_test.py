#!/usr/bin/env python3
"""scripts/balance on a tiny case (2 seeds, 1 strategy): the CSV it writes is read back and holds
one row per seed with every column and a sane cause of the end."""
import csv
import subprocess
import sys
import tempfile
from pathlib import Path

script, build = Path(sys.argv[1]), Path(sys.argv[2])
COLUMNS = ["seed", "strategy", "speed_level", "power_level", "seconds", "score", "rows",
           "pickups", "end"]
LIMIT = 30.0

with tempfile.TemporaryDirectory() as out:
    subprocess.run([sys.executable, str(script), "--build", str(build), "--seeds", "2",
                    "--strategies", "idle", "--levels", "1.5:2", "--max-seconds", str(LIMIT),
                    "--jobs", "2", "--out", out, "--no-plots"], check=True)
    with open(Path(out) / "runs.csv", newline="") as f:
        reader = csv.DictReader(f)
        assert reader.fieldnames == COLUMNS, reader.fieldnames
        rows = list(reader)

assert sorted(int(r["seed"]) for r in rows) == [1, 2], rows
for r in rows:
    assert r["strategy"] == "idle", r
    assert float(r["speed_level"]) == 1.5 and int(r["power_level"]) == 2, r
    seconds = float(r["seconds"])
    assert r["end"] in ("block", "limit"), r
    # A run that ended by itself did so within the limit; one stopped there ran to it.
    assert 0.0 < seconds <= LIMIT + 0.1 if r["end"] == "block" else abs(seconds - LIMIT) < 0.1, r
    assert int(r["rows"]) > 0 and int(r["score"]) > 0 and int(r["pickups"]) >= 0, r
print("balance csv: ok", rows)
