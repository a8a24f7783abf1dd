/*
 * Presents the occurrences found for a person and asks which of four operations to carry out. The
 * caller fills the list with its own recordset, shows the dialog, then reads GetChoice and
 * GetChosenPersonId. The dialog acts on nothing itself. It keeps a pointer to the recordset, which
 * must therefore stay alive until the chosen person has been read.
 */
#include "forms/TFOsobaUnikalnosc.h"

#include "controls/wxXmlListCtrl.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
TFOsobaUnikalnosc::TFOsobaUnikalnosc(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size)
    : wxDialog(parent, id, title, pos, size, wxDEFAULT_DIALOG_STYLE)
{
    SetTitle(_("Sprawdzenie unikalności danych osoby"));
    auto* box = new wxStaticBox(this, wxID_ANY, _("Lista wystapień"));
    auto* found = new wxStaticText(this, wxID_ANY, _("Znaleziono inne wystąpienia tej osoby"));
    info = new wxStaticText(this, wxID_ANY, wxString('_', 47));
    list = new wxXmlListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    // The order is part of the contract: GetChoice returns the position, so 0 is correcting the
    // current data and 3 is a new occurrence corrected from the current entry.
    const wxString choices[] = {
        _("Poprawa danych bieżącej osoby"),
        _("Anulowanie dodawania lub edycji danych bieżącej osoby"),
        _("Utworzenie nowego wystąpienia osoby - dane pobrane z poprzednich wystąpień"),
        _("Utworzenie nowego wystąpienia osoby - poprawa danych osoby według bieżącego wpisu"),
    };
    operations = new wxRadioBox(this, wxID_ANY, _("Wybór operacji"), wxDefaultPosition, wxDefaultSize, 4,
                                choices, 1, wxRA_SPECIFY_COLS);
    operations->SetSelection(0);
    // The only button carries wxID_CANCEL, so confirming and pressing Escape end the dialog with
    // the same code. Callers have to look at GetChoice, not at the ShowModal result.
    auto* confirm = new wxButton(this, wxID_CANCEL, _("Zatwierdz wybór"));
    SetEscapeId(wxID_CANCEL);

    auto* boxSizer = new wxStaticBoxSizer(box, wxVERTICAL);
    boxSizer->Add(found, 0, wxALL, 5);
    boxSizer->Add(info, 0, wxALL, 5);
    boxSizer->Add(list, 1, wxEXPAND, 0);
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(boxSizer, 1, wxEXPAND | wxALL, 5);
    main->Add(operations, 0, wxEXPAND | wxALL, 5);
    main->Add(confirm, 0, wxALIGN_CENTER | wxALL, 5);
    SetSizer(main);
    SetSize(wxSize(497, 480));
    Centre(wxBOTH);
    operations->SetFocus();
}

void TFOsobaUnikalnosc::FillList(TEngineRecordset& table)
{
    // Kept because the list is keyed by ID_KLIENT, while GetChosenPersonId needs ID_OSOBA from the
    // same rows.
    matches = &table;
    list->SetColumnWidths("NAZWISKO:100,IMIE:100,STATUS_SL:100,SCIEZKA:300");
    list->SetColumns("NAZWISKO,IMIE,PESEL,STATUS_SL,SCIEZKA");
    list->AttachTableWithKey(&table, "ID_KLIENT");
    // A column without a width of its own (PESEL) shows its cells whole.
    list->WidenColumnsToCells(FromDIP(300));
    list->SelectRow(0);
}

void TFOsobaUnikalnosc::SetInfoText(const wxString& text)
{
    info->SetLabel(text);
}

int TFOsobaUnikalnosc::GetChoice() const
{
    return operations->GetSelection();
}

// Translates the selected client id to a person id by scanning the recordset, which moves its
// current row. With rows (client 5, person 50) and (client 6, person 60), selecting client 6 gives
// 60; no selection or no match gives 50. Without a table, or with an empty one, the result is 0.
long TFOsobaUnikalnosc::GetChosenPersonId() const
{
    if (!matches)
        return 0;
    const long client = list->GetSelectedId();
    long first = 0;
    bool firstSeen = false;
    for (matches->First(); !matches->Eof(); matches->Next())
    {
        const long person = StrToLong(matches->GetField("ID_OSOBA"));
        if (!firstSeen)
        {
            first = person;
            firstSeen = true;
        }
        if (client != 0 && StrToLong(matches->GetField("ID_KLIENT")) == client)
            return person;
    }
    return first;
}
} // namespace szk
