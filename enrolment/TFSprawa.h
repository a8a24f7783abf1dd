// "Sprawa": one case of a person, new or existing; every save names the
// operator logged in.
#pragma once
#include <wx/dialog.h>

class wxTextCtrl;

namespace szk
{
class MyDatePicker;
class wxXmlComboBox;

class TFSprawa : public wxDialog
{
public:
    TFSprawa(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    void SetClientId(long id) { clientId = id; }
    bool Load(long caseId);
    bool Validate() override { return true; }
    // The save command of the inputs.
    wxString BuildCommand() const;

    long GetCaseId() const { return caseId; }
    wxXmlComboBox* GetTypeBox() const { return typeBox; }
    wxXmlComboBox* GetStateBox() const { return stateBox; }
    MyDatePicker* GetDuePicker() const { return duePicker; }
    wxTextCtrl* GetDescription() const { return description; }

private:
    void OnOk(wxCommandEvent& event);

    long caseId = 0;
    long clientId = 0;
    long readOperatorId = 0;
    long changeCounter = 0;
    wxXmlComboBox* typeBox = nullptr;
    wxXmlComboBox* stateBox = nullptr;
    MyDatePicker* duePicker = nullptr;
    wxTextCtrl* description = nullptr;
};

// "Lista spraw": the filter of a case list; its command is run by the opener.
class TFSprawaLista : public wxDialog
{
public:
    TFSprawaLista(wxWindow* parent, wxWindowID id, const wxString& title,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE);

    void SetClientId(long id) { clientId = id; }
    // "LISTA", "ZARZADZAJ" or "RAPORT".
    void SetMode(const wxString& text) { mode = text; }
    wxString GetCommand() const { return command; }
    bool Validate() override;

    MyDatePicker* GetFromPicker() const { return fromPicker; }
    MyDatePicker* GetToPicker() const { return toPicker; }

private:
    void OnOk(wxCommandEvent& event);

    long clientId = 0;
    wxString mode = "LISTA";
    wxString command;
    wxXmlComboBox* typeBox = nullptr;
    wxXmlComboBox* stateBox = nullptr;
    MyDatePicker* fromPicker = nullptr;
    MyDatePicker* toPicker = nullptr;
};
} // namespace szk
