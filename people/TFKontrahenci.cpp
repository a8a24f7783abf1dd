/*
 * Supplies the contractor variant of the shared company list: its columns and list command, its
 * record dialog and its search. Adding and editing both go through Open, which prefers the dialog
 * handed out by the base class and otherwise has a new one made. The rows are read again only
 * after a record was saved.
 */
#include "people/TFKontrahenci.h"

#include "controls/wxXmlListCtrl.h"
#include "lists/TFWyborKontrahenta.h"
#include "people/TFKontrahent.h"

namespace szk
{
namespace
{
const TFFirmyLista::Kind kContractors = {
    L"Lista kontrahentów",
    wxSize(900, 480),
    L"SKROT:Skrót,NAZWA1:Nazwa,NAZWA2:Nazwa (linia 2),NAZWA3:Nazwa (linia "
    L"3),NIP:NIP,A_MIEJSCOWOSC:Miejscowość,"
    L"A_ULICA:Ulica",
    "SKROT,NAZWA1,NAZWA2,NAZWA3,NIP,A_MIEJSCOWOSC,A_ULICA",
    "NAZWA1:170,NAZWA2:170,NAZWA3:170,A_MIEJSCOWOSC:150,A_ULICA:150",
    "<KLIENT_LISTA_FIRM STATUS=\"%d\" TYP=\"%d\" PODTYP=\"%d\" ID_KTG_DLA_LISTY=\"%d\"/>",
    2,
    false,
    true,
    "NIP,A_ULICA",
};
} // namespace

TFKontrahenci::TFKontrahenci(wxWindow* parent, wxWindowID winid, const wxString&, const wxPoint& pos,
                             const wxSize& size, long style)
    : TFFirmyLista(parent, kContractors, winid, pos, size, style)
{
}

CompanyRecordDialog* TFKontrahenci::MakeRecordDialog()
{
    return new TFKontrahent(this);
}

// The cast gives null both for no dialog and for one of another type, and either case falls back
// to a fresh dialog. The pointer keeps a taken dialog alive until the modal call has returned.
bool TFKontrahenci::Open(long clientId, long category)
{
    const std::unique_ptr<CompanyRecordDialog> made = TakeRecordDialog();
    if (auto* dialog = dynamic_cast<TFKontrahent*>(made.get()))
        return OpenContractor(*dialog, clientId, category);
    return OpenContractor(this, clientId, category);
}

void TFKontrahenci::AddRecord()
{
    // Only a real category in mode 1 becomes the preset city; -1, which stands for all, is passed
    // on as 0.
    if (Open(0, mode == 1 && categoryId > 0 ? categoryId : 0))
        RefreshRows();
}

void TFKontrahenci::EditRecord()
{
    const long id = SelectedClient(_(L"Firma nie została wybrana"));
    if (id != 0 && Open(id, 0))
        RefreshRows();
}

void TFKontrahenci::Search()
{
    TFWyborKontrahenta search(this);
    search.SetResultQuery(&searchQuery);
    if (search.ShowModal() != wxID_OK)
        return;
    ShowFound();
}

void ShowContractors(wxWindow* parent)
{
    TFKontrahenci dialog(parent);
    dialog.Load(-1, 0);
    dialog.ShowModal();
}

long ChooseContractor(wxWindow* parent, long categoryId)
{
    TFKontrahenci dialog(parent);
    if (!dialog.Load(categoryId, 1) || dialog.ShowModal() != wxID_OK)
        return 0;
    return dialog.GetChosenClientId();
}
} // namespace szk
