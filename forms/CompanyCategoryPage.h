// The notebook page of a company client with the categories it serves (a
// contractor's cities, an employer's directions): all of them, or a chosen
// list kept as the client's category list. The choice and the remove button
// are bound on the owner dialog by their ids; the add button is the owner's.
// Its controls are made when the page is first turned to (or asked for):
// until then what is read or chosen is kept and saved as it stands.
#pragma once
#include <vector>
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
    // 0 "Wszystkie", 1 "Wybrane".
    int GetChosen() const;
    bool Holds(long categoryId) const;
    void Append(const wxString& text, long categoryId);
    void RemoveChosen();
    // The list's save (FIRMA_KTG_LISTA) for the company transaction.
    wxString SaveCommand() const;
    // A category's path and the main branch it lies in; false (the error
    // shown) when it could not be read.
    static bool ReadCategory(long categoryId, wxString& path, long& branch);

    // The controls, made first when they were not yet.
    wxRadioBox* GetChoice() const;
    wxPanel* GetListPanel() const;
    wxListBox* GetList() const;
    // Makes the controls (once) with what was kept meanwhile.
    void MakeControls();

private:
    struct Line
    {
        wxString text;
        long id;
    };
    void OnChoice(wxCommandEvent& event);
    long CategoryAt(unsigned i) const;
    // Nothing chosen, no line.
    void Reset();

    wxWindow* owner;
    Ids ids;
    Texts texts;
    long listId = 0;
    // The choice and the lines while the controls are not made.
    int chosen = 0;
    std::vector<Line> lines;
    wxRadioBox* choice = nullptr;
    wxPanel* listPanel = nullptr;
    wxListBox* list = nullptr;
};
} // namespace szk
