// The notebook page of a company client with the categories it serves (a
// contractor's cities, an employer's directions): all of them, or a chosen
// list kept as the client's category list. The choice and the remove button
// are bound on the owner dialog by their ids; the add button is the owner's.
#pragma once
#include <wx/panel.h>

class wxListBox;
class wxRadioBox;

namespace szk
{
class CompanyCategoryPage : public wxPanel
{
public:
    struct Ids
    {
        int choice;
        int add;
        int remove;
    };
    struct Texts
    {
        wxString choice;         // caption of "Wszystkie"/"Wybrane"
        wxString list;           // caption of the list's frame
        wxString removeQuestion; // asked before a line is removed
    };
    CompanyCategoryPage(wxWindow* book, wxWindow* owner, const Ids& ids, const Texts& texts);

    // Reads the client's list; false when a read failed (the list then
    // empty and none kept).
    bool Load(long clientId);
    // "Wybrane": the list open to changes.
    void ChooseListed();
    bool Holds(long categoryId) const;
    void Append(const wxString& text, long categoryId);
    void RemoveChosen();
    // The list's save (FIRMA_KTG_LISTA) for the company transaction.
    wxString SaveCommand() const;
    // A category's path and the main branch it lies in; false (the error
    // shown) when it could not be read.
    static bool ReadCategory(long categoryId, wxString& path, long& branch);

    wxRadioBox* GetChoice() const { return choice; }
    wxPanel* GetListPanel() const { return listPanel; }
    wxListBox* GetList() const { return list; }

private:
    void OnChoice(wxCommandEvent& event);
    long CategoryAt(unsigned i) const;

    wxWindow* owner;
    wxString removeQuestion;
    long listId = 0;
    wxRadioBox* choice;
    wxPanel* listPanel;
    wxListBox* list;
};
} // namespace szk
