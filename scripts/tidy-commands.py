#!/usr/bin/env python3
"""Writes the compile commands clang-tidy reads: those of the given build folders merged, each
source file once, without the flags that bring in the compiler's precompiled headers. clang cannot
read the compiler's precompiled headers, and each source is to be checked as it is written, so
that a missing include shows.
Usage: scripts/tidy-commands.py OUT_FOLDER BUILD..."""
import json
import os
import shlex
import sys


def without_precompiled_headers(arguments):
    kept = []
    for argument in arguments:
        if argument.endswith("cmake_pch.hxx") and kept and kept[-1] == "-include":
            kept.pop()
        elif argument != "-Winvalid-pch":
            kept.append(argument)
    return kept


def main(out_folder, builds):
    merged, seen = [], set()
    for build in builds:
        with open(os.path.join(build, "compile_commands.json")) as database:
            for entry in json.load(database):
                path = os.path.join(entry["directory"], entry["file"])
                if path in seen:
                    continue
                seen.add(path)
                arguments = entry.pop("arguments", None) or shlex.split(entry.pop("command"))
                entry["arguments"] = without_precompiled_headers(arguments)
                merged.append(entry)
    os.makedirs(out_folder, exist_ok=True)
    with open(os.path.join(out_folder, "compile_commands.json"), "w") as out:
        json.dump(merged, out)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
