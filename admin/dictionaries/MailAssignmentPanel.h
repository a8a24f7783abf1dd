// Base of the two lists of mail-account assignments (to groups, to
// operators): their record dialog gets the listed assignments, so that a
// target is assigned once.
#pragma once
#include "lists/IPLista.h"

namespace szk
{
class MailAssignmentDialog;

class MailAssignmentPanel : public IPLista
{
protected:
    MailAssignmentPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                        const wxString& name, long type);

    virtual MailAssignmentDialog* CreateDialog() = 0;

    void BuildListCommand() override;
    void Add() override;
    void Edit() override;
    void Delete() override;

private:
    void Open(long id);

    long type;
};
} // namespace szk
