// Base of the two lists of PESEL entries kept as parameters of a group (the
// black list, the exceptions): the numbers in order with their texts; an
// entry is added or changed in the list's entry dialog.
#pragma once
#include "lists/ILista.h"

namespace szk
{
class PeselEntryDialog;

class PeselListDialog : public ILista
{
public:
    PeselListDialog(wxWindow* parent, const char* group, const wxString& title);

protected:
    void BuildListCommand() override;
    void GetColumns() override;
    void Add() override;
    void Edit() override;
    void Delete() override;

    // The entry dialog of the list, and its delete command with its question.
    virtual PeselEntryDialog* CreateEntryDialog() = 0;
    virtual wxString DeleteCommand(long id) const = 0;
    virtual wxString DeleteQuestion() const = 0;

private:
    const char* group;
};
} // namespace szk
