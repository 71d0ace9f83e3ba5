#!/usr/bin/env python3
"""The peer figure for recalculate_bench: LibreOffice Calc recalculating the benchmark's long column.
recalculate_bench runs it once per size up to 10,000 formulas for its ratios x_peer_first and
x_peer_later, when the office is installed.

Column A holds row % 97 on rows 1..n+9, column B the formula A<r>*2+SUM(A<r>:A<r+9>) on rows
1..n, written with automatic calculation off; n is the argument, 10,000 when none is given (the
office takes minutes to take in 100,000 formulas this way). calculateAll() is timed around its UNO call
(the bridge's round trip is well under a millisecond): first the pass that follows writing the
formulas, then later passes. By hand, with python3-uno installed (the system's Python, which has it):

    /usr/bin/python3 bench/peer_recalculate.py [n]
"""
import os
import subprocess
import sys
import tempfile
import time

import uno

SUMMED = 10
LATER_PASSES = 5
PORT = 2099


def connect():
    resolver = uno.getComponentContext().ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", uno.getComponentContext())
    for _ in range(300):
        try:
            return resolver.resolve(f"uno:socket,host=localhost,port={PORT};urp;StarOffice.ComponentContext")
        except Exception:  # the office is still starting
            time.sleep(0.1)
    raise RuntimeError("the office did not answer")


def main(formulas):
    profile = tempfile.mkdtemp()
    office = subprocess.Popen(["soffice", "--headless", "--norestore", f"-env:UserInstallation=file://{profile}",
                               f"--accept=socket,host=localhost,port={PORT};urp;"])
    try:
        context = connect()
        desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
        hidden = uno.createUnoStruct("com.sun.star.beans.PropertyValue", Name="Hidden", Value=True)
        document = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (hidden,))
        document.enableAutomaticCalculation(False)
        sheet = document.Sheets.getByIndex(0)
        rows = formulas + SUMMED - 1
        sheet.getCellRangeByName(f"A1:A{rows}").setDataArray(tuple((float(r % 97),) for r in range(1, rows + 1)))
        sheet.getCellRangeByName(f"B1:B{formulas}").setFormulaArray(
            tuple((f"=A{r}*2+SUM(A{r}:A{r + SUMMED - 1})",) for r in range(1, formulas + 1)))
        start = time.perf_counter()
        document.calculateAll()
        first = time.perf_counter() - start
        later = []
        for _ in range(LATER_PASSES):
            start = time.perf_counter()
            document.calculateAll()
            later.append(time.perf_counter() - start)
        last = sheet.getCellRangeByName(f"B{formulas}").getValue()
        print(f"first pass {first * 1000:.1f} ms, later passes {min(later) * 1000:.1f}-{max(later) * 1000:.1f} ms"
              f" (B{formulas} = {last:g})")
        document.close(True)
    finally:
        office.terminate()
        office.wait()


if __name__ == "__main__":
    os.environ.setdefault("SAL_USE_VCLPLUGIN", "svp")
    main(int(sys.argv[1]) if len(sys.argv) > 1 else 10_000)
