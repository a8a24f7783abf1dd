// One field of the field settings, edited in the settings window's row:
// "Dane pola tabeli", "Ustawienia pól" or "Słownik pól" by the window's kind.
// Nothing is stored until the settings window's "Ok".
#pragma once
#include "cutdata/FieldSettingsKind.h"
#include <wx/dialog.h>

class wxCheckBox;
class wxStaticText;
class wxTextCtrl;
class wxXmlNode;

namespace szk
{
class TEngineRecordset;
class wxMaskedTextCtrl;

class TFTabTabelaDane : public wxDialog
{
public:
    TFTabTabelaDane(wxWindow* parent, FieldSettingsKind kind);

    // Shows the recordset's current row, the one Save writes to.
    void Load(TEngineRecordset& rows);
    // Checks and writes the row; false (the reason shown) when refused.
    bool Save();

    wxTextCtrl* description = nullptr;
    wxMaskedTextCtrl* width = nullptr;
    wxCheckBox* visible = nullptr;

private:
    FieldSettingsKind kind;
    TEngineRecordset* recordset = nullptr;
    wxXmlNode* row = nullptr;
    wxStaticText* shownText = nullptr;
};
} // namespace szk
