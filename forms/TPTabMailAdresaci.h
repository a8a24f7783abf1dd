// The operators an e-mail of a scheduled task or a monitored server task
// goes to: loaded from the links of one element, changed by "Dodaj" (an
// operator with an address, once) and "Usuń", and given back as the
// MAIL_OPERATOR element of the owner's save.
#pragma once
#include <vector>
#include <wx/panel.h>

class wxListCtrl;
class wxToolBar;

namespace szk
{
class TPTabMailAdresaci : public wxPanel
{
public:
    struct Recipient
    {
        long id = 0;
        wxString name;
    };

    explicit TPTabMailAdresaci(wxWindow* parent, wxWindowID id = wxID_ANY,
                               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                               long style = wxTAB_TRAVERSAL);

    // The stored recipients of the element in place of those shown; false
    // when one could not be read (those read before it stay).
    bool Load(long element, long linkType);
    wxString GetRecipientsXml() const;

    // Adds the operator the chooser gave; false (with the message) for one
    // already listed or without an address.
    bool AddChosen(long id, const wxString& name, const wxString& address);

    const std::vector<Recipient>& GetRecipients() const { return rows; }
    wxListCtrl* GetList() const { return list; }
    wxToolBar* GetToolbar() const { return toolbar; }

    enum
    {
        ID_ADD = 1,
        ID_REMOVE = 3,
    };

private:
    void AddOperator(wxCommandEvent&);
    void RemoveOperator(wxCommandEvent&);
    void ShowRows();

    std::vector<Recipient> rows;
    wxToolBar* toolbar;
    wxListCtrl* list;
};
} // namespace szk
