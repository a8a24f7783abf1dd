/*
 * Edits one historical company data record of a unit, made of a validity date and the shared
 * company page. LoadCurrent starts a new record from the current data, LoadHistorical opens a
 * stored one, and one of them must run before Save. Which of the two ran shows in recordId: 0
 * makes Save send FIRMA_NOWA, another value FIRMA_EDYTUJ. In both cases currentDataId links the
 * record to the current data it belongs to.
 */
#include "school/TFJednostkaHist.h"

#include "controls/FormWalkers.h"
#include "controls/SessionDatePicker.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "forms/ConflictReload.h"
#include "forms/TPDaneFirma.h"
#include "lists/TPanelOkCancel.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
TFJednostkaHist::TFJednostkaHist(wxWindow* parent, wxWindowID winid, const wxString&, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxDialog(parent, winid, _("Jednostka - zapis historyczny"), pos, size, style)
{
    KeepValuesAsRead(this);
    auto* frame = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    frame->Add(new wxStaticText(frame->GetStaticBox(), wxID_ANY, _(L"Data aktualności")), 0,
               wxALL | wxALIGN_CENTER_VERTICAL, 5);
    dateField = new SessionDatePicker(frame->GetStaticBox(), wxID_ANY, wxDateTime::Today(), wxDefaultPosition,
                                      wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY, wxDefaultValidator,
                                      "datectrl");
    frame->Add(dateField, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    companyPage = new TPDaneFirma(this);
    companyPage->SetCompanyKind(7);
    auto* buttons = new TPanelOkCancel(this);
    auto* main = new wxFlexGridSizer(3, 1, 0, 0);
    main->AddGrowableCol(0);
    // Row 1 is the company page, which takes the spare height when the dialog grows.
    main->AddGrowableRow(1);
    main->Add(frame, 0, wxEXPAND | wxALL, 5);
    main->Add(companyPage, 1, wxEXPAND);
    main->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizerAndFit(main);
    Centre(wxBOTH);
    Bind(wxEVT_BUTTON, &TFJednostkaHist::OnOk, this, wxID_OK);
    SetSearchAccelerator(this);
}

void TFJednostkaHist::SetCompanyKind(int kind)
{
    companyPage->SetCompanyKind(kind);
}

// recordId stays 0, so what is shown as a copy is saved as a new record. The source's id is kept
// as the link that Save sends in ID_DANE_HIST.
bool TFJednostkaHist::LoadCurrent(long current)
{
    currentDataId = current;
    return companyPage->LoadCompanyData(current);
}

bool TFJednostkaHist::LoadHistorical(long dataId)
{
    // Set before the read because Save's reload function asks for the same record again through
    // recordId.
    recordId = dataId;
    if (!companyPage->LoadCompanyData(dataId))
        return false;
    long current = 0;
    // The link to the current data is taken from the record itself, and a missing or unreadable
    // one counts as 0.
    currentDataId = companyPage->GetAnswerField("ID_DANE_HIST").ToLong(&current) ? current : 0;
    const wxDateTime day = ParseDate(companyPage->GetAnswerField("DATA_AKT"));
    if (day.IsValid())
        dateField->SetValue(day);
    return true;
}

bool TFJednostkaHist::Save()
{
    if (!companyPage->Validate())
        return false;
    const wxDateTime day = dateField->GetValue();
    // Today is still allowed. GetDateOnly drops the time of day: today at 14:30 would otherwise
    // compare as later than Today(), which is midnight.
    if (day.IsValid() && day.GetDateOnly() > wxDateTime::Today())
    {
        wxMessageBox(_(L"Data aktualności nie może być późniejsza niż data bieżąca"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    const wxString dayText = FormatDate(day);
    // The company page's fields become one run of XML attributes, used by whichever of the two
    // commands is built below.
    const XmlFragment attributes{FormToXml(companyPage, false)};
    // Both commands carry the link, the status and the date. The edit also names its own record
    // and returns the change counter read with it, so that a change made by someone else meanwhile
    // can be noticed.
    const wxString company =
        recordId == 0
            ? FormatCommand("<FIRMA_NOWA %s ID_DANE_HIST=\"%ld\" STATUS=\"%d\" DATA_AKT=\"%s\"/>", attributes,
                            currentDataId, -1, dayText)
            : FormatCommand(
                  "<FIRMA_EDYTUJ ID_DANE=\"%ld\" %s ID_DANE_HIST=\"%ld\" STATUS=\"%d\" DATA_AKT=\"%s\" "
                  "ZMIANA_NR=\"%s\"/>",
                  recordId, attributes, currentDataId, -1, dayText, companyPage->GetChangeCounter());
    // If the operator accepts a reload after a conflict, the record is read again into this
    // dialog. The save still counts as failed, so the dialog stays open.
    if (!SaveEditOrOfferReload(
            this, FormatCommand("<TRANSAKCJA TYP=\"JEDNOSTKA\">%s</TRANSAKCJA>", XmlFragment{company}),
            nullptr, [this] { return LoadHistorical(recordId); }))
        return false;
    wxMessageBox(_(L"Dane zostały zapisane"), _("Informacja"), wxOK | wxICON_INFORMATION, this);
    return true;
}

void TFJednostkaHist::OnOk(wxCommandEvent&)
{
    if (Save())
        EndModal(wxID_OK);
}
} // namespace szk
