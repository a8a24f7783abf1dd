/*
 * Edits one accommodation place: its company data, the linked branch of the accommodation tree and
 * the governing body. Callers use OpenAccommodationPlace, which works with the dialog kept by
 * PlaceAhead and loads it through LoadPlace. Save validates first, then sends the record and gives
 * the base class a callback that reads the place again.
 */
#include "people/TFMiejsceZakw.h"

#include "controls/WindowHelpers.h"
#include "core/Dictionaries.h"
#include "forms/CompanyRecordAhead.h"
#include "forms/TPDaneFirma.h"
#include "lists/TWyborZakwStruktura.h"

#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The dialog is made ahead, untouched and hidden, for the page that opened
// the one before once that one has closed ("Dodaj", "Edytuj" and the view).
WindowAhead& PlaceAhead()
{
    // Being local to the function, the holder is built on the first call and then shared by
    // opening and by making ahead.
    static WindowAhead ahead([](wxWindow* parent) { return new TFMiejsceZakw(parent); });
    return ahead;
}
} // namespace SZK_LOCAL
} // namespace

TFMiejsceZakw::TFMiejsceZakw(wxWindow* parent, wxWindowID winid, const wxString&, const wxPoint& pos,
                             const wxSize& size, long style)
    : BranchRecordDialog(parent, winid, _("Miejsce zakwaterowania"), pos, size, style, 3,
                         _(L"Brak określenia związanej gałęzi drzewa"))
{
    auto* column = new wxFlexGridSizer(3, 1, 0, 0);
    // Only the first row grows, so extra height goes to the company page while the two chooser
    // rows keep theirs.
    column->AddGrowableCol(0);
    column->AddGrowableRow(0);
    column->Add(companyPage, 1, wxEXPAND);
    column->Add(ChooserRow(dataPage, BranchButtonId, _(L"Związana gałąź drzewa"), branchText, 0), 0,
                wxEXPAND);
    column->Add(ChooserRow(dataPage, GoverningBodyButtonId, _(L"Organ prowadzący"), governingBodyText, 0), 0,
                wxEXPAND);
    governingBodyText->Disable();
    dataPage->SetSizer(column);
    notebook->AddPage(dataPage, _("Dane"));
    SetSizerAndFit(NotebookAndButtonPanel());
    KeepNotebookPagesWhole(this, notebook);
    Centre(wxBOTH);
    Bind(wxEVT_BUTTON, &TFMiejsceZakw::OnChooseBranch, this, BranchButtonId);
    SetSearchAccelerator(this);
}

bool TFMiejsceZakw::LoadPlace(long id)
{
    return ReadRecord(id);
}

void TFMiejsceZakw::OnChooseBranch(wxCommandEvent&)
{
    TWyborZakwStruktura* picker = AccommodationPickerInstance();
    if (!picker)
        return;
    // The picker is a shared instance, so it is reset before each use and then given the current
    // branch and this dialog's selection mode. Any admits inner branches as well as leaves.
    // Cancelling leaves the linked branch as it was.
    picker->PrepareReuse();
    if (branchId != 0)
        picker->SelectItem(branchId);
    picker->SetSelectionMode(TGroupSelectionMode::Any);
    if (picker->ShowModal() == wxID_OK)
        SetBranch(picker->GetSelectedId());
}

bool TFMiejsceZakw::Save()
{
    if (!Validate())
        return false;
    // The callback takes clientId at the time it runs, so it reads whatever place the dialog holds
    // then.
    return SendRecord("MIEJSCE_ZAKW", wxString(), [this] { return LoadPlace(clientId); });
}

bool OpenAccommodationPlace(wxWindow* parent, long clientId, bool readOnly)
{
    return OpenCompanyRecordAhead(SZK_LOCAL::PlaceAhead(), parent, 15, clientId, readOnly,
                                  &TFMiejsceZakw::LoadPlace);
}

void WantAccommodationPlaceAhead(wxWindow* list)
{
    SZK_LOCAL::PlaceAhead().Want(list);
}
} // namespace szk
