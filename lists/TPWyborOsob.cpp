/*
 * Runs a list command for one status and shows the persons returned as numbered check boxes.
 * LoadPersons fills list and rowIds together, so that a box's position leads to its person's id
 * when GetSelectionXml builds the XML. The format and status of the last successful load are kept,
 * which lets OnStatus run the same format with another status. LoadPersons therefore has to
 * succeed once before a change of status loads anything.
 */
#include "lists/TPWyborOsob.h"

#include "core/CommandText.h"
#include "core/ProgramIcons.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "lists/TZaznaczToolbar.h"

#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
struct TPWyborOsobStatus
{
    const char* text;
    long value;
};

// The order here is the order of the choice's entries, and OnStatus uses the selected position as
// an index into it: position 3 gives status 6.
const TPWyborOsobStatus TPWyborOsobStatuses[] = {
    {"Aktywny", 1},
    {"Skreślony z listy", 4},
    {"Wydalony ze szkoły", 5},
    {"Zrezygnował", 6},
    {"Uzyskał status absolwenta", 7},
    {"Ukończył szkołę", 8},
    {"Urlop", 10},
    {"Kandydat", 11},
    {"Kandydat zrezygnował", 13},
    {"Wszyscy", 0},
};
} // namespace

wxBEGIN_EVENT_TABLE(TPWyborOsob, wxPanel)
    EVT_CHOICE(2, TPWyborOsob::OnStatus)
    EVT_TOOL(ZaznaczToolCheckAll, TPWyborOsob::OnCheckAll)
    EVT_TOOL(ZaznaczToolUncheckAll, TPWyborOsob::OnUncheckAll)
wxEND_EVENT_TABLE()

TPWyborOsob::TPWyborOsob(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL)
{
    toolbar = new TZaznaczToolbar(this);
    toolbar->SetMinSize(wxSize(200, -1));
    statusLabel = new wxStaticText(this, wxID_ANY, _("   Status"));
    statusChoice = new wxChoice(this, 2);
    for (const auto& status : TPWyborOsobStatuses)
        statusChoice->Append(wxGetTranslation(wxString::FromUTF8(status.text)));
    statusChoice->SetSelection(0);
    list = new wxCheckListBox(this, wxID_ANY);

    auto* top = new wxFlexGridSizer(1, 3, 0, 0);
    top->AddGrowableCol(0);
    top->Add(toolbar, 0, wxEXPAND);
    top->Add(statusLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    top->Add(statusChoice, 0, wxALIGN_CENTER_VERTICAL);
    auto* grid = new wxFlexGridSizer(2, 1, 0, 0);
    grid->AddGrowableRow(1);
    grid->AddGrowableCol(0);
    grid->Add(top, 0, wxEXPAND);
    grid->Add(list, 1, wxEXPAND);
    SetSizerAndFit(grid);
}

bool TPWyborOsob::LoadPersons(const wxString& commandFormat, long status)
{
    wxString command = commandFormat;
    // The argument's type has to match the placeholder: %ld takes a long, the other form an int.
    // Hiding comes before the query, so the choice disappears even if the load fails.
    if (status < 0)
    {
        statusLabel->Hide();
        statusChoice->Hide();
        Layout();
    }
    else if (commandFormat.Contains("%ld"))
        command = FormatCommand(commandFormat, status);
    else
        command = FormatCommand(commandFormat, int(status));
    // The same format and status as in the last load return at once without a query, so the ticks
    // stay as they are.
    if (!storedFormat.empty() && commandFormat == storedFormat && status == storedStatus)
        return true;

    TEngineQuery query;
    if (!query.Execute(command))
        return false;
    // Stored only once loaded, so that a failed load is tried again.
    storedFormat = commandFormat;
    storedStatus = status;

    list->Clear();
    // Cleared along with the list, or positions would lead to the ids of earlier rows.
    rowIds.clear();
    TEngineRecordset rows;
    rows.AttachQuery(query);
    long number = 1;
    for (rows.First(); !rows.Eof(); rows.Next(), ++number)
    {
        list->Append(
            wxString::Format("%ld. %s %s", number, rows.GetField("NAZWISKO"), rows.GetField("IMIE")));
        rowIds.push_back(rows.GetField("ID_KLIENT"));
    }
    return true;
}

bool TPWyborOsob::CheckSelection()
{
    if (GetCheckedCount() > 0)
        return true;
    wxMessageBox(_(L"Nie zaznaczono żadnej osoby na liście"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

wxString TPWyborOsob::GetSelectionXml() const
{
    // With persons 17 and 23 listed and only the second ticked, the result holds one KLIENT
    // element, for 23. With nothing ticked LISTA is empty, which the owner can rule out by calling
    // CheckSelection first.
    wxString xml = "<LISTA>";
    for (unsigned i = 0; i < list->GetCount() && i < rowIds.size(); ++i)
        if (list->IsChecked(i))
            xml += FormatCommand("<KLIENT ID_KLIENT=\"%s\" />", rowIds[i]);
    return xml + "</LISTA>";
}

int TPWyborOsob::GetCheckedCount() const
{
    wxArrayInt checked;
    return int(list->GetCheckedItems(checked));
}

void TPWyborOsob::AddRefreshTool()
{
    toolbar->AddSeparator();
    toolbar->AddTool(ZaznaczToolRefresh, _(L"Odśwież"), LoadProgramIcon("pics\\reload.png", 32), wxNullBitmap,
                     wxITEM_NORMAL, _(L"Odśwież listy"), wxEmptyString);
    // A tool added to a toolbar already in use appears only after Realize is called again.
    toolbar->Realize();
}

void TPWyborOsob::EnableRefreshTool(bool enable)
{
    toolbar->EnableTool(ZaznaczToolRefresh, enable);
}

void TPWyborOsob::OnStatus(wxCommandEvent&)
{
    const int index = statusChoice->GetSelection();
    if (index < 0 || index >= int(std::size(TPWyborOsobStatuses)))
        return;
    // A negative stored status means the command was sent without a status, so there is nothing to
    // run again with another one.
    if (storedStatus >= 0 && !storedFormat.empty())
        LoadPersons(storedFormat, TPWyborOsobStatuses[index].value);
}

void TPWyborOsob::CheckEvery(bool checked)
{
    for (unsigned i = 0; i < list->GetCount(); ++i)
        list->Check(i, checked);
}

void TPWyborOsob::OnCheckAll(wxCommandEvent&)
{
    CheckEvery(true);
}

void TPWyborOsob::OnUncheckAll(wxCommandEvent&)
{
    CheckEvery(false);
}
} // namespace szk
