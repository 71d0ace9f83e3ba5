#!/usr/bin/env python3
"""Runs clang-tidy on every source file of a compilation database (as scripts/tidy-commands.py
writes it) whose path matches a pattern, side by side, and prints each file's findings. A file
found clean is remembered under the user's cache folder by what clang-tidy would read: the
preprocessed source with its comments (so its headers and NOLINT marks count), the command, the
checks' configuration and the clang-tidy version. Such a file is not checked again until one of
them changes, so that a run after a small change checks only what the change reaches.
Usage: scripts/tidy-cached.py DATABASE_FOLDER PATTERN
Exits non-zero when any file has a finding."""
import concurrent.futures
import hashlib
import json
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CACHE = os.path.join(os.environ.get("XDG_CACHE_HOME", os.path.expanduser("~/.cache")), "kp-tidy")
# Output flags and those that write dependency files do not change what the compiler reads.
DROPPED_WITH_VALUE = {"-o", "-MF", "-MT", "-MQ"}
DROPPED = {"-c", "-MD", "-MMD"}


def preprocessing_command(arguments):
    kept, skip = [], False
    for argument in arguments:
        if skip:
            skip = False
        elif argument in DROPPED_WITH_VALUE:
            skip = True
        elif argument not in DROPPED:
            kept.append(argument)
    # Paths of the checkout left out, so that another clone of the same tree finds the same key.
    return kept + ["-E", "-P", "-C", f"-fmacro-prefix-map={ROOT}/=", "-o", "-"]


def configuration():
    digest = hashlib.sha256()
    digest.update(subprocess.run(["clang-tidy", "--version"], capture_output=True, check=True).stdout)
    for folder, _, files in sorted(os.walk(ROOT)):
        if ".clang-tidy" in files and not os.path.relpath(folder, ROOT).startswith("build"):
            digest.update(os.path.relpath(folder, ROOT).encode())
            with open(os.path.join(folder, ".clang-tidy"), "rb") as config:
                digest.update(config.read())
    return digest.hexdigest()


def key_of(entry, config):
    preprocessed = subprocess.run(preprocessing_command(entry["arguments"]), cwd=entry["directory"],
                                  capture_output=True)
    if preprocessed.returncode != 0:
        return None  # clang-tidy will say what is wrong
    digest = hashlib.sha256(config.encode())
    digest.update(" ".join(entry["arguments"]).replace(ROOT, ".").encode())
    digest.update(preprocessed.stdout)
    return digest.hexdigest()


def check(entry, database, config):
    key = key_of(entry, config)
    mark = key and os.path.join(CACHE, key[:2], key)
    if mark and os.path.exists(mark):
        return ""
    result = subprocess.run(["clang-tidy", "-p", database, "-quiet", entry["file"]],
                            capture_output=True, text=True)
    findings = result.stdout.strip()
    if result.returncode == 0 and "warning:" not in findings and "error:" not in findings:
        if mark:
            os.makedirs(os.path.dirname(mark), exist_ok=True)
            open(mark, "w").close()
        return ""
    return findings or result.stderr.strip() or f"{entry['file']}: clang-tidy failed"


def main(database, pattern):
    with open(os.path.join(database, "compile_commands.json")) as commands:
        entries = [e for e in json.load(commands) if re.search(pattern, e["file"])]
    config = configuration()
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        reports = list(pool.map(lambda e: check(e, database, config), entries))
    for report in filter(None, reports):
        print(report)
    return 1 if any(reports) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
