// A comment in the history of one web enrolment or enquiry.
#pragma once

#include "forms/HistoryCommentDialog.h"

namespace szk
{
struct WebHandlingKind;

class TWWW_Koment : public HistoryCommentDialog
{
public:
    TWWW_Koment(wxWindow* parent, const WebHandlingKind& kind);
};
} // namespace szk
