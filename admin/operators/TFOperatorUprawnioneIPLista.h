// The IP addresses one operator may log in from: added, changed and removed
// in the address dialog.
#pragma once
#include "lists/ILista.h"

namespace szk
{
class TFOperatorUprawnioneIPLista : public ILista
{
public:
    TFOperatorUprawnioneIPLista(wxWindow* parent, wxWindowID id = wxID_ANY,
                                const wxString& title = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                                const wxSize& size = wxDefaultSize,
                                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // Shows the list of the operator modally.
    static void Open(wxWindow* parent, long operatorId);
    // Sets the operator and reads his addresses; false when the read failed.
    bool SetOperator(long operatorId);

    // The cell text: the address number as a dotted address.
    static wxString FormatAllowedIpCell(const wxString& field, const wxString& value);

protected:
    void BuildListCommand() override;
    void GetColumns() override;
    void Add() override;
    void Edit() override;
    void Delete() override;

private:
    long operatorId = 0;
};
} // namespace szk
