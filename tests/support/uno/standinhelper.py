#!/usr/bin/python3
"""A stand-in for the office bridge helper: replays scripted answers.

Usage: standinhelper.py LOG SCRIPT [SCRIPT...]

Each start appends "start <pid>" to LOG and replays the next SCRIPT (the n-th
start the n-th, the last one again after that). A script holds lines "> ..."
(a request, only counted) and "< ..." (an answer, written after the request
before it). Every request read is appended to LOG as "> <line>". An answer
line may be a directive:
  !sleep N  waits N seconds before going on
  !exit     ends the stand-in at once
and "%OFFICE%" in an answer becomes the pid of a stand-in office (a "sleep"
process in the helper's process group, which holds the helper's socket as a
careless child would). When the script is done, every
request is answered {"hr":0,"id":<id>,"result":{"bstr":<name>}}, releases
excepted; a request that is no JSON line is answered "!torn".
"""

import json
import os
import subprocess
import sys
import time


def main():
    log_path, scripts = sys.argv[1], sys.argv[2:]
    starts = 0
    if os.path.exists(log_path):
        with open(log_path) as log:
            starts = sum(1 for line in log if line.startswith("start "))
    with open(log_path, "a") as log:
        log.write("start %d\n" % os.getpid())
    with open(scripts[min(starts, len(scripts) - 1)]) as script:
        steps = [line.rstrip("\n") for line in script if line.startswith(("> ", "< "))]
    # The answers that follow each request of the script.
    turns = []
    for step in steps:
        if step.startswith("> "):
            turns.append([])
        elif turns:
            turns[-1].append(step[2:])
    office = None
    for line in sys.stdin:
        with open(log_path, "a") as log:
            log.write("> " + line)
        if turns:
            answers = turns.pop(0)
        else:
            try:
                request = json.loads(line)
            except ValueError:
                answers = ["!torn"]
            else:
                if request.get("op") == "release":
                    answers = []
                else:
                    answers = [json.dumps({"hr": 0, "id": request.get("id"),
                                           "result": {"bstr": request.get("name", "")}},
                                          sort_keys=True, separators=(",", ":"))]
        for answer in answers:
            if answer.startswith("!sleep "):
                time.sleep(float(answer.split()[1]))
                continue
            if answer == "!exit":
                os._exit(3)
            if "%OFFICE%" in answer:
                if office is None:
                    office = subprocess.Popen(["sleep", "300"])
                answer = answer.replace("%OFFICE%", str(office.pid))
            sys.stdout.write(answer + "\n")
            sys.stdout.flush()


if __name__ == "__main__":
    main()
