/*
 * Carries one template and section through a group run, pupil by pupil. LoadTemplate fills the
 * section table once a template is set; for each pupil CheckSection then reads the stored elements
 * and works out the placement, and PrintSection uses it. PrintSection must follow a successful
 * CheckSection for the same pupil, because both share the name, page and preview flag.
 */
#include "grades/gradesheet/TGradeSheetJob.h"
#include "controls/wxComboBoxId.h"
#include "core/CommandText.h"
#include "core/TEngineRecordset.h"
#include "grades/gradesheet/GradeSheetPrint.h"
#include "grades/gradesheet/GradeSheetTemplates.h"
#include "grades/gradesheet/TGradeSheetPages.h"
#include <algorithm>
#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace szk
{
bool TGradeSheetJob::LoadTemplates(long categoryId)
{
    category = categoryId;
    return FillGradeSheetTemplates(nullptr, categoryId, templates);
}

bool TGradeSheetJob::LoadTemplate()
{
    wxString error;
    if (!ReadGradeSheetTemplate(templateAnswer, templateId, pupil, sections, false, error))
    {
        if (!error.empty())
            message = error;
        return false;
    }
    // A template without a title page is refused here, before any pupil is checked.
    if (!sections.Defines(kSectionTitlePage))
    {
        message = _(L"Błąd definicji wzorca wydruku -  brak strony tytułowej");
        return false;
    }
    SetHelpText(GradeSheetTemplateTextId(templateId));
    return true;
}

void TGradeSheetJob::FillSectionChoice(wxComboBoxId& combo) const
{
    combo.Clear();
    // Undefined sections are skipped, so positions and ids can differ: if only 0, 2 and 3 are
    // defined, position 1 carries id 2.
    for (int i = 0; i < kGradeSheetSectionCount; ++i)
        if (sections.Defines(i))
            combo.AppendWithId(sections.ChoiceText(i), i);
}

bool TGradeSheetJob::CheckSection()
{
    TEngineQuery list;
    // A failed read returns before the reset below, so the placement of the previous check is
    // still in the members and must not be printed.
    if (!list.Execute(FormatCommand("<ARKUSZ_OCEN TYP_AKCJI=\"LISTA\" ID_UCZEN=\"%ld\" />", pupil)))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(list);
    elements = TGradeSheetPages::FromRecordset(rows);
    // The placement is reset before the rules run, so a refusal leaves nothing of the previous
    // pupil behind.
    elementName.clear();
    extraFields.clear();
    page = 0;
    lastPage = elements.LastPage();
    previewOnly = false;
    TGradeSheetPlacement placed = CheckGradeSheetSection(elements, sections, section, templateId, period);
    message = placed.message;
    // The second check is only for a pupil with no elements and a section other than the title
    // page. If it refuses too, the message of the first check stays.
    if (!placed.allowed && elements.Empty() && section != kSectionTitlePage)
    {
        // Without a title page nothing is stored, but the section may be
        // previewed where it would go after one.
        const TGradeSheetPlacement preview = CheckGradeSheetSection(AssumedTitlePage(sections, templateId),
                                                                    sections, section, templateId, period);
        if (preview.allowed)
        {
            placed = preview;
            previewOnly = true;
            message = _(L"Brak strony tytułowej - tylko podgląd, wydruk nie zostanie zapisany");
        }
    }
    if (!placed.allowed)
        return false;
    elementName = placed.elementName;
    page = placed.page;
    extraFields = placed.extraFields;
    return true;
}

bool TGradeSheetJob::PrintSection(wxWindow* parent)
{
    TGradeSheetPrintStep step;
    step.parent = parent;
    step.templateAnswer = &templateAnswer;
    step.templateId = templateId;
    step.pupil = pupil;
    step.entry = sections[section];
    step.period = period;
    step.question = question;
    step.withPageCount = false;
    step.previewOnly = previewOnly;
    // With no element name from the placement, the section prints as the template defines it.
    // Otherwise the copy in the step gets the placed name and page, and the table stays unchanged
    // for the next pupil.
    if (!elementName.empty())
    {
        step.entry.name = elementName;
        step.entry.page = page;
        step.entry.extraFields = GradeSheetPageField(page) + extraFields;
    }
    return PrintGradeSheetElement(step);
}
} // namespace szk
