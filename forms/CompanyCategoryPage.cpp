/*
 * Loads, shows, edits and writes out a client's category list, which lives in one of two places.
 * Until the controls are made it is held in chosen and lines; MakeControls moves it once into the
 * radio box and the list box, which hold it from then on. Methods that read or change the list
 * therefore first test whether the controls exist. Load also keeps the id of the client's list,
 * and SaveCommand uses it to choose between editing that list and creating one.
 */
#include "forms/CompanyCategoryPage.h"

#include "controls/WindowFit.h"
#include "core/CommandText.h"
#include "core/ProgramIcons.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"

#include <algorithm>
#include <wx/bmpbuttn.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/toplevel.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// TYP of the client's category list.
constexpr int kServedCategories = 5;
} // namespace SZK_LOCAL
} // namespace

CompanyCategoryPage::CompanyCategoryPage(wxWindow* book, wxWindow* owner_, const Ids& ids_,
                                         const Texts& texts_)
    : wxPanel(book), owner(owner_), ids(ids_), texts(texts_)
{
    // Command events rise from the controls through their parents, so the owner can be bound here
    // before any control exists. The lambdas below capture this page and are not unbound, so the
    // page must live as long as the owner and the book can deliver these events.
    owner->Bind(wxEVT_RADIOBOX, &CompanyCategoryPage::OnChoice, this, ids.choice);
    owner->Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveChosen(); }, ids.remove);
    book->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED,
               [this, book](wxBookCtrlEvent& event)
               {
                   event.Skip();
                   auto* shown = dynamic_cast<wxBookCtrlBase*>(book);
                   // A page change in a notebook nested inside a page rises through this book too,
                   // so the sender is compared first. The cast is needed because the book is
                   // passed as a plain wxWindow.
                   if (event.GetEventObject() == book && shown && shown->GetCurrentPage() == this)
                       MakeControls();
               });
}

void CompanyCategoryPage::MakeControls()
{
    // The radio box stands for all three controls: they are made together here, so one test is
    // enough.
    if (choice)
        return;
    const wxString choices[] = {_("Wszystkie"), _("Wybrane")};
    choice = new wxRadioBox(this, ids.choice, texts.choice, wxDefaultPosition, wxDefaultSize, 2, choices, 1,
                            wxRA_SPECIFY_ROWS);
    listPanel = new wxPanel(this);
    listPanel->SetMinSize(wxSize(590, 232));
    auto* box = new wxStaticBoxSizer(wxVERTICAL, listPanel, texts.list);
    auto* tools = new wxBoxSizer(wxHORIZONTAL);
    auto* add = new wxBitmapButton(box->GetStaticBox(), ids.add, LoadProgramIcon("pics\\add22.png", 22));
    add->SetToolTip(_("Dodaj"));
    auto* remove =
        new wxBitmapButton(box->GetStaticBox(), ids.remove, LoadProgramIcon("pics\\delete22.png", 22));
    remove->SetToolTip(_(L"Usuń"));
    tools->Add(add, 0, wxRIGHT, 4);
    tools->Add(remove);
    list = new wxListBox(box->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                         wxLB_SINGLE | wxLB_HSCROLL | wxLB_NEEDED_SB);
    box->Add(tools, 0, wxALL, 4);
    box->Add(list, 1, wxEXPAND | wxALL, 4);
    listPanel->SetSizer(box);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(choice, 0, wxEXPAND | wxALL, 4);
    sizer->Add(listPanel, 1, wxEXPAND | wxALL, 4);
    SetSizer(sizer);

    // Setting the selection from code sends no radio box event, so OnChoice does not run and the
    // panel's state has to be set by hand.
    choice->SetSelection(chosen);
    listPanel->Enable(chosen == 1);
    // The id travels with its line as text, 417 as "417", and CategoryAt turns it back into a
    // number. The list box owns the data object and deletes it with the line.
    for (const Line& line : lines)
        list->Append(line.text, new wxStringClientData(wxString::Format("%ld", line.id)));
    lines.clear();
    // The book was sized without these controls: a shown window grows
    // when they ask for more (one not shown yet is fitted when shown).
    InvalidateBestSize();
    // One direction that is too small is enough to refit the window: with room for 640 by 200 and
    // 600 by 290 wanted, the height decides. When both fit, the window keeps its size.
    const wxSize room = GetSize();
    const wxSize wanted = GetBestSize();
    if (auto* window = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this));
        window && window->IsShown() && (wanted.x > room.x || wanted.y > room.y))
        FitWindowToContent(window);
    // Needed even when the window did not grow, because a new sizer places nothing until a layout
    // or a size change.
    Layout();
}

wxRadioBox* CompanyCategoryPage::GetChoice() const
{
    // The getter is const for its callers but may build the controls, hence the cast; the same
    // holds for the two getters below.
    const_cast<CompanyCategoryPage*>(this)->MakeControls();
    return choice;
}

wxPanel* CompanyCategoryPage::GetListPanel() const
{
    const_cast<CompanyCategoryPage*>(this)->MakeControls();
    return listPanel;
}

wxListBox* CompanyCategoryPage::GetList() const
{
    const_cast<CompanyCategoryPage*>(this)->MakeControls();
    return list;
}

void CompanyCategoryPage::Reset()
{
    chosen = 0;
    lines.clear();
    if (!choice)
        return;
    list->Clear();
    choice->SetSelection(0);
    listPanel->Disable();
}

bool CompanyCategoryPage::Load(long clientId)
{
    Reset();
    listId = 0;
    TEngineQuery query;
    if (!query.GetId(FormatCommand("<KTG_LISTA TYP_AKCJI=\"ID\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>", clientId,
                                   SZK_LOCAL::kServedCategories),
                     listId, true, false))
    {
        listId = 0;
        return false;
    }
    // Id 0 after a successful read means that the client has no list: the page stays at
    // "Wszystkie" and SaveCommand will ask for a new list.
    if (listId == 0)
        return true;
    if (!query.Execute(
            FormatCommand("<KTG_LISTA TYP_AKCJI=\"LISTA_KATEGORII\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>",
                          clientId, SZK_LOCAL::kServedCategories),
            true, false))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    // The choice follows from the rows, not from the existence of a list. A list with id 12 and no
    // rows shows as "Wszystkie", yet the id is kept, so the save edits list 12 instead of adding
    // another.
    if (rows.GetRowCount() > 0)
        ChooseListed();
    for (rows.First(); !rows.Eof(); rows.Next())
        Append(rows.GetField("SCIEZKA"), StrToLongOrZero(rows.GetField("ID_KATEGORIA")));
    return true;
}

void CompanyCategoryPage::ChooseListed()
{
    chosen = 1;
    if (!choice)
        return;
    choice->SetSelection(1);
    listPanel->Enable();
}

int CompanyCategoryPage::GetChosen() const
{
    // OnChoice does not update chosen, so once the radio box exists only the box knows the current
    // choice.
    return choice ? choice->GetSelection() : chosen;
}

// The list box must exist and i must be below its count; a line without data gives 0.
long CompanyCategoryPage::CategoryAt(unsigned i) const
{
    auto* data = static_cast<wxStringClientData*>(list->GetClientObject(i));
    return data ? StrToLongOrZero(data->GetData()) : 0;
}

// Append adds without looking for duplicates, so a caller that wants each category once has to ask
// here first.
bool CompanyCategoryPage::Holds(long categoryId) const
{
    if (!list)
        return std::any_of(lines.begin(), lines.end(),
                           [categoryId](const Line& l) { return l.id == categoryId; });
    for (unsigned i = 0; i < list->GetCount(); ++i)
    {
        if (CategoryAt(i) == categoryId)
            return true;
    }
    return false;
}

void CompanyCategoryPage::Append(const wxString& text, long categoryId)
{
    if (!list)
        lines.push_back({text, categoryId});
    else
        list->Append(text, new wxStringClientData(wxString::Format("%ld", categoryId)));
}

void CompanyCategoryPage::RemoveChosen()
{
    // The call may come before the page was ever shown. A list made just now has no selection, so
    // it ends in the message below.
    MakeControls();
    const int at = list->GetSelection();
    if (at == wxNOT_FOUND)
    {
        wxMessageBox(_(L"Nie wybrano pozycji listy do usunięcia"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION,
                     owner);
        return;
    }
    if (wxMessageBox(texts.removeQuestion, _("Pytanie"), wxYES_NO | wxICON_QUESTION, owner) == wxYES)
        list->Delete(unsigned(at));
}

void CompanyCategoryPage::OnChoice(wxCommandEvent&)
{
    MakeControls();
    if (choice->GetSelection() == 1)
    {
        listPanel->Enable();
        return;
    }
    // Going back to "Wszystkie" drops the lines at once, and choosing "Wybrane" again starts from
    // an empty list. SaveCommand does not write the choice itself, so the empty list is what
    // carries "Wszystkie", just as Load reads it.
    list->Clear();
    listPanel->Disable();
}

// The whole list is written each time, not the changes. With listId 12 and categories 5 and 9 the
// result holds KTG_LISTA_EDYTUJ for 12 followed by KATEGORIA 5 and 9; with listId 0 it starts with
// KTG_LISTA_NOWA instead.
wxString CompanyCategoryPage::SaveCommand() const
{
    wxString command = "<FIRMA_KTG_LISTA TYP_AKCJI=\"ZAPIS\">";
    command += listId != 0 ? FormatCommand("<KTG_LISTA_EDYTUJ ID_KTG_LISTA=\"%ld\"/>", listId)
                           : FormatCommand("<KTG_LISTA_NOWA TYP=\"%d\"/>", SZK_LOCAL::kServedCategories);
    if (!list)
        for (const Line& line : lines)
            command += FormatCommand("<KATEGORIA ID=\"%ld\"/>", line.id);
    else
        for (unsigned i = 0; i < list->GetCount(); ++i)
            command += FormatCommand("<KATEGORIA ID=\"%ld\"/>", CategoryAt(i));
    return command + "</FIRMA_KTG_LISTA>";
}

// The two results are written only after a successful read; on failure the caller's values stay as
// they were.
bool CompanyCategoryPage::ReadCategory(long categoryId, wxString& path, long& branch)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", categoryId), true, false))
        return false;
    path = query.GetField("SCIEZKA");
    branch = query.GetFieldLongOrZero("GALAZ");
    return true;
}
} // namespace szk
