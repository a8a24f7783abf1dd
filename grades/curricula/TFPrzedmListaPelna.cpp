/*
 * Builds the dialog for a trade-school subject list, with header fields, a class number and one
 * panel of subjects. InitNew or Load fills it before it is shown, and Save sends everything in one
 * command. The class number does not travel with the other header fields: loading, comparing and
 * saving each handle it separately, so a change to one of these steps has to be matched in the
 * others.
 */
#include "grades/curricula/TFPrzedmListaPelna.h"

#include "controls/FormWalkers.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"
#include "forms/ConflictReload.h"
#include "grades/curricula/CurriculumCommands.h"
#include "grades/curricula/TPPrzedmLista.h"
#include "grades/curricula/TradeSchoolHeaderFields.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

namespace szk
{
TFPrzedmListaPelna::TFPrzedmListaPelna(wxWindow* parent, wxWindowID winid, const wxString& title,
                                       const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, winid, title.empty() ? _(L"Lista przedmiotów") : title, pos, size, style)
{
    auto* fields = new wxFlexGridSizer(5, 2, 0, 0);
    fields->AddGrowableCol(1);
    description = AddBoundTextRow(this, fields, _(L"Opis"), "OPIS");
    AddDictionaryRow(this, fields, _(L"Typ szkoły"), "ID_TYP_SZKOLY", "SZKOLA_TYP");
    AddDictionaryRow(this, fields, _(L"Podbudowa programowa"), "ID_PODBUDOWA", "SZKOLA_TYP");
    AddDictionaryRow(this, fields, _(L"Zawód"), "ID_ZAWOD", "ZAWOD");
    schoolClass = AddClassRow(this, fields);
    subjects = new TPPrzedmLista(this);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Zapisz")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    auto* main = new wxFlexGridSizer(3, 1, 0, 0);
    main->AddGrowableCol(0);
    // Row 1 is the subject panel, which takes whatever height the fields and buttons leave.
    main->AddGrowableRow(1);
    main->Add(fields, 0, wxEXPAND | wxALL, 3);
    main->Add(subjects, 1, wxEXPAND);
    main->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(main);
    Centre(wxBOTH);
    // The event is not skipped, so wxID_OK does not close the dialog by itself; only a successful
    // Save does.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Save(); }, wxID_OK);
    KeepValuesAsRead(this, [this] { return ShownValues(); });
}

// The header fields and the subjects with their hours.
std::vector<TShownValue> TFPrzedmListaPelna::ShownValues()
{
    std::vector<TShownValue> values = FormShownValues(this);
    // Added by hand next to the form's own values, as text: class 3 becomes "3".
    values.push_back({"KLASA", _(L"Klasa"), wxString::Format("%d", schoolClass->GetValue())});
    values.push_back({"PRZEDMIOTY", _(L"Przedmioty"), subjects->ShownRows()});
    return values;
}

// A subject list is not split into blocks, so 0 stands where a curriculum passes a block kind.
// Load does the same.
bool TFPrzedmListaPelna::InitNew()
{
    return subjects->LoadSubjects(0);
}

// Serves opening and the reload offered by Save, so it replaces the fields, the class, the counter
// and the subjects. The id changes only after the header was read.
bool TFPrzedmListaPelna::Load(long id)
{
    TEngineQuery query;
    if (!query.Execute(CurriculumHeaderCommand(id), true, false))
        return false;
    listId = id;
    changeCounter = query.GetField("ZMIANA_NR");
    LoadFormFromAnswer(this, query);
    schoolClass->SetValue(int(StrToLongOrZero(query.GetField("KLASA"))));
    return subjects->Load(listId, 0);
}

// Takes the class as a separate argument beside the header XML. For a new list the id is 0 and the
// counter empty.
wxString TFPrzedmListaPelna::BuildSaveCommand()
{
    return TradeSchoolSubjectListSaveCommand(listId, changeCounter, schoolClass->GetValue(),
                                             FormToXml(this, false), subjects->BuildSaveText());
}

bool TFPrzedmListaPelna::Save()
{
    if (description->GetValue().empty())
    {
        description->SetFocus();
        wxMessageBox(_(L"Podaj opis listy przedmiotów"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    // A save that does not go through returns false and keeps the window open with its contents.
    if (!SaveEditOrOfferReload(
            this, BuildSaveCommand(), nullptr, [this] { return Load(listId); },
            [this] { return ShownValues(); }))
        return false;
    EndDialogWith(*this, wxID_OK);
    return true;
}
} // namespace szk
