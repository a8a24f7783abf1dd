/*
 * Shows the employer of a training item and keeps the client id that goes with the two lines. The
 * id and the texts come either from the item's own answer or from SetEmployer, which reads the
 * client and then its company data. Choose feeds the employer picked from the list into
 * SetEmployer, and Validate looks at the id alone, where 0 means that no employer is set.
 */
#include "training/TPPraktykaPracodawca.h"

#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"
#include "training/TFPracodawcy.h"
#include "training/TrainingCodes.h"
#include "training/TrainingPartyLines.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int ChooseId = 1;
} // namespace SZK_LOCAL
} // namespace

TPPraktykaPracodawca::TPPraktykaPracodawca(wxWindow* parent, wxWindowID winid, const wxPoint& pos,
                                           const wxSize& size, long style)
    : wxPanel(parent, winid, pos, size, style)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Pracodawca"));
    wxWindow* b = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    nameText = MakePartyLine(b);
    addressText = MakePartyLine(b);
    grid->Add(new wxButton(b, SZK_LOCAL::ChooseId, _(L"Wybór")));
    grid->Add(nameText, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(b, wxID_ANY, _("Adres:")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(addressText, 0, wxALIGN_CENTER_VERTICAL);
    box->Add(grid, 1, wxEXPAND | wxALL, 5);
    SetSizerAndFit(box);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Choose(); }, SZK_LOCAL::ChooseId);
}

// The item's answer names the address P_*, the company data A_* (seat).
void TPPraktykaPracodawca::ShowLines(const TEngineQuery& query, const wxString& prefix)
{
    // The three name parts carry the same field names in both answers; only the address fields
    // take the prefix, so "P_" reads P_KOD and "A_" reads A_KOD.
    nameText->SetLabelText(
        EmployerNameLine(query.GetField("NAZWA1"), query.GetField("NAZWA2"), query.GetField("NAZWA3")));
    addressText->SetLabelText(EmployerAddressLine(query.GetField(prefix + "KOD"),
                                                  query.GetField(prefix + "MIEJSCOWOSC"),
                                                  query.GetField(prefix + "ULICA")));
}

void TPPraktykaPracodawca::ShowFromAnswer(const TEngineQuery& query)
{
    // An id set earlier wins over the answer's, yet the lines below are always taken from the
    // answer.
    if (employerId == 0)
        employerId = StrToLongOrZero(query.GetField("ID_PRACODAWCA"));
    ShowLines(query, "P_");
}

bool TPPraktykaPracodawca::SetEmployer(long clientId)
{
    TEngineQuery client;
    if (!client.Execute(FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", clientId), true, false))
        return false;
    // Two steps are needed because the client record only points to the company: client 57 with
    // ID_DANE 812 leads to a query for company 812.
    TEngineQuery company;
    if (!company.Execute(
            FormatCommand("<DANE_FIRMA_DANE ID_DANE_FIRMA=\"%ld\"/>", client.GetFieldLongOrZero("ID_DANE")),
            true, false))
        return false;
    // Set only after both queries succeeded, so a failure in either leaves id and texts as they
    // were.
    employerId = clientId;
    ShowLines(company, "A_");
    return true;
}

void TPPraktykaPracodawca::Clear()
{
    employerId = 0;
    // The blank lines replace the old texts together with the id, so the panel never shows an
    // employer it no longer holds.
    nameText->SetLabel(BlankPartyLine());
    addressText->SetLabel(BlankPartyLine());
}

bool TPPraktykaPracodawca::Validate()
{
    if (employerId != 0)
        return true;
    wxMessageBox(_(L"Pracodawca nie jest określony"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

void TPPraktykaPracodawca::Choose()
{
    // A result of 0 means nothing was chosen and keeps the present employer.
    if (const long chosen = ChooseEmployer(this, listCategory); chosen != 0)
        SetEmployer(chosen);
}
} // namespace szk
