#include "school/TFGrupaZmStatus.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxXmlComboBox.h"
#include "core/CommandText.h"

namespace szk
{
TFGrupaZmStatus::TFGrupaZmStatus(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                 const wxSize& size, long style)
    : BulkStatusDialog(parent, id, title, pos, size, style)
{
    SetTitle(_(L"Zmiana statusu uczniów"));
    SetSize(wxSize(640, 480));
    Centre();
}

TFGrupaZmStatus::~TFGrupaZmStatus() = default;

void TFGrupaZmStatus::LoadGroup(long groupId)
{
    this->groupId = groupId;
    LoadPupils();
    LoadReasonLists();
    BuildActions(1);
}

bool TFGrupaZmStatus::LoadPupils()
{
    return LoadPersons(FormatCommand("<TRANSAKCJA TYP=\"STUDENT_LISTA\">"
                                     "<ID_KATEGORIA WARTOSC=\"%ld\"/>"
                                     "<STATUS WARTOSC=\"%ld\"/>"
                                     "<RODZAJ_LISTY WARTOSC=\"%ld\"/>"
                                     "</TRANSAKCJA>",
                                     groupId, long(listedStatus), 3L));
}

void TFGrupaZmStatus::LoadReasonLists()
{
    LoadReasonList("ST_SKRESL", struckOffReasons);
    LoadReasonList("ST_WYDAL", expelledReasons);
    LoadReasonList("ST_ZREZYG", resignedReasons);
    LoadReasonList("ST_UKON", finishedReasons);
    LoadReasonList("ST_URLOP", leaveReasons);
}

void TFGrupaZmStatus::BuildActions(int status)
{
    listedStatus = status;
    actionList->Clear();
    actionList->AppendWithId(_(L"Skreślony z listy"), 4);
    actionList->AppendWithId(_(L"Wydalony ze szkoły"), 5);
    actionList->AppendWithId(_(L"Zrezygnował"), 6);
    actionList->AppendWithId(_(L"Uzyskał status absolwenta"), 7);
    actionList->AppendWithId(_(L"Ukończył szkołę"), 8);
    actionList->AppendWithId(_("Urlop"), 10);
    actionList->AppendWithId(_("Zmiana daty"), kActionDateChange);
    actionList->AppendWithId(_(L"Cofnięcie przyjęcia do szkoły"), kActionUndo);
    ResetActionInputs();
}

const wxArrayString* TFGrupaZmStatus::ReasonListFor(long code) const
{
    switch (code)
    {
    case 4:
        return &struckOffReasons;
    case 5:
        return &expelledReasons;
    case 6:
        return &resignedReasons;
    case 8:
        return &finishedReasons;
    case 10:
        return &leaveReasons;
    default:
        return nullptr;
    }
}

void TFGrupaZmStatus::OfferReasons(int selection, long code, const wxString& text)
{
    // A date change or an undo leaves the box as it is.
    if (text.StartsWith("Zmiana") || text.StartsWith("Cof"))
        return;
    // The reasons of the status chosen; a status without reasons has none.
    if (const wxArrayString* reasons = ReasonListFor(code))
        reasonBox->SetIdList(*reasons);
    else
        reasonBox->Disable();
}
} // namespace szk
