// Shared pieces of the bulk status window tests: table answers, an OK answer
// with a description, and a fixture with the scripted engine, the date
// format and booking date of the session, choosing an action and pressing OK.
#pragma once
#include "controls/wxComboBoxId.h"
#include "core/TSessionOperator.h"
#include "tests/support/ScriptedEngine.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <wx/arrstr.h>
#include <wx/dialog.h>

namespace szk::test
{
// A table answer of the named columns; ID_ columns are numbers, others text.
inline wxString BulkTableAnswer(const wxArrayString& columns, const std::vector<std::vector<wxString>>& rows)
{
    wxString desc, body;
    for (const wxString& column : columns)
        desc += wxString::Format("<td type=\"%d\">%s</td>", column.StartsWith("ID_") ? 3 : 1, column);
    for (const auto& row : rows)
    {
        body += "<tr>";
        for (const wxString& cell : row)
            body += "<td>" + cell + "</td>";
        body += "</tr>";
    }
    return OkData(wxString::Format("<PAR ROWS=\"%zu\" COLS=\"%zu\"/>", rows.size(), columns.size()) +
                  "<DESC>" + desc + "</DESC><TABLE>" + body + "</TABLE>");
}

// A reason list: ID_PARAMETR and WARTOSC_TEKST.
inline wxString BulkReasonTable(const std::vector<std::pair<long, wxString>>& reasons)
{
    std::vector<std::vector<wxString>> rows;
    for (const auto& [id, text] : reasons)
        rows.push_back({wxString::Format("%ld", id), text});
    return BulkTableAnswer(wxSplit("ID_PARAMETR,WARTOSC_TEKST", ','), rows);
}

inline wxString BulkOkWithDesc(const wxString& desc)
{
    return "<?xml version=\"1.0\" encoding=\"windows-1250\"?><RESULT><HEADER><STATUS>OK</STATUS><DESC>" +
           desc + "</DESC></HEADER></RESULT>";
}

class BulkStatusTestBase : public ::testing::Test
{
protected:
    BulkStatusTestBase(const wxString& dateFormat, const wxString& bookingDate)
        : dateFormat(dateFormat), bookingDate(bookingDate)
    {
    }

    void SetUp() override
    {
        scope = std::make_unique<ScopedMainEngine>(engine);
        savedFormat = SessionDateFormat;
        savedBooking = BookingDate;
        SessionDateFormat = dateFormat;
        BookingDate = bookingDate;
    }

    void TearDown() override
    {
        SessionDateFormat = savedFormat;
        BookingDate = savedBooking;
        scope.reset();
    }

    // Picks the action at the position of the dialog's action list, as a click does.
    template <typename Dialog> static void Choose(Dialog& dialog, int position)
    {
        dialog.GetActionList()->SetSelection(position);
        wxCommandEvent event(wxEVT_COMBOBOX, Dialog::ID_ACTION);
        event.SetEventObject(dialog.GetActionList());
        event.SetInt(position);
        dialog.GetActionList()->GetEventHandler()->ProcessEvent(event);
    }

    static void PressOk(wxDialog& dialog, wxEventType type = wxEVT_BUTTON)
    {
        wxCommandEvent event(type, wxID_OK);
        event.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(event);
    }

    // Commands sent since the dialog was loaded.
    std::vector<wxString> Sent() const
    {
        const std::vector<wxString> all = engine.Commands();
        return std::vector<wxString>(all.begin() + std::min(loaded, all.size()), all.end());
    }

    ScriptedEngine engine;
    std::unique_ptr<ScopedMainEngine> scope;
    wxString dateFormat, bookingDate, savedFormat, savedBooking;
    size_t loaded = 0;
};
} // namespace szk::test
