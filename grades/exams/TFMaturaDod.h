// "Matura - informacje dodatkowe": in which terms (May, June, August) a
// pupil sits the four parts of the matura, kept as yes/no records of the
// matura grid's working table (codes 101 to 112); sends no command.
#pragma once
#include <wx/dialog.h>

class wxCheckBox;

namespace szk
{
class TEngineRecordset;

class TFMaturaDod : public wxDialog
{
public:
    static constexpr int kParts = 4;
    static constexpr int kTerms = 3;

    explicit TFMaturaDod(wxWindow* parent);

    // Ticks the boxes from the pupil's records; always true.
    bool Load(TEngineRecordset& table, const wxString& clientId);
    // Writes every box into the table (a record made where the pupil has
    // none of that term).
    void StoreTerms();
    void StoreTerm(long code, int value);

    wxCheckBox* GetBox(int part, int term) const { return boxes[part][term]; }
    bool HadNoData() const { return noData; }

private:
    wxXmlNode* FindRecord(long code);
    void OnOk(wxCommandEvent& event);

    TEngineRecordset* table = nullptr;
    wxString client;
    bool noData = true;
    wxCheckBox* boxes[kParts][kTerms] = {};
};
} // namespace szk
