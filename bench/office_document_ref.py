"""The reference of bench_office_document: a plain Python-UNO script that makes
the list document of a template on the running office by the office calls the
program's engine makes, and prints the milliseconds from the opening to the
stored and closed document.

    python3 office_document_ref.py writer|calc PIPE TEMPLATE ROWS.json OUTPUT

ROWS.json holds {"region": the list region's name, "markers": [...],
"rows": [[one value per marker], ...]}.

Writer (UnoWriter): the template opened hidden as a template, spell marks
off, "..." for the ellipsis, the text read; the region found by a search
descriptor, its inner range selected with the view cursor and taken as the
controller's transferable, then deleted. Per row: the anchor before the view
cursor (goLeft, getStart, goRight), insertTransferable, the pasted range
selected back (gotoRange), one ".uno:ExecuteSearch" replace inside the
selection per marker (the selection kept with getStart/getEnd and gotoRange
around it), and for a region that starts with a break, its first character
deleted and ".uno:MergeTable". Then the markers left replaced in the whole
document, the text read twice, unmodified, to the start, stored, closed.

Calc (UnoCalc): the template opened hidden as a template, the ellipsis
replaced on every sheet, the used cells' texts read; the end and begin
marker rows found by a search descriptor, gone to by ".uno:GoToCell" and
deleted. Per row: the block's rows selected (controller's active sheet,
getCellRangeByName, select), ".uno:Copy", the clipboard's plain text read,
".uno:InsertRows" and ".uno:Paste" (the first copy's rows deleted first and
the clipboard's HTML read). Then per block and per marker the block's rows
selected and one ".uno:ExecuteSearch" replace inside the selection. Then the
markers left replaced on every sheet, to A1, stored, closed.

Every ".uno:" command goes as the engine sends it: the frame of the current
controller, a new DispatchHelper, executeDispatch with a property list."""

import json
import os
import re
import sys
import time

import uno

args = sys.argv[1:]
kind, pipe, template, rows_file, output = args
with open(rows_file, encoding="utf-8") as source:
    job = json.load(source)
local = uno.getComponentContext()
resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
context = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
manager = context.ServiceManager
desktop = manager.createInstance("com.sun.star.frame.Desktop")
document = None


# Where the rows' time goes, by step, in the first and in the last tenth of
# the rows (stderr): what grows with the rows shows there.
sections = {}


class Clock:
    def __init__(self, rows):
        self.rows = rows
        self.row = 0
        self.last = time.perf_counter()

    def lap(self, step):
        now = time.perf_counter()
        tenth = max(1, self.rows // 10)
        part = "first" if self.row < tenth else "last" if self.row >= self.rows - tenth else None
        if part:
            sections[(step, part)] = sections.get((step, part), 0.0) + now - self.last
        self.last = now

    def report(self):
        tenth = max(1, self.rows // 10)
        for step in sorted({step for step, _ in sections}):
            first = sections.get((step, "first"), 0.0) * 1000 / tenth
            last = sections.get((step, "last"), 0.0) * 1000 / tenth
            sys.stderr.write("%-8s first %7.2f  last %7.2f ms/row\n" % (step, first, last))


def url_of(path):
    return uno.systemPathToFileUrl(path)


def properties(*pairs):
    items = []
    for name, value in pairs:
        item = uno.createUnoStruct("com.sun.star.beans.PropertyValue")
        item.Name = name
        item.Value = value
        items.append(item)
    return tuple(items)


def no_arguments():
    return (uno.createUnoStruct("com.sun.star.beans.PropertyValue"),)


def dispatch(command, arguments):
    frame = document.getCurrentController().getFrame()
    helper = manager.createInstance("com.sun.star.frame.DispatchHelper")
    helper.executeDispatch(frame, command, "", 0, arguments)


def replace_properties(search, replacement, in_selection):
    return properties(("SearchItem.AlgorithmType", 0), ("SearchItem.SearchFlags", 71680 if in_selection else 65536),
                      ("SearchItem.TransliterateFlags", 0), ("SearchItem.SearchString", search), ("SearchItem.ReplaceString", replacement),
                      ("SearchItem.Command", 3), ("Quiet", True))


def literal_descriptor(owner):
    # The engine's searches: letter case matched, no regular expression, not whole words only.
    descriptor = owner.createReplaceDescriptor()
    descriptor.SearchCaseSensitive = True
    descriptor.SearchRegularExpression = False
    descriptor.SearchWords = False
    return descriptor


def open_template():
    return desktop.loadComponentFromURL(url_of(template), "_blank", 0,
                                        properties(("Hidden", True), ("AsTemplate", True)))


def row_values(row):
    # The engine's replacements are a map: in the order of the markers.
    return sorted(zip(job["markers"], row))


def leftover_markers(text):
    return sorted(set(re.findall(r"\[[^\[\]]*\]", text)))


def writer_text():
    cursor = document.getText().createTextCursor()
    cursor.gotoStart(False)
    cursor.gotoEnd(True)
    return cursor.getString()


def writer():
    global document
    document = open_template()
    document.getText().getEnd()
    dispatch(".uno:SpellOnline", properties(("SpellOnline", False)))
    dispatch(".uno:HideSpellMark", properties(("HideSpellMark", True)))
    # One descriptor serves the document's every search, as in the engine.
    descriptor = literal_descriptor(document)
    descriptor.setSearchString("\u2026")
    descriptor.setReplaceString("...")
    document.replaceAll(descriptor)
    writer_text()

    name = job["region"]
    descriptor.setSearchString("[%s...]" % name)
    begin = document.findFirst(descriptor)
    begin_start, begin_end = begin.getStart(), begin.getEnd()
    descriptor.setSearchString("[...%s]" % name)
    end = document.findNext(begin, descriptor)
    end_start, end_end = end.getStart(), end.getEnd()
    begin.collapseToEnd()
    begin.gotoRange(end_start, True)
    inner = begin.getString()
    starts_with_break = inner[:1] in ("\r", "\n")
    cursor = document.getCurrentController().getViewCursor()
    cursor.gotoStart(False)
    cursor.gotoRange(begin_end, False)
    cursor.gotoRange(end_start, True)
    region = document.getCurrentController().getTransferable()
    cursor.gotoStart(False)
    cursor.gotoRange(begin_start, False)
    cursor.gotoRange(end_end, True)
    dispatch(".uno:Delete", no_arguments())

    clock = Clock(len(job["rows"]))
    for clock.row, row in enumerate(job["rows"]):
        clock.lap("other")
        view = document.getCurrentController()
        moved_left = cursor.goLeft(1, False)
        anchor = cursor.getStart()
        if moved_left:
            cursor.goRight(1, False)
        clock.lap("cursor")
        view.insertTransferable(region)
        clock.lap("paste")
        pasted_end = cursor.getEnd()

        def to_pasted_start():
            if not moved_left:
                cursor.gotoStart(False)
                return
            cursor.gotoRange(anchor, False)
            cursor.goRight(1, False)

        to_pasted_start()
        cursor.gotoRange(pasted_end, True)
        clock.lap("cursor")
        for marker, value in row_values(row):
            start, end = cursor.getStart(), cursor.getEnd()
            clock.lap("cursor")
            dispatch(".uno:ExecuteSearch", replace_properties(marker, value, True))
            clock.lap("replace")
            cursor.gotoRange(start, False)
            cursor.gotoRange(end, True)
            clock.lap("cursor")
        if starts_with_break:
            to_pasted_start()
            clock.lap("cursor")
            dispatch(".uno:Delete", no_arguments())
            clock.lap("delete")
            dispatch(".uno:MergeTable", no_arguments())
            clock.lap("merge")
        cursor.gotoRange(pasted_end, False)
        clock.lap("cursor")
    clock.report()

    for marker in leftover_markers(writer_text()):
        dispatch(".uno:ExecuteSearch", replace_properties(marker, "", False))
    writer_text()
    writer_text()
    document.setModified(False)
    dispatch(".uno:GoToStartOfDoc", no_arguments())
    document.storeAsURL(url_of(output), properties(("Author", "VekoBase")))
    document.setModified(False)
    document.close(False)


def calc_replace_all(sheets, search, replacement):
    for index in range(sheets.getCount()):
        sheet = sheets.getByIndex(index)
        descriptor = literal_descriptor(sheet)
        descriptor.setSearchString(search)
        descriptor.setReplaceString(replacement)
        sheet.replaceAll(descriptor)


def calc_used_texts(sheets):
    texts = []
    for index in range(sheets.getCount()):
        sheet = sheets.getByIndex(index)
        corner = sheet.getCellByPosition(0, 0)
        cursor = sheet.createCursorByRange(corner)
        cursor.gotoEndOfUsedArea(True)
        address = cursor.RangeAddress
        area = sheet.getCellRangeByPosition(0, 0, address.EndColumn, address.EndRow)
        for row in range(address.EndRow + 1):
            for column in range(address.EndColumn + 1):
                texts.append(area.getCellByPosition(column, row).getString())
    return texts


def clipboard_flavor(contents, mime_type):
    for flavor in contents.getTransferDataFlavors():
        if flavor.MimeType.startswith(mime_type):
            data = contents.getTransferData(flavor)
            return data if isinstance(data, str) else bytes(data.value).decode("utf-8")
    return ""


def clipboard_text(clipboard):
    return clipboard_flavor(clipboard.getContents(), "text/plain;charset=utf-16")


def calc_select_rows(first, last, copy):
    view = document.getCurrentController()
    shown = view.ActiveSheet
    view.select(shown.getCellRangeByName("A%d:Z%d" % (first, last)))
    if copy:
        dispatch(".uno:Copy", no_arguments())


def calc_take_marker_row(sheets, marker):
    dispatch(".uno:GoToCell", properties(("ToPoint", "$A$1")))
    view = document.getCurrentController()
    for index in range(sheets.getCount()):
        sheet = sheets.getByIndex(index)
        descriptor = literal_descriptor(sheet)
        descriptor.setSearchString(marker)
        found = sheet.findFirst(descriptor)
        if found is None:
            continue
        address = sheet.createCursorByRange(found).RangeAddress
        view.setActiveSheet(sheet)
        dispatch(".uno:GoToCell", properties(("ToPoint", "$%s$%d" % (chr(65 + address.EndColumn),
                                                                     address.EndRow + 1))))
        selection = document.getCurrentSelection()
        selection.getString()
        row = sheet.createCursorByRange(selection).RangeAddress.EndRow
        dispatch(".uno:DeleteRows", no_arguments())
        return row
    return -1


def calc():
    global document
    document = open_template()
    sheets = document.getSheets()
    clipboard = manager.createInstance("com.sun.star.datatransfer.clipboard.SystemClipboard")
    calc_replace_all(sheets, "\u2026", "...")
    calc_replace_all(sheets, "\u0432\u0402\u00a6", "...")
    template_markers = leftover_markers(" ".join(calc_used_texts(sheets)))

    name = job["region"]
    end = calc_take_marker_row(sheets, "[...%s]" % name)
    begin = calc_take_marker_row(sheets, "[%s...]" % name)
    first, span = begin + 1, end - begin - 2
    rows = job["rows"]
    clock = Clock(len(rows))
    for copy in range(len(rows)):
        clock.row = copy
        clock.lap("other")
        calc_select_rows(first, first + span, True)
        clock.lap("copy")
        clipboard_text(clipboard)
        clock.lap("clipboard")
        if copy == 0:
            dispatch(".uno:DeleteRows", no_arguments())
            calc_select_rows(first, first + span, False)
            clipboard_flavor(clipboard.getContents(), "text/html")
        clock.lap("other")
        dispatch(".uno:InsertRows", no_arguments())
        clock.lap("insert")
        dispatch(".uno:Paste", no_arguments())
        clock.lap("paste")
    clipboard_text(clipboard)
    clipboard_text(clipboard)
    for block, row in enumerate(rows):
        clock.row = block
        clock.lap("other")
        top = first + block * (span + 1)
        for marker, value in row_values(row):
            calc_select_rows(top, top + span, False)
            clock.lap("select")
            dispatch(".uno:ExecuteSearch", replace_properties(marker.replace("~", "~~"), value, True))
            clock.lap("replace")
    clock.report()
    calc_take_marker_row(sheets, "[...%s]" % name)
    calc_take_marker_row(sheets, "[%s...]" % name)
    for marker in template_markers:
        if marker not in job["markers"] and name not in marker:
            calc_replace_all(sheets, marker, "")
    dispatch(".uno:GoToCell", properties(("ToPoint", "$A$1")))
    document.storeAsURL(url_of(output), properties(("Author", "VekoBase")))
    document.close(False)


start = time.perf_counter()
writer() if kind == "writer" else calc()
print("%.1f" % ((time.perf_counter() - start) * 1000), flush=True)
# Python-UNO can crash while the interpreter tears the bridge down.
os._exit(0)
