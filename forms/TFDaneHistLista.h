// The chain of a client's personal-data records: the current record ("B")
// and the dated historical versions ("H"); a historical version may be
// deleted. Adding and correcting versions need the historical-record dialog
// with the full personal-data panel and stay greyed until it exists.
#pragma once
#include "forms/DialogAhead.h"
#include "lists/ILista.h"

namespace szk
{
class TFDaneHistLista : public ILista
{
public:
    TFDaneHistLista(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // Reads the client's chain id and loads the chain; false when either fails.
    bool LoadList(long clientId);
    // "H" for a historical version (STATUS -1), "B" for the current record.
    static wxString FormatCell(const wxString& field, const wxString& value);
    long GetChainId() const { return chainId; }

protected:
    void BuildListCommand() override;
    void GetColumns() override;
    void Add() override;
    void Edit() override;
    void Delete() override;

private:
    // False after its message when the selected row is the current record.
    bool SelectedIsHistorical(const wxString& refusal);
    long chainId = 0;
    // The version dialog, made while the user looks at the chain.
    DialogAhead versionAhead;
};
} // namespace szk
