/*
 * Turns one prepared step into a printout job and into the write that stores the result. The write
 * is built as a head and a tail around an open CDATA section, and neither is well formed until the
 * document stands between them. A preview is not given the write. The step only points at the
 * template answer, so that query has to live until the print returns.
 */
#include "grades/gradesheet/GradeSheetPrint.h"
#include "core/CommandText.h"
#include "forms/templateprint/TTemplatePrint.h"
#include "grades/gradesheet/GradeSheetRules.h"
#include <wx/datetime.h>

namespace szk
{
void GradeSheetSaveCommand(const TGradeSheetPrintStep& step, wxString& head, wxString& tail)
{
    // The day goes to the engine as a day, not as the operator reads it.
    const wxString today = wxDateTime::Today().FormatISODate();
    const TGradeSheetSection& e = step.entry;
    // A non-zero id edits the stored element and sends the counter its row was read with;
    // otherwise a new element is made. withPageCount matters only for a new element, as the edit
    // form sends ILOSC_STRON in either case.
    if (step.elementId != 0)
        head =
            FormatCommand("<ARKUSZ_OCEN TYP_AKCJI=\"ZAPIS\"><ELEMENT_EDYTUJ ID_ARKUSZ_OCEN=\"%ld\" "
                          "ZMIANA_NR=\"%s\" ID_WZORZEC=\"%ld\" SEKCJA=\"%s\" OPIS=\"%s\" DATA_WYDRUKU=\"%s\" "
                          "ID_UCZEN=\"%ld\" STRONA=\"%d\" ID_OKRES=\"%ld\" ILOSC_STRON=\"%d\"/>",
                          step.elementId, step.elementCounter, step.templateId, e.name, e.label, today,
                          step.pupil, e.page, step.period, e.pageCount);
    else if (step.withPageCount)
        head = FormatCommand(
            "<ARKUSZ_OCEN TYP_AKCJI=\"ZAPIS\"><ELEMENT_NOWY ID_WZORZEC=\"%ld\" SEKCJA=\"%s\" "
            "OPIS=\"%s\" DATA_WYDRUKU=\"%s\" ID_UCZEN=\"%ld\" STRONA=\"%d\" ID_OKRES=\"%ld\" "
            "ILOSC_STRON=\"%d\"/>",
            step.templateId, e.name, e.label, today, step.pupil, e.page, step.period, e.pageCount);
    else
        head =
            FormatCommand("<ARKUSZ_OCEN TYP_AKCJI=\"ZAPIS\"><ELEMENT_NOWY ID_WZORZEC=\"%ld\" SEKCJA=\"%s\" "
                          "OPIS=\"%s\" DATA_WYDRUKU=\"%s\" ID_UCZEN=\"%ld\" STRONA=\"%d\" ID_OKRES=\"%ld\"/>",
                          step.templateId, e.name, e.label, today, step.pupil, e.page, step.period);
    head += "<TEKST><![CDATA[";
    tail = "]]></TEKST></ARKUSZ_OCEN>";
}

bool PrintGradeSheetElement(const TGradeSheetPrintStep& step)
{
    if (!step.templateAnswer)
        return false;
    TTemplatePrint job(*step.templateAnswer, step.parent);
    wxString head, tail;
    GradeSheetSaveCommand(step, head, tail);
    job.SetElementId(step.pupil);
    if (step.previewOnly)
        job.SetPreviewOnly(true);
    else
        job.SetSaveCommand(head, tail);
    job.SetQuestion(step.question);
    job.SetFieldsPrefix(step.entry.extraFields + GradeSheetPeriodField(step.period));
    // A preview that went well still gives false, as nothing was stored.
    return job.PrintWithFields(step.entry.fields, step.entry.name) && !step.previewOnly;
}
} // namespace szk
