#!/usr/bin/env python3
"""Kills headless runs of the app while they paint and checks that no completed fill is lost.

A fill is complete once its undo snapshot is on the disk. After each kill the data folder is
read as the killed run left it: the newest snapshot step, and the step the owner file says the
saved progress shows. A new launch (which only starts and quits) must then leave the picture's
progress holding that newest step: the snapshot itself when it was the later one, or a saved
progress file otherwise.

    tools/kill_campaign.py build/vintaro --random 500 --points 200 [--seed 1]

Random kills come at a random moment of a run that fills, pauses, undoes and leaves the paint
screen; kills at points come the moment the k-th snapshot (k = 1, 2, ...) appears. Not run by
CI: it takes minutes.
"""

import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

OWNER = "UndoOwner"


def session_script(rng, picture):
    lines = ["frames 30", f"open {picture}", "wait 0.5"]
    for _ in range(rng.randint(12, 40)):
        roll = rng.random()
        if roll < 0.7:
            lines.append(f"click Pen{rng.randint(0, 11)}")
            lines.append(f"tap {rng.randint(60, 480)} {rng.randint(260, 700)}")
            lines.append(f"wait {rng.choice([0.02, 0.05, 0.1, 0.3])}")
        elif roll < 0.8:
            lines += ["pause", "resume", "frames 2"]
        elif roll < 0.9:
            lines += ["key ctrl+z", "wait 0.3"]
        else:
            lines += ["key back", "wait 1.5", "click PaintsBoxes0", "wait 0.5",
                      "click ContinueProgress", "wait 0.5"]
    lines += ["wait 5", "quit"]
    return "\n".join(lines) + "\n"


def newest_step(files):
    undo = os.path.join(files, "Undo")
    steps = []
    for name in os.listdir(undo) if os.path.isdir(undo) else []:
        if name.startswith("Photo") and name.endswith(".png") and name[5:-4].isdigit():
            steps.append(int(name[5:-4]))
    return max(steps, default=0)


def read_owner(files):
    try:
        with open(os.path.join(files, OWNER)) as f:
            n, saved = f.read().split()
            return int(n), int(saved)
    except (OSError, ValueError):
        return None


def read(path):
    with open(path, "rb") as f:
        return f.read()


def one_run(binary, rng, data, at_point):
    files = os.path.join(data, "files")
    script = os.path.join(data, "script.txt")
    with open(script, "w") as f:
        f.write(session_script(rng, 0))
    run = subprocess.Popen([binary, "--headless", "--data", data, "--script", script],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if at_point:
        target = os.path.join(files, "Undo", f"Photo{at_point}.png")
        until = time.monotonic() + 20
        while not os.path.exists(target) and run.poll() is None and time.monotonic() < until:
            time.sleep(0.0005)
    else:
        time.sleep(rng.uniform(0.05, 1.0))
    if run.poll() is not None:
        return "ended before the kill"
    run.send_signal(signal.SIGKILL)
    run.wait()
    # What the killed run left: the snapshot of the newest completed fill.
    owner = read_owner(files)
    newest = newest_step(files)
    snapshot = os.path.join(files, "Undo", f"Photo{newest}.png")
    expected = read(snapshot) if owner and newest > owner[1] and os.path.exists(snapshot) else None
    with open(script, "w") as f:
        f.write("frames 2\nquit\n")
    subprocess.run([binary, "--headless", "--data", data, "--script", script],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    if owner is None:
        return "ok"  # killed before the picture was set up
    progress = os.path.join(files, "Progress", f"Photo{owner[0]}.png")
    if expected is not None:
        if not os.path.exists(progress) or read(progress) != expected:
            return f"lost: step {newest} of picture {owner[0]} is not its progress"
    elif owner[1] > 0 and not os.path.exists(progress):
        return f"lost: saved step {owner[1]} of picture {owner[0]} has no progress"
    return "ok"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("--random", type=int, default=50)
    parser.add_argument("--points", type=int, default=20)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    tally = {}
    plan = [0] * args.random + [1 + i % 5 for i in range(args.points)]
    for i, point in enumerate(plan):
        data = tempfile.mkdtemp(prefix="vintaro-kill-")
        try:
            outcome = one_run(os.path.abspath(args.binary), rng, data, point)
        finally:
            shutil.rmtree(data, ignore_errors=True)
        kind = "point" if point else "random"
        key = (kind, outcome if not outcome.startswith("lost") else "lost")
        tally[key] = tally.get(key, 0) + 1
        if outcome.startswith("lost"):
            print(f"run {i} ({kind} {point}): {outcome}", flush=True)
    for (kind, outcome), count in sorted(tally.items()):
        print(f"{kind:6} {outcome}: {count}")
    return 1 if any(o == "lost" for _, o in tally) else 0


if __name__ == "__main__":
    sys.exit(main())
