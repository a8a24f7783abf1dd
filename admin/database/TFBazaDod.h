// One additional database: its description, its file in the additional-
// database folder (checked by the engine) and whether writes are allowed.
#pragma once
#include "forms/ListParameterDialog.h"

namespace szk
{
class wxXmlCheckBox;
class wxXmlTextCtrl;

class TFBazaDod : public ListParameterDialog
{
public:
    TFBazaDod(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxDEFAULT_DIALOG_STYLE);

    bool Validate() override;
    // Checks and saves; true when the engine took the record.
    bool SaveRecord() override;
    // "Plik bazy": a file of the additional-database folder chosen into the field.
    void ChooseFile();

    wxXmlTextCtrl* file = nullptr;
    wxXmlTextCtrl* description = nullptr;
    wxXmlCheckBox* writable = nullptr;
};
} // namespace szk
