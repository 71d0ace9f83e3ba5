"""The CSV load's peer in Python: reads the file named first with the csv module, types each
field that is a whole or decimal number, and prints the seconds that took (the interpreter's
start not counted). csv_load_bench runs it beside LoadFromCSV."""
import csv
import sys
import time


def typed(field):
    try:
        return int(field)
    except ValueError:
        try:
            return float(field)
        except ValueError:
            return field


start = time.perf_counter()
with open(sys.argv[1], newline="", encoding="utf-8") as file:
    rows = [[typed(field) for field in row] for row in csv.reader(file)]
print(time.perf_counter() - start)
