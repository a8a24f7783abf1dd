// The definable report's dialog as the benchmarks' user leaves it before OK:
// 15 columns, two conditions that every pupil meets.
#pragma once
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlCheckBox.h"
#include "reports/definable/TFRaportDef.h"
#include "reports/definable/TPRapFiltr.h"
#include "reports/definable/TPRapKolumny.h"

#include <cstdio>
#include <wx/choice.h>

namespace szk::bench
{
// A condition row's field chosen by its label, as the user picks it.
inline bool ChooseField(wxChoice* choice, const wxString& label)
{
    const int index = choice->FindString(label);
    if (index == wxNOT_FOUND)
        return false;
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->ProcessWindowEvent(event);
    return true;
}

// False (said on stderr) when a column or a condition field is missing.
inline bool FillDefinableReportDialog(szk::TFRaportDef& dialog)
{
    for (const char* field : {"INDEKS1", "TYP", "STATUS", "DATA1", "ID_KLIENT"})
        if (auto* box = dialog.GetClientPage()->GetBox(field))
            box->SetValue(true);
        else
            return std::fprintf(stderr, "no column %s\n", field), false;
    for (const char* field : {"NAZWISKO", "IMIE", "IMIE2", "DATA_URODZENIA", "MIEJSCE_URODZENIA", "PESEL",
                              "PLEC", "TELEFON2", "A_KOD", "A_MIEJSCOWOSC"})
        if (auto* box = dialog.GetPersonPage()->GetBox(field))
            box->SetValue(true);
        else
            return std::fprintf(stderr, "no column %s\n", field), false;
    szk::TPRapFiltr* filter = dialog.GetFilterPage();
    if (!ChooseField(filter->GetFieldChoice(0), "Nazwisko") ||
        !ChooseField(filter->GetFieldChoice(1), wxString::FromUTF8("Miejscowość")))
        return std::fprintf(stderr, "no condition field\n"), false;
    filter->GetOperatorChoice(0)->SetStringSelection("niezgodne z");
    filter->GetValueField(0)->SetValue("xyz*");
    filter->GetOperatorChoice(1)->SetStringSelection("<>");
    filter->GetValueField(1)->SetValue("Zzz");
    return true;
}
} // namespace szk::bench
