/*
 * Sends the statement typed in the dialog to the engine by one of two routes: a query is loaded
 * into the result list, anything else goes out as a write. The list switches between two tables,
 * its own and one that stays blank. The blank one is attached for a write, so that rows of an
 * earlier query don't stand beside a newer statement. The next query puts the list's own table
 * back before loading.
 */
#include "admin/server/TFSqlDirect.h"

#include "admin/server/ServerListFile.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/XmlTextHelpers.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int IdExecute = 1;
constexpr int IdToFile = 3;

wxString LeftTrimmed(const wxString& text)
{
    // Trim changes the string it is called on, hence the copy. Only the left side is cut: "
    // select 1 " becomes "select 1 ".
    wxString out = text;
    return out.Trim(false);
}
} // namespace SZK_LOCAL
} // namespace

TFSqlDirect::TFSqlDirect(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxDialog(parent, id, title.empty() ? wxString(_("Zapytanie SQL")) : title, pos, size, style),
      empty(new TEngineRecordset())
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Zapytanie"));
    auto* row = new wxFlexGridSizer(1, 3, 0, 0);
    statement = new wxTextCtrl(box->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxTE_MULTILINE);
    statement->SetMinSize(wxSize(-1, 100));
    row->Add(statement, 1, wxEXPAND);
    row->Add(new wxButton(box->GetStaticBox(), SZK_LOCAL::IdExecute, _("Wykonaj")), 0, wxALL, 5);
    row->Add(new wxButton(box->GetStaticBox(), SZK_LOCAL::IdToFile, _("Do pliku")), 0, wxALL, 5);
    row->AddGrowableCol(0);
    box->Add(row, 1, wxEXPAND);

    result = new wxXmlListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    result->SetMinSize(wxSize(500, 300));
    // Taken before the first AttachTable, while the list still holds its own table; later
    // GetRecordset may return the blank one.
    answered = result->GetRecordset();

    auto* grid = new wxFlexGridSizer(3, 1, 0, 0);
    grid->Add(box, 1, wxEXPAND);
    grid->Add(result, 1, wxEXPAND);
    grid->Add(new wxButton(this, wxID_CANCEL, _("Zamknij")), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(1);
    SetSizerAndFit(grid);
    Centre();

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Execute(); }, SZK_LOCAL::IdExecute);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { SaveToFile(); }, SZK_LOCAL::IdToFile);
}

TFSqlDirect::~TFSqlDirect()
{
    // The list may show the empty table: it goes first.
    result->Destroy();
    // No window owns this table, so it is deleted by hand. The other table came from the list and
    // is not deleted here.
    delete empty;
}

wxString TFSqlDirect::CommandOf(const wxString& text)
{
    // In a CDATA section "a < 5" needs no escaping. Only "]]>" could end the section early, which
    // is why the text passes through EscapeCdataEnd.
    return FormatCommand("<SQL><TRESC><![CDATA[%s]]></TRESC></SQL>",
                         XmlFragment{EscapeCdataEnd(SZK_LOCAL::LeftTrimmed(text))});
}

bool TFSqlDirect::IsQuery(const wxString& text)
{
    // Only the start of the text decides: "  With t as" becomes "WITH T AS" and is a query, while
    // "update t" or an empty text is not.
    const wxString upper = SZK_LOCAL::LeftTrimmed(text).Upper();
    return upper.StartsWith("SELECT") || upper.StartsWith("WITH");
}

bool TFSqlDirect::Execute()
{
    const wxString text = statement->GetValue();
    if (IsQuery(text))
    {
        // True when the last statement left the blank table attached. The answer has to land in
        // the list's own table, so that one goes back first.
        const bool cleared = result->GetRecordset() == empty;
        if (cleared)
            result->AttachTable(answered);
        if (result->Load(CommandOf(text), true, false))
            return true;
        // The query failed, so the blank table returns; otherwise rows from before the last write
        // would show again.
        if (cleared)
            result->AttachTable(empty);
        return false;
    }
    // Attached before sending, so the old rows are gone even when the write fails.
    result->AttachTable(empty);
    TEngineQuery query;
    return query.ExecuteWrite(CommandOf(text), true, false);
}

bool TFSqlDirect::SaveToFile()
{
    return SaveListToFile(this, result->GetModel(), true);
}

void ShowSqlDirect(wxWindow* parent)
{
    TFSqlDirect dialog(parent);
    dialog.ShowModal();
}
} // namespace szk
