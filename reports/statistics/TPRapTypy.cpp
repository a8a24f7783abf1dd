/*
 * Shows one tick box for each client kind in kBoxes and writes the ticked ones as XML; box i and
 * entry i belong together throughout.
 */
#include "reports/statistics/TPRapTypy.h"

#include "core/CommandText.h"
#include "core/DomainCodes.h"

#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
struct KindBox
{
    const wchar_t* caption;
    ClientKind kind;
};

// The size comes from kKinds: one entry more does not compile, and one fewer leaves a null caption
// for the constructor.
const KindBox kBoxes[TPRapTypy::kKinds] = {
    {L"Słuchacz", ClientKind::Listener},
    {L"Uczeń", ClientKind::Pupil},
    {L"Kursant", ClientKind::CourseMember},
    {L"Słuchacz KKZ", ClientKind::VocationalListener},
    {L"Słuchacz szkoły jednorocznej", ClientKind::OneYearListener},
    {L"Uczeń szkoły branżowej", ClientKind::TradePupil},
};
} // namespace SZK_LOCAL
} // namespace

TPRapTypy::TPRapTypy(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Typ"));
    // Two rows of three hold the six boxes; another kind needs a larger grid.
    auto* grid = new wxGridSizer(2, 3, 5, 5);
    for (int i = 0; i < kKinds; ++i)
    {
        boxes[i] = new wxCheckBox(box->GetStaticBox(), wxID_ANY, _(SZK_LOCAL::kBoxes[i].caption));
        boxes[i]->SetValue(true);
        grid->Add(boxes[i], 0);
    }
    box->Add(grid, 0, wxEXPAND | wxALL, 2);
    SetSizerAndFit(box);
}

wxString TPRapTypy::GetTypesXml() const
{
    wxString out = "<TYPY>";
    // With no box ticked the element goes out empty.
    for (int i = 0; i < kKinds; ++i)
    {
        if (boxes[i]->GetValue())
            out += FormatCommand("<TYP ID=\"%ld\"/>", Code(SZK_LOCAL::kBoxes[i].kind));
    }
    return out + "</TYPY>";
}
} // namespace szk
