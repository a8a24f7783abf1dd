/*
 * Holds the one HTML preview slot, made at the first call.
 */
#include "core/HtmlPreviewHook.h"

namespace szk
{
HtmlPreview& HtmlPreviewHook()
{
    static HtmlPreview preview("HtmlPreview");
    return preview;
}
} // namespace szk
