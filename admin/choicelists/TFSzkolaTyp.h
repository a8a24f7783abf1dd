// "Typ szkoły": one value of the school-type list, its description and the
// kind of school (for adults, for children and young people).
#pragma once
#include "forms/ListParameterDialog.h"

#include <wx/arrstr.h>

namespace szk
{
class wxXmlComboBox;
class wxXmlTextCtrl;

class TFSzkolaTyp : public ListParameterDialog
{
public:
    enum
    {
        ID_SAVE = 9005,
    };
    static constexpr int MaxDescription = 50;

    TFSzkolaTyp(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);

    // Reads the value (0: a new one) of the group; false when reading failed.
    bool Load(long id, const wxString& group);
    // Checks and writes, then closes; false (after the message) when nothing
    // was stored.
    bool Save();
    bool SaveRecord() override;

    long GetRecordId() const { return recordId; }
    // The description as stored by the last save.
    const wxString& GetSavedText() const { return savedText; }
    wxXmlTextCtrl* GetDescription() const { return description; }
    wxXmlComboBox* GetKind() const { return kind; }

private:
    wxXmlTextCtrl* description = nullptr;
    wxXmlComboBox* kind = nullptr;
    wxArrayString kinds;
    wxString group;
    wxString savedText;
};
} // namespace szk
