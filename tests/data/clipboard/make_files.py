#!/usr/bin/python3
"""Writes the clipboard text that LibreOffice Calc puts on the clipboard when cells are copied.

Starts LibreOffice headless, types the cells into a new sheet through UNO, selects a range,
copies it with the Copy command and writes the text the clipboard then holds (its
"text/plain;charset=utf-16" form, as UTF-8, which is what the Linux desktop's "text/plain"
carries) to a file. Run once with /usr/bin/python3 (python3-uno, libreoffice-calc-nogui);
the tests only read the files.
"""
import os
import subprocess
import time

import uno
from com.sun.star.beans import PropertyValue

HERE = os.path.dirname(os.path.abspath(__file__))
PIPE = "kp_clipboard_files"

# (file, the cells typed row by row, the range copied)
FILES = [
    ("libreoffice-a1-b3.txt", [["a", "b"], ["c", "d"], ["e", "f"]], "A1:B3"),
    ("libreoffice-column.txt", [["Ann"], ["Kim"], ["Tom"]], "A1:A3"),
    ("libreoffice-runners.txt",
     [["Bib", "Name", "Race"],
      ["101", "Ann Lee", "5K"],
      ["102", 'Kim "KJ" Park', "10K"],
      ["103", "Tom\nJo", ""],
      ["104", "Raj", "15K"]],
     "A1:C5"),
    ("libreoffice-cell-with-line-break.txt", [["Tom\nJo"]], "A1"),
]


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def connect():
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    for _ in range(100):
        try:
            return resolver.resolve(f"uno:pipe,name={PIPE};urp;StarOffice.ComponentContext")
        except Exception:
            time.sleep(0.2)
    raise RuntimeError("LibreOffice did not start")


def clipboard_text(ctx):
    clipboard = ctx.ServiceManager.createInstanceWithContext(
        "com.sun.star.datatransfer.clipboard.SystemClipboard", ctx)
    contents = clipboard.getContents()
    for flavor in contents.getTransferDataFlavors():
        if flavor.MimeType.startswith("text/plain;charset=utf-16"):
            return contents.getTransferData(flavor)
    raise RuntimeError("no text on the clipboard: " +
                       ", ".join(f.MimeType for f in contents.getTransferDataFlavors()))


# Text as the grid itself puts it on the clipboard: CR LF between rows, a cell with a line break
# quoted with LF inside.
GRID_TEXT = '"one\ntwo ""q"""\tsay "x"\r\nc\td'


def check_grid_text(desktop):
    """Prints the cells LibreOffice makes of the grid's own clipboard text.

    Calc's Paste of several lines of text asks through its text import dialog, which a headless
    LibreOffice cannot show, so the text goes through the same text import filter (tab-separated,
    double quotes, UTF-8) from a file.
    """
    path = os.path.join(HERE, "grid-text.tmp")
    with open(path, "wb") as out:
        out.write(GRID_TEXT.encode("utf-8"))
    try:
        doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(path), "_blank", 0,
                                           (prop("Hidden", True), prop("FilterName", "Text - txt - csv (StarCalc)"),
                                            prop("FilterOptions", "9,34,76,1")))
        sheet = doc.Sheets.getByIndex(0)
        print("the grid's text", repr(GRID_TEXT), "reads as",
              [[sheet.getCellByPosition(c, r).getString() for c in range(2)] for r in range(2)])
        doc.close(True)
    finally:
        os.remove(path)


def main():
    office = subprocess.Popen(["soffice", "--headless", "--invisible", "--norestore",
                               f"--accept=pipe,name={PIPE};urp;"])
    try:
        ctx = connect()
        smgr = ctx.ServiceManager
        desktop = smgr.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        dispatcher = smgr.createInstanceWithContext("com.sun.star.frame.DispatchHelper", ctx)
        for name, rows, area in FILES:
            doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (prop("Hidden", True),))
            sheet = doc.Sheets.getByIndex(0)
            for r, row in enumerate(rows):
                for c, text in enumerate(row):
                    if text:
                        sheet.getCellByPosition(c, r).setString(text)
            frame = doc.CurrentController.Frame
            doc.CurrentController.select(sheet.getCellRangeByName(area))
            dispatcher.executeDispatch(frame, ".uno:Copy", "", 0, ())
            text = clipboard_text(ctx)
            with open(os.path.join(HERE, name), "wb") as out:
                out.write(text.encode("utf-8"))
            print(name, repr(text))
            doc.close(True)
        check_grid_text(desktop)
        desktop.terminate()
    finally:
        try:
            office.wait(timeout=30)
        except subprocess.TimeoutExpired:
            office.kill()


if __name__ == "__main__":
    main()
