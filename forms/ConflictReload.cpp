#include "forms/ConflictReload.h"
#include "controls/FormWalkers.h"
#include "core/EngineExecute.h"
#include <map>
#include <wx/msgdlg.h>

namespace szk
{
bool OfferReloadAfterConflict(wxWindow* dialog, const std::function<bool()>& reload)
{
    return OfferReloadAfterConflict(dialog, reload, [dialog] { return FormShownValues(dialog); });
}

bool OfferReloadAfterConflict(wxWindow* dialog, const std::function<bool()>& reload,
                              const std::function<std::vector<TShownValue>()>& shownValues)
{
    const std::vector<TShownValue> typed = shownValues();
    const int answer = wxMessageBox(wxString(kChangedByAnotherMessage) +
                                        _(L" po ich odczytaniu. Zapis nie został wykonany.\n\n"
                                          L"Czy wczytać dane zapisane przez innego operatora? "
                                          L"Wpisane zmiany zostaną pokazane, aby można je było wprowadzić "
                                          L"ponownie."),
                                    _("Pytanie"), wxYES_NO | wxICON_QUESTION, dialog);
    if (answer != wxYES || !reload())
        return false;
    std::map<wxString, wxString> stored;
    for (const TShownValue& v : shownValues())
        stored[v.field] = v.text;
    wxString lines;
    for (const TShownValue& v : typed)
    {
        const auto it = stored.find(v.field);
        if (it != stored.end() && it->second != v.text)
            lines += v.caption + L": " + (v.text.empty() ? _(L"(puste)") : v.text) + L"\n";
    }
    if (!lines.empty())
        wxMessageBox(_(L"Wczytano dane zapisane przez innego operatora. Wpisane wcześniej wartości:\n\n") +
                         lines,
                     _("Informacja"), wxOK | wxICON_INFORMATION, dialog);
    return true;
}
} // namespace szk
