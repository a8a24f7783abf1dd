// The small company data dialog ("Dane firmy"): one DANE_FIRMA record of a
// kind, saved by itself.
#pragma once
#include <wx/dialog.h>

namespace szk
{
class TPDaneFirma;

class TFDaneFirma : public wxDialog
{
public:
    TFDaneFirma(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);

    void SetCompanyKind(int kind);
    // Keeps the id (also when the read fails) and loads the page.
    bool LoadCompanyData(long id);
    // The id of a record not made yet: the form stays empty.
    void KeepRecordId(long id) { recordId = id; }
    long GetRecordId() const { return recordId; }
    TPDaneFirma* GetPage() const { return page; }

    // Validates and sends the record; false when it was not saved.
    bool Save();

private:
    void OnOk(wxCommandEvent& event);

    long recordId = 0;
    int companyKind = 0;
    TPDaneFirma* page;
};

// "Dane szkoły": the school's own record (id 1, kind 1).
void OpenSchoolData(wxWindow* parent);
} // namespace szk
