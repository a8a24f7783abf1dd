// "Filtr": up to six condition rows of a tabular template, each a connector
// to the rows before, brackets, a field of the machine-data table, a
// condition and a constant or an input field to compare with. The engine
// builds the condition from the rows when the report runs. The rows are made
// when the page is first turned to (or asked for): until then the template's
// filter stays as it was read.
#pragma once
#include <wx/panel.h>

class wxChoice;

namespace szk
{
class TTabWzorzec;
class wxMaskedTextCtrl;

class TPTabRapFiltr : public wxPanel
{
public:
    static constexpr int kRows = 6;

    struct Row
    {
        wxChoice* joiner = nullptr; // none in row 1
        wxChoice* open = nullptr;
        wxChoice* field = nullptr;
        wxChoice* op = nullptr;
        wxMaskedTextCtrl* value = nullptr;
        wxChoice* input = nullptr;
        wxChoice* close = nullptr;
    };

    explicit TPTabRapFiltr(wxWindow* parent);

    // Makes the rows (once), showing the template's filter.
    void MakeControls();
    bool HasControls() const { return made; }

    void SetTemplate(TTabWzorzec& data);
    // Shows the template's filter rows; every row is emptied first.
    void LoadFilter();
    void RefreshInputFieldChoices();
    // Writes the rows that have a field into the template data.
    void StoreFilter();
    void InitRows();

    // The row, the rows made first when they were not yet.
    const Row& GetRow(int index);

private:
    void InitRow(Row& row, bool first);
    void OnFieldChosen(Row& row);

    TTabWzorzec* data = nullptr;
    bool made = false;
    Row rows[kRows];
};
} // namespace szk
