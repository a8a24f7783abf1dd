#include "school/TFZakwZmStatus.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxXmlComboBox.h"
#include "core/CommandText.h"

namespace szk
{
namespace
{
constexpr long kStruckOffStatus = 4;
} // namespace

TFZakwZmStatus::TFZakwZmStatus(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
    : BulkStatusDialog(parent, id, title, pos, size, style)
{
    SetTitle(_(L"Zmiana statusu mieszkańców"));
    SetSize(wxSize(730, 570));
    Centre();
}

TFZakwZmStatus::~TFZakwZmStatus() = default;

void TFZakwZmStatus::Init(long elementId)
{
    this->elementId = elementId;
    LoadResidents();
    LoadReasons();
    BuildActions(1);
}

bool TFZakwZmStatus::LoadResidents()
{
    return LoadPersons(FormatCommand("<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\">"
                                     "<ID_KATEGORIA WARTOSC=\"%ld\"/>"
                                     "<STATUS WARTOSC=\"%ld\"/>"
                                     "<RODZAJ_LISTY WARTOSC=\"%ld\"/>"
                                     "</TRANSAKCJA>",
                                     elementId, 1L, 3L));
}

bool TFZakwZmStatus::LoadReasons()
{
    return LoadReasonList("ST_SKRESL", reasons);
}

void TFZakwZmStatus::BuildActions(int status)
{
    listedStatus = status;
    actionList->Clear();
    if (status != 1)
        return;
    actionList->AppendWithId(_(L"Skreślony z listy"), kStruckOffStatus);
    actionList->AppendWithId(_("Rezygnacja"), 6);
    actionList->AppendWithId(_("Zmiana daty"), kActionDateChange);
    actionList->AppendWithId(_(L"Cofnięcie przyjęcia"), kActionUndo);
    ResetActionInputs();
}

void TFZakwZmStatus::OfferReasons(int selection, long code, const wxString& text)
{
    // A date change or an undo leaves the box as it is.
    if (text.StartsWith("Zmiana") || text.StartsWith("Cof"))
        return;
    // The strike-off reasons belong to striking off alone: a resignation
    // stores none.
    if (code == kStruckOffStatus)
        reasonBox->SetIdList(reasons);
    else
        reasonBox->Disable();
}

bool TFZakwZmStatus::ExecuteForPerson(long row, const wxString& commandTemplate)
{
    return RunForPerson(row, commandTemplate, static_cast<long>(personList->GetItemData(row)));
}
} // namespace szk
