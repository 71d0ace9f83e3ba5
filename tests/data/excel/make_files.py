#!/usr/bin/python3
"""Writes the workbooks in this folder, once, with the programs that really write such files.

Run it from this folder with Debian's python3-openpyxl and LibreOffice (libreoffice-calc-nogui)
installed; the tests only read the files it leaves here.
"""
import datetime
import os
import re
import shutil
import subprocess
import tempfile
import zipfile

import openpyxl
from openpyxl.styles import Alignment, Font, PatternFill
from openpyxl.styles.colors import Color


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


def orders_book(path):
    # An order list whose Net, Tax and Total columns are filled down from row 2, two array formulas,
    # a formula reading one of them and a cell that reads another sheet.
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Orders"
    sheet.append(["Item", "Region", "Quantity", "Price", "Net", "Tax", "Total"])
    rows = [("Shoes", "North", 2, 39.5), ("Socks", "South", 5, 4.25), ("Shirts", "East", 3, 19.99),
            ("Caps", "West", 4, 12.0), ("Bottles", "North", 6, 7.75)]
    for row, (item, region, quantity, price) in enumerate(rows, start=2):
        sheet.append([item, region, quantity, price, f"=C{row}*D{row}", f"=E{row}*$I$1", f"=E{row}+F{row}"])
    sheet["H1"] = "Rate"
    sheet["I1"] = 0.2
    sheet["A8"] = "Sum"
    sheet["E8"] = "=SUM(C2:C6*D2:D6)"
    sheet.formula_attributes["E8"] = {"t": "array", "ref": "E8"}
    sheet["F8"] = "=E8/5"
    sheet["E10"] = "=MAX(G2:G6)"
    sheet.formula_attributes["E10"] = {"t": "array", "ref": "E10"}
    sheet["A9"] = "Week"
    sheet["E9"] = "=Sales!B2"
    sheet["E9"].number_format = '"$"#,##0.00'
    sales = book.create_sheet("Sales")
    sales["A2"] = "Week"
    sales["B2"] = 78.97
    sales["B2"].number_format = '"$"#,##0.00'
    book.save(path)


def share_filled_formulas(path):
    # A spreadsheet program keeps a formula filled down a column once: the first cell holds it
    # with the range it covers, the others name it by its index and carry their cached value.
    # LibreOffice 7.4 writes every cell's formula in full, so its file is turned into that form
    # here, for E2:G6 of the first sheet.
    part = "xl/worksheets/sheet1.xml"
    with zipfile.ZipFile(path) as source:
        items = [(item, source.read(item.filename)) for item in source.infolist()]
    index = {"E": 0, "F": 1, "G": 2}

    def shared(match):
        col, row, attributes, formula = match.groups()
        if row == "2":
            f = f'<f t="shared" ref="{col}2:{col}6" si="{index[col]}">{formula}</f>'
        else:
            f = f'<f t="shared" si="{index[col]}"/>'
        return f'<c r="{col}{row}"{attributes}>{f}'

    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as target:
        for item, data in items:
            if item.filename == part:
                data = re.sub(r'<c r="([EFG])([2-6])"([^>]*)><f aca="false">([^<]*)</f>', shared,
                              data.decode()).encode()
            target.writestr(item, data)


def libreoffice_copy(source, path, filter="xlsx:Calc MS Excel 2007 XML"):
    # LibreOffice opens the openpyxl file, computes its formulas and writes its own file, with
    # cached values and its way of escaping the literal characters of number formats; or the
    # same sheet in another format its filter names.
    with tempfile.TemporaryDirectory() as work:
        shutil.copy(source, os.path.join(work, "input.xlsx"))
        convert(work, "input.xlsx", filter, path)


def convert(work, name, filter, path):
    # LibreOffice converts the file Name in the folder Work; the result becomes Path.
    out = os.path.join(work, "out")
    subprocess.run(["soffice", "--headless", "-env:UserInstallation=file://" + work + "/profile",
                    "--convert-to", filter, "--outdir", out, os.path.join(work, name)], check=True)
    shutil.copy(os.path.join(out, os.listdir(out)[0]), path)


def convert_ods(source, path, filter):
    # LibreOffice writes its own spreadsheet again in another format.
    with tempfile.TemporaryDirectory() as work:
        shutil.copy(source, os.path.join(work, "input.ods"))
        convert(work, "input.ods", filter, path)


def seconds(h, m, s):
    return (h * 3600 + m * 60 + s) / 86400


def finish_times(path):
    # Finish times as a race program keeps them: minutes and seconds of a chip time, hours of a
    # gun time, elapsed hours of an ultra race, tenths of a second; formulas without cached values
    # that compute minutes, a total and a gap between two times.
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Results"
    sheet.append(["Runner", "Chip", "Gun", "Ultra", "Tenths", "Minutes", "Total", "Gap"])
    rows = [("Ada", (0, 25, 31), (0, 31, 5), (27, 3, 4), (0, 25, 31.4)),
            ("Ben", (0, 19, 58), (1, 2, 3), (30, 15, 0), (0, 19, 58)),
            ("Cy", (0, 45, 0), (0, 52, 17), (23, 59, 59), (0, 45, 0.9)),
            ("Di", (0, 7, 9), (2, 0, 0), (100, 0, 0), (0, 7, 9.5))]
    for row, (name, chip, gun, ultra, tenths) in enumerate(rows, start=2):
        sheet.cell(row, 1, name)
        for col, (value, fmt) in enumerate([(chip, "mm:ss"), (gun, "h:mm:ss"), (ultra, "[h]:mm:ss"),
                                             (tenths, "mm:ss.0")], start=2):
            cell = sheet.cell(row, col, seconds(*value))
            cell.number_format = fmt
        sheet.cell(row, 6, f"=B{row}*24*60").number_format = "0.00"
        sheet.cell(row, 7, f"=SUM(D{row},B{row})").number_format = "[h]:mm:ss"
        sheet.cell(row, 8, f"=C{row}-B{row}").number_format = "h:mm:ss"
    book.save(path)


def number_formats(path):
    # Formats that show another number than the value: thousands and millions by scaling,
    # fractions, colours as LibreOffice writes them ([RED]), sections, a formula without a cached
    # value.
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Amounts"
    cells = [(1234567.891, '0.0,,"M"'), (1234567.891, '#,##0,"K"'), (2.5, "# ?/?"),
             (-1234.5, "#,##0.00;[RED]-#,##0.00"), ("=A6*2", '"$"#,##0.00'), (12.5, "General"),
             (1234.5, "#,##0.00_);(#,##0.00)"), (-1234.5, "#,##0.00_);[Red](#,##0.00)"), (0.256, "0.0%"),
             (2.25, "# ??/??"), (1234567.891, "0.00E+00"), (-0.5, "0.00;(0.00);\"zero\""), (0, "0.00;(0.00);\"zero\"")]
    for row, (value, fmt) in enumerate(cells, start=1):
        sheet.cell(row, 1, value).number_format = fmt
    book.save(path)


def theme_colours(path):
    # Colours as a spreadsheet program's colour picker records them: theme colours with tints and
    # an indexed colour of the legacy palette.
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Colours"
    sheet["A1"] = "accent 1 fill"
    sheet["A1"].fill = PatternFill("solid", fgColor=Color(theme=4))
    sheet["A2"] = "background darker 15%"
    sheet["A2"].fill = PatternFill("solid", fgColor=Color(theme=0, tint=-0.1499984740745262))
    sheet["A3"] = "indexed red"
    sheet["A3"].font = Font(color=Color(indexed=10))
    sheet["A4"] = "accent 2 lighter 40%"
    sheet["A4"].fill = PatternFill("solid", fgColor=Color(theme=5, tint=0.3999755851924192))
    sheet["A5"] = "text 2 font"
    sheet["A5"].font = Font(color=Color(theme=3))
    book.save(path)


def without_theme(source, path):
    # The same workbook without its theme part: its theme colours are the default theme's.
    with zipfile.ZipFile(source) as zin, zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as zout:
        for item in zin.infolist():
            data = zin.read(item.filename)
            if item.filename == "xl/theme/theme1.xml":
                continue
            if item.filename == "xl/_rels/workbook.xml.rels":
                data = re.sub(rb'<Relationship [^>]*theme1.xml"/>', b"", data)
            if item.filename == "[Content_Types].xml":
                data = re.sub(rb'<Override PartName="/xl/theme/theme1.xml"[^>]*/>', b"", data)
            zout.writestr(item, data)


def layout(path):
    # A wrapped cell, a hidden column and a hidden row with sizes of their own, truth values.
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Layout"
    sheet["A1"] = "A finish line long enough to wrap in its column"
    sheet["A1"].alignment = Alignment(wrap_text=True)
    sheet["B1"] = "hidden column"
    sheet["C1"] = True
    sheet["C2"] = False
    sheet["A3"] = "hidden row"
    sheet["A4"] = "after the hidden row"
    sheet["D1"] = "after the hidden column"
    sheet.column_dimensions["B"].width = 20
    sheet.column_dimensions["B"].hidden = True
    sheet.row_dimensions[3].height = 30
    sheet.row_dimensions[3].hidden = True
    book.save(path)


def libreoffice_shown_texts(source, path):
    # The text LibreOffice shows for every cell, as CSV "as shown": what the grid must show.
    libreoffice_copy(source, path, "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true")


def blank_runs(path):
    # Cells of mixed formatting, written as LibreOffice writes them: each run of its own format,
    # runs of blanks alone kept with xml:space="preserve". LibreOffice converts a flat document
    # of its own format, which names the runs.
    runs = [[("T1", "Spring"), ("T2", " "), ("T1", "10K")],
            [("T1", "Jos\u00e9"), ("T2", " "), ("T1", "M\u00fcller")],
            [("T1", "<text:s/>"), ("T2", '<text:s text:c="2"/>')]]
    rows = "".join('<table:table-row><table:table-cell office:value-type="string"><text:p>'
                   + "".join(f'<text:span text:style-name="{style}">{text}</text:span>' for style, text in cell)
                   + "</text:p></table:table-cell></table:table-row>" for cell in runs)
    document = (
        '<?xml version="1.0" encoding="UTF-8"?>'
        '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
        ' xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"'
        ' xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"'
        ' xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"'
        ' xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"'
        ' office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">'
        '<office:automatic-styles>'
        '<style:style style:name="T1" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style>'
        '<style:style style:name="T2" style:family="text"><style:text-properties fo:font-style="italic"/></style:style>'
        '</office:automatic-styles><office:body><office:spreadsheet><table:table table:name="Runs">'
        + rows + "</table:table></office:spreadsheet></office:body></office:document>")
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "input.fods"), "w", encoding="utf-8") as file:
            file.write(document)
        convert(work, "input.fods", "xlsx:Calc MS Excel 2007 XML", path)


def dates_1904(path):
    # A workbook that counts its dates from 1904, as older office programs of one desktop did.
    book = openpyxl.Workbook()
    book.epoch = openpyxl.utils.datetime.CALENDAR_MAC_1904
    sheet = book.active
    sheet["A1"] = datetime.datetime(2024, 4, 21)
    sheet["A1"].number_format = "yyyy\\-mm\\-dd"
    sheet["A2"] = datetime.datetime(2024, 4, 21, 9, 30)
    sheet["A2"].number_format = "yyyy\\-mm\\-dd\\ h:mm"
    book.save(path)


def iso_dates(path):
    # Dates kept as ISO text in the cell (t="d"), as openpyxl writes them when asked to.
    book = openpyxl.Workbook(iso_dates=True)
    sheet = book.active
    sheet["A1"] = datetime.datetime(2024, 4, 21, 9, 30)
    sheet["A1"].number_format = "yyyy\\-mm\\-dd\\ h:mm"
    sheet["A2"] = datetime.date(2024, 4, 21)
    sheet["A2"].number_format = "yyyy\\-mm\\-dd"
    sheet["A3"] = "after the dates"
    book.save(path)


def pictures(path):
    # Two logos anchored at C6 and E2 behind a hidden column (B) and hidden rows (3 and 4).
    from openpyxl.drawing.image import Image
    from PIL import Image as Picture
    book = openpyxl.Workbook()
    sheet = book.active
    sheet["A1"] = "logos"
    sheet["F8"] = "end"
    sheet.column_dimensions["B"].hidden = True
    sheet.row_dimensions[3].hidden = True
    sheet.row_dimensions[4].hidden = True
    with tempfile.TemporaryDirectory() as work:
        for anchor, colour in (("C6", "red"), ("E2", "blue")):
            file = os.path.join(work, anchor + ".png")
            Picture.new("RGB", (20, 10), colour).save(file)
            sheet.add_image(Image(file), anchor)
        book.save(path)


def sparse(path):
    # Two cells far apart: the used range spans 26 columns and 200,000 rows.
    book = openpyxl.Workbook()
    sheet = book.active
    sheet["A1"] = "first"
    sheet["Z200000"] = "last"
    book.save(path)


def entries(path):
    # One race's entry list as an organiser keeps it, to be written by LibreOffice in each of its
    # formats: texts, whole and decimal numbers, truth values, dates, times of day and finish times
    # over a day, percentages, amounts of money, formulas, an error, a merged title, a hidden column
    # and row, a wide column and a tall row, bold, italic and coloured text, a fill, borders, a
    # wrapped long text, a text of two lines and a comment.
    from openpyxl.comments import Comment
    from openpyxl.styles import Border, Side
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Entries"
    sheet["A1"] = "Spring 10K entries"
    sheet.merge_cells("A1:D1")
    sheet["A1"].font = Font(bold=True, size=14)
    sheet["A1"].alignment = Alignment(horizontal="center")
    sheet.append(["Name", "Bib", "Born", "Start", "Time", "Share", "Fee", "Paid", "Double", "Note"])
    rows = [("Ada Lee", 101, datetime.date(1990, 5, 17), datetime.time(9, 30), seconds(0, 42, 7), 0.25, 12.5, True),
            ("Ben Ode", 102, datetime.date(1985, 12, 1), datetime.time(9, 45, 30), seconds(1, 5, 59), 0.125, 15, False),
            ("Cy Park", 103, datetime.date(1978, 2, 28), datetime.time(10, 0), seconds(26, 3, 4), 1.5, 0, True)]
    for row, (name, bib, born, start, time, share, fee, paid) in enumerate(rows, start=3):
        for col, value in enumerate((name, bib, born, start, time, share, fee, paid), start=1):
            sheet.cell(row, col, value)
        sheet.cell(row, 3).number_format = "yyyy\\-mm\\-dd"
        sheet.cell(row, 4).number_format = "h:mm"
        sheet.cell(row, 5).number_format = "[h]:mm:ss"
        sheet.cell(row, 6).number_format = "0.0%"
        sheet.cell(row, 7).number_format = '"$"#,##0.00'
        sheet.cell(row, 9, f"=B{row}*2")
    sheet["A6"] = "Total"
    sheet["G6"] = "=SUM(G3:G5)"
    sheet["G6"].number_format = '"$"#,##0.00'
    sheet["I6"] = "=1/0"
    sheet["J3"] = ("A runner who asked for a place in the first wave because she ran the course last "
                   "year in under forty-five minutes")
    sheet["J3"].alignment = Alignment(wrap_text=True)
    sheet["J4"] = "first line\nsecond line"
    sheet["J4"].alignment = Alignment(wrap_text=True)
    sheet["J5"] = "club runner"
    sheet["J5"].comment = Comment("Pays on the day", "Desk")
    sheet["A3"].font = Font(bold=True, italic=True, color="C00000")
    sheet["B3"].fill = PatternFill("solid", fgColor="FFFF00")
    thin = Side(style="thin", color="000000")
    sheet["E3"].border = Border(left=thin, right=thin, top=thin, bottom=thin)
    sheet.merge_cells("B8:C9")
    sheet["B8"] = "merged block"
    sheet["A10"] = "hidden row"
    sheet["A11"] = "after the hidden row"
    sheet["K2"] = "hidden column"
    sheet["L2"] = "after the hidden column"
    sheet.column_dimensions["K"].hidden = True
    sheet.row_dimensions[10].hidden = True
    sheet.column_dimensions["J"].width = 30
    sheet.row_dimensions[7].height = 40
    sheet["A7"] = "tall row"
    sheet.freeze_panes = "B3"
    book.save(path)

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
RELATIONSHIPS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"


def handmade(path, sheet, strings=None, prefix="", relationship_prefix="r"):
    # A workbook of one sheet written from a few lines of XML, as small programs and programming
    # kits write them: Sheet is the worksheet's content inside <worksheet>, Strings the shared
    # strings' <si> items. Prefix, when given, is the prefix every part's elements carry, and
    # Relationship_prefix the one of the relationship ids.
    p = prefix + ":" if prefix else ""
    ns = f'xmlns:{prefix}="{MAIN}"' if prefix else f'xmlns="{MAIN}"'
    rel = f'xmlns:{relationship_prefix}="{RELATIONSHIPS}"'
    parts = {
        "[Content_Types].xml":
            '<?xml version="1.0" encoding="UTF-8"?>'
            '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="xml" ContentType="application/xml"/>'
            '<Override PartName="/xl/workbook.xml"'
            ' ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
            '<Override PartName="/xl/worksheets/sheet1.xml"'
            ' ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
            '<Override PartName="/xl/sharedStrings.xml"'
            ' ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
            '</Types>',
        "_rels/.rels":
            '<?xml version="1.0" encoding="UTF-8"?>'
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            f'<Relationship Id="rId1" Type="{RELATIONSHIPS}/officeDocument" Target="xl/workbook.xml"/>'
            '</Relationships>',
        "xl/workbook.xml":
            f'<?xml version="1.0" encoding="UTF-8"?><{p}workbook {ns} {rel}><{p}sheets>'
            f'<{p}sheet name="Sheet1" sheetId="1" {relationship_prefix}:id="rId1"/></{p}sheets></{p}workbook>',
        "xl/_rels/workbook.xml.rels":
            '<?xml version="1.0" encoding="UTF-8"?>'
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            f'<Relationship Id="rId1" Type="{RELATIONSHIPS}/worksheet" Target="worksheets/sheet1.xml"/>'
            f'<Relationship Id="rId2" Type="{RELATIONSHIPS}/sharedStrings" Target="sharedStrings.xml"/>'
            '</Relationships>',
        "xl/worksheets/sheet1.xml": f'<?xml version="1.0" encoding="UTF-8"?><{p}worksheet {ns}>{sheet}</{p}worksheet>',
        "xl/sharedStrings.xml":
            f'<?xml version="1.0" encoding="UTF-8"?><{p}sst {ns}>{"".join(strings or [])}</{p}sst>',
    }
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as target:
        for name, text in parts.items():
            target.writestr(name, text.encode("utf-8"))


def handmade_escapes(path):
    # Characters the file format writes as _xHHHH_, as the office program writes them: a carriage
    # return and a tab in shared strings, one split over two rich runs, an escaped underscore that
    # keeps a literal "_x0041_", an emoji as two escaped halves, an inline string; and texts that
    # only look like escapes.
    strings = ["<si><t>line one_x000D_</t></si>",
               "<si><t>tab_x0009_between</t></si>",
               '<si><r><t>rich_x000D_</t></r><r><rPr><b/></rPr><t xml:space="preserve"> run_x0041_</t></r></si>',
               "<si><t>_x005F_x0041_ stays</t></si>",
               "<si><t>runner _xD83C__xDFC3_ _x00E9_</t></si>",
               "<si><t>_x41_ _xZZZZ_ _x0041 x0041_</t></si>"]
    cells = "".join(f'<row r="{i + 1}"><c r="A{i + 1}" t="s"><v>{i}</v></c></row>' for i in range(len(strings)))
    cells += '<row r="7"><c r="A7" t="inlineStr"><is><t>inline_x000A_break</t></is></c></row>'
    handmade(path, f"<sheetData>{cells}</sheetData>", strings)


def libreoffice_escapes(path):
    # LibreOffice's copy of a text that itself looks like an escape: it writes "_x005F_x0041_".
    document = flat_document('<table:table-row><table:table-cell office:value-type="string">'
                             "<text:p>_x0041_ literal</text:p></table:table-cell></table:table-row>")
    convert_flat(document, path)


def chart_sheet(path):
    # A chart sheet before the worksheet it draws, and active, as a spreadsheet program saves a
    # chart moved to a sheet of its own.
    from openpyxl.chart import BarChart, Reference
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Data"
    for row in range(1, 4):
        sheet.append([f"runner {row}", row * 10])
    chart = BarChart()
    chart.add_data(Reference(sheet, min_col=2, min_row=1, max_row=3))
    book.create_chartsheet("Chart", 0).add_chart(chart)
    book.active = 0
    book.save(path)


def handmade_prefixes(path):
    # Every part's elements with the prefix "x" and the relationship ids with "rel", as some
    # programming kits write them.
    strings = ["<x:si><x:t>prefixed text</x:t></x:si>"]
    sheet = ('<x:sheetData><x:row r="1"><x:c r="A1" t="s"><x:v>0</x:v></x:c><x:c r="B1"><x:v>42</x:v></x:c>'
             '</x:row></x:sheetData>')
    handmade(path, sheet, strings, prefix="x", relationship_prefix="rel")


def last_row(path):
    # A cell in the sheet's last row: the used range is the whole of columns A and B.
    book = openpyxl.Workbook()
    sheet = book.active
    sheet["A1"] = "first"
    sheet["B1048576"] = "last"
    book.save(path)


def merged_row(path):
    # A row merged across the whole sheet, as merging a selected row does.
    book = openpyxl.Workbook()
    sheet = book.active
    sheet["A1"] = "above"
    sheet["A5"] = "whole row"
    sheet.merge_cells("A5:XFD5")
    book.save(path)


def handmade_overlapping_merges(path):
    # Two merged areas that overlap in B2, which no program should write but some do: every cell
    # of them holds a text.
    rows = "".join(f'<row r="{r}">' + "".join(f'<c r="{c}{r}" t="inlineStr"><is><t>{c}{r}</t></is></c>' for c in "ABC")
                   + "</row>" for r in (1, 2, 3))
    handmade(path, f'<sheetData>{rows}</sheetData><mergeCells count="2"><mergeCell ref="A1:B2"/>'
                   '<mergeCell ref="B2:C3"/></mergeCells>')


def handmade_no_references(path):
    # Rows and cells without their optional "r": each follows the one before it. Row 1 has three
    # cells, the next row (2) none of its own number, then a row 5 whose second cell is C5 and
    # whose others follow.
    sheet = ('<sheetData><row><c t="inlineStr"><is><t>A1</t></is></c><c><v>2</v></c>'
             '<c t="inlineStr"><is><t>C1</t></is></c></row>'
             '<row><c t="inlineStr"><is><t>A2</t></is></c></row>'
             '<row r="5"><c t="inlineStr"><is><t>A5</t></is></c><c r="C5" t="inlineStr"><is><t>C5</t></is></c>'
             '<c t="inlineStr"><is><t>D5</t></is></c></row>'
             '<row><c t="inlineStr"><is><t>A6</t></is></c></row></sheetData>')
    handmade(path, sheet)


def flat_document(rows):
    # A flat document of LibreOffice's own format: one table of the given rows.
    return ('<?xml version="1.0" encoding="UTF-8"?>'
            '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
            ' xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"'
            ' xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"'
            ' xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"'
            ' xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"'
            ' office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">'
            '<office:automatic-styles><style:style style:name="wide" style:family="table-column">'
            '<style:table-column-properties style:column-width="5cm"/></style:style></office:automatic-styles>'
            '<office:body><office:spreadsheet><table:table table:name="Sheet1">'
            + rows + "</table:table></office:spreadsheet></office:body></office:document>")


def convert_flat(document, path):
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "input.fods"), "w", encoding="utf-8") as file:
            file.write(document)
        convert(work, "input.fods", "xlsx:Calc MS Excel 2007 XML", path)


def libreoffice_default_widths(path):
    # A sheet of LibreOffice's own: its default column width (about 81 pixels) written as the
    # sheet's defaultColWidth, column B 5 cm wide.
    document = flat_document('<table:table-column/><table:table-column table:style-name="wide"/>'
                             "<table:table-row>" + "".join(
                                 f'<table:table-cell office:value-type="string"><text:p>{t}</text:p></table:table-cell>'
                                 for t in ("default width", "five centimetres", "default again")) + "</table:table-row>")
    convert_flat(document, path)


def handmade_base_width(path):
    # A sheet that gives only the base width of its columns (12 digits) and no default width.
    handmade(path, '<sheetFormatPr baseColWidth="12" defaultRowHeight="15"/>'
                   '<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>base width</t></is></c></row></sheetData>')


if __name__ == "__main__":
    openpyxl_sheet("openpyxl-sheet.xlsx")
    openpyxl_huge_sizes("openpyxl-huge-sizes.xlsx")
    openpyxl_date_formats("openpyxl-date-formats.xlsx")
    libreoffice_copy("openpyxl-sheet.xlsx", "libreoffice-sheet.xlsx")
    orders_book("orders.xlsx")
    libreoffice_copy("orders.xlsx", "libreoffice-shared-formulas.xlsx")
    os.remove("orders.xlsx")
    share_filled_formulas("libreoffice-shared-formulas.xlsx")
    finish_times("openpyxl-finish-times.xlsx")
    libreoffice_copy("openpyxl-finish-times.xlsx", "libreoffice-finish-times.xlsx")
    libreoffice_shown_texts("libreoffice-finish-times.xlsx", "libreoffice-finish-times.csv")
    number_formats("openpyxl-number-formats.xlsx")
    libreoffice_copy("openpyxl-number-formats.xlsx", "libreoffice-number-formats.xlsx")
    libreoffice_shown_texts("libreoffice-number-formats.xlsx", "libreoffice-number-formats.csv")
    theme_colours("openpyxl-theme-colours.xlsx")
    without_theme("openpyxl-theme-colours.xlsx", "openpyxl-no-theme.xlsx")
    libreoffice_copy("openpyxl-theme-colours.xlsx", "libreoffice-theme-colours.xlsx")
    layout("openpyxl-layout.xlsx")
    libreoffice_copy("openpyxl-layout.xlsx", "libreoffice-layout.xlsx")
    blank_runs("libreoffice-blank-runs.xlsx")
    dates_1904("openpyxl-1904-dates.xlsx")
    libreoffice_copy("openpyxl-1904-dates.xlsx", "libreoffice-1904-dates.xlsx")
    iso_dates("openpyxl-iso-dates.xlsx")
    pictures("openpyxl-pictures.xlsx")
    libreoffice_copy("openpyxl-pictures.xlsx", "libreoffice-pictures.xlsx")
    sparse("openpyxl-sparse.xlsx")
    libreoffice_copy("openpyxl-sheet.xlsx", "libreoffice-sheet.xls", "xls:MS Excel 97")
    libreoffice_copy("openpyxl-sheet.xlsx", "libreoffice-sheet.ods", "ods:calc8")
    handmade_escapes("handmade-escapes.xlsx")
    libreoffice_escapes("libreoffice-escapes.xlsx")
    chart_sheet("openpyxl-chart-sheet.xlsx")
    handmade_prefixes("handmade-prefixes.xlsx")
    last_row("openpyxl-last-row.xlsx")
    merged_row("openpyxl-merged-row.xlsx")
    handmade_overlapping_merges("handmade-overlapping-merges.xlsx")
    handmade_no_references("handmade-no-references.xlsx")
    libreoffice_default_widths("libreoffice-default-widths.xlsx")
    handmade_base_width("handmade-base-width.xlsx")
    entries("entries.xlsx")
    libreoffice_copy("entries.xlsx", "libreoffice-entries.ods", "ods:calc8")
    os.remove("entries.xlsx")
    for kind, filter in (("xlsx", "xlsx:Calc MS Excel 2007 XML"), ("xls", "xls:MS Excel 97")):
        convert_ods("libreoffice-entries.ods", f"libreoffice-entries.{kind}", filter)
    convert_ods("libreoffice-entries.ods", "libreoffice-entries.csv",
                "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true")
