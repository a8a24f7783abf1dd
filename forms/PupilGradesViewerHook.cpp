/*
 * Holds the single slot for the grades dialog, made on the first call, so start-up code can fill
 * it in any order.
 */
#include "forms/PupilGradesViewerHook.h"

namespace szk
{
PupilGradesViewer& PupilGradesViewerHook()
{
    static PupilGradesViewer viewer("PupilGradesViewer");
    return viewer;
}
} // namespace szk
