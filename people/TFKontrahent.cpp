/*
 * Edits one contractor on two notebook pages, company data and served cities, and saves both in a
 * single FIRMA transaction. OpenContractor sets the company kind, then loads a stored client or
 * presets the city of a new one, and shows the dialog. Save validates the fields, looks for other
 * contractors with the same NIP and only then builds the command from the company, client and city
 * parts.
 */
#include "people/TFKontrahent.h"

#include "controls/TFXmlWybor.h"
#include "core/CommandText.h"
#include "core/MainBranches.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "forms/CompanyCategoryPage.h"
#include "forms/TPDaneFirma.h"
#include "people/TFKontrahentWystapienia.h"

#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
constexpr int CitiesChoiceId = 1;
constexpr int AddCityId = 2;
constexpr int RemoveCityId = 3;

namespace SZK_LOCAL
{
// Keeps the ASCII digits only, so that differently written numbers compare equal: "123-456" and
// "123 456" both give "123456".
wxString Digits(const wxString& text)
{
    wxString out;
    for (wxUniChar c : text)
    {
        if (c >= '0' && c <= '9')
            out += c;
    }
    return out;
}
} // namespace SZK_LOCAL
} // namespace

TFKontrahent::TFKontrahent(wxWindow* parent, wxWindowID winid, const wxString&, const wxPoint& pos,
                           const wxSize& size, long style)
    : CompanyRecordDialog(parent, winid, _("Kontrahent"), pos, size, style)
{
    companyPage->seatAddressOptional = noAddressCheck != 0;
    companyPage->nipRequired = true;
    auto* dataSizer = new wxBoxSizer(wxVERTICAL);
    dataSizer->Add(companyPage, 1, wxEXPAND);
    dataPage->SetSizer(dataSizer);
    notebook->AddPage(dataPage, _("Dane"));
    cities = new CompanyCategoryPage(notebook, this, {CitiesChoiceId, AddCityId, RemoveCityId},
                                     {_(L"Miasta związane z kontrahentem"), _(L"Lista związanych miast"),
                                      _(L"Czy usunąć z listy wybrane miasto?")});
    notebook->AddPage(cities, _("Miasta"));
    LayOutWithButtons();
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { AddCity(); }, AddCityId);
}

wxRadioBox* TFKontrahent::GetCitiesChoice() const
{
    return cities->GetChoice();
}

wxListBox* TFKontrahent::GetCityList() const
{
    return cities->GetList();
}

wxPanel* TFKontrahent::GetCityPanel() const
{
    return cities->GetListPanel();
}

// ReadClient goes first, and nothing else is loaded when it fails. A failure to read the cities
// does not fail the load.
bool TFKontrahent::LoadClient(long id)
{
    TEngineQuery query;
    if (!ReadClient(id, query))
        return false;
    companyPage->LoadCompanyData(companyDataId);
    // A list that could not be read is shown as all cities.
    cities->Load(clientId);
    return true;
}

void TFKontrahent::PresetCity(long categoryId)
{
    cities->ChooseListed();
    wxString path;
    long branch = 0;
    CompanyCategoryPage::ReadCategory(categoryId, path, branch);
    // Only the first part of the path is shown, but the branch's id is stored with it: "A/B/C" is
    // listed as "A". A path without a slash is taken whole.
    cities->Append(path.BeforeFirst('/'), branch);
}

void TFKontrahent::AddCity()
{
    TFXmlWybor picker(this);
    picker.SetColumns("NAZWA");
    picker.SetColumnWidths("NAZWA:300");
    TEngineQuery query;
    TEngineRecordset rows;
    if (!QueryOperatorCities(query, rows))
        return;
    picker.LoadFromNode(&rows, "ID_KATEGORIA");
    if (picker.ShowModal() != wxID_OK)
        return;
    const long id = picker.GetSelectedRow();
    // A city already listed is refused, so that the same id is not entered twice.
    if (cities->Holds(id))
    {
        wxMessageBox(_(L"Wybrane miasto jest już na liście"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    wxString path;
    long branch = 0;
    CompanyCategoryPage::ReadCategory(id, path, branch);
    cities->Append(path, id);
}

// True lets the save go on: no NIP, an unchanged NIP, no other holder, or the user's consent. A
// lookup that fails stops the save just as a "Nie" does.
bool TFKontrahent::CheckNipOccurrences()
{
    const wxString nip = companyPage->GetNip();
    if (nip.empty())
        return true;
    // An unchanged NIP is not looked up again.
    if (clientId != 0 && SZK_LOCAL::Digits(nip) == SZK_LOCAL::Digits(companyPage->GetAnswerField("NIP")))
        return true;
    TEngineQuery query;
    // The condition leaves the edited contractor out of its own result. The "not equal" sign is
    // written as entities because it stands inside an XML attribute.
    if (!query.Execute(FormatCommand("<KLIENT_LISTA_FIRM STATUS=\"%d\" TYP=\"%d\" PODTYP=\"%d\" NIP=\"%s\" "
                                     "WARUNEK_SQL=\"id_klient &lt;&gt; %ld\"/>",
                                     1, 2, 2, nip, clientId),
                       true, false))
        return false;
    // The rows are declared before the dialog that displays them, so they are destroyed after it.
    TEngineRecordset rows;
    rows.AttachQuery(query);
    if (rows.GetRowCount() == 0)
        return true;
    TFKontrahentWystapienia occurrences(this);
    occurrences.SetRows(&rows);
    return occurrences.ShowModal() == wxID_OK;
}

wxString TFKontrahent::GetClientAttributes() const
{
    return FormatCommand("PODTYP=\"%d\"", 2);
}

wxString TFKontrahent::GetCitiesCommand() const
{
    return cities->SaveCommand();
}

bool TFKontrahent::Save()
{
    // The field checks come first, so an invalid form neither queries the engine nor asks about
    // occurrences.
    if (!companyPage->Validate() || !CheckNipOccurrences())
        return false;
    const wxString company = CompanyElement(FormatCommand(
        "BEZ_KONTROLI_ADRESU=\"%d\" BEZ_KONTROLI=\"1\" TYP=\"%d\"", noAddressCheck, companyKind));
    const wxString command =
        FormatCommand("<TRANSAKCJA TYP=\"FIRMA\">%s%s%s</TRANSAKCJA>", XmlFragment{company},
                      XmlFragment{ClientElement(GetClientAttributes())}, XmlFragment{GetCitiesCommand()});
    // The callback reads clientId when it runs, not when it is created, so it reloads whichever
    // client the dialog holds by then.
    return SendTransaction(command, [this] { return LoadClient(clientId); });
}

bool OpenContractor(wxWindow* parent, long clientId, long categoryId)
{
    TFKontrahent dialog(parent);
    return OpenContractor(dialog, clientId, categoryId);
}

bool OpenContractor(TFKontrahent& dialog, long clientId, long categoryId)
{
    // The kind is set for new and stored contractors alike, ahead of loading and showing, since
    // Save writes the company kind into the transaction. The category matters only for a new
    // contractor; with a stored one it is ignored.
    dialog.SetCompanyKind(2);
    if (clientId != 0 && !dialog.LoadClient(clientId))
        return false;
    if (clientId == 0 && categoryId != 0)
        dialog.PresetCity(categoryId);
    return dialog.ShowModal() == wxID_OK;
}
} // namespace szk
