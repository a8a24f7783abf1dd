// Parameters of the marketing information report ("Raport - informacje
// marketingowe"): the range, the group and the types; the report's HTML is
// handed back to the opener.
#pragma once
#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxCheckListBox;

namespace szk
{
class TPWybGrupy;
class TPWyborDat;

class TFZovMarketRap : public wxDialog
{
public:
    explicit TFZovMarketRap(wxWindow* parent, const wxString& title = wxEmptyString);

    bool Load(bool split);
    // A fixed group: shown and not changeable.
    void SetGroup(long groupId);
    const wxString& GetReport() const { return report; }
    // The report's command of the choices made (empty when none is ticked).
    wxString BuildCommand() const;
    bool RunReport();

    wxCheckListBox* GetTypes() const { return types; }
    TPWybGrupy* GetGroup() const { return group; }
    TPWyborDat* GetDates() const { return dates; }
    int GetAllStatistics() const { return allStatistics; }

private:
    void TickAll(bool tick);

    wxArrayString typeIds;
    int allStatistics = 0;
    int split = 0;
    wxString report;
    TPWyborDat* dates = nullptr;
    wxCheckListBox* types = nullptr;
    TPWybGrupy* group = nullptr;
};
} // namespace szk
