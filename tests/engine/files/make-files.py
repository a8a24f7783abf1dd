#!/usr/bin/env python3
"""Writes the spreadsheet files the engine's tests read, as the office suite
saves them: one pupils' sheet (text, day, day-and-time, time and money cells)
in a flat document, saved by the suite as .xlsx, as .xls ("MS Excel 97")
and as CSV (its day cells written as under pl_PL, "6.12.2005"), and the
same sheet counted from 1904. Run where the suite (soffice) is installed;
the tests only read what it wrote."""
import os, shutil, subprocess, sys, tempfile

ROWS = [
    ("Kowalski", "Jan", "05320612348", "2005-12-06", "2025-09-01T08:30:00", "PT08H30M00S", "0.1"),
    ("Nowak", "Anna", "09212145620", "2009-01-21", "2025-09-02T12:05:00", "PT12H05M00S", "12.5"),
    ("Łukasiewicz", "Józef", "98031578911", "1998-03-15", "2025-09-03T16:45:00", "PT16H45M00S", "1234.56"),
]
HEADER = ("NAZWISKO", "IMIE", "PESEL", "DATA_URODZENIA", "WPIS", "GODZINA", "KWOTA")


def document(null_date):
    def text(v):
        return f'<table:table-cell office:value-type="string"><text:p>{v}</text:p></table:table-cell>'
    rows = ["<table:table-row>" + "".join(text(h) for h in HEADER) + "</table:table-row>"]
    for surname, name, pesel, born, entered, hour, amount in ROWS:
        rows.append(
            "<table:table-row>" + text(surname) + text(name) + text(pesel)
            + f'<table:table-cell table:style-name="ce1" office:value-type="date" office:date-value="{born}"/>'
            + f'<table:table-cell table:style-name="ce2" office:value-type="date" office:date-value="{entered}"/>'
            + f'<table:table-cell table:style-name="ce3" office:value-type="time" office:time-value="{hour}"/>'
            + f'<table:table-cell table:style-name="ce4" office:value-type="float" office:value="{amount}"/>'
            + "</table:table-row>")
    settings = (f'<table:calculation-settings><table:null-date table:date-value="{null_date}"/>'
                '</table:calculation-settings>') if null_date else ""
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:automatic-styles>
<number:date-style style:name="N1" number:language="pl" number:country="PL"><number:day/><number:text>.</number:text><number:month number:style="long"/><number:text>.</number:text><number:year number:style="long"/></number:date-style>
<number:date-style style:name="N2"><number:day number:style="long"/><number:text>.</number:text><number:month number:style="long"/><number:text>.</number:text><number:year number:style="long"/><number:text> </number:text><number:hours number:style="long"/><number:text>:</number:text><number:minutes number:style="long"/></number:date-style>
<number:time-style style:name="N3"><number:hours number:style="long"/><number:text>:</number:text><number:minutes number:style="long"/></number:time-style>
<number:number-style style:name="N4" number:language="pl" number:country="PL"><number:number number:decimal-places="2" number:min-integer-digits="1"/></number:number-style>
<style:style style:name="ce1" style:family="table-cell" style:data-style-name="N1"/>
<style:style style:name="ce2" style:family="table-cell" style:data-style-name="N2"/>
<style:style style:name="ce3" style:family="table-cell" style:data-style-name="N3"/>
<style:style style:name="ce4" style:family="table-cell" style:data-style-name="N4"/>
</office:automatic-styles>
<office:body><office:spreadsheet>{settings}<table:table table:name="Arkusz1">
{chr(10).join(rows)}
</table:table></office:spreadsheet></office:body></office:document>
"""


def convert(source, target_dir, to):
    profile = tempfile.mkdtemp(prefix="szk-office-")
    try:
        subprocess.run(["soffice", "--headless", f"-env:UserInstallation=file://{profile}",
                        "--convert-to", to, "--outdir", target_dir, source],
                       check=True, stdout=subprocess.DEVNULL)
    finally:
        shutil.rmtree(profile, ignore_errors=True)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    work = tempfile.mkdtemp(prefix="szk-files-")
    try:
        for name, null_date in (("uczniowie", None), ("uczniowie-1904", "1904-01-01")):
            source = os.path.join(work, name + ".fods")
            with open(source, "w", encoding="utf-8") as f:
                f.write(document(null_date))
            convert(source, work, "xlsx")
            convert(source, work, 'xls:MS Excel 97')
            shutil.copy(os.path.join(work, name + ".xlsx"), here)
            shutil.copy(os.path.join(work, name + ".xls"), here)
        # CSV: semicolons, quotes, UTF-8, cells as shown, Polish.
        convert(os.path.join(work, "uczniowie.fods"), work, 'csv:Text - txt - csv (StarCalc):59,34,76,1,,1045,false,true')
        shutil.copy(os.path.join(work, "uczniowie.csv"), os.path.join(here, "uczniowie-kropki.csv"))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
