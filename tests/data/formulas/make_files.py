#!/usr/bin/python3
"""Writes the judged formulas in this folder, once, with LibreOffice computing every value.

Run it from this folder with Debian's python3-openpyxl and LibreOffice (libreoffice-calc-nogui)
installed; the tests only read the file it leaves here.

Each case is a formula over the input cells H1:I6, which the test puts into its grid as they are
here, or a formula the grid reads after an operation (a sort, a replace, an insert, a value stored
while a pass runs), which LibreOffice computes on the state the operation leaves. openpyxl writes the workbook without values, LibreOffice computes them and writes the sheet as
CSV text: a line per case holds what the case is about, the formula as the grid reads it, the
value LibreOffice gave and, where the grid differs on purpose, the grid's value and the judgement
of that difference.
"""
import csv
import datetime
import os
import shutil
import subprocess
import tempfile

import openpyxl

# Each case: what it is about, the formula, and where the grid differs from LibreOffice on
# purpose, what the grid gives and why; every other case must agree.
DATE_ENCODE = "Invalid argument to date encode"
CASES = [
    ("text of a date under a number format", 'TEXT(DATE(2020,1,1),"0")', "", ""),
    ("text of a date under a number format", 'TEXT(I1,"#,##0")', "", ""),
    ("text of a date under a number format", 'TEXT(I1,"0.00")', "", ""),
    ("date parts beyond the calendar", "YEAR(1E15)", DATE_ENCODE, "no year lies there: the grid fails"),
    ("date parts beyond the calendar", "MONTH(-1E15)", DATE_ENCODE, "no month lies there: the grid fails"),
    ("date parts beyond the calendar", "YEAR(3000000)", DATE_ENCODE,
     "the calendar ends with the year 9999, where encoding a date fails too"),
    ("date parts beyond the calendar", "WEEKDAY(EVEN(999999999999999),2)", DATE_ENCODE,
     "no day lies there: the grid fails"),
    ("date parts within the calendar", "YEAR(2958465)", "", ""),
    ("booleans in criteria", 'SUMIF(H1:H5,"7")', "", ""),
    ("booleans in criteria", 'COUNTIF(H2,"<0")', "", ""),
    ("booleans in criteria", 'COUNTIF(H1:H4,">0")', "", ""),
    ("booleans in criteria", 'SUMIF(H1:H4,">0",I2:I5)', "", ""),
    ("a range written backwards", 'COUNTIF(I5:I2,">0")', "", ""),
    ("a range written backwards", "SUM(I5:I2)", "", ""),
    ("hyperbolic functions near 0", "TANH(1E-15)", "", ""),
    ("hyperbolic functions near 0", "SINH(1E-300)", "", ""),
    ("hyperbolic functions near 0", "TANH(1.5E-307)", "", ""),
    ("hyperbolic functions near 0", "ASINH(1E-300)", "", ""),
    ("rounding an amount computed from decimals", "ROUND(1234.5*1.19,2)", "", ""),
    ("rounding an amount computed from decimals", "ROUNDDOWN(1234.5*1.19,3)", "", ""),
    ("rounding an amount computed from decimals", "MROUND(1234.5*1.19,0.01)", "1469.06",
     "the grid rounds to a multiple the amount as written, 1469.055, as ROUND does"),
    ("one text for a boolean", 'TRUE&""', "TRUE",
     "LibreOffice holds a boolean as the number 1 or 0; the grid writes it as TRUE or FALSE wherever it becomes text"),
    ("one text for a boolean", "CONCATENATE(H3)", "FALSE",
     "LibreOffice holds a boolean as the number 1 or 0; the grid writes it as TRUE or FALSE wherever it becomes text"),
]


# Cases the grid reads after an operation of its own: what they are about, the formula as the grid
# holds it before the operation, the operation (the test knows each by this word), and the formula
# LibreOffice computes on the state the operation leaves (K2:K4 sorted to 1, 2, 3; K6 replaced by
# 7; a row inserted above M8, which holds 5, beside a second sheet whose M1 holds 100; M10 set to
# 7 by a recalculation handler while the pass runs, which LibreOffice has not: its cell holds 7).
OPERATION_CASES = [
    ("values after a sort", "K2*10", "sort", "K2*10"),
    ("values after a replace", "K6*2", "replace", "K6*2"),
    ("own references beside another grid's after an insert", "TABRIX2!M1+M8", "insert row", "Sheet2!M1+M9"),
    ("a value a handler stores during a pass", "M10*3", "handler", "M10*3"),
]


def operation_states(book, sheet):
    for row, value in enumerate([1, 2, 3], start=2):
        sheet.cell(row=row, column=11, value=value)
    sheet["K6"] = 7
    sheet["M9"] = 5
    sheet["M10"] = 7
    book.create_sheet("Sheet2")["M1"] = 100


def inputs(sheet):
    for row, value in enumerate([7, True, False, 1, "TRUE"], start=1):
        sheet.cell(row=row, column=8, value=value)
    sheet["I1"] = datetime.datetime(2000, 2, 29)
    for row in range(2, 6):
        sheet.cell(row=row, column=9, value=row - 1)


def main():
    with tempfile.TemporaryDirectory() as work:
        book = openpyxl.Workbook()
        sheet = book.active
        inputs(sheet)
        operation_states(book, sheet)
        formulas = [formula for _, formula, _, _ in CASES] + [formula for _, _, _, formula in OPERATION_CASES]
        for row, formula in enumerate(formulas, start=1):
            sheet.cell(row=row, column=1, value="=" + formula)
        book.save(os.path.join(work, "cases.xlsx"))
        out = os.path.join(work, "out")
        # Cell contents as stored, not as shown; numbers in full.
        subprocess.run(["soffice", "--headless", "-env:UserInstallation=file://" + work + "/profile",
                        "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false",
                        "--outdir", out, os.path.join(work, "cases.xlsx")], check=True)
        with open(os.path.join(out, "cases.csv"), newline="", encoding="utf-8") as computed:
            values = [line[0] for line in csv.reader(computed)]
    with open("libreoffice-judged-formulas.csv", "w", newline="", encoding="utf-8") as corpus:
        writer = csv.writer(corpus, lineterminator="\n")
        writer.writerow(["case", "formula", "after", "libreoffice", "grid", "judgement"])
        for (about, formula, grid, judgement), value in zip(CASES, values):
            writer.writerow([about, formula, "", value, grid, judgement])
        for (about, formula, after, _), value in zip(OPERATION_CASES, values[len(CASES):]):
            writer.writerow([about, formula, after, value, "", ""])


if __name__ == "__main__":
    main()
