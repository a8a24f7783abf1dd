// The record dialog of one company client (a contractor, an employer, a
// school unit, an accommodation place): a notebook whose first page "Dane"
// holds the company data, the client read with its change counter and the
// elements of the company transaction that saves both. Each dialog adds its
// pages, its fields and what its transaction carries besides.
#pragma once
#include <functional>
#include <wx/dialog.h>

class wxNotebook;
class wxPanel;
class wxSizer;

namespace szk
{
class TEngineQuery;
class TPDaneFirma;

class CompanyRecordDialog : public wxDialog
{
public:
    void SetCompanyKind(int kind);
    // Validates and sends the record; false when nothing was saved.
    virtual bool Save() = 0;

    long GetClientId() const { return clientId; }
    TPDaneFirma* GetCompanyPage() const { return companyPage; }

protected:
    CompanyRecordDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                        const wxSize& size, long style);

    // The notebook above the buttons OK and Cancel, the dialog fitted to it
    // with each page whole and centred.
    void LayOutWithButtons();
    // The notebook above the OK/Cancel panel, in a sizer for the dialog to
    // take.
    wxSizer* NotebookAndButtonPanel();

    // Reads the client (its fields into the form, its change counter and
    // company data id kept); false when it could not be read.
    bool ReadClient(long id, TEngineQuery& query);
    // The company data's element of the transaction: the page's fields and
    // the attributes (built markup) after them.
    wxString CompanyElement(const wxString& attributes) const;
    // The client's element with its attributes (built markup).
    wxString ClientElement(const wxString& attributes) const;
    // Sends the transaction; a record another workstation saved meanwhile is
    // offered to be read again by reload. The new client's id is kept.
    bool SendTransaction(const wxString& command, const std::function<bool()>& reload);

    long clientId = 0;
    // The change counter of the client as read; sent back with the save.
    wxString clientCounter;
    long companyDataId = 0;
    int companyKind = 2;
    wxNotebook* notebook;
    // The notebook's page "Dane", not added yet, and the company data on it.
    wxPanel* dataPage;
    TPDaneFirma* companyPage;

private:
    void OnOk(wxCommandEvent& event);
};
} // namespace szk
