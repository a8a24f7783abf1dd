/*
 * Gives the shared history-comment dialog its caption and the kind's family.
 */
#include "web/TWWW_Koment.h"

#include "web/TWWW_Obsluga.h"

namespace szk
{
TWWW_Koment::TWWW_Koment(wxWindow* parent, const WebHandlingKind& kind)
    : HistoryCommentDialog(parent, _(L"Komentarz dla zapisu WWW"), kind.family)
{
}
} // namespace szk
