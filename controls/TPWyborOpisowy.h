// Selection panel that differs from its kind only in texts: each kind is one
// row of a table (the key field, the caption, the command that reads the
// chosen record, the fields shown for it, and the chooser's list command,
// columns and widths).
#pragma once
#include "controls/IPanelWyboru.h"

namespace szk
{
enum class TWyborRodzaj
{
    Operator, // an operator: "Nazwisko Imię"
    Organ,    // a governing body (a company record): its three name lines
};

struct TWyborOpis
{
    TWyborRodzaj kind;
    const char* keyField;
    const char* caption; // untranslated; shown through _()
    // Reads the chosen record; "%ld" takes its id.
    const char* readCommand;
    // Fields of the record joined by blanks into the shown text.
    const char* shownFields;
    const char* listCommand;
    const char* listColumns;
    const char* listWidths;
    const wchar_t* listCaptions; // "FIELD:Caption,..."
    const wchar_t* emptyHint;    // said in place of an empty list; untranslated
};

// The row of a kind.
const TWyborOpis& WyborOpis(TWyborRodzaj kind);

class TPWyborOpisowy : public IPanelWyboruBezKodu
{
public:
    TPWyborOpisowy(wxWindow* parent, TWyborRodzaj kind, wxWindowID id = wxID_ANY,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxTAB_TRAVERSAL);

    TWyborRodzaj GetKind() const { return row.kind; }

protected:
    void BuildReadCommand(long id) override;
    void BuildDisplayText() override;
    void PrepareChooser(TFXmlWybor* chooser) override;
    wxString EmptyListHint() const override;

private:
    const TWyborOpis& row;
};
} // namespace szk
