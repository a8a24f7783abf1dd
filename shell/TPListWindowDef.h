// List page whose column "Numer" sorts by document number.
#pragma once
#include "shell/TPListWindow.h"

namespace szk
{
struct TRecordsetEntry;

class TPListWindowDef : public TPListWindow
{
public:
    TPListWindowDef(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize);
};

// Document numbers "PREFIX_year/number": prefixes case-blind, then the
// number parts right-aligned; 1, 0 or -1, negated when sorting descending.
int CompareDocumentNumbers(const TRecordsetEntry& row1, const TRecordsetEntry& row2);
// The two values alone, ascending.
int CompareDocumentNumberValues(const wxString& value1, const wxString& value2);
} // namespace szk
