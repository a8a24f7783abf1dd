// One SMS to the teacher or the operator of the side tree's record: the
// number (and a teacher's consent) read first; the dialog is shown only
// when there is one. The engine reads the number again when it sends.
#pragma once
#include <wx/dialog.h>

class wxTextCtrl;

namespace szk
{
class TPSmsTresc;

class TFSmsPracownik : public wxDialog
{
public:
    enum class Kind
    {
        Teacher,
        Operator,
    };

    TFSmsPracownik(wxWindow* parent, Kind kind);

    // False when the record cannot be read or has no number (or consent).
    bool Load(long id);
    bool Send();

    TPSmsTresc* GetText() const { return text; }
    wxTextCtrl* GetNumber() const { return number; }

private:
    Kind kind;
    long recordId = 0;
    wxTextCtrl* number;
    TPSmsTresc* text;
};
} // namespace szk
