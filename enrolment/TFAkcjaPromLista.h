// The bring-a-friend entries of one learner (the friends he brought): an
// entry's document previewed and printed, or the entry's data removed.
#pragma once
#include "lists/ILista.h"

namespace szk
{
class TEngineRecordset;

class TFAkcjaPromLista : public ILista
{
public:
    TFAkcjaPromLista(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // The learner whose entries the list loads (Requery reads them).
    void SetPupilId(long clientId) { pupilId = clientId; }

    // A cell as the list shows it: the learner of the pair and the person
    // who brought him as surname and first name, read from the row the
    // table stands on; any other column as it came.
    static wxString FormatPromotionPerson(TEngineRecordset& table, const wxString& column,
                                          const wxString& text);

protected:
    void BuildListCommand() override;
    void GetColumns() override;
    void OnActivate() override { View(); }
    void View() override;
    void Delete() override;

private:
    bool RequireRow();

    long pupilId = 0;
};
} // namespace szk
