/*
 * Edits the period and the attendance flag of a stored subject list, or creates a new list for a
 * group. The caller chooses before showing it: LoadList with a stored id, or SetNewList together
 * with SetListType; a listId of 0 is what marks the new case from then on. OK leads to Save, which
 * runs CheckEntries, writes and leaves the list's id for GetListId.
 */
#include "grades/subjectlists/TFPrzedmListaUstawienia.h"

#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/SubjectListKinds.h"
#include "core/TRights.h"
#include "forms/ConflictReload.h"
#include "forms/TPanelOkresSzkolny.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
void ShowError(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}
} // namespace SZK_LOCAL
} // namespace

// The title argument is accepted but not used; the dialog sets its own caption.
TFPrzedmListaUstawienia::TFPrzedmListaUstawienia(wxWindow* parent, wxWindowID id, const wxString&,
                                                 const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, _(L"Ustawienia listy przedmiotów"), pos, size,
               style | wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    // The dialog is fitted to its contents below, so this row of underscores reserves width for
    // the text that LoadList or SetNewList puts here.
    stateLabel = new wxStaticText(this, wxID_ANY, wxString('_', 46));
    stateLabel->SetForegroundColour(wxColour(204, 50, 50));
    column->Add(stateLabel, 0, wxALL, 5);
    periodPanel = new TPanelOkresSzkolny(this);
    column->Add(periodPanel, 1, wxEXPAND | wxALL, 5);
    attendanceBox = new wxCheckBox(this, wxID_ANY, _(L"Ewidencja łącznej frekwencji"));
    column->Add(attendanceBox, 0, wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    column->Add(buttons, 0, wxALIGN_CENTER);
    SetSizerAndFit(column);
    Centre();
    // The handler does not skip the event, so the default closing on OK does not happen; the
    // dialog stays open until Save succeeds.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Save(); }, wxID_OK);
}

// Serves the first opening and also the reload that Save offers after a refused write, where it
// replaces the shown values and the counter.
bool TFPrzedmListaUstawienia::LoadList(long id)
{
    listId = id;
    if (listId == 0)
        return true;
    if (!query.Execute(FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"%ld\"/>", listId)))
        return false;
    stateLabel->SetLabel(wxString::Format(_("Lista utworzona: %s %s"), query.GetField("DATA_WPISU"),
                                          query.GetField("CZAS_WPISU")));
    attendanceBox->SetValue(query.GetFieldLongOrZero("PARINT1") != 0);
    // Sent back with the save, so that the write is tied to the state read here.
    changeCounter = query.GetField("ZMIANA_NR");
    periodPanel->SetValue(query.GetFieldLongOrZero("ID_OKRES"));
    // The caller gives only an id, so the owner and type needed by CheckEntries are taken from the
    // list itself.
    storedOwner = query.GetFieldLongOrZero("ID_KLIENT");
    storedType = static_cast<int>(query.GetFieldLongOrZero("TYP"));
    if (!OperatorMayUse(RightSubjectListPeriodChange))
        periodPanel->EnableChoice(false);
    Layout();
    return true;
}

void TFPrzedmListaUstawienia::SetNewList(long ownerId, long periodCode)
{
    owner = ownerId;
    stateLabel->SetLabel(_(L"Nowa lista przedmiotów"));
    // With no period given the choice stays open even without the right, because CheckEntries
    // refuses 0 and the operator has to pick one.
    if (periodCode != 0)
    {
        periodPanel->SetValue(periodCode);
        if (!OperatorMayUse(RightSubjectListPeriodChange))
            periodPanel->EnableChoice(false);
    }
    Layout();
}

bool TFPrzedmListaUstawienia::CheckEntries()
{
    const long period = periodPanel->GetValue();
    if (period == 0)
    {
        SZK_LOCAL::ShowError(this, _("Podaj okres szkolny"));
        return false;
    }
    // A stored list is checked against the lists of its own owner and type,
    // itself left out.
    const bool stored = listId != 0;
    long found = 0;
    if (!query.GetId(
            FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ID\" TYP=\"%d\" STATUS=\"%d\" ID_KLIENT=\"%ld\" "
                          "ID_OKRES=\"%ld\" />",
                          stored ? storedType : listType, 1, stored ? storedOwner : owner, period),
            found))
        return false;
    // A list found under its own id is no clash. With listId 12, a result of 0 or 12 passes and 15
    // is refused; for a new list, where listId is 0, a list found at all is refused.
    if (found != 0 && found != listId)
    {
        SZK_LOCAL::ShowError(this, _(L"Istnieje już lista przedmiotów dla podanego okresu szkolnego"));
        return false;
    }
    return true;
}

bool TFPrzedmListaUstawienia::Save()
{
    if (!CheckEntries())
        return false;
    const int attendance = attendanceBox->GetValue() ? 1 : 0;
    const long period = periodPanel->GetValue();
    wxString command;
    // Receives the id on both paths below and becomes listId at the end.
    long saved = 0;
    if (listId != 0)
    {
        command = FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_DANE_EDYTUJ ID_PRZEDM_LISTA="
                                "\"%ld\" ZMIANA_NR=\"%s\" PARINT1=\"%d\" ID_OKRES=\"%ld\"/></PRZEDM_LISTA>",
                                listId, changeCounter, attendance, period);
        // Reads the controls when it is called, so it gives what the operator has on screen at
        // that moment.
        const auto shown = [this]
        {
            return std::vector<TShownValue>{
                {"PARINT1", attendanceBox->GetLabel(), attendanceBox->GetValue() ? _("Tak") : _("Nie")},
                {"ID_OKRES", _("Okres szkolny"), wxString::Format("%ld", periodPanel->GetValue())}};
        };
        if (!SaveEditOrOfferReload(
                this, command, &saved, [this] { return LoadList(listId); }, shown))
            return false;
    }
    else
    {
        // Answering no returns to the open dialog with the entries kept.
        if (wxMessageBox(_(L"Czy utworzyć nową listę przedmiotów?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION,
                         this) != wxYES)
            return false;
        command =
            FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><GRUPA ID_GRUPA=\"%ld\"/><PRZEDM_LISTA_NOWA "
                          "TYP=\"%d\" PARINT1=\"%d\" ID_OKRES=\"%ld\"/></PRZEDM_LISTA>",
                          owner, listType, attendance, period);
        if (!query.SetId(command, saved, false))
        {
            SZK_LOCAL::ShowError(this, LastEngineMessage);
            return false;
        }
    }
    // Set before the dialog ends, since the caller reads it through GetListId after ShowModal
    // returns.
    listId = saved;
    wxMessageBox(_(L"Dane listy przedmiotów zostały zapisane"), _("Informacja"), wxOK | wxICON_INFORMATION,
                 this);
    EndDialogWith(*this, wxID_OK);
    return true;
}
} // namespace szk
