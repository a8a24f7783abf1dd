/*
 * Opens the exam result grids and the learning-results history as modal dialogs, each living only
 * as long as the call that opens it. MakeGrid turns a class-list kind into a window. A window is
 * loaded first and shown only when that succeeded, so for the grids a failed load or another kind
 * gives false.
 */
#include "grades/exams/ExamOpeners.h"

#include "grades/exams/TFEgzZawodGrupa.h"
#include "grades/exams/TFHistWynikiNauczania.h"
#include "grades/exams/TFMaturaGrupa.h"

#include <memory>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr long kFrame = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER;

std::unique_ptr<TFEgzaminGrupa> MakeGrid(wxWindow* parent, int classListKind)
{
    if (classListKind == kMaturaRegisterListKind)
        return std::make_unique<TFMaturaGrupa>(parent, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                               wxDefaultSize, kFrame);
    if (classListKind == kVocationalRegisterListKind)
        return std::make_unique<TFEgzZawodGrupa>(parent, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                                 wxDefaultSize, kFrame);
    return nullptr;
}
} // namespace SZK_LOCAL
} // namespace

void OpenLearningResultsHistory(wxWindow* parent, long pupilId)
{
    TFHistWynikiNauczania dialog(parent);
    if (dialog.Load(pupilId))
        dialog.ShowModal();
}

bool RunExamGridNew(wxWindow* parent, int classListKind, long parentRegisterList, long groupId, long periodId)
{
    auto grid = SZK_LOCAL::MakeGrid(parent, classListKind);
    return grid && grid->SetGroupPeriod(parentRegisterList, groupId, periodId) &&
           grid->ShowModal() == wxID_OK;
}

bool RunExamGridStored(wxWindow* parent, int classListKind, long registerList, bool printMode)
{
    auto grid = SZK_LOCAL::MakeGrid(parent, classListKind);
    if (!grid)
        return false;
    // Print mode has to be set before SetRegisterList, which turns grid editing off only when the
    // mode is already read-only. The OK button then prints without closing, so a print run returns
    // false.
    if (printMode)
        grid->SetPrintMode();
    return grid->SetRegisterList(registerList) && grid->ShowModal() == wxID_OK;
}
} // namespace szk
