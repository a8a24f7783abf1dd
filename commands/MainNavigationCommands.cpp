/*
 * Registers the menu handlers for searches, areas, element choices and a few single commands.
 * Three constant tables drive most of them: a handler keeps a reference to its row, runs the
 * dialog or picker named there, and passes the outcome to the host, which shows it. Cancelling a
 * search or a picker shows nothing new. Some search dialogs are kept between uses, others are
 * built anew for each run.
 */
#include "commands/MainNavigationCommands.h"
#include "controls/TRichTextDlg.h"
#include "core/CommandRegistry.h"
#include "core/LocalConfig.h"
#include "core/MainWindowHost.h"
#include "core/TSessionOperator.h"
#include "lists/PagedSearchResult.h"
#include "lists/TFWyborFirmy.h"
#include "lists/TFWyborMieszkaniec.h"
#include "lists/TFWyborNauczyciela.h"
#include "lists/TFWyborOperatora.h"
#include "lists/TFWyborOpiekuna.h"
#include "lists/TFWyborStudenta.h"
#include "lists/TFWyborWychowanka.h"
#include "lists/TWyborGrupy.h"
#include "lists/TWyborZakwStruktura.h"
#include <wx/intl.h>
#include <wx/weakref.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
using Host = MainWindowHost;

// A search dialog kept between uses of the main window that owns it:
// created and its tree loaded once, later cleared and its tree refreshed.
template <typename Dialog> Dialog& KeptSearch(Host& host)
{
    // There is one such reference per Dialog type. It turns null by itself when the dialog is
    // destroyed, for example together with its parent window, so a stale pointer is not reused.
    static wxWeakRef<Dialog> kept;
    // A dialog that belongs to a different window is not reused: a new one is created for the
    // current host and takes over the reference.
    if (kept && kept->GetParent() == host.GetHostWindow())
    {
        kept->ClearCriteria();
        kept->RefreshGroupTree();
        return *kept;
    }
    // Nothing here deletes the dialog; as a child window it is destroyed by its parent.
    kept = new Dialog(host.GetHostWindow());
    kept->ReloadGroupTree("GRUPA");
    return *kept;
}

using Rows = std::shared_ptr<PagedSearchResult>;

// Runs the dialog; its result page after OK, and its rows when it reads
// them in pages.
template <typename Dialog> bool RunSearch(Dialog& dialog, wxString& page, Rows& rows)
{
    // On cancel both output arguments stay untouched, so the caller must look at the return value
    // before using them.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    page = dialog.GetResultPage();
    // The check is made at compile time for each dialog type. Types without GetResultRows still
    // compile, and rows keeps the value the caller gave it.
    if constexpr (requires { dialog.GetResultRows(); })
        rows = dialog.GetResultRows();
    return true;
}

struct PersonSearch
{
    CommandId id;
    long branch;
    // Stored untranslated and passed through wxGetTranslation when the command runs, so it follows
    // the language active then.
    const wchar_t* caption;
    bool (*run)(Host& host, wxString& page, Rows& rows);
    bool firstPage; // the result in the first tab, kept for "Powrót"
};

template <typename Dialog> bool RunKept(Host& host, wxString& page, Rows& rows)
{
    return RunSearch(KeptSearch<Dialog>(host), page, rows);
}

bool RunTeacherSearch(Host& host, wxString& page, Rows& rows)
{
    // A local dialog starts without earlier criteria, at the cost of loading its tree on every
    // run.
    TFWyborNauczyciela dialog(host.GetHostWindow());
    dialog.ReloadGroupTree("GRUPA");
    return RunSearch(dialog, page, rows);
}

bool RunOperatorSearch(Host& host, wxString& page, Rows& rows)
{
    TFWyborOperatora dialog(host.GetHostWindow());
    dialog.LoadTree("GRUPA");
    return RunSearch(dialog, page, rows);
}

bool RunEmployerSearch(Host& host, wxString& page, Rows& rows)
{
    TFWyborFirmy dialog(host.GetHostWindow());
    return RunSearch(dialog, page, rows);
}

// The table must outlive registration, since the handlers refer to its rows. Only the employer
// search has firstPage false.
const PersonSearch PersonSearches[] = {
    {CmdPupilOperations, BranchPupilOperations, L"Wybór osoby", &RunKept<TFWyborStudenta>, true},
    {CmdWardOperations, BranchWardOperations, L"Wybór wychowanka", &RunKept<TFWyborWychowanka>, true},
    {CmdResidentOperations, BranchResidentOperations, L"Wybór osoby", &RunKept<TFWyborMieszkaniec>, true},
    {CmdGuardianOperations, BranchGuardianOperations, L"Wybór opiekuna", &RunKept<TFWyborOpiekuna>, true},
    {CmdTeacherOperations, BranchTeacherOperations, L"Wybór nauczyciela", &RunTeacherSearch, true},
    {CmdOperatorOperations, BranchOperatorOperations, L"Wybór operatora", &RunOperatorSearch, true},
    {CmdEmployerOperations, BranchEmployerOperations, L"Wybór pracodawcy", &RunEmployerSearch, false},
};

struct Area
{
    CommandId id;
    const wchar_t* caption;
    long branch;
    bool administratorsOnly;
};

const Area Areas[] = {
    {CmdReminderOperations, L"Przypomnienia", BranchReminders, false},
    {CmdReportOperations, L"Raporty", BranchReports, false},
    {CmdAdministrationOperations, L"Administracja", BranchAdministration, true},
};

struct ElementChoice
{
    CommandId id;
    ElementPage page;
    TWyborGrupy* (*picker)();
};

// The picker field needs a function returning exactly TWyborGrupy*. The pointer returned by the
// call can convert to that type, whereas a function pointer with another return type could not.
TWyborGrupy* AccommodationPicker()
{
    return AccommodationPickerInstance();
}

const ElementChoice ElementChoices[] = {
    {CmdGroupOperations, ElementPage::Group, &GroupPickerInstance},
    {CmdKindergartenGroupOperations, ElementPage::KindergartenGroup, &GroupPickerInstance},
    {CmdAccommodationOperations, ElementPage::AccommodationUnit, &AccommodationPicker},
};
} // namespace SZK_LOCAL
} // namespace

void RegisterMainNavigationCommands(CommandRegistry& registry)
{
    // Iterating by reference matters: the lambda captures the row in the static table. With a copy
    // as loop variable, the handler would be left referring to a destroyed object.
    for (const SZK_LOCAL::PersonSearch& search : SZK_LOCAL::PersonSearches)
        registry.SetMenuHandler(search.id,
                                [&search](MainWindowHost& host)
                                {
                                    wxString page;
                                    // Starts null on every run and stays null for a dialog that
                                    // does not deliver its rows in pages.
                                    SZK_LOCAL::Rows rows;
                                    if (search.run(host, page, rows))
                                        host.ShowSearchResult(page, search.branch,
                                                              wxGetTranslation(search.caption),
                                                              search.firstPage, rows);
                                });
    for (const SZK_LOCAL::Area& area : SZK_LOCAL::Areas)
    {
        // Left default-constructed for areas open to everyone; only an administratorsOnly row gets
        // a check, which asks the host when the command is used.
        CommandRegistry::Guard guard;
        if (area.administratorsOnly)
            guard = [](MainWindowHost& host) { return host.RequireAdministrator(true); };
        registry.SetMenuHandler(
            area.id,
            [&area](MainWindowHost& host) { host.ShowArea(wxGetTranslation(area.caption), area.branch); },
            guard);
    }
    for (const SZK_LOCAL::ElementChoice& choice : SZK_LOCAL::ElementChoices)
        registry.SetMenuHandler(choice.id,
                                [&choice](MainWindowHost& host)
                                {
                                    // The picker is fetched at run time, not at registration. Both
                                    // group commands use the same GroupPickerInstance, so the
                                    // selection mode is set before every showing instead of
                                    // relying on what an earlier use left.
                                    TWyborGrupy* picker = choice.picker();
                                    picker->SetSelectionMode(TGroupSelectionMode::Any);
                                    if (picker->ShowModal() == wxID_OK)
                                        host.ShowElementPage(choice.page, picker->GetSelectedId(),
                                                             picker->IsBranchChosen());
                                });
    registry.SetMenuHandler(CmdRichTextEditor,
                            [](MainWindowHost& host)
                            {
                                TRichTextDlg dialog(host.GetHostWindow());
                                dialog.ShowModal();
                            });
    // The operator id is read when the command runs, so registration may happen before the
    // session's operator is known.
    registry.SetMenuHandler(CmdOwnOperator, [](MainWindowHost& host)
                            { host.ShowRecordPage(RecordPage::Operator, SessionOperator.id); });
    // Checked gives mode 2, unchecked gives 1. The handler reads the check state as it finds it
    // and does not toggle it.
    registry.SetMenuHandler(
        CmdStatementsByOperationDate, [](MainWindowHost& host)
        { LocalSettings.statementsMode = host.IsCommandChecked(CmdStatementsByOperationDate) ? 2 : 1; });
}
} // namespace szk
