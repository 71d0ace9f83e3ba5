#!/usr/bin/python3
"""Writes the workbooks in this folder, once, with the programs that really write such files.

Run it from this folder with Debian's python3-openpyxl and LibreOffice (libreoffice-calc-nogui)
installed; the tests only read the files it leaves here.
"""
import datetime
import os
import shutil
import subprocess
import tempfile

import openpyxl


def openpyxl_sheet(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Data"
    sheet["A1"] = 2
    sheet["A2"] = 3
    # openpyxl stores formulas without a cached value: a reader must compute them.
    sheet["B1"] = "=A1*2"
    sheet["B2"] = "=SUM(A1:A2)"
    sheet["B3"] = "=B1+B2"
    # Texts that are error names become error cells (t="e").
    sheet["C1"] = "#N/A"
    sheet["C2"] = "#DIV/0!"
    sheet["D1"] = datetime.datetime(2024, 3, 5, 14, 30, 0)
    sheet["D1"].number_format = "yyyy\\-mm\\-dd\\ h:mm:ss"
    sheet["D2"] = 12.5
    sheet["D2"].number_format = "0.00\\ \\k\\g"
    sheet["E1"] = "right of the hidden"
    sheet.column_dimensions["C"].hidden = True
    sheet.row_dimensions[2].hidden = True
    book.save(path)


def openpyxl_huge_sizes(path):
    # Sizes no program would choose, as a damaged file may carry them.
    book = openpyxl.Workbook()
    sheet = book.active
    sheet["A1"] = "wide"
    sheet["B2"] = "tall"
    sheet.column_dimensions["A"].width = 1e55
    sheet.row_dimensions[2].height = 1e55
    book.save(path)


def openpyxl_date_formats(path):
    # Formats as a spreadsheet program's format dialog writes them: a locale tag in front, a
    # section for texts after the date, a currency tag that names its symbol.
    book = openpyxl.Workbook()
    sheet = book.active
    sheet["A1"] = datetime.datetime(2024, 3, 5, 14, 30, 0)
    sheet["A1"].number_format = "[$-409]d\\-mmm\\-yy;@"
    sheet["A2"] = datetime.datetime(2024, 3, 5)
    sheet["A2"].number_format = "m/d/yyyy;@"
    sheet["A3"] = datetime.datetime(2024, 3, 5, 14, 30, 0)
    sheet["A3"].number_format = "[$-409]h:mm\\ AM/PM;@"
    sheet["A4"] = 1234.5
    sheet["A4"].number_format = "#,##0.00\\ [$\u20ac-407]"
    book.save(path)


def libreoffice_copy(source, path):
    # LibreOffice opens the openpyxl file, computes its formulas and writes its own file, with
    # cached values and its way of escaping the literal characters of number formats.
    with tempfile.TemporaryDirectory() as work:
        shutil.copy(source, os.path.join(work, "input.xlsx"))
        out = os.path.join(work, "out")
        subprocess.run(["soffice", "--headless", "-env:UserInstallation=file://" + work + "/profile",
                        "--convert-to", "xlsx:Calc MS Excel 2007 XML", "--outdir", out,
                        os.path.join(work, "input.xlsx")], check=True)
        shutil.copy(os.path.join(out, "input.xlsx"), path)


openpyxl_sheet("openpyxl-sheet.xlsx")
openpyxl_huge_sizes("openpyxl-huge-sizes.xlsx")
openpyxl_date_formats("openpyxl-date-formats.xlsx")
libreoffice_copy("openpyxl-sheet.xlsx", "libreoffice-sheet.xlsx")
