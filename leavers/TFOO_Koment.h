// A comment in the history of one leaver.
#pragma once

#include "forms/HistoryCommentDialog.h"

namespace szk
{
class TFOO_Koment : public HistoryCommentDialog
{
public:
    explicit TFOO_Koment(wxWindow* parent);
    void Init(long leaverId, const wxString& surname, const wxString& givenName);
};
} // namespace szk
