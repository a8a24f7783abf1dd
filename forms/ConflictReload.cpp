/*
 * Remembers what an edit dialog showed as read and, when its save is refused because the record
 * changed meanwhile, offers a reload and lists the typed values that the reload replaced. The
 * functions that keep or take values fill one map keyed by window. OfferReloadAfterConflict then
 * compares three sets of values: those typed, those as read and those shown after the reload. The
 * values as read have to be taken before the user types, at the dialog's start or right after a
 * load.
 */
#include "forms/ConflictReload.h"
#include "controls/FormWalkers.h"
#include "controls/IDialog.h"
#include "core/EngineExecute.h"
#include <map>
#include <wx/msgdlg.h>
#include <wx/window.h>

namespace szk
{
namespace
{
using TValueMap = std::map<wxString, wxString>;

// The values each tracked dialog showed as read, until it is destroyed.
std::map<const wxWindow*, TValueMap>& ValuesAsRead()
{
    // The keys are bare window pointers, so an entry must go when its window does; a later window
    // at the same address would otherwise inherit its values.
    static std::map<const wxWindow*, TValueMap> values;
    return values;
}

TValueMap ByField(const std::vector<TShownValue>& values)
{
    TValueMap out;
    // When a field is listed twice, its last text wins.
    for (const TShownValue& v : values)
        out[v.field] = v.text;
    return out;
}
} // namespace

TShownValuesFn ShownControlsOf(wxWindow* dialog)
{
    // The function holds the bare pointer and reads the controls at each call, so it must not be
    // called once the dialog is gone.
    return [dialog] { return ShownControlValues(dialog); };
}

void KeepControlValuesAsRead(wxWindow* dialog)
{
    KeepValuesAsRead(dialog, ShownControlsOf(dialog));
}

bool SaveOrOfferReload(wxWindow* dialog, const wxString& command, const std::function<bool()>& reload,
                       long* id)
{
    return SaveEditOrOfferReload(dialog, command, id, reload, ShownControlsOf(dialog));
}

void TakeControlValuesAsRead(wxWindow* window)
{
    TakeValuesAsRead(window, ShownControlValues(window));
}

void TakeValuesAsRead(wxWindow* window, const std::vector<TShownValue>& values)
{
    // Tested before the next line creates the entry: the destroy handler is bound at the first
    // take, and later loads only replace the values.
    const bool tracked = ValuesAsRead().count(window) != 0;
    ValuesAsRead()[window] = ByField(values);
    if (!tracked)
        window->Bind(wxEVT_DESTROY,
                     [window](wxWindowDestroyEvent& event)
                     {
                         // Destroy events of child windows travel up to this handler too, and they
                         // must not drop the entry.
                         if (event.GetEventObject() == window)
                             ValuesAsRead().erase(window);
                         event.Skip();
                     });
}

void OfferReloadOnConflict(IDialog& dialog)
{
    const TShownValuesFn shown = ShownControlsOf(&dialog);
    KeepValuesAsRead(&dialog, shown);
    dialog.SetChangedByAnother(
        [&dialog, shown]
        {
            OfferReloadAfterConflict(
                &dialog, [&dialog] { return dialog.Reload(); }, shown);
        });
}

void KeepValuesAsRead(wxWindow* dialog)
{
    KeepValuesAsRead(dialog, [dialog] { return FormShownValues(dialog); });
}

void KeepValuesAsRead(wxWindow* dialog, const TShownValuesFn& shownValues)
{
    // The values are taken at the init event, so this has to be called before the dialog is shown.
    dialog->Bind(wxEVT_INIT_DIALOG,
                 [dialog, shownValues](wxInitDialogEvent& event)
                 {
                     ValuesAsRead()[dialog] = ByField(shownValues());
                     event.Skip();
                 });
    dialog->Bind(wxEVT_DESTROY,
                 [dialog](wxWindowDestroyEvent& event)
                 {
                     if (event.GetEventObject() == dialog)
                         ValuesAsRead().erase(dialog);
                     event.Skip();
                 });
}

void KeepPageValuesAsRead(wxWindow* dialog, const std::vector<TShownValue>& pageValues)
{
    // A dialog not tracked stays so: an entry made here would have no destroy handler to remove
    // it.
    const auto tracked = ValuesAsRead().find(dialog);
    if (tracked == ValuesAsRead().end())
        return;
    // emplace leaves a field that is already kept untouched, so a value read at the start wins
    // over the page's.
    for (const TShownValue& v : pageValues)
        tracked->second.emplace(v.field, v.text);
}

bool OfferReloadAfterConflict(wxWindow* dialog, const std::function<bool()>& reload)
{
    return OfferReloadAfterConflict(dialog, reload, [dialog] { return FormShownValues(dialog); });
}

bool OfferReloadAfterConflict(wxWindow* dialog, const std::function<bool()>& reload,
                              const TShownValuesFn& shownValues)
{
    // Taken before the reload overwrites the controls, after which the typed texts could no longer
    // be read from them.
    const std::vector<TShownValue> typed = shownValues();
    const int answer = wxMessageBox(wxString(kChangedByAnotherMessage) +
                                        _(L" po ich odczytaniu. Zapis nie został wykonany.\n\n"
                                          L"Czy wczytać dane zapisane przez innego operatora? "
                                          L"Wpisane zmiany zostaną pokazane, aby można je było wprowadzić "
                                          L"ponownie."),
                                    _("Pytanie"), wxYES_NO | wxICON_QUESTION, dialog);
    // After a refusal or a failed reload the function leaves the kept values alone.
    if (answer != wxYES || !reload())
        return false;
    const TValueMap stored = ByField(shownValues());
    const auto tracked = ValuesAsRead().find(dialog);
    const TValueMap* asRead = tracked == ValuesAsRead().end() ? nullptr : &tracked->second;
    wxString lines;
    // A field read as A, typed as B and reloaded as C is listed with B. Left at A, it is not
    // listed although C now shows; typed as C, it equals the stored value and is skipped. A field
    // that the reloaded dialog no longer shows is skipped as well.
    for (const TShownValue& v : typed)
    {
        const auto it = stored.find(v.field);
        if (it == stored.end() || it->second == v.text)
            continue;
        // A value shown as it was read was not typed: the other save's stands.
        if (asRead)
        {
            const auto read = asRead->find(v.field);
            if (read != asRead->end() && read->second == v.text)
                continue;
        }
        lines += v.caption + L": " + (v.text.empty() ? _(L"(puste)") : v.text) + L"\n";
    }
    // The reloaded values become the base for the next conflict. This has to follow the loop,
    // because asRead points into the very entry replaced here.
    if (asRead)
        ValuesAsRead()[dialog] = stored;
    if (!lines.empty())
        wxMessageBox(_(L"Wczytano dane zapisane przez innego operatora. Wpisane wcześniej wartości:\n\n") +
                         lines,
                     _("Informacja"), wxOK | wxICON_INFORMATION, dialog);
    return true;
}

bool SaveEditOrOfferReload(wxWindow* dialog, const wxString& command, long* id,
                           const std::function<bool()>& reload)
{
    return SaveEditOrOfferReload(dialog, command, id, reload, [dialog] { return FormShownValues(dialog); });
}

bool SaveEditOrOfferReload(wxWindow* dialog, const wxString& command, long* id,
                           const std::function<bool()>& reload, const TShownValuesFn& shownValues)
{
    switch (EngineSaveEdit(command, id))
    {
    case TEditSaveResult::Saved:
        return true;
    case TEditSaveResult::ChangedByAnother:
        // The answer is false even after a successful reload: nothing was written, so the changes
        // have to be entered and saved again.
        OfferReloadAfterConflict(dialog, reload, shownValues);
        return false;
    default:
        return false;
    }
}
} // namespace szk
