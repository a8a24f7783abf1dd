/*
 * Puts the school-wide SMS gateway above the list of group assignments. Load fills both halves,
 * and choosing a gateway writes it and then reads the school's row again. The id and change
 * counter from the last read decide how the next write is put together, so LoadSchoolGateway has
 * to run before a choice is made.
 */
#include "messaging/TPSmsIntfJedn.h"

#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include "messaging/SmsGatewayChoice.h"
#include "messaging/TPSmsIntfGrupy.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
TPSmsIntfJedn::TPSmsIntfJedn(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL)
{
    auto* top = new wxFlexGridSizer(1, 0, 0);
    top->AddGrowableCol(0);
    // Row 1, the group list, takes the spare height; the school row keeps its own.
    top->AddGrowableRow(1);
    auto* school = new wxStaticBoxSizer(wxHORIZONTAL, this, _(L"Interfejs SMS dla całej szkoły"));
    school->Add(new wxStaticText(school->GetStaticBox(), wxID_ANY, _(L"Interfejs")), 0,
                wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The underscores hold the place of the name until a load finds an assignment.
    schoolName = new wxStaticText(school->GetStaticBox(), wxID_ANY, wxString('_', 56));
    wxFont bold = schoolName->GetFont();
    bold.SetPointSize(8);
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    schoolName->SetFont(bold);
    school->Add(schoolName, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    school->Add(new wxButton(school->GetStaticBox(), ID_CHOOSE, _(L"Wybierz")), 0, wxALL, 5);
    top->Add(school, 0, wxEXPAND | wxALL, 5);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Interfejs SMS dla poszczególnych grup"));
    groups = new TPSmsIntfGrupy(box->GetStaticBox());
    groups->SetMinSize(wxSize(640, 300));
    box->Add(groups, 1, wxEXPAND);
    top->Add(box, 1, wxEXPAND | wxALL, 5);
    SetSizer(top);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseSchoolGateway(); }, ID_CHOOSE);
}

bool TPSmsIntfJedn::Load()
{
    // The groups come first; if they fail, the school's gateway is not read at all.
    return groups->Requery(true, false) && LoadSchoolGateway();
}

bool TPSmsIntfJedn::LoadSchoolGateway()
{
    TEngineQuery query;
    if (!query.Execute("<SMS TYP_AKCJI=\"PRZYPISANIE_LISTA\" ID_KATEGORIA=\"-1\"/>"))
        return false;
    TEngineRecordset rows(query.GetAnswer());
    rows.First();
    // Only the first row counts. An answer without rows is still a success, and a schoolGateway of
    // 0 then stays 0.
    if (!rows.Eof())
    {
        schoolGateway = StrToLong(rows.GetField("ID_SMS_INTF"));
        schoolCounter = rows.GetField("ZMIANA_NR");
        schoolName->SetLabel(rows.GetField("INTERFEJS"));
        // The new name may be wider or narrower than the old one, so the row is laid out again.
        Layout();
    }
    return true;
}

void TPSmsIntfJedn::ChooseSchoolGateway()
{
    long id = 0;
    wxString name;
    if (!ChooseSmsGateway(this, id, name))
        return;
    // A known gateway is edited and must carry its counter; otherwise a new assignment is made
    // without one. With schoolGateway 7 and counter "3", choosing 9 sends PRZYPISANIE_EDYTUJ with
    // ID_SMS_INTF 9 and ZMIANA_NR 3.
    const wxString command =
        schoolGateway != 0
            ? FormatCommand("<SMS TYP_AKCJI=\"PRZYPISANIE_EDYTUJ\" ID_KATEGORIA=\"0\" ID_SMS_INTF=\"%ld\" "
                            "ZMIANA_NR=\"%s\"/>",
                            id, schoolCounter)
            : FormatCommand("<SMS TYP_AKCJI=\"PRZYPISANIE_NOWE\" ID_KATEGORIA=\"0\" ID_SMS_INTF=\"%ld\"/>",
                            id);
    // Refused or not, the page shows what is stored now.
    EngineExecuteWrite(command, true, false);
    // This also renews schoolCounter, which the next edit has to send.
    LoadSchoolGateway();
}
} // namespace szk
