// "Pole wejściowe": one input field of a tabular template, the value the
// user types when the report runs; "Ok" writes it into the template's input
// fields. "Test formuły" asks the engine for a "#:" default's value.
#pragma once
#include <wx/dialog.h>

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

namespace szk
{
class TTabWzorzec;
class wxMaskedTextCtrl;

class TFTabWzorzecPole : public wxDialog
{
public:
    explicit TFTabWzorzecPole(wxWindow* parent);

    void StartNew(TTabWzorzec& data);
    bool Load(TTabWzorzec& data, int index);
    void ApplyType();
    bool Validate() override;
    bool Store();
    // The engine's value of the default's formula; empty when refused.
    wxString TestFormula();
    // Keeps only the mask language's characters in the mask.
    void FilterMaskText();

    wxMaskedTextCtrl* GetNameCtrl() const { return nameCtrl; }
    wxTextCtrl* GetDescriptionCtrl() const { return descriptionCtrl; }
    wxChoice* GetTypeChoice() const { return typeChoice; }
    wxTextCtrl* GetOptionsCtrl() const { return optionsCtrl; }
    wxTextCtrl* GetMaskCtrl() const { return maskCtrl; }
    wxTextCtrl* GetDefaultCtrl() const { return defaultCtrl; }
    wxChoice* GetExamplesChoice() const { return examplesChoice; }

private:
    bool Refuse(wxWindow* focus, const wxString& message);
    wxArrayString OptionLines() const;
    int Type() const;

    TTabWzorzec* data = nullptr;
    int row = -1;
    wxMaskedTextCtrl* nameCtrl = nullptr;
    wxTextCtrl* descriptionCtrl = nullptr;
    wxChoice* typeChoice = nullptr;
    wxTextCtrl* optionsCtrl = nullptr;
    wxTextCtrl* maskCtrl = nullptr;
    wxChoice* maskKinds = nullptr;
    wxCheckBox* requiredCheck = nullptr;
    wxTextCtrl* defaultCtrl = nullptr;
    wxChoice* examplesChoice = nullptr;
    wxMaskedTextCtrl* widthCtrl = nullptr;
    wxMaskedTextCtrl* lengthCtrl = nullptr;
};
} // namespace szk
