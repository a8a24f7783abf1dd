/*
 * Adapts the shared company list to employers: a constant description hands the base its columns
 * and list command, and adding and editing share one path through the employer dialog. That path
 * returns the saved client's id, and a nonzero id makes the rows refresh. The two free functions
 * run the list modally, one for browsing and one for returning a choice.
 */
#include "training/TFPracodawcy.h"

#include "training/TFPracodawca.h"

namespace szk
{
namespace
{
const TFFirmyLista::Kind kEmployers = {
    L"Lista pracodawców",
    wxSize(640, 480),
    L"SKROT:Skrót,NAZWA1:Nazwa,A_MIEJSCOWOSC:Miejscowość,A_ULICA:Ulica,NAZWA:Pełna nazwa",
    "SKROT,NAZWA1,A_MIEJSCOWOSC,A_ULICA,NAZWA",
    "NAZWA1:200,A_MIEJSCOWOSC:150,A_ULICA:150",
    "<KLIENT_LISTA_FIRM STATUS=\"%d\" TYP=\"%d\"  PODTYP=\"%d\" ID_KTG_DLA_LISTY=\"%d\"/>",
    1,
    true,
    false,
    "A_ULICA,NAZWA",
};
} // namespace

TFPracodawcy::TFPracodawcy(wxWindow* parent, wxWindowID winid, const wxString&, const wxPoint& pos,
                           const wxSize& size, long style)
    : TFFirmyLista(parent, kEmployers, winid, pos, size, style)
{
}

CompanyRecordDialog* TFPracodawcy::MakeRecordDialog()
{
    return new TFPracodawca(this);
}

long TFPracodawcy::Open(long clientId, long category)
{
    // Ownership of a dialog made beforehand passes here, so it is destroyed on return. A null or
    // differently typed one fails the cast, and a new dialog is made instead.
    const std::unique_ptr<CompanyRecordDialog> made = TakeRecordDialog();
    if (auto* dialog = dynamic_cast<TFPracodawca*>(made.get()))
        return OpenEmployer(*dialog, clientId, category);
    return OpenEmployer(this, clientId, category);
}

void TFPracodawcy::AddRecord()
{
    if (Open(0, mode == 1 ? categoryId : 0) != 0)
        RefreshRows();
}

void TFPracodawcy::EditRecord()
{
    const long id = SelectedClient(_(L"Firma nie została wybrana"));
    if (id != 0 && Open(id, 0) != 0)
        RefreshRows();
}

void ShowEmployers(wxWindow* parent)
{
    TFPracodawcy dialog(parent);
    dialog.Load(-1, 0);
    dialog.ShowModal();
}

long ChooseEmployer(wxWindow* parent, long categoryId)
{
    TFPracodawcy dialog(parent);
    if (!dialog.Load(categoryId, 1) || dialog.ShowModal() != wxID_OK)
        return 0;
    return dialog.GetChosenClientId();
}
} // namespace szk
