// "Kolumna raportu": one column of a tabular template, a field of the
// machine-data table or a field computed by a formula; "Ok" writes it into
// the template's columns.
#pragma once
#include <wx/dialog.h>

class wxChoice;
class wxStaticText;
class wxTextCtrl;

namespace szk
{
class TTabWzorzec;
class wxMaskedTextCtrl;

class TFTabWzorzecKolumna : public wxDialog
{
public:
    enum
    {
        KindDatabase = 0,
        KindComputed = 1,
    };

    explicit TFTabWzorzecKolumna(wxWindow* parent);

    void StartNew(TTabWzorzec& data);
    // The column at index for editing.
    bool Load(TTabWzorzec& data, int index);
    void SetKind(int kind);
    // Checks and writes the column; false (with the message shown) when refused.
    bool Store();

    wxChoice* GetKindChoice() const { return kindChoice; }
    wxChoice* GetFieldChoice() const { return fieldChoice; }
    wxMaskedTextCtrl* GetNameCtrl() const { return nameCtrl; }
    wxTextCtrl* GetDescriptionCtrl() const { return descriptionCtrl; }
    wxTextCtrl* GetFormulaCtrl() const { return formulaCtrl; }
    wxChoice* GetResultChoice() const { return resultChoice; }

private:
    bool Refuse(wxWindow* focus, const wxString& message);
    void OnOk(wxCommandEvent& event);

    TTabWzorzec* data = nullptr;
    int row = -1;
    int kind = KindDatabase;
    wxChoice* kindChoice = nullptr;
    wxChoice* fieldChoice = nullptr;
    wxMaskedTextCtrl* nameCtrl = nullptr;
    wxTextCtrl* descriptionCtrl = nullptr;
    wxTextCtrl* formulaCtrl = nullptr;
    wxChoice* resultChoice = nullptr;
    wxStaticText* labels[6] = {};
};
} // namespace szk
