// The rows of a search's result list, read from the engine a page at a
// time: the first page at once, each next one after the last row shown;
// the page shown is made of the rows read so far.
#pragma once
#include <wx/string.h>

namespace szk
{
class PagedSearchResult
{
public:
    // Rows asked for at a time: more than a screenful.
    static constexpr int kPageRows = 60;

    // command: the search's TRANSAKCJA without the page; nothing read yet.
    explicit PagedSearchResult(const wxString& command);

    // Reads the first page; false (the engine's message shown) when refused.
    bool ReadFirst();
    // Reads the next page, if any; false when none follows or it failed.
    bool ReadNext();
    // Reads every page still to come.
    void ReadAll();
    bool HasMore() const { return !nextKey.empty(); }
    long RowCount() const { return rowCount; }
    // The page of the rows read so far.
    wxString Html() const;
    // The command that reads the page after the key from (the first page
    // with none): the search's command with the page's size; empty when the
    // search's command is not a TRANSAKCJA.
    wxString PageCommand(const wxString& from = wxString()) const;

private:
    bool Read(const wxString& from);

    wxString command;
    wxString head, tableHead, rows, tail;
    wxString nextKey; // the OD element of the next page, empty when none
    long rowCount = 0;
};
} // namespace szk
