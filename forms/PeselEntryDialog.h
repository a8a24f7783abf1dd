// Base of the dialogs that add or change one entry of a PESEL list kept as
// parameters of a group (the black list, the exceptions): the number in
// NAZWA (eleven digits), a text in OPIS, the entry's ID_PARAMETR.
#pragma once
#include "forms/ListParameterDialog.h"

namespace szk
{
class wxXmlMaskedTextCtrl;
class wxXmlTextCtrl;

// The texts and rules of one list.
struct PeselEntryKind
{
    const char* group;
    const wchar_t* title;
    const wchar_t* textLabel;
    const wchar_t* duplicate; // another entry has the number
    const wchar_t* added;
    const wchar_t* changed;
    bool checkNewEntries; // a new entry is checked for a duplicate as well
};

class PeselEntryDialog : public ListParameterDialog
{
public:
    PeselEntryDialog(wxWindow* parent, wxWindowID id, const PeselEntryKind& kind);

    // Prepares a new entry (0) or reads an existing one; false when reading failed.
    bool LoadEntry(long entryId) { return LoadRecord(entryId); }
    // The checks before saving; false after the message.
    bool Validate() override;
    // Checks and writes the entry, then says so; false when nothing was written.
    bool Save() { return SaveRecord(); }
    bool SaveRecord() override;
    long GetEntryId() const { return recordId; }

    wxXmlMaskedTextCtrl* numberField = nullptr;
    wxXmlTextCtrl* textField = nullptr;

private:
    const PeselEntryKind& kind;
};
} // namespace szk
