#include "people/TPNauczycielListaRap.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/TEngineQuery.h"
#include "lists/TListaToolBar.h"

namespace szk
{
TPNauczycielListaRap::TPNauczycielListaRap(wxWindow* parent, std::unique_ptr<TEngineQuery> answerIn)
    : TPAuiLista(parent, wxID_ANY), answer(std::move(answerIn))
{
    idBase = 15800;
    CreateLayout();
    // A page of a report's answer: no record is added, edited or removed
    // here, and its tab closes it.
    toolbar->ShowAddTool(false, wxEmptyString);
    toolbar->ShowEditTool(false, wxEmptyString);
    toolbar->ShowDeleteTool(false, wxEmptyString);
    toolbar->Hide();
    HideCloseButton();
    keyField = "ID_KLIENT";
    BindCommands();
}

TPNauczycielListaRap::~TPNauczycielListaRap() = default;

bool TPNauczycielListaRap::ShowAnswer()
{
    rows.AttachQuery(*answer);
    list->SetColumnCaptions(L"NAZWISKO:Nazwisko,IMIE:Imię,PESEL:PESEL,MIASTO:Miejscowość,ULICA:Ulica,"
                            L"NR_DOMU:Nr domu,KOD:Kod pocztowy,TELEFON:Telefon,TEL_KOM:Telefon komórkowy,"
                            L"E_MAIL:Adres e-mail,DATA_WPISU:Data wpisu");
    // A PESEL or an address is shown whole.
    list->KeepColumnsWideAsCells(FromDIP(400));
    return AttachTable(&rows, "ID_KLIENT");
}
} // namespace szk
