/*
 * Lists accounts and runs the commands on the selected one, each command taking its id from
 * SelectedAccount and stopping on 0. The constructor builds the window; LoadList then sets the
 * columns, the status formatter and the first command. FilterActive later replaces that command,
 * and Requery runs whichever is current, so refreshes after an edit keep the chosen filter.
 * Deleting has two stages, a purge and, if the engine refuses it because of existing states, an
 * offer to deactivate the account instead.
 */
#include "finance/desks/TFPlanKont.h"

#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/HtmlPreviewHook.h"
#include "core/TEngineQuery.h"
#include "core/XmlHelpers.h"
#include "finance/desks/TFKonto.h"
#include "finance/desks/TPlanKontToolbar.h"

#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
constexpr int TFPlanKontActiveOnlyId = 4;
constexpr int TFPlanKontListId = 7;
constexpr int TFPlanKontActiveStatus = 1;
// Looked for in the engine's error text by DeleteAccount. It is not wrapped in _() because it must
// match the engine's wording, not the language of the interface.
constexpr wchar_t TFPlanKontStatesExist[] = L"Istnieją stany księgowe";

namespace SZK_LOCAL
{
// One row of the schemes page: the scheme's name, or "brak".
wxString SchemeRow(const wxString& caption, long scheme)
{
    // Scheme 0 means none is assigned, so the engine is not asked.
    wxString name = _("brak");
    if (scheme != 0)
    {
        TEngineQuery query;
        // An unreadable scheme does not stop the page: scheme 12 then appears as "nr 12 (nie
        // znaleziono)". The false argument goes with handling the failure here, in the row itself.
        name =
            query.Execute(FormatCommand("<SZABLON TYP_AKCJI=\"DANE\" ID_SZABLON_KS=\"%ld\"/>", scheme), false)
                ? query.GetField("NAZWA")
                : wxString::Format(_("nr %ld (nie znaleziono)"), scheme);
    }
    // Both texts are escaped, since a name holding & or < would otherwise break the markup.
    return "<tr><th align=\"left\">" + XmlEscape(caption) + "</th><td>" + XmlEscape(name) + "</td></tr>";
}
} // namespace SZK_LOCAL
} // namespace

TFPlanKont::TFPlanKont(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Plan kont"), wxDefaultPosition, wxSize(640, 480),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    toolbar = new TPlanKontToolbar(this);
    activeOnly = new wxCheckBox(this, TFPlanKontActiveOnlyId, _("Tylko aktywne"));
    // Ticked to agree with LoadList, which asks for active accounts whatever the box says.
    // SetValue raises no wxEVT_CHECKBOX, so no query starts here.
    activeOnly->SetValue(true);
    list = new wxXmlListCtrl(this, TFPlanKontListId, wxDefaultPosition, wxDefaultSize,
                             wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(toolbar, 0, wxEXPAND);
    sizer->Add(activeOnly, 0, wxALL, 5);
    sizer->Add(list, 1, wxEXPAND);
    SetSizer(sizer);
    Layout();
    Centre(wxBOTH);

    toolbar->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { AddAccount(); }, PlanKontToolAdd);
    toolbar->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { EditAccount(); }, PlanKontToolEdit);
    toolbar->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { DeleteAccount(); }, PlanKontToolDelete);
    toolbar->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { ShowSchemes(); }, PlanKontToolSchemes);
    activeOnly->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { FilterActive(); });
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EditAccount(); });
    list->Bind(wxEVT_LIST_KEY_DOWN, &TFPlanKont::OnListKey, this);
}

wxString TFPlanKont::AccountStatusText(const wxString& column, const wxString& value)
{
    // The formatter gets cells of other columns too and must return them unchanged.
    if (column != "STATUS")
        return value;
    long status = 0;
    // "1" gives "A"; "0", an empty cell or text that is not a number gives "N", because ToLong
    // must succeed first.
    return value.ToLong(&status) && status == TFPlanKontActiveStatus ? wxString("A") : wxString("N");
}

bool TFPlanKont::LoadList()
{
    list->SetColumnCaptions(L"KONTO:Konto,OPIS:Opis,STATUS:Status");
    list->SetColumns("KONTO,OPIS,STATUS");
    list->SetColumnWidths("KONTO:150,OPIS:300");
    list->SetCellFormatter(&TFPlanKont::AccountStatusText);
    return list->LoadWithKey(FormatCommand("<KONTO_LISTA STATUS=\"%d\"/>", TFPlanKontActiveStatus),
                             "ID_KONTO", true, false);
}

long TFPlanKont::SelectedAccount()
{
    const long id = list->GetSelectedId();
    if (id == 0)
        wxMessageBox(_(L"Żadna linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return id;
}

void TFPlanKont::AddAccount()
{
    TFKonto account(this);
    if (account.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFPlanKont::EditAccount()
{
    const long id = SelectedAccount();
    if (id == 0)
        return;
    TFKonto account(this);
    // A new TFKonto is filled for each edit, and it is shown only if the account could be read.
    if (account.LoadAccount(id) && account.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFPlanKont::DeleteAccount()
{
    const long id = SelectedAccount();
    if (id == 0)
        return;
    // "N" is the letter made by AccountStatusText, not the raw status, so a change of letters
    // there must be repeated here.
    if (list->GetSelectedText("STATUS") == "N")
    {
        wxMessageBox(_(L"Konto jest już nieaktywne"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    if (wxMessageBox(_(L"Czy usunąć wybrane konto?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) !=
        wxYES)
        return;
    TEngineQuery purge;
    // The purge is tried first. Passing false leaves the failure to the code below, which needs
    // the description to tell existing states from other errors.
    if (!purge.ExecuteWrite(FormatCommand("<KONTO_SKASUJ ID_KONTO=\"%ld\"/>", id), false))
    {
        // Refused by the write switch: its message has been shown.
        if (!WritesAllowed)
            return;
        const wxString error = purge.GetDescription();
        // Any other error is shown and ends the deletion; only this one leads to the second
        // question.
        if (!error.Contains(TFPlanKontStatesExist))
        {
            wxMessageBox(error, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
            return;
        }
        if (wxMessageBox(
                _(L"Istnieją stany księgowe przypisane do konta.\nCzy zmienić status konta na nieaktywne?"),
                _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
            return;
        TEngineQuery deactivate;
        // Deactivation is a separate command with its own query. If it fails, the list is not
        // refreshed, as nothing changed.
        if (!deactivate.ExecuteWrite(FormatCommand("<KONTO_USUN ID_KONTO=\"%ld\"/>", id)))
            return;
    }
    list->Requery(true, false);
}

void TFPlanKont::ShowSchemes()
{
    const long id = SelectedAccount();
    if (id == 0)
        return;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<KONTO_DANE ID_KONTO=\"%ld\" />", id)))
        return;
    // The number and description are joined before escaping, so the whole heading is escaped once.
    // GetFieldLongOrZero lets a missing scheme id reach SchemeRow as 0, shown there as "brak".
    const wxString html =
        "<html><head><title>" + XmlEscape(_(L"Schemat księgowy")) + "</title></head><body><h3>" +
        XmlEscape(_("Konto") + " " + query.GetField("KONTO") + " " + query.GetField("OPIS")) +
        "</h3><table cellpadding=\"3\">" +
        SZK_LOCAL::SchemeRow(_(L"Schemat wpłat"), query.GetFieldLongOrZero("ID_SZABLON_WPLATA")) +
        SZK_LOCAL::SchemeRow(_(L"Schemat wypłat"), query.GetFieldLongOrZero("ID_SZABLON_WYPLATA")) +
        "</table></body></html>";
    if (HtmlPreviewHook().IsSet())
        HtmlPreviewHook()(this, html);
}

void TFPlanKont::FilterActive()
{
    // The command must be replaced before Requery, which runs the stored one.
    list->SetCommand(activeOnly->GetValue()
                         ? FormatCommand("<KONTO_LISTA STATUS=\"%d\"/>", TFPlanKontActiveStatus)
                         : wxString("<KONTO_LISTA/>"));
    list->Requery(true, false);
}

void TFPlanKont::OnListKey(wxListEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_INSERT:
        AddAccount();
        break;
    case WXK_DELETE:
        DeleteAccount();
        break;
    default:
        event.Skip();
    }
}
} // namespace szk
