/*
 * Holds the items of one survey type as a check list and turns the ticks into XML. SetType must
 * come before Fill, which keeps only the rows of that type and stores their ids beside the lines,
 * entry i for line i. CheckChosen and GetChosenXml depend on that pairing. Selecting a line is
 * separate from ticking it: the selection marks the panel for the survey's panel commands.
 */
#include "leavers/TPFormyReklamyWybor.h"

#include "core/CommandText.h"
#include "core/TEngineRecordset.h"
#include "leavers/TPFormyReklamyAnkieta.h"

#include <wx/checklst.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
TPFormyReklamyWybor::TPFormyReklamyWybor(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL)
{
    SetBackgroundColour(*wxWHITE);
    caption = new wxStaticText(this, wxID_ANY, wxString('_', 44));
    wxFont bold(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    caption->SetFont(bold);
    list = new wxCheckListBox(this, wxID_ANY);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(caption, 0, wxALL, 5);
    column->Add(list, 1, wxEXPAND);
    SetSizer(column);
    // List box events are command events and travel up from the child, so the panel can catch them
    // here.
    Bind(wxEVT_LISTBOX, &TPFormyReklamyWybor::OnSelect, this);
}

void TPFormyReklamyWybor::SetType(long id, const wxString& text)
{
    typeId = id;
    caption->SetLabel(text);
}

void TPFormyReklamyWybor::Fill(TEngineRecordset& items)
{
    list->Clear();
    ids.Clear();
    int number = 0;
    for (items.First(); !items.Eof(); items.Next())
    {
        long type = 0;
        if (!items.GetField("WARTOSC_INT").ToLong(&type) || type != typeId)
            continue;
        list->Append(wxString::Format("%d. %s", ++number, items.GetField("WARTOSC_TEKST")));
        ids.Add(items.GetField("ID_PARAMETR"));
    }
    // Room for one line more than there are items, plus 8 pixels: three items at a character
    // height of 16 give 72.
    list->SetMinSize(wxSize(-1, list->GetCharHeight() * (static_cast<int>(ids.size()) + 1) + 8));
}

// Never unticks, and ignores ids of other types, so the survey can pass the same table to each
// panel.
void TPFormyReklamyWybor::CheckChosen(TEngineRecordset& chosen)
{
    for (chosen.First(); !chosen.Eof(); chosen.Next())
    {
        const wxString id = chosen.GetField("ID_PARAMETR");
        for (size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == id)
                list->Check(static_cast<unsigned>(i));
    }
}

void TPFormyReklamyWybor::CheckAll()
{
    for (unsigned i = 0; i < list->GetCount(); ++i)
        list->Check(i);
}

void TPFormyReklamyWybor::UncheckAll()
{
    for (unsigned i = 0; i < list->GetCount(); ++i)
        list->Check(i, false);
}

int TPFormyReklamyWybor::CountChecked() const
{
    int n = 0;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        n += list->IsChecked(i) ? 1 : 0;
    return n;
}

wxString TPFormyReklamyWybor::GetChosenXml() const
{
    wxString xml;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        if (list->IsChecked(i))
            xml += FormatCommand("<PARAMETR ID=\"%s\"/>", ids[i]);
    return xml;
}

int TPFormyReklamyWybor::GetSelection() const
{
    return list->GetSelection();
}

void TPFormyReklamyWybor::ClearSelection()
{
    list->SetSelection(wxNOT_FOUND);
}

void TPFormyReklamyWybor::OnSelect(wxCommandEvent& event)
{
    // An event without a selected line must not clear the highlights of the other panels.
    if (event.GetSelection() == wxNOT_FOUND)
        return;
    // Under a parent of another class the cast gives null and the selection stays local.
    if (auto* survey = dynamic_cast<TPFormyReklamyAnkieta*>(GetParent()))
        survey->ClearOtherHighlights(typeId);
}
} // namespace szk
