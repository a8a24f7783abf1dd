// The certificate templates offered for a group: those of the operator's
// template list of the certificate kind that admit the group.
#pragma once
#include <wx/arrstr.h>

class wxWindow;

namespace szk
{
// Template kind of certificates.
constexpr int kCertificateTemplateKind = 37;

struct TOfferedTemplates
{
    wxArrayString descriptions; // shown
    wxArrayString ids;          // ID_WZORZEC, at the same index
};

// Fills the offer (group 0: every certificate template); false after the
// message when there is none to offer.
bool FillCertificateTemplates(wxWindow* parent, long groupId, TOfferedTemplates& offer);
} // namespace szk
