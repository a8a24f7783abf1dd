/*
 * Shows a grid of check boxes for exam parts and terms, backed by one pupil's records in a table
 * that the caller owns. Load keeps a pointer to that table and sets the boxes; OK writes all of
 * them back through StoreTerms, while Cancel leaves the table as it was. The table must outlive
 * the dialog, and Load must come before any store, since the pointer is null until then.
 */
#include "grades/exams/TFMaturaDod.h"

#include "controls/WindowHelpers.h"
#include "core/GradeCodes.h"
#include "core/TEngineRecordset.h"
#include "grades/exams/ExamGridRules.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
long WholeNumber(const wxString& text)
{
    long value = 0;
    return text.Strip(wxString::both).ToLong(&value) ? value : 0;
}
} // namespace SZK_LOCAL
} // namespace

TFMaturaDod::TFMaturaDod(wxWindow* parent) : wxDialog(parent, wxID_ANY, _(L"Matura - informacje dodatkowe"))
{
    const wxString parts[kParts] = {_(L"Język polski"), _(L"Język obcy"), _(L"Matematyka"),
                                    _(L"Wybrany przedmiot")};
    const wxString terms[kTerms] = {_(L"Maj"), _(L"Czerwiec"), _(L"Sierpień")};
    // Five rows and four columns: a heading row above the four parts, and a label column before
    // the three terms. The blank item added next fills the corner, so the headings line up with
    // their boxes.
    auto* layout = new wxFlexGridSizer(5, 4, 5, 10);
    layout->Add(20, 20);
    for (const wxString& term : terms)
        layout->Add(new wxStaticText(this, wxID_ANY, term), 0, wxALIGN_CENTER);
    for (int p = 0; p < kParts; ++p)
    {
        layout->Add(new wxStaticText(this, wxID_ANY, parts[p]), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        for (int t = 0; t < kTerms; ++t)
        {
            boxes[p][t] = new wxCheckBox(this, wxID_ANY, wxEmptyString);
            layout->Add(boxes[p][t], 0, wxALIGN_CENTER);
        }
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, _(L"Termin przystąpienia do egzaminu")), 0, wxALL, 10);
    sizer->Add(layout, 0, wxALL, 10);
    sizer->Add(buttons, 0, wxALIGN_CENTER);
    SetSizerAndFit(sizer);
    Centre();
    Bind(wxEVT_BUTTON, &TFMaturaDod::OnOk, this, wxID_OK);
}

// Walks the table from its first row and so moves its current row; callers use the returned node
// instead. Both fields are compared as text and the first match wins.
wxXmlNode* TFMaturaDod::FindRecord(long code)
{
    const wxString text = wxString::Format("%ld", code);
    for (table->First(); !table->Eof(); table->Next())
        if (table->GetField("ID_KLIENT") == client && table->GetField("ID_PRZEDMIOT") == text)
            return table->GetCurrentRow();
    return nullptr;
}

bool TFMaturaDod::Load(TEngineRecordset& records, const wxString& clientId)
{
    table = &records;
    client = clientId;
    noData = true;
    for (int p = 0; p < kParts; ++p)
        for (int t = 0; t < kTerms; ++t)
        {
            const long code = MaturaTermCode(p, t);
            if (wxXmlNode* row = FindRecord(code))
            {
                boxes[p][t]->SetValue(SZK_LOCAL::WholeNumber(table->GetFieldOfRow(row, "OCENA")) != 0);
                // Only a record with the first term code clears noData; records of other codes
                // leave it true.
                if (code == kMaturaTermFirstCode)
                    noData = false;
            }
            else
                boxes[p][t]->SetValue(t == 0);
        }
    return true;
}

void TFMaturaDod::StoreTerm(long code, int value)
{
    // An existing record changes only its OCENA, so storing twice adds no duplicate.
    const wxString stored = wxString::Format("%d", value);
    if (wxXmlNode* row = FindRecord(code))
    {
        table->SetField(row, "OCENA", stored);
        return;
    }
    // A new record also needs the part kind and grade type, because the matura grid writes both
    // into its save lines.
    wxXmlNode* added = table->AppendRow();
    table->SetField(added, "ID_KLIENT", client);
    table->SetField(added, "ID_PRZEDMIOT", wxString::Format("%ld", code));
    table->SetField(added, "PRZEDM_TYP", wxString::Format("%d", kExamPartKind));
    table->SetField(added, "TYP_OCENY", wxString::Format("%d", kGradeTypeYesNo));
    table->SetField(added, "OCENA", stored);
}

// An unticked box is stored as 0 and not left out. Load ticks the first term when its record is
// missing, so an omitted May would come back ticked.
void TFMaturaDod::StoreTerms()
{
    for (int p = 0; p < kParts; ++p)
        for (int t = 0; t < kTerms; ++t)
            StoreTerm(MaturaTermCode(p, t), boxes[p][t]->GetValue() ? 1 : 0);
}

void TFMaturaDod::OnOk(wxCommandEvent&)
{
    StoreTerms();
    EndDialogWith(*this, wxID_OK);
}
} // namespace szk
