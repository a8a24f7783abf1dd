/*
 * Fills in a TFNabor dialog and calls its Save directly, while wxTEST_DIALOG answers the box that
 * confirms the new record.
 */
#include "tests/support/RecruitmentThroughDialog.h"
#include "controls/MyDatePicker.h"
#include "leavers/TFNabor.h"
#include "tests/support/ModalAnswers.h"
#include <gtest/gtest.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace szk::test
{
bool AddRecruitmentThroughDialog(const wxString& description, const wxString& start, const wxString& end)
{
    TFNabor dialog(nullptr);
    dialog.GetStart()->SetValueText(start);
    dialog.GetEnd()->SetValueText(end);
    dialog.GetDescription()->ChangeValue(description);
    // Set inside the macro's expression; it stays false if Save never gets to return a value.
    bool saved = false;
    wxTEST_DIALOG(saved = dialog.Save(), BoxStartingWith(L"Dane naboru zostały dodane"));
    EXPECT_TRUE(saved) << "the recruitment dialog did not save " << description;
    return saved;
}
} // namespace szk::test
