#!/usr/bin/python3
"""Writes the CSV files in this folder, once, with Python's csv module, as office programs write
UTF-8 text: a byte-order mark first. Run it from this folder; the tests only read the files."""
import csv

with open("python-bom-runners.csv", "w", encoding="utf-8-sig", newline="") as file:
    writer = csv.writer(file)
    writer.writerow([101, "Jos\u00e9 M\u00fcller", "Spring 10K"])
    writer.writerow([102, "Ada Lovelace", "Spring 5K"])
