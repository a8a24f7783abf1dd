// Pure rules of the cost-document windows: the dialog's checks in their
// order, and the register's list command with its filter tail.
#pragma once
#include "core/MoneyText.h"
#include <wx/datetime.h>
#include <wx/string.h>

namespace szk
{
// What the document dialog holds when it is saved.
struct CostDocumentEntry
{
    long city = 0;
    long organ = 0;
    wxString day;        // operation date as entered ("" when nothing is)
    wxString amountText; // the amount field's text
    wxString description;
    wxString typeText;    // the type combo's text
    wxString documentDay; // document date as entered
    wxString number;
    bool stored = false;    // record id not 0
    wxString storedOrderer; // ZLECENIODAWCA of the loaded document
    long contractor = 0;
    bool firstPageHasDocument = false;
};

// The message of the first check that fails, empty when every check
// passes. Dates later than today (compared as days) are refused; a text
// that is no date is never later.
wxString CostDocumentCheck(const CostDocumentEntry& entry, const wxDateTime& today);

// The register's filter state.
struct CostDocumentFilter
{
    long city = 0;       // 0: all the operator's cities
    wxString cityIdList; // "12,7" or "-1"
    wxString from, to;   // in the operator's date format
    long type = 0;       // 0: every allowed type
    wxString typeIdList; // the allowed type ids
    long author = 0;     // 0: every author
    bool showDeleted = false;
};

// "ID_PARAMETR=.. " or "LISTA_PARAMETROW=.. ", "ID_OPERATOR=.. ",
// "STORNO=\"-1\" ", "KOLEJNOSC=\"DATA\" ", each ending with one blank.
wxString CostDocumentFilterTail(const CostDocumentFilter& filter);
// The list command: one city, or every city of the list.
wxString CostDocumentListCommand(const CostDocumentFilter& filter);
// The report command of one city (the list's filters).
wxString CostDocumentReportCommand(const CostDocumentFilter& filter);
} // namespace szk
