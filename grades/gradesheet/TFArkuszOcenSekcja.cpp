/*
 * Lets the user choose the next section of a grade sheet and, where the section needs one, its
 * semester. The owner calls SetData or SetPreviewData before showing the dialog, which fills the
 * offer from the stored or assumed elements. OnOk then settles the period, has the rules plan the
 * section's place, and passes the planned entry back to the owner for printing or preview.
 */
#include "grades/gradesheet/TFArkuszOcenSekcja.h"
#include "controls/WindowHelpers.h"
#include "controls/wxComboBoxId.h"
#include "forms/TFOkresSzkolny.h"
#include "grades/gradesheet/GradeSheetRules.h"
#include "grades/gradesheet/TFArkuszOcen.h"
#include "grades/gradesheet/TGradeSheetSections.h"
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
TFArkuszOcenSekcja::TFArkuszOcenSekcja(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Sekcja arkusza ocen"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    note = new wxStaticText(this, wxID_ANY,
                            _(L"Brak strony tytułowej - tylko podgląd, wydruk nie zostanie zapisany"));
    note->SetForegroundColour(wxColour(204, 50, 50));
    // Hidden before the sizer is fitted, the note takes no room in a normal run.
    note->Hide();
    top->Add(note, 0, wxALL, 10);
    auto* semesterBox = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Semestr")), wxHORIZONTAL);
    semesterBox->Add(new wxStaticText(this, wxID_ANY, wxString()), 0, wxALL, 5);
    semesterCombo = new wxComboBoxId(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(200, -1), 0,
                                     nullptr, wxCB_READONLY | wxCB_DROPDOWN);
    semesterCombo->AppendWithId(_(L"Bieżący"), kCurrentSemester);
    semesterCombo->AppendWithId(_("Poprzedni"), kPreviousSemester);
    semesterCombo->AppendWithId(_("Wybrany"), kChosenSemester);
    semesterCombo->SetSelection(0);
    semesterBox->Add(semesterCombo, 0, wxALL, 5);
    top->Add(semesterBox, 0, wxEXPAND | wxALL, 5);

    auto* sectionBox =
        new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _(L"Wybór sekcji wydruku")), wxHORIZONTAL);
    sectionBox->Add(new wxStaticText(this, wxID_ANY, wxString()), 0, wxALL, 5);
    sectionCombo = new wxComboBoxId(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(400, -1), 0,
                                    nullptr, wxCB_READONLY | wxCB_DROPDOWN);
    sectionBox->Add(sectionCombo, 1, wxALL, 5);
    top->Add(sectionBox, 0, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kOkId, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, kCancelId, _("Anuluj")), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER);
    SetSizerAndFit(top);
    Centre(wxBOTH);
    Bind(wxEVT_BUTTON, &TFArkuszOcenSekcja::OnOk, this, kOkId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialogWith(*this, wxID_CANCEL); }, kCancelId);
}

void TFArkuszOcenSekcja::SetData(TFArkuszOcen* dialog, const TGradeSheetSections& table,
                                 const TGradeSheetPages& stored)
{
    owner = dialog;
    sections = &table;
    // The elements are copied while the section table is kept by pointer. The table must therefore
    // outlive this dialog, but the elements passed in need not.
    elements = stored;
    sectionCombo->Clear();
    // Each item's id is the section index, which differs from its position as soon as a section is
    // not offered. OnOk reads the id.
    for (int s : OfferedGradeSheetSections(elements, table, owner->GetCurrentPeriod()))
        sectionCombo->AppendWithId(table.ChoiceText(s), s);
}

void TFArkuszOcenSekcja::SetPreviewData(TFArkuszOcen* dialog, const TGradeSheetSections& table,
                                        long templateId)
{
    // The rules see a sheet that already has a title page, so they offer the sections that may
    // follow it.
    SetData(dialog, table, AssumedTitlePage(table, templateId));
    previewOnly = true;
    note->Show();
    // The note has just become visible, so the window is measured again to make room for it and
    // then centred at its new size.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

long TFArkuszOcenSekcja::GetChosenPeriod()
{
    switch (semesterCombo->GetSelectedId())
    {
    case kPreviousSemester:
        return owner->GetPreviousPeriod();
    case kChosenSemester:
    {
        // A cancelled choice prints nothing.
        TFOkresSzkolny dialog(this);
        // No period is a valid answer here, so OnOk has to treat 0 as a cancelled choice.
        return dialog.ShowModal() == wxID_OK ? dialog.GetPeriod() : 0;
    }
    default:
        return owner->GetCurrentPeriod();
    }
}

void TFArkuszOcenSekcja::OnOk(wxCommandEvent&)
{
    if (sectionCombo->GetSelection() == wxNOT_FOUND)
    {
        wxMessageBox(_("Wybierz typ drukowanej sekcji"), _(L"Błąd"), wxOK | wxICON_ERROR, this);
        return;
    }
    const int section = int(sectionCombo->GetSelectedId());
    long period = 0;
    // A section that needs no semester goes on with period 0, whatever the semester combo shows.
    if (GradeSheetSectionAsksPeriod(section))
    {
        period = GetChosenPeriod();
        // Returning without closing lets the user pick another semester or section.
        if (period == 0)
            return;
    }
    const TGradeSheetPupilPlan plan = PlanPupilGradeSheetSection(elements, *sections, section, period);
    // A refused plan leaves the dialog open. It may come without text, and then no empty box is
    // shown.
    if (!plan.allowed)
    {
        if (!plan.error.empty())
            wxMessageBox(plan.error, _(L"Błąd"), wxOK | wxICON_ERROR, this);
        return;
    }
    if (previewOnly)
        owner->PreviewNewElement(plan.entry, period);
    else
        owner->PrintNewElement(plan.entry, period, plan.question);
    // The print result is not examined: the dialog closes even if the printout was not stored, and
    // the owner has already refreshed its list if it was.
    EndDialogWith(*this, kOkId);
}
} // namespace szk
