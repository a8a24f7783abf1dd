// Comparison of counts: a quantity-report definition counted at a base date
// and at a list of further dates. On "Ok" the dialog runs its report in the
// background and keeps the page.
#pragma once
#include "controls/SessionDatePicker.h"
#include <wx/dialog.h>

namespace szk
{
class TPDefRapIlosciWybor;
class TPRapListaPorownan;

class TFRapPorownajIlosci : public wxDialog
{
public:
    explicit TFRapPorownajIlosci(wxWindow* parent);

    wxString BuildCommand() const;
    wxString GetReportText() const { return reportText; }

    SessionDatePicker* GetBaseDate() const { return baseDate; }
    TPRapListaPorownan* GetDates() const { return dates; }
    TPDefRapIlosciWybor* GetDefinition() const { return definition; }

private:
    bool AskForDate(const wxArrayString* current, wxArrayString& values);
    void OnOk(wxCommandEvent& event);

    SessionDatePicker* baseDate = nullptr;
    TPRapListaPorownan* dates = nullptr;
    TPDefRapIlosciWybor* definition = nullptr;
    wxString reportText;
};
} // namespace szk
