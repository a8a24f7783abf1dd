// Choice of one of a pupil's current settlement account states ("Wybór
// konta"), with its period; a single state is taken without asking.
#pragma once
#include <wx/dialog.h>

class wxListEvent;

namespace szk
{
class wxXmlListCtrl;

class TFKontoWybUczen : public wxDialog
{
public:
    explicit TFKontoWybUczen(wxWindow* parent);

    bool LoadStates(long holderId);
    long GetSelectedStateId() const { return chosenId; }
    wxXmlListCtrl* GetList() const { return list; }
    // The period column as a school-year label; other values unchanged.
    static wxString FormatCell(const wxString& column, const wxString& value);

    static long SelectAccountState(wxWindow* parent, long holderId);

private:
    void OnOk(wxCommandEvent& event);
    void OnActivated(wxListEvent& event);
    void TakeSelected();

    wxXmlListCtrl* list = nullptr;
    long chosenId = 0;
};
} // namespace szk
