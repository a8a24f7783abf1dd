// One status of web enrolments or enquiries: the predefined ones (codes up
// to 3) are shown but not saved.
#pragma once

#include "forms/TFStatusDef.h"

namespace szk
{
struct WebHandlingKind;

// The status list's kind of the enrolment or the enquiry window.
StatusListKind WebStatusListKind(const WebHandlingKind& kind);

class TWWW_StatusDef : public TFStatusDef
{
public:
    TWWW_StatusDef(wxWindow* parent, const WebHandlingKind& kind);
};
} // namespace szk
